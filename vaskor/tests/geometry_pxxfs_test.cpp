// The previous free surface from the file pxxfs: the exact normals of
// tilted surfaces, the layouts the reader accepts, and every failure with
// its message and the fall back to the panel geometry.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "geometry_fixture.hpp"
#include "phases.hpp"
#include "shared/records.hpp"
#include "support/run_case.hpp"

namespace vaskor::test {
namespace {

using geomfix::joined;
using geomfix::PanelModel;
using geomfix::quad;

// Two free-surface networks: 2 by 1 panels (a zone of 3 by 2 points) and
// 1 by 2 panels (2 by 3 points), i along x and j along z; then a hull.
std::vector<Network> surface_networks() {
  // Panels are numbered through the networks in order: star holds 1 and 2, port 3 and 4, the hull
  // 5. The loops over kp = 1 to 4 below therefore cover just the free surface. Port spans z = 2 to
  // 4, so its zone has to be written with z0 = 2.
  return {grid(1, "star", 3, 2,
               [](int i, int j) {
                 return Point{i - 1.0, 0, j - 1.0};
               }),
          grid(1, "port", 2, 3,
               [](int i, int j) {
                 return Point{i - 1.0, 0, j + 1.0};
               }),
          quad(2, {0, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}, "hull")};
}

// The surfaces written to the file: computed ycp = 0.1 x - 0.2 z with
// corner y = 7 + x, smoothed ycp = 0.3 x + 0.05 z with corner y = -2.
constexpr double kA1 = 0.1, kB1 = -0.2, kA2 = 0.3, kB2 = 0.05;

using PointValues = std::array<double, 8>;
using Surface = std::function<PointValues(double x, double z)>;

PointValues tilted_values(double x, double z) {
  return {x, 7 + x, z, kA1 * x + kB1 * z, x, -2, z, kA2 * x + kB2 * z};
}

// One zone: its line, its size line and its points with the given format.
std::string zone(const std::string& title, int ni, int nj, double z0, const Surface& f,
                 const std::string& format = "(1p8e16.8)", const std::string& size = "") {
  // A size passed by the caller replaces the size line only. The points still follow ni and nj, so
  // a damaged size line can be tested over sound values.
  std::string t = "ZONE T=\"" + title + "\",\n";
  t += size.empty() ? shared::fmt("(a,i3,a,i3)", "I=", ni, ", J=", nj) : size + "\n";
  // The order is i fastest, then j, with all eight values of a point together. A zone of 3 by 2
  // points gives 48 values, which the default format puts on 6 lines, one point a line.
  std::vector<float> v;
  for (int j = 1; j <= nj; ++j)
    for (int i = 1; i <= ni; ++i)
      for (double x : f(i - 1.0, j - 1.0 + z0)) v.push_back(static_cast<float>(x));
  return t + shared::format_records(format, shared::FList(v));
}

const std::string kHead =
    "TITLE = \"free-surface pressures\"\n"
    "VARIABLES = xsurf, ysurf, zsurf, pnsurf, xsmth, ysmth, zsmth, pnsmth\n";

// The counts and z0 of the two zones have to agree with surface_networks, since the checks compare
// the loaded x and z with the panel corners.
std::string good_file(const std::string& format = "(1p8e16.8)") {
  return kHead + zone("free-surface star", 3, 2, 0, tilted_values, format) +
         zone("free-surface port", 2, 3, 2, tilted_values, format);
}

// Holds one model and one case folder, so a new object for each case keeps arrays and files of an
// earlier case out of the next.
struct SurfaceRun {
  PanelModel m{surface_networks()};
  TempDir dir;
  // The pxxfs lines printed, after the panel geometry is in place.
  std::vector<std::string> read(const std::string* file, const std::string& fail = "") {
    // The panel arrays must be filled first: the fallback copies them, and the checks use them as
    // the reference.
    panels(m.s);
    // Drops what panels printed, so that the returned lines can be compared whole with the
    // expected pxxfs output.
    m.out.str("");
    // A null pointer leaves the folder without a pxxfs file, which is a different case from a
    // damaged one.
    if (file) dir.write("pxxfs", *file);
    m.s.workdir = dir.path().string();
    m.s.fail_allocation_of = fail;
    pxxfs(m.s);
    return lines_of(m.text());
  }
};

const std::vector<std::string> kOpen = {
    " input smoothed, computed free-surface pressure file pxxfs"};
// The progress lines of one zone in printing order. Zero-area warnings come between the third and
// the fourth, which is why one test below takes only the first three from here.
const std::vector<std::string> kZone = {"allocating memory", "allocated memory",
                                        "finished reading coordinates", "arrays loaded"};
const std::string kFallback = " warning in pxxfs: setting pxxfs arrays to panel arrays";

// Builds the whole output of a successful read. An empty title leaves no trailing blank after
// "zone".
std::vector<std::string> loaded(const std::vector<std::string>& titles) {
  std::vector<std::string> l = kOpen;
  for (const auto& t : titles) {
    l.push_back(t.empty() ? " input next zone" : " input next zone " + t);
    l.insert(l.end(), kZone.begin(), kZone.end());
  }
  return l;
}

std::vector<std::string> both_zones() { return loaded({"free-surface star", "free-surface port"}); }

// A surface ycp = a x + b z has the unit normal (a, -1, b) / sqrt(1 + a^2 + b^2). For the computed
// surface the root is sqrt(1.05) = 1.0247, giving about (0.0976, -0.9759, -0.1952). The smoothed
// one gives about (0.2870, -0.9567, 0.0478).
void expect_tilted(const State& s) {
  const auto& p = s.pans;
  const double n1 = std::sqrt(1 + kA1 * kA1 + kB1 * kB1), n2 = std::sqrt(1 + kA2 * kA2 + kB2 * kB2);
  for (int kp = 1; kp <= 4; ++kp) {
    EXPECT_NEAR(p.ennxfs(kp), kA1 / n1, 1e-6) << kp;
    EXPECT_NEAR(p.ennyfs(kp), -1 / n1, 1e-6) << kp;
    EXPECT_NEAR(p.ennzfs(kp), kB1 / n1, 1e-6) << kp;
    EXPECT_NEAR(p.ennxsm(kp), kA2 / n2, 1e-6) << kp;
    EXPECT_NEAR(p.ennysm(kp), -1 / n2, 1e-6) << kp;
    EXPECT_NEAR(p.ennzsm(kp), kB2 / n2, 1e-6) << kp;
    for (int c = 1; c <= 4; ++c) {
      // The corners are small whole numbers, which pass through the text format unchanged, so x
      // and z can be compared exactly. The ycp values are rounded decimals and need a tolerance.
      const float x = p.x(kp, c), z = p.z(kp, c);
      EXPECT_EQ(p.xfs(kp, c), x);
      EXPECT_EQ(p.zfs(kp, c), z);
      EXPECT_NEAR(p.yfs(kp, c), 7 + x, 1e-6);
      EXPECT_NEAR(p.ycpfs(kp, c), kA1 * x + kB1 * z, 1e-6);
      EXPECT_EQ(p.xsm(kp, c), x);
      EXPECT_EQ(p.ysm(kp, c), -2.0f);
      EXPECT_NEAR(p.ycpsm(kp, c), kA2 * x + kB2 * z, 1e-6);
    }
  }
}

// After the fallback both surfaces equal the panels. The comparisons are exact because the values
// are taken over, not recomputed; ycp becomes the panel's corner y, and the normal is the third
// vector of ant.
void expect_panel_geometry(const State& s) {
  const auto& p = s.pans;
  for (int kp = 1; kp <= 4; ++kp) {
    for (int c = 1; c <= 4; ++c) {
      EXPECT_EQ(p.xfs(kp, c), p.x(kp, c));
      EXPECT_EQ(p.xsm(kp, c), p.x(kp, c));
      EXPECT_EQ(p.yfs(kp, c), p.y(kp, c));
      EXPECT_EQ(p.ysm(kp, c), p.y(kp, c));
      EXPECT_EQ(p.zfs(kp, c), p.z(kp, c));
      EXPECT_EQ(p.zsm(kp, c), p.z(kp, c));
      EXPECT_EQ(p.ycpfs(kp, c), p.y(kp, c));
      EXPECT_EQ(p.ycpsm(kp, c), p.y(kp, c));
    }
    EXPECT_EQ(p.ennxfs(kp), p.ant(kp, 1, 3));
    EXPECT_EQ(p.ennyfs(kp), p.ant(kp, 2, 3));
    EXPECT_EQ(p.ennzfs(kp), p.ant(kp, 3, 3));
    EXPECT_EQ(p.ennxsm(kp), p.ant(kp, 1, 3));
    EXPECT_EQ(p.ennysm(kp), p.ant(kp, 2, 3));
    EXPECT_EQ(p.ennzsm(kp), p.ant(kp, 3, 3));
  }
}

TEST(GeometryPxxfs, TiltedSurfacesGiveTheirExactNormals) {
  SurfaceRun r;
  const std::string file = good_file();
  // Comparing the complete output also proves that no warning or fallback line was added to a good
  // read.
  EXPECT_EQ(r.read(&file), both_zones());
  expect_tilted(r.m.s);
}

struct Layout {
  const char* name;
  std::string file;
  std::vector<std::string> output;
};

// Other layouts that the reader takes the same way.
TEST(GeometryPxxfs, AcceptedLayouts) {
  const std::string star = zone("free-surface star", 3, 2, 0, tilted_values);
  const std::string port = zone("free-surface port", 2, 3, 2, tilted_values);
  // With three values a line a point runs across line ends, and on one line a zone is 48 fields of
  // 16 columns. The extra zone would fail on its size line if it were read, so reading must end
  // after one zone for each free-surface network. The swapped titles show that zones are matched
  // to networks by position: the title is only printed.
  const std::vector<Layout> layouts = {
      {"three values a line", good_file("(1p3e16.8)"), both_zones()},
      {"a zone on one line", good_file("(1p100e16.8)"), both_zones()},
      {"lines before the title, zones after the last",
       "# written by hand\n" + good_file() + "ZONE T=\"extra\",\nnot a size line\n", both_zones()},
      {"size line without blanks",
       kHead + zone("free-surface star", 3, 2, 0, tilted_values, "(1p8e16.8)", "I=3,J=2") + port,
       both_zones()},
      {"empty title", kHead + zone("", 3, 2, 0, tilted_values) + port, loaded({"", "free-surface port"})},
      {"titles in the other order",
       kHead + zone("free-surface port", 3, 2, 0, tilted_values) +
           zone("free-surface star", 2, 3, 2, tilted_values),
       loaded({"free-surface port", "free-surface star"})},
  };
  for (const auto& l : layouts) {
    SCOPED_TRACE(l.name);
    SurfaceRun r;
    EXPECT_EQ(r.read(&l.file), l.output);
    expect_tilted(r.m.s);
  }
}

TEST(GeometryPxxfs, CornerHeightsDoNotTurnTheNormals) {
  SurfaceRun r;
  // Both ycp are constant, 0.5 and -1.5, while the corner y varies as 3x - z and x z. The normals
  // must come from ycp alone, so they are exactly (0, -1, 0); normals taken from the corner
  // heights would be tilted.
  const auto flat = [](double x, double z) {
    return PointValues{x, 3 * x - z, z, 0.5, x, x * z, z, -1.5};
  };
  const std::string file = kHead + zone("a", 3, 2, 0, flat) + zone("b", 2, 3, 2, flat);
  EXPECT_EQ(r.read(&file), loaded({"a", "b"}));
  for (int kp = 1; kp <= 4; ++kp) {
    EXPECT_EQ(r.m.s.pans.ennxfs(kp), 0.0f);
    EXPECT_EQ(r.m.s.pans.ennyfs(kp), -1.0f);
    EXPECT_EQ(r.m.s.pans.ennzfs(kp), 0.0f);
    EXPECT_EQ(r.m.s.pans.ennysm(kp), -1.0f);
  }
}

TEST(GeometryPxxfs, CoincidentPointsWarnAndGiveZeroNormals) {
  SurfaceRun r;
  // Every point of a zone coincides, so each panel has zero area on both surfaces. The normal has
  // to be left at zero, as there is no length to divide by.
  const auto point = [](double, double) { return PointValues{1, 1, 1, 1, 2, 2, 2, 2}; };
  const std::string file = kHead + zone("a", 3, 2, 0, point) + zone("b", 2, 3, 2, point);
  std::vector<std::string> want = kOpen;
  // The panel number is printed five columns wide; the four blanks here hold for one-digit numbers
  // only.
  const auto warnings = [](int kp) {
    const std::string k = "    " + std::to_string(kp);
    return std::vector<std::string>{" warning from pxxfs: panel" + k + " sqrt(areafs) < eps",
                                    " warning from pxxfs: panel" + k + " sqrt(areasm) < eps"};
  };
  for (int zn = 0; zn < 2; ++zn) {
    want.push_back(zn == 0 ? " input next zone a" : " input next zone b");
    want.insert(want.end(), kZone.begin(), kZone.begin() + 3);
    // Zone zn holds panels 2 zn + 1 and 2 zn + 2: 1 and 2 for zone a, 3 and 4 for zone b. Each
    // panel warns for the computed surface first, then for the smoothed one.
    for (int kp = 2 * zn + 1; kp <= 2 * zn + 2; ++kp) want = joined(want, warnings(kp));
    want.push_back("arrays loaded");
  }
  EXPECT_EQ(r.read(&file), want);
  for (int kp = 1; kp <= 4; ++kp) {
    EXPECT_EQ(r.m.s.pans.ennxfs(kp), 0.0f);
    EXPECT_EQ(r.m.s.pans.ennyfs(kp), 0.0f);
    EXPECT_EQ(r.m.s.pans.ennzsm(kp), 0.0f);
  }
}

// One failing read; fail_allocation is handed to read and names the array whose allocation is to
// fail.
struct PxxfsFailure {
  const char* name;
  std::string file;
  std::vector<std::string> messages;  // after the opening line and before the fallback
  std::string fail_allocation = "";
};

// Every defect of the file: its message, then the fallback to the panel
// geometry for every network, zones read before included.
TEST(GeometryPxxfs, DefectsFallBackToThePanels) {
  const std::string star = zone("free-surface star", 3, 2, 0, tilted_values);
  const std::string port = zone("free-surface port", 2, 3, 2, tilted_values);
  const std::vector<std::string> star_loaded = joined({" input next zone free-surface star"}, kZone);
  const std::string parse = " error, attempting to parse line in file pxxfs";
  const std::string eof = " error, end-of-file reached in file pxxfs";
  // the star zone without its sixth point
  const std::string star_short = star.substr(0, star.rfind('\n', star.size() - 2) + 1);
  const std::vector<PxxfsFailure> cases = {
      {"only one zone", kHead + star, joined(star_loaded, {eof})},
      {"ifsi too large in the second zone",
       kHead + star + zone("free-surface port", 3, 3, 2, tilted_values),
       joined(star_loaded, {" input next zone free-surface port",
                            "error in pxxfs: ifsi=    3 .ne. nrow(n)+1=    2"})},
      {"both counts wrong",
       kHead + zone("free-surface star", 4, 3, 0, tilted_values) + port,
       {" input next zone free-surface star", "error in pxxfs: ifsi=    4 .ne. nrow(n)+1=    3"}},
      {"jfsi wrong",
       kHead + zone("free-surface star", 3, 3, 0, tilted_values) + port,
       {" input next zone free-surface star", "error in pxxfs: jfsi=    3 .ne. ncol(n)+1=    2"}},
      {"one double quote",
       kHead + "ZONE T=\"free-surface star,\nI=  3, J=  2\n",
       {parse, " at line       3 of file pxxfs"}},
      {"zone line of four letters",
       kHead + "ZONE\n" + star,
       {parse, " at line       3 of file pxxfs"}},
      {"lower-case size line",
       kHead + zone("free-surface star", 3, 2, 0, tilted_values, "(1p8e16.8)", "i=  3, j=  2") + port,
       {" input next zone free-surface star", parse, " at line       4 of file pxxfs"}},
      {"counts on the zone line",
       kHead + "ZONE T=\"free-surface star\", I=  3, J=  2\n" +
           shared::fmt("(1p8e16.8)", 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f),
       {" input next zone free-surface star", parse, " at line       4 of file pxxfs"}},
      {"short size line",
       kHead + zone("free-surface star", 3, 2, 0, tilted_values, "(1p8e16.8)", "I=3") + port,
       {" input next zone free-surface star", parse, " at line       4 of file pxxfs"}},
      {"empty ifsi",
       kHead + zone("free-surface star", 3, 2, 0, tilted_values, "(1p8e16.8)", "I=, J=  2") + port,
       {" input next zone free-surface star", parse, " at line       4 of file pxxfs"}},
      {"ifsi not a number",
       kHead + zone("free-surface star", 3, 2, 0, tilted_values, "(1p8e16.8)", "I=3x, J=  2") + port,
       {" input next zone free-surface star", parse, " at line       4 of file pxxfs"}},
      {"title line with a leading blank", " " + good_file(), {eof}},
      {"a zone short of one point",
       kHead + star_short + port,
       {" input next zone free-surface star", "allocating memory", "allocated memory",
        " error, attempting to read next input zone", " at line      10 of file pxxfs"}},
      {"values cut short at the end", kHead + star + port.substr(0, port.size() - 40),
       joined(star_loaded,
              {" input next zone free-surface port", "allocating memory", "allocated memory", eof})},
      {"a point grid that cannot be had",
       good_file(),
       {" input next zone free-surface star", "allocating memory",
        "error allocating ycpfsi(       3,       2)"},
       "ycpfsi"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SurfaceRun r;
    // The fallback line has to come last and once, even where the star zone was loaded before the
    // defect; the geometry check then shows that its values were replaced too.
    EXPECT_EQ(r.read(&c.file, c.fail_allocation), joined(joined(kOpen, c.messages), {kFallback}));
    expect_panel_geometry(r.m.s);
  }
}

TEST(GeometryPxxfs, NoFileOnlyWarns) {
  SurfaceRun r;
  // Without a file not even the opening line is printed, so the fallback warning is the entire
  // output.
  EXPECT_EQ(r.read(nullptr), std::vector<std::string>{kFallback});
  expect_panel_geometry(r.m.s);
}

}  // namespace
}  // namespace vaskor::test
