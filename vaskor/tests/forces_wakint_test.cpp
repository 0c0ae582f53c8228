// The Trefftz-plane wake integration on wakes set by hand: the closed form
// of a single strip, which wakes take part, skipped strips, the images of
// the symmetry and ground planes against the mirrored wakes they stand for,
// and the image factors of the totals.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "forces_fixture.hpp"
#include "printout.hpp"
#include "shared/records.hpp"
#include "support/run_case.hpp"

namespace vaskor::test {
namespace {

using forcefix::ForcesModel;

std::string record(const std::string& r) { return r.substr(0, r.size() - 1); }

// The trailing points of a wake: station j at (y, z) = trace(j).
using Trace = std::function<Point(int j)>;

// One body panel per wake column (its shedding panel, doublet mu(j)) and
// one wake network of two rows whose last grid row is the trace.
struct Wakes : ForcesModel {
  Wakes(int columns, const Trace& trace, int ntype = 12, int komp = 1)
      : ForcesModel({grid(2, "body", 2, columns + 1, [](int i, int j) { return Point{i - 1.0, j - 1.0, -5.0}; }),
                     wake(columns, trace, ntype, komp)}) {
    for (int j = 1; j <= columns; ++j) s.bc.kwpu(j, 2) = j;
  }
  static Network wake(int columns, const Trace& trace, int ntype, int komp) {
    // The rows before the last fan out a little, so that a strip whose
    // trailing points coincide still has panels of some size.
    Network n = grid(ntype, "wake", 3, columns + 1, [&](int i, int j) {
      const Point p = trace(j);
      return Point{1.0 + i, p.y + 0.1 * (3 - i) * j, p.z};
    });
    n.komp = komp;
    return n;
  }
};

TEST(ForcesWakint, SingleStripClosedForm) {
  // A strip of width s = 2 carrying mu = 0.25: wn = -8 mu/s = -1,
  // circ = 4 pi mu = pi, c*cfxw = 32 pi mu^2/s = pi, c*cfzw = 2 circ.
  Wakes m(1, [](int j) { return Point{0, j == 1 ? 0.0 : 2.0, 0.0}; });
  m.s.sing.dub1(1) = 0.25f;
  m.s.lforms.ndigl = 2;
  const auto lines = lines_of(m.run(wakint));
  const float pi = m.s.const_.pi;
  const std::vector<std::string> expected = {
      "",
      " ****************************************",
      "",
      " forces by wake integration ... treftz plane analysis",
      "",
      " (results questionable if Fr > 0",
      "",
      " ****************************************",
      "",
      " force distributions on wake network    2",
      "",
      " wake",
      "",
      "   j      y2        z2        y3        z3       ycen      zcen      circ",
      "       wy           wz           wn       c*cfxw/cave  c*cfyw/cave  c*cfzw/cave",
      "",
      "     1      0.00      0.00      2.00      0.00      1.00      0.00   3.14159",
      record(shared::fmt("(1x,6e13.5)", 0.0f, -1.0f, -1.0f, pi, -0.0f, 2.0f * pi)),
      "",
      " ********************",
      "",
      " wake integration network summary",
      "",
      " wake network name",
      "   n       cfxw         cfyw         cfzw",
      "",
      " wake",
      record(shared::fmt("(1x,i5,3e13.5)", 2, 2.0f * pi, 0.0f, 4.0f * pi)),
      "",
      " ********************",
      "",
      " wake integration force totals",
      "",
      "           cfxw         cfyw         cfzw",
      record(shared::fmt("(1x,5x,3e13.5)", 2.0f * pi, 0.0f, 4.0f * pi)),
      "",
      " ****************************************",
      "",
  };
  ASSERT_EQ(lines.size(), expected.size() + 1);
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << "line " << i;
  EXPECT_EQ(lines.back().substr(0, 19), " wakint run time = ");
  EXPECT_FLOAT_EQ(m.s.post.cfxn(2), 2.0f * pi);
}

TEST(ForcesWakint, WhichWakesTakePart) {
  struct Case {
    const char* name;
    int ntype, komp, ileak;
    bool printed;
  };
  const std::vector<Case> cases = {
      {"component wake", 12, 1, 0, true},
      {"type 12 without component", 12, 0, 1, false},
      {"type 11 without component, no leak", 11, 0, 0, false},
      {"type 11 without component, leak", 11, 0, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Wakes m(1, [](int j) { return Point{0, j - 1.0, 0.0}; }, c.ntype, c.komp);
    m.s.case_.ileak = c.ileak;
    EXPECT_EQ(m.run(wakint).empty(), !c.printed);
  }
  // No wake network at all.
  ForcesModel none({grid(2, "body", 2, 2, [](int i, int j) { return Point{i - 1.0, j - 1.0, 0.0}; })});
  EXPECT_EQ(none.run(wakint), "");
}

TEST(ForcesWakint, NarrowStripsAreSkipped) {
  // Stations 1 and 2 coincide: strip 1 has no width and no line; strip 3
  // carries no doublet jump and is printed with circ 0.
  Wakes m(3, [](int j) { return Point{0, j <= 2 ? 0.0 : j - 2.0, 0.0}; });
  m.s.bc.kwpu(3, 2) = 0;
  m.s.sing.dub1(2) = 0.5f;
  const auto lines = lines_of(m.run(wakint));
  int strips = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].size() == 76 && lines[i].substr(0, 6) == "     2") ++strips;
    if (lines[i].size() == 76 && lines[i].substr(0, 6) == "     3") {
      ++strips;
      EXPECT_EQ(printout::numbers(lines[i]).back(), 0.0);
      EXPECT_EQ(printout::numbers(lines[i + 1])[5], 0.0);  // no load
    }
    EXPECT_NE(lines[i].substr(0, 6), "     1");
  }
  EXPECT_EQ(strips, 2);
}

// The wash line printed for strip j of network 2.
std::vector<double> wash_of(const std::vector<std::string>& lines, int j) {
  const std::string head = record(shared::fmt("(1x,i5)", j));
  for (std::size_t i = 0; i + 1 < lines.size(); ++i)
    if (lines[i].size() == 76 && lines[i].substr(0, 6) == head) return printout::numbers(lines[i + 1]);
  return {};
}

TEST(ForcesWakint, ImagesStandForTheMirroredWake) {
  // A half wake of two strips on one side of the plane, with images, sees
  // the wash of the whole wake of four strips without them.
  struct Case {
    const char* name;
    bool along_y;  // trace along y: symmetry plane y = 0; along z: ground plane z = 0
  };
  for (const Case c : {Case{"symmetry plane", true}, Case{"ground plane", false}}) {
    SCOPED_TRACE(c.name);
    const auto at = [&](double t) { return c.along_y ? Point{0, t, 0.3} : Point{0, 0.3, t}; };
    const float mu[4] = {0.1f, 0.3f, 0.3f, 0.1f};
    Wakes half(2, [&](int j) { return at(j - 1.0); });
    Wakes whole(4, [&](int j) { return at(j - 3.0); });
    for (int j = 1; j <= 2; ++j) half.s.sing.dub1(j) = mu[j + 1];
    for (int j = 1; j <= 4; ++j) whole.s.sing.dub1(j) = mu[j - 1];
    if (c.along_y) {
      half.s.caselg.lsym = true;
      half.s.option.iisym = 1;
    } else {
      half.s.caselg.lgpr = true;
      half.s.option.iigpr = 1;
    }
    const auto h = lines_of(half.run(wakint));
    const auto w = lines_of(whole.run(wakint));
    for (int j = 1; j <= 2; ++j) {
      const auto a = wash_of(h, j), b = wash_of(w, j + 2);
      ASSERT_EQ(a.size(), 6u);
      ASSERT_EQ(b.size(), 6u);
      for (int v = 0; v < 6; ++v) EXPECT_NEAR(a[v], b[v], 1e-5 * (1 + std::fabs(b[v])));
    }
    // The totals of the half with its image factor equal the whole.
    const auto th = printout::numbers(h[h.size() - 5]), tw = printout::numbers(w[w.size() - 5]);
    ASSERT_EQ(th.size(), 3u);
    EXPECT_NEAR(th[0], tw[0], 1e-4 * std::fabs(tw[0]));
    // The force normal to the image plane cancels.
    EXPECT_NEAR(th[1], c.along_y ? 0.0 : tw[1], 1e-4 * std::fabs(tw[1]));
    EXPECT_NEAR(th[2], c.along_y ? tw[2] : 0.0, 1e-4 * std::fabs(tw[2]));
    EXPECT_NE(tw[c.along_y ? 2 : 1], 0.0);
  }
}

TEST(ForcesWakint, FreeSurfaceRunsTakeTheSecondSolutionAndItsImages) {
  // With a free-surface network the images about y = ysym are on even
  // without the symmetry option, and the doublets are those of dub2.
  const auto trace = [](int j) { return Point{0, j - 1.0, 0.0}; };
  Network fs = grid(1, "free-surface star", 2, 2, [](int i, int j) { return Point{i - 1.0, 0.0, j + 3.0}; });
  Network body = grid(2, "body", 2, 2, [](int i, int j) { return Point{i - 1.0, j - 1.0, -5.0}; });
  ForcesModel m({fs, body, Wakes::wake(1, trace, 12, 1)});
  m.s.bc.kwpu(1, 3) = 2;
  m.s.sing.dub1(2) = 99.0f;
  m.s.sing.dub2(2) = 0.25f;
  m.s.case_.ysym = -1.0f;
  const auto lines = lines_of(m.run(wakint));
  const auto wash = wash_of(lines, 1);
  ASSERT_EQ(wash.size(), 6u);
  // Own vortices at y = 0 and 1 (centre 0.5): -2 * 2 mu/0.5 = -2; images
  // at -2 and -3, mirrored with the opposite sense: +2 mu (1/2.5 - 1/3.5).
  const double expected = -2.0 + 2 * 0.25 * (1 / 2.5 - 1 / 3.5);
  EXPECT_NEAR(wash[1], expected, 1e-4);  // five digits printed
}

// The images stand for the still surface y = ysym: a trace that reaches to
// the air side of it crosses its own images, and its network is named
// with the point farthest across, by more than 1e-3 of the trace's
// length; one that meets the plane, or lies within that of it, is not.
// The same for the ground plane z = 0.
TEST(ForcesWakint, ATraceAcrossAnImagePlaneIsNamed) {
  struct Case {
    const char* name;
    double root;       // the first trace point's offset from the plane
    bool along_y;      // y = ysym with a free surface, else z = 0 with the ground plane
    const char* line;  // the warning, "" for none
  };
  const Case cases[] = {
      {"free surface, root across", -0.1, true,
       " warning in wakint: wake network    3 wake:     1 trace points on the far side of the image plane y = ysym,"
       " the farthest j=    1 by  1.0000E-01; its images cross it and the induced drag is not sound"},
      {"free surface, root on the plane", 0.0, true, ""},
      {"free surface, root within the tolerance", -0.0015, true, ""},
      {"ground plane, root across", -0.25, false,
       " warning in wakint: wake network    2 wake:     1 trace points on the far side of the image plane z = 0,"
       " the farthest j=    1 by  2.5000E-01; its images cross it and the induced drag is not sound"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const float ysym = 0.5f;
    // Two strips from the root to 1.5 beyond the plane.
    const auto trace = [&](int j) {
      const double t = j == 1 ? c.root : j == 2 ? 0.5 : 1.5;
      return c.along_y ? Point{0, ysym + t, 0.3} : Point{0, 0.3, t};
    };
    Network fs = grid(1, "free-surface star", 2, 2, [](int i, int j) { return Point{i - 1.0, 0.5, j + 3.0}; });
    Network body = grid(2, "body", 2, 3, [](int i, int j) { return Point{i - 1.0, j + 0.0, -5.0}; });
    ForcesModel m = c.along_y ? ForcesModel({fs, body, Wakes::wake(2, trace, 12, 1)})
                              : ForcesModel({grid(2, "body", 2, 3, [](int i, int j) { return Point{i - 1.0, 1.0, j + 0.0}; }),
                                             Wakes::wake(2, trace, 12, 1)});
    const int wake = c.along_y ? 3 : 2, body_net = c.along_y ? 2 : 1;
    for (int j = 1; j <= 2; ++j) m.s.bc.kwpu(j, wake) = m.s.nets.ipan(body_net) + j - 1;
    m.s.sing.dub1(m.s.nets.ipan(body_net)) = m.s.sing.dub2(m.s.nets.ipan(body_net)) = 0.2f;
    m.s.case_.ysym = ysym;
    if (!c.along_y) {
      m.s.caselg.lgpr = true;
      m.s.option.iigpr = 1;
    }
    const std::string out = m.run(wakint);
    const auto lines = lines_of(out);
    std::vector<std::string> warnings;
    for (const std::string& l : lines)
      if (l.rfind(" warning in wakint: wake network", 0) == 0) warnings.push_back(l);
    if (*c.line == '\0') {
      EXPECT_TRUE(warnings.empty()) << out;
    } else {
      ASSERT_EQ(warnings.size(), 1u) << out;
      EXPECT_EQ(warnings[0], c.line);
      // Before the integration's own lines, which stay as they are.
      EXPECT_EQ(lines[0], c.line);
    }
    EXPECT_NE(out.find(" wake integration force totals"), std::string::npos) << out;
  }
}

// Strengths of a near-singular system: the load of the first strip passes
// single precision. It is left out with a warning, the strip beside it
// counts, and every printed total stays finite.
TEST(ForcesWakint, StripWithoutAFiniteLoadIsLeftOut) {
  Wakes m(2, [](int j) { return Point{0, j - 1.0, 0.0}; });
  m.s.sing.dub1(1) = 3.0e19f;
  m.s.sing.dub1(2) = 0.0f;
  const std::string out = m.run(wakint);
  EXPECT_NE(out.find(" warning in wakint: strip    1 of wake network    2 has no finite load; it is left out\n"),
            std::string::npos)
      << out;
  EXPECT_EQ(out.find("NaN"), std::string::npos) << out;
  EXPECT_EQ(out.find("Infinity"), std::string::npos) << out;
  EXPECT_NE(out.find("\n     2 "), std::string::npos) << out;
  EXPECT_EQ(out.find("\n     1 "), std::string::npos) << out;
  EXPECT_TRUE(std::isfinite(m.s.post.cfxn(2)) && std::isfinite(m.s.post.cfyn(2)) && std::isfinite(m.s.post.cfzn(2)));
}

}  // namespace
}  // namespace vaskor::test
