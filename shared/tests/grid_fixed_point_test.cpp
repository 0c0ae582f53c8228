// A grid that already meets its targets comes back unmoved from the phases
// that the generators run: fixed followed by sweeps with its controls, and
// a GRAPE phase whose base controls and targets are the grid's own, on
// stretched plates and a half cylinder, in the settings of the mesh
// utility, of the bulb patches and of a blend weight 1 with linear laws.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "grid_fixture.hpp"
#include "shared/controls.hpp"
#include "shared/grape.hpp"
#include "shared/uvsolv.hpp"
#include "support/stretched_grids.hpp"

namespace {

using gridcases::kAtTheirTargets;
using gridcases::Stretched;
using shared::TargetRule;

// How a phase sets its targets and updates its controls; grape = false:
// the base controls drive the sweeps unchanged.
struct Setting {
  const char* name;
  bool grape;
  shared::TargetRules rules{};
  shared::GrapeSettings pq{};
};

float share(float num, int n) { return std::min(num / static_cast<float>(n - 1), 0.33333f); }

std::vector<Setting> settings(int imax, int jmax) {
  const float fi = share(6.0f, imax), fj = share(6.0f, jmax);
  const TargetRule mi{4, 1, fi, fi}, mj{4, 1, fj, fj};
  Setting mesh{"mesh utility", true, {mi, mi, mj, mj},
               shared::GrapeSettings::exponential(share(2.0f, jmax), share(2.0f, imax), 0.1f)};
  const TargetRule pulled{3, 1, 0.3f, 0.3f}, measured{1, 1};
  Setting bulb{"bulb patch", true, {pulled, pulled, measured, measured},
               shared::GrapeSettings::exponential(0.4f, 0.05f, 0.0f)};
  Setting linear{"blend weight 1, linear laws", true, {measured, measured, measured, measured}, {}};
  for (shared::GrapeEdge& e : linear.pq.edge) e = {{-1, 0.25f, 1.0f}, {-1, 0.125f, 1.0f}, 0.0f, 0.0f};
  linear.pq.w = 1.0f;
  return {{"fixed controls alone", false}, mesh, bulb, linear};
}

// The network as read, a working grid on it and everything a phase needs,
// set up as the callers do: base controls from fixed on the network,
// targets measured on it, edge values and scales started from them.
struct Phase {
  int ni, nj;
  gridtest::Net net, g;
  gridtest::Params uv;
  gridtest::Controls base, c;
  gridtest::Edges e;
  gridtest::Targets t;
  gridtest::Carried k;
  gridtest::Scratch w;
  Setting set;

  Phase(const Stretched& s, Setting st)
      : ni(s.imax), nj(s.jmax), net(ni, nj, [&](int i, int j) { return s.at(i, j); }),
        g(ni, nj, [&](int i, int j) { return s.at(i, j); }), uv(ni, nj), base(ni, nj), c(ni, nj),
        e(ni, nj), t(ni, nj), k(ni, nj), w(std::max(ni, nj)), set(std::move(st)) {
    EXPECT_EQ(shared::fixed(net.grid(), base.view()).count, 0);
    c.phi = base.phi, c.psi = base.psi;
    shared::angdel(set.rules, g.grid(), e.view(), t.view(), w.view());
    shared::start_grape(base.view(), t.view(), k.view(), ni, nj);
  }
  shared::Degenerate update(float omega) {
    return shared::pqcalc(g.grid(), c.view(), base.view(), k.view(), t.view(), set.pq, omega, w.view());
  }
  void iterate(int iter, float omega) {
    if (set.grape) {
      EXPECT_EQ(update(omega).count, 0);
    }
    shared::uvsolv(net.grid(), uv.view(), g.grid(), c.view(), omega, iter);
  }
  // The largest move of a point in units of the smallest first-cell spacing.
  float moved() {
    const gridcases::PointAt a = [&](int i, int j) { return net.at(i, j); };
    const gridcases::PointAt b = [&](int i, int j) { return g.at(i, j); };
    return gridcases::largest_move(a, b, ni, nj) / gridcases::smallest_first_cell(a, ni, nj);
  }
};

// Within 1.0e-4 of the smallest first-cell spacing after one update and
// sweep, within 0.02 after 400 with the relaxation of the mesh utility's
// ramp end; a plate stays exactly in its plane.
TEST(GridAtItsTargets, ComesBackUnmovedFromEveryPhase) {
  for (const Stretched& s : kAtTheirTargets)
    for (const Setting& st : settings(s.imax, s.jmax)) {
      const std::string what = std::string(s.name) + " / " + st.name;
      Phase p(s, st);
      p.iterate(1, 0.5f);
      EXPECT_LT(p.moved(), 1.0e-4f) << what;
      for (int iter = 2; iter <= 400; ++iter) p.iterate(iter, 0.5f);
      EXPECT_LT(p.moved(), 0.02f) << what;
      for (int j = 1; j <= p.nj && !s.cylinder; ++j)
        for (int i = 1; i <= p.ni; ++i) ASSERT_EQ(p.g.z(i, j), 0.0f) << what << " " << i << " " << j;
    }
}

// The two things that used to move such a grid, each on its own. With
// the edge values still at the base controls' own, the field of the first
// update is the base (the blend of weight 0 no longer puts an edge's value
// into the interior); and with steps that reach their targets in one call
// (omega, a, b = 1), the edge values become the controls that the targets
// call for, which for a grid at its targets are the base controls' own
// edge values, corners included.
TEST(GridAtItsTargets, TargetEdgeValuesAreTheBaseControlsOwn) {
  for (const Stretched& s : kAtTheirTargets) {
    const Setting mesh = settings(s.imax, s.jmax)[1];
    Phase field(s, mesh);
    field.update(0.0f);  // omega 0: no step, the edge values stay the base's
    float dfield = 0.0f;
    for (int j = 1; j <= field.nj; ++j)
      for (int i = 1; i <= field.ni; ++i)
        dfield = std::max({dfield, std::abs(field.c.phi(i, j) - field.base.phi(i, j)),
                           std::abs(field.c.psi(i, j) - field.base.psi(i, j))});
    EXPECT_LT(dfield, 1.0e-6f) << s.name;

    Phase full(s, mesh);
    full.set.pq.a = full.set.pq.b = 1.0f;
    full.update(1.0f);
    auto near = [&](float got, float want) { return std::abs(got - want) <= 2.0e-5f * std::max(1.0f, std::abs(want)); };
    for (int i = 1; i <= full.ni; ++i)
      for (int k = 1; k <= 2; ++k) {
        const int j = k == 1 ? 1 : full.nj;
        EXPECT_TRUE(near(full.k.phis(i, k), full.base.phi(i, j))) << s.name << " phis " << i << " " << k;
        EXPECT_TRUE(near(full.k.psis(i, k), full.base.psi(i, j))) << s.name << " psis " << i << " " << k;
      }
    for (int j = 1; j <= full.nj; ++j)
      for (int k = 1; k <= 2; ++k) {
        const int i = k == 1 ? 1 : full.ni;
        EXPECT_TRUE(near(full.k.phit(j, k), full.base.phi(i, j))) << s.name << " phit " << j << " " << k;
        EXPECT_TRUE(near(full.k.psit(j, k), full.base.psi(i, j))) << s.name << " psit " << j << " " << k;
      }
  }
}

}  // namespace
