// The diagnostic grid files: the block format, the files of testnets and
// of chkdbt and chkdbc, their windows and their polyline ribbons.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "floating/networks/databases.hpp"
#include "networks_fixture.hpp"

namespace tornev {
namespace {

namespace p = ptr;

using shared::testing::lines_of;

TEST(GridFile, PrintgWritesOneBlock) {
  std::ostringstream os;
  shared::Printer out(os);
  const std::vector<float> x{1.5f, 2, 3, 4, 5, 6, 7, 8}, y(8, -0.25f), z(8, 0.0f);
  printg(out, x, y, z, 2, 4);
  const auto l = lines_of(os.str());
  ASSERT_EQ(l.size(), 7u);
  EXPECT_EQ(l[0], "    2    4");
  EXPECT_EQ(l[1], "  1.50000E+00  2.00000E+00  3.00000E+00  4.00000E+00  5.00000E+00  6.00000E+00");
  EXPECT_EQ(l[2], "  7.00000E+00  8.00000E+00");
  EXPECT_EQ(l[3].substr(0, 26), " -2.50000E-01 -2.50000E-01");
  EXPECT_EQ(l[6], "  0.00000E+00  0.00000E+00");
}

TEST(GridFile, RecordLengthsAndEmptyBlocks) {
  std::ostringstream os;
  shared::Printer out(os);
  const std::vector<float> v(13, 1.5f);
  grid_block(out, "(6e13.5)", 12, 1, v, v, v);  // two full lines
  grid_block(out, "(6e13.5)", 13, 1, v, v, v);  // a last line of one value
  grid_block(out, "(6e13.5)", 0, 3, v, v, v);
  grid_block(out, "(6e13.5)", -1, 2, v, v, v);
  const auto l = lines_of(os.str());
  ASSERT_EQ(l.size(), 4u + 3 * 2 + 3 * 3 + 3 + 3);
  const std::string six = "  0.15000E+01  0.15000E+01  0.15000E+01  0.15000E+01  0.15000E+01  0.15000E+01";
  EXPECT_EQ(l[0], "   12    1");
  EXPECT_EQ(l[1], six);
  EXPECT_EQ(l[2], six);
  EXPECT_EQ(l[7], "   13    1");
  EXPECT_EQ(l[8], six);
  EXPECT_EQ(l[9], six);
  EXPECT_EQ(l[10], "  0.15000E+01");
  EXPECT_EQ(l[17], "    0    3");
  EXPECT_EQ(l[21], "   -1    2");
  for (int k : {18, 19, 20, 22, 23, 24}) EXPECT_EQ(l[k], "") << k;
}

// Runs f in the folder of the fixture, as the writers use the working
// folder.
template <class F>
void in_folder(const test::TempDir& dir, F f) {
  const auto here = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  f();
  std::filesystem::current_path(here);
}

TEST(GridFile, TestnetsWritesThePresentNetworks) {
  test::Fixture r;
  in_folder(r.dir, [&] { testnets(r.t, TestNets{}); });
  EXPECT_TRUE(std::filesystem::exists(r.dir.file("testnets.grd")));
  EXPECT_EQ(r.dir.read("testnets.grd"), "");

  // A hull of 2 by 2 offset along its point vectors, and a wing written
  // before a rudder.
  const std::vector<float> hx{0, 1, 0, 1}, hy{0, 0, 1, 1}, hz(4, 0.0f), n{0, 0, 0, 0}, nz(4, 1.0f);
  const std::vector<float> c{0.5f}, w{7, 7}, rd{9};
  TestNets nets;
  nets.hull = {hx, hy, hz, 2, 2};
  nets.centroids[0] = nets.centroids[1] = nets.centroids[2] = c;
  nets.normals[0] = nets.normals[1] = n;
  nets.normals[2] = nz;
  nets.length = 10.0f;
  nets.wing = {w, w, w, 2, 1};
  nets.rudder = {rd, rd, rd, 1, 1};
  r.t.logics.lhull = r.t.logics.lwing = r.t.logics.lrudr = true;
  in_folder(r.dir, [&] { testnets(r.t, nets); });
  const auto l = lines_of(r.dir.read("testnets.grd"));
  ASSERT_EQ(l.size(), 5u * 4);
  EXPECT_EQ(l[0], "    2    2");
  EXPECT_EQ(l[4], "    1    1");
  EXPECT_EQ(l[5], "  5.00000E-01");
  EXPECT_EQ(l[8], "    2    2");
  EXPECT_EQ(l[11], "  2.00000E-01  2.00000E-01  2.00000E-01  2.00000E-01");  // 0.02*L off along z
  EXPECT_EQ(l[12], "    2    1");
  EXPECT_EQ(l[16], "    1    1");
}

// A keel of 3 by 2 as placed and current, with its root polylines.
struct Keel : test::Fixture {
  Keel() {
    card(kKeel, 3, 2);
    t.isizes.iokl = 3;
    t.isizes.jokl = 2;
    lay_out();
    t.isizes.iikl = 3;
    t.isizes.nkcut(1) = 2;
    t.isizes.nkcut(2) = 0;
    for (Pointer a : {p::mxhkt, p::mxhkc}) {
      auto v = t.reals(a.side(1), 2);
      v(1) = 1.0f;
      v(2) = 2.0f;
    }
  }
  std::vector<std::string> dump(void (*writer)(State&, std::string_view)) {
    writer(t, dir.file("db.grd") + "   ");
    return lines_of(dir.read("db.grd"));
  }
};

TEST(GridFile, ChkdbWritesDatabasesNormalsCentroidsAndRibbons) {
  Keel r;
  const auto placed = r.dump(chkdbt);
  // Points (3 by 2), centroids (2 by 1), their offsets, two ribbons.
  ASSERT_EQ(placed.size(), 4u * 5);
  EXPECT_EQ(placed[0], "    3    2");
  EXPECT_EQ(placed[4], "    2    1");
  EXPECT_EQ(placed[8], "    2    1");
  EXPECT_EQ(placed[12], "    2    2");
  EXPECT_EQ(placed[13], "  0.10000E+01  0.20000E+01  0.10000E+01  0.20000E+01");
  // The second row of the ribbon moves by xlboat/500 in y.
  EXPECT_EQ(placed[14], "  0.00000E+00  0.00000E+00  0.20000E-01  0.20000E-01");
  EXPECT_EQ(placed[16], "    0    2");
  EXPECT_EQ(placed[17], "");
  EXPECT_EQ(r.t.iconst.iside, 3);
  // At no heel and no trim the current state's ribbon moves twice as far.
  const auto current = r.dump(chkdbc);
  EXPECT_EQ(current[14], "  0.00000E+00  0.00000E+00  0.40000E-01  0.40000E-01");
  // Heeled 90 degrees it moves across.
  r.t.rconst.heel = 90.0f;
  const auto heeled = r.dump(chkdbc);
  EXPECT_EQ(heeled[15], "  0.00000E+00  0.00000E+00  0.40000E-01  0.40000E-01");
}

TEST(GridFile, ChkdbWithoutComponentsWritesAnEmptyFile) {
  test::Fixture r;
  chkdbc(r.t, r.dir.file("db.grd"));
  EXPECT_EQ(r.dir.read("db.grd"), "");
  EXPECT_EQ(r.t.iconst.iside, 0);
}

TEST(GridFile, WingAndBulbWindows) {
  // A wing of 3 by 7 splits into 3 and 4 columns, its panels 2 and 3.
  test::Fixture r;
  r.card(kWing, 3, 8);
  r.lay_out();
  r.t.isizes.jiwg = 7;
  auto lines = [&] {
    chkdbt(r.t, r.dir.file("db.grd"));
    std::vector<std::string> headers;
    for (const auto& l : lines_of(r.dir.read("db.grd")))
      if (l.size() == 10) headers.push_back(l);
    return headers;
  };
  EXPECT_EQ(lines(), (std::vector<std::string>{"    3    3", "    3    4", "    2    2", "    2    3", "    2    2",
                                               "    2    3"}));
  // A bulb of 4 by 9 with a wing: three pieces between its wing-root pairs.
  test::Fixture b;
  b.card(kBulb, 4, 9);
  b.card(kWing, 3, 4);
  b.lay_out();
  b.t.isizes.jibl = 9;
  b.t.isizes.jiwg = 4;
  b.t.iconst.jiblu(1) = 2;
  b.t.iconst.jiblu(2) = 3;
  chkdbt(b.t, b.dir.file("db.grd"));
  std::vector<std::string> h;
  for (const auto& l : lines_of(b.dir.read("db.grd")))
    if (l.size() == 10) h.push_back(l);
  ASSERT_GE(h.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(h.begin(), h.begin() + 3),
            (std::vector<std::string>{"    4    3", "    4    4", "    4    2"}));
}

TEST(WorkArrayDeathTest, ThePointersSetToZeroFailOnAnyAccess) {
  test::Fixture r;
  r.card(kHull, 5, 7);
  r.lay_out();
  ASSERT_EQ(r.at(p::mxchl.side(1)), 0);
  EXPECT_DEATH(r.t.reals(p::mxchl.side(1), 5, 14)(1, 1) = 1.0f, "work-array view beyond the work array");
#ifdef SHARED_BOUNDS_CHECK
  EXPECT_DEATH(r.t.reals(p::mzchl.side(2), 0)(1), "empty view");
#endif
}

TEST(Layout, SpanCountsBeyondTheLayoutAreRefused) {
  test::Fixture r;
  r.card(kRudr, 5, 3);
  r.t.isizes.iord = 3;
  r.t.isizes.jord = 21;
  r.lay_out();
  r.t.charvs.casnam.assign("run7");
  r.out.str("");
  EXPECT_EQ(r.t.layout.jord, 21);
  EXPECT_EQ(r.t.layout.jspan, 21);
  r.t.isizes.jord = 17;
  EXPECT_EQ(spans_within_layout(r.t), Step::done);
  r.t.isizes.jord = 22;
  EXPECT_EQ(spans_within_layout(r.t), Step::failed);
  EXPECT_EQ(r.output(), " run7: error ... span count jord =   22 exceeds the   21 the work array was laid out for\n");
}

}  // namespace
}  // namespace tornev
