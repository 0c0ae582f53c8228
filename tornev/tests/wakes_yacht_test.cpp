// The sample yacht's trailing wakes, run in this process and read as the
// wake block leaves them in global axes: five decks that reach every foil
// builder, at rest and at a Froude number of 0.35 heeled 20 degrees, both
// sides with a free surface. Every sheet leaves its foil's trailing edge
// (the bulb's tail, the wing's trailing edge), the sheets that run
// downstream end in one plane behind the free surface, no wake passes
// through the hull or the free surface or lies above the water, and the
// step writes no word of the work array but its networks'. The solver
// reads the first deck's file at speed and heel with its wakes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "phases.hpp"
#include "shared/vec3.hpp"
#include "shared/wake_integration.hpp"
#include "solver_input_checks.hpp"
#include "solver_run.hpp"
#include "appendages/trefftz/trefftz.hpp"
#include "appendages/wake_axes/wkaxes.hpp"
#include "appendages/wakes/wakes.hpp"
#include "yacht_pass_fixture.hpp"

namespace tornev::test {
namespace {

using shared::Vec3;

// The foil network lines of the deck: type, counts and cant.
struct FoilLine {
  const char* file;
  const char* type;
  std::vector<int> counts;
};

struct Variant {
  const char* name;
  float frud_cant = 0.0f, keel_cant = 0.0f, rudr_cant = 0.0f;
  bool bulb_and_wing = true;
  // The rudder's span stations, the deck's seven: a rudder with fewer
  // than the keel has above its tip takes the deepest keel station it can.
  int rudder_stations = 7;
  std::vector<std::string> builders;  // the lines the step prints, in order
};

struct Condition {
  const char* name;
  const char* speed;  // feet per second
  const char* heel;   // degrees
};

std::string cant_text(float c) {
  std::ostringstream s;
  s.setf(std::ios::fixed);
  s.precision(1);
  s << c;
  return s.str();
}

// The yacht's deck with a free surface, the variant's cants and
// components, and one case at the condition, run in this process; `after`
// reads the state when the solver input is announced, right after the
// wake block has turned everything back to global axes.
struct YachtWakes : YachtInProcess {
  int status = 0;

  // The cases run1, run2, ... at the conditions in order; `after` gets the
  // case's index.
  YachtWakes(const Variant& v, const std::vector<Condition>& cases,
             const std::function<void(State&, LineTap&, std::size_t)>& after = {}) {
    std::filesystem::create_directories(dir.path() / "cases");
    Deck deck = yacht_deck_here(cant_text(v.keel_cant));
    deck.set(2, 1, "2");
    deck.set(2, 2, "1");
    deck.set(6, 1, "1.0");
    deck.set(6, 2, "1.5");
    deck.set(6, 3, "0.8");
    deck.network("yacht.surf", "surf", {kYachtIofs, kYachtJofs});
    for (std::size_t k = 0; k + 1 < deck.network_lines.size(); ++k) {
      std::string& line = deck.network_lines[k + 1];
      if (deck.network_lines[k] == "yacht.rudr") line = fields_line("rudr", {9, v.rudder_stations}, v.rudr_cant);
      if (deck.network_lines[k] == "yacht.frud") line = fields_line("frud", {7, 9}, v.frud_cant);
    }
    if (!v.bulb_and_wing) {
      drop(deck, "yacht.bulb");
      drop(deck, "yacht.wing");
      std::erase_if(deck.weights, [](const std::string& w) { return w.rfind("bulb ", 0) == 0 || w.rfind("wing ", 0) == 0; });
    }
    for (std::size_t k = 0; k < cases.size(); ++k)
      deck.add_case("run" + std::to_string(k + 1), {cases[k].speed, cases[k].heel, "0.0", "0.0", "0.0", "0.0", "0.0"});
    start(deck);
    out.tap.hook = [this, after](const std::string& l) {
      for (std::size_t k = 0; after && k < 9; ++k)
        if (l.rfind("run" + std::to_string(k + 1) + ": new .gxx file is ", 0) == 0) after(*state, out.tap, k);
    };
    status = execute(*state);
    state->out.flush();
  }
  const std::string& printed() const { return out.tap.text; }

 private:
  static std::string fields_line(const std::string& type, const std::vector<int>& counts, float cant) {
    Deck d;
    d.network("x", type, counts, {"1.0", "0.0", cant_text(cant), "0.0"});
    return d.network_lines[1];
  }
  static void drop(Deck& d, const std::string& file) {
    for (std::size_t k = 0; k + 1 < d.network_lines.size(); ++k)
      if (d.network_lines[k] == file) {
        d.network_lines.erase(d.network_lines.begin() + static_cast<std::ptrdiff_t>(k),
                              d.network_lines.begin() + static_cast<std::ptrdiff_t>(k + 2));
        break;
      }
    std::erase_if(d.network_files, [&](const auto& f) { return f.first == file; });
  }
};

const Variant kVariants[] = {
    {"as generated", 0.0f, 0.0f, 0.0f, true, 7,
     {"wakefrudbulb: frud wake to keel le", "wakebulbrudr: keel wake to rudr le", "wakerudr: rudr wake to downstream",
      "wakebulb: bulb wakes to downstream", "wakewing: wing wakes to downstream"}},
    {"rudder canted 4 degrees", 0.0f, 0.0f, 4.0f, true, 7,
     {"wakefrudbulb: frud wake to keel le", "wakekeel: keel wake to downstream", "wakerudr: rudr wake to downstream",
      "wakebulb: bulb wakes to downstream", "wakewing: wing wakes to downstream"}},
    {"keel canted 15 degrees", 0.0f, 15.0f, 0.0f, true, 7,
     {"wakefrudrudr: frud wake to rudr le", "wakekeel: keel wake to downstream", "wakerudr: rudr wake to downstream",
      "wakebulb: bulb wakes to downstream", "wakewing: wing wakes to downstream"}},
    {"forward rudder canted 3 degrees", 3.0f, 0.0f, 0.0f, true, 7,
     {"wakefrud: frud wake to downstream", "wakebulbrudr: keel wake to rudr le", "wakerudr: rudr wake to downstream",
      "wakebulb: bulb wakes to downstream", "wakewing: wing wakes to downstream"}},
    {"no bulb or wing", 0.0f, 0.0f, 0.0f, false, 7,
     {"wakefrudkeel: frud wake to keel le", "wakekeelrudr: keel wake to rudr le (no bulb)",
      "wakerudr: rudr wake to downstream"}},
};

const Condition kConditions[] = {{"at rest", "0.0", "0.0"}, {"Fn 0.35 heeled 20 degrees", "11.04", "20.0"}};

// The lines of the output that begin with a builder's name.
std::vector<std::string> builder_lines(const std::string& out) {
  std::vector<std::string> v;
  for (const std::string& l : lines_of(out))
    if (l.rfind("wake", 0) == 0 && l.find(": ") != std::string::npos && l.find(" to ") != std::string::npos) v.push_back(l);
  return v;
}

// ---------------------------------------------------------------- the networks

Vec3 mid(Vec3 a, Vec3 b) { return 0.5f * (a + b); }

struct Net {
  const char* name = "";
  Pointer x, y, z;
  int side = 1, rows = 0, cols = 0;
  bool flagged = false;  // written to the solver input, turned back to global axes
};

Vec3 point(State& t, const Net& n, int i, int j) {
  return {t.reals(n.x.side(n.side), n.rows, n.cols)(i, j), t.reals(n.y.side(n.side), n.rows, n.cols)(i, j),
          t.reals(n.z.side(n.side), n.rows, n.cols)(i, j)};
}

bool yacht_zero(Vec3 p) { return p.x == 0.0f && p.y == 0.0f && p.z == 0.0f; }

// Every network the step builds, side by side.
std::vector<Net> wake_networks(State& t) {
  const Logics& l = t.logics;
  const ISizes& n = t.isizes;
  std::vector<Net> v;
  if (l.lfrud) v.push_back({"frud wake", ptr::mxfw, ptr::myfw, ptr::mzfw, 1, n.ikwbmx, n.jofrklrd, l.lfrwk});
  if (l.lkeel) v.push_back({"keel wake", ptr::mxkw, ptr::mykw, ptr::mzkw, 1, n.ikwbmx, n.jofrklrd, l.lklwk});
  if (l.lrudr) v.push_back({"rudr wake", ptr::mxrw, ptr::myrw, ptr::mzrw, 1, n.ikwbmx, n.jofrklrd, l.lrdwk});
  for (int s = 1; s <= 2 && l.lbulb; ++s) {
    v.push_back({"bulb wake", ptr::mxbw, ptr::mybw, ptr::mzbw, s, n.ibwbmx, n.jobl, l.lblwk});
    if (l.lwing) v.push_back({"wing wake", ptr::mxww, ptr::myww, ptr::mzww, s, n.ibwbmx, n.jowg, l.lwgwk});
  }
  return v;
}

std::size_t find(const std::vector<Net>& nets, std::string_view name, int side = 1) {
  for (std::size_t k = 0; k < nets.size(); ++k)
    if (nets[k].name == name && nets[k].side == side) return k;
  ADD_FAILURE() << "no " << name << " of side " << side;
  return 0;
}

// A network's points, column by column.
struct Points {
  int rows = 0;
  std::vector<Vec3> p;
  Vec3 operator()(int i, int j) const { return p[static_cast<std::size_t>((j - 1) * rows + (i - 1))]; }
};

Points points(State& t, const Net& n) {
  Points v{n.rows, {}};
  for (int j = 1; j <= n.cols; ++j)
    for (int i = 1; i <= n.rows; ++i) v.p.push_back(point(t, n, i, j));
  return v;
}

// A foil's grid face in global axes.
Vec3 global_foil(State& t, const Appendage& f, Pointer x, Pointer y, Pointer z, int face, int i, int j) {
  Appendage g = f;
  g.grid.wake = {x, y, z};
  const shared::Grid a = trefftz::face_grid(t, g, face, t.isizes.*f.jo);
  return {a.x(i, j), a.y(i, j), a.z(i, j)};
}

struct Triangle {
  Vec3 a, b, c;
};

// The hull's and the free surface's panels, two triangles each.
std::vector<Triangle> surface_panels(State& t) {
  std::vector<Triangle> v;
  const ISizes& n = t.isizes;
  auto add = [&](Pointer x, Pointer y, Pointer z, int ni, int nj) {
    for (int s = 1; s <= 2; ++s) {
      auto gx = t.reals(x.side(s), ni, nj), gy = t.reals(y.side(s), ni, nj), gz = t.reals(z.side(s), ni, nj);
      auto p = [&](int i, int j) { return Vec3{gx(i, j), gy(i, j), gz(i, j)}; };
      for (int j = 1; j < nj; ++j)
        for (int i = 1; i < ni; ++i) {
          v.push_back({p(i, j), p(i + 1, j), p(i + 1, j + 1)});
          v.push_back({p(i, j), p(i + 1, j + 1), p(i, j + 1)});
        }
    }
  };
  add(ptr::mxhl, ptr::myhl, ptr::mzhl, n.iohl, n.johl);
  add(ptr::mxfs, ptr::myfs, ptr::mzfs, n.iofs, n.jofs);
  return v;
}

// Whether the segment pq passes through the triangle at a point more than
// tol from both its ends, both ends more than tol off the triangle's plane.
bool crosses(Vec3 p, Vec3 q, const Triangle& k, float tol) {
  const Vec3 e1 = k.b - k.a, e2 = k.c - k.a;
  const Vec3 nrm = shared::cross(e1, e2);
  const float len = shared::length(nrm);
  if (len == 0.0f) return false;
  const float dp = shared::dot(p - k.a, nrm) / len, dq = shared::dot(q - k.a, nrm) / len;
  if (!((dp > tol && dq < -tol) || (dp < -tol && dq > tol))) return false;
  const Vec3 x = p + (dp / (dp - dq)) * (q - p);
  // Barycentric coordinates of x.
  const Vec3 w = x - k.a;
  const float d00 = shared::dot(e1, e1), d01 = shared::dot(e1, e2), d11 = shared::dot(e2, e2);
  const float d20 = shared::dot(w, e1), d21 = shared::dot(w, e2);
  const float den = d00 * d11 - d01 * d01;
  if (den == 0.0f) return false;
  const float v = (d11 * d20 - d01 * d21) / den, u = (d00 * d21 - d01 * d20) / den;
  return v >= 0.0f && u >= 0.0f && u + v <= 1.0f;
}

// The free surface's depth below the still water at (x, z), by the plane
// of the free-surface panel triangle above or below it; false outside the
// free surface.
bool surface_depth(const std::vector<Triangle>& fs, float x, float z, float& y) {
  for (const Triangle& k : fs) {
    const float ax = k.b.x - k.a.x, az = k.b.z - k.a.z, bx = k.c.x - k.a.x, bz = k.c.z - k.a.z;
    const float den = ax * bz - az * bx;
    if (den == 0.0f) continue;
    const float px = x - k.a.x, pz = z - k.a.z;
    const float u = (px * bz - pz * bx) / den, v = (ax * pz - az * px) / den;
    if (u >= 0.0f && v >= 0.0f && u + v <= 1.0f) {
      y = k.a.y + u * (k.b.y - k.a.y) + v * (k.c.y - k.a.y);
      return true;
    }
  }
  return false;
}

// Words 1..count of the work array, and the same put back.
std::vector<std::int32_t> words(State& t, std::int32_t count) {
  const auto w = t.work.ints(1, static_cast<std::int64_t>(count));
  std::vector<std::int32_t> v(static_cast<std::size_t>(count));
  for (int k = 1; k <= count; ++k) v[static_cast<std::size_t>(k - 1)] = w(k);
  return v;
}
void put_words(State& t, const std::vector<std::int32_t>& v) {
  const auto w = t.work.ints(1, static_cast<std::int64_t>(v.size()));
  for (std::size_t k = 0; k < v.size(); ++k) w(static_cast<int>(k + 1)) = v[k];
}

// Whether word k (from 1) lies in one of the step's networks as laid out.
bool in_networks(State& t, std::int64_t k) {
  const ISizes& n = t.isizes;
  const std::int64_t foil = static_cast<std::int64_t>(n.ikwbmx) * t.layout.jspan;
  const std::int64_t bulb = static_cast<std::int64_t>(n.ibwbmx) * n.jobl, wing = static_cast<std::int64_t>(n.ibwbmx) * n.jowg;
  const std::pair<Pointer, std::int64_t> nets[] = {
      {ptr::mxfw, foil}, {ptr::myfw, foil}, {ptr::mzfw, foil}, {ptr::mxkw, foil}, {ptr::mykw, foil},
      {ptr::mzkw, foil}, {ptr::mxrw, foil}, {ptr::myrw, foil}, {ptr::mzrw, foil}, {ptr::mxbw, 2 * bulb},
      {ptr::mybw, 2 * bulb}, {ptr::mzbw, 2 * bulb}, {ptr::mxww, 2 * wing}, {ptr::myww, 2 * wing}, {ptr::mzww, 2 * wing},
  };
  for (const auto& [p, size] : nets) {
    if (size == 0) continue;
    const std::int64_t first = t.ipoint(p.side(1));
    if (first >= 1 && k >= first && k < first + size) return true;
  }
  return false;
}

// The solver's Trefftz-plane totals: the three force coefficients of the
// wake integration; NaN when it printed none.
std::array<float, 3> trefftz_totals(const std::string& out) {
  const std::vector<std::string> lines = lines_of(out);
  for (std::size_t k = 0; k + 3 < lines.size(); ++k)
    if (lines[k] == shared::kWakeTotalsHeading) {
      std::istringstream in(lines[k + 3]);
      std::array<float, 3> v{NAN, NAN, NAN};
      in >> v[0] >> v[1] >> v[2];
      return v;
    }
  return {NAN, NAN, NAN};
}

// What the wake block left, read as the solver input is announced: the
// step run again on the same foils and baselines in wake axes (then
// everything put back as it was, for the solver input), and the networks
// checked as the solver input takes them.
void check_wakes(State& t, const Variant& v, LineTap& tap) {
  const ISizes n = t.isizes;
  const IConst ic = t.iconst;
  const Logics l = t.logics;
  const RCants rc = t.rcants;
  const RConst rk = t.rconst;
  const float tol = 1.0e-5f * rk.xlboat;
  EXPECT_TRUE(l.lfrwk && l.lklwk && l.lrdwk);
  EXPECT_FALSE(l.lblwk);  // the bulb's tail closes to a point and it has no base
  EXPECT_EQ(l.lwgwk, v.bulb_and_wing);
  EXPECT_FALSE(l.lhlwk);
  const std::vector<Net> nets = wake_networks(t);
  std::vector<Points> global;
  for (const Net& e : nets) global.push_back(points(t, e));

  // Everything finite; the counts and the layout.
  for (std::size_t k = 0; k < nets.size(); ++k)
    for (const Vec3& p : global[k].p) ASSERT_TRUE(shared::finite(p)) << nets[k].name;
  EXPECT_EQ(n.jofrklrd, std::max({n.jokl, n.jofr, n.jord}));
  EXPECT_LE(n.jofrklrd, t.layout.jspan);
  if (v.bulb_and_wing) {
    EXPECT_EQ(t.ipoint(ptr::mxbw.side(2)) - t.ipoint(ptr::mxbw.side(1)), n.ibwbmx * n.jobl);
    EXPECT_EQ(t.ipoint(ptr::mxww.side(2)) - t.ipoint(ptr::mxww.side(1)), n.ibwbmx * n.jowg);
  }

  // ---- the step again, in wake axes
  const std::vector<std::int32_t> kept = words(t, ic.nwmax);
  const WakeAxes axes = wake_axes(rk);
  tap.quiet = true;
  tap.aside.clear();
  t.iconst.nwbase = ic.nwwake;
  EXPECT_EQ(towake(t), Step::done);
  auto forward = [&](Pointer x, Pointer y, Pointer z, int rows, int count) {
    shared::Grid g{t.reals(x.side(1), rows, 1), t.reals(y.side(1), rows, 1), t.reals(z.side(1), rows, 1), count, 1};
    wkaxes(axes, g, +1);
  };
  if (l.lfrwk || l.lklwk || l.lrdwk) forward(ptr::mxkwb, ptr::mykwb, ptr::mzkwb, n.ikwbmx, n.nkwb);
  if (l.lblwk) forward(ptr::mxbwb, ptr::mybwb, ptr::mzbwb, n.ibwbmx, n.nbwb);
  const std::vector<std::int32_t> w0 = words(t, ic.nwwake);
  EXPECT_EQ(wakes(t), Step::done) << tap.aside;
  EXPECT_EQ(builder_lines(tap.aside), v.builders) << tap.aside;
  std::vector<Points> wake;
  for (const Net& e : nets) wake.push_back(points(t, e));
  const std::vector<std::int32_t> w1 = words(t, ic.nwwake);
  int changed = 0;
  for (std::size_t k = 0; k < w0.size(); ++k)
    if (w0[k] != w1[k] && !in_networks(t, static_cast<std::int64_t>(k + 1)) && changed++ < 5)
      ADD_FAILURE() << "word " << k + 1 << " changed";
  EXPECT_EQ(changed, 0);
  toglob(t);
  for (std::size_t k = 0; k < nets.size(); ++k) {
    const Points again = points(t, nets[k]);
    float worst = 0.0f;
    for (std::size_t m = 0; m < again.p.size(); ++m) worst = std::max(worst, shared::distance(again.p[m], global[k].p[m]));
    EXPECT_LE(worst, tol) << nets[k].name << " side " << nets[k].side << " built again";
  }
  put_words(t, kept);
  t.isizes = n, t.iconst = ic, t.logics = l, t.rcants = rc, t.rconst = rk;
  tap.quiet = false;

  // The blocks: the points the step placed, in wake axes not 0.
  auto in = [&](std::size_t k, int i, int j) { return !yacht_zero(wake[k](i, j)); };

  // ---- the trailing-edge rows on the foils' mean trailing edges
  struct Foil {
    const Appendage& f;
    Pointer x, y, z;
    const char* net;
    int te;
  };
  const Foil foils[] = {{kFrudFoil, ptr::mxfr, ptr::myfr, ptr::mzfr, "frud wake", ic.ikwbfrte},
                        {kKeelFoil, ptr::mxkl, ptr::mykl, ptr::mzkl, "keel wake", ic.ikwbklte},
                        {kRudrFoil, ptr::mxrd, ptr::myrd, ptr::mzrd, "rudr wake", ic.ikwbrdte}};
  for (const Foil& f : foils) {
    const int io = n.*f.f.io, jo = n.*f.f.jo;
    const std::size_t k = find(nets, f.net);
    for (int j = 1; j <= jo; ++j) {
      const Vec3 te = mid(global_foil(t, f.f, f.x, f.y, f.z, 1, io, j), global_foil(t, f.f, f.x, f.y, f.z, 2, io, j));
      EXPECT_LE(shared::distance(global[k](f.te, j), te), tol) << f.f.word << " trailing edge, column " << j;
    }
  }
  if (v.bulb_and_wing) {
    for (int s = 1; s <= 2; ++s) {
      // Without the bulb wakes (not written) their network stays in wake
      // axes, on the bulb's copy there.
      const std::size_t kb = find(nets, "bulb wake", s);
      const bool g = nets[kb].flagged;
      auto bx = t.reals((g ? ptr::mxbl : ptr::mxblw).side(s), n.iobl, n.jobl),
           by = t.reals((g ? ptr::mybl : ptr::myblw).side(s), n.iobl, n.jobl),
           bz = t.reals((g ? ptr::mzbl : ptr::mzblw).side(s), n.iobl, n.jobl);
      for (int j = 1; j <= n.jobl; ++j)
        EXPECT_LE(shared::distance(global[kb](ic.ibwblst, j), {bx(n.iobl, j), by(n.iobl, j), bz(n.iobl, j)}), tol)
            << "bulb tail, side " << s << ", " << j;
      const std::size_t kw = find(nets, "wing wake", s);
      auto wx = t.reals(ptr::mxwg.side(s), n.iowg, n.jowg), wy = t.reals(ptr::mywg.side(s), n.iowg, n.jowg),
           wz = t.reals(ptr::mzwg.side(s), n.iowg, n.jowg);
      for (int j = 1; j <= n.jowg; ++j) {
        const Vec3 te = mid({wx(1, j), wy(1, j), wz(1, j)}, {wx(n.iowg, j), wy(n.iowg, j), wz(n.iowg, j)});
        EXPECT_LE(shared::distance(global[kw](ic.iwwlst(s), j), te), tol) << "wing trailing edge, side " << s << ", " << j;
      }
    }
  }

  // ---- the sheets that run downstream end in one plane across the wake
  // axes' x, at or behind the free surface's last station
  float fs_last = -INFINITY;
  for (int s = 1; s <= 2; ++s) {
    auto fx = t.reals(ptr::mxfsw.side(s), n.iofs, n.jofs);
    for (int j = 1; j <= n.jofs; ++j)
      for (int i = 1; i <= n.iofs; ++i) fs_last = std::max(fs_last, fx(i, j));
  }
  std::vector<float> ends;
  for (std::size_t k = 0; k < nets.size(); ++k) {
    const Net& e = nets[k];
    const int last = e.name[0] == 'b' ? n.nbwb : e.name[0] == 'w' ? n.nwgwk : n.nkwb;
    for (int j = 1; j <= e.cols; ++j)
      if (in(k, last, j)) ends.push_back(wake[k](last, j).x);
  }
  ASSERT_FALSE(ends.empty());
  const auto [lo, hi] = std::minmax_element(ends.begin(), ends.end());
  EXPECT_LE(*hi - *lo, tol);
  EXPECT_GE(*lo, fs_last - tol);

  // ---- no wake panel edge through a hull or free-surface panel, no wake
  // point above the free surface
  const std::vector<Triangle> panels = surface_panels(t);
  const std::vector<Triangle> fs(panels.end() - 4 * (n.iofs - 1) * (n.jofs - 1), panels.end());
  // The panels by the stretches of x they span, for the edges to look up.
  float xa = INFINITY, xb = -INFINITY;
  for (const Triangle& k : panels) xa = std::min({xa, k.a.x, k.b.x, k.c.x}), xb = std::max({xb, k.a.x, k.b.x, k.c.x});
  constexpr int kBins = 64;
  const float width = (xb - xa) / kBins;
  auto bin = [&](float x) { return std::clamp(static_cast<int>(std::floor((x - xa) / width)), 0, kBins - 1); };
  std::vector<std::vector<const Triangle*>> bins(kBins);
  for (const Triangle& k : panels)
    for (int b = bin(std::min({k.a.x, k.b.x, k.c.x})); b <= bin(std::max({k.a.x, k.b.x, k.c.x})); ++b)
      bins[static_cast<std::size_t>(b)].push_back(&k);
  // The tests themselves see a crossing and a point above the water.
  {
    const Triangle& k = panels[panels.size() / 3];
    const Vec3 c = (1.0f / 3.0f) * (k.a + k.b + k.c), u = shared::cross(k.b - k.a, k.c - k.a);
    const Vec3 d = (0.01f * rk.xlboat / shared::length(u)) * u;
    EXPECT_TRUE(crosses(c - d, c + d, k, tol));
    EXPECT_FALSE(crosses(c, c + d, k, tol));
    const Triangle& f = fs[fs.size() / 2];
    const Vec3 m = (1.0f / 3.0f) * (f.a + f.b + f.c);
    float ym = 0.0f;
    EXPECT_TRUE(surface_depth(fs, m.x, m.z, ym));
    EXPECT_NEAR(ym, m.y, tol);
  }
  int crossings = 0, above = 0, over_water = 0, edges = 0;
  for (std::size_t k = 0; k < nets.size(); ++k) {
    const Net& e = nets[k];
    if (!e.flagged) continue;
    for (int j = 1; j <= e.cols; ++j)
      for (int i = 1; i <= e.rows; ++i) {
        if (!in(k, i, j)) continue;
        const Vec3 p = global[k](i, j);
        float ys = 0.0f;
        if (surface_depth(fs, p.x, p.z, ys)) {
          ++over_water;
          if (p.y < ys - tol && above++ < 5)
            ADD_FAILURE() << e.name << " side " << e.side << " point " << i << ", " << j << " lies " << ys - p.y
                          << " above the free surface";
        }
        for (const auto& [di, dj] : {std::pair{1, 0}, std::pair{0, 1}}) {
          if (i + di > e.rows || j + dj > e.cols || !in(k, i + di, j + dj)) continue;
          const Vec3 q = global[k](i + di, j + dj);
          ++edges;
          const float x0 = std::min(p.x, q.x), x1 = std::max(p.x, q.x);
          if (x1 < xa || x0 > xb) continue;
          for (int b = bin(x0); b <= bin(x1); ++b)
            for (const Triangle* tri : bins[static_cast<std::size_t>(b)]) {
              // Once, in the first bin both share.
              if (b != std::max(bin(x0), bin(std::min({tri->a.x, tri->b.x, tri->c.x})))) continue;
              if (crosses(p, q, *tri, tol) && crossings++ < 5)
                ADD_FAILURE() << e.name << " side " << e.side << " edge from " << i << ", " << j << " to " << i + di
                              << ", " << j + dj << " crosses a panel at (" << tri->a.x << ", " << tri->a.y << ", "
                              << tri->a.z << ")";
            }
        }
      }
  }
  EXPECT_GT(over_water, 50);
  EXPECT_GT(edges, 500);
  EXPECT_EQ(crossings, 0);
  EXPECT_EQ(above, 0);
}

class YachtWakesRun : public ::testing::TestWithParam<int> {};

TEST_P(YachtWakesRun, TheSheetsLeaveTheirEdgesAndStayInTheWater) {
  const Variant& v = kVariants[GetParam()];
  SCOPED_TRACE(v.name);
  std::vector<bool> checked(std::size(kConditions), false);
  const YachtWakes y(v, {std::begin(kConditions), std::end(kConditions)}, [&](State& t, LineTap& tap, std::size_t k) {
    SCOPED_TRACE(kConditions[k].name);
    checked[k] = true;
    check_wakes(t, v, tap);
  });
  EXPECT_EQ(y.status, 0) << y.printed();
  EXPECT_EQ(checked, std::vector<bool>(std::size(kConditions), true)) << y.printed();
  std::vector<std::string> twice = v.builders;
  twice.insert(twice.end(), v.builders.begin(), v.builders.end());
  EXPECT_EQ(builder_lines(y.printed()), twice) << y.printed();
  if (GetParam() != 0) return;
  // The solver reads the file of the deck as generated at speed and heel,
  // with its wakes: no complaint, and finite Trefftz-plane totals.
  const Solved solved = solve(y.dir.path() / "cases", "run2.g00");
  ASSERT_EQ(solved.status, 0) << tail(solved.output);
  EXPECT_EQ(complaints(solved.output), std::vector<std::string>{}) << tail(solved.output);
  for (float f : trefftz_totals(solved.output)) EXPECT_TRUE(std::isfinite(f)) << tail(solved.output);
}

INSTANTIATE_TEST_SUITE_P(FiveDecks, YachtWakesRun, ::testing::Range(0, 5));

}  // namespace
}  // namespace tornev::test
