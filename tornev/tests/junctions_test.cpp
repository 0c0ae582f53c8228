// The foil-root junctions on seams of their own: the numbering of the
// combined centreplane boundary for each set of networks, the grid indices
// of the junction ends and their hand-over between pieces, the report's
// classification lines, a keel plate under a flat bottom with faces that
// disagree, a rudder whose trailing edge runs off the aft cut, a boundary
// with two equal points, and lists that do not hold the boundary.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "appendages/junctions/boundary.hpp"
#include "appendages/junctions/foils.hpp"
#include "appendages/junctions/junction.hpp"
#include "appendages/junctions/segments.hpp"
#include "junctions_fixture.hpp"
#include "shared/records.hpp"
#include "shared/stop.hpp"
#include "support/run.hpp"

namespace tornev {
namespace {

using namespace junctions;
using test::Seam;

// ------------------------------------------------------------ the combined boundary

// One record of a write, without its line end.
template <class... A>
std::string record(const char* format, const A&... v) {
  std::string r = shared::fmt(format, v...);
  if (!r.empty() && r.back() == '\n') r.pop_back();
  return r;
}

struct LayoutCase {
  bool hull, surf;
  int n;
  int ijfs[4], ijhl[4];
};

class CombinedBoundary : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(CombinedBoundary, NumbersThePiecesAndPrintsTheLayout) {
  const LayoutCase c = GetParam();
  Seam seam(c.hull, c.surf, 5, 10, 20, 8);
  // A keel under the bottom, or with the surface alone a rudder behind the
  // stern.
  if (c.hull)
    seam.foil(kKeelRoot, 4, 2, [](int i, int j, int) { return Vec3{3.0f + 0.5f * i, 1.0f + 0.01f * j, 0.0f}; });
  else
    seam.foil(kRudrRoot, 4, 2, [&](int i, int j, int) { return Vec3{seam.length + 2.0f * i, 0.01f * j, 0.0f}; });
  ASSERT_EQ(seam.t.isizes.ijfshlmx, c.n);
  const std::string out = seam.run();
  const std::vector<std::string> lines = test::lines_of(out);
  const std::vector<std::string> wanted = {
      "subroutine fshltofoil:",
      "",
      "iofs=    5 jofs=   10",
      "iohl=   20 johl=    8",
      record("(a,i5)", "ijfshl=", c.n),
      record("(a,i5,a,i5,a,i5,a,i5)", "ijfs1=", c.ijfs[0], " ijfs2=", c.ijfs[1], " ijfs3=", c.ijfs[2], " ijfs4=",
             c.ijfs[3]),
      record("(a,i5,a,i5,a,i5,a,i5)", "ijhl1=", c.ijhl[0], " ijhl2=", c.ijhl[1], " ijhl3=", c.ijhl[2], " ijhl4=",
             c.ijhl[3]),
  };
  EXPECT_EQ(test::in_order(lines, wanted), "") << out;

  // Both sides alike; the shared points carry both networks' indices.
  const int n = c.n;
  for (int side = 1; side <= 2; ++side) {
    auto list = [&](int q) { return seam.member(ptr::mijfh, q, side, n); };
    if (c.hull && c.surf) {
      for (int k : {c.ijhl[0], c.ijfs[2]}) {
        EXPECT_GE(list(4)(k), 1.0f) << k;
        EXPECT_GE(list(6)(k), 1.0f) << k;
      }
      EXPECT_EQ(list(1)(c.ijhl[0]), 0.0f);
      EXPECT_EQ(list(1)(c.ijfs[2]), seam.length);
      EXPECT_EQ(list(6)(c.ijhl[0]), 5.0f);  // ifs = iofs at the bow
      EXPECT_EQ(list(6)(c.ijfs[2]), 1.0f);  // and 1 at the stern
    }
    if (c.surf && !c.hull) {
      EXPECT_EQ(list(1)(10), 0.0f);  // surf(iofs, 1)
      EXPECT_EQ(list(1)(11), seam.length);  // surf(1, 1)
      EXPECT_EQ(list(7)(10), 1.0f);
      EXPECT_EQ(list(7)(11), 1.0f);
    }
    if (c.hull && !c.surf) {
      EXPECT_EQ(list(4)(1), 1.0f);
      EXPECT_EQ(list(5)(1), 1.0f);
      EXPECT_EQ(list(6)(1), -1.0f);
    }
    // The running index goes down the forward stem, along the bottom and up
    // the aft stem.
    if (c.hull) {
      EXPECT_EQ(list(5)(c.ijhl[1]), 8.0f);
      EXPECT_EQ(list(4)(c.ijhl[2]), 20.0f);
      EXPECT_EQ(list(5)(c.ijhl[3]), 1.0f);
    }
  }
}

const LayoutCase kLayouts[] = {
    {true, true, 52, {1, 10, 43, 52}, {10, 17, 36, 43}},
    {true, false, 34, {0, 0, 0, 0}, {1, 8, 27, 34}},
    {false, true, 20, {1, 10, 11, 20}, {0, 0, 0, 0}},
};
INSTANTIATE_TEST_SUITE_P(Networks, CombinedBoundary, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) {
                           const LayoutCase& c = info.param;
                           return std::string(c.hull && c.surf ? "HullAndSurf" : c.hull ? "HullAlone" : "SurfAlone");
                         });

// ------------------------------------------------------------ topology

struct TopolCase {
  const char* what;
  const JunctionFoil* foil;
  std::array<float, 6> r;
  bool hull, surf;
  std::array<int, 6> want;
};

// Sizes of the cases: iofs 5, jofs 10, iohl 20, johl 8.
const TopolCase kTopol[] = {
    {"frud on the forward cut and the stem", &kFrudRoot, {3.5f, -1, -1, -1, 6.2f, -1}, true, true, {4, 0, 0, 0, 7, 0}},
    {"frud leading edge at the bow on the stem", &kFrudRoot, {-1, 1.0f, -1, -1, -1, 3.4f}, true, true, {2, 0, 0, 0, 0, 4}},
    {"frud leading edge just below the bow", &kFrudRoot, {-1, 1.0000005f, -1, -1, -1, 3.4f}, true, true,
     {2, 0, 0, 0, 0, 4}},
    {"frud leading edge at the bow without a surface", &kFrudRoot, {-1, 1.0f, -1, -1, -1, 3.4f}, true, false,
     {0, 0, 0, 0, 0, 4}},
    {"frud trailing edge at the stem's foot", &kFrudRoot, {-1, 3.0f, -1, -1, 8.0f, -1}, true, true, {0, 2, 0, 0, 0, 2}},
    {"frud trailing edge on the bottom's first point", &kFrudRoot, {-1, 3.0f, -1, -1, -1, 0.5f}, true, true,
     {0, 2, 0, 0, 8, 0}},
    {"frud at the bow from the forward cut", &kFrudRoot, {4.0f, -1, -1, 1.0f, -1, -1}, true, true, {5, 0, 0, 0, 2, 0}},
    {"keel ends at grid points", &kKeelRoot, {-1, 5.0f, -1, -1, 9.0f, -1}, true, true, {0, 4, 0, 0, 10, 0}},
    {"keel ends within 1e-6 of grid points", &kKeelRoot, {-1, 5.000002f, -1, -1, 8.999995f, -1}, true, true,
     {0, 4, 0, 0, 10, 0}},
    {"keel trailing edge at the stern corner", &kKeelRoot, {-1, 5.0f, -1, -1, -1, 8.0f}, true, true, {0, 4, 0, 0, 0, 7}},
    {"keel leading edge at the bottom's first point", &kKeelRoot, {-1, 1.0f, -1, -1, 9.0f, -1}, true, true,
     {7, 0, 0, 0, 10, 0}},
    {"keel trailing edge past the bottom's end", &kKeelRoot, {-1, 5.0f, -1, -1, 20.0f, -1}, true, true,
     {0, 4, 0, 0, 0, 7}},
    {"rudr on the bottom and the aft stem", &kRudrRoot, {12.5f, -1, -1, -1, 4.5f, -1}, true, true, {12, 0, 0, 0, 4, 0}},
    {"rudr trailing edge at the stern on the aft stem", &kRudrRoot, {12.5f, -1, -1, -1, 1.0f, -1}, true, true,
     {12, 0, 0, 0, 0, 2}},
    {"rudr leading edge at the stern on the aft cut", &kRudrRoot, {-1, -1, 1.0f, -1, -1, 4.5f}, true, true,
     {0, 2, 0, 0, 0, 5}},
    {"rudr trailing edge at the outer end of the aft cut", &kRudrRoot, {-1, -1, 4.0f, -1, -1, 10.0f}, true, true,
     {0, 0, 3, 0, 0, 0}},
    {"rudr leading edge on the aft stem's foot", &kRudrRoot, {-1, 8.0f, -1, -1, 4.5f, -1}, true, true,
     {19, 0, 0, 0, 4, 0}},
};

TEST(JunctionTopology, StepsHandOverAtTheCornersAndStayOutsideTheEnds) {
  const TopolSizes sizes{5, 10, 20, 8, true, true};
  for (const TopolCase& c : kTopol) {
    TopolSizes s = sizes;
    s.lhull = c.hull, s.lsurf = c.surf;
    EXPECT_EQ(itopol_steps(*c.foil, c.r, s), c.want) << c.what;
  }
}

TEST(JunctionTopology, DownAndUpOfAPosition) {
  for (auto [r, down, up] : {std::tuple{4.5f, 4, 5}, {4.0f, 3, 5}, {4.000003f, 3, 5}, {3.999997f, 3, 5},
                             {4.0001f, 4, 5}, {0.5f, 0, 1}, {1.0f, 0, 2}}) {
    EXPECT_EQ(topol_down(r), down) << r;
    EXPECT_EQ(topol_up(r), up) << r;
  }
}

// The hull piece of an end from its foot's mean hull coordinates.
TEST(JunctionTopology, AnEndGoesToTheHullPieceItsFootIsNearest) {
  const TopolSizes s{5, 10, 20, 8, true, true};
  struct Case {
    const JunctionFoil* foil;
    EndCoords c;
    std::array<float, 3> want;
  };
  const Case cases[] = {
      {&kKeelRoot, {20.0f, 8.0f, -1, -1}, {-1, -1, 8.0f}},    // the stern corner: the aft stem
      {&kKeelRoot, {1.0f, 8.0f, -1, -1}, {-1, 1.0f, -1}},     // the bow corner: the bottom
      {&kKeelRoot, {1.0f, 3.5f, -1, -1}, {3.5f, -1, -1}},     // the forward stem
      {&kKeelRoot, {12.0f, 8.0f, -1, -1}, {-1, 12.0f, -1}},   // the bottom
      {&kFrudRoot, {1.0f, 8.0f, -1, -1}, {-1, -1, 1.0f}},     // frud at the bow corner: the bottom
      {&kFrudRoot, {-1, -1, 5.0f, 3.0f}, {3.0f, -1, -1}},     // on the forward cut
      {&kRudrRoot, {20.0f, 8.0f, -1, -1}, {-1, 8.0f, -1}},    // rudr at the stern corner: the aft stem
      {&kRudrRoot, {15.5f, 8.0f, -1, -1}, {15.5f, -1, -1}},
      {&kRudrRoot, {-1, -1, 1.0f, 2.5f}, {-1, -1, 2.5f}},     // on the aft cut
  };
  for (const Case& c : cases) EXPECT_EQ(rtopol_end(*c.foil, c.c, s), c.want) << c.foil->foil.word << " " << c.c.uhl;
}

// ------------------------------------------------------------ report

TEST(JunctionReport, ALeadingEdgeAtAPieceEndLiesOnItATrailingEdgeDoesNot) {
  Seam seam(true, true, 5, 10, 20, 8);
  Layout l;
  {
    OwnedBoundary b(52);
    l = build_boundary(side_nets(seam.t, 1), {kFwdCut, kStem, kBottom, kAftStem, kAftCut}, b.lists());
  }
  ASSERT_EQ(l.ijfs2(), 10);
  ASSERT_EQ(l.ijhl2(), 17);
  struct Case {
    const JunctionFoil* foil;
    bool hull, surf;
    float le, te;
    const char* line;
  };
  const Case cases[] = {
      {&kFrudRoot, true, true, 10.0f, 9.5f, "frud is adjacent to surf fwd"},
      {&kFrudRoot, true, true, 9.0f, 10.0f, "frud is adjacent to surf fwd and hull fwd"},
      {&kFrudRoot, true, true, 9.0f, 20.0f, "frud is adjacent to surf fwd and hull fwd and hull bot"},
      {&kFrudRoot, true, true, 9.0f, 40.0f, "could not locate frud next to surf fwd"},
      {&kFrudRoot, true, true, 10.5f, 16.0f, "frud is adjacent to hull fwd"},
      {&kFrudRoot, true, true, 37.0f, 38.0f, "could not locate frud at all"},
      {&kFrudRoot, false, true, 3.0f, 10.0f, "frud is adjacent to surf fwd and surf bot"},
      {&kKeelRoot, true, true, 20.0f, 30.0f, "keel is adjacent to hull bot"},
      {&kKeelRoot, true, true, 20.0f, 36.0f, "keel is adjacent to hull bot and hull aft and hull aft"},
      {&kKeelRoot, true, true, 12.0f, 20.0f, "keel is adjacent to hull fwd and hull bot"},
      {&kKeelRoot, false, true, -2.0f, -2.0f, "keel is adjacent to surf fwd"},
      {&kRudrRoot, true, true, 17.0f, 20.0f, "could not locate rudr at all"},
      {&kRudrRoot, true, true, 30.0f, 35.0f, "rudr is adjacent to hull bot"},
      {&kRudrRoot, true, true, 30.0f, 45.0f, "rudr is adjacent to hull bot and hull aft and surf aft"},
      {&kRudrRoot, true, true, 38.0f, 40.0f, "rudr is adjacent to hull aft"},
      {&kRudrRoot, true, true, 44.0f, 50.0f, "rudr is adjacent to surf aft"},
      {&kRudrRoot, true, false, 30.0f, 36.0f, "rudr is adjacent to hull bot and hull aft"},
  };
  for (const Case& c : cases) {
    const char* line = classify(*c.foil, l, c.hull, c.surf, c.le, c.te);
    EXPECT_STREQ(line, c.line) << c.foil->foil.word << " " << c.le << " " << c.te;
  }
}

// ------------------------------------------------------------ a keel plate

// A plate of 6 by 3 points under the flat bottom of a hull of 21 stations
// (x = 0.5 (i - 1)), its root 0.01 below it from x = 3.25 to 5.75; face 2's
// leading edge is moved to x = 3.75 when `apart`.
struct KeelPlate {
  Seam seam{true, true, 5, 10, 21, 8};
  explicit KeelPlate(bool apart) {
    seam.foil(kKeelRoot, 6, 3, [apart](int i, int j, int k) {
      const float x = apart && k == 2 && i == 1 ? 3.75f : 3.25f + 0.5f * static_cast<float>(i - 1);
      return Vec3{x, 1.01f + 0.5f * static_cast<float>(j - 1), 0.0f};
    });
  }
};

TEST(Junctions, AKeelPlateUnderAFlatBottom) {
  KeelPlate p(false);
  const std::string out = p.seam.run();
  EXPECT_EQ(out.find("error"), std::string::npos) << out;
  const std::vector<std::string> lines = test::lines_of(out);
  const std::vector<std::string> wanted = {
      "subroutine foiltohlfs:",
      "   vfsfwdfrle   vhlfwdfrle   uhlbotfrle   jfsfwdfrle   jhlfwdfrle   ihlbotfrle",
      "    -1.000000    -1.000000    -1.000000            0            0            0",
      "   vfsfwdfrte   vhlfwdfrte   uhlbotfrte   jfsfwdfrte   jhlfwdfrte   ihlbotfrte",
      "    -1.000000    -1.000000    -1.000000            0            0            0",
      "   vhlfwdklle   uhlbotklle   vhlaftklle   jhlfwdklle   ihlbotklle   jhlaftklle",
      "    -1.000000     7.500000    -1.000000            0            7            0",
      "   vhlfwdklte   uhlbotklte   vhlaftklte   jhlfwdklte   ihlbotklte   jhlaftklte",
      "    -1.000000    12.500000    -1.000000            0           13            0",
      "   uhlbotrdle   vhlaftrdle   vfsaftrdle   ihlbotrdle   jhlaftrdle   jfsaftrdle",
      "    -1.000000    -1.000000    -1.000000            0            0            0",
      "   uhlbotrdte   vhlaftrdte   vfsaftrdte   ihlbotrdte   jhlaftrdte   jfsaftrdte",
      "    -1.000000    -1.000000    -1.000000            0            0            0",
      "subroutine fshltofoil:",
      "",
      "keel is adjacent to hull bot",
      "",
      "hull bot cntr points on keel",
      " is   ij  ihl  jhl ukl",
      "  1   24    8    8   1.50000",
      "  1   25    9    8   2.50000",
      "  1   26   10    8   3.50000",
      "  1   27   11    8   4.50000",
      "  1   28   12    8   5.50000",
      "  2   24    8    8   1.50000",
  };
  EXPECT_EQ(test::in_order(lines, wanted), "") << out;
  EXPECT_EQ(p.seam.t.rtopol(uhlbotklle), 7.5f);
  EXPECT_EQ(p.seam.t.itopol(ihlbotklte), 13);
  // The segment list of the bottom holds the root positions at those grid
  // points alone, both sides alike; the stems' lists nothing.
  for (int side = 1; side <= 2; ++side) {
    const auto bottom = p.seam.list(ptr::msgklhb, side, 21);
    for (int i = 1; i <= 21; ++i)
      EXPECT_EQ(bottom(i), i >= 8 && i <= 12 ? static_cast<float>(i) - 6.5f : -1.0f) << side << " " << i;
    for (Pointer stem : {ptr::msgklhf, ptr::msgklha, ptr::msgfrhf, ptr::msgrdha})
      for (int j = 1; j <= 8; ++j) EXPECT_EQ(p.seam.list(stem, side, 8)(j), -1.0f);
    for (int j = 1; j <= 10; ++j) EXPECT_EQ(p.seam.list(ptr::msgrdsa, side, 10)(j), -1.0f);
  }
  // Every root point's foot on the bottom, 0.01 above it.
  for (int side = 1; side <= 2; ++side)
    for (int i = 1; i <= 6; ++i) {
      EXPECT_EQ(p.seam.t.ints(ptr::mrtkl.member(4, side), 6)(i), 1);
      EXPECT_NEAR(p.seam.member(ptr::mrtkl, 5, side, 6)(i), 0.01f, 1.0e-6f);
      EXPECT_EQ(p.seam.list(ptr::mvprjklhl, side, 6)(i), 8.0f);
      EXPECT_EQ(p.seam.list(ptr::muprjklfs, side, 6)(i), -1.0f);
    }
}

TEST(Junctions, FacesThatDisagreeAreWarnedAndAveraged) {
  KeelPlate p(true);
  const std::string out = p.seam.run();
  const std::vector<std::string> lines = test::lines_of(out);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "error in foiltohlfs: uprjklhl(1,1)=  7.50000000E+00 uprjklhl(1,2)=  8.50000000E+00");
  EXPECT_EQ(lines[1], "subroutine foiltohlfs:");
  EXPECT_EQ(p.seam.t.rtopol(uhlbotklle), 8.0f);
  EXPECT_EQ(p.seam.t.itopol(ihlbotklle), 7);
  const std::vector<std::string> wanted = {"", "possible error in fshltofoil:",
                                           "  ijklle1=        23  ijklle2=        24"};
  EXPECT_EQ(test::in_order(lines, wanted), "") << out;
}

// A rudder under the surface behind the stern whose trailing edge lies
// beyond the aft cut's outer end: its leading edge at a grid point of the
// cut, its trailing edge on none.
TEST(Junctions, ARudderTrailingEdgeOffTheAftCutIsWarned) {
  Seam seam(true, true, 5, 10, 21, 8);
  seam.foil(kRudrRoot, 4, 2, [&](int i, int j, int) {
    return Vec3{seam.length + 5.0f * static_cast<float>(i), 0.01f * static_cast<float>(j), 0.0f};
  });
  const std::string out = seam.run();
  const std::vector<std::string> wanted = {
      "   uhlbotrdte   vhlaftrdte   vfsaftrdte   ihlbotrdte   jhlaftrdte   jfsaftrdte",
      "    -1.000000    -1.000000    10.000000            0            0            0",
      "error in foiltohlfs, lsumrdte != 1",
      "subroutine fshltofoil:",
  };
  EXPECT_EQ(test::in_order(test::lines_of(out), wanted), "") << out;
  EXPECT_EQ(seam.t.rtopol(vfsaftrdle), 4.0f);
  EXPECT_EQ(seam.t.itopol(jfsaftrdle), 3);
  EXPECT_EQ(out.find("lsumrdle"), std::string::npos);
  EXPECT_NE(out.find("rudr is adjacent to surf aft"), std::string::npos) << out;
  // The points of the aft cut from the leading edge on carry the root.
  const auto aft = seam.list(ptr::msgrdsa, 1, 10);
  EXPECT_EQ(aft(3), -1.0f);
  for (int j = 4; j <= 10; ++j) EXPECT_GE(aft(j), 1.0f) << j;
}

// ------------------------------------------------------------ faults

// Two equal points on the boundary: the segment between them gives its
// middle, no division by zero.
TEST(JunctionSegments, AZeroLengthSegmentTakesItsMiddle) {
  shared::Array<float, 1> x, y, z;
  for (auto* a : {&x, &y, &z}) a->allocate(3);
  x(1) = 1, x(2) = 1, x(3) = 3;
  const std::vector<Segment> s = segments_of(x.view(), y.view(), z.view(), 3);
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(parameter(s[0], {5, 0, 0}), 0.0f);
  EXPECT_EQ(parameter(s[1], {5, 0, 0}), 0.5f);
  EXPECT_EQ(parameter(s[1], {-5, 0, 0}), -0.5f);
  EXPECT_EQ(parameter(s[1], {2, 7, 0}), 0.0f);
}

// The first segment of the hull's boundary of zero length (its waterline
// point repeated down the stem): a keel's feet still come out on the
// bottom rather than not a number.
TEST(Junctions, AZeroLengthFirstSegmentLeavesTheFeetFinite) {
  KeelPlate p(false);
  for (int side = 1; side <= 2; ++side)
    for (Pointer c : {ptr::mxhlw, ptr::myhlw, ptr::mzhlw})
      p.seam.t.reals(c.side(side), 21, 8)(1, 2) = p.seam.t.reals(c.side(side), 21, 8)(1, 1);
  foiltohlfs(p.seam.t);
  for (int i = 1; i <= 6; ++i) {
    EXPECT_EQ(p.seam.list(ptr::mvprjklhl, 1, 6)(i), 8.0f) << i;
    EXPECT_TRUE(std::isfinite(p.seam.member(ptr::mrtkl, 5, 1, 6)(i)));
  }
  EXPECT_EQ(p.seam.t.itopol(ihlbotklle), 7);
}

// Boundary lists sized for one point less than the boundary has: a stop
// with the capacity message before anything is written into them.
TEST(Junctions, ListsThatDoNotHoldTheBoundaryStop) {
  KeelPlate p(false);
  p.seam.t.isizes.ijfshlmx -= 1;
  foiltohlfs(p.seam.t);
  try {
    fshltofoil(p.seam.t);
    FAIL() << "no stop";
  } catch (const shared::Stop& s) {
    EXPECT_EQ(s.status, 1);
  }
  EXPECT_NE(p.seam.output().find("error in fshltofoil: the centreplane boundary has        53 points, its lists hold"
                                 "        52"),
            std::string::npos)
      << p.seam.output();
}

}  // namespace
}  // namespace tornev
