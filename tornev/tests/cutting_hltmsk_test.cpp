// Every network of the sample yacht placed at a trial attitude from its
// stored shape: exact copies at zero attitude, unit normals kept, a heel
// leaving x and a trim leaving z alone, a sink moving only points, and an
// attitude that owes nothing to the one before.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "phases.hpp"
#include "placement_fixture.hpp"

namespace tornev {
namespace {

namespace p = ptr;

// A stored array and its current copy, rows by columns of one leading
// dimension, as points or as unit vectors.
struct Pair {
  // Goes into the failure message only. Several pairs share one name: each of the three foils adds
  // a pair called "foil", so the name alone does not tell which failed.
  const char* name;
  shared::Grid stored, current;
  // True for unit vectors, which an attitude turns but a sink must leave as they are; false for
  // points, which do both.
  bool normals;
};

// The leading dimension ld is the stride between columns and must be the one the array is stored
// with; rows may be smaller. With ld 10 and first_col 3 the view begins 20 values into side 1, and
// its column 1 is the array's column 3.
shared::Grid grid(State& t, Pointer x, Pointer y, Pointer z, int ld, int cols, int rows, int first_col = 1) {
  auto v = [&](Pointer a) {
    auto whole = t.reals(a.side(1), ld, cols);
    return shared::View2<float>(whole.at(1, first_col), ld, cols - first_col + 1);
  };
  return {v(x), v(y), v(z), rows, cols - first_col + 1};
}

// Every stored and current pair of the yacht but the per-side ones.
std::vector<Pair> pairs(State& t) {
  const ISizes& s = t.isizes;
  std::vector<Pair> r = {
      {"hull", grid(t, p::mxihdb, p::myihdb, p::mzihdb, s.iihl, s.jihl, s.iihl),
       grid(t, p::mxchdb, p::mychdb, p::mzchdb, s.iihl, s.jihl, s.iihl), false},
      {"hull normals", grid(t, p::msnxi, p::msnyi, p::msnzi, s.iihl, s.jihl, s.iihl),
       grid(t, p::msnx, p::msny, p::msnz, s.iihl, s.jihl, s.iihl), true},
      {"hull panels", grid(t, p::mhxni, p::mhyni, p::mhzni, s.iihl - 1, s.jihl - 1, s.iihl - 1),
       grid(t, p::mhxn, p::mhyn, p::mhzn, s.iihl - 1, s.jihl - 1, s.iihl - 1), true},
  };
  for (const Appendage* f : {&kFrudFoil, &kKeelFoil, &kRudrFoil}) {
    const placement::FoilArrays a = placement::foil_arrays(t, *f);
    r.push_back({"foil", a.placed, a.current, false});
    r.push_back({"foil centroids", {a.placed_panels.xc, a.placed_panels.yc, a.placed_panels.zc, a.ii - 1, a.ji - 1},
                 {a.current_panels.xc, a.current_panels.yc, a.current_panels.zc, a.ii - 1, a.ji - 1}, false});
    r.push_back({"foil normals", {a.placed_panels.xn, a.placed_panels.yn, a.placed_panels.zn, a.ii - 1, a.ji - 1},
                 {a.current_panels.xn, a.current_panels.yn, a.current_panels.zn, a.ii - 1, a.ji - 1}, true});
    // Each side's cut has its own number of points, so each becomes a grid of one column and n
    // rows. A side with a count of 0 gives an empty grid, over which nothing is compared.
    for (int side = 1; side <= 2; ++side) {
      const int n = a.cut.count(side);
      auto col = [&](const shared::View2<float>& v) { return shared::View2<float>(v.at(1, side), v.extent(1), 1); };
      r.push_back({"root cut", {col(a.cut.x), col(a.cut.y), col(a.cut.z), n, 1}, {col(a.xhc), col(a.yhc), col(a.zhc), n, 1},
                   false});
    }
  }
  for (const Appendage* b : {&kBulbBody, &kWingBody}) {
    const placement::BodyArrays a = placement::body_arrays(t, *b);
    r.push_back({"body", a.placed, a.current, false});
    const placement::PanelColumns c = placement::panel_columns(t, *b);
    // Only the column ranges that panel_columns names are compared, both ends included: first 3
    // and last 5 give 3 columns, seen as columns 1 to 3 of the pair.
    for (int k = 0; k < c.n; ++k) {
      auto cols = [&](const shared::View2<float>& v) {
        return shared::View2<float>(v.at(1, c.first[k]), v.extent(1), c.last[k] - c.first[k] + 1);
      };
      const int n = c.last[k] - c.first[k] + 1;
      r.push_back({"body normals", {cols(a.placed_panels.xn), cols(a.placed_panels.yn), cols(a.placed_panels.zn), a.ii - 1, n},
                   {cols(a.current_panels.xn), cols(a.current_panels.yn), cols(a.current_panels.zn), a.ii - 1, n},
                   true});
    }
  }
  return r;
}

// The bounds come from the current grid, so the stored one must be at least as large. A failed
// ASSERT inside f returns from f alone, and the loop goes on to the next point.
void each(const Pair& q, const std::function<void(int, int)>& f) {
  for (int j = 1; j <= q.current.jmax; ++j)
    for (int i = 1; i <= q.current.imax; ++i) f(i, j);
}

TEST(Hltmsk, AtZeroAttitudeEveryCurrentArrayIsItsStoredOne) {
  test::PlacedYacht s;
  hltmsk(s.t);
  for (const Pair& q : pairs(s.t))
    each(q, [&](int i, int j) {
      ASSERT_EQ(q.current.x(i, j), q.stored.x(i, j)) << q.name << " " << i << " " << j;
      ASSERT_EQ(q.current.y(i, j), q.stored.y(i, j)) << q.name << " " << i << " " << j;
      ASSERT_EQ(q.current.z(i, j), q.stored.z(i, j)) << q.name << " " << i << " " << j;
    });
  // The faces of both sides too.
  const placement::FoilArrays k = placement::foil_arrays(s.t, kKeelFoil);
  // The faces are held per side and are not among the pairs, so one point on side 2 stands for
  // them here.
  EXPECT_EQ(k.current_faces.z(3, 2, 2), k.placed_faces.z(3, 2, 2));
  EXPECT_EQ(s.t.iconst.iside, 3);
}

TEST(Hltmsk, HeelTrimAndSinkEachMoveWhatTheyTurnAndKeepNormalsUnit) {
  test::PlacedYacht s;
  RConst& r = s.t.rconst;
  r.xrp = 18.3f, r.yrp = 0.5f, r.zrp = 0.0f;
  struct Case {
    float heel, trim, sink;
  };
  // One yacht runs through all four cases, so a placement built on the one before would fail the
  // exact checks below. The last case, with heel and trim together, reaches only the check of unit
  // length.
  for (const Case c : {Case{12.0f, 0.0f, 0.0f}, Case{0.0f, -2.5f, 0.0f}, Case{0.0f, 0.0f, 0.3f}, Case{12.0f, -2.5f, 0.3f}}) {
    r.heel = c.heel, r.trim = c.trim, r.sink = c.sink;
    hltmsk(s.t);
    for (const Pair& q : pairs(s.t))
      each(q, [&](int i, int j) {
        const float sx = q.stored.x(i, j), sy = q.stored.y(i, j), sz = q.stored.z(i, j);
        const float cx = q.current.x(i, j), cy = q.current.y(i, j), cz = q.current.z(i, j);
        // With a sink of 0.3 alone, a point stored at y = 1 must come out at 1.3 while a normal
        // keeps its y, and x and z must match to the last bit.
        if (c.heel == 0.0f && c.trim == 0.0f) {
          ASSERT_EQ(cx, sx) << q.name;
          ASSERT_EQ(cz, sz) << q.name;
          ASSERT_EQ(cy, q.normals ? sy : sy + c.sink) << q.name;
        }
        if (c.trim == 0.0f) {
          ASSERT_EQ(cx, sx) << q.name;  // a heel turns (y, z) only
        }
        if (c.heel == 0.0f) {
          ASSERT_EQ(cz, sz) << q.name;  // a trim turns (x, y) only
        }
        // Stored normals that are not of unit length are passed over: a zero vector has ls = 0,
        // which is 1 away from unit length.
        const float ls = std::sqrt(sx * sx + sy * sy + sz * sz);
        if (q.normals && std::fabs(ls - 1.0f) < 1e-5f) {
          ASSERT_NEAR(std::sqrt(cx * cx + cy * cy + cz * cz), 1.0f, 2e-6f) << q.name;
        }
      });
  }
}

TEST(Hltmsk, AnAttitudeOwesNothingToTheOneBefore) {
  test::PlacedYacht a, b;
  for (State* t : {&a.t, &b.t}) t->rconst.xrp = 18.3f, t->rconst.yrp = 0.5f;
  // Only a gets this first attitude. Were the second one added to it, a would end at a heel of 25
  // - 8 = 17 and b at -8.
  a.t.rconst.heel = 25.0f, a.t.rconst.trim = 3.0f, a.t.rconst.sink = -0.4f;
  hltmsk(a.t);
  for (State* t : {&a.t, &b.t}) t->rconst.heel = -8.0f, t->rconst.trim = 1.0f, t->rconst.sink = 0.2f;
  hltmsk(a.t);
  hltmsk(b.t);
  const std::vector<Pair> pa = pairs(a.t), pb = pairs(b.t);
  // The loop below pairs the two lists by index, so they must be equally long.
  ASSERT_EQ(pa.size(), pb.size());
  for (std::size_t k = 0; k < pa.size(); ++k)
    each(pa[k], [&](int i, int j) {
      ASSERT_EQ(pa[k].current.x(i, j), pb[k].current.x(i, j)) << pa[k].name;
      ASSERT_EQ(pa[k].current.y(i, j), pb[k].current.y(i, j)) << pa[k].name;
      ASSERT_EQ(pa[k].current.z(i, j), pb[k].current.z(i, j)) << pa[k].name;
    });
}

}  // namespace
}  // namespace tornev
