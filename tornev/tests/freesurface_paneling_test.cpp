// The free-surface networks of a data set as panfs generates them: its
// iterations and their relaxation factors, the interior lifted along the
// heeled vertical, the grid around a floated Wigley hull (its boundary
// kept, lines leaving the waterline, convex cells, a mirror image on the
// other side, the same bytes with both sides at once), the inner row
// behind the sample yacht's transom, and the errors.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "driver/dataset.hpp"
#include "floated_wigley_fixture.hpp"
#include "surface/freesurface_edges/edges.hpp"
#include "surface/freesurface_paneling/paneling.hpp"
#include "paneling_fixture.hpp"
#include "support/run.hpp"
#include "yacht_pass_fixture.hpp"

namespace tornev::test {
namespace {

using fspanel::grape_schedule;

struct Counts {
  int imax, jmax, niter, nramp;
  float last;  // the factor from the end of the ramp on
};

// The factors of the iterations of a schedule, as panfs takes them.
std::vector<float> factors(const fspanel::Schedule& s) {
  std::vector<float> w;
  float omega = s.start;
  for (int iter = 1; iter <= s.niter; ++iter) w.push_back(omega = s.next(iter, omega));
  return w;
}

// int(15 sqrt(imax jmax)) iterations, the first tenth of them a ramp from
// 0.25 that doubles the factor over nramp steps, so that its last one
// stays just under 0.5: 0.25 2^((nramp - 1)/nramp), worked out by hand.
TEST(FreeSurfacePaneling, TheIterationsAndTheirRelaxationFactors) {
  const Counts cases[] = {{41, 21, 440, 44, 0.492185f}, {81, 41, 864, 86, 0.495986f},
                          {21, 7, 181, 18, 0.481112f},  {20, 10, 212, 21, 0.483766f},
                          {40, 20, 424, 42, 0.491816f}};
  for (const Counts& c : cases) {
    SCOPED_TRACE(std::to_string(c.imax) + " by " + std::to_string(c.jmax));
    const fspanel::Schedule s = grape_schedule(c.imax, c.jmax);
    EXPECT_EQ(s.niter, c.niter);
    EXPECT_EQ(s.nramp, c.nramp);
    const std::vector<float> w = factors(s);
    ASSERT_EQ(w.size(), static_cast<std::size_t>(c.niter));
    EXPECT_NEAR(w.front(), 0.25f, 1e-6f) << "the first iteration relaxes by 0.25";
    for (int k = 1; k < c.nramp; ++k) EXPECT_GT(w[k], w[k - 1]) << "iteration " << k + 1 << " of the ramp";
    for (int k = c.nramp; k < c.niter; ++k) EXPECT_EQ(w[k], w[c.nramp - 1]) << "iteration " << k + 1;
    EXPECT_NEAR(w.back(), c.last, 2e-6f);
    EXPECT_LT(w.back(), 0.5f);
  }
}

// Four times the points, twice the iterations and twice the ramp, give or
// take the truncation.
TEST(FreeSurfacePaneling, TheIterationsGrowWithTheRootOfThePointCount) {
  for (const auto& [imax, jmax] : std::vector<std::pair<int, int>>{{20, 10}, {41, 21}, {9, 5}, {100, 30}}) {
    const fspanel::Schedule s = grape_schedule(imax, jmax), d = grape_schedule(2 * imax, 2 * jmax);
    EXPECT_LE(std::abs(d.niter - 2 * s.niter), 1) << imax << " by " << jmax;
    EXPECT_LE(std::abs(d.nramp - 2 * s.nramp), 1) << imax << " by " << jmax;
  }
}

TEST(FreeSurfacePaneling, TheInteriorRisesAlongTheHeeledVertical) {
  PanelingCase c(9, 5);
  c.t.rconst.heel = 10.0f;
  c.lay_out([](int i, int j, int) { return 0.01f * static_cast<float>(i * j); });
  ASSERT_EQ(c.edges(), "");
  fs::Vertical v;
  ASSERT_TRUE(fs::vertical(c.t, v));
  EXPECT_NEAR(v.dzdy, std::tan(10.0f * std::acos(-1.0f) / 180.0f), 1e-6f);
  EXPECT_EQ(v.dxdy, 0.0f);
  const fs::Surface g{c.grid(ptr::mxfs), c.grid(ptr::myfs), c.grid(ptr::mzfs), c.grid(ptr::mpnfs), 9, 5};
  std::vector<float> before;
  for (int k = 1; k <= 2; ++k)
    for (int j = 1; j <= 5; ++j)
      for (int i = 1; i <= 9; ++i) before.insert(before.end(), {g.x(i, j, k), g.y(i, j, k), g.z(i, j, k)});
  for (int k = 1; k <= 2; ++k)
    for (int j = 2; j <= 4; ++j)
      for (int i = 2; i <= 8; ++i) g.y(i, j, k) = 0.5f;  // somewhere off the elevation
  std::vector<float> off;
  for (int k = 1; k <= 2; ++k)
    for (int j = 1; j <= 5; ++j)
      for (int i = 1; i <= 9; ++i) off.insert(off.end(), {g.x(i, j, k), g.y(i, j, k), g.z(i, j, k)});
  fspanel::lift_interior(g, v);
  std::size_t n = 0;
  for (int k = 1; k <= 2; ++k)
    for (int j = 1; j <= 5; ++j)
      for (int i = 1; i <= 9; ++i, n += 3) {
        if (i == 1 || i == 9 || j == 1 || j == 5) {
          EXPECT_EQ(g.x(i, j, k), before[n]);
          EXPECT_EQ(g.y(i, j, k), before[n + 1]);
          EXPECT_EQ(g.z(i, j, k), before[n + 2]);
          continue;
        }
        const float dy = g.pn(i, j, k) - off[n + 1];
        EXPECT_NEAR(g.y(i, j, k), g.pn(i, j, k), 1e-7f);
        EXPECT_EQ(g.x(i, j, k), off[n]);
        EXPECT_NEAR(g.z(i, j, k) - off[n + 2], v.dzdy * dy, 1e-6f);
      }
}

// The angle in plan, in degrees, between the inner row's tangent at i and
// the first cell of line i.
float leaving_angle(const shared::View<float, 3>& x, const shared::View<float, 3>& z, int i, int k) {
  const float tx = x(i + 1, 1, k) - x(i - 1, 1, k), tz = z(i + 1, 1, k) - z(i - 1, 1, k);
  const float cx = x(i, 2, k) - x(i, 1, k), cz = z(i, 2, k) - z(i, 1, k);
  const float c = (tx * cx + tz * cz) / (std::hypot(tx, tz) * std::hypot(cx, cz));
  return std::acos(c) * 180.0f / std::acos(-1.0f);
}

// Every corner of the cells of a side turns the same way in plan (none
// the other way); corners of no turn only where two points coincide.
void expect_convex_cells(const shared::View<float, 3>& x, const shared::View<float, 3>& z, int ni, int nj, int k) {
  for (int j = 1; j < nj; ++j)
    for (int i = 1; i < ni; ++i) {
      const int ci[4] = {i, i + 1, i + 1, i}, cj[4] = {j, j, j + 1, j + 1};
      int left = 0, right = 0;
      for (int c = 0; c < 4; ++c) {
        const int a = (c + 3) % 4, b = (c + 1) % 4;
        const float ax = x(ci[c], cj[c], k) - x(ci[a], cj[a], k), az = z(ci[c], cj[c], k) - z(ci[a], cj[a], k);
        const float bx = x(ci[b], cj[b], k) - x(ci[c], cj[c], k), bz = z(ci[b], cj[b], k) - z(ci[c], cj[c], k);
        const float turn = ax * bz - az * bx;
        if (turn > 0.0f) ++left;
        if (turn < 0.0f) ++right;
        if (turn == 0.0f) {
          EXPECT_TRUE((ax == 0.0f && az == 0.0f) || (bx == 0.0f && bz == 0.0f)) << i << " " << j;
        }
      }
      EXPECT_TRUE(left == 0 || right == 0) << "a concave cell at " << i << " " << j << " of side " << k;
      EXPECT_GE(left + right, 2) << i << " " << j;
    }
}

// The floated Wigley: its stern closes to a line, so its waterline ends
// at one point of the water's surface on the stern post, as it begins on
// the stem, and the inner row lies on the flat water from end to end.
TEST(FreeSurfacePaneling, AroundAFloatedWigleyHull) {
  FloatedWigley f(41, 21);
  ASSERT_TRUE(f.cut());
  const std::string out = f.panel();
  EXPECT_EQ(f.paneled, Step::done);
  const std::vector<std::string> l = lines_of(out);
  ASSERT_EQ(l.size(), 7u) << out;
  EXPECT_EQ(l[0], " panfs ...");
  for (int k = 1; k <= 2; ++k) {
    EXPECT_EQ(l[static_cast<std::size_t>(k)].substr(0, 38), lines_of(shared::fmt("(a,2i5)", " iside,itergr,resrms,resmax=", k, 440))[0]);
    EXPECT_LT(std::stof(l[static_cast<std::size_t>(k)].substr(38, 13)), 1e-4f) << "converged";
  }
  EXPECT_EQ(l[3].substr(0, 26), " panfs tandm run time =   ");

  const ISizes& s = f.t.isizes;
  const int ni = s.iofs, nj = s.jofs;
  const auto x = f.grid(ptr::mxfs), y = f.grid(ptr::myfs), z = f.grid(ptr::mzfs);
  for (int k = 1; k <= 2; ++k) {
    SCOPED_TRACE(k);
    // The inner row on the hull grid's waterline row, which lies on the
    // water from the stem to the stern post.
    for (int i = 1; i <= ni; ++i) {
      EXPECT_EQ(y(i, 1, k), f.hull_y(k)(ni + 1 - i, 1)) << i;
      EXPECT_EQ(y(i, 1, k), 0.0f) << i;
    }
    EXPECT_EQ(x(1, 1, k), 10.0f);
    EXPECT_EQ(z(1, 1, k), 0.0f);
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) {
        // Upright, the boundary keeps its position bit for bit.
        if (i == 1 || i == ni || j == 1 || j == nj) {
          EXPECT_EQ(x(i, j, k), f.edge(0, i, j, k)) << i << " " << j;
          EXPECT_EQ(y(i, j, k), f.edge(1, i, j, k)) << i << " " << j;
          EXPECT_EQ(z(i, j, k), f.edge(2, i, j, k)) << i << " " << j;
        }
        // Flat water: the interior on it.
        EXPECT_EQ(y(i, j, k), 0.0f) << i << " " << j;
        // i runs against the flow: x falls along every row.
        if (i > 1) {
          EXPECT_LT(x(i, j, k), x(i - 1, j, k)) << i << " " << j;
        }
      }
    expect_convex_cells(x, z, ni, nj, k);

    // Lines leave the waterline square at midship and turn steadily toward
    // the aft and forward edges' directions; their first cells follow the
    // arc-length interpolation of the corner cells over the middle half.
    std::vector<float> sarc(static_cast<std::size_t>(ni) + 1, 0.0f);
    for (int i = 2; i <= ni; ++i)
      sarc[static_cast<std::size_t>(i)] = sarc[static_cast<std::size_t>(i - 1)] +
                                          std::hypot(x(i, 1, k) - x(i - 1, 1, k), z(i, 1, k) - z(i - 1, 1, k));
    const float first = std::hypot(x(1, 2, k) - x(1, 1, k), z(1, 2, k) - z(1, 1, k));
    const float last = std::hypot(x(ni, 2, k) - x(ni, 1, k), z(ni, 2, k) - z(ni, 1, k));
    int midship = 0;
    for (int i = 2; i < ni; ++i) {
      if (i > 2) {
        EXPECT_LT(leaving_angle(x, z, i, k), leaving_angle(x, z, i - 1, k)) << i;
      }
      if (std::fabs(x(i, 1, k) - 5.0f) < std::fabs(x(midship > 0 ? midship : i, 1, k) - 5.0f) || midship == 0)
        midship = i;
      if (x(i, 1, k) < 2.5f || x(i, 1, k) > 7.5f) continue;
      const float u = sarc[static_cast<std::size_t>(i)] / sarc[static_cast<std::size_t>(ni)];
      const float want = (1.0f - u) * first + u * last;
      EXPECT_NEAR(std::hypot(x(i, 2, k) - x(i, 1, k), z(i, 2, k) - z(i, 1, k)), want, 0.1f * want) << i;
    }
    EXPECT_NEAR(leaving_angle(x, z, midship, k), 90.0f, 5.0f);
  }
  // The two sides mirror each other as closely as the floated hull's.
  float asymmetry = 0.0f, before = 0.0f;
  for (int j = 1; j <= nj; ++j)
    for (int i = 1; i <= ni; ++i) {
      asymmetry = std::max({asymmetry, std::fabs(x(i, j, 1) - x(i, j, 2)), std::fabs(z(i, j, 1) + z(i, j, 2)),
                            std::fabs(y(i, j, 1) - y(i, j, 2))});
      before = std::max({before, std::fabs(f.edge(0, i, j, 1) - f.edge(0, i, j, 2)),
                         std::fabs(f.edge(2, i, j, 1) + f.edge(2, i, j, 2))});
    }
  EXPECT_LT(before, 1e-6f * f.t.rconst.xlboat);
  EXPECT_LT(asymmetry, 1e-5f * f.t.rconst.xlboat);
}

// On a smooth elevation, with the hull's waterline row on it, every
// interior point carries the elevation at its own place.
TEST(FreeSurfacePaneling, TheInteriorCarriesASmoothElevation) {
  FloatedWigley f(21, 11);
  f.elevation = [](int i, int j, int) { return 0.02f * std::sin(0.3f * static_cast<float>(i)) / static_cast<float>(j); };
  ASSERT_TRUE(f.cut());
  const ISizes& s = f.t.isizes;
  const auto y = f.grid(ptr::myfs), pn = f.grid(ptr::mpnfs);
  for (int k = 1; k <= 2; ++k)
    for (int i = 1; i <= s.iofs; ++i) f.hull_y(k)(s.iofs + 1 - i, 1) = y(i, 1, k);
  f.panel();
  EXPECT_EQ(f.paneled, Step::done);
  for (int k = 1; k <= 2; ++k)
    for (int j = 1; j <= s.jofs; ++j)
      for (int i = 1; i <= s.iofs; ++i) EXPECT_NEAR(y(i, j, k), pn(i, j, k), 1e-7f) << i << " " << j << " " << k;
}

// The two sides' iterations run at once where the case has two threads:
// on sides that differ (each its own elevation), every point of both grids
// and every line but the run times the same bytes as on one thread.
TEST(FreeSurfacePaneling, BothSidesAtOnceGiveTheSameBytes) {
  const auto paneled = [](int threads) {
    auto f = std::make_unique<FloatedWigley>(21, 11);
    f->elevation = [](int i, int j, int k) {
      return 0.02f * std::sin(0.3f * static_cast<float>(i * k)) / static_cast<float>(j);
    };
    f->t.threads = threads;
    EXPECT_TRUE(f->cut());
    std::string out;
    for (const std::string& line : lines_of(f->panel()))
      if (line.find("run time") == std::string::npos) out += line + "\n";
    return std::pair{std::move(f), out};
  };
  const auto [one, one_out] = paneled(1);
  const auto [two, two_out] = paneled(2);
  ASSERT_EQ(one->paneled, Step::done) << one_out;
  EXPECT_EQ(two->paneled, Step::done);
  EXPECT_EQ(two_out, one_out);
  const ISizes& s = one->t.isizes;
  for (Pointer a : {ptr::mxfs, ptr::myfs, ptr::mzfs}) {
    const auto p = one->grid(a), q = two->grid(a);
    EXPECT_EQ(std::memcmp(p.data(), q.data(), sizeof(float) * s.iofs * s.jofs * 2), 0);
  }
  float apart = 0.0f;  // the sides differ, so a swap of them would show
  const auto y = one->grid(ptr::myfs);
  for (int j = 2; j < s.jofs; ++j)
    for (int i = 2; i < s.iofs; ++i) apart = std::max(apart, std::fabs(y(i, j, 1) - y(i, j, 2)));
  EXPECT_GT(apart, 1e-3f);
}

// Two sides that mirror each other exactly give grids that do.
TEST(FreeSurfacePaneling, MirrorSidesGiveMirrorGrids) {
  PanelingCase c(31, 11);
  c.lay_out([](int i, int j, int) { return 0.01f * std::cos(0.2f * static_cast<float>(i + j)); });
  ASSERT_EQ(c.edges(), "");
  for (int k = 1; k <= 2; ++k)
    for (int i = 1; i <= 31; ++i) c.hull_row(k)(i, 1) = c.y(32 - i, 1, k) + 0.001f * static_cast<float>(i % 3);
  EXPECT_EQ(panfs(c.t), Step::done);
  for (int j = 1; j <= 11; ++j)
    for (int i = 1; i <= 31; ++i) {
      EXPECT_EQ(c.x(i, j, 1), c.x(i, j, 2)) << i << " " << j;
      EXPECT_EQ(c.y(i, j, 1), c.y(i, j, 2)) << i << " " << j;
      EXPECT_EQ(c.z(i, j, 1), -c.z(i, j, 2)) << i << " " << j;
    }
}

// ------------------------------------------------------------ transom

// The sample yacht floated at rest, its free surface built around it and
// the hull grid's waterline row on the cut waterline.
struct YachtSurface {
  YachtPass p;
  State& t = *p.state;
  std::vector<float> edges;

  ::testing::AssertionResult cut() {
    if (execute(t) != 0) return ::testing::AssertionFailure() << p.output();
    t.charvs.casnam.assign("rest");
    const NetworkCut cut = cutnet(t, "rest");
    if (cut.hull == Step::failed || cut.edges == Step::failed || t.badcas != 0) return ::testing::AssertionFailure() << p.output();
    const ISizes& s = t.isizes;
    for (int k = 1; k <= 2; ++k)
      for (int i = 1; i <= s.iohl; ++i) hull_y(k)(i, 1) = t.reals(ptr::mywl.side(1), s.iohl, 2)(i, k);
    edges = save();
    return ::testing::AssertionSuccess();
  }
  shared::View<float, 3> grid(Pointer q) { return t.reals(q.side(1), t.isizes.iofs, t.isizes.jofs, 2); }
  shared::View2<float> hull_y(int k) { return t.reals(ptr::myhl.side(k), t.isizes.iohl, t.isizes.johl); }
  std::vector<float> save() {
    std::vector<float> v;
    for (Pointer q : {ptr::mxfs, ptr::myfs, ptr::mzfs}) {
      const auto g = grid(q);
      for (int k = 1; k <= 2; ++k)
        for (int j = 1; j <= t.isizes.jofs; ++j)
          for (int i = 1; i <= t.isizes.iofs; ++i) v.push_back(g(i, j, k));
    }
    return v;
  }
  void restore(const std::vector<float>& v) {
    std::size_t n = 0;
    for (Pointer q : {ptr::mxfs, ptr::myfs, ptr::mzfs}) {
      const auto g = grid(q);
      for (int k = 1; k <= 2; ++k)
        for (int j = 1; j <= t.isizes.jofs; ++j)
          for (int i = 1; i <= t.isizes.iofs; ++i) g(i, j, k) = v[n++];
    }
  }
  // The grid panfs makes from the edges' grid, with or without the
  // transom step.
  Step step = Step::failed;  // how the last paneling ended
  std::vector<float> paneled(bool transom) {
    restore(edges);
    t.logics.tran = transom;
    step = panfs(t);
    t.logics.tran = true;
    return save();
  }
};

TEST(FreeSurfacePaneling, BehindTheYachtsTransomTheInnerRowFollowsTheHull) {
  YachtSurface c;
  ASSERT_TRUE(c.cut());
  const ISizes& s = c.t.isizes;
  const int ni = s.iofs, nj = s.jofs;
  const std::vector<float> plain = c.paneled(false), pinned = c.paneled(true);
  EXPECT_EQ(c.step, Step::done) << c.p.output();
  const std::size_t per = static_cast<std::size_t>(ni * nj);
  const auto at = [&](const std::vector<float>& v, int coord, int i, int j, int k) {
    return v[static_cast<std::size_t>(coord) * 2 * per + static_cast<std::size_t>(k - 1) * per +
             static_cast<std::size_t>((j - 1) * ni + i - 1)];
  };
  float moved = 0.0f;
  for (int k = 1; k <= 2; ++k)
    for (int i = 1; i <= ni; ++i) {
      EXPECT_NEAR(at(pinned, 1, i, 1, k), c.hull_y(k)(ni + 1 - i, 1), 1e-6f) << i;
      moved = std::max(moved, std::fabs(at(pinned, 1, i, 1, k) - at(plain, 1, i, 1, k)));
      for (int coord = 0; coord < 3; ++coord)
        EXPECT_EQ(at(pinned, coord, i, nj, k), at(plain, coord, i, nj, k)) << "the outer row stays " << i;
      for (int j = 2; j <= nj; ++j) {
        const float d = std::fabs(at(pinned, 1, i, j, k) - at(plain, 1, i, j, k));
        const float above = std::fabs(at(pinned, 1, i, j - 1, k) - at(plain, 1, i, j - 1, k));
        EXPECT_LE(d, above) << "the change fades along line " << i << " at " << j;
      }
    }
  EXPECT_GT(moved, 1e-3f) << "the transom's waterline lies off the water's surface";
}

// The same case in metres: the grid is the one in feet, scaled.
TEST(FreeSurfacePaneling, TheGridDoesNotDependOnTheUnitOfLength) {
  YachtSurface c;
  ASSERT_TRUE(c.cut());
  const std::vector<float> feet = c.paneled(true);
  const float m = 0.3048f;
  const ISizes& s = c.t.isizes;
  std::vector<float> scaled = c.edges;
  for (float& v : scaled) v *= m;
  c.edges = scaled;
  const auto pn = c.grid(ptr::mpnfs);
  for (int k = 1; k <= 2; ++k) {
    for (int j = 1; j <= s.jofs; ++j)
      for (int i = 1; i <= s.iofs; ++i) pn(i, j, k) *= m;
    for (int j = 1; j <= s.johl; ++j)
      for (int i = 1; i <= s.iohl; ++i) c.hull_y(k)(i, j) *= m;
  }
  RConst& r = c.t.rconst;
  r.xlboat *= m, r.grav *= m, r.uboat *= m;
  const std::vector<float> metres = c.paneled(true);
  ASSERT_EQ(c.step, Step::done);
  for (std::size_t n = 0; n < feet.size(); ++n) ASSERT_NEAR(metres[n], m * feet[n], 1e-4f * r.xlboat) << n;
}

// ------------------------------------------------------------ errors

// The scratch of the generation of a 9 by 5 grid, 12 IJ + 26 I + 26 J +
// 12 M words, against the largest work array.
TEST(FreeSurfacePaneling, TheScratchOfTheGenerationIsCheckedOnce) {
  const std::int64_t need = 12 * 45 + 26 * 9 + 26 * 5 + 12 * 9;
  for (const std::int64_t spare : {0, -1}) {
    PanelingCase c(9, 5);
    c.lay_out();
    ASSERT_EQ(c.edges(), "");
    c.t.iconst.nwbase = c.t.iconst.nwtop = 16'000'000 - need - spare;
    if (spare == 0) {
      EXPECT_EQ(panfs(c.t), Step::done);
      EXPECT_NE(c.printed().find(" panfs run time ="), std::string::npos);
      continue;
    }
    try {
      static_cast<void>(panfs(c.t));
      ADD_FAILURE() << "one word more ran";
    } catch (const shared::Stop& stop) {
      EXPECT_NE(stop.status, 0);
      EXPECT_EQ(lines_of(c.printed()).back(), " panfs: not enough memory for grid generation");
    }
  }
}

TEST(FreeSurfacePaneling, TheTransomStepsScratchIsChecked) {
  PanelingCase c(9, 5);
  c.lay_out();
  ASSERT_EQ(c.edges(), "");
  fs::Vertical v;
  ASSERT_TRUE(fs::vertical(c.t, v));
  c.t.iconst.nwbase = c.t.iconst.nwtop = 16'000'000 - 6 * 5 + 1;
  const fs::Surface g{c.grid(ptr::mxfs), c.grid(ptr::myfs), c.grid(ptr::mzfs), c.grid(ptr::mpnfs), 9, 5};
  try {
    fspanel::pin_to_transom(c.t, g, v);
    ADD_FAILURE() << "ran without its scratch";
  } catch (const shared::Stop& stop) {
    EXPECT_NE(stop.status, 0);
    EXPECT_EQ(lines_of(c.printed()).back(), " case1: not enough memory to call irsfs");
  }
}

// An elevation that is not a number reaches the interior: the case fails,
// named, and keeps no such grid.
TEST(FreeSurfacePaneling, AGridPointThatIsNotANumberFailsTheCase) {
  PanelingCase c(9, 5);
  c.lay_out([](int i, int j, int) {
    return i == 4 && j == 3 ? std::numeric_limits<float>::quiet_NaN() : 0.0f;
  });
  ASSERT_EQ(c.edges(), "");
  // The data set is abandoned before its files. The case has the hull's
  // waterline row but no hull database to panel: the hull is left out of
  // the data set's paneling.
  c.t.logics.lhull = false;
  EXPECT_EQ(build_case(c.t, Outcome::open), Step::failed);
  const std::string out = c.printed();
  EXPECT_NE(out.find(" case1: error in panfs ... a free-surface grid point is not a finite number at iside,i,j="),
            std::string::npos);
  EXPECT_EQ(out.find(": new .gxx file is"), std::string::npos);
}

}  // namespace
}  // namespace tornev::test
