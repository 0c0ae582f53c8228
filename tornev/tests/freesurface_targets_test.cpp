// The targets and base controls of a free-surface side: the spacings and
// angles of the rows (on the Wigley hull's surface grid and on flat grids
// made for one property each), the reference grid, the blend toward the
// Thomas-Middlecoff controls, and the spreading of an inner-row change
// behind a transom.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <vector>

#include "surface/freesurface_paneling/paneling.hpp"
#include "paneling_fixture.hpp"
#include "shared/stop.hpp"
#include "shared/surface.hpp"

namespace tornev::fspanel {
namespace {

using shared::Array;
using shared::Point;

const float kTargetsPi = std::acos(-1.0f);

// The three arrays of a grid (one side or two).
struct Points {
  int ni, nj;
  Array<float, 3> x, y, z;
  Points(int ni_, int nj_, const std::function<Point(int, int, int)>& p) : ni(ni_), nj(nj_) {
    for (auto* a : {&x, &y, &z}) a->allocate(ni, nj, 2);
    for (int k = 1; k <= 2; ++k)
      for (int j = 1; j <= nj; ++j)
        for (int i = 1; i <= ni; ++i) {
          const Point q = p(i, j, k);
          x(i, j, k) = q.x, y(i, j, k) = q.y, z(i, j, k) = q.z;
        }
  }
  shared::Grid side(int k) { return {x.slab(k), y.slab(k), z.slab(k), ni, nj}; }
};

// The row targets of one side: angfsf with its edge parameters and work.
struct RowTargets {
  int ni, nj;
  Array<float, 2> s, t, angles, anglet, deltas, deltat, anglei, w[6];
  std::ostringstream printed;
  shared::Printer out{printed};

  RowTargets(int ni_, int nj_) : ni(ni_), nj(nj_) {
    for (auto* a : {&s, &angles, &deltas, &anglei}) a->allocate(ni, 2);
    for (auto* a : {&t, &anglet, &deltat}) a->allocate(nj, 2);
    for (auto& a : w) a.allocate(std::max(ni, nj), 1);
  }
  void run(shared::ConstGrid g, shared::ConstGrid other, int side, HullWaterline wl = {}, Blend blend = {},
           fs::Vertical v = {}) {
    shared::xyzst(g, {s.view(), t.view()});
    angfsf(out, g, other, side, s.view(), {angles.view(), anglet.view(), deltas.view(), deltat.view()}, anglei.view(),
           wl, blend, {w[0].view().column(1), w[1].view().column(1), w[2].view().column(1), w[3].view().column(1),
                       w[4].view().column(1), w[5].view().column(1)},
           v);
  }
  bool finite() const {
    for (int k = 1; k <= 2; ++k)
      for (int i = 1; i <= ni; ++i)
        if (!std::isfinite(angles(i, k)) || !std::isfinite(deltas(i, k)) || !std::isfinite(anglei(i, k))) return false;
    return true;
  }
};

// A flat grid of 9 by 5 points a side: rows along x falling with i, the
// outer row at sgn z = 4 with x = 10 - (i - 1), the inner row at sgn z = 1
// shifted by `shear` in x, straight lines between; the first cells rise by
// `rise`.
Point sheared(int i, int j, int k, float shear, float rise = 0.0f) {
  const float sgn = k == 1 ? -1.0f : 1.0f;
  const float f = static_cast<float>(j - 1) / 4.0f;
  return {10.0f - static_cast<float>(i - 1) + (1.0f - f) * shear, j == 1 ? 0.0f : rise, sgn * (1.0f + 3.0f * f)};
}

// ---------------------------------------------------------------- angfsf

TEST(FreeSurfaceRowTargets, MirrorSidesSpaceTheRowsLinearlyBetweenTheirCorners) {
  test::PanelingCase c(41, 11);
  c.lay_out();
  ASSERT_EQ(c.edges(), "");
  const auto g = [&](int k) {
    return shared::grid_of(c.grid(ptr::mxfs).at(1, 1, k), c.grid(ptr::myfs).at(1, 1, k), c.grid(ptr::mzfs).at(1, 1, k),
                           41, 11, 41, 11);
  };
  RowTargets r(41, 11);
  r.run(g(2), g(1), 2, {c.t.reals(ptr::mxswl.side(2), 41), 41});
  ASSERT_TRUE(r.finite());
  for (int js = 1; js <= 2; ++js)
    for (int i = 1; i <= 41; ++i) {
      const float line = (1.0f - r.s(i, js)) * r.deltas(1, js) + r.s(i, js) * r.deltas(41, js);
      EXPECT_NEAR(r.deltas(i, js), line, 2e-6f * line) << i << " " << js;
    }
  // The inner row: the corners keep the angles of their own cells; at
  // midship the lines leave the hull square.
  for (int i : {1, 41}) {
    const int n = i == 1 ? 2 : 40;
    const double tx = (c.x(i == 1 ? 2 : 41, 1, 2) - c.x(n == 2 ? 1 : 40, 1, 2)),
                 tz = (c.z(i == 1 ? 2 : 41, 1, 2) - c.z(n == 2 ? 1 : 40, 1, 2));
    const double vx = c.x(i, 2, 2) - c.x(i, 1, 2), vz = c.z(i, 2, 2) - c.z(i, 1, 2);
    EXPECT_NEAR(r.angles(i, 1), std::acos((tx * vx + tz * vz) / std::hypot(tx, tz) / std::hypot(vx, vz)), 1e-5) << i;
  }
  EXPECT_NEAR(r.angles(21, 1), kTargetsPi / 2.0f, 1e-3f);
}

// A transom stern: the inner row runs across the transom edge (points 1 to
// 5, on the hull database's last i-line) and turns at its corner onto the
// hull's side, forward in x. The stern region's downstream direction,
// smoothed along the row, lays the side's lines next to the corner almost
// along the hull; a transom of breadth keeps every line between the regions
// at least 45 degrees off the hull, while a stern post (no breadth) keeps
// the smoothed fan. The transom's own lines and those that stand nearer the
// normal are the same in both.
struct TransomCorner {
  bool transom;
  float most;  // the largest departure between the regions, degrees: at most, or at least
};

TEST(FreeSurfaceRowTargets, BesideATransomNoLineLeavesTheSideWithinFortyFiveDegreesOfIt) {
  const int ni = 21, nj = 5, m = 5;
  const auto row = [&](int i) {
    return i <= m ? Point{10.0f, 0.0f, static_cast<float>(i - 1) / static_cast<float>(m - 1)}
                  : Point{10.0f - 0.5f * static_cast<float>(i - m), 0.0f, 1.0f};
  };
  Points p(ni, nj, [&](int i, int j, int k) {
    const float sgn = k == 1 ? -1.0f : 1.0f, d = 0.5f * static_cast<float>(j - 1);
    const Point a = row(i);
    return i <= m ? Point{a.x + d, 0.0f, sgn * a.z} : Point{a.x, 0.0f, sgn * (a.z + d)};
  });
  Array<float, 1> xsi;
  xsi.allocate(ni);
  for (int i = 1; i <= ni; ++i) xsi(ni + 1 - i) = i <= m ? static_cast<float>(ni) : static_cast<float>(ni + 1 - i);
  const auto degrees = [](float a) { return a * 180.0f / kTargetsPi; };
  RowTargets post(ni, nj);
  post.run(p.side(2), p.side(1), 2, {xsi.view(), ni, false});
  ASSERT_TRUE(post.finite());
  for (const TransomCorner c : {TransomCorner{true, 135.0f}, TransomCorner{false, 150.0f}}) {
    SCOPED_TRACE(c.transom);
    RowTargets r(ni, nj);
    r.run(p.side(2), p.side(1), 2, {xsi.view(), ni, c.transom});
    ASSERT_TRUE(r.finite());
    float most = 0.0f;
    for (int i = m + 1; i <= ni - 1; ++i) most = std::max(most, degrees(r.angles(i, 1)));
    if (c.transom) {
      EXPECT_LE(most, c.most + 1e-3f);
    } else {
      EXPECT_GT(most, c.most);
    }
    for (int i = 1; i <= ni; ++i) {
      EXPECT_EQ(r.anglei(i, 1), post.anglei(i, 1)) << i;
      if (i <= m || degrees(post.angles(i, 1)) <= 135.0f) {
        EXPECT_EQ(r.angles(i, 1), post.angles(i, 1)) << i;
      }
    }
  }
}

// The outer row aimed at the inner row: angle B off the tangent, blended
// halfway toward a right angle away from the ends, by exp(-2.3 s/0.25)
// from the aft end and likewise from the forward end.
struct BlendCase {
  float shear;
  Blend blend;
};

TEST(FreeSurfaceRowTargets, TheOuterRowIsBlendedTowardARightAngleAwayFromItsEnds) {
  for (const BlendCase c : {BlendCase{0.0f, {}}, {3.0f, {}}, {-2.0f, {}}, {3.0f, {1e-7f, 1e-7f}}}) {
    SCOPED_TRACE(c.shear);
    for (int side : {1, 2}) {
      Points p(9, 5, [&](int i, int j, int k) { return sheared(i, j, k, c.shear); });
      RowTargets r(9, 5);
      r.run(p.side(side), p.side(side), side, {}, c.blend);
      const float b = std::acos(c.shear / std::sqrt(c.shear * c.shear + 9.0f));  // from the tangent (-1, 0, 0)
      const float m = (b + kTargetsPi / 2.0f) / 2.0f;
      for (int i = 2; i <= 8; ++i) {
        const float s = static_cast<float>(i - 1) / 8.0f;
        const float eterm = c.blend.aft < 1e-6f ? std::exp(-75.0f) : std::exp(-9.2f * std::min(s, 1.0f - s));
        EXPECT_NEAR(r.angles(i, 2), m + eterm * (b - m), 2e-6f) << i;
        EXPECT_EQ(r.anglei(i, 2), r.angles(i, 2));
      }
      if (c.shear == 0.0f) {
        for (int i = 1; i <= 9; ++i) EXPECT_NEAR(r.angles(i, 2), kTargetsPi / 2.0f, 1e-6f) << i;
      }
      if (c.blend.aft == 0.25f) {
        EXPECT_NEAR(r.angles(3, 2) - m, std::exp(-2.3f) * (b - m), 1e-6f);
      }
    }
  }
}

// Degenerate rows give finite targets: the two sides' corner cells
// cancelling, first cells of no length (spacings 0 under a rise), and two
// coincident points of the inner row.
TEST(FreeSurfaceRowTargets, DegenerateRowsGiveFiniteTargets) {
  {
    // The other side's outer corner cells reversed: the mean cells have no
    // length and the ends take this side's own cells' directions.
    Points p(9, 5, [](int i, int j, int k) { return sheared(i, j, k, 2.0f); });
    Points q = p;
    for (int i : {1, 9}) {
      q.x(i, 4, 2) = 2.0f * p.x(i, 5, 2) - p.x(i, 4, 2);
      q.z(i, 4, 2) = 2.0f * p.z(i, 5, 2) - p.z(i, 4, 2);
    }
    RowTargets own(9, 5), cancelled(9, 5);
    own.run(p.side(2), p.side(2), 2);
    cancelled.run(p.side(2), q.side(2), 2);
    ASSERT_TRUE(cancelled.finite());
    EXPECT_EQ(cancelled.angles(1, 2), own.angles(1, 2));
    EXPECT_EQ(cancelled.angles(9, 2), own.angles(9, 2));
  }
  {
    // No first cell at the corners: every spacing 0, the first cells
    // rising: the fits leave their vectors alone, the lines stand square.
    Points p(9, 5, [](int i, int j, int k) {
      Point a = sheared(i, j, k, 0.0f, 0.1f);
      if (j == 2 && (i == 1 || i == 9)) a = sheared(i, 1, k, 0.0f);
      return a;
    });
    RowTargets r(9, 5);
    r.run(p.side(2), p.side(2), 2);
    ASSERT_TRUE(r.finite());
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(r.deltas(i, 1), 0.0f);
    for (int i = 2; i <= 8; ++i) EXPECT_NEAR(r.angles(i, 1), kTargetsPi / 2.0f, 1e-6f);
  }
  {
    // The last two inner-row points on one spot: a segment of no length
    // at the bow.
    Points p(9, 5, [](int i, int j, int k) { return sheared(i == 9 && j == 1 ? 8 : i, j, k, 0.0f); });
    RowTargets r(9, 5);
    r.run(p.side(2), p.side(2), 2);
    EXPECT_TRUE(r.finite());
  }
}

TEST(FreeSurfaceRowTargets, AZigZagWaterlineThatBlendsWithBothRegionsStopsTheRun) {
  // The inner row runs out and back across, in steps short in x: its
  // middle points lie within their segments' length of both regions.
  const float xw[7] = {6.0f, 4.0f, 4.0f, 3.5f, 2.0f, 2.0f, 0.0f}, zw[7] = {2.5f, 3.5f, 1.0f, 1.5f, 3.5f, 1.0f, 3.5f};
  Points p(7, 4, [&](int i, int j, int k) {
    const float sgn = k == 1 ? -1.0f : 1.0f;
    return Point{xw[i - 1], 0.0f, sgn * (zw[i - 1] + 2.0f * static_cast<float>(j - 1))};
  });
  for (int side : {1, 2}) {
    RowTargets r(7, 4);
    try {
      r.run(p.side(side), p.side(3 - side), side);
      ADD_FAILURE() << "no stop";
    } catch (const shared::Stop& s) {
      EXPECT_NE(s.status, 0);
    }
    r.out.flush();
    EXPECT_EQ(r.printed.str(), "error in angfsf: iwgtaft(i).ne.0.and.iwgtfwd(i).ne.0\n");
  }
}

// ---------------------------------------------------------------- inout

// The reference grid of a side whose rows run along x, i toward falling
// x, with the angles a right angle.
struct Reference {
  int ni, nj;
  Points p;
  Array<float, 3> rx, ry, rz;
  Array<float, 2> s, t, angfs, dsio;
  Reference(int ni_, int nj_, const std::function<Point(int, int, int)>& f)
      : ni(ni_), nj(nj_), p(ni_, nj_, f) {
    for (auto* a : {&rx, &ry, &rz}) a->allocate(ni, nj, 2);
    for (auto* a : {&s, &angfs, &dsio}) a->allocate(ni, 2);
    t.allocate(nj, 2);
    angfs.fill(kTargetsPi / 2.0f);
  }
  shared::Grid out(int k) { return {rx.slab(k), ry.slab(k), rz.slab(k), ni, nj}; }
  void run(int k) {
    shared::xyzst(p.side(k), {s.view(), t.view()});
    inout(p.side(k), k, out(k), {s.view(), t.view()}, angfs.view(), dsio.view());
  }
};

TEST(FreeSurfaceReference, StraightTransverseLinesWithTheirEndCells) {
  // Rows at sgn z = 1 and 5, points at equal x across; heights varying
  // along the lines.
  Reference r(7, 9, [](int i, int j, int k) {
    const float f = static_cast<float>(j - 1) / 8.0f;
    return Point{10.0f - static_cast<float>(i - 1), 0.01f * static_cast<float>(j * j),
                 (k == 1 ? -1.0f : 1.0f) * (1.0f + 4.0f * f)};
  });
  for (int i = 1; i <= 7; ++i) r.dsio(i, 1) = 0.2f, r.dsio(i, 2) = 0.8f;
  for (int k : {1, 2}) {
    SCOPED_TRACE(k);
    r.run(k);
    const float sgn = k == 1 ? -1.0f : 1.0f;
    for (int i = 1; i <= 7; ++i) {
      for (int j = 1; j <= 9; ++j) {
        EXPECT_EQ(r.rx(i, j, k), r.p.x(i, 1, k)) << i << " " << j;
        EXPECT_EQ(r.ry(i, j, k), r.p.y(i, j, k)) << i << " " << j;
        if (j > 1) {
          EXPECT_GT(sgn * (r.rz(i, j, k) - r.rz(i, j - 1, k)), 0.0f) << i << " " << j;
        }
      }
      EXPECT_EQ(r.rz(i, 1, k), r.p.z(i, 1, k));
      EXPECT_EQ(r.rz(i, 9, k), r.p.z(i, 9, k));
      const auto cell = [&](int j) {
        return std::hypot(r.rz(i, j + 1, k) - r.rz(i, j, k), r.ry(i, j + 1, k) - r.ry(i, j, k));
      };
      EXPECT_NEAR(cell(1), 0.2f, 2e-3f) << i;
      EXPECT_NEAR(cell(8), 0.8f, 8e-3f) << i;
    }
  }
}

// Lines that would ask for infinite end cells keep the input line.
TEST(FreeSurfaceReference, DegenerateLinesKeepTheInputLine) {
  const auto wavy = [](int i, int j, int k) {
    const float f = static_cast<float>(j - 1) / 4.0f;
    return Point{10.0f - static_cast<float>(i - 1) + 0.3f * f * f, 0.02f * static_cast<float>(j),
                 (k == 1 ? -1.0f : 1.0f) * (1.0f + 4.0f * f * f)};
  };
  {
    // Line 3's outer point above its inner point, in plan on it.
    Reference r(5, 5, [&](int i, int j, int k) {
      Point p = wavy(i, j, k);
      if (i == 3 && j == 5) p.x = wavy(3, 1, k).x, p.z = wavy(3, 1, k).z;
      return p;
    });
    r.dsio.fill(0.1f);
    r.run(2);
    for (int j = 1; j <= 5; ++j) {
      EXPECT_EQ(r.rx(3, j, 2), r.p.x(3, j, 2));
      EXPECT_EQ(r.rz(3, j, 2), r.p.z(3, j, 2));
    }
  }
  {
    // The first two points of the aft and forward edges on one spot: every
    // base distribution begins with an empty interval.
    Reference r(5, 5, [&](int i, int j, int k) { return wavy(i, (i == 1 || i == 5) && j == 2 ? 1 : j, k); });
    r.dsio.fill(0.1f);
    r.run(1);
    for (int i = 1; i <= 5; ++i)
      for (int j = 1; j <= 5; ++j) {
        EXPECT_EQ(r.rx(i, j, 1), r.p.x(i, j, 1));
        EXPECT_EQ(r.rz(i, j, 1), r.p.z(i, j, 1));
      }
  }
}

// ---------------------------------------------------------------- pqblnd

TEST(FreeSurfaceBlend, TheInnerRowKeepsItsControlsAndTheOuterRowTakesTheOthers) {
  struct Case {
    int nj;
    bool collapsed;  // line 2 of no length
  };
  for (const Case c : {Case{2, false}, Case{5, false}, Case{5, true}}) {
    SCOPED_TRACE(c.nj);
    Points p(3, c.nj, [&](int i, int j, int) {
      const float f = c.collapsed && i == 2 ? 0.0f : static_cast<float>(j - 1);
      return Point{static_cast<float>(i), 0.0f, f};
    });
    Array<float, 2> pc, qc, pt, qt;
    for (auto* a : {&pc, &qc, &pt, &qt}) a->allocate(3, c.nj);
    pc.fill(2.0f), qc.fill(-2.0f), pt.fill(10.0f), qt.fill(6.0f);
    pqblnd(p.side(1), {pc.view(), qc.view()}, {pt.view(), qt.view()});
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= c.nj; ++j) {
        const float t = c.collapsed && i == 2 ? 0.0f : static_cast<float>(j - 1) / static_cast<float>(c.nj - 1);
        EXPECT_FLOAT_EQ(pc(i, j), (1.0f - t) * 2.0f + t * 10.0f) << i << " " << j;
        EXPECT_FLOAT_EQ(qc(i, j), (1.0f - t) * -2.0f + t * 6.0f) << i << " " << j;
      }
  }
}

// A reference grid whose first two lines coincide, or whose fourth line
// crosses the third: the exact controls of those cells mean nothing, and
// the points next to them take the Thomas-Middlecoff controls.
TEST(FreeSurfaceBlend, ADegenerateReferenceCellGivesTheThomasMiddlecoffControls) {
  struct Case {
    int moved;        // the line moved
    float onto;       // to this x
    int first, last;  // the lines whose points take the other controls
  };
  for (const Case c : {Case{2, 1.0f, 1, 2}, Case{4, 2.5f, 3, 4}}) {
    SCOPED_TRACE(c.moved);
    const auto at = [](int i, int j, int) { return Point{static_cast<float>(i), 0.0f, static_cast<float>(j - 1)}; };
    Points grid(5, 4, at), reference(5, 4, [&](int i, int j, int k) {
      Point q = at(i, j, k);
      if (i == c.moved) q.x = c.onto;
      return q;
    });
    Array<float, 2> pc, qc, pt, qt;
    for (auto* a : {&pc, &qc, &pt, &qt}) a->allocate(5, 4);
    pc.fill(2.0f), qc.fill(-2.0f), pt.fill(10.0f), qt.fill(6.0f);
    keep_regular(grid.side(1), reference.side(1), {pc.view(), qc.view()}, {pt.view(), qt.view()});
    for (int j = 1; j <= 4; ++j)
      for (int i = 1; i <= 5; ++i) {
        const bool taken = i >= c.first && i <= c.last;
        EXPECT_EQ(pc(i, j), taken ? 10.0f : 2.0f) << i << " " << j;
        EXPECT_EQ(qc(i, j), taken ? 6.0f : -2.0f) << i << " " << j;
      }
  }
}

// ---------------------------------------------------------------- irsfs

// A state for the spreading: its sides and boat length, and one grid of
// straight lines out from the inner row, evenly spaced in x.
struct Spread {
  std::istringstream deck;
  std::ostringstream printed;
  std::unique_ptr<State> state = std::make_unique<State>(deck, printed);
  State& t = *state;
  int ni, nj;
  Array<float, 3> x, y, z, pe;
  Array<float, 1> w[6];

  Spread(int ni_, int nj_, float scale = 1.0f) : ni(ni_), nj(nj_) {
    t.rconst.xlboat = 10.0f * scale;
    t.iconst.nside = 2;
    for (auto* a : {&x, &y, &z, &pe}) a->allocate(ni, nj, 2);
    for (auto& a : w) a.allocate(nj);
    for (int k = 1; k <= 2; ++k)
      for (int j = 1; j <= nj; ++j)
        for (int i = 1; i <= ni; ++i) {
          x(i, j, k) = scale * (10.0f + 0.5f * static_cast<float>(j - 1));
          z(i, j, k) = scale * (k == 1 ? -1.0f : 1.0f) * static_cast<float>(i);
        }
  }
  void run(float kappa, fs::Vertical v = {}) {
    irsfs(t, {x.view(), y.view(), z.view(), pe.view(), ni, nj}, kappa, v,
          {w[0].view(), w[1].view(), w[2].view(), w[3].view(), w[4].view(), w[5].view()});
  }
};

TEST(FreeSurfaceSpread, WithoutSmoothingOrInnerPointsNothingMoves) {
  for (const auto& [nj, kappa] : {std::pair{9, 0.0f}, std::pair{2, 5.0f}}) {
    Spread s(3, nj);
    for (int k = 1; k <= 2; ++k) s.y(2, 1, k) = 0.3f;
    const Array<float, 3> y0 = s.y;
    s.run(kappa);
    for (int k = 1; k <= 2; ++k)
      for (int j = 1; j <= nj; ++j)
        for (int i = 1; i <= 3; ++i) EXPECT_EQ(s.y(i, j, k), y0(i, j, k)) << i << " " << j;
    EXPECT_EQ(s.t.iconst.iside, 3);
  }
}

TEST(FreeSurfaceSpread, TheChangeDecaysOverTheRootOfTheCoefficientInCells) {
  Spread s(2, 201);
  for (int k = 1; k <= 2; ++k) s.y(1, 1, k) = 0.1f;
  s.run(16.0f);
  for (int k = 1; k <= 2; ++k) {
    for (int j = 2; j <= 41; ++j) {
      const float cells = static_cast<float>(j - 1);
      EXPECT_NEAR(s.y(1, j, k) / 0.1f, std::exp(-cells / 4.0f), 0.03f * std::exp(-cells / 4.0f)) << j;
      EXPECT_LT(s.y(1, j, k), s.y(1, j - 1, k));
    }
    // The line at the elevation is not touched; zero heel moves y alone.
    for (int j = 1; j <= 201; ++j) {
      EXPECT_EQ(s.y(2, j, k), 0.0f);
      EXPECT_EQ(s.x(1, j, k), 10.0f + 0.5f * static_cast<float>(j - 1));
    }
  }
}

// The law is the same in any unit: the case in metres gives the change
// scaled.
TEST(FreeSurfaceSpread, TheSpreadIsTheSameInEveryUnit) {
  Spread feet(2, 21), metres(2, 21, 0.3048f);
  for (int k = 1; k <= 2; ++k) feet.y(1, 1, k) = 0.1f, metres.y(1, 1, k) = 0.1f * 0.3048f;
  feet.run(4.5f);
  metres.run(4.5f);
  for (int j = 1; j <= 21; ++j) EXPECT_NEAR(metres.y(1, j, 2) / 0.3048f, feet.y(1, j, 2), 1e-6f) << j;
}

TEST(FreeSurfaceSpread, OneSideAlongTheVerticalAndCellsOfNoLength) {
  Spread s(2, 9);
  s.t.iconst.nside = 1;
  for (int k = 1; k <= 2; ++k) s.y(1, 1, k) = 0.2f;
  // Points 4 and 5 of line 1 on one spot in plan.
  for (int k = 1; k <= 2; ++k) s.x(1, 5, k) = s.x(1, 4, k);
  const fs::Vertical v{0.1f, 0.25f};
  s.run(4.0f, v);
  EXPECT_EQ(s.t.iconst.iside, 2);
  for (int j = 2; j <= 8; ++j) {
    const float d = s.y(1, j, 1);
    ASSERT_TRUE(std::isfinite(d));
    if (j == 4 || j == 5) {
      EXPECT_EQ(d, 0.0f) << j;
    }
    EXPECT_NEAR(s.z(1, j, 1), -1.0f + v.dzdy * d, 1e-6f) << j;
    EXPECT_EQ(s.y(1, j, 2), 0.0f);  // side 2 not treated
  }
  EXPECT_GT(s.y(1, 2, 1), 0.0f);
}

}  // namespace
}  // namespace tornev::fspanel
