// The plot file: read back by a small Tecplot point-file parser of the
// test's own, checked column for column where the layout is fixed, and
// stopped with a message when a value or a zone size does not fit.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "output_fixture.hpp"
#include "phases.hpp"
#include "shared/stop.hpp"
#include "support/run_case.hpp"

namespace vaskor::test {
namespace {

using outfix::flat;
using outfix::OutputModel;

// ------------------------------------------------------------ reader

struct Zone {
  std::string title;
  int i = 0, j = 0;
  std::vector<std::vector<double>> points;  // i fastest, seven values each
};

struct PlotFile {
  std::string title, variables;
  std::vector<Zone> zones;
  std::vector<std::string> tail;
};

// Takes the text between the first pair of double quotes after `key`.
std::string quoted(const std::string& line, const std::string& key) {
  const auto k = line.find(key);
  const auto a = line.find('"', k + key.size());
  const auto b = line.find('"', a + 1);
  if (k == std::string::npos || a == std::string::npos || b == std::string::npos) throw std::runtime_error("no quoted text: " + line);
  return line.substr(a + 1, b - a - 1);
}

int number_after(const std::string& line, const std::string& key) {
  const auto k = line.find(key);
  if (k == std::string::npos) throw std::runtime_error("no " + key + " in " + line);
  return std::stoi(line.substr(k + key.size()));
}

PlotFile parse(const std::string& text) {
  const auto lines = lines_of(text);
  PlotFile f;
  std::size_t l = 0;
  f.title = quoted(lines.at(l++), "TITLE =");
  f.variables = lines.at(l++);
  while (l < lines.size() && lines[l].rfind("ZONE", 0) == 0) {
    Zone z;
    z.title = quoted(lines[l++], "T=");
    z.i = number_after(lines.at(l), "I=");
    z.j = number_after(lines.at(l++), "J=");
    for (int p = 0; p < z.i * z.j; ++p) {
      std::istringstream in(lines.at(l++));
      std::vector<double> v(7);
      for (double& x : v)
        if (!(in >> x)) throw std::runtime_error("short point line");
      std::string extra;
      if (in >> extra) throw std::runtime_error("more than seven values on a point line");
      z.points.push_back(v);
    }
    f.zones.push_back(z);
  }
  while (l < lines.size()) f.tail.push_back(lines[l++]);
  return f;
}

// ------------------------------------------------------------ model

// Networks with corner values that name their panel and corner:
// u = k, v = c, w = -k, cp = k + c / 10.
struct PlotModel : OutputModel {
  explicit PlotModel(const std::vector<Network>& n) : OutputModel(n) {
    s.casech.title.assign("sphere test case");
    s.lforms.ndigl = 3;
    for (int k = 1; k <= s.nets.nsing; ++k)
      for (int c = 1; c <= 4; ++c) {
        s.post.uuc(k, c) = static_cast<float>(k);
        s.post.vuc(k, c) = static_cast<float>(c);
        s.post.wuc(k, c) = -static_cast<float>(k);
        s.post.puc(k, c) = static_cast<float>(k) + 0.1f * static_cast<float>(c);
      }
  }
  void workdir(const TempDir& d) { s.workdir = d.path().string(); }
  // Status of a tecout call: 0, or the status of its stop.
  int write() {
    try {
      tecout(s);
    } catch (const shared::Stop& stop) {
      return stop.status;
    }
    return 0;
  }
};

std::vector<Network> two_networks() {
  return {flat(1, "free-surface star", 4, 3, 0.5, 0.25), flat(2, "NET keel", 3, 4, 1.0, 1.0, 0.0, 10.0, -5.0),
          flat(11, "NET wake", 3, 2)};
}

TEST(OutputTecout, ReadsBackZoneByZone) {
  TempDir dir;
  PlotModel m(two_networks());
  m.workdir(dir);
  ASSERT_EQ(m.write(), 0);
  const PlotFile f = parse(dir.read("tecout"));
  EXPECT_EQ(f.title, "sphere test case");
  EXPECT_EQ(f.variables, "VARIABLES = x, y, z, u, v, w, cp");
  ASSERT_EQ(f.zones.size(), 2u);  // the wake never appears
  EXPECT_EQ(f.zones[0].title, "free-surface star");
  EXPECT_EQ(f.zones[1].title, "keel");
  const auto& n = m.s.nets;
  for (int z = 0; z < 2; ++z) {
    const int net = z + 1;
    const Zone& zone = f.zones[z];
    EXPECT_EQ(zone.i, n.nrow(net) + 1);
    EXPECT_EQ(zone.j, n.ncol(net) + 1);
    for (int j = 1; j <= zone.j; ++j)
      for (int i = 1; i <= zone.i; ++i) {
        // Grid point (i, j) is corner 1 of panel (i, j), corner 2 of the
        // last panel of its column on the last row, corner 4 of the last
        // column's panel on the last column, corner 3 at the far point.
        const int ip = std::min(i, n.nrow(net)), jp = std::min(j, n.ncol(net));
        const int c = i <= n.nrow(net) ? (j <= n.ncol(net) ? 1 : 4) : (j <= n.ncol(net) ? 2 : 3);
        const int k = m.panel(net, ip, jp);
        const auto& v = zone.points[static_cast<std::size_t>((j - 1) * zone.i + (i - 1))];
        EXPECT_NEAR(v[0], m.s.pans.x(k, c), 1e-3);
        EXPECT_NEAR(v[1], m.s.pans.y(k, c), 1e-3);
        EXPECT_NEAR(v[2], m.s.pans.z(k, c), 1e-3);
        EXPECT_EQ(v[3], k);
        EXPECT_EQ(v[4], c) << "zone " << z << " point " << i << "," << j;
        EXPECT_EQ(v[5], -k);
        EXPECT_NEAR(v[6], k + 0.1 * c, 1e-5);
      }
  }
  EXPECT_EQ(f.tail, (std::vector<std::string>{"TEXT X=0.05, Y=0.90,", "T=\"sphere test case\""}));
  EXPECT_NE(m.text().find(" tecout run time = "), std::string::npos);
}

TEST(OutputTecout, LayoutColumnForColumn) {
  TempDir dir;
  PlotModel m(two_networks());
  m.workdir(dir);
  ASSERT_EQ(m.write(), 0);
  const auto lines = lines_of(dir.read("tecout"));
  EXPECT_EQ(lines[0], "TITLE = \"sphere test case\"");
  EXPECT_EQ(lines[2], "ZONE T=\"free-surface star\",");
  EXPECT_EQ(lines[3], "I=  4, J=  3");
  // Point (2, 1) of the free surface: x = 0.5, corner 1 of panel 2.
  EXPECT_EQ(lines[5], "     0.500     0.000     0.000   2.00000   1.00000  -2.00000   2.10000");
  EXPECT_EQ(lines[5].size(), 70u);
  const std::size_t keel = 4 + 12;
  EXPECT_EQ(lines[keel], "ZONE T=\"keel\",");
  EXPECT_EQ(lines[keel + 1], "I=  3, J=  4");
  EXPECT_EQ(lines[keel + 2], "    10.000     0.000    -5.000   7.00000   1.00000  -7.00000   7.10000");
  EXPECT_EQ(lines.size(), keel + 2 + 12 + 2);
}

// The decimals of the coordinates follow ndigl, from 0 to 6.
TEST(OutputTecout, CoordinateDecimals) {
  struct Case {
    int ndigl;
    const char* x;
  };
  const Case cases[] = {{-1, "        0."}, {0, "        0."}, {3, "     0.000"}, {5, "   0.00000"}, {6, "  0.000000"}, {7, "  0.000000"}};
  for (const auto& t : cases) {
    TempDir dir;
    PlotModel m({flat(2, "hull", 2, 2)});
    m.workdir(dir);
    m.s.lforms.ndigl = t.ndigl;
    ASSERT_EQ(m.write(), 0);
    const auto lines = lines_of(dir.read("tecout"));
    EXPECT_EQ(lines[4].substr(0, 10), t.x) << "ndigl " << t.ndigl;
    EXPECT_EQ(lines[4].size(), 70u);
  }
}

TEST(OutputTecout, ZoneTitles) {
  struct Case {
    const char* name;
    const char* title;
  };
  const Case cases[] = {{"NET keel", "keel"}, {"net hull  ", "hull"}, {"Net rudder", "Net rudder"}, {"nEt x", "nEt x"},
                        {"NET ", "NET"},      {"net", "net"},          {"NETwork", "NETwork"},       {"net  a", " a"}};
  for (const auto& t : cases) {
    TempDir dir;
    PlotModel m({flat(2, t.name, 2, 2)});
    m.workdir(dir);
    ASSERT_EQ(m.write(), 0);
    EXPECT_EQ(lines_of(dir.read("tecout"))[2], std::string("ZONE T=\"") + t.title + "\",") << t.name;
  }
}

TEST(OutputTecout, BlankTitleAndLargeNetwork) {
  TempDir dir;
  PlotModel m({flat(2, "hull", 41, 21)});
  m.workdir(dir);
  m.s.casech.title.assign("");
  m.s.post.wuc.fill(0.0f);  // -800 would fill its field
  ASSERT_EQ(m.write(), 0);
  const auto lines = lines_of(dir.read("tecout"));
  EXPECT_EQ(lines[0], "TITLE = \"\"");
  EXPECT_EQ(lines[3], "I= 41, J= 21");
  EXPECT_EQ(lines.size(), 4u + 861u + 2u);
  EXPECT_EQ(lines.back(), "T=\"\"");
}

// Values and sizes that the fixed fields cannot hold stop the run with a
// message, and no number reaches the file.
TEST(OutputTecout, ValuesThatDoNotFitStop) {
  struct Case {
    const char* what;
    float x, u, cp;
    const char* message;
  };
  const float nan = std::nanf("");
  const Case cases[] = {
      {"coordinate too wide", 1.0e8f, 0, 0, " network    1 point i=    1 j=    1: x =   1.00000E+08 does not fit its field of the plot file"},
      {"velocity filling its field", 0, 1234.5f, 0, " network    1 point i=    1 j=    1: u =   1.23450E+03 does not fit its field of the plot file"},
      {"pressure not a number", 0, 0, nan, ": cp =           NaN does not fit"},
  };
  for (const auto& t : cases) {
    TempDir dir;
    PlotModel m({flat(2, "hull", 2, 2)});
    m.workdir(dir);
    m.s.pans.x(1, 1) = t.x;
    m.s.post.uuc(1, 1) = t.u;
    m.s.post.puc(1, 1) = t.cp;
    EXPECT_EQ(m.write(), 1) << t.what;
    EXPECT_NE(m.text().find(" error in tecout:"), std::string::npos) << t.what;
    EXPECT_NE(m.text().find(t.message), std::string::npos) << t.what << "\n" << m.text();
    EXPECT_EQ(dir.read("tecout"), "") << t.what;
  }
}

// A double quote in the case title or a network name would end its quoted
// title early: the run stops instead of writing a file no reader can parse.
TEST(OutputTecout, DoubleQuoteInATitleStops) {
  struct Case {
    const char* title;
    const char* name;
    const char* message;
  };
  const Case cases[] = {
      {"the \"fast\" boat", "hull", " the case title holds a double quote"},
      {"plain", "NET ke\"el", " the name of network 1 holds a double quote"},
  };
  for (const auto& t : cases) {
    TempDir dir;
    PlotModel m({flat(2, t.name, 2, 2)});
    m.workdir(dir);
    m.s.casech.title.assign(t.title);
    EXPECT_EQ(m.write(), 1) << t.title;
    EXPECT_NE(m.text().find(std::string(" error in tecout:\n") + t.message), std::string::npos) << m.text();
    EXPECT_EQ(dir.read("tecout"), "") << t.title;
  }
}

// A value that fills its ten columns fits at the start of a line, but
// anywhere else it would run into the field before it.
TEST(OutputTecout, FullFieldFitsOnlyAtTheStartOfTheLine) {
  for (bool first : {true, false}) {
    SCOPED_TRACE(first ? "x" : "y");
    TempDir dir;
    PlotModel m({flat(2, "hull", 2, 2)});
    m.workdir(dir);
    m.s.lforms.ndigl = 6;
    (first ? m.s.pans.x(1, 1) : m.s.pans.y(1, 1)) = -10.5f;
    EXPECT_EQ(m.write(), first ? 0 : 1);
    if (first)
      EXPECT_EQ(lines_of(dir.read("tecout"))[4].substr(0, 20), "-10.500000  0.000000");
    else
      EXPECT_NE(m.text().find(" point i=    1 j=    1: y =  -1.05000E+01 does not fit"), std::string::npos) << m.text();
  }
}

TEST(OutputTecout, ZoneOfAThousandPointsStops) {
  TempDir dir;
  PlotModel m({flat(2, "hull", 1000, 2, 0.001)});
  m.workdir(dir);
  EXPECT_EQ(m.write(), 1);
  EXPECT_NE(m.text().find(" network    1 has I=    1000, J=       2 points; the plot file takes at most 999 in each direction"), std::string::npos)
      << m.text();
  EXPECT_EQ(dir.read("tecout"), "");
}

// The grid points of a network without panels have no panel corner to
// take their values from.
TEST(OutputTecout, NetworkWithoutPanelsStops) {
  TempDir dir;
  PlotModel m({flat(2, "empty", 1, 3), flat(2, "hull", 2, 2)});
  m.workdir(dir);
  EXPECT_EQ(m.write(), 1);
  EXPECT_NE(m.text().find(" error in tecout:\n network    1 has no panels; nrow, ncol =       0       2"), std::string::npos) << m.text();
}

}  // namespace
}  // namespace vaskor::test
