// The NETWORK section: the network folder, then pairs of a file-name line
// and a type line per component, each type line followed by the clustering
// cards of its negative counts.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "floating/deck/deck.hpp"
#include "shared/lenchr.hpp"
#include "shared/messages.hpp"

namespace tornev::deck {

namespace {

using i32 = std::int32_t;

void reset(State& t) {
  auto& l = t.logics;
  l.lsurf = l.lhull = l.lhwak = l.lkeel = l.lbulb = l.lbase = l.lrudr = l.lfrud = l.lbulbi = l.lwing = false;
  auto& s = t.isizes;
  for (i32* n : {&s.iofs, &s.jofs, &s.iihl, &s.jihl, &s.iohl, &s.johl, &s.iikl, &s.jikl, &s.iokl, &s.jokl,
                 &s.iibl, &s.jibl, &s.iobl, &s.jobl, &s.iibb, &s.jibb, &s.iobb, &s.jobb, &s.iird, &s.jird,
                 &s.iord, &s.jord, &s.iifr, &s.jifr, &s.iofr, &s.jofr, &s.iiwg, &s.jiwg, &s.iowg, &s.jowg})
    *n = 0;
}

// The two clustering cards of a direction whose count is negative: the
// ends of its first boundary line, then of the opposite one.
void cluster_cards(State& t, Quad<float>& f, std::string_view type) {
  for (int line = 1; line <= 2; ++line) {
    t.in.read("(2f10.5)", f(1, line), f(2, line));
    refuse_implied(t, t.in.implied(), "NETWORK " + std::string(type) + " clustering card", t.in.line_number());
    require_finite(t, std::initializer_list<float>{f(1, line), f(2, line)},
                   "NETWORK " + std::string(type) + " clustering card");
  }
}

// A direction's count of 1 leaves no interval to divide its end spacings
// by: refused.
void refuse_single(State& t, std::string_view type, std::string_view direction, i32 n) {
  if (std::abs(n) == 1)
    shared::stop_with_line(t.out, " error ... " + std::string(type) + " network: " + std::to_string(n) +
                                      " point in " + std::string(direction) + ", at least 2 are needed");
}

// A type line of a two-count grid: both counts 0 declare the component
// absent; otherwise a count of 0 or 1 is refused, since a grid of no
// points in one direction has no panels to hold (its arrays would be laid
// out empty and read all the same).
bool present_grid(State& t, std::string_view type, std::string_view component, i32 ni, i32 nj, int line) {
  if (ni == 0 && nj == 0) return false;
  if (ni == 0 || nj == 0) {
    const bool i_zero = ni == 0;
    shared::stop_with_line(t.out, " error ... " + std::string(type) + " network: 0 points in " +
                                      (i_zero ? "i" : "j") + " beside " + std::to_string(i_zero ? nj : ni) +
                                      " in " + (i_zero ? "j" : "i") + " (deck line " + std::to_string(line) +
                                      "); 0 in both declares no " + std::string(component) +
                                      ", else at least 2 are needed in each");
  }
  refuse_single(t, type, "i", ni);
  refuse_single(t, type, "j", nj);
  return true;
}

// An angle in degrees reduced to (-180, 180]: exact, since fmod is, and
// the one subtraction of 360 leaves a result of no more digits than the
// operands (Sterbenz).
float principal_angle(float angle) {
  float a = std::fmod(angle, 360.0f);
  if (a > 180.0f) a = a - 360.0f;
  if (a <= -180.0f) a = a + 360.0f;
  return a;
}

// A value as f10.5 writes it, without its blanks.
std::string degrees(float v) {
  const std::string s = shared::fmt("(f10.5)", v);
  const std::size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(" \n");
  return s.substr(a, b + 1 - a);
}

void hull(State& t, std::string_view line) {
  auto& s = t.isizes;
  RCurve& c = t.rcurve;
  LineRead read(t, line);
  read.format("(10x,2i5,2f10.5,4f10.5)", s.iohl, s.johl, c(1), c(2), c(3), c(4), c(5), c(6));
  refuse_implied(t, read.implied(), "NETWORK hull line", read.line());
  require_finite(t, std::initializer_list<float>{c(1), c(2), c(3), c(4), c(5), c(6)}, "NETWORK hull line",
                 {3, 4, 5, 6, 7, 8});
  for (int k : {1, 2}) {
    if (std::fabs(c(k)) < 1.0e-6f) c(k) = 1.0f;
    c(k) = std::max(c(k), 0.0f);
  }
  for (int k : {3, 4})
    if (c(k) < 1.0e-6f) c(k) = 0.625f;
  for (int k : {5, 6}) {
    if (std::fabs(c(k)) < 1.0e-6f) c(k) = 1.1f;
    c(k) = std::max(c(k), 0.0f);
  }
  if (!present_grid(t, "hull", "hull", s.iohl, s.johl, read.line())) {
    t.logics.lhull = false;
    return;
  }
  // The final waterline starts its walk from a hull i-line between the
  // third and the last but two: the floating needs five at least.
  if (std::abs(s.iohl) < 5)
    shared::stop_with_line(t.out, " error ... hull network: " + std::to_string(s.iohl) +
                                      " points in i, at least 5 are needed for the waterline cut");
  if (s.iohl < 0) cluster_cards(t, t.rclust.dsihl, "hull");
  if (s.johl < 0) cluster_cards(t, t.rclust.dsjhl, "hull");
}

// A foil's type line: its counts, the root thinning, cant and deflection.
void foil(State& t, std::string_view line, const Appendage& f) {
  auto& s = t.isizes;
  auto& r = t.rconst;
  float& scal = r.*f.scal;
  float& chds = r.*f.chds;
  float& cant = (t.rcants.*f.placement).cant;
  float& deflection = r.*f.deflection;
  scal = chds = cant = deflection = 0.0f;
  LineRead read(t, line);
  read.format("(10x,2i5,4f10.5)", s.*f.io, s.*f.jo, scal, chds, cant, deflection);
  constexpr std::string_view names[] = {"", "", "scale", "chds", "cant", "deflection"};
  refuse_implied(t, read.implied(), "NETWORK " + std::string(f.word) + " line", read.line(), names);
  const std::string where = "NETWORK " + std::string(f.word) + " line";
  require_finite(t, std::initializer_list<float>{scal, chds, cant, deflection}, where, {3, 4, 5, 6});
  chds = std::max(chds, 0.0f);
  scal = std::clamp(scal, 0.0f, 1.0f);
  if (scal < 9.0e-7f && chds < 9.0e-7f) scal = 1.0f;
  if (!present_grid(t, f.word, f.component, s.*f.io, s.*f.jo, read.line())) {
    t.logics.*f.present = false;
    return;
  }
  // The cant turns the foil about its root chord, the keel's bulb and wings
  // with it: a whole turn is no turn, so that the keel and the rudder of
  // equal cants are in line whatever turns a deck adds; at 90 degrees or
  // more the foil stands out of the water, or lies along the hull.
  const float given = cant;
  cant = principal_angle(cant);
  if (!(std::fabs(cant) < 90.0f)) {
    const std::string reduced = cant == given ? "" : " (" + degrees(cant) + " in (-180, 180])";
    shared::stop_with_line(t.out, " error ... " + where + " value 5 (cant) (deck line " + std::to_string(read.line()) +
                                      "): a cant of " + degrees(given) + " degrees" + reduced +
                                      " would turn the " + std::string(f.component) +
                                      " out of the water; a cant less than 90 degrees in magnitude is needed");
  }
  // The keel's and the rudder's deflections are the attitude card's, data
  // set by data set; the forward rudder's is this one, within the largest.
  if (f.attitude_deflection.empty() && !(std::fabs(deflection) <= kLargestDeflection))
    shared::stop_with_line(t.out, " error ... " + where + " value 6 (deflection) (deck line " +
                                      std::to_string(read.line()) + "): a deflection of " + degrees(deflection) +
                                      " degrees is out of range; a deflection of at most " +
                                      std::to_string(static_cast<int>(kLargestDeflection)) +
                                      " in magnitude is needed, within which the flow about a turned foil holds");
  if (!f.attitude_deflection.empty() && deflection != 0.0f)
    t.out.line(" warning ... " + where + " value 6 (deflection) (deck line " + std::to_string(read.line()) + "): " +
               degrees(deflection) + " has no effect; the attitude card's " + std::string(f.attitude_deflection) +
               " deflects the " + std::string(f.component) + " in each data set");
  if (s.*f.io < 0) cluster_cards(t, t.rclust.*f.dsi, f.word);
  if (s.*f.jo < 0) cluster_cards(t, t.rclust.*f.dsj, f.word);
}

void bulb(State& t, std::string_view line) {
  auto& s = t.isizes;
  auto& a = s.iobls;
  auto& b = s.jobls;
  LineRead(t, line).format("(10x,5i5)", a(1), a(2), a(3), b(1), b(2));
  if (a(1) == 0 && a(2) == 0 && a(3) == 0 && b(1) == 0 && b(2) == 0)
    shared::stop_with_line(t.out, " error ... bulb network: all five segment counts are 0");
  // A bulb goes with a keel, and its stations run from the nose to the
  // keel's leading edge, along the keel's tip chord and from its trailing
  // edge to the tail, each segment on its own count: a count of 0 places
  // no station on its stretch of the bulb (the stations of the others are
  // then spread over it or stop short of it), one point no interval.
  constexpr std::string_view stretch[] = {"the nose to the keel's leading edge", "along the keel's tip chord",
                                          "the keel's trailing edge to the tail"};
  for (int k = 1; k <= 3; ++k) {
    if (a(k) == 0)
      shared::stop_with_line(t.out, " error ... bulb network: 0 points in i-segment " + std::to_string(k) + " (" +
                                        std::string(stretch[k - 1]) + ") place no station there (deck line " +
                                        std::to_string(t.in.line_number()) +
                                        "); each of the three i-segments needs at least 2");
    refuse_single(t, "bulb", "i-segment " + std::to_string(k), a(k));
  }
  s.iobl = std::abs(a(1)) + std::abs(a(2)) - 1 + std::abs(a(3)) - 1;
  s.jobl = std::max(1, std::abs(b(1))) + std::max(0, std::abs(b(2)) - 1);
  s.iobb = 3;
  s.jobb = s.jobl;
  refuse_single(t, "bulb", "j-segment 1", b(1));
  refuse_single(t, "bulb", "j-segment 2", b(2));
  for (int k = 1; k <= 3; ++k)
    if (a(k) < 0) cluster_cards(t, t.rclust.dsibl(k), "bulb");
  for (int k = 1; k <= 2; ++k)
    if (b(k) < 0) cluster_cards(t, t.rclust.dsjbl(k), "bulb");
}

void wing(State& t, std::string_view line) {
  auto& s = t.isizes;
  LineRead(t, line).format("(10x,2i5)", s.iowg, s.jowg);
  if (s.iowg == 0 || s.jowg == 0)
    shared::stop_with_line(t.out, std::string(" error ... wing network: 0 points in ") + (s.iowg == 0 ? "i" : "j") +
                                      ", at least 2 are needed");
  // A positive count n per face is stored as the 2n - 1 points around
  // both faces; a negative count -m as -(2m + 1).
  if (s.iowg == 1) refuse_single(t, "wing", "i", s.iowg);
  refuse_single(t, "wing", "j", s.jowg);
  s.iowg = s.iowg > 0 ? 2 * s.iowg - 1 : -(2 * -s.iowg + 1);
  if (s.iowg < 0) cluster_cards(t, t.rclust.dsiwg, "wing");
  if (s.jowg < 0) cluster_cards(t, t.rclust.dsjwg, "wing");
}

void surf(State& t, std::string_view line) {
  auto& s = t.isizes;
  LineRead read(t, line);
  read.format("(10x,2i5)", s.iofs, s.jofs);
  if (!present_grid(t, "surf", "free surface", s.iofs, s.jofs, read.line())) {
    t.logics.lsurf = false;
    return;
  }
  if (s.iofs < 0) cluster_cards(t, t.rclust.dsifs, "surf");
  if (s.jofs < 0) cluster_cards(t, t.rclust.dsjfs, "surf");
}

[[noreturn]] void duplicate(State& t, std::string_view what) {
  shared::stop_with_line(t.out, " error ... more than one " + std::string(what) + " network");
}

// One pair: the file-name line is read already, the type line is next.
void component(State& t, std::string_view file_line) {
  const std::string_view type_line = t.in.next_record();
  std::string type(type_line.substr(0, 4));
  type.resize(4, ' ');
  i32 lift = 0;
  LineRead(t, type_line).format("(5x,i5)", lift);
  auto& l = t.logics;
  auto declare = [&](bool Logics::*flag, int netfil, i32 LiftCo::*slot, std::string_view what) {
    if (l.*flag) duplicate(t, what);
    l.*flag = true;
    t.charvs.netfil(netfil).assign(file_line);
    t.liftco.*slot = lift;
  };
  if (type == "hull" || type == "hwak") {
    l.lhwak = type == "hwak";
    declare(&Logics::lhull, kHull, &LiftCo::lifthl, "hull");
    hull(t, type_line);
  } else if (const Appendage* f = foil_of(type)) {
    declare(f->present, f->file, f->lift, f->word);
    foil(t, type_line, *f);
  } else if (type == "bulb") {
    declare(&Logics::lbulb, kBulb, &LiftCo::liftbl, "bulb");
    l.lbulbi = true;
    bulb(t, type_line);
  } else if (type == "wing") {
    declare(&Logics::lwing, kWing, &LiftCo::liftwg, "wing");
    wing(t, type_line);
  } else if (type == "surf") {
    declare(&Logics::lsurf, kSurf, &LiftCo::liftfs, "surf");
    surf(t, type_line);
  } else {
    shared::stop_with(t.out, "(2a)", " error ... unrecognized network type ... ", type + std::string(6, ' '));
  }
}

// The free-surface edges around a hull place a stretched distribution of
// at least four points along the side edges, and along the outer boundary
// one of at least four points beyond its stern part.
void surface_fits_its_edges(State& t) {
  if (!t.logics.lsurf || !t.logics.lhull) return;
  auto refuse = [&](std::string_view direction, i32 n, int least) {
    if (std::abs(n) < least)
      shared::stop_with_line(t.out, " error ... surf network: " + std::to_string(n) + " points in " +
                                        std::string(direction) + ", at least " + std::to_string(least) +
                                        " are needed for its edges at the hull");
  };
  refuse("i", t.isizes.iofs, 5);
  refuse("j", t.isizes.jofs, 4);
}

}  // namespace

Section network(State& t) {
  reset(t);
  t.in.skip(1);
  t.charvs.netdir.assign(path_line(t, "network folder"));
  t.in.skip(2);
  for (;;) {
    const std::string_view line = t.in.next_record();
    if (const Section s = keyword(line); s != Section::none) {
      surface_fits_its_edges(t);
      return s;
    }
    if (meant_as_keyword(line)) no_keyword(t, line);
    const int n = shared::lenchr(line);
    if (n > 80)
      shared::stop_with_line(t.out, " error ... network file name is longer than 80 characters: " +
                                        std::string(line.substr(0, static_cast<std::size_t>(n))));
    component(t, line.substr(0, static_cast<std::size_t>(n)));
  }
}

}  // namespace tornev::deck
