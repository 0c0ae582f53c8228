// A solver case run in-process up to the central stencils (StencilCase),
// with the flow components along the grid lines set by the test instead of
// a first solution, and then upwndv with its stop status.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "stencils_fixture.hpp"

namespace vaskor::test {

constexpr float kFourPi = 4.0f * 3.14159265f;

// A flat free surface of unit panels on y = 0: ni by nj points at
// x = i, z = j, so every face distance and half-length is 0.5.
inline Network flat_surface(int ni, int nj) {
  return grid(1, "surface", ni, nj, [](int i, int j) { return Point{1.0 * i, 0.0, 1.0 * j}; });
}

// A deck of these networks with plain defaults.
inline Deck upwind_deck(std::vector<Network> nets) {
  Deck d;
  d.networks = std::move(nets);
  return d;
}

struct UpwindCase {
  StencilCase c;
  State& s;

  // The deck's networks with the central stencils built; `before` may set
  // edges or couplings that the central stencils are to see.
  explicit UpwindCase(const Deck& d, const std::function<void(State&)>& before = {})
      : c(d), s(c.s) {
    if (before) before(s);
    built = c.build();
    c.out.str("");
  }

  // The same flow along xsi and zeta at every body panel.
  void flow(float ubar, float wbar) {
    for (int k = 1; k <= s.nets.nsing; ++k) {
      s.vel.ubar(k) = ubar;
      s.vel.wbar(k) = wbar;
    }
  }

  // Runs upwndv; the stop status, 0 when it returned.
  int run() {
    try {
      upwndv(s);
    } catch (const shared::Stop& stop) {
      return stop.status;
    }
    return 0;
  }

  int panel(int n, int i, int j) const { return c.panel(n, i, j); }
  std::string text() const { return c.text(); }

  int built = 0;  // stop status of the central stencils
};

}  // namespace vaskor::test
