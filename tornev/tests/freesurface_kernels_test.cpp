// The steps of the free-surface paneling on small grids of their own: the
// horizontal relaxation sweep, the control-function update with its limited
// step, the row targets, the reference grid, the blend of the base controls
// and the spreading of an inner-row change behind a transom, with the
// degenerate data each must survive.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <vector>

#include "surface/freesurface_paneling/paneling.hpp"
#include "shared/stop.hpp"

namespace tornev::fspanel {
namespace {

using shared::Array;

const float kPi = std::acos(-1.0f);

// A grid of ni by nj points with its arrays of its own.
struct OwnGrid {
  int ni, nj;
  Array<float, 2> x, y, z;
  OwnGrid(int ni_, int nj_, const std::function<shared::Point(int, int)>& p) : ni(ni_), nj(nj_) {
    for (auto* a : {&x, &y, &z}) a->allocate(ni, nj);
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) {
        const shared::Point q = p(i, j);
        x(i, j) = q.x, y(i, j) = q.y, z(i, j) = q.z;
      }
  }
  shared::Grid grid() { return shared::grid_of(x, y, z); }
};

// P and Q of a grid, constant.
struct OwnControls {
  Array<float, 2> p, q;
  OwnControls(int ni, int nj, float pv = 0.0f, float qv = 0.0f) {
    p.allocate(ni, nj), q.allocate(ni, nj);
    p.fill(pv), q.fill(qv);
  }
  shared::Controls controls() { return {p.view(), q.view()}; }
};

// A flat grid in the plane y = y0, x falling with i by hx, z rising with j
// by hz.
shared::Point flat(int i, int j, float hx = 1.0f, float hz = 0.5f) {
  return {10.0f - hx * static_cast<float>(i - 1), 0.0f, hz * static_cast<float>(j - 1)};
}

// ---------------------------------------------------------------- xyzslv

TEST(FreeSurfaceSweep, AFlatUniformGridIsAFixedPoint) {
  OwnGrid g(9, 7, [](int i, int j) { return flat(i, j); });
  OwnControls c(9, 7);
  for (int iter = 1; iter <= 4; ++iter) {
    const shared::Residuals r = xyzslv(g.grid(), c.controls(), 0.5f, iter);
    EXPECT_EQ(r.resrms, 0.0f);
    EXPECT_EQ(r.resmax, 0.0f);
  }
  for (int j = 1; j <= 7; ++j)
    for (int i = 1; i <= 9; ++i) {
      EXPECT_EQ(g.x(i, j), flat(i, j).x);
      EXPECT_EQ(g.z(i, j), flat(i, j).z);
    }
}

TEST(FreeSurfaceSweep, TheElevationNeverMoves) {
  const auto wavy = [](int i, int j) {
    return shared::Point{1.3f * static_cast<float>(i) + 0.2f * std::sin(static_cast<float>(j)),
                         0.05f * std::cos(0.7f * static_cast<float>(i + 2 * j)),
                         0.9f * static_cast<float>(j) + 0.1f * std::cos(static_cast<float>(i))};
  };
  OwnGrid g(8, 6, wavy);
  OwnControls c(8, 6, 1.5f, -3.0f);
  for (float omega : {0.25f, 0.5f, 1.0f})
    for (int iter = 1; iter <= 5; ++iter) xyzslv(g.grid(), c.controls(), omega, iter);
  bool moved = false;
  for (int j = 1; j <= 6; ++j)
    for (int i = 1; i <= 8; ++i) {
      EXPECT_EQ(g.y(i, j), wavy(i, j).y);
      moved = moved || g.x(i, j) != wavy(i, j).x;
    }
  EXPECT_TRUE(moved);
}

// One interior point on a unit square grid: with the control P (or Q) at
// it, the point steps along xi (eta) by P/(2 (2 + a)), a the damping of
// |P|: 0.25 at 1, 1 at 2 and 2 at 4, so that no neighbour weighs negative.
struct DampingCase {
  float control, damping;
};

TEST(FreeSurfaceSweep, TheDampingOfTheControls) {
  for (const DampingCase c : {DampingCase{1, 0.25f}, {2, 1}, {4, 2}, {-4, 2}, {0.5f, 0.0625f}}) {
    SCOPED_TRACE(c.control);
    for (bool along_i : {true, false}) {
      OwnGrid g(3, 3, [](int i, int j) { return shared::Point{static_cast<float>(i), 0, static_cast<float>(j)}; });
      OwnControls k(3, 3, along_i ? c.control : 0.0f, along_i ? 0.0f : c.control);
      const shared::Residuals r = xyzslv(g.grid(), k.controls(), 1.0f, 1);
      const float step = c.control / (2.0f * (2.0f + c.damping));
      EXPECT_NEAR((along_i ? g.x(2, 2) : g.z(2, 2)) - 2.0f, step, 1e-6f);
      EXPECT_EQ(along_i ? g.z(2, 2) : g.x(2, 2), 2.0f);
      // One interior point: the rms is the root of its own measure.
      EXPECT_NEAR(r.resrms, std::abs(step) / (1.0f - std::abs(step)), 1e-6f);
      EXPECT_FLOAT_EQ(r.resmax, r.resrms);
    }
  }
}

TEST(FreeSurfaceSweep, CoincidentNeighboursGiveNoStepAndNoResidual) {
  // Every neighbour of the middle point on one spot: no equation to step on.
  OwnGrid g(3, 3, [](int i, int j) { return shared::Point{i == 2 && j == 2 ? 1.0f : 0.0f, 0.0f, 0.0f}; });
  OwnControls c(3, 3, 1.0f, 1.0f);
  shared::Residuals r = xyzslv(g.grid(), c.controls(), 0.5f, 1);
  EXPECT_EQ(g.x(2, 2), 1.0f);
  EXPECT_EQ(r.resrms, 0.0f);
  EXPECT_EQ(r.resmax, 0.0f);
  // The middle point on its west neighbour, relaxation 0: it stays there
  // and has no length to measure its step by.
  OwnGrid h(3, 3, [](int i, int j) {
    return shared::Point{i == 2 && j == 2 ? 1.0f : static_cast<float>(i), 0.0f, i == 2 && j == 2 ? 2.0f : static_cast<float>(j)};
  });
  r = xyzslv(h.grid(), c.controls(), 0.0f, 1);
  EXPECT_EQ(r.resrms, 0.0f);
  EXPECT_EQ(r.resmax, 0.0f);
}

// ---------------------------------------------------------------- pqsurf

struct StepCase {
  float value, target, expected;
};

TEST(FreeSurfaceControls, TheLimitedStepOfAKeptValue) {
  for (const StepCase c : {StepCase{0, 50, 0.1f}, {20, 50, 22}, {20, 21, 20.1f}, {0, -50, -0.1f}, {-20, 0, -18}, {3, 3, 3}})
    EXPECT_FLOAT_EQ(limited_step(c.value, c.target, 0.1f, 0.1f), c.expected) << c.value << " to " << c.target;
}

// The arrays of one pqsurf side around a grid: base and current controls,
// the kept edge values, targets, scratch and line lengths.
struct Update {
  int ni, nj;
  OwnControls c, base;
  Array<float, 2> pio, qio, paf, qaf, dsio0, dsaf0, angio, angaf, dsio, dsaf, wk[6], l1, l2;
  Array<float, 1> l3, l4;

  Update(int ni_, int nj_) : ni(ni_), nj(nj_), c(ni, nj), base(ni, nj) {
    for (auto* a : {&pio, &qio, &dsio0, &angio, &dsio}) a->allocate(ni, 2);
    for (auto* a : {&paf, &qaf, &dsaf0, &angaf, &dsaf}) a->allocate(nj, 2);
    for (auto& a : wk) a.allocate(std::max(ni, nj), 1);
    l1.allocate(ni, nj), l2.allocate(ni, nj), l3.allocate(nj), l4.allocate(ni);
    angio.fill(kPi / 2.0f), angaf.fill(kPi / 2.0f);
  }
  shared::GrapeEdges kept() { return {pio.view(), qio.view(), paf.view(), qaf.view(), dsio0.view(), dsaf0.view()}; }
  void run(OwnGrid& g, const SurfaceGrape& set = SurfaceGrape::panfs(), float omega = 0.4f) {
    pqsurf(g.grid(), c.controls(), base.controls(), kept(), {angio.view(), angaf.view(), dsio.view(), dsaf.view()}, set,
           omega, {wk[0].view().column(1), wk[1].view().column(1), wk[2].view().column(1), wk[3].view().column(1),
                   wk[4].view().column(1), wk[5].view().column(1)},
           {l1.view(), l2.view(), l3.view(), l4.view()});
  }
  // The spacings of the grid's first cells as its targets.
  void spacings(float hx, float hz) {
    dsio.fill(hz), dsaf.fill(hx);
    dsio0 = dsio, dsaf0 = dsaf;
  }
};

TEST(FreeSurfaceControls, AFlatOrthogonalGridAtItsTargetsAsksForNoControls) {
  OwnGrid g(9, 7, [](int i, int j) { return flat(i, j, 1.0f, 0.5f); });
  Update u(9, 7);
  u.spacings(1.0f, 0.5f);
  for (int call = 1; call <= 3; ++call) u.run(g);
  for (auto* a : {&u.pio, &u.qio, &u.paf, &u.qaf})
    for (int k = 1; k <= 2; ++k)
      for (int m = 1; m <= a->extent(1); ++m) EXPECT_NEAR((*a)(m, k), 0.0f, 1e-6f) << m << " " << k;
  // The exponents 0 hold the spacings in use.
  for (int k = 1; k <= 2; ++k) {
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(u.dsio0(i, k), 0.5f);
    for (int j = 1; j <= 7; ++j) EXPECT_EQ(u.dsaf0(j, k), 1.0f);
  }
}

TEST(FreeSurfaceControls, TheKeptValuesFadeIntoTheInteriorByArcLength) {
  const int n = 17;
  OwnGrid g(n, n, [](int i, int j) { return flat(i, j, 0.5f, 0.5f); });
  Update u(n, n);
  u.spacings(0.5f, 0.5f);
  u.base.p.fill(1.0f), u.base.q.fill(-1.0f);
  // Kept values far from the targets, different on every edge.
  for (int k = 1; k <= 2; ++k)
    for (int m = 1; m <= n; ++m) {
      u.pio(m, k) = 3.0f + static_cast<float>(k), u.qio(m, k) = -5.0f * static_cast<float>(k);
      u.paf(m, k) = 7.0f * static_cast<float>(k), u.qaf(m, k) = 2.0f - static_cast<float>(k);
    }
  u.run(g);
  for (int j = 1; j <= n; ++j)
    for (int i = 1; i <= n; ++i) {
      const float s = static_cast<float>(i - 1) / 16.0f, t = static_cast<float>(j - 1) / 16.0f;
      const bool clear = s >= 0.125f && s <= 0.875f && t <= 0.875f;
      if (clear && t >= 0.25f) {
        EXPECT_EQ(u.c.p(i, j), 1.0f) << i << " " << j;
      }
      if (clear && t >= 0.125f) {
        EXPECT_EQ(u.c.q(i, j), -1.0f) << i << " " << j;
      }
      // On the inner row away from the corners, the kept values.
      if (j == 1 && s >= 0.125f && s <= 0.875f) {
        EXPECT_NEAR(u.c.p(i, j), u.pio(i, 1), 1e-5f) << i;
        EXPECT_NEAR(u.c.q(i, j), u.qio(i, 1), 1e-5f) << i;
      }
    }
  EXPECT_NE(u.c.p(1, 5), 1.0f);  // the aft edge reaches in by 0.125
}

// Data that make an edge point's target cell degenerate, and a line of no
// length: the point keeps its kept values, and nothing that is not a
// finite number comes out.
struct Singular {
  const char* name;
  std::function<void(OwnGrid&, Update&)> make;
  int i, k;  // the inner- or outer-row point that must keep its values
};

TEST(FreeSurfaceControls, SingularDataAreNotUsedAndGiveNoNumbersThatAreNotFinite) {
  const std::vector<Singular> cases = {
      {"target angle of sine 0", [](OwnGrid&, Update& u) { u.angio(4, 1) = 0.0f; }, 4, 1},
      {"target angle pi", [](OwnGrid&, Update& u) { u.angio(5, 2) = kPi; }, 5, 2},
      {"spacing in use 0", [](OwnGrid&, Update& u) { u.dsio0(3, 1) = 0.0f; }, 3, 1},
      {"neighbours along the edge coincide",
       [](OwnGrid& g, Update&) {
         g.x(5, 1) = g.x(3, 1);
         g.z(5, 1) = g.z(3, 1);
       },
       4, 1},
      {"an outer row of no length",
       [](OwnGrid& g, Update&) {
         for (int i = 1; i <= 9; ++i) g.x(i, 7) = 5.0f, g.z(i, 7) = 8.0f;
       },
       0, 0},
  };
  for (const Singular& c : cases) {
    SCOPED_TRACE(c.name);
    OwnGrid g(9, 7, [](int i, int j) { return flat(i, j); });
    Update u(9, 7);
    u.spacings(1.0f, 0.5f);
    u.pio.fill(2.0f), u.qio.fill(2.0f);
    c.make(g, u);
    u.run(g);
    if (c.i > 0) {
      EXPECT_EQ(u.pio(c.i, c.k), 2.0f);
      EXPECT_EQ(u.qio(c.i, c.k), 2.0f);
    }
    for (auto* a : {&u.pio, &u.qio, &u.paf, &u.qaf, &u.dsio0, &u.dsaf0})
      for (int k = 1; k <= 2; ++k)
        for (int m = 1; m <= a->extent(1); ++m) ASSERT_TRUE(std::isfinite((*a)(m, k))) << m << " " << k;
    for (int j = 1; j <= 7; ++j)
      for (int i = 1; i <= 9; ++i) {
        ASSERT_TRUE(std::isfinite(u.c.p(i, j))) << i << " " << j;
        ASSERT_TRUE(std::isfinite(u.c.q(i, j))) << i << " " << j;
      }
  }
}

// The first three inner-row points at one place, as behind a stern that
// ends in a line: the aft edge's lines fan out of that point and its cells
// are slivers, so the aft edge keeps its values; the forward edge, whose
// corner cells have length, is steered.
TEST(FreeSurfaceControls, AnEdgeWhoseLinesFanOutOfOnePointKeepsItsValues) {
  OwnGrid g(9, 7, [](int i, int j) {
    shared::Point p = flat(i, j);
    if (j == 1 && i <= 3) p.x = 10.0f;
    return p;
  });
  Update u(9, 7);
  u.spacings(1.0f, 0.5f);
  u.paf.fill(2.0f), u.qaf.fill(2.0f);
  u.run(g);
  for (int j = 1; j <= 7; ++j) {
    EXPECT_EQ(u.paf(j, 1), 2.0f) << j;
    EXPECT_EQ(u.qaf(j, 1), 2.0f) << j;
  }
  int steered = 0;
  for (int j = 2; j <= 6; ++j) steered += u.paf(j, 2) != 2.0f || u.qaf(j, 2) != 2.0f;
  EXPECT_GT(steered, 0);
}

}  // namespace
}  // namespace tornev::fspanel
