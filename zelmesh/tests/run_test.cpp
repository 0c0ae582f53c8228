// End-to-end runs of the built zelmesh in a fresh folder, the two names on
// its standard input: the printed lines, the smoothing on plane, flat and
// curved networks, the written file, and every error end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "support.hpp"

namespace {

using namespace zelmeshtest;
using shared::Point;

// Points stretched along i on every line j: x = 4 s^2, y = 3 t; with a
// bump the interior points sit at s + bump sin(pi s) sin(pi t)/(ni - 1),
// t + the same/(nj - 1) instead.
Network stretched_plane(int ni, int nj, float bump = 0.0f) {
  return Network(ni, nj, [=](int i, int j) {
    float s = static_cast<float>(i - 1) / static_cast<float>(ni - 1);
    float t = static_cast<float>(j - 1) / static_cast<float>(nj - 1);
    if (i > 1 && i < ni && j > 1 && j < nj) {
      const float pi = std::acos(-1.0f), d = bump * std::sin(pi * s) * std::sin(pi * t);
      s += d / static_cast<float>(ni - 1), t += d / static_cast<float>(nj - 1);
    }
    return Point{4.0f * s * s, 3.0f * t, 0.0f};
  });
}

Network read_output(const Folder& f, const std::string& name) {
  return read_network(f.read(name), name).n;
}

bool on_edge(const Network& n, int i, int j) { return i == 1 || j == 1 || i == n.imax || j == n.jmax; }

void expect_edges_identical(const Network& in, const Network& out) {
  for (int j = 1; j <= in.jmax; ++j)
    for (int i = 1; i <= in.imax; ++i) {
      if (!on_edge(in, i, j)) continue;
      EXPECT_EQ(out.at(i, j).x, in.at(i, j).x) << i << " " << j;
      EXPECT_EQ(out.at(i, j).y, in.at(i, j).y) << i << " " << j;
      EXPECT_EQ(out.at(i, j).z, in.at(i, j).z) << i << " " << j;
    }
}

TEST(ZelmeshRun, PromptsEchoTableAndWrittenLine) {
  Folder f;
  f.write("in.dat", network_file(stretched_plane(10, 10), "  stretched plane  "));
  // Trailing blanks of a typed name are dropped.
  const Result r = run_zelmesh(f, "in.dat   \nout.dat\n");
  ASSERT_EQ(r.status, 0) << r.output;
  const auto lines = lines_of(r.output);
  ASSERT_EQ(lines.size(), 7u + 400u);
  EXPECT_EQ(lines[0], "enter input filename of mesh to be refined");
  EXPECT_EQ(lines[1], "reading input file in.dat");
  EXPECT_EQ(lines[2], "input mesh description =   stretched plane");
  EXPECT_EQ(lines[3], "input mesh size imax,jmax =    10   10");
  EXPECT_EQ(lines[4], " iter     omega       resrms       resmax");
  EXPECT_EQ(lines[5].substr(0, 15), "    1   0.12500");
  // The ramp's repeated products end at 0.5 within their rounding.
  EXPECT_EQ(lines[5 + 199].substr(0, 5), "  200");
  EXPECT_NEAR(std::stod(lines[5 + 199].substr(5, 10)), 0.5, 5e-5);
  EXPECT_EQ(lines[5 + 399].substr(0, 5), "  400");
  EXPECT_EQ(lines[5 + 399].substr(5, 10), lines[5 + 199].substr(5, 10));
  EXPECT_EQ(lines[5 + 399].size(), 41u);
  EXPECT_EQ(lines[405], "enter output filename of refined mesh");
  EXPECT_EQ(lines[406], "writing output file out.dat");
}

// The table has niter = int(40 sqrt(imax jmax)) lines; omega starts at
// 0.125, never falls and is 0.5 (within the rounding of its repeated
// products) from line nramp = niter/2 on.
TEST(ZelmeshRun, IterationCountAndRelaxationSchedule) {
  struct Case {
    int ni, nj, niter, nramp;
  };
  for (const Case c : {Case{3, 3, 120, 60}, Case{21, 41, 1173, 586}}) {
    Folder f;
    f.write("in.dat", network_file(stretched_plane(c.ni, c.nj), "sizes"));
    const Result r = run_zelmesh(f, "in.dat\nout.dat\n");
    ASSERT_EQ(r.status, 0);
    const auto lines = lines_of(r.output);
    ASSERT_EQ(lines.size(), 7u + static_cast<std::size_t>(c.niter));
    double last = 0;
    for (int k = 1; k <= c.niter; ++k) {
      const std::string& l = lines[4 + static_cast<std::size_t>(k)];
      EXPECT_EQ(std::stoi(l.substr(0, 5)), k);
      const double omega = std::stod(l.substr(5, 10));
      EXPECT_GE(omega, last);
      if (k >= c.nramp) {
        EXPECT_NEAR(omega, 0.5, 5e-5) << k;
      }
      last = omega;
    }
    EXPECT_EQ(lines[5].substr(5, 10), "   0.12500");
  }
}

// Mean distance of the interior points from the uniform grid on the same
// corners.
double distance_from_uniform(const Network& n) {
  double sum = 0;
  for (int j = 2; j <= n.jmax - 1; ++j)
    for (int i = 2; i <= n.imax - 1; ++i) {
      const double ux = 4.0 * (i - 1) / (n.imax - 1), uy = 3.0 * (j - 1) / (n.jmax - 1);
      sum += std::hypot(n.at(i, j).x - ux, n.at(i, j).y - uy);
    }
  return sum / ((n.imax - 2) * (n.jmax - 2));
}

// A stretched plane with a disturbed interior settles with falling
// residuals and keeps its clustering: the smoothing does not pull it
// towards the uniform grid.
TEST(ZelmeshRun, StretchedPlaneKeepsItsClusteringWithFallingResiduals) {
  Folder f;
  const Network in = stretched_plane(15, 12, 0.6f);
  f.write("in.dat", network_file(in, "stretched"));
  const Result r = run_zelmesh(f, "in.dat\nout.dat\n");
  ASSERT_EQ(r.status, 0);
  const Network out = read_output(f, "out.dat");
  EXPECT_GT(distance_from_uniform(out), distance_from_uniform(in) - 0.005);
  expect_edges_identical(in, out);
  const auto lines = lines_of(r.output);
  const double first = std::stod(lines[5].substr(15, 13));
  const double final = std::stod(lines[lines.size() - 3].substr(15, 13));
  EXPECT_LT(final, first / 10.0);
  for (const Point& p : out.p) EXPECT_EQ(p.z, 0.0f);
}

// A flat network (the plane y = 0, a ring sector with a pole-free inner
// arc): every point stays exactly in the plane, the edges bit for bit.
TEST(ZelmeshRun, FlatNetworkStaysExactlyFlat) {
  Folder f;
  const Network in(13, 9, [](int i, int j) {
    const float r = 1.0f + 0.2f * static_cast<float>((i - 1) * (i - 1)) / 12.0f;
    const float a = 0.15f * static_cast<float>(j - 1);
    return Point{r * std::cos(a), 0.0f, r * std::sin(a)};
  });
  f.write("in.dat", network_file(in, "ring sector"));
  ASSERT_EQ(run_zelmesh(f, "in.dat\nout.dat\n").status, 0);
  const Network out = read_output(f, "out.dat");
  for (const Point& p : out.p) EXPECT_EQ(p.y, 0.0f);
  expect_edges_identical(in, out);
  bool moved = false;
  for (std::size_t k = 0; k < in.p.size(); ++k) moved = moved || out.p[k].x != in.p[k].x;
  EXPECT_TRUE(moved);
}

// A patch of the cylinder y^2 + z^2 = 4, unevenly spaced: every point stays
// on the network's bilinear surface, between the chords of its cells and
// the cylinder.
TEST(ZelmeshRun, CylinderPatchPointsStayOnTheSurface) {
  Folder f;
  const int ni = 12, nj = 10;
  const float da = 0.12f;
  const Network in(ni, nj, [&](int i, int j) {
    const float a = da * static_cast<float>(j - 1);
    return Point{0.05f * static_cast<float>(i * i), 2.0f * std::cos(a), 2.0f * std::sin(a)};
  });
  f.write("in.dat", network_file(in, "cylinder"));
  ASSERT_EQ(run_zelmesh(f, "in.dat\nout.dat\n").status, 0);
  const Network out = read_output(f, "out.dat");
  expect_edges_identical(in, out);
  const float inner = 2.0f * std::cos(0.5f * da);
  for (const Point& p : out.p) {
    const float rho = std::hypot(p.y, p.z);
    EXPECT_GE(rho, inner - 1e-5f);
    EXPECT_LE(rho, 2.0f + 1e-5f);
    EXPECT_GE(p.x, 0.05f - 1e-6f);
    EXPECT_LE(p.x, 0.05f * ni * ni + 1e-5f);
  }
}

// The network of a hull with a freeboard row count in columns 11 to 15:
// the output keeps it there, the description starts in column 21, one
// point of 48 columns per record, and the file reads back as a database
// network; the input's layout of values over lines does not matter.
TEST(ZelmeshRun, WrittenFileKeepsHeaderColumnsAndReadsBack) {
  const Network in = stretched_plane(6, 5);
  std::string outputs[3];
  for (int per_line : {1, 3, 90}) {
    Folder f;
    f.write("hull.dat", network_file(in, "  hull with freeboard", "    4     ", per_line));
    ASSERT_EQ(run_zelmesh(f, "hull.dat\nhull.out\n").status, 0);
    const std::string text = f.read("hull.out");
    const auto lines = lines_of(text);
    ASSERT_EQ(lines.size(), 31u);
    EXPECT_EQ(lines[0], "    6    5    4       hull with freeboard");
    for (std::size_t k = 1; k < lines.size(); ++k) EXPECT_EQ(lines[k].size(), 48u);
    EXPECT_EQ(lines[1], "  0.00000000E+00  0.00000000E+00  0.00000000E+00");
    const ReadBack b = read_network(text, "hull.out");
    EXPECT_EQ(b.n.imax, 6);
    EXPECT_EQ(b.n.jmax, 5);
    EXPECT_EQ(b.descr, "  hull with freeboard");
    ASSERT_EQ(b.n.p.size(), 30u);
    outputs[per_line == 1 ? 0 : per_line == 3 ? 1 : 2] = text;
  }
  EXPECT_EQ(outputs[0], outputs[1]);
  EXPECT_EQ(outputs[1], outputs[2]);
}

// The output may name the input file, an existing longer output is
// replaced by the new records alone, and an output named by a link
// replaces the file the link points to, the link staying.
TEST(ZelmeshRun, OutputReplacesTheInputOrAnOlderFile) {
  Folder f;
  const Network in = stretched_plane(5, 4);
  f.write("mesh.dat", network_file(in, "self"));
  f.write("old.dat", std::string(5000, 'x') + "\n");
  std::filesystem::create_symlink("old.dat", f.path() / "link.dat");
  ASSERT_EQ(run_zelmesh(f, "mesh.dat\nmesh.dat\n").status, 0);
  EXPECT_EQ(lines_of(f.read("mesh.dat")).size(), 21u);
  EXPECT_EQ(lines_of(f.read("mesh.dat"))[0], "    5    4          self");
  EXPECT_NE(f.read("mesh.dat"), network_file(in, "self"));
  ASSERT_EQ(run_zelmesh(f, "mesh.dat\nlink.dat\n").status, 0);
  EXPECT_TRUE(std::filesystem::is_symlink(f.path() / "link.dat"));
  EXPECT_EQ(lines_of(f.read("old.dat")).size(), 21u);
}

// Coincident points (a pole at i = 1) leave fixed without a tangent plane
// there: a warning names the count and the first point, the run goes on
// and writes finite points.
TEST(ZelmeshRun, PoleNetworkWarnsAndStaysFinite) {
  Folder f;
  const Network in(9, 7, [](int i, int j) {
    const float r = 0.5f * static_cast<float>(i - 1), a = 0.2f * static_cast<float>(j - 1);
    return Point{r * std::cos(a), r * std::sin(a), 0.1f * r * r};
  });
  f.write("in.dat", network_file(in, "disc"));
  const Result r = run_zelmesh(f, "in.dat\nout.dat\n");
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(lines_of(r.output)[4],
            "warning: coincident points leave       7 points without base controls (set to 0), the "
            "first at i,j=    1    1");
  const Network out = read_output(f, "out.dat");
  for (const Point& p : out.p) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
  expect_edges_identical(in, out);
}

// Every error end: its message as the last line, a non-zero status, no
// output file.
TEST(ZelmeshRun, ErrorEndsPrintTheirMessageAndExitNonZero) {
  const std::string good = network_file(stretched_plane(4, 3), "good");
  std::string short_file = good.substr(0, good.size() - 30);
  std::string letters = good;
  letters.replace(letters.find('\n') + 1, 1, "1x");
  std::string nan_value = good;
  nan_value.replace(nan_value.find('\n') + 1, 1, "NaN");
  struct Case {
    const char* what;
    std::string file;  // in.dat; empty: no file
    std::string input;
    std::string message;
    bool echoed;  // the three echo lines came before the message
  };
  const std::string long_name(1025, 'a');
  const Case cases[] = {
      {"missing file", "", "in.dat\nout.dat\n", "error opening input file in.dat", false},
      {"device as input", "", "/dev/zero\nout.dat\n", "error opening input file /dev/zero", false},
      {"folder as input", "", ".\nout.dat\n", "error opening input file .", false},
      {"empty file", "@", "in.dat\nout.dat\n", "premature end-of-file reading input file in.dat", false},
      {"blank header", "\n", "in.dat\nout.dat\n",
       "error: mesh size imax,jmax =    0    0 below 3 in input file in.dat", false},
      {"short file", short_file, "in.dat\nout.dat\n", "premature end-of-file reading input file in.dat", true},
      {"letter in a size", "    4   1x\n", "in.dat\nout.dat\n", "error reading input file in.dat", false},
      {"letters in a number", letters, "in.dat\nout.dat\n", "error reading input file in.dat", true},
      {"NaN coordinate", nan_value, "in.dat\nout.dat\n", "error reading input file in.dat", true},
      {"size below 3", "    2    5\n", "in.dat\nout.dat\n",
       "error: mesh size imax,jmax =    2    5 below 3 in input file in.dat", false},
      {"blank size", "    4\n", "in.dat\nout.dat\n",
       "error: mesh size imax,jmax =    4    0 below 3 in input file in.dat", false},
      {"absurd sizes", "9999999999\n", "in.dat\nout.dat\n",
       "error: mesh size imax,jmax =9999999999 above 16777216 points in input file in.dat", false},
      {"no input name", good, "", "error: end of standard input before the input filename", false},
      {"no output name", good, "in.dat\n", "error: end of standard input before the output filename", true},
      {"input name too long", good, long_name + "\nout.dat\n",
       "error: input filename longer than 1024 characters", false},
      {"output name too long", good, "in.dat\n" + long_name + "\n",
       "error: output filename longer than 1024 characters", true},
      {"output folder missing", good, "in.dat\nnowhere/out.dat\n",
       "error opening output file nowhere/out.dat", true},
      {"blank output name", good, "in.dat\n   \n", "error opening output file ", true},
  };
  for (const Case& c : cases) {
    Folder f;
    if (c.file == "@") f.write("in.dat", "");
    else if (!c.file.empty()) f.write("in.dat", c.file);
    const Result r = run_zelmesh(f, c.input);
    EXPECT_NE(r.status, 0) << c.what;
    const auto lines = lines_of(r.output);
    ASSERT_FALSE(lines.empty()) << c.what;
    EXPECT_EQ(lines.back(), c.message) << c.what;
    EXPECT_EQ(r.output.find("reading input file in.dat\n") != std::string::npos &&
                  r.output.find("input mesh size") != std::string::npos,
              c.echoed)
        << c.what;
    EXPECT_FALSE(f.exists("out.dat")) << c.what;
    EXPECT_EQ(f.read("in.dat"), c.file == "@" ? "" : c.file) << c.what;
  }
}

// A network that does not give all its points (a "/" or null values end
// them early) or whose coordinates are beyond what the smoothing's
// arithmetic can square and sum is refused as a file that cannot be read,
// after the echo lines and before anything is smoothed.
TEST(ZelmeshRun, NetworksWithoutTheirPointsOrBeyondTheBoundAreRefusedUnsmoothed) {
  const std::string good = network_file(stretched_plane(5, 4), "net");
  const std::size_t second = good.find('\n') + 1;
  const auto first_point = [&](const std::string& line) {
    return good.substr(0, second) + line + good.substr(good.find('\n', second));
  };
  const std::string cases[] = {
      good.substr(0, good.find('\n', good.find('\n', second) + 1) + 1) + "/\n" +
          good.substr(good.find('\n', good.find('\n', second) + 1) + 1),
      first_point("0.,,0."),
      first_point("1.0E+30 0. 0."),
      first_point("0. -1.5E+06 0."),
  };
  for (const std::string& file : cases) {
    Folder f;
    f.write("in.dat", file);
    const Result r = run_zelmesh(f, "in.dat\nout.dat\n");
    EXPECT_EQ(r.status, 1) << file;
    const auto lines = lines_of(r.output);
    ASSERT_EQ(lines.size(), 5u) << r.output;
    EXPECT_EQ(lines[3], "input mesh size imax,jmax =     5    4");
    EXPECT_EQ(lines[4], "error reading input file in.dat");
    EXPECT_FALSE(f.exists("out.dat"));
  }
}

// A header that gives millions of points in a file that holds none is
// refused at the end of the file, in the memory of the network's arrays
// and of the values looked for (about 220 MB for these 9.1 million points).
TEST(ZelmeshRun, AHeaderOfMillionsOfPointsWithoutThemEndsWithinTheMemoryOfItsNetwork) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizers' shadow memory does not fit an address-space limit";
#endif
  Folder f;
  f.write("in.dat", "91999   99\n");
  const Result r = run_zelmesh(f, "in.dat\nout.dat\n", 0, 600 * 1024);
  EXPECT_EQ(r.status, 1) << r.output;
  const auto lines = lines_of(r.output);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "premature end-of-file reading input file in.dat") << r.output;
  EXPECT_FALSE(f.exists("out.dat"));
}

// Coordinates up to the bound, and very small ones, smooth to residuals
// that are numbers on every line of the table.
TEST(ZelmeshRun, ResidualsAreNumbersAtTheEndsOfTheCoordinateRange) {
  for (const float scale : {2.5e5f, 1.0e-30f}) {
    Network in = stretched_plane(8, 7, 0.4f);
    const float offset = scale > 1.0f ? -1.0e6f : 0.0f;  // x from -1e6 to 0
    for (Point& p : in.p) p = Point{scale * p.x + offset, scale * p.y, scale * p.x * p.y / 12.0f};
    Folder f;
    f.write("in.dat", network_file(in, "scaled"));
    const Result r = run_zelmesh(f, "in.dat\nout.dat\n");
    ASSERT_EQ(r.status, 0) << scale << "\n" << r.output;
    EXPECT_EQ(r.output.find("NaN"), std::string::npos) << scale;
    EXPECT_EQ(r.output.find("Inf"), std::string::npos) << scale;
  }
}

// A write that fails part way (the file size limit of the shell) loses
// neither the older output nor the input, and leaves no temporary file.
TEST(ZelmeshRun, FailedWriteKeepsTheOlderOutput) {
  Folder f;
  const std::string in = network_file(stretched_plane(20, 20), "large enough");
  f.write("in.dat", in);
  f.write("out.dat", "older output\n");
  const Result r = run_zelmesh(f, "in.dat\nout.dat\n", 8);
  EXPECT_NE(r.status, 0);
  EXPECT_EQ(lines_of(r.output).back(), "error writing output file out.dat");
  EXPECT_EQ(f.read("out.dat"), "older output\n");
  EXPECT_EQ(f.read("in.dat"), in);
  for (const auto& e : std::filesystem::directory_iterator(f.path()))
    EXPECT_NE(e.path().filename().string().rfind(".zelmesh", 0), 0u) << e.path();
}

}  // namespace
