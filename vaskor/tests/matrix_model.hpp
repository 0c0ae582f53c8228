// A solver case run in-process through the phases of the influence matrix
// and the solution: the input is read from a Deck, geometry, connectivity,
// stencils and the matrix arrays are set up as in a run; the test then
// calls the matrix phases step by step (or lets first_solution() run them
// in the driver's order) and looks at the State. Stops are caught and their
// status kept. Also the parametric bodies of the matrix tests: a unit cube
// of six one-panel faces and a unit sphere.
#pragma once

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "phases.hpp"
#include "shared/stop.hpp"
#include "support/deck.hpp"
#include "support/run_case.hpp"

namespace vaskor::test {

struct MatrixCase {
  TempDir dir;
  std::istringstream in;
  std::ostringstream out;
  State s;
  int status = 0;  // status of the last stop caught, 0 for none

  // `adjust` runs after the connectivity and rotations, before the
  // stencils and the numbering of the unknowns (edges, hinge codes).
  explicit MatrixCase(const Deck& d, const std::function<void(State&)>& adjust = {})
      : in(d.text()), s(in, out) {
    s.threads = test_threads();
    s.workdir = dir.path().string();
    step([&] {
      size_and_allocate(s);
      read_case(s);
      build_panel_model(s);
      if (adjust) adjust(s);
      prepare_solutions(s);
    });
  }
  // Runs f and keeps the status of a stop it throws; true when none.
  template <class F>
  bool step(F f) {
    try {
      f();
    } catch (const shared::Stop& stop) {
      status = stop.status;
      return false;
    }
    return true;
  }

  // The influence matrices and the relations.
  bool influence() {
    return step([&] {
      aicmat(s);
      rotater(s, 0);
    });
  }

  // The system of solution `icall` as the driver builds it.
  bool assemble(int icall) {
    return step([&] {
      s.matrix.icall = icall;
      s.fsbcwl.ksing = s.fsbcwl.ksingc(icall);
      regen1(s);
      s.genmat.ifact = 0;
      edgmat(s);
      if (icall == 1) copy_to_solutions();
    });
  }

  bool solve() {
    return step([&] { solver(s); });
  }

  // Influence, system and solve of the first solution, then its relations
  // and velocities.
  bool first_solution() {
    return influence() && assemble(1) && solve() && step([&] {
             rotater(s, 1);
             velocity(s);
           });
  }

  // Everything printed so far, run times masked.
  std::string text() { return mask_times(out.str()); }

  void copy_to_solutions() {
    auto& g = s.sing;
    for (int k = 1; k <= s.nets.nsing; ++k) {
      g.dub1(k) = g.dub(k, 1);
      g.dub2(k) = g.dub(k, 2);
      g.sig1(k) = g.sig(k, 1);
      g.sig2(k) = g.sig(k, 2);
      for (int ns = 1; ns <= 4; ++ns) {
        g.dub1e(k, ns) = g.dube(k, ns, 1);
        g.dub2e(k, ns) = g.dube(k, ns, 2);
      }
    }
  }
};

// A flat network of ni by nj points o + (i-1) u + (j-1) v; its panel
// normals point along u x v.
inline Network flat_network(int ntype, const std::string& name, int ni, int nj, Point o, Point u, Point v) {
  return grid(ntype, name, ni, nj, [=](int i, int j) {
    const double a = i - 1, b = j - 1;
    return Point{o.x + a * u.x + b * v.x, o.y + a * u.y + b * v.y, o.z + a * u.z + b * v.z};
  });
}

// The unit cube [0,1]^3 as six networks of one panel each, every normal
// pointing out of the cube.
inline std::vector<Network> unit_cube(int ntype = 2) {
  return {flat_network(ntype, "x0", 2, 2, {0, 0, 0}, {0, 0, 1}, {0, 1, 0}),
          flat_network(ntype, "x1", 2, 2, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}),
          flat_network(ntype, "y0", 2, 2, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}),
          flat_network(ntype, "y1", 2, 2, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}),
          flat_network(ntype, "z0", 2, 2, {0, 0, 0}, {0, 1, 0}, {1, 0, 0}),
          flat_network(ntype, "z1", 2, 2, {0, 0, 1}, {1, 0, 0}, {0, 1, 0})};
}

// The unit sphere about the origin as one network of type 2: i along the
// meridian from the upstream pole x = -1, j around the x axis against the
// right-hand sense, so that the normals point outward. With `half` only the
// half y >= 0 (the other half is its image in the plane y = 0).
inline Network unit_sphere(int ni, int nj, bool half = false) {
  const double pi = std::acos(-1.0);
  const double span = half ? pi : 2.0 * pi;
  const double start = half ? -0.5 * pi : 0.0;
  return grid(2, "sphere", ni, nj, [=](int i, int j) {
    const double theta = pi * (i - 1) / (ni - 1);
    const double phi = start + span * (j - 1) / (nj - 1);
    const double r = std::sin(theta);
    return Point{-std::cos(theta), r * std::cos(phi), -r * std::sin(phi)};
  });
}

// A deck with the networks and plain options: direct solves, no images.
inline Deck deck_of(const std::vector<Network>& networks) {
  Deck d;
  d.networks = networks;
  d.solve1.imeth = 1;
  d.solve2.imeth = 1;
  return d;
}

}  // namespace vaskor::test
