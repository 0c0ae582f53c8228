// Small databases of appendages and a state whose work array holds them:
// a wrapped foil (keel, rudder or forward rudder), a wing across both
// sides, a bulb of revolution, a cylinder, and the placing of their arrays
// at the pointer slots the routines read.
#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "boats/network.hpp"
#include "shared/surface.hpp"
#include "state.hpp"
#include "work_words.hpp"

namespace tornev::test {

inline const float kPi = std::acos(-1.0f);

// A state for the appendage routines, its output kept, and its arrays
// placed one after the other from word 1.
struct Rig {
  std::istringstream deck;
  std::ostringstream out;
  std::unique_ptr<State> state = std::make_unique<State>(deck, out);
  State& t = *state;
  Words words{t};

  Rig() {
    t.charvs.casnam.assign("case1");
    t.rconst.xlboat = 10.0f;
  }
  // Everything printed since the last call.
  std::string printed() {
    t.out.flush();
    std::string s = out.str();
    out.str("");
    return s;
  }
  // A network's points into three single slots; returns its grid there.
  shared::Grid store(Pointer x, Pointer y, Pointer z, const boats::Network& n) {
    const int ni = n.imax(), nj = n.jmax();
    for (Pointer p : {x, y, z}) words.place(p, static_cast<std::int64_t>(ni) * nj);
    shared::Grid g{t.reals(x.side(1), ni, nj), t.reals(y.side(1), ni, nj), t.reals(z.side(1), ni, nj), ni, nj};
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) g.x(i, j) = n.x(i, j), g.y(i, j) = n.y(i, j), g.z(i, j) = n.z(i, j);
    return g;
  }
  // Per-side arrays of ni by nj words, filled with v.
  void sides(std::initializer_list<Pointer> names, int ni, int nj, float v = 0.0f) {
    for (Pointer p : names) {
      words.place(p, static_cast<std::int64_t>(ni) * nj);
      const auto a = t.reals(p.side(1), ni, nj, 2);
      for (int k = 1; k <= 2; ++k)
        for (int j = 1; j <= nj; ++j)
          for (int i = 1; i <= ni; ++i) a(i, j, k) = v;
    }
  }
  // The scratch floor above every array placed.
  void floor() { words.floor(); }
};

inline boats::Network network(int ni, int nj, const std::function<boats::Vec3(int, int)>& p) {
  boats::Network n("test", ni, nj);
  for (int j = 1; j <= nj; ++j)
    for (int i = 1; i <= ni; ++i) n.set(i, j, p(i, j));
  return n;
}

// A foil hanging below its root at y = y0: sections j = 1 (root) to ji
// (tip) spaced evenly over the span, each wrapped in ii = 2m - 1 points:
// face 1 (z <= 0) from its trailing edge (i = 1) to the leading edge (i =
// m), face 2 (z >= 0) on to its trailing edge (i = ii), the chord points
// clustered toward both edges by a cosine. Thickness 0 makes a flat plate
// whose chord points are even.
struct FoilShape {
  double root_chord = 1.0, tip_chord = 1.0, span = 2.0;
  double sweep = 0.0;      // x of the tip's leading edge
  double thickness = 0.1;  // of the chord
  double y0 = 0.5;
  double slant = 0.0;      // z of the tip's leading edge: a foil canted out of the vertical
};

inline boats::Network foil_database(const FoilShape& f, int m, int ji) {
  return network(2 * m - 1, ji, [&](int i, int j) {
    const double s = static_cast<double>(j - 1) / (ji - 1);
    const double c = f.root_chord + (f.tip_chord - f.root_chord) * s;
    const int k = i <= m ? m + 1 - i : i - m + 1;  // 1 at the leading edge
    const double a = static_cast<double>(k - 1) / (m - 1);
    const double xi = f.thickness == 0.0 ? a : 0.5 * (1.0 - std::cos(kPi * a));
    const double h = f.thickness * c * 2.0 * std::sqrt(xi) * (1.0 - xi);
    const double side = i <= m ? -1.0 : 1.0;
    return boats::Vec3{f.sweep * s + c * xi, f.y0 + f.span * s, f.slant * s + side * h};
  });
}

// A quarter of a cylinder of radius r about the x axis: i along the axis
// (x = 0 .. length), j around it from the top (y = -r) to the side (z = r).
inline boats::Network cylinder(int ni, int nj, double r = 1.0, double length = 3.0) {
  return network(ni, nj, [&](int i, int j) {
    const double th = 0.5 * kPi * (j - 1) / (nj - 1);
    return boats::Vec3{length * (i - 1) / (ni - 1), -r * std::cos(th), r * std::sin(th)};
  });
}

// The parameters of a grid's four edges on a database of ni by nj points:
// u along the i edges and v along the j edges stretched by their squares
// (so that the start grid is not the solution), the rest 0.
inline void stretched_edges(shared::UV uv, int imax, int jmax, int ni, int nj) {
  const auto f = [](int k, int n) {
    const float a = static_cast<float>(k - 1) / static_cast<float>(n - 1);
    return a * a;
  };
  for (int i = 1; i <= imax; ++i) {
    uv.u(i, 1) = uv.u(i, jmax) = 1.0f + static_cast<float>(ni - 1) * f(i, imax);
    uv.v(i, 1) = 1.0f, uv.v(i, jmax) = static_cast<float>(nj);
  }
  for (int j = 1; j <= jmax; ++j) {
    uv.v(1, j) = uv.v(imax, j) = 1.0f + static_cast<float>(nj - 1) * f(j, jmax);
    uv.u(1, j) = 1.0f, uv.u(imax, j) = static_cast<float>(ni);
  }
}

}  // namespace tornev::test
