// The clustering defaults: end spacings for every direction the deck left
// to them, the counts made positive, every factor divided by the intervals
// of its direction, and the factor tables of the components present.
#include <cmath>
#include <cstdlib>
#include <string>

#include "phases.hpp"

namespace tornev {

namespace {

using i32 = std::int32_t;

struct Defaults {
  float f1, f2, f3, f4;
};

// A direction's count and factors settled: nothing for a count of 0, the defaults for a
// positive count, the deck's factors and the magnitude for a negative one.
// Returns false for a count of 0.
bool settle(i32& n, Quad<float>& f, Defaults d) {
  if (n == 0) return false;
  if (n > 0)
    f = Quad<float>{{d.f1, d.f2, d.f3, d.f4}};
  else
    n = -n;
  return true;
}

void divide(Quad<float>& f, float intervals) {
  for (int k = 1; k <= 4; ++k) f.flat(k) = f.flat(k) / intervals;
}

// A direction whose factors are divided by its own intervals.
void direction(i32& n, Quad<float>& f, Defaults d) {
  if (settle(n, f, d)) divide(f, static_cast<float>(n - 1));
}

// One table: an empty line, the title, then per direction a heading and the
// rows of its boundary lines with the factors as given (multiplied back).
struct Row {
  const char* label;
  const Quad<float>* f;
  int line;
  float multiplier;
};

std::string right20(std::string_view s) { return std::string(20 - s.size(), ' ') + std::string(s); }
std::string left20(std::string_view s) { return std::string(s) + std::string(20 - s.size(), ' '); }

void heading(State& t, std::string_view end1, std::string_view end2) {
  t.out.write("(3a)", std::string(20, ' '), right20(end1), right20(end2));
}

void row(State& t, const Row& r) {
  t.out.write("(a,2f20.6)", left20(r.label), (*r.f)(1, r.line) * r.multiplier, (*r.f)(2, r.line) * r.multiplier);
}

// The labels of a table of two directions: per direction its two end labels
// and the labels of its two boundary lines.
struct Labels {
  const char* end1;
  const char* end2;
  const char* line1;
  const char* line2;
};

void direction_rows(State& t, const Labels& l, const Quad<float>& f, float multiplier) {
  heading(t, l.end1, l.end2);
  row(t, {l.line1, &f, 1, multiplier});
  row(t, {l.line2, &f, 2, multiplier});
}

void two_directions(State& t, const char* title, const Labels& li, const Quad<float>& i, float mi, const Labels& lj,
                    const Quad<float>& j, float mj) {
  t.out.line();
  t.out.line(title);
  direction_rows(t, li, i, mi);
  direction_rows(t, lj, j, mj);
}

// The keel, the rudders and the wing.
void foil_table(State& t, const char* title, const Quad<float>& i, float mi, const Quad<float>& j, float mj) {
  two_directions(t, title, {"to leading edge", "to trailing edge", "along root", "along tip"}, i, mi,
                 {"to root", "to tip", "along leading edge", "along trailing edge"}, j, mj);
}

void print_tables(State& t) {
  const auto& s = t.isizes;
  const auto& c = t.rclust;
  const auto& l = t.logics;
  const auto m = [](i32 n) { return static_cast<float>(n - 1); };
  if (l.lsurf && s.iofs > 0 && s.jofs > 0)
    two_directions(t, "free-surface cluster factors", {"to bow", "to stern", "along waterline", "along outer boundary"},
                   c.dsifs, m(s.iofs), {"to waterline", "to outer boundary", "along bow", "along stern"}, c.dsjfs,
                   m(s.jofs));
  if (l.lhull && s.iohl > 0 && s.johl > 0)
    two_directions(t, "hull cluster factors", {"to bow", "to stern", "along waterline", "along keel"}, c.dsihl,
                   m(s.iohl), {"to waterline", "to keel", "along bow", "along stern"}, c.dsjhl, m(s.johl));
  if (l.lkeel && s.iokl > 0 && s.jokl > 0)
    foil_table(t, "keel cluster factors", c.dsikl, m(s.iokl), c.dsjkl, m(s.jokl));
  if (l.lbulb && s.iobl > 0 && s.jobl > 0) {
    t.out.line();
    t.out.line("bulb cluster factors");
    heading(t, "to fwd", "to aft");
    const float whole = m(s.iobl), along = m(s.iobls(2));
    row(t, {"in front of keel top", &c.dsibl(1), 1, whole});
    row(t, {"in front of keel bot", &c.dsibl(1), 2, whole});
    row(t, {"along keel top", &c.dsibl(2), 1, along});
    row(t, {"along keel bot", &c.dsibl(2), 2, along});
    row(t, {"behind keel top", &c.dsibl(3), 1, whole});
    row(t, {"behind keel bot", &c.dsibl(3), 2, whole});
    direction_rows(t, {"to top", "to mid", "at nose", "at tail"}, c.dsjbl(1), m(s.jobls(1)));
    direction_rows(t, {"to mid", "to bot", "at nose", "at tail"}, c.dsjbl(2), m(s.jobls(2)));
  }
  if (l.lrudr && s.iord > 0 && s.jord > 0)
    foil_table(t, "aft rudder cluster factors", c.dsird, m(s.iord), c.dsjrd, m(s.jord));
  if (l.lfrud && s.iofr > 0 && s.jofr > 0)
    foil_table(t, "forward rudder cluster factors", c.dsifr, m(s.iofr), c.dsjfr, m(s.jofr));
  if (l.lwing && s.iowg > 0 && s.jowg > 0)
    foil_table(t, "wing cluster factors", c.dsiwg, static_cast<float>(s.iowg - 1) / 2.0f, c.dsjwg, m(s.jowg));
  t.out.line();
}

}  // namespace

void dfault(State& t) {
  auto& s = t.isizes;
  auto& c = t.rclust;
  const float pi = std::acos(-1.0f);
  const Defaults ones{1, 1, 1, 1};
  const Defaults chordwise{0.1f, pi / 2.0f, 0.1f, pi / 2.0f};
  const Defaults spanwise{2.0566964f, 2.0566964f, 2.0566964f, 2.0566964f};
  direction(s.iofs, c.dsifs, t.logics.lhull ? ones : Defaults{pi / 2.0f, 0.1f, 1, 1});
  direction(s.jofs, c.dsjfs, ones);
  direction(s.iohl, c.dsihl, ones);
  direction(s.johl, c.dsjhl, ones);
  direction(s.iokl, c.dsikl, chordwise);
  direction(s.jokl, c.dsjkl, spanwise);
  if (s.iobl != 0) {
    const shared::Small<Defaults, 3> segment{{{0.1f * pi, 1, 0.1f * pi, 1},
                                              {(pi / 2.0f) * 0.316227764f, 0.875f, (pi / 2.0f) * 0.316227764f, 0.875f},
                                              {1, 0.75f, 1, 0.75f}}};
    for (int k = 1; k <= 3; ++k) {
      if (!settle(s.iobls(k), c.dsibl(k), segment(k))) continue;
      divide(c.dsibl(k), static_cast<float>(k == 2 ? s.iobls(2) - 1 : s.iobl - 1));
    }
  }
  if (s.jobl != 0)
    for (int k = 1; k <= 2; ++k) direction(s.jobls(k), c.dsjbl(k), {0.667f, 0.667f, 0.667f, 0.667f});
  direction(s.iord, c.dsird, chordwise);
  direction(s.jord, c.dsjrd, spanwise);
  direction(s.iofr, c.dsifr, chordwise);
  direction(s.jofr, c.dsjfr, spanwise);
  // The wing's i count runs around both faces: its intervals are those of
  // one face.
  if (settle(s.iowg, c.dsiwg, chordwise)) divide(c.dsiwg, static_cast<float>((s.iowg + 1) / 2 - 1));
  direction(s.jowg, c.dsjwg, {1.41f, 1.41f, 1.41f, 1.41f});
  print_tables(t);
}

}  // namespace tornev
