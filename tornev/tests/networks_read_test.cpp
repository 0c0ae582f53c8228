// Reading the database network files: the arrangement of the points, the
// hull's freeboard field, the bounds the layout made, files that cannot be
// read, and the counts and lines that the reading leaves.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "boats/wigley.hpp"
#include "boats/yacht.hpp"
#include "floating/networks/networks.hpp"
#include "networks_fixture.hpp"

namespace tornev {
namespace {

using test::Fixture;
using test::Point;
namespace p = ptr;

// A foil of chord 1 around its section, thickness shrinking to nothing at
// its tip, its trailing-edge points one.
Point foil_point(int i, int j, int imax, int jmax) {
  const int m = (imax + 1) / 2;
  const float s = static_cast<float>(std::abs(i - m)) / static_cast<float>(m - 1);
  const float thick = 0.1f * (1.0f - static_cast<float>(j - 1) / static_cast<float>(jmax - 1));
  const float z = i == 1 || i == imax ? 0.0f : (i < m ? -1.0f : 1.0f) * thick * (1.0f - s);
  return {s, static_cast<float>(j), z};
}

TEST(NetworkReading, PointsReadAlikeInAnyArrangementOverTheLines) {
  std::vector<float> first;
  for (int per_line : {1, 3, 45}) {
    Fixture r;
    r.file(kKeel, test::network_text(5, 3, [](int i, int j) { return foil_point(i, j, 5, 3); }, "", "a keel",
                                     per_line));
    shared::Array<float, 2> x, y, z;
    x.allocate(7, 4);
    y.allocate(7, 4);
    z.allocate(7, 4);
    shared::FixedString<60> description;
    const NetworkCounts n = netinp(r.t, r.dir.file("keel.dat"), description, shared::grid_of(x, y, z));
    EXPECT_EQ(n.imax, 5);
    EXPECT_EQ(n.jmax, 3);
    EXPECT_EQ(description.trimmed(), "a keel");
    // The points fill the first 5 by 3 of the 7 by 4 arrays.
    EXPECT_EQ(x(5, 1), 1.0f);
    EXPECT_EQ(y(2, 3), 3.0f);
    EXPECT_EQ(x(6, 1), 0.0f);
    std::vector<float> all;
    for (int j = 1; j <= 3; ++j)
      for (int i = 1; i <= 5; ++i) all.insert(all.end(), {x(i, j), y(i, j), z(i, j)});
    if (first.empty()) first = all;
    EXPECT_EQ(all, first) << per_line;
  }
}

// Files whose first record cannot give the counts, in the layout's reading
// of the size card and in the reading of the network.
TEST(NetworkReading, FilesThatCannotGiveTheirCountsStopTheRunNamingThePath) {
  struct Case {
    const char* name;
    const char* text;  // nullptr: no file
    const char* message;
  } cases[] = {
      {"missing", nullptr, " not found: looked for "},
      {"empty", "", " is empty"},
      {"letters", "  abcde  11\n", ": record 1 must hold imax and jmax in columns 1 to 10"},
      {"a point in a count", "  5.0    3\n", ": record 1 must hold imax and jmax in columns 1 to 10"},
      {"zero", "    0    3\n", ": imax,jmax=    0    3 must both be 1 or more"},
      {"negative", "    5   -3\n", ": imax,jmax=    5   -3 must both be 1 or more"},
      {"blank", "          zz\n", ": imax,jmax=    0    0 must both be 1 or more"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture r;
    r.card(kKeel, 5, 3);
    const std::string path = r.dir.file("keel.dat");
    std::filesystem::remove(path);
    if (c.text != nullptr) r.dir.write("keel.dat", c.text);
    EXPECT_EQ(r.status_of([&] { r.lay_out(); }), 1);
    const std::string out = r.output();
    EXPECT_NE(out.find(path), std::string::npos) << out;
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
    EXPECT_EQ(out.back(), '\n');
    EXPECT_EQ(std::filesystem::exists(path), c.text != nullptr);
    EXPECT_EQ(r.t.charvs.pathnm.trimmed(), path);
  }
  // The same checks when the network itself is read.
  Fixture r;
  r.card(kKeel, 5, 3);
  r.lay_out();
  r.dir.write("keel.dat", "");
  EXPECT_EQ(r.status_of([&] { rawnet(r.t); }), 1);
  EXPECT_NE(r.output().find(" error ... database network file " + r.dir.file("keel.dat") + " is empty\n"),
            std::string::npos);
}

TEST(NetworkReading, AFolderInPlaceOfAFileCannotBeRead) {
  Fixture r;
  r.card(kKeel, 5, 3);
  std::filesystem::remove(r.dir.file("keel.dat"));
  std::filesystem::create_directory(r.dir.file("keel.dat"));
  EXPECT_EQ(r.status_of([&] { r.lay_out(); }), 1);
  EXPECT_NE(r.output().find(" error ... cannot read database network file " + r.dir.file("keel.dat") +
                            ": Is a directory\n"),
            std::string::npos)
      << r.output();
}

TEST(NetworkReading, TooFewPointsIsAnInputErrorOfTheFile) {
  Fixture r;
  std::string text = test::network_text(5, 3, [](int i, int j) { return foil_point(i, j, 5, 3); });
  text.resize(text.rfind('\n', text.size() - 2) + 1);  // the last point lost
  r.file(kKeel, text);
  r.lay_out();
  try {
    rawnet(r.t);
    FAIL() << "no error";
  } catch (const shared::InputError& e) {
    EXPECT_EQ(e.source, r.dir.file("keel.dat"));
    EXPECT_EQ(e.kind, shared::InputError::EndOfFile);
  }
}

// A file that never ends (a device, a pipe) is refused, naming its path,
// before anything is read from it: in the layout's reading of its counts
// and in the reading of the network.
TEST(NetworkReading, ADeviceOrAPipeInPlaceOfAFileIsRefusedUnread) {
  for (const bool pipe : {false, true}) {
    SCOPED_TRACE(pipe ? "pipe" : "/dev/zero");
    Fixture r;
    r.card(kKeel, 5, 3);
    const std::string path = r.dir.file("keel.dat");
    std::filesystem::remove(path);
    if (pipe)
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    else
      std::filesystem::create_symlink("/dev/zero", path);
    EXPECT_EQ(r.status_of([&] { r.lay_out(); }), 1);
    EXPECT_EQ(r.output(), " error ... database network file " + path + " is not a regular file\n");
  }
  // The layout read a network file; the reading then meets a device.
  Fixture r;
  r.network(kKeel, 5, 3, [](int i, int j) { return foil_point(i, j, 5, 3); });
  r.lay_out();
  const std::string path = r.dir.file("keel.dat");
  std::filesystem::remove(path);
  std::filesystem::create_symlink("/dev/zero", path);
  r.out.str("");
  EXPECT_EQ(r.status_of([&] { rawnet(r.t); }), 1);
  EXPECT_EQ(r.output(), " error ... database network file " + path + " is not a regular file\n");
}

// Points that do not give the network its counts, or that no case of the
// solver could take, stop the run naming the file and the point.
TEST(NetworkReading, PointsTheCountsDoNotGetAreRefused) {
  const std::string good = test::network_text(5, 3, [](int i, int j) { return foil_point(i, j, 5, 3); });
  const std::size_t second = good.find('\n') + 1;  // the first point's line
  const auto with_first_point = [&](const std::string& line) {
    return good.substr(0, second) + line + good.substr(good.find('\n', second));
  };
  struct Case {
    const char* name;
    std::string text;
    std::string message;
  } cases[] = {
      {"slash after four points", good.substr(0, second) + [&] {
         std::string four;
         std::size_t at = second;
         for (int k = 0; k < 4; ++k) at = good.find('\n', at) + 1;
         four = good.substr(second, at - second);
         return four + "/\n" + good.substr(at);
       }(), ": point i,j=     5     1 is missing: the points end before the last\n"},
      {"null value", with_first_point("0.,,0."), ": point i,j=     1     1 is missing: the points end before the last\n"},
      {"NaN", with_first_point("0. NaN 0."), ": point i,j=     1     1 is not a finite number: NaN\n"},
      {"overflow", with_first_point("0. 0. 1.0E+39"), ": point i,j=     1     1 is not a finite number: 1.0E+39\n"},
      {"beyond the solver's bound", with_first_point("0. -2.0E+06 0."),
       ": point i,j=     1     1 is beyond the solver's bound of 1.0E+06\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture r;
    r.file(kKeel, c.text);
    r.lay_out();
    r.out.str("");
    EXPECT_EQ(r.status_of([&] { rawnet(r.t); }), 1);
    EXPECT_EQ(r.output(), " error ... database network file " + r.dir.file("keel.dat") + c.message);
  }
}

// The reading looks for the points only within 128 characters a value
// after record 1: values spread wider are not looked for, and a file
// that goes on after its points is not read to its end.
TEST(NetworkReading, ThePointsAreLookedForWithinABoundOfTheCounts) {
  const std::string good = test::network_text(5, 3, [](int i, int j) { return foil_point(i, j, 5, 3); });
  const std::string junk = std::string(8 << 20, 'x') + "\n";
  Fixture ok;
  ok.file(kKeel, good + junk);
  ok.read();
  EXPECT_EQ(ok.t.isizes.iikl, 5);

  std::string spread = good.substr(0, good.find('\n') + 1);
  for (std::size_t at = good.find('\n') + 1; at < good.size();) {
    const std::size_t end = good.find('\n', at);
    spread += good.substr(at, end - at) + std::string(3 * 400, ' ') + "\n";
    at = end + 1;
  }
  Fixture r;
  r.file(kKeel, spread);
  r.lay_out();
  r.out.str("");
  EXPECT_EQ(r.status_of([&] { rawnet(r.t); }), 1);
  EXPECT_EQ(r.output(), " error ... database network file " + r.dir.file("keel.dat") +
                            ": the points are not within its first 9856 characters\n");
}

// Wrap-around counts of the wrong parity, which would exceed the bound that
// the layout rebuilds from the halved count, are refused by the
// component's rule with the file named.
TEST(NetworkReading, ACountOfTheWrongParityStopsTheRunByItsRule) {
  const std::string foil = "an odd imax of 3 or more (both faces about the leading edge) and a jmax of 2 or more (its "
                           "root and tip) are needed\n";
  struct Case {
    NetType k;
    int imax, jmax;
    std::string message;  // after the file's name
  } cases[] = {
      {kKeel, 20, 5, ": imax,jmax=   20    5 are too few for a keel: " + foil},
      {kRudr, 12, 4, ": imax,jmax=   12    4 are too few for a rudder: " + foil},
      {kWing, 7, 21, ": imax,jmax=    7   21 are too few for a wing: an odd imax of 3 or more (both faces about the "
                     "leading edge) and an even jmax of 4 or more (two wings of a root and a tip each) are needed\n"},
  };
  for (const Case& c : cases) {
    Fixture r;
    r.network(c.k, c.imax, c.jmax, [](int i, int j) { return Point{float(i), float(j), 0}; });
    r.lay_out();
    r.out.str("");
    EXPECT_EQ(r.status_of([&] { rawnet(r.t); }), 1);
    EXPECT_EQ(r.output(), " error ... database network file " + r.dir.file(test::file_name(c.k)) + c.message);
  }
}

TEST(NetworkReading, WithoutAHullTheAppendagesAreReadAlone) {
  Fixture r;
  r.network(kKeel, 41, 5, [](int i, int j) { return foil_point(i, j, 41, 5); });
  r.read();
  EXPECT_EQ(r.t.isizes.iikl, 41);
  EXPECT_EQ(r.t.isizes.jikl, 5);
  EXPECT_FALSE(r.t.logics.tran);
  EXPECT_FALSE(r.t.logics.dryt);
  EXPECT_EQ(r.t.charvs.netnam(kKeel).trimmed(), "test network");
  // Its trailing edge and its tip are single lines already: nothing closed.
  const std::string out = r.output();
  EXPECT_EQ(out.substr(out.find("iikl=")), "iikl=   41\njikl=    5\n\n");
}

// A Wigley hull of 9 by 11 with the freeboard field as given.
struct WigleyRead : Fixture {
  explicit WigleyRead(const std::string& field) {
    static const boats::Network hull = boats::wigley_network({}, 9, 11);
    file(kHull, test::network_text(9, 11, test::points_of(hull), field));
    t.isizes.iohl = 5;
    t.isizes.johl = 3;
  }
};

TEST(NetworkReading, TheFreeboardFieldOfTheHull) {
  struct Case {
    const char* field;
    int jfrbrd;
  } cases[] = {{"", 11}, {"    0", 11}, {"  abc", 11}, {"    1", 11}, {"    3", 13}, {"    5", 15}};
  for (const Case& c : cases) {
    WigleyRead r(c.field);
    r.read();
    EXPECT_EQ(r.t.isizes.jfrbrd, c.jfrbrd) << c.field;
    EXPECT_EQ(r.t.isizes.iihl, 9);
    EXPECT_EQ(r.t.isizes.jihl, 31);
    EXPECT_TRUE(r.t.logics.tran);
    EXPECT_TRUE(r.t.logics.dryt);
    const std::string out = r.output();
    EXPECT_NE(out.find(shared::fmt("(a,i5)", "\niihl=", 9) + "jihl=   31\n" +
                       shared::fmt("(a,i5)", "jfrbrd=", c.jfrbrd) + "tran=.true.\ndryt=.true.\n\n"),
              std::string::npos)
        << out;
  }
}

TEST(NetworkReading, AFreeboardLineOutsideTheStarboardHalfStopsTheRun) {
  for (const char* field : {"    6", "   -2"}) {
    WigleyRead r(field);
    r.lay_out();
    r.out.str("");
    EXPECT_EQ(r.status_of([&] { rawnet(r.t); }), 1);
    EXPECT_EQ(r.output(), std::string(" error ... in j-line value denoting hull freeboard\n jfrbrd = ") +
                              field + " must be >=0 and <= (jihl+1)/2-1 =     5\n");
  }
  // A girth of two lines leaves no room for any freeboard line.
  Fixture r;
  r.network(kHull, 5, 2, [](int i, int j) { return Point{float(i), float(j), 0}; }, "    0");
  r.lay_out();
  r.out.str("");
  EXPECT_EQ(r.status_of([&] { rawnet(r.t); }), 1);
  EXPECT_NE(r.output().find(" jfrbrd =     1 must be >=0 and <= (jihl+1)/2-1 =     0\n"), std::string::npos);
}

TEST(NetworkReading, NoRoomToExtendTheHull) {
  WigleyRead r("");
  r.lay_out();
  r.t.iconst.nwbase = nwdim - 5;
  r.out.str("");
  EXPECT_EQ(r.status_of([&] { rawnet(r.t); }), 3);
  EXPECT_EQ(r.output(), " message from rawnet:\n not enough memory to extend hull freeboard\n");
}

// The generated yacht: every network read, the hull extended, the bulb's
// junctions found where the keel tip and the wing roots meet it, the
// pointers of the layout unchanged.
TEST(NetworkReading, TheSampleYacht) {
  const boats::Yacht yacht = boats::make_yacht();
  Fixture r;
  const std::pair<const char*, NetType> files[] = {{"yacht.hull", kHull}, {"yacht.keel", kKeel},
                                                   {"yacht.bulb", kBulb}, {"yacht.wing", kWing},
                                                   {"yacht.rudr", kRudr}, {"yacht.frud", kFrud}};
  for (const auto& f : yacht.files)
    for (auto [name, k] : files)
      if (f.name == name) r.network(k, f.network);
  ISizes& s = r.t.isizes;
  s.iohl = 31, s.johl = 11, s.iokl = 11, s.jokl = 9, s.iord = 9, s.jord = 7, s.iofr = 7, s.jofr = 5;
  s.iobl = 21, s.jobl = 11, s.iobb = 3, s.jobb = 11, s.iowg = 13, s.jowg = 5;
  r.t.rconst.xlboat = static_cast<float>(yacht.data.xlboat);
  r.lay_out();
  std::vector<std::int32_t> pointers;
  for (int k = 1; k <= kPointerSlots; ++k) pointers.push_back(r.t.ipoint(k));
  r.t.iconst.nwbase = r.t.iconst.nwperm;
  rawnet(r.t);
  for (int k = 1; k <= kPointerSlots; ++k) ASSERT_EQ(r.t.ipoint(k), pointers[k - 1]) << k;
  const auto& c = r.t.iconst;
  EXPECT_EQ(c.iiblkl, 8);
  EXPECT_EQ(c.iiblkt, 20);
  for (int side = 1; side <= 2; ++side) {
    EXPECT_EQ(c.iiblwle(side), 8);
    EXPECT_EQ(c.iiblwte(side), 20);
    EXPECT_EQ(c.jiblu(side), 7);
  }
  EXPECT_EQ(s.iikl, 25);
  EXPECT_EQ(s.jibl, 27);
  EXPECT_EQ(s.jiwg, 10);
  EXPECT_EQ(s.jihl, 41);
  EXPECT_EQ(s.jfrbrd, 11);
  const std::string out = r.output();
  EXPECT_NE(out.find("iiblkl,iiblkt=    8   20\njiblu(2)=    7\niiblwle(2),iiblwte(2)=    8   20\n"
                     "jiblu(1)=    7\niiblwle(1),iiblwte(1)=    8   20\n\n"),
            std::string::npos)
      << out;
  EXPECT_EQ(r.t.charvs.netnam(kBulb).trimmed(), "yacht bulb");
}

}  // namespace
}  // namespace tornev
