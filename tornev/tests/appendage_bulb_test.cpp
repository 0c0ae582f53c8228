// The bulb grid: one patch generated on a cylinder (its sweep counts, its
// points on the surface, its long-edge spacings as given), the edges of
// the four patches on a bulb of revolution (mirror sides, twin mid rows,
// keel stations, a closed nose), the whole grid placed at two attitudes,
// the base of a square tail and of tails that admit none, and the layout
// checks that stop the run.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "appendage_fixture.hpp"
#include "appendages/bulb_paneling/bulb_paneling.hpp"
#include "phases.hpp"
#include "shared/messages.hpp"

namespace tornev::test {
namespace {

using appendage::Face;
using bulbpanel::BulbGrid;
using bulbpanel::View3;
using shared::Array;

std::uint32_t bits(float v) { return std::bit_cast<std::uint32_t>(v); }

// Lines of the output that begin with a prefix.
std::vector<std::string> lines_with(const std::string& out, const std::string& prefix) {
  std::vector<std::string> found;
  std::size_t at = 0;
  while (at < out.size()) {
    const std::size_t end = out.find('\n', at);
    const std::string line = out.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (line.rfind(prefix, 0) == 0) found.push_back(line);
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return found;
}

// ------------------------------------------------------------ one patch

// A patch of ni by nj points on a quarter cylinder with stretched edges,
// and bulbgrid's scratch.
struct CylinderPatch {
  Rig r;
  boats::Network db;
  int ni, nj;
  Array<float, 2> x, y, z, u, v;
  CylinderPatch(int ni_, int nj_, double length = 3.0) : db(cylinder(31, 13, 1.0, length)), ni(ni_), nj(nj_) {
    for (auto* a : {&x, &y, &z, &u, &v}) a->allocate(ni, nj);
    stretched_edges({u.view(), v.view()}, ni, nj, db.imax(), db.jmax());
    r.floor();
  }
  Face face() { return {{x.view(), y.view(), z.view(), ni, nj}, {u.view(), v.view()}}; }
  bulbpanel::PatchRun run(const Quad<float>& dsj) {
    Scratch sc(r.t);
    const bulbpanel::GridWork w = bulbpanel::grid_work(sc, ni, nj);
    return bulbpanel::bulbgrid(r.t.out, db.grid(), face(), dsj, w);
  }
  bool edge(int i, int j) const { return i == 1 || i == ni || j == 1 || j == nj; }
};

Quad<float> quad(float a, float b, float c, float d) {
  Quad<float> q;
  q.flat(1) = a, q.flat(2) = b, q.flat(3) = c, q.flat(4) = d;
  return q;
}

TEST(BulbPatch, OnACylinderEveryPointLiesOnTheSurfaceAndTheEdgesKeepTheirParameters) {
  CylinderPatch p(8, 8);
  std::vector<float> u0, v0;
  for (int j = 1; j <= p.nj; ++j)
    for (int i = 1; i <= p.ni; ++i) u0.push_back(p.u(i, j)), v0.push_back(p.v(i, j));
  const bulbpanel::PatchRun run = p.run(quad(0.1f, 0.1f, 0.1f, 0.1f));
  EXPECT_EQ(run.itertm, 120);
  EXPECT_EQ(run.itergr, 80);
  const std::string out = p.r.printed();
  ASSERT_EQ(out.size(), 2u * (27u + 26u + 1u)) << out;
  EXPECT_EQ(out.substr(0, 27), " itertm,resrms,resmax=  120");
  EXPECT_EQ(out.substr(54, 27), " itergr,resrms,resmax=   80");
  EXPECT_LT(run.tm.resmax, 1e-3f);
  EXPECT_LT(run.grape.resmax, 1e-2f);
  int moved = 0;
  for (int j = 1; j <= p.nj; ++j)
    for (int i = 1; i <= p.ni; ++i) {
      const shared::Point q = shared::xyzuv(p.db.grid(), p.u(i, j), p.v(i, j));
      ASSERT_EQ(bits(q.x), bits(p.x(i, j))) << i << " " << j;
      ASSERT_EQ(bits(q.y), bits(p.y(i, j)));
      ASSERT_EQ(bits(q.z), bits(p.z(i, j)));
      const std::size_t k = static_cast<std::size_t>((j - 1) * p.ni + i - 1);
      if (p.edge(i, j)) {
        EXPECT_EQ(bits(p.u(i, j)), bits(u0[k])) << i << " " << j;
        EXPECT_EQ(bits(p.v(i, j)), bits(v0[k])) << i << " " << j;
      } else if (p.u(i, j) != u0[k]) {
        ++moved;
      }
    }
  EXPECT_GT(moved, 0);
}

// Without interior points the start grid stays and the lines carry zero
// residuals.
TEST(BulbPatch, APatchOfTwoRowsKeepsItsStartGrid) {
  CylinderPatch p(9, 2);
  const bulbpanel::PatchRun run = p.run(quad(0.1f, 0.1f, 0.1f, 0.1f));
  EXPECT_EQ(run.itertm, 63);
  EXPECT_EQ(run.itergr, 42);
  EXPECT_EQ(p.r.printed(),
            " itertm,resrms,resmax=   63  0.00000E+00  0.00000E+00\n"
            " itergr,resrms,resmax=   42  0.00000E+00  0.00000E+00\n");
}

// The first-cell spacing across a long edge over the length of the
// crossing line, at column i.
float first_cell(const CylinderPatch& p, int i, int j, int next) {
  const auto at = [&](int jj) { return shared::Vec3{p.x(i, jj), p.y(i, jj), p.z(i, jj)}; };
  float length = 0.0f;
  for (int jj = 1; jj < p.nj; ++jj) length += shared::distance(at(jj + 1), at(jj));
  return shared::distance(at(next), at(j)) / length;
}

// The spacings are read as: row 1 at the first and at the last column,
// then row jmax at the first and at the last column. A long patch, so that
// the fade toward the short edges leaves most columns to the spacings.
TEST(BulbPatch, TheLongEdgesSpacingsFollowTheirFractionsFromTheFirstColumnToTheLast) {
  CylinderPatch p(21, 9, 12.0);
  // Even edges: the stretch of the start grid does not mask the spacings.
  for (int i = 1; i <= p.ni; ++i) {
    p.u(i, 1) = p.u(i, p.nj) = 1.0f + 30.0f * static_cast<float>(i - 1) / 20.0f;
    p.v(i, 1) = 1.0f, p.v(i, p.nj) = 13.0f;
  }
  for (int j = 1; j <= p.nj; ++j) {
    p.v(1, j) = p.v(p.ni, j) = 1.0f + 12.0f * static_cast<float>(j - 1) / 8.0f;
    p.u(1, j) = 1.0f, p.u(p.ni, j) = 31.0f;
  }
  p.run(quad(0.02f, 0.25f, 0.25f, 0.02f));
  const int a = 6, b = 16;
  EXPECT_LT(first_cell(p, a, 1, 2), first_cell(p, b, 1, 2));
  EXPECT_GT(first_cell(p, a, p.nj, p.nj - 1), first_cell(p, b, p.nj, p.nj - 1));
  EXPECT_LT(first_cell(p, a, 1, 2), 0.75f * first_cell(p, b, 1, 2));
  EXPECT_LT(first_cell(p, b, p.nj, p.nj - 1), 0.75f * first_cell(p, a, p.nj, p.nj - 1));
}

// ------------------------------------------------------------ a bulb

// A bulb of revolution about y = yc, y down: stations even from the nose
// (x = 0, closed) to the tail (x = length), its section ending square or
// closing to a point; girth from the top centreline (j = 1) over
// starboard (z > 0) and the bottom back to the top (j = jibl).
struct BulbShape {
  double length = 4.0, radius = 0.5, yc = 2.0;
  bool square_tail = false;
  bool cylinder = false;  // the radius everywhere, the arc even along every column
};

boats::Network bulb_database(const BulbShape& b, int ni, int nj) {
  return network(ni, nj, [&](int i, int j) {
    const double s = static_cast<double>(i - 1) / (ni - 1);
    const double front = std::min(1.0, s / 0.35);
    double r = b.radius * std::sqrt(std::max(0.0, 1.0 - (1.0 - front) * (1.0 - front)));
    if (!b.square_tail && s > 0.6) r *= std::sqrt(std::max(0.0, 1.0 - ((s - 0.6) / 0.4) * ((s - 0.6) / 0.4)));
    if (b.cylinder) r = b.radius;
    const double th = 2.0 * kPi * (j - 1) / (nj - 1);
    return boats::Vec3{b.length * s, b.yc - r * std::cos(th), r * std::sin(th)};
  });
}

// A bulb's state: its faired database, its grid arrays and its base, the
// counts of a bulb card (iobls, jobls), with or without a keel root.
struct BulbRig {
  Rig r;
  State& t = r.t;
  int iibl, jibl;

  BulbRig(const BulbShape& shape, int ni, int nj, int front, int keel, int back, int upper, int lower)
      : iibl(ni), jibl(nj) {
    ISizes& s = t.isizes;
    t.logics.lbulb = true;
    t.logics.lkeel = keel > 0;
    s.iibl = ni, s.jibl = nj;
    s.iobls(1) = front, s.iobls(2) = keel, s.iobls(3) = back;
    s.iobl = std::max(1, front) + std::max(0, keel - 1) + std::max(0, back - 1);
    s.jobls(1) = upper, s.jobls(2) = lower;
    s.jobl = upper + lower;
    s.iobb = 3, s.jobb = s.jobl;
    t.iconst.iiblkl = ni / 3, t.iconst.iiblkt = 2 * ni / 3;
    r.store(ptr::mxfbdb, ptr::myfbdb, ptr::mzfbdb, bulb_database(shape, ni, nj));
    r.sides({ptr::mxblt, ptr::myblt, ptr::mzblt, ptr::mubl, ptr::mvbl, ptr::mxbl, ptr::mybl, ptr::mzbl}, s.iobl, s.jobl);
    r.sides({ptr::mxbbt, ptr::mybbt, ptr::mzbbt, ptr::mxbb, ptr::mybb, ptr::mzbb}, s.iobb, s.jobb);
    r.floor();
    // The deck's factors over the even spacings: half an even spacing at
    // the nose and the tail, the outer segments' spacings at the joints
    // the keel segment's, an even keel segment.
    const float even = 1.0f / static_cast<float>(s.iobl - 1);
    const auto dsibl = [&](int e) -> float& { return t.rclust.dsibl((e - 1) / 4 + 1).flat((e - 1) % 4 + 1); };
    dsibl(1) = dsibl(10) = 0.5f * even;
    dsibl(2) = dsibl(9) = even;
    if (keel > 1) dsibl(5) = dsibl(6) = 1.0f / static_cast<float>(keel - 1);
    for (int b = 1; b <= 2; ++b)
      for (int k = 1; k <= 4; ++k) t.rclust.dsjbl(b).flat(k) = 0.6f / static_cast<float>(s.jobls(b) - 1);
  }
  BulbGrid grid() { return bulbpanel::generated_bulb(t); }
  Step edges() {
    const ISizes& s = t.isizes;
    Scratch sc(t);
    const bulbpanel::EdgeWork w =
        bulbpanel::edge_work(sc, s.iibl, s.iobl, std::max(s.iibl, s.jibl), std::max({s.iobl, s.jobl, (s.iowg + 1) / 2}));
    return bulbpanel::bulbedge(t, bulbpanel::faired_bulb(t), grid(), w);
  }
};

TEST(BulbEdges, ASymmetricBulbGetsMirrorSidesAndTwinMidRowsOnItsEdgesAlone) {
  BulbRig b(BulbShape{}, 25, 17, 13, 0, 0, 5, 4);
  ASSERT_EQ(b.edges(), Step::done) << b.r.printed();
  const BulbGrid g = b.grid();
  const int ni = g.ni, nj = g.nj, top = b.t.isizes.jobls(1);
  for (int i = 1; i <= ni; ++i) {
    // The top lines' stations alike on both sides, on their columns.
    EXPECT_EQ(bits(g.u(i, 1, 1)), bits(g.u(i, 1, 2))) << i;
    EXPECT_EQ(g.v(i, 1, 1), static_cast<float>(b.jibl));
    EXPECT_EQ(g.v(i, 1, 2), 1.0f);
    // Without a wing the mid line is stored twice.
    for (int k = 1; k <= 2; ++k)
      for (const View3<float>* a : {&g.x, &g.y, &g.z, &g.u, &g.v})
        EXPECT_EQ(bits((*a)(i, top, k)), bits((*a)(i, top + 1, k))) << i << " " << k;
    // The bottom line shared by the sides.
    for (const View3<float>* a : {&g.x, &g.y, &g.z, &g.u, &g.v}) EXPECT_EQ(bits((*a)(i, nj, 1)), bits((*a)(i, nj, 2)));
  }
  // Mirror sides along every edge row and column.
  for (int j = 1; j <= nj; ++j)
    for (int i = 1; i <= ni; ++i) {
      const bool edge = i == 1 || i == ni || j == 1 || j == top || j == top + 1 || j == nj;
      if (!edge) {
        for (int k = 1; k <= 2; ++k) EXPECT_EQ(g.u(i, j, k), 0.0f) << i << " " << j;  // not written
        continue;
      }
      EXPECT_NEAR(g.x(i, j, 1), g.x(i, j, 2), 1e-5f) << i << " " << j;
      EXPECT_NEAR(g.y(i, j, 1), g.y(i, j, 2), 1e-5f) << i << " " << j;
      EXPECT_NEAR(g.z(i, j, 1), -g.z(i, j, 2), 1e-5f) << i << " " << j;
      EXPECT_NEAR(g.v(i, j, 1), static_cast<float>(b.jibl + 1) - g.v(i, j, 2), 1e-4f) << i << " " << j;
    }
  // The closed nose: column 1 of each band is one point.
  for (int k = 1; k <= 2; ++k)
    for (int j = 2; j <= nj; ++j) {
      EXPECT_EQ(g.x(1, j, k), g.x(1, 1, k));
      EXPECT_EQ(g.y(1, j, k), g.y(1, 1, k));
      EXPECT_EQ(g.z(1, j, k), g.z(1, 1, k));
    }
}

TEST(BulbEdges, TheTopLinesMeetTheKeelRootAtItsStations) {
  BulbRig b(BulbShape{}, 25, 17, 5, 7, 6, 5, 4);
  ASSERT_EQ(b.edges(), Step::done) << b.r.printed();
  const BulbGrid g = b.grid();
  const int kl = 5, kt = 5 + 7 - 1;
  for (int k = 1; k <= 2; ++k) {
    EXPECT_NEAR(g.u(kl, 1, k), static_cast<float>(b.t.iconst.iiblkl), 1e-4f) << k;
    EXPECT_NEAR(g.u(kt, 1, k), static_cast<float>(b.t.iconst.iiblkt), 1e-4f) << k;
    EXPECT_EQ(g.u(1, 1, k), 1.0f);
    EXPECT_EQ(g.u(g.ni, 1, k), static_cast<float>(b.iibl));
    for (int i = 2; i <= g.ni; ++i) EXPECT_GT(g.u(i, 1, k), g.u(i - 1, 1, k)) << i;
  }
}

// ------------------------------------------------------------ the wing root

// A cylinder of ni stations even in arc (25: grid station i at database
// station 2 i - 1), 13 grid stations even in their normalised arc, and a
// wing root between database stations le and te on both sides.
struct WingRootRig : BulbRig {
  WingRootRig(int le, int te, int ni = 25) : BulbRig(BulbShape{.cylinder = true}, ni, 19, 13, 0, 0, 5, 4) {
    t.logics.lwing = true;
    t.isizes.iowg = 9;
    t.rclust.dsiwg.flat(1) = t.rclust.dsiwg.flat(2) = 0.25f;
    t.rclust.dsibl(1).flat(1) = t.rclust.dsibl(3).flat(2) = 1.0f / 12.0f;
    for (int k = 1; k <= 2; ++k) t.iconst.iiblwle(k) = le, t.iconst.iiblwte(k) = te;
  }
  int ile(int k) const { return t.iconst.ibwgle(k); }
  int ite(int k) const { return t.iconst.ibwgte(k); }
};

struct RootRow {
  const char* name;
  int le, te, ile, ite;
  int ni = 25;
};

// The stations the root ends take: the one on the root's end, the pair
// widened to four stations, an end station far from the root's end given
// up for the next, and the nose station kept for a leading edge right
// behind it (the fit does not divide by its zero station; the nose
// section's line then holds the station).
TEST(BulbWingRoot, TheRootsEndsTakeTheirNearestStationsWidenedToFour) {
  const RootRow rows[] = {
      {"StationsOnBothEnds", 9, 17, 5, 9},
      {"WidenedToFour", 9, 11, 4, 7},
      {"NoseStationFarFromTheLeadingEdge", 2, 17, 2, 9},
      {"LeadingEdgeRightBehindTheNose", 2, 81, 1, 9, 121},
  };
  for (const RootRow& r : rows) {
    WingRootRig b(r.le, r.te, r.ni);
    ASSERT_EQ(b.edges(), Step::done) << r.name << b.r.printed();
    const BulbGrid g = b.grid();
    const int top = b.t.isizes.jobls(1);
    for (int k = 1; k <= 2; ++k) {
      EXPECT_EQ(b.ile(k), r.ile) << r.name << " " << k;
      EXPECT_EQ(b.ite(k), r.ite) << r.name << " " << k;
      // Both sides of the slit meet the root's stations.
      for (int row : {top, top + 1}) {
        // The nose station stays on the nose section.
        const float le = b.ile(k) == 1 ? 1.0f : static_cast<float>(r.le);
        EXPECT_NEAR(g.u(b.ile(k), row, k), le, 1e-4f) << r.name << " " << k << " " << row;
        EXPECT_NEAR(g.u(b.ite(k), row, k), static_cast<float>(r.te), 1e-4f) << r.name << " " << k << " " << row;
        for (int i = 2; i <= g.ni; ++i) EXPECT_GT(g.u(i, row, k), g.u(i - 1, row, k)) << r.name << " " << i;
      }
      // On the two columns of the slit, the upper one first.
      EXPECT_EQ(g.v(3, top, k), k == 1 ? 15.0f : 5.0f);
      EXPECT_EQ(g.v(3, top + 1, k), k == 1 ? 14.0f : 6.0f);
    }
  }
}

// A root that the mid line cannot carry fails the case.
TEST(BulbWingRoot, ARootOnTheNoseOrTheTailFailsTheCase) {
  const RootRow rows[] = {{"OnTheNose", 1, 17, 0, 0}, {"OnTheTail", 9, 25, 0, 0}};
  for (const RootRow& r : rows) {
    WingRootRig b(r.le, r.te);
    EXPECT_EQ(b.edges(), Step::failed) << r.name;
    const std::string out = b.r.printed();
    EXPECT_EQ(out.rfind(" case1: error in bulbedge ... the wing root of side 1 cannot be fitted to the bulb's mid "
                        "line: ile,ite,sle,ste=",
                        0),
              0u)
        << out;
    EXPECT_EQ(out.find('\n'), out.size() - 1) << out;  // one message, then the side loop ends
  }
}

// ------------------------------------------------------------ the grid placed

// The closed form of a placement: heel about x, trim about z, both about
// the reference point, then the sink down y, in double precision.
shared::Vec3 closed_form(shared::Vec3 p, double heel, double trim, double sink, shared::Vec3 rp) {
  const double h = heel * kPi / 180.0, a = trim * kPi / 180.0;
  double x = p.x - rp.x, y = p.y - rp.y, z = p.z - rp.z;
  const double y1 = y * std::cos(h) - z * std::sin(h), z1 = y * std::sin(h) + z * std::cos(h);
  const double x2 = x * std::cos(a) - y1 * std::sin(a), y2 = x * std::sin(a) + y1 * std::cos(a);
  return {static_cast<float>(x2 + rp.x), static_cast<float>(y2 + rp.y + sink), static_cast<float>(z1 + rp.z)};
}

TEST(BulbGrid, EveryPointLiesOnTheFairedBulbAndThePlacementFollowsTheAttitude) {
  BulbRig b(BulbShape{}, 25, 17, 5, 7, 6, 5, 4);
  b.t.rconst.xrp = 1.5f, b.t.rconst.yrp = 0.3f, b.t.rconst.zrp = 0.0f;
  const Step built = panbl(b.t, 0);
  const std::string out = b.r.printed();
  EXPECT_EQ(built, Step::done) << out;
  const ISizes& s = b.t.isizes;
  const int itertm = static_cast<int>(15.0f * std::sqrt(static_cast<float>(s.iobl * 5)));
  const std::vector<std::string> tm = lines_with(out, " itertm,resrms,resmax=");
  ASSERT_EQ(tm.size(), 4u) << out;
  EXPECT_EQ(lines_with(out, " itergr,resrms,resmax=").size(), 4u);
  EXPECT_EQ(std::stoi(tm[0].substr(22, 5)), itertm);
  EXPECT_EQ(lines_with(out, " panbl run time = ").size(), 1u);
  const BulbGrid g = b.grid();
  const shared::ConstGrid db = bulbpanel::faired_bulb(b.t);
  std::vector<float> generated;
  for (int k = 1; k <= 2; ++k)
    for (int j = 1; j <= g.nj; ++j)
      for (int i = 1; i <= g.ni; ++i) {
        const shared::Point q = shared::xyzuv(db, g.u(i, j, k), g.v(i, j, k));
        ASSERT_TRUE(std::isfinite(g.x(i, j, k)) && std::isfinite(g.y(i, j, k)) && std::isfinite(g.z(i, j, k)));
        ASSERT_EQ(bits(q.x), bits(g.x(i, j, k))) << i << " " << j << " " << k;
        ASSERT_EQ(bits(q.y), bits(g.y(i, j, k)));
        ASSERT_EQ(bits(q.z), bits(g.z(i, j, k)));
        // At the attitude zero the placed grid is the generated one.
        EXPECT_EQ(bits(b.t.reals(ptr::mxbl.side(1), g.ni, g.nj, 2)(i, j, k)), bits(g.x(i, j, k)));
        EXPECT_EQ(bits(b.t.reals(ptr::mybl.side(1), g.ni, g.nj, 2)(i, j, k)), bits(g.y(i, j, k)));
        EXPECT_EQ(bits(b.t.reals(ptr::mzbl.side(1), g.ni, g.nj, 2)(i, j, k)), bits(g.z(i, j, k)));
        for (const View3<float>* a : {&g.x, &g.y, &g.z, &g.u, &g.v}) generated.push_back((*a)(i, j, k));
      }
  // Two attitudes after the one generation.
  struct Attitude {
    float heel, trim, sink;
  };
  for (const Attitude& a : {Attitude{10.0f, 0.0f, 0.0f}, Attitude{-25.0f, 2.5f, 0.04f}}) {
    b.t.rconst.heel = a.heel, b.t.rconst.trim = a.trim, b.t.rconst.sink = a.sink;
    ASSERT_EQ(panbl(b.t, 1), Step::done);
    const std::string again = b.r.printed();
    EXPECT_TRUE(lines_with(again, " itertm").empty()) << again;
    EXPECT_EQ(lines_with(again, " panbl run time = ").size(), 1u);
    std::size_t n = 0;
    const auto px = b.t.reals(ptr::mxbl.side(1), g.ni, g.nj, 2), py = b.t.reals(ptr::mybl.side(1), g.ni, g.nj, 2),
               pz = b.t.reals(ptr::mzbl.side(1), g.ni, g.nj, 2);
    for (int k = 1; k <= 2; ++k)
      for (int j = 1; j <= g.nj; ++j)
        for (int i = 1; i <= g.ni; ++i) {
          for (const View3<float>* c : {&g.x, &g.y, &g.z, &g.u, &g.v}) ASSERT_EQ(bits((*c)(i, j, k)), bits(generated[n++]));
          const shared::Vec3 e = closed_form({g.x(i, j, k), g.y(i, j, k), g.z(i, j, k)}, a.heel, a.trim, a.sink,
                                             {1.5f, 0.3f, 0.0f});
          EXPECT_NEAR(px(i, j, k), e.x, 2e-6f * 4.0f) << i << " " << j << " " << k;
          EXPECT_NEAR(py(i, j, k), e.y, 2e-6f * 4.0f);
          EXPECT_NEAR(pz(i, j, k), e.z, 2e-6f * 4.0f);
        }
  }
}

// The deck's band spacings are (nose first row, nose last row, tail first
// row, tail last row): spacings that grow from the nose to the tail along
// the first rows do so in the grid.
TEST(BulbGrid, TheBandSpacingsRunFromTheNoseToTheTail) {
  BulbRig b(BulbShape{.square_tail = true}, 25, 17, 21, 0, 0, 7, 7);
  for (int k = 1; k <= 2; ++k) b.t.rclust.dsjbl(k) = quad(0.02f, 0.02f, 0.2f, 0.2f);
  EXPECT_EQ(panbl(b.t, 0), Step::done) << b.r.printed();
  const BulbGrid g = b.grid();
  // The first cell of the upper band's first row over the band's girth at
  // the station.
  const auto first = [&](int i) {
    const auto at = [&](int j) { return shared::Vec3{g.x(i, j, 2), g.y(i, j, 2), g.z(i, j, 2)}; };
    float girth = 0.0f;
    for (int j = 1; j < 7; ++j) girth += shared::distance(at(j + 1), at(j));
    return shared::distance(at(2), at(1)) / girth;
  };
  EXPECT_LT(first(6), first(11));
  EXPECT_LT(first(11), first(16));
  EXPECT_GT(first(11), 0.12f);  // toward 0.11 midway between 0.02 and 0.2, not 0.02
}

// ------------------------------------------------------------ the base

// A generated tail section (the grid's last station) of radius r on each
// half: rows from the top (phi = 0) to the bottom (pi), the mid line twice.
void tail_section(BulbRig& b, double r) {
  const BulbGrid g = b.grid();
  const int n = g.ni, top = b.t.isizes.jobls(1), rows = g.nj;
  for (int k = 1; k <= 2; ++k)
    for (int j = 1; j <= rows; ++j) {
      const int p = j <= top ? j - 1 : j - 2;  // the mid line twice
      const double phi = kPi * p / (rows - 2);
      g.x(n, j, k) = 4.0f;
      g.y(n, j, k) = static_cast<float>(2.0 - r * std::cos(phi));
      g.z(n, j, k) = static_cast<float>((k == 2 ? 1.0 : -1.0) * r * std::sin(phi));
    }
}

TEST(BulbBase, ASquareTailGetsABaseOnBothHalvesInEqualStepsToItsCentre) {
  BulbRig b(BulbShape{.square_tail = true}, 13, 17, 9, 0, 0, 5, 4);
  tail_section(b, 0.4);
  panbb(b.t, 0);
  EXPECT_TRUE(b.t.logics.lbase);
  EXPECT_EQ(b.r.printed().rfind(" panbb run time = ", 0), 0u);
  const ISizes& s = b.t.isizes;
  const BulbGrid g = b.grid();
  const auto bx = b.t.reals(ptr::mxbbt.side(1), s.iobb, s.jobb, 2), by = b.t.reals(ptr::mybbt.side(1), s.iobb, s.jobb, 2),
             bz = b.t.reals(ptr::mzbbt.side(1), s.iobb, s.jobb, 2);
  const float ym = 0.25f * (g.y(9, 9, 1) + g.y(9, 1, 1) + g.y(9, 1, 2) + g.y(9, 9, 2));
  for (int k = 1; k <= 2; ++k)
    for (int j = 1; j <= s.jobb; ++j) {
      EXPECT_EQ(bx(1, j, k), g.x(9, j, k));
      EXPECT_EQ(by(1, j, k), g.y(9, j, k));
      EXPECT_EQ(bz(1, j, k), g.z(9, j, k));
      EXPECT_NEAR(bx(3, j, k), 4.0f, 1e-6f);
      EXPECT_NEAR(by(3, j, k), ym, 1e-6f);
      EXPECT_NEAR(bz(3, j, k), 0.0f, 1e-6f);
      EXPECT_NEAR(by(2, j, k), 0.5f * (by(1, j, k) + by(3, j, k)), 1e-6f);
      EXPECT_NEAR(bz(2, j, k), 0.5f * (bz(1, j, k) + bz(3, j, k)), 1e-6f);
      // At the attitude zero the placed base is the built one.
      EXPECT_EQ(b.t.reals(ptr::mybb.side(1), s.iobb, s.jobb, 2)(2, j, k), by(2, j, k));
    }
}

TEST(BulbBase, AReversedSegmentOrAPointedTailGetsNone) {
  for (int variant = 0; variant < 3; ++variant) {
    BulbRig b(BulbShape{}, 13, 17, 9, 0, 0, 5, 4);
    tail_section(b, variant == 2 ? 0.0 : 0.4);
    const BulbGrid g = b.grid();
    if (variant < 2) {  // one segment of side 1 or side 2 turned back
      const int k = variant + 1;
      std::swap(g.y(9, 2, k), g.y(9, 3, k));
      std::swap(g.z(9, 2, k), g.z(9, 3, k));
    }
    b.t.logics.lbase = true;
    panbb(b.t, 0);
    EXPECT_FALSE(b.t.logics.lbase) << variant;
    const ISizes& s = b.t.isizes;
    for (Pointer p : {ptr::mxbbt, ptr::mxbb}) {
      const auto a = b.t.reals(p.side(1), s.iobb, s.jobb, 2);
      for (int k = 1; k <= 2; ++k)
        for (int j = 1; j <= s.jobb; ++j)
          for (int i = 1; i <= s.iobb; ++i) EXPECT_EQ(a(i, j, k), 0.0f) << variant;
    }
  }
}

// ------------------------------------------------------------ the layout

TEST(BulbLayout, SizesAndJunctionIndicesOutOfOrderStopTheRun) {
  struct Row {
    const char* name;
    std::function<void(State&)> spoil;
    std::string message;
  };
  const Row rows[] = {
      {"KeelStationsReversed", [](State& t) { std::swap(t.iconst.iiblkl, t.iconst.iiblkt); },
       " error in panbl: bulb keel-root stations iiblkl,iiblkt=   16    8 are not in order\n"},
      {"SegmentOfOnePoint", [](State& t) { t.isizes.iobls(3) = 1; },
       " error in panbl: bulb grid counts iobls=    5    7    1, jobls=    5    4: a segment needs 0 or at least 2 "
       "points, a band at least 2 rows\n"},
      {"WingRootReversed",
       [](State& t) {
         t.logics.lwing = true;
         t.isizes.iiwg = 9, t.isizes.jiwg = 8;
         t.iconst.jiblu(1) = t.iconst.jiblu(2) = 4;
         t.iconst.iiblwle(1) = t.iconst.iiblwle(2) = 10;
         t.iconst.iiblwte(1) = 14, t.iconst.iiblwte(2) = 9;
       },
       " error in bulbwing: bulb wing-root stations of side 2 iiblwle,iiblwte=   10    9 are not in order\n"},
      {"WingRootOffTheSlit",
       [](State& t) {
         t.logics.lwing = true;
         t.isizes.iiwg = 9, t.isizes.jiwg = 8;
         t.iconst.jiblu(1) = 5, t.iconst.jiblu(2) = 4;
         t.iconst.iiblwle(1) = t.iconst.iiblwle(2) = 10;
         t.iconst.iiblwte(1) = t.iconst.iiblwte(2) = 14;
       },
       " error in bulbwing: bulb wing-root column of side 1 jiblu=    5 is not the slit column of the bulb's column "
       "table,    4\n"},
      {"WingOfAnEvenSection",
       [](State& t) {
         t.logics.lwing = true;
         t.isizes.iiwg = 8, t.isizes.jiwg = 8;
         t.iconst.jiblu(1) = t.iconst.jiblu(2) = 4;
         t.iconst.iiblwle(1) = t.iconst.iiblwle(2) = 10;
         t.iconst.iiblwte(1) = t.iconst.iiblwte(2) = 14;
       },
       " error in setwings: wing database counts iiwg,jiwg=    8    8 need an odd iiwg and an even jiwg\n"},
  };
  for (const Row& r : rows) {
    BulbRig b(BulbShape{}, 25, 17, 5, 7, 6, 5, 4);
    r.spoil(b.t);
    if (b.t.logics.lwing) b.t.isizes.jibl = 15;  // q = 3: the slit column 4
    EXPECT_THROW(bulbpanel::check_layout(b.t), shared::Stop) << r.name;
    EXPECT_EQ(b.r.printed(), r.message) << r.name;
  }
  // A sound layout passes silently.
  BulbRig b(BulbShape{}, 25, 17, 5, 7, 6, 5, 4);
  bulbpanel::check_layout(b.t);
  EXPECT_EQ(b.r.printed(), "");
}

}  // namespace
}  // namespace tornev::test
