// The sink-and-trim solve over evaluators of known response: the labels of
// its trial attitudes, its lines, the Newton step of a linear response, the
// crew balance, the limits and failures, and the relaxed final step.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "floating/equilibrium/freeto.hpp"
#include "state.hpp"

namespace tornev::test {
namespace {

using equilibrium::Trial;

constexpr float kPi = 3.14159265f;

// A boat of length 10 and weight 1000 whose vertical force and pitching
// moment respond linearly to sink and trim about an equilibrium (s*, t*):
// Fy = -W (1 + a (s - s*)/L + b (t - t*)),  Mz = -L W (c (s - s*)/L + d (t - t*)),
// t in radians. `stiff` multiplies the response at the four trial
// attitudes of a Newton step, so that the steps fall short.
struct Response {
  float s_star = 0.02f, t_star = 0.3f;  // sink, trim in degrees
  float a = 8.0f, b = 0.5f, c = 0.4f, d = 3.0f;
  float stiff = 1.0f;
  float fy0 = 0.0f;  // a constant vertical force beside the weight's balance
};

struct Solve {
  std::istringstream deck;
  std::ostringstream out;
  std::unique_ptr<State> t = std::make_unique<State>(deck, out);
  Response response;
  std::vector<std::string> labels;
  std::vector<Trial> kinds;

  Solve() {
    State& s = *t;
    s.charvs.casnam.assign("case1");
    s.rconst.xlboat = 10.0f;
    s.rconst.disp = 1000.0f;
    s.rconst.grav = 32.174f;
    s.rconst.tolsnk = 1.0e-4f;
    s.rconst.toltrm = 1.0e-3f;
    s.rconst.omegas = s.rconst.omegat = 1.0f;
    s.iconst.isnktr = 1;
    s.iconst.nsides = 2;
    s.lforms.ndlen = 4;
    s.logics.lhull = true;
  }

  Outcome run() {
    const equilibrium::Evaluate e = [this](State& s, std::string_view label, Trial kind) {
      labels.emplace_back(label);
      kinds.push_back(kind);
      const Response& r = response;
      const float f = kind == Trial::step ? r.stiff : 1.0f;
      const float l = s.rconst.xlboat, w = s.rconst.disp;
      const float ds = (s.rconst.sink - r.s_star) / l, dt = (s.rconst.trim - r.t_star) * kPi / 180.0f;
      s.rconst.st = {};
      s.rconst.st.cfy = -w * (1.0f + f * (r.a * ds + r.b * dt)) + r.fy0;
      s.rconst.st.cmz = -l * w * f * (r.c * ds + r.d * dt);
      return Step::done;
    };
    return equilibrium::solve_sink_trim(*t, e);
  }
  std::string printed() {
    t->out.flush();
    return out.str();
  }
  // The labels from `from` on, less the case name.
  std::vector<std::string> suffixes() const {
    std::vector<std::string> v;
    for (const std::string& l : labels) v.push_back(l.substr(5));
    return v;
  }
};

TEST(SinkTrimSolve, ALinearResponseConvergesInOneNewtonStep) {
  Solve s;
  s.t->rconst.tolsnk = 0.1f;  // the whole change lies within the tolerances
  s.t->rconst.toltrm = 1.0f;
  EXPECT_EQ(s.run(), Outcome::converged);
  const std::vector<std::string> want = {"-iterst-01-nom",   "-iterst-01-dsink", "-iterst-01+dsink",
                                         "-iterst-01-dtrim", "-iterst-01+dtrim", "-iterst-02-nom",
                                         "-iterst-02-final"};
  EXPECT_EQ(s.suffixes(), want);
  EXPECT_EQ(s.labels[0], "case1-iterst-01-nom");
  const std::vector<Trial> kinds = {Trial::nominal, Trial::step, Trial::step,  Trial::step,
                                    Trial::step,    Trial::nominal, Trial::final};
  EXPECT_EQ(s.kinds, kinds);
  // At zero speed with both factors 1 the result is the equilibrium.
  EXPECT_NEAR(s.t->rconst.sink, 0.02f, 1e-6f);
  EXPECT_NEAR(s.t->rconst.trim, 0.3f, 1e-5f);
  EXPECT_EQ(s.printed(),
            "case1: sink and trim =     0.0000   0.00000\n"
            "case1: sink and trim =     0.0200   0.30000\n"
            "case1: final sink and trim =     0.0200   0.30000\n");
}

TEST(SinkTrimSolve, AChangeBeyondTheTolerancesUpdatesTheAttitude) {
  Solve s;
  EXPECT_EQ(s.run(), Outcome::open);
  EXPECT_NEAR(s.t->rconst.sink, 0.02f, 1e-6f);
  // Relaxation: half of the change with omega 0.5.
  Solve h;
  h.t->rconst.omegas = h.t->rconst.omegat = 0.5f;
  EXPECT_EQ(h.run(), Outcome::open);
  EXPECT_NEAR(h.t->rconst.sink, 0.01f, 1e-6f);
  EXPECT_NEAR(h.t->rconst.trim, 0.15f, 1e-5f);
}

TEST(SinkTrimSolve, ABoatInEquilibriumGoesStraightToTheFinalEvaluation) {
  Solve s;
  s.t->rconst.sink = 0.02f;
  s.t->rconst.trim = 0.3f;
  EXPECT_EQ(s.run(), Outcome::converged);
  EXPECT_EQ(s.suffixes(), (std::vector<std::string>{"-iterst-01-nom", "-iterst-01-final"}));
  EXPECT_EQ(s.t->rconst.sink, 0.02f);
  EXPECT_EQ(s.t->rconst.trim, 0.3f);
}

TEST(SinkTrimSolve, FixedModeEvaluatesOnce) {
  Solve s;
  s.t->iconst.isnktr = 0;
  s.t->rconst.disp = 0.0f;  // the design waterline has none yet
  s.t->rconst.sl.cfx = 5.0f;
  s.t->rconst.sink = 0.125f;
  EXPECT_EQ(s.run(), Outcome::open);
  EXPECT_EQ(s.labels, (std::vector<std::string>{"case1-iterst-01-nom"}));
  EXPECT_EQ(s.printed(), "case1: fixed sink and trim =     0.1250   0.00000\n");
  EXPECT_EQ(s.t->rconst.sl.cfx, 0.0f);
}

TEST(SinkTrimSolve, WithoutAHullNothingFloatsAndTheAttitudeStays) {
  Solve s;
  s.t->logics.lhull = false;
  s.t->rconst.disp = 0.0f;  // no hull, no displacement to balance
  s.t->rconst.sink = 0.125f;
  EXPECT_EQ(s.run(), Outcome::open);
  EXPECT_EQ(s.labels, (std::vector<std::string>{"case1-iterst-01-nom"}));
  EXPECT_EQ(s.printed(), "case1: fixed sink and trim =     0.1250   0.00000\n");
  EXPECT_EQ(s.t->rconst.sink, 0.125f);
}

TEST(SinkTrimSolve, TwentyStepsWithoutConvergenceFail) {
  Solve s;
  s.response.stiff = 12.0f;  // every step covers a twelfth of the way
  s.t->rconst.tolsnk = s.t->rconst.toltrm = 1e-12f;
  EXPECT_EQ(s.run(), Outcome::failed);
  const std::string p = s.printed();
  EXPECT_NE(p.find("case1: error in freeto, sink and trim unconverged\n     iterst=   20\n"), std::string::npos) << p;
  EXPECT_EQ(s.labels.back(), "case1-iterst-21-nom");
  EXPECT_EQ(s.labels.size(), 21u + 80u);
}

TEST(SinkTrimSolve, TheTwentiethStepWithinTheTolerancesIsHalvedAndEnds) {
  Solve s;
  s.response.stiff = 12.0f;
  s.t->rconst.tolsnk = 1.0f;
  s.t->rconst.toltrm = 10.0f;
  EXPECT_EQ(s.run(), Outcome::converged);
  const std::string p = s.printed();
  EXPECT_NE(p.find("case1: notice in freeto, sink and trim not fully converged\n     iterst=   20\n"),
            std::string::npos)
      << p;
  const std::size_t n = s.labels.size();
  ASSERT_GE(n, 2u);
  EXPECT_EQ(s.labels[n - 2], "case1-iterst-21-nom");
  EXPECT_EQ(s.labels[n - 1], "case1-iterst-21-final");
}

TEST(SinkTrimSolve, ATrimSearchBeyondItsBoundFails) {
  Solve s;
  s.response.d = 0.001f;  // the moment hardly answers the trim
  s.response.t_star = 60.0f;
  s.response.c = 0.0f;
  EXPECT_EQ(s.run(), Outcome::failed);
  const std::string p = s.printed();
  EXPECT_NE(p.find("case1: error in freeto, search trim >      37.50 degrees\n     iterst=    1\n"),
            std::string::npos)
      << p;
}

TEST(SinkTrimSolve, AResponseThatIgnoresTheAttitudeIsSingular) {
  Solve s;
  s.response.a = s.response.b = s.response.c = s.response.d = 0.0f;
  s.response.fy0 = 500.0f;
  EXPECT_EQ(s.run(), Outcome::failed);
  EXPECT_NE(s.printed().find("case1: error ... sink and trim matrix is singular\n"), std::string::npos);
}

TEST(SinkTrimSolve, NoDisplacementOrBoatLengthFails) {
  for (const auto& [disp, length] : {std::pair{0.0f, 10.0f}, {-5.0f, 10.0f}, {1000.0f, 0.0f}}) {
    Solve s;
    s.t->rconst.disp = disp;
    s.t->rconst.xlboat = length;
    EXPECT_EQ(s.run(), Outcome::failed);
    EXPECT_TRUE(s.labels.empty());
    EXPECT_EQ(s.printed(), "case1: error in freeto, displacement and boat length must be positive\n");
  }
}

TEST(SinkTrimSolve, AnImposedTrimIsHeldByTheCrewMoment) {
  // No crew weight: the moment that holds the trim is reported, the crew
  // stays where it was.
  Solve s;
  s.t->iwght.icrew = -1;
  s.t->rconst.trmfix = 1.0f;
  s.t->rwght.xcrew = 4.0f;
  EXPECT_EQ(s.run(), Outcome::open);
  EXPECT_NEAR(s.t->rconst.trim, 1.0f, 1e-5f);
  EXPECT_EQ(s.t->rwght.xcrew, 4.0f);
  const std::string p = s.printed();
  EXPECT_NE(p.find("case1: crew weight x arm = "), std::string::npos) << p;
  EXPECT_EQ(p.find("crew weight , arm"), std::string::npos) << p;
  // The moment the crew line reports holds the boat at the imposed trim,
  // at the sink that balances the weight there.
  const Response& r = s.response;
  const float dt = (1.0f - r.t_star) * kPi / 180.0f;
  const float mc = 10.0f * 1000.0f * dt * (r.d - r.c * r.b / r.a);
  const std::string line = p.substr(p.find("x arm = ") + 8, 13);
  EXPECT_NEAR(std::stof(line), mc, 1e-3f * mc);
}

TEST(SinkTrimSolve, ATrimAtItsTargetCountsAsReachedUnderAZeroTolerance) {
  // The boat in equilibrium at the imposed trim, the trim tolerance 0: the
  // trim that holds its target exactly ends the search at once.
  Solve s;
  s.t->rconst.toltrm = 0.0f;
  s.t->iwght.icrew = -1;
  s.t->rconst.trmfix = s.response.t_star;
  s.t->rconst.sink = s.response.s_star;
  s.t->rconst.trim = s.response.t_star;
  EXPECT_EQ(s.run(), Outcome::open);  // within no tolerance of the trim at entry: not converged
  EXPECT_EQ(s.labels, (std::vector<std::string>{"case1-iterst-01-nom", "case1-iterst-01-final"}));
}

TEST(SinkTrimSolve, ACrewBeyondItsAftLimitStaysThereAndTheSolveEnds) {
  Solve s;
  State& t = *s.t;
  t.rwght.wcrew = 50.0f;
  t.rwght.xcrew = 5.0f;
  t.rwght.ycrew = -1.0f;
  t.rwght.crewmn = 4.0f;
  t.rwght.crewmx = 6.0f;
  t.rconst.xcg = 5.0f;
  // Level trim needs a crew moment aft that the limits do not allow.
  s.response.t_star = -2.0f;
  EXPECT_NE(s.run(), Outcome::failed);
  EXPECT_EQ(t.rwght.xcrew, 6.0f);
  EXPECT_GT(std::fabs(t.rconst.trim), 0.01f);
  EXPECT_NE(s.printed().find("case1: crew weight , arm = "), std::string::npos);
}

TEST(SinkTrimSolve, ACrewMoveThatCannotMoveItsLeverFails) {
  // At a trim of 90 degrees a move along x does not move the crew's lever;
  // near it the passes do not settle.
  for (const auto& [trim, line] : {std::pair{90.0f, "case1: error ... sink and trim crew arm is singular\n"},
                                   {89.9f, "case1: error in freeto, crew position unconverged\n"}}) {
    Solve s;
    State& t = *s.t;
    t.iwght.icrew = -1;
    t.rwght.wcrew = 50.0f;
    t.rwght.xcrew = 5.0f;
    t.rwght.ycrew = -1.0f;
    t.rconst.trim = trim;
    EXPECT_EQ(s.run(), Outcome::failed);
    EXPECT_NE(s.printed().find(line), std::string::npos) << s.printed();
  }
}

TEST(SinkTrimSolve, ALongCaseNameIsCutToKeepTheLabelsSuffix) {
  Solve s;
  s.t->charvs.casnam.assign(std::string(256, 'n'));
  s.t->iconst.isnktr = 0;
  EXPECT_EQ(s.run(), Outcome::open);
  ASSERT_EQ(s.labels.size(), 1u);
  EXPECT_EQ(s.labels[0].size(), 256u);
  EXPECT_EQ(s.labels[0].substr(256 - 14), "-iterst-01-nom");
}

TEST(SinkTrimSolve, AtSpeedTheChangeIsSquashedIntoItsLimits) {
  Solve s;
  State& t = *s.t;
  t.rconst.uboat = 20.0f;  // Fn about 1.1
  s.response.s_star = 1.0f;
  s.response.t_star = 3.0f;
  EXPECT_EQ(s.run(), Outcome::open);
  // omega 1 and no damping: the change is at most 0.01 L in sink and 10
  // trim steps in trim.
  EXPECT_LE(std::fabs(t.rconst.sink), 0.1f + 1e-6f);
  EXPECT_GT(std::fabs(t.rconst.sink), 0.09f);
  EXPECT_LE(std::fabs(t.rconst.trim), 0.2865f);
}

}  // namespace
}  // namespace tornev::test
