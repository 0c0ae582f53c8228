// The cubic spline of the sail tables, the sail option's models, the
// sail-force file of every model read and applied, and the files refused.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "phases.hpp"
#include "floating/sails/sails.hpp"
#include "floating/sails/spline.hpp"
#include "shared/records.hpp"
#include "shared/stop.hpp"
#include "support/temp_dir.hpp"

namespace tornev::test {
namespace {

using shared::testing::TempDir;

// ------------------------------------------------------------ spline

float cubic(float x) { return ((0.5f * x - 1.0f) * x + 2.0f) * x - 3.0f; }
float cubic_slope(float x) { return (1.5f * x - 2.0f) * x + 2.0f; }

TEST(Spline, ReproducesACubicWithItsEndSlopes) {
  const std::vector<float> x = {-1.0f, 0.0f, 0.5f, 2.0f, 3.0f};
  std::vector<float> y;
  for (float v : x) y.push_back(cubic(v));
  for (float u : {-0.7f, 0.25f, 1.1f, 2.9f}) {
    const sails::SplineValue v = sails::spline(x, y, cubic_slope(-1.0f), cubic_slope(3.0f), u);
    EXPECT_NEAR(v.value, cubic(u), 2e-5f) << u;
    EXPECT_NEAR(v.slope, cubic_slope(u), 1e-4f) << u;
    EXPECT_NEAR(v.curvature, 3.0f * u - 2.0f, 1e-3f) << u;
  }
}

TEST(Spline, KnotsEndsAndDirection) {
  const std::vector<float> x = {0.0f, 1.0f, 3.0f};
  const std::vector<float> y = {1.0f, 4.0f, 2.0f};
  for (std::size_t i = 0; i < x.size(); ++i) EXPECT_EQ(sails::spline(x, y, 0.5f, -1.0f, x[i]).value, y[i]);
  // Past the last knot the last ordinate, whatever the end slope.
  EXPECT_EQ(sails::spline(x, y, 0.5f, -7.0f, 4.0f).value, 2.0f);
  // The first work array holds the end slopes.
  float d[3], m[3], t[3];
  sails::spline_fit(x, y, 0.5f, -1.0f, {d, m, t});
  EXPECT_NEAR(d[0], 0.5f, 1e-6f);
  EXPECT_NEAR(d[2], -1.0f, 1e-6f);
  // The same points stored backwards, each end slope kept at its point.
  const std::vector<float> xr = {3.0f, 1.0f, 0.0f}, yr = {2.0f, 4.0f, 1.0f};
  for (float u : {0.3f, 1.7f, 2.5f})
    EXPECT_NEAR(sails::spline(xr, yr, -1.0f, 0.5f, u).value, sails::spline(x, y, 0.5f, -1.0f, u).value, 1e-5f);
  // A straight line with its own slopes stays straight.
  const std::vector<float> yl = {1.0f, 3.0f, 7.0f};
  EXPECT_NEAR(sails::spline(x, yl, 2.0f, 2.0f, 2.2f).value, 5.4f, 1e-5f);
}

// ------------------------------------------------------------ options and models

TEST(SailOption, TheTwoDigitsEachNameAModel) {
  EXPECT_TRUE(sails::SailOption(12).asks(1));
  EXPECT_TRUE(sails::SailOption(12).asks(2));
  EXPECT_TRUE(sails::SailOption(110).asks(0));
  EXPECT_FALSE(sails::SailOption(110).asks(1));
  EXPECT_TRUE(sails::SailOption(110).asks(11));
  EXPECT_FALSE(sails::SailOption(-3).asks_file_model());
  EXPECT_TRUE(sails::SailOption(23).asks_file_model());
  EXPECT_FALSE(sails::SailOption(22).asks_file_model());
}

struct Sail {
  std::istringstream deck;
  std::ostringstream out;
  std::unique_ptr<State> t = std::make_unique<State>(deck, out);
  TempDir dir{"sails"};

  explicit Sail(int isailf) {
    State& s = *t;
    s.iconst.isailf = isailf;
    s.rconst.xlboat = 30.0f;
    s.rconst.grav = 32.174f;
    s.rconst.density = 2.0f;
    s.rconst.uboat = 4.0f;
    s.charvs.salfil.assign(dir.file("sails.dat"));
  }
  // Reads the file; the stop status (0 when none).
  int read(const std::string& text) {
    dir.write("sails.dat", text);
    try {
      sailfm(*t, 1);
    } catch (const shared::Stop& s) {
      return s.status;
    }
    return 0;
  }
  const ForceSet& evaluate() {
    sailfm(*t, 2);
    return t->rconst.sl;
  }
  std::string printed() {
    t->out.flush();
    return out.str();
  }
};

const std::string kModel1 =
    "model 1\nhead\n1. 2. 3.\nrows\n3\nspeed moment\n0. 0.\n4. 100.\n8. 300.\ncysail\n0.5\ncisail\n0.25\n";

TEST(SailModel1, ReadAndAppliedAtItsPointOfApplication) {
  Sail s(1);
  ASSERT_EQ(s.read(kModel1 + "ckeel crudr\n0.5 0.1\n"), 0);
  EXPECT_EQ(s.t->sails.nsail, 3);
  EXPECT_EQ(s.t->sails.ckeel, 0.5f);
  State& t = *s.t;
  t.rconst.alp = 3.0f;
  t.rconst.dkeel = 2.0f;  // psi = 3 + 0.5 * 2 = 4
  // At y = 0 only the pitching moment (at heel 0).
  const float q = 0.5f * 2.0f * 16.0f;
  const float c = 0.25f * q * 16.0f + 100.0f;
  ForceSet f = s.evaluate();
  EXPECT_FLOAT_EQ(f.cmz, c);
  EXPECT_EQ(f.cfx, 0.0f);
  EXPECT_EQ(f.cfy, 0.0f);
  EXPECT_EQ(f.cfz, 0.0f);
  // Above the water the side force and the drive that carries the moment.
  t.rconst.ycesl = -20.0f;
  t.rconst.xcesl = 12.0f;
  f = s.evaluate();
  EXPECT_EQ(f.cfy, 0.0f);
  EXPECT_FLOAT_EQ(f.cfz, -0.5f * q * 4.0f);
  EXPECT_FLOAT_EQ(f.cfx, c / 20.0f);
  EXPECT_FLOAT_EQ(f.cmz, c);
}

TEST(SailModel1, AFileThatEndsAfterItsCoefficientsHasNoDeflectionFactors) {
  Sail s(1);
  ASSERT_EQ(s.read(kModel1), 0);
  State& t = *s.t;
  t.rconst.alp = 3.0f;
  t.rconst.dkeel = 2.0f;
  t.rconst.drudr = 5.0f;
  const float q = 16.0f;
  EXPECT_FLOAT_EQ(s.evaluate().cmz, 0.25f * q * 9.0f + 100.0f);
}

TEST(SailModel2, TheBalanceOfTheOtherHorizontalLoads) {
  Sail s(2);
  State& t = *s.t;
  t.rconst.st.cfx = 10.0f;
  t.rconst.cf.cfx = 5.0f;
  t.rconst.dy.cfz = -4.0f;
  ForceSet f = s.evaluate();
  EXPECT_EQ(f.cfx, -15.0f);
  EXPECT_EQ(f.cfz, 4.0f);
  EXPECT_EQ(f.cfy, 0.0f);
  t.rconst.heel = 20.0f;
  f = s.evaluate();
  EXPECT_FLOAT_EQ(f.cfy, -4.0f * std::tan(20.0f * 3.14159265f / 180.0f));
  Sail none(22);
  none.t->rconst.heel = 20.0f;
  none.t->rconst.st.cfz = 3.0f;
  EXPECT_EQ(none.evaluate().cfy, 0.0f);
  // Knocked down: no vertical force from the side force, and a warning.
  t.rconst.heel = 90.0f;
  f = s.evaluate();
  EXPECT_EQ(f.cfy, 0.0f);
  EXPECT_NE(s.printed().find(" warning in sailfm: a heel of 90 degrees gives the sail side force no vertical force\n"),
            std::string::npos);
  // No model asked for: all six 0.
  Sail zero(0);
  zero.t->rconst.sl.cfx = 7.0f;
  EXPECT_EQ(zero.evaluate().cfx, 0.0f);
}

TEST(SailModel3, VerticalForceAndPitchAgainstSpeed) {
  Sail s(23);  // a model-3 file, model 2 evaluated
  ASSERT_EQ(s.read("model 3\nhead\n0. 0. 0.\nrows\n2\nspeed pitch vertical\n2. 10. -1.\n6. 30. -5.\n"), 0);
  EXPECT_EQ(s.t->sails.spdtab(2, kColVertical), -5.0f);
  Sail t(3);
  ASSERT_EQ(t.read("model 3\nhead\n0. 0. 0.\nrows\n2\nspeed pitch vertical\n2. 10. -1.\n6. 30. -5.\n"), 0);
  const ForceSet f = t.evaluate();
  EXPECT_FLOAT_EQ(f.cmz, 20.0f);
  EXPECT_FLOAT_EQ(f.cfy, -3.0f);
  EXPECT_EQ(f.cfx, 0.0f);
}

const std::string kModel5 =
    "model 5\nhead\n0. 0. 0.\nrows\n4\nspeed pitch vertical heel yaw rudder keel\n"
    "2. 10. -1. 20. 3. 0. 0.\n6. 30. -5. 20. 3. 0. 0.\n4. 99. 99. 10. 3. 0. 0.\n4. 50. -2. 20. 3. 1. 0.\n";

TEST(SailModel5, TheRowsOfTheAttitudeInterpolatedInSpeed) {
  Sail s(5);
  ASSERT_EQ(s.read(kModel5), 0);
  State& t = *s.t;
  t.rconst.heel = 20.0f;
  t.rconst.alp = 3.0f;
  ForceSet f = s.evaluate();
  EXPECT_FLOAT_EQ(f.cmz, 20.0f);
  EXPECT_FLOAT_EQ(f.cfy, -3.0f);
  t.rconst.uboat = 6.0f;  // a row at the speed itself
  EXPECT_FLOAT_EQ(s.evaluate().cmz, 30.0f);
  // No row of the attitude: a notice at zero speed, a warning otherwise.
  t.rconst.heel = 15.0f;
  EXPECT_EQ(s.evaluate().cmz, 0.0f);
  t.rconst.uboat = 0.0f;
  EXPECT_EQ(s.evaluate().cfy, 0.0f);
  EXPECT_EQ(s.printed(),
            " warning in sailfm: search of sail force model failed\n"
            " notice in sailfm: search of sail force model failed\n");
}

// A model-4 file over speeds 2, 4, 6 (a zero-speed point comes first),
// yaws 0, 2, 4 and heels 0, 10, 20: side force 100 + 5 heel + 20 yaw and
// drive force 50 + heel at every speed, the table's rudder and keel angles
// 1 and 2, the centre of effort at -10 - heel / 10.
std::string model4(int nhtab = 3, int nyaw = 3, const std::string& speeds = "2. 4. 6.") {
  std::istringstream sp(speeds);
  std::vector<std::string> v{std::istream_iterator<std::string>(sp), {}};
  std::ostringstream s;
  s << "model 4\nhead\nhead\n" << nhtab << "\nheel table\n";
  for (int i = 0; i < nhtab; ++i) s << 10 * i << ". 0. " << -10.0 - i << " 0.\n";
  s << "clin\n0. 0.5 0.25\ncquad\n0. 0.01 0.02 0.03 0.04 0.05\nnup nspd nyaw nheel\n" << v.size() << " "
    << v.size() << " " << nyaw << " 3\ngrid\n";
  for (int k = 0; k < 3; ++k)
    for (int l = 0; l < nyaw; ++l)
      for (const std::string& u : v)
        s << u << " " << 10 * k << ". " << 2 * l << ". 1. 2. " << 100 + 50 * k + 40 * l << ". " << 50 + 10 * k
          << ".\n";
  return s.str();
}

TEST(SailModel4, TheGridInterpolatedInSpeedHeelAndYaw) {
  Sail s(4);
  ASSERT_EQ(s.read(model4()), 0) << s.printed();
  State& t = *s.t;
  t.rconst.heel = 10.0f;
  t.rconst.alp = 2.0f;
  t.rconst.drudr = 1.0f;  // the table's angles: no deflection correction
  t.rconst.dkeel = 2.0f;
  t.rconst.ycg = -2.0f;
  const float pi = 3.14159265f, h = 10.0f * pi / 180.0f;
  ForceSet f = s.evaluate();
  EXPECT_NEAR(f.cfz, -190.0f, 1e-3f);
  EXPECT_NEAR(f.cfx, -60.0f, 1e-3f);
  EXPECT_NEAR(f.cfy, 190.0f * std::tan(h), 1e-3f);
  const float arm = -11.0f - -2.0f;
  EXPECT_NEAR(f.cmz, -arm * std::cos(h) * f.cfx, 1e-2f);
  EXPECT_NEAR(f.cmy, arm * std::sin(h) * f.cfx, 1e-2f);
  // Between the knots of a quantity linear in heel and yaw.
  t.rconst.heel = 15.0f;
  t.rconst.alp = 3.0f;
  EXPECT_NEAR(s.evaluate().cfz, -(100.0f + 75.0f + 60.0f), 1e-2f);
  // A rudder turned beyond the table's angle adds its side force.
  t.rconst.drudr = 3.0f;
  const float q = 0.5f * 2.0f * 16.0f;
  EXPECT_NEAR(s.evaluate().cfz, -(235.0f + q * 0.5f * 2.0f), 1e-2f);
}

TEST(SailModel4, AtZeroAttitudeTheFirstBlockAlone) {
  Sail s(4);
  ASSERT_EQ(s.read(model4()), 0);
  State& t = *s.t;
  t.rconst.ycg = -2.0f;
  ForceSet f = s.evaluate();
  // The first block's forces at speed 4, its rudder and keel angles taken
  // as 0 like the deflections.
  EXPECT_NEAR(f.cfz, -100.0f, 1e-3f);
  EXPECT_NEAR(f.cfx, -50.0f, 1e-3f);
  EXPECT_EQ(f.cfy, 0.0f);
  EXPECT_EQ(f.cmy, 0.0f);
  EXPECT_NEAR(f.cmx, (-10.0f + 2.0f) * f.cfz, 1e-3f);
  // At zero speed a block that starts above it has no force.
  t.rconst.uboat = 0.0f;
  f = s.evaluate();
  EXPECT_EQ(f.cfz, 0.0f);
  EXPECT_EQ(f.cfx, 0.0f);
}

// ------------------------------------------------------------ refused files

struct Refused {
  const char* name;
  int isailf;
  std::string text;
  std::string line;  // the last line printed
};

TEST(SailFile, CountsAndCurvesTheEvaluationCannotTakeAreRefused) {
  const std::string rows2001 = [] {
    std::string s = "m\nh\n0. 0. 0.\nrows\n2001\nspeed moment\n";
    for (int i = 0; i < 2001; ++i) s += std::to_string(i) + ". 0.\n";
    return s + "c\n1.\nc\n1.\n";
  }();
  const Refused cases[] = {
      {"nsail beyond its rows", 1, "m\nh\n0. 0. 0.\nrows\n2002\n", " error in sailfm ... nsail= 2002 > nsailm= 2001"},
      {"nsail of one row", 3, "m\nh\n0. 0. 0.\nrows\n1\nrow\n1. 1. 1.\n", " error in sailfm ... nsail=    1 < nsailmn=    2"},
      {"nhtab beyond its rows", 4, model4(12), " error in sailfm, nhtab=12 > nhtbmx=11"},
      {"nhtab too short", 4, model4(2), " error in sailfm, nhtab=    2 <  3"},
      {"nyaw too short", 4, model4(3, 2), " error in sailfm, nyaw=    2 <  3"},
      {"speeds not increasing", 4, model4(3, 3, "2. 6. 4."), " error in sailfm, block (yaw,heel)=  1  1 speeds not increasing"},
      {"too few speeds", 4, model4(3, 3, "0. 4."), " error in sailfm, block (yaw,heel)=  1  1 has fewer than 3 speeds"},
      {"nup beyond its rows", 4, "m\nh\nh\n3\nt\n0. 0. 0. 0.\n10. 0. 0. 0.\n20. 0. 0. 0.\nc\n0. 0. 0.\nc\n0. 0. 0. 0. 0. 0.\nn\n62 3 3 3\n",
       " error in sailfm, nup=62 > nspdmx=61"},
  };
  for (const Refused& c : cases) {
    Sail s(c.isailf);
    EXPECT_EQ(s.read(c.text), 1) << c.name;
    const std::string p = s.printed();
    EXPECT_EQ(p, c.line + "\n") << c.name;
  }
  Sail ok(1);
  EXPECT_EQ(ok.read(rows2001), 0) << ok.printed();
  EXPECT_EQ(ok.t->sails.nsail, 2001);
}

TEST(SailFile, HeelTablesAndGroupsOutOfOrderAreRefused) {
  std::string heels = model4();
  heels.replace(heels.find("\n10. 0. ") + 1, 3, "30.");
  Sail s(4);
  EXPECT_EQ(s.read(heels), 1);
  EXPECT_EQ(s.printed(), " error in sailfm, heels of htab not increasing\n");
  // Two heel groups at one heel.
  std::string groups = model4();
  for (std::size_t at = groups.find(" 20. "); at != std::string::npos; at = groups.find(" 20. ", at))
    groups.replace(at, 5, " 10. ");
  Sail g(4);
  EXPECT_EQ(g.read(groups), 1);
  EXPECT_EQ(g.printed(), " error in sailfm, yaw block  1 heels of the heel groups not increasing\n");
}

TEST(SailFile, AMissingOrShortFileStops) {
  Sail s(3);
  s.t->charvs.salfil.assign(s.dir.file("none.dat"));
  try {
    sailfm(*s.t, 1);
    FAIL() << "no stop";
  } catch (const shared::Stop& e) {
    EXPECT_EQ(e.status, 1);
  }
  EXPECT_EQ(s.printed(), " error in sailfm ... cannot open sail force file " + s.dir.file("none.dat") + "\n");
  Sail shorter(5);
  shorter.dir.write("sails.dat", kModel5.substr(0, kModel5.size() - 20));
  EXPECT_THROW(sailfm(*shorter.t, 1), shared::InputError);
}

}  // namespace
}  // namespace tornev::test
