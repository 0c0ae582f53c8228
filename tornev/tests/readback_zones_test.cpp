// The free-surface zones of a surface file: both forms of the zone header,
// the counts by their names, the zone of another network, and the files
// refused with the reading-error line that names the file and the point: a
// first zone that is not a free surface, counts that are missing or that
// disagree with the points, a zone of no grid, a point record of more or
// fewer numbers than the writer puts there (a number split in two, a "/"),
// a value that is not a number or lies beyond the solver's bound, unequal
// zones, a file that ends early or goes on beyond the room of its counts;
// and the memory line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "readback_fixture.hpp"

namespace tornev::test {
namespace {

PointOf ring_point(int ni, int nj, float e0 = 0.0f) {
  return [=](int i, int j) {
    SurfacePoint p = ring(ni, nj, i, j, 2);
    // With i up to 9 no two points share a value: i=9, j=1 gives 0.19 above e0 and i=1, j=2 gives
    // 0.21. Indices that are swapped or shifted by one therefore show up as a wrong value.
    p.e = e0 + 0.01f * static_cast<float>(i + 10 * j);
    return p;
  };
}

// One case of 9 by 5 points and the outcome of its last reading. Each call of plot or pxx writes
// its files, marks the arrays, reads and overwrites status, so one object can read several files
// in turn. Before the first call status is done already, and means nothing.
struct Read {
  SurfaceCase c{9, 5};
  Step status = Step::done;
  Read() { c.t.iconst.itmode = 0; }
  // The plot file c15.t00 read by tecget.
  std::vector<std::string> plot(const std::string& text) {
    c.write("c15.t00", text);
    // The mark comes before the reading and on the arrays the reading fills, so a 7 found there
    // afterwards is a value that the reader did not touch.
    c.mark(c.now(), 7.0f);
    status = tecget(c.t, c.now());
    return c.printed();
  }
  // The free-surface file c15.p00 (with its plot file) read by pxxget.
  std::vector<std::string> pxx(const std::string& text) {
    // The plot file is there but holds no points, so the surface a test finds in previous() has to
    // come from the text of c15.p00.
    c.write("c15.t00", "");
    c.write("c15.p00", text);
    c.mark(c.previous(), 7.0f);
    int developing = 9;
    status = pxxget(c.t, developing, c.previous());
    return c.printed();
  }
};

// Joins the zone line and the count line with a blank: a zone line, a newline and "I=  9, J=  5"
// become a single line, and the point records follow unchanged. The text must hold at least two
// newlines; without the second, the last substr throws.
std::string one_line_header(std::string zone) {
  const std::size_t end = zone.find('\n');
  const std::size_t next = zone.find('\n', end + 1);
  // The length next - end - 1 leaves out both newlines; the one after the counts comes back with
  // the last piece, so the first point record still starts a line of its own.
  return zone.substr(0, end) + " " + zone.substr(end + 1, next - end - 1) + zone.substr(next);
}

// Each reader gets the same zone twice, with its header on two lines and on one. The numbers are
// the same text in both files, so the arrays are compared for exact equality.
TEST(SurfaceZones, BothHeaderFormsGiveTheSameSurface) {
  for (bool pxx : {false, true}) {
    const auto zone = pxx ? pxx_zone : plot_zone;
    const auto file = pxx ? pxx_file : plot_file;
    Read two, one;
    const std::string z = zone("free-surface star", 9, 5, ring_point(9, 5));
    const std::string a = file({z}), b = file({one_line_header(z)});
    // If the helper had changed nothing, the comparison below would hold for two equal files and
    // prove nothing.
    ASSERT_NE(a, b);
    pxx ? two.pxx(a) : two.plot(a);
    pxx ? one.pxx(b) : one.plot(b);
    ASSERT_EQ(two.status, Step::done);
    ASSERT_EQ(one.status, Step::done);
    // The plot reader fills now() and the free-surface reader previous(), so the views follow the
    // reader under test.
    const SurfaceArrays s = pxx ? two.c.previous() : two.c.now(), t = pxx ? one.c.previous() : one.c.now();
    // Both sides are compared although the file has one zone: the other side is filled from it as
    // its mirror.
    for (int k = 1; k <= 2; ++k)
      for (int j = 1; j <= 5; ++j)
        for (int i = 1; i <= 9; ++i) {
          EXPECT_EQ(s.x(i, j, k), t.x(i, j, k));
          EXPECT_EQ(s.z(i, j, k), t.z(i, j, k));
          EXPECT_EQ(s.po(i, j, k), t.po(i, j, k));
        }
    // Two readings that both left the marks in place would agree as well; a coordinate of the ring
    // itself shows that the file was taken in.
    EXPECT_EQ(s.x(9, 5, 2), ring(9, 5, 9, 5, 2).x) << pxx;
  }
}

TEST(SurfaceZones, AZoneOfAnotherNetworkEndsTheReading) {
  // The second name differs from an accepted one just in its letters' case: "Free-Surface" is
  // another network, while all small and all capital letters are both recognised by the tests
  // here.
  for (const std::string second : {"ZONE T=\"hull\",", "ZONE T=\"Free-Surface port\",", "TEXT X=0.05, Y=0.90,"}) {
    Read r;
    // The second header promises 9 by 5 points and none follow. The reading still succeeds,
    // because it stops at the name and does not go on to the points.
    const std::string file =
        plot_file({plot_zone("free-surface star", 9, 5, ring_point(9, 5)), second + "\nI=  9, J=  5\n"});
    const std::vector<std::string> lines = r.plot(file);
    EXPECT_EQ(r.status, Step::done) << second;
    // The message about mirrors shows that the first zone alone was used and the other side was
    // made from it.
    EXPECT_EQ(lines.back(), "c15: use mirrors of previous free-surface");
  }
}

TEST(SurfaceZones, TwoZonesAreTheTwoSides) {
  Read r;
  const auto port = [](int i, int j) {
    // The port zone runs the other way along i: its first record is ring point 9 and its last is
    // ring point 1. The reader has to turn it round, which the z checks below confirm by finding
    // ring point i at index i.
    SurfacePoint p = ring(9, 5, 10 - i, j, 1);
    // A constant well away from the other zone's values, which are 0.21 to 0.29 in row 2, tells
    // which zone filled side 1. It says nothing about the direction along i; the z coordinates do
    // that.
    p.e = 5.0f;
    return p;
  };
  r.pxx(pxx_file({pxx_zone("free-surface star", 9, 5, ring_point(9, 5)), pxx_zone("FREE-SURFACE port", 9, 5, port)}));
  ASSERT_EQ(r.status, Step::done);
  const SurfaceArrays s = r.c.previous();
  for (int i = 1; i <= 9; ++i) {
    EXPECT_EQ(s.po(i, 2, 1), 5.0f);
    EXPECT_EQ(s.z(i, 2, 1), ring(9, 5, i, 2, 1).z);
    EXPECT_EQ(s.z(i, 2, 2), ring(9, 5, i, 2, 2).z);
  }
}

// The outer boundary row of a plot file takes the elevation of the row
// inside it (the solver's pressure there is its extrapolation to the
// edge); every other row keeps its own. A free-surface file, which this
// program wrote, is read as it stands.
TEST(SurfaceZones, TheOuterRowIsLevelWithTheRowInside) {
  Read r;
  const auto cp = [](int i, int j) {
    SurfacePoint p = ring(9, 5, i, j, 2);
    // Row 4 holds 0.041 to 0.049 and the outer row 0.08, so an outer row that kept its own value
    // would stand out.
    p.e = j == 5 ? 0.08f : 0.001f * static_cast<float>(i + 10 * j);
    return p;
  };
  r.plot(plot_file({plot_zone("free-surface star", 9, 5, cp)}));
  ASSERT_EQ(r.status, Step::done);
  // A pressure coefficient becomes an elevation of minus speed squared over twice gravity: 36 /
  // 64.348 gives a factor of about -0.559, so the 0.041 at i=1, j=4 becomes about -0.0229.
  // Positive pressure lowers the surface.
  const float factor = 0.0f - 6.0f * 6.0f / (32.174f * 2.0f);
  const SurfaceArrays now = r.c.now();
  for (int s = 1; s <= 2; ++s)
    for (int i = 1; i <= 9; ++i) {
      // The file's single zone is side 2, so its points can be compared index by index with cp.
      // For side 1, the mirror, just the relation between its two outer rows is checked.
      if (s == 2) {
        for (int j = 1; j <= 4; ++j) EXPECT_FLOAT_EQ(now.po(i, j, s), factor * cp(i, j).e) << i << " " << j;
      }
      EXPECT_EQ(now.po(i, 5, s), now.po(i, 4, s)) << i << " " << s;
      EXPECT_EQ(now.pn(i, 5, s), now.po(i, 4, s)) << i << " " << s;
    }
  // The same case now reads a free-surface file, whose values are elevations already: no factor is
  // applied, and row 5 keeps its own value, 0.10 above that of row 4.
  r.pxx(pxx_file({pxx_zone("free-surface star", 9, 5, ring_point(9, 5))}));
  ASSERT_EQ(r.status, Step::done);
  const SurfaceArrays prev = r.c.previous();
  for (int s = 1; s <= 2; ++s)
    for (int i = 1; i <= 9; ++i) {
      if (s == 2) {
        EXPECT_FLOAT_EQ(prev.po(i, 4, s), 0.01f * static_cast<float>(i + 40)) << i;
        EXPECT_FLOAT_EQ(prev.po(i, 5, s), 0.01f * static_cast<float>(i + 50)) << i;
      }
    }
}

// One refused file. The flag pxx picks the reader, the file's name and the wording of the
// messages. The name becomes part of the test's name, so it must be unique and made of letters and
// digits.
struct Refused {
  const char* name;
  bool pxx;
  std::string text;
  std::string detail;  // what the reading-error line says after the path
};

const std::string kStar = "ZONE T=\"free-surface star\",\n";

// The same record n times, one to a line. Equal points are good enough here, since the cases turn
// on the number and form of the records and not on the shape of the surface.
std::string points(int n, const std::string& record) {
  std::string s;
  for (int k = 0; k < n; ++k) s += record + "\n";
  return s;
}

struct RefusedFile : ::testing::TestWithParam<Refused> {};

TEST_P(RefusedFile, WithTheReadingErrorLine) {
  const Refused& p = GetParam();
  Read r;
  // The view is taken before the reading and looked at after it, so it has to refer to the case's
  // own arrays.
  const SurfaceArrays set = p.pxx ? r.c.previous() : r.c.now();
  const std::vector<std::string> lines = p.pxx ? r.pxx(p.text) : r.plot(p.text);
  EXPECT_EQ(r.status, Step::failed);
  // A fatal check, because back() and front() of an empty vector are undefined.
  ASSERT_FALSE(lines.empty());
  const std::string file = r.c.dir.file(p.pxx ? "c15.p00" : "c15.t00");
  EXPECT_EQ(lines.back(),
            std::string("c15: error reading *.") + (p.pxx ? "p" : "t") + "xx solution file " + file + ": " + p.detail);
  // The line naming the file comes first, so it is printed before the contents are refused.
  EXPECT_EQ(lines.front(), "c15: old ." + std::string(p.pxx ? "p" : "t") + "xx file is " + file);
  // The first point of side 1 and the last of side 2 still hold the mark. Several cases fail after
  // good records, PointsEndEarly after three of them, so points read before the failure must not
  // reach the arrays.
  EXPECT_EQ(set.x(1, 1, 1), 7.0f) << "the arrays keep what they held";
  EXPECT_EQ(set.po(9, 5, 2), 7.0f);
  // A refused plot file must also leave ioldfs at 1 and itert at 0; for the free-surface reader
  // these are not checked.
  if (!p.pxx) {
    EXPECT_EQ(r.c.t.iconst.ioldfs, 1);
    EXPECT_EQ(r.c.t.iconst.itert, 0);
  }
}

const std::string kHead = "TITLE = \"t\"\nVARIABLES = x\n";
// Seven numbers to a plot point, the third being z and the seventh cp in the messages; a
// free-surface point has eight, with ysurf second and pnsurf fourth.
const std::string kPlotPoint = "   1.00000   0.00000   0.50000   1.00000   0.00000   0.00000   0.10000";
const std::string kPxxPoint = "  1.0E+00  0.0E+00  5.0E-01  1.0E-01  1.0E+00  0.0E+00  5.0E-01  1.0E-01";
const std::string kPlotTail = "TEXT X=0.05, Y=0.90,\nT=\"t\"\n";
// The points of a 2 by 2 plot zone with the third record in its place.
std::string plot_with(const std::string& third) {
  return kHead + kStar + "I=  2, J=  2\n" + points(2, kPlotPoint) + third + "\n" + points(1, kPlotPoint) + kPlotTail;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedFile,
    ::testing::Values(
        Refused{"FirstZoneOfAnotherNetwork", false, kHead + "ZONE T=\"hull\",\nI=  2, J=  2\n" + points(4, kPlotPoint),
                "line 3 is not a free-surface zone line"},
        Refused{"FirstZoneInMixedCase", true,
                kHead + "ZONE T=\"Free-Surface star\",\nI=  2, J=  2\n" + points(4, kPxxPoint),
                "line 3 is not a free-surface zone line"},
        Refused{"ShorterThanThreeLines", false, kHead, "the file ends before its first zone line"},
        Refused{"NoCountLine", false, kHead + kStar, "the file ends before the point counts of a zone"},
        Refused{"OneCountOnly", true, kHead + kStar + "I=  2\n" + points(4, kPxxPoint),
                "line 4 holds no point counts I= and J="},
        Refused{"CountsOfOtherNames", true, kHead + kStar + "K=  2, L=  2\n" + points(4, kPxxPoint),
                "line 4 holds no point counts I= and J="},
        Refused{"CountNotAnInteger", false, kHead + kStar + "I=  x, J=  2\n" + points(4, kPlotPoint),
                "line 4: a point count is not an integer"},
        Refused{"OnePointAlongI", false, kHead + kStar + "I=  1, J=  4\n" + points(4, kPlotPoint),
                "line 4: a zone of I=1, J=4 points is no grid (2 by 2 at least)"},
        Refused{"NoPointsAlongJ", true, kHead + kStar + "I=  4, J=   \n" + points(4, kPxxPoint),
                "line 4 holds no point counts I= and J="},
        Refused{"PointsEndEarly", false, kHead + kStar + "I=  2, J=  2\n" + points(3, kPlotPoint),
                "the file ends at zone 1 point i=2 j=2"},
        Refused{"ZoneOfMoreRowsThanItsPoints", false,
                kHead + kStar + "I=  2, J=  3\n" + points(4, kPlotPoint) + kPlotTail,
                "zone 1 point i=    1 j=    3 (line 9) is not a record of numbers"},
        Refused{"ZoneOfFewerRowsThanItsPoints", false,
                kHead + kStar + "I=  2, J=  2\n" + points(6, kPlotPoint) + kPlotTail,
                "line 9 after the I=2 by J=2 points of zone 1 is neither a ZONE or TEXT line nor the end of the file"},
        Refused{"APointRecordTwice", true, kHead + kStar + "I=  2, J=  2\n" + points(5, kPxxPoint),
                "line 9 after the I=2 by J=2 points of zone 1 is neither a ZONE or TEXT line nor the end of the file"},
        Refused{"ANumberSplitInTwo", false,
                plot_with("   1.00000   0.00000   0.50000   1.00000   0.00000   0.00000    0.1,00"),
                "zone 1 point i=    1 j=    2 (line 7) holds more than the 7 numbers of a point"},
        Refused{"ASlashEndsTheZoneEarly", false, plot_with("/"),
                "zone 1 point i=    1 j=    2 (line 7) holds fewer than the 7 numbers of a point"},
        Refused{"ABlankRecordAmongThePoints", false, plot_with(""),
                "zone 1 point i=    1 j=    2 (line 7) holds fewer than the 7 numbers of a point"},
        Refused{"PlotValueNotANumber", false,
                plot_with("   1.00000   0.00000   0.50000   1.00000   0.00000   0.00000       NaN"),
                "zone 1 point i=    1 j=    2 (line 7): cp = NaN is not a finite number"},
        Refused{"PlotValueBeyondTheBound", false,
                plot_with("   1.00000   0.00000   0.50000   1.00000   0.00000   0.00000   3.4e+38"),
                "zone 1 point i=    1 j=    2 (line 7): cp = 3.40000E+38 is beyond the solver's bound of 1.0E+06"},
        Refused{"PlotCoordinateBeyondTheBound", false,
                plot_with("   1.00000   0.00000   1.0e+07   1.00000   0.00000   0.00000   0.10000"),
                "zone 1 point i=    1 j=    2 (line 7): z = 1.00000E+07 is beyond the solver's bound of 1.0E+06"},
        Refused{"PxxValueNotANumber", true,
                kHead + kStar + "I=  2, J=  2\n" + points(3, kPxxPoint) + "  1.0  Inf  0.5  0.1  1.0  0.0  0.5  0.1\n",
                "zone 1 point i=    2 j=    2 (line 8): ysurf = Inf is not a finite number"},
        Refused{"PxxRecordOfThreeNumbers", true,
                kHead + kStar + "I=  2, J=  2\n" + points(1, kPxxPoint) + "  1.0  0.0  0.5\n" + points(3, kPxxPoint),
                "zone 1 point i=    2 j=    1 (line 6) holds fewer than the 8 numbers of a point"},
        Refused{"PxxElevationBeyondTheBound", true,
                kHead + kStar + "I=  2, J=  2\n" + points(3, kPxxPoint) +
                    "  1.0E+00  0.0E+00  5.0E-01 -2.0E+06  1.0E+00  0.0E+00  5.0E-01  1.0E-01\n",
                "zone 1 point i=    2 j=    2 (line 8): pnsurf = -2.00000E+06 is beyond the solver's bound of 1.0E+06"},
        Refused{"UnequalZones", true,
                kHead + kStar + "I=  2, J=  2\n" + points(4, kPxxPoint) +
                    "ZONE T=\"free-surface port\",\nI=  2, J=  3\n" + points(6, kPxxPoint),
                "zone 2 of I=2, J=3 points is not of the size of zone 1, I=2, J=2"},
        Refused{"SecondZoneWithNoPointsAlongI", false,
                kHead + kStar + "I=  2, J=  2\n" + points(4, kPlotPoint) +
                    "ZONE T=\"free-surface port\",\nI=  0, J=  2\n",
                "line 10: a zone of I=0, J=2 points is no grid (2 by 2 at least)"},
        Refused{"MorePointsAfterTheSecondZone", false,
                kHead + kStar + "I=  2, J=  2\n" + points(4, kPlotPoint) +
                    "ZONE T=\"free-surface port\",\nI=  2, J=  2\n" + points(5, kPlotPoint),
                "line 15 after the I=2 by J=2 points of zone 2 is neither a ZONE or TEXT line nor the end of the file"},
        // The file is read no further than two zones of the first one's
        // size can need: a record of more than that ends the reading.
        Refused{"PointsBeyondTheRoomOfTheirCounts", false,
                plot_with(std::string(40000, ' ') + kPlotPoint),
                "the file goes on beyond the 35840 characters that its counts allow, at zone 1 point i=1 j=2"}),
    [](const ::testing::TestParamInfo<Refused>& i) { return std::string(i.param.name); });

// The count line read by the names of its counts: J before I, or the
// counts on the zone line, give the surface of the writer's own form.
TEST(SurfaceZones, TheCountsAreReadByTheirNames) {
  const std::string z = plot_zone("free-surface star", 9, 5, ring_point(9, 5));
  const std::size_t counts = z.find("I=  9, J=  5");
  // Without the count text, find returns npos and the replacements below would throw, so the test
  // stops here if the writer's form changes.
  ASSERT_NE(counts, std::string::npos);
  std::string swapped = z, one_line = z;
  swapped.replace(counts, 12, "J=  5, I=  9");
  // Starting one character earlier takes the newline along, 13 characters in all, which moves the
  // counts up onto the zone line. The small i shows that the names are read in either case.
  one_line.replace(counts - 1, 13, " J=  5, i=  9");
  Read sound, j_first, joined;
  sound.plot(plot_file({z}));
  j_first.plot(plot_file({swapped}));
  joined.plot(plot_file({one_line}));
  ASSERT_EQ(sound.status, Step::done);
  for (Read* r : {&j_first, &joined}) {
    ASSERT_EQ(r->status, Step::done);
    for (int k = 1; k <= 2; ++k)
      for (int j = 1; j <= 5; ++j)
        for (int i = 1; i <= 9; ++i) {
          EXPECT_EQ(r->c.now().x(i, j, k), sound.c.now().x(i, j, k));
          EXPECT_EQ(r->c.now().po(i, j, k), sound.c.now().po(i, j, k));
        }
  }
}

// A pressure coefficient within the bound whose elevation, at the speed of
// the case, is not.
TEST(SurfaceZones, AnElevationBeyondTheBoundIsRefused) {
  Read r;
  // The coefficient 2000 is well within 1.0E+06, but at this speed the factor is 40000 / 64.348,
  // about 621.6, and the elevation comes to about -1.243E+06. The bound has to be tested again
  // after the conversion.
  r.c.t.rconst.uboat = 200.0f;
  const std::vector<std::string> lines =
      r.plot(plot_with("   1.00000   0.00000   0.50000   1.00000   0.00000   0.00000 2000.00000"));
  EXPECT_EQ(r.status, Step::failed);
  EXPECT_EQ(lines.back(), "c15: error reading *.txx solution file " + r.c.dir.file("c15.t00") +
                              ": zone 1 point i=    1 j=    2 (line 7): the elevation -1.24324E+06 of cp = 2.00000E+03 "
                              "is beyond the solver's bound of 1.0E+06");
}

TEST(SurfaceZones, AZoneBeyondTheWorkArrayPrintsTheMemoryLine) {
  for (bool pxx : {false, true}) {
    Read r;
    // A zone takes four numbers a point, 180 for 9 by 5, in either kind of file. From this base
    // they reach nwdim + 1, one number too many, so the test sits exactly on the edge of the room.
    r.c.t.iconst.nwbase = nwdim - 4 * 9 * 5 + 1;
    const std::string z = (pxx ? pxx_zone : plot_zone)("free-surface star", 9, 5, ring_point(9, 5));
    const std::vector<std::string> lines = pxx ? r.pxx(pxx_file({z})) : r.plot(plot_file({z}));
    EXPECT_EQ(r.status, Step::failed);
    EXPECT_EQ(lines.back(), pxx ? " not enough memory to read developing free-surface"
                                : " not enough memory to read previous free-surface");
    // The room that was asked for is recorded in nwmax even though the reading was refused.
    EXPECT_EQ(r.c.t.iconst.nwmax, nwdim + 1);
  }
}

}  // namespace
}  // namespace tornev::test
