// The relaxation schedule of the two hull patches: the sweeps and ramps of
// its phases, its lines in order, and what it makes of patches on a plane
// and a cylinder that start skewed (grid lines leaving the edges at their
// targets, a relaxed grid relaxing to itself); patches too small to relax
// or to ramp; a projection that fails ends the relaxation with its table
// and fails the case.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "hull_surface_fixture.hpp"
#include "shared/grape.hpp"
#include "support/run.hpp"

namespace tornev::test {
namespace {

using hullpanel::kGrape;
using hullpanel::kLaplace;
using hullpanel::kTandm1;
using hullpanel::kTandm2;

struct Counts {
  int ni, nj;
  int sweeps[4], ramps[4];
};

// The laplace, tandm (pass 1), grape and tandm (pass 2) phases. A ramp of
// one sweep would make the relaxation factor 0/0: it counts as none.
TEST(HullSchedule, SweepsAndRampsOfThePhases) {
  const Counts cases[] = {{41, 21, {146, 398, 1194, 796}, {14, 39, 59, 79}},
                          {31, 11, {92, 250, 751, 501}, {9, 25, 37, 50}},
                          {5, 3, {19, 52, 157, 105}, {0, 5, 7, 10}},
                          {3, 1, {8, 23, 70, 47}, {0, 2, 3, 4}}};
  const hullpanel::Phase* phases[4] = {&kLaplace, &kTandm1, &kGrape, &kTandm2};
  for (const Counts& c : cases)
    for (int k = 0; k < 4; ++k) {
      const int n = hullpanel::phase_count(*phases[k], c.ni, c.nj);
      EXPECT_EQ(n, c.sweeps[k]) << c.ni << "x" << c.nj << " phase " << k;
      EXPECT_EQ(hullpanel::ramp_length(*phases[k], n), c.ramps[k]) << c.ni << "x" << c.nj << " phase " << k;
    }
}

// Both patches of a hull grid on a database, and their relaxation.
struct Relaxed {
  Database db;
  OwnedPatches p;
  OwnedRelaxation r;
  Printing out;
  Step step = Step::failed;

  // The boat is long beside the patch, so that the waterline's first
  // cells are not limited by its station spacing.
  Relaxed(Database d, int ni, int nj, const std::function<std::pair<float, float>(int, int)>& uv)
      : db(std::move(d)), p(ni, nj), r(db, p, 1000.0f) {
    r.r.hull = db.surface();
    p.fill(db, uv);
  }
  // threads: 1, one side after the other; 2, both sides at once.
  void relax(int threads = 1) {
    out.t.threads = threads;
    step = hullpanel::hlelli(out.t, r.r);
  }
};

// A parallelogram on the starboard half: the waterline edge at v = 1, the
// keel-line edge at the keel, the stem and stern edges slanted by four
// stations over the half.
std::function<std::pair<float, float>(int, int)> parallelogram(int ni, int nj, float keel) {
  return [=](int i, int j) {
    const float a = static_cast<float>(i - 1) / static_cast<float>(ni - 1);
    const float b = static_cast<float>(j - 1) / static_cast<float>(nj - 1);
    return std::pair{4.0f + 16.0f * a + 4.0f * b, 1.0f + (keel - 1.0f) * b};
  };
}

// A rectangle of the starboard half in the parameters: stations 4 to 20,
// the waterline to the keel line.
std::function<std::pair<float, float>(int, int)> rectangle(int ni, int nj, float keel) {
  return [=](int i, int j) {
    const float a = static_cast<float>(i - 1) / static_cast<float>(ni - 1);
    const float b = static_cast<float>(j - 1) / static_cast<float>(nj - 1);
    return std::pair{4.0f + 16.0f * a, 1.0f + (keel - 1.0f) * b};
  };
}

// The interior of both patches sheared by up to four stations in the
// middle.
void skew(Relaxed& c) {
  const hullpanel::Patches p = c.p.patches();
  for (int side = 1; side <= 2; ++side) {
    for (int j = 2; j < p.nj; ++j)
      for (int i = 2; i < p.ni; ++i) {
        const float b = static_cast<float>(j - 1) / static_cast<float>(p.nj - 1);
        const float a = static_cast<float>(i - 1) / static_cast<float>(p.ni - 1);
        p.u(i, j, side) += 4.0f * b * (1.0f - b) * 4.0f * a * (1.0f - a) * 4.0f;
      }
    shared::xyzuv(c.db.grid(), p.uv(side), p.grid(side));
  }
}

Vec3 at(const shared::Grid& g, int i, int j) { return {g.x(i, j), g.y(i, j), g.z(i, j)}; }

// The largest deviation (degrees) of the grid lines from their targets
// over the middle half of each edge: the angle from the edge's direction
// of increasing index to the crossing line's.
float worst_deviation(Relaxed& c, int side) {
  const shared::Grid g = c.p.patches().grid(side);
  const int ni = g.imax, nj = g.jmax;
  float worst = 0.0f;
  const auto deviation = [&](Vec3 t, Vec3 e, float target) {
    worst = std::max(worst, std::fabs(shared::measured_angle(t, e) - target) * 57.29578f);
  };
  for (int i = (ni + 3) / 4 + 1; i <= ni - (ni + 3) / 4; ++i)
    for (int e = 1; e <= 2; ++e) {
      const int j = e == 1 ? 1 : nj, jn = e == 1 ? 2 : nj - 1;
      const Vec3 t = at(g, i + 1, j) - at(g, i - 1, j);
      const Vec3 x = e == 1 ? at(g, i, jn) - at(g, i, j) : at(g, i, j) - at(g, i, jn);
      deviation(t, x, c.r.angi(i, e, side));
    }
  for (int j = (nj + 3) / 4 + 1; j <= nj - (nj + 3) / 4; ++j)
    for (int e = 1; e <= 2; ++e) {
      const int i = e == 1 ? 1 : ni, in = e == 1 ? 2 : ni - 1;
      const Vec3 t = at(g, i, j + 1) - at(g, i, j - 1);
      const Vec3 x = e == 1 ? at(g, in, j) - at(g, i, j) : at(g, i, j) - at(g, in, j);
      deviation(t, x, c.r.angj(j, e, side));
    }
  return worst;
}

struct Skewed {
  const char* name;
  Database (*db)();
};

class HullRelaxation : public ::testing::TestWithParam<Skewed> {};

TEST_P(HullRelaxation, GridLinesLeaveTheEdgesAtTheirTargets) {
  Database db = GetParam().db();
  const int keel = db.keel();
  Relaxed c(std::move(db), 17, 9, rectangle(17, 9, static_cast<float>(keel)));
  skew(c);
  c.relax();
  ASSERT_EQ(c.step, Step::done) << c.out.printed();
  for (int side = 1; side <= 2; ++side) EXPECT_LT(worst_deviation(c, side), 5.0f) << "side " << side;
  // Every point on the surface where its parameters say, in its half.
  const hullpanel::Patches p = c.p.patches();
  for (int side = 1; side <= 2; ++side)
    for (int j = 1; j <= 9; ++j)
      for (int i = 1; i <= 17; ++i) {
        const shared::Point s = shared::xyzuv(c.db.grid(), p.u(i, j, side), p.v(i, j, side));
        EXPECT_EQ(p.x(i, j, side), s.x);
        EXPECT_EQ(p.y(i, j, side), s.y);
        EXPECT_EQ(p.z(i, j, side), s.z);
        EXPECT_TRUE(side == 1 ? p.v(i, j, side) >= keel : p.v(i, j, side) <= keel);
      }
}

// The phases' lines, side 1 before side 2, with their sweep counts for a
// 17 by 9 patch (sqrt(153) = 12.37 times 5, and times 10, 30 and 20 over
// 0.7/0.95), worked out by hand; each with its two residuals.
TEST_P(HullRelaxation, PrintsItsPhasesInOrder) {
  Database db = GetParam().db();
  const int keel = db.keel();
  Relaxed c(std::move(db), 17, 9, parallelogram(17, 9, static_cast<float>(keel)));
  c.relax();
  const std::vector<std::string> lines = lines_of(c.out.printed());
  const std::vector<std::string> wanted = {
      " is,iterla,resrms,resmax=    1   61",    " is,iterla,resrms,resmax=    2   61",
      "npass=    1",
      " iside,itertm,resrms,resmax=    1  167", " iside,itertm,resrms,resmax=    2  167",
      " iside,itergr,resrms,resmax=    1  503", " iside,itergr,resrms,resmax=    2  503",
      "npass=    2",
      " iside,itertm,resrms,resmax=    1  335", " iside,itertm,resrms,resmax=    2  335"};
  ASSERT_EQ(lines.size(), wanted.size()) << c.out.printed();
  for (std::size_t k = 0; k < lines.size(); ++k) {
    EXPECT_EQ(lines[k].substr(0, wanted[k].size()), wanted[k]);
    if (k != 2 && k != 7) {
      EXPECT_EQ(lines[k].size(), wanted[k].size() + 26);  // resrms and resmax
    }
  }
  const std::string last = lines.back();
  EXPECT_LT(std::stof(last.substr(last.size() - 13)), 1e-2f) << last;
}

// The largest distance a point of either patch lies from where it was.
float largest_move(const OwnedPatches& from, const OwnedPatches& to) {
  float worst = 0.0f;
  for (int side = 1; side <= 2; ++side)
    for (int j = 1; j <= from.nj; ++j)
      for (int i = 1; i <= from.ni; ++i)
        worst = std::max(worst, std::hypot(to.x(i, j, side) - from.x(i, j, side), to.y(i, j, side) - from.y(i, j, side),
                                           to.z(i, j, side) - from.z(i, j, side)));
  return worst;
}

// A relaxed grid is what the relaxation converges to: relaxed again, its
// points stay put, where the first relaxation moved them far.
TEST_P(HullRelaxation, ARelaxedGridRelaxesToItself) {
  Database db = GetParam().db();
  const int keel = db.keel();
  Relaxed c(std::move(db), 17, 9, rectangle(17, 9, static_cast<float>(keel)));
  skew(c);
  const OwnedPatches skewed = c.p;
  c.relax();
  ASSERT_EQ(c.step, Step::done) << c.out.printed();
  const OwnedPatches relaxed = c.p;
  c.relax();
  ASSERT_EQ(c.step, Step::done) << c.out.printed();
  const float first = largest_move(skewed, relaxed), second = largest_move(relaxed, c.p);
  EXPECT_GT(first, 1.0f);
  EXPECT_LT(second, 1.0e-4f * first);
}

// Both sides relaxed at once: every point and parameter of both patches and
// every printed line the same bytes as one side after the other.
TEST_P(HullRelaxation, BothSidesAtOnceGiveTheSameBytes) {
  const auto relaxed = [&](int threads) {
    Database db = GetParam().db();
    const int keel = db.keel();
    auto c = std::make_unique<Relaxed>(std::move(db), 17, 9, rectangle(17, 9, static_cast<float>(keel)));
    skew(*c);
    c->relax(threads);
    return c;
  };
  const std::unique_ptr<Relaxed> one = relaxed(1), two = relaxed(2);
  ASSERT_EQ(one->step, Step::done) << one->out.printed();
  EXPECT_EQ(two->step, Step::done);
  EXPECT_EQ(two->out.printed(), one->out.printed());
  const hullpanel::Patches a = one->p.patches(), b = two->p.patches();
  const auto same = [](const hullpanel::View3<float>& x, const hullpanel::View3<float>& y) {
    return std::memcmp(x.data(), y.data(), sizeof(float) * 17 * 9 * 2) == 0;
  };
  EXPECT_TRUE(same(a.x, b.x) && same(a.y, b.y) && same(a.z, b.z));
  EXPECT_TRUE(same(a.u, b.u) && same(a.v, b.v));
}

INSTANTIATE_TEST_SUITE_P(SkewedStarts, HullRelaxation,
                         ::testing::Values(Skewed{"Plane", [] { return plane(31, 21); }},
                                           Skewed{"Cylinder", [] { return cylinder(31, 21, 2.0f, 15.0f); }}),
                         [](const ::testing::TestParamInfo<Skewed>& p) { return std::string(p.param.name); });

// A 5 by 3 hull: its laplace phase of 19 sweeps has a ramp of one, which
// counts as none; the relaxation stays finite.
TEST(HullRelaxationSizes, AFiveByThreePatchRelaxesToFinitePoints) {
  Relaxed c(plane(11, 9), 5, 3, parallelogram(5, 3, 5.0f));
  c.relax();
  ASSERT_EQ(c.step, Step::done);
  const hullpanel::Patches p = c.p.patches();
  for (int side = 1; side <= 2; ++side)
    for (int j = 1; j <= 3; ++j)
      for (int i = 1; i <= 5; ++i) {
        EXPECT_TRUE(std::isfinite(p.x(i, j, side)) && std::isfinite(p.z(i, j, side))) << side << " " << i << " " << j;
        EXPECT_TRUE(std::isfinite(p.u(i, j, side)) && std::isfinite(p.v(i, j, side)));
      }
  EXPECT_EQ(c.out.printed().find("nan"), std::string::npos) << c.out.printed();
  EXPECT_NE(c.out.printed().find(" is,iterla,resrms,resmax=    1   19"), std::string::npos) << c.out.printed();
}

// Two rows have no interior: the patches stay as the algebraic start left
// them.
TEST(HullRelaxationSizes, APatchOfTwoRowsStaysAlgebraic) {
  Relaxed c(plane(11, 9), 5, 2, parallelogram(5, 2, 5.0f));
  const OwnedPatches start = c.p;
  c.relax();
  EXPECT_EQ(c.step, Step::done);
  EXPECT_EQ(c.out.printed(), "");
  const hullpanel::Patches p = c.p.patches();
  for (int side = 1; side <= 2; ++side)
    for (int j = 1; j <= 2; ++j)
      for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(p.x(i, j, side), start.x(i, j, side));
        EXPECT_EQ(p.u(i, j, side), start.u(i, j, side));
      }
}

// Patches on one straight line have no metric: their points move in space
// and are projected, which fails on a database without normals.
// Patches on one straight line have no metric: their points move in space
// and are projected, which fails on a database without normals. Side 1's
// failure ends the relaxation with its table alone, whether side 2 ran
// after it (one thread: it never did) or beside it (two).
TEST(HullRelaxationFailure, AFailedProjectionPrintsItsTableAndFailsTheCase) {
  for (int threads : {1, 2}) {
    Database db = plane(11, 9);
    for (int j = 1; j <= 9; ++j)
      for (int i = 1; i <= 11; ++i) db.dsn(i, j) = 0.0f;
    Relaxed c(std::move(db), 5, 3, [](int i, int j) {
      return std::pair{1.0f + static_cast<float>(i) + 0.5f * static_cast<float>(j), 3.0f};
    });
    const hullpanel::Patches p = c.p.patches();
    for (int side = 1; side <= 2; ++side)
      for (int j = 1; j <= 3; ++j)
        for (int i = 1; i <= 5; ++i) p.u(i, j, side) = 1.0f + static_cast<float>(i) + 0.5f * static_cast<float>(j);
    for (int side = 1; side <= 2; ++side) shared::xyzuv(c.db.grid(), p.uv(side), p.grid(side));
    const OwnedPatches start = c.p;
    c.relax(threads);
    EXPECT_EQ(c.step, Step::failed);
    // Side 1's own lines of its first sweep, then its table.
    std::string wanted;
    for (int i = 2; i <= 4; ++i)
      for (const char* which : {"non-relaxed", "relaxed"})
        wanted += std::string("error in hullsolv, projecting ") + which + " point i,j=    " + std::to_string(i) + "    2\n";
    const std::string table =
        "points failing algebraic/projection method\n"
        "iside    i    j     kproj\n"
        "    1    2    2        -1\n"
        "    1    3    2        -1\n"
        "    1    4    2        -1\n"
        " case1: error in hlelli ... hull relaxation stopped by a failed projection\n";
    EXPECT_EQ(c.out.printed(), wanted + table) << threads << " threads";
    // The points that could not be projected stayed where they were.
    for (int side = 1; side <= 2; ++side)
      for (int j = 1; j <= 3; ++j)
        for (int i = 1; i <= 5; ++i) {
          EXPECT_EQ(p.x(i, j, side), start.x(i, j, side));
          EXPECT_EQ(p.u(i, j, side), start.u(i, j, side));
        }
  }
}

}  // namespace
}  // namespace tornev::test
