// The span loads of a thin vertical foil with known pressures: the file's
// heading and network block line for line, the printed planform summary,
// the mirror-image blocks with ground-plane images, a half foil lying on
// the ground plane, the face count, the guards against zero chords and
// degenerate tables, and work arrays that cannot be had.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "forces/forces.hpp"
#include "forces_fixture.hpp"
#include "shared/stop.hpp"
#include "support/deck.hpp"
#include "support/run_case.hpp"

namespace vaskor::test {
namespace {

using forcefix::ForcesModel;

// A diamond section of chord 1 and thickness 2t wrapped from the trailing
// edge over the lower side (z < 0) to the leading edge and back over the
// upper side, spanning y = 0..3 in three columns, offset by z0.
Network diamond(double z0, double t = 0.05) {
  Network n = grid(2, "foil", 5, 4, [=](int i, int j) {
    const double x[5] = {1, 0.5, 0, 0.5, 1}, z[5] = {0, -t, 0, t, 0};
    return Point{x[i - 1], j - 1.0, z0 + z[i - 1]};
  });
  n.span = 1;
  return n;
}

// Lower side cp 0.75, upper side -1.25: section lift coefficient 2, and
// the network force 2 * planform area along z.
struct Foil : ForcesModel {
  Foil(const TempDir& dir, const std::vector<Network>& nets) : ForcesModel(nets) {
    s.workdir = dir.path().string();
    s.casech.title.assign("test foil");
    s.lforms.ndigl = 3;
    s.case_.uboat = 1.5f;
    s.case_.dkeel = 2.5f;
    s.case_.drudr = -1.0f;
    s.case_.sink = 0.125f;
    for (int m = 1; m <= s.nets.nbod; ++m)
      velocity1(m, [this, m](int k) {
        const int i = (k - s.nets.ipan(m)) % s.nets.nrow(m) + 1;
        return std::array<float, 3>{i <= 2 ? 0.5f : 1.5f, 0.0f, 0.0f};
      });
  }
};

const std::vector<std::string> kHeading = {
    "test foil",
    "     speed      heel       yaw     dkeel     drudr      sink      trim",
    "   1.50000   0.00000   0.00000   2.50000  -1.00000     0.125   0.00000",
    "    nfoils",
};

std::vector<std::string> foil_block(int number, double z0, bool image) {
  std::vector<std::string> b = {
      shared::fmt("(a,i5)", "planform summary for network", number),
      "foil",
      "planform area    lift coef",
      "  3.00000E+00  2.00000E+00",
      "     nsecs",
      "         3",
      "         ysec         zsec         ydwl         zdwl        chord    lift coef",
  };
  b[0].pop_back();
  for (int t = 1; t <= 3; ++t) {
    const int j = image ? 4 - t : t;
    const float y = j - 0.5f, z = static_cast<float>(image ? -z0 : z0);
    // Sink removed: ydwl = ysec - sink.
    std::string r = shared::fmt("(1p6e13.5)", y, z, y - 0.125f, z, 1.0f, 2.0f);
    r.pop_back();
    b.push_back(r);
  }
  return b;
}

std::vector<std::string> join(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

TEST(ForcesSpanload, FileOfAClosedFoil) {
  TempDir dir;
  Foil m(dir, {diamond(0.0)});
  const auto out = lines_of(m.run(poster));
  EXPECT_EQ(lines_of(dir.read("spanload")), join({kHeading, {"         1"}, foil_block(1, 0.0, false)}));
  EXPECT_NEAR(m.s.post.cfzn(1), 6.0f, 1e-5);
  EXPECT_FLOAT_EQ(m.s.post.chord(2), 1.0f);
  EXPECT_NEAR(m.s.post.clsec(2), 2.0f, 1e-6);
  // The printed block: one leading blank on every line, after an empty line.
  auto printed = foil_block(1, 0.0, false);
  for (auto& l : printed) l = " " + l;
  printed.insert(printed.begin(), "");
  auto at = std::search(out.begin(), out.end(), printed.begin(), printed.end());
  EXPECT_NE(at, out.end());
  // The station lines: leading edge P(3), trailing edge the mean of P(1)
  // and P(5); zero flow angles keep them in the w and p axes.
  for (int j = 1; j <= 4; ++j) {
    EXPECT_EQ(m.s.post.xle(j), 0.0f);
    EXPECT_EQ(m.s.post.xte(j), 1.0f);
    EXPECT_EQ(m.s.post.yle(j), j - 1.0f);
    EXPECT_EQ(m.s.post.ylep(j), m.s.post.yle(j));
    EXPECT_EQ(m.s.post.xtep(j), m.s.post.xte(j));
  }
}

TEST(ForcesSpanload, MirrorImageBlocksWithGroundPlaneImages) {
  TempDir dir;
  Foil m(dir, {diamond(3.0)});
  m.s.caselg.lgpr = true;
  const auto out = lines_of(m.run(poster));
  EXPECT_EQ(lines_of(dir.read("spanload")),
            join({kHeading, {"         2"}, foil_block(1, 3.0, false), foil_block(-1, 3.0, true)}));
  auto image = foil_block(-1, 3.0, true);
  for (auto& l : image) l = " " + l;
  EXPECT_NE(std::search(out.begin(), out.end(), image.begin(), image.end()), out.end());
}

TEST(ForcesSpanload, HalfFoilOnTheGroundPlane) {
  // The upper half of a section cut by its chord plane z = 0: every
  // chordwise line starts and ends on the plane and bulges off it.
  Network half = grid(2, "half", 3, 3, [](int i, int j) {
    const double x[3] = {0, 0.5, 1}, z[3] = {0, 0.1, 0};
    return Point{x[i - 1], j - 1.0, z[i - 1]};
  });
  half.span = 1;
  TempDir dir;
  Foil m(dir, {half});
  m.s.caselg.lgpr = true;
  m.s.case_.sink = 0.0f;
  EXPECT_EQ(forces::face_count(m.s, 1), 1);
  m.run(poster);
  const auto file = lines_of(dir.read("spanload"));
  ASSERT_EQ(file.size(), 5u + 7u + 2u);
  EXPECT_EQ(file[4], "         1");
  EXPECT_EQ(file[8], "  2.00000E+00  0.00000E+00");  // planform area 2, lift 0.0
  for (int j = 1; j <= 2; ++j) {
    std::string r = shared::fmt("(1p6e13.5)", j - 0.5f, 0.0f, j - 0.5f, 0.0f, 1.0f, 0.0f);
    r.pop_back();
    EXPECT_EQ(file[11 + j], r);
    EXPECT_EQ(m.s.post.zle(j), 0.0f);
    EXPECT_EQ(m.s.post.zte(j), 0.0f);
  }
}

TEST(ForcesSpanload, FaceCount) {
  struct Case {
    const char* name;
    Network net;
    bool lgpr;
    int faces;
  };
  // Four columns (eight tested lines) of open half sections; the stations
  // for which `lifted` holds leave the plane, so that every line on them
  // fails (stations 2 to 4 are tested from both of their columns).
  const auto open_lines = [](bool (*lifted)(int)) {
    return grid(2, "n", 3, 5, [=](int i, int j) {
      const double x[3] = {0, 0.5, 1}, z[3] = {0, 0.1, 0};
      return Point{x[i - 1], j - 1.0, z[i - 1] + (lifted(j) ? 0.5 : 0.0)};
    });
  };
  const std::vector<Case> cases = {
      {"closed foil without images", diamond(0.0), false, 2},
      {"closed foil away from the plane", diamond(3.0), true, 2},
      {"half foil", open_lines([](int) { return false; }), true, 1},
      {"two failing lines", open_lines([](int j) { return j == 2; }), true, 1},
      {"three failing lines", open_lines([](int j) { return j <= 2; }), true, 2},
      {"one column", grid(2, "c", 3, 2, [](int i, int j) { return Point{i - 1.0, j - 1.0, 3.0}; }), true, 1},
      {"one row", grid(2, "r", 2, 4, [](int i, int j) { return Point{i - 1.0, j - 1.0, i == 1 ? 0.0 : 1.0}; }),
       true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ForcesModel m({c.net});
    m.s.caselg.lgpr = c.lgpr;
    EXPECT_EQ(forces::face_count(m.s, 1), c.faces);
  }
  // The side-4 self-image override.
  ForcesModel m({diamond(3.0)});
  m.s.caselg.lgpr = true;
  const int k = m.panel(1, 1, 2);
  m.s.nabors.nvlpan(k, 4) = k;
  m.s.nabors.nvlsid(k, 4) = -4;
  EXPECT_EQ(forces::face_count(m.s, 1), 1);
}

TEST(ForcesSpanload, NoFileWithoutSpanLoadNetworks) {
  TempDir dir;
  dir.write("spanload", "kept\n");
  Network n = diamond(0.0);
  n.span = 0;
  Foil m(dir, {n});
  m.run(poster);
  EXPECT_EQ(dir.read("spanload"), "kept\n");
}

TEST(ForcesSpanload, OneRowAndOneColumnNetworksStayInside) {
  // One chordwise panel and one column: the leading edge and the face
  // test use the panels that exist; every value is finite.
  for (int nj : {2, 4}) {
    SCOPED_TRACE(nj);
    Network n = grid(2, "strip", 2, nj, [](int i, int j) { return Point{i - 1.0, j - 1.0, 0.0}; });
    n.span = 1;
    TempDir dir;
    Foil m(dir, {n});
    m.s.caselg.lgpr = true;
    m.run(poster);
    const std::string file = dir.read("spanload");
    EXPECT_EQ(file.find("NaN"), std::string::npos) << file;
    EXPECT_EQ(file.find("Inf"), std::string::npos) << file;
  }
}

TEST(ForcesSpanload, ZeroChordAndPlanformWarnInsteadOfDividing) {
  // Every station collapsed to a point: zero chords, zero planform area.
  Network n = grid(2, "needle", 5, 3, [](int, int j) { return Point{0.0, j - 1.0, 0.0}; });
  n.span = 1;
  TempDir dir;
  Foil m(dir, {n});
  const auto out = m.run(poster);
  const std::string file = dir.read("spanload");
  EXPECT_EQ(file.find("NaN"), std::string::npos) << file;
  EXPECT_EQ(file.find("Inf"), std::string::npos) << file;
  EXPECT_NE(out.find(" warning in liftco: "), std::string::npos) << out;
}

// The stop leaves the span-load file of the run before as it was.
TEST(ForcesSpanload, ValueThatIsNotANumberStopsBeforeItsBlock) {
  TempDir dir;
  dir.write("spanload", "span loads of the run before\n");
  Foil m(dir, {diamond(0.0)});
  m.velocity1(1, [](int k) { return std::array<float, 3>{k == 6 ? std::nanf("") : 1.0f, 0.0f, 0.0f}; });
  EXPECT_THROW(m.run(poster), shared::Stop);
  EXPECT_NE(m.out.str().find("\n error in liftco: a span load of network    1 is not a finite number; its block is not written\n"),
            std::string::npos)
      << m.out.str();
  EXPECT_EQ(dir.read("spanload"), "span loads of the run before\n");
}

TEST(ForcesSpanload, EqualStationAbscissaeWarnInsteadOfDividing) {
  // The end columns turn sideways: stations 1 and 2 share y = 0 (and
  // stations 3 and 4 y = 1) and differ in z, so the leading-edge table
  // starts with an interval of no length under the first section.
  Network n = grid(2, "winglets", 5, 4, [](int i, int j) {
    const double x[5] = {1, 0.5, 0, 0.5, 1}, z[5] = {0, -0.05, 0, 0.05, 0};
    const double y[4] = {0, 0, 1, 1}, dz[4] = {-0.5, 0, 0, -0.5};
    return Point{x[i - 1], y[j - 1], z[i - 1] + dz[j - 1]};
  });
  n.span = 1;
  TempDir dir;
  Foil m(dir, {n});
  const auto out = m.run(poster);
  EXPECT_NE(out.find(" warning in liftco: equal abscissae in an interpolation table, the mean of the interval taken"),
            std::string::npos)
      << out;
  const std::string file = dir.read("spanload");
  EXPECT_EQ(file.find("NaN"), std::string::npos) << file;
  EXPECT_EQ(file.find("Inf"), std::string::npos) << file;
}

TEST(ForcesSpanload, NameLosesItsTrailingBlanksOnly) {
  // The name as the section summary prints it: a character that is no
  // blank stays, even at the end.
  TempDir dir;
  Foil m(dir, {diamond(0.0)});
  m.s.netsch.name(1).assign(std::string("foil\0", 5));
  const auto out = lines_of(m.run(poster));
  EXPECT_NE(std::find(out.begin(), out.end(), std::string(" foil\0", 6)), out.end());
  const auto file = lines_of(dir.read("spanload"));
  ASSERT_GT(file.size(), 6u);
  EXPECT_EQ(file[6], std::string("foil\0", 5));
}

TEST(ForcesSpanload, WorkArraysThatCannotBeHadEndTheRun) {
  // A whole run of a foil with span loads: a work array of the
  // post-processor or of the span-load analysis that cannot be allocated
  // ends the run as exhausted memory instead of being written through.
  Deck d;
  d.networks = {diamond(0.0)};
  d.solve1.imeth = d.solve2.imeth = 1;
  for (const std::string routine : {"", "poster", "liftco"}) {
    SCOPED_TRACE(routine);
    TempDir dir;
    const CaseResult r = run_in_process(d.text(), dir, routine);
    if (routine.empty()) {
      EXPECT_EQ(r.status, 0) << r.output;
      EXPECT_NE(r.output.find(" poster run time = "), std::string::npos);
      continue;
    }
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.output.find("\n error: out of memory\n"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find(" poster run time = "), std::string::npos);
  }
}

}  // namespace
}  // namespace vaskor::test
