// The off-body scan and the velocity at a point: closed-form fields of
// uniform source and doublet panels, the agreement of the body-panel
// subdivision with the wake vortex ring, the images, the guards that keep
// every velocity finite, and the scan files.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "output/output.hpp"
#include "output_fixture.hpp"
#include "phases.hpp"
#include "shared/stop.hpp"
#include "support/run_case.hpp"

namespace vaskor::test {
namespace {

using outfix::flat;
using outfix::OutputModel;

// Corner strengths of every body panel.
void strengths(OutputModel& m, float mu, float sigma) {
  m.s.post.dbc.fill(mu);
  m.s.post.sgc.fill(sigma);
}

// Velocity minus the onset flow.
output::Velocity induced(OutputModel& m, float x, float y, float z) {
  output::Velocity v = output::xyzuvw(m.s, x, y, z);
  v.u -= m.s.case_.uinf;
  v.v -= m.s.case_.vinf;
  v.w -= m.s.case_.winf;
  return v;
}

// Solid angle of a square of side 2a seen from height h above its centre.
double square_solid_angle(double a, double h) { return 4.0 * std::atan(a * a / (h * std::sqrt(2.0 * a * a + h * h))); }

TEST(OutputXyzuvw, NothingToInduce) {
  std::istringstream in;
  std::ostringstream out;
  State s(in, out);
  s.case_.uinf = 0.6f;
  s.case_.vinf = 0.0f;
  s.case_.winf = 0.8f;
  const auto v = output::xyzuvw(s, 1.0f, 2.0f, 3.0f);
  EXPECT_EQ(v.u, 0.6f);
  EXPECT_EQ(v.v, 0.0f);
  EXPECT_EQ(v.w, 0.8f);
}

// The unit square in y = 0; its normal is -y. Above its centre a uniform
// source sheet of strength sigma induces sigma times the solid angle along
// the axis, a uniform doublet sheet mu times the solid angle's rate of
// change (no 1/(4 pi) in either).
TEST(OutputXyzuvw, UniformSheetsOnTheAxis) {
  for (double h : {0.1, 0.5, 2.0}) {
    OutputModel m({flat(2, "plate", 2, 2)});
    strengths(m, 0.0f, 1.0f);
    const auto src = induced(m, 0.5f, static_cast<float>(-h), 0.5f);
    EXPECT_NEAR(src.v, -square_solid_angle(0.5, h), 0.01 * square_solid_angle(0.5, h)) << "h " << h;
    EXPECT_NEAR(src.u, 0.0, 1e-5);
    EXPECT_NEAR(src.w, 0.0, 1e-5);
    strengths(m, 1.0f, 0.0f);
    const auto dbl = induced(m, 0.5f, static_cast<float>(-h), 0.5f);
    const double dh = 1e-4;
    const double rate = (square_solid_angle(0.5, h + dh) - square_solid_angle(0.5, h - dh)) / (2 * dh);
    // Along the normal (-y) the velocity is mu times dOmega/dh.
    EXPECT_NEAR(-dbl.v, rate, 0.01 * std::abs(rate)) << "h " << h;
  }
}

// Far away a panel is a point source of its area, and a point farther than
// rff times the size of each of its four quadrants from them sees just
// those four point sources: 10 above the centre of the unit square their
// centroids lie sqrt(100.125) away.
TEST(OutputXyzuvw, FarPointIsFourPointSources) {
  OutputModel m({flat(2, "plate", 2, 2)});
  strengths(m, 0.0f, 2.0f);
  const auto v = induced(m, 0.5f, 10.0f, 0.5f);
  EXPECT_NEAR(v.v, 2.0 * 10.0 / std::pow(100.125, 1.5), 1e-7);
  EXPECT_NEAR(v.v, 2.0 / 100.0, 1e-4);
  EXPECT_NEAR(v.u, 0.0, 1e-8);
  EXPECT_NEAR(v.w, 0.0, 1e-8);
}

// A wake panel is a doublet sheet of its column's strength: its vortex ring
// near the point and its point doublet far from it give what the body-panel
// subdivision gives for the same sheet.
TEST(OutputXyzuvw, WakeRingMatchesTheDoubletSheet) {
  OutputModel body({flat(2, "plate", 2, 2)});
  strengths(body, 1.0f, 0.0f);
  // The shedding panel lies far off and carries no corner strengths.
  OutputModel wake({flat(2, "far", 2, 2, 1.0, 1.0, 0.0, 1000.0), flat(11, "wake", 2, 2)});
  strengths(wake, 0.0f, 0.0f);
  wake.s.sing.dub2(1) = 1.0f;
  wake.s.bc.kwpu(1, 2) = 1;
  struct Case {
    float x, y, z, rff, tol;
  };
  const Case cases[] = {{0.5f, -0.3f, 0.5f, 5.0f, 0.01f}, {0.2f, 0.6f, 0.9f, 5.0f, 0.01f}, {2.0f, -4.0f, 1.0f, 1.0f, 0.03f}};
  for (const auto& t : cases) {
    wake.s.const_.rff = t.rff;
    const auto a = induced(body, t.x, t.y, t.z);
    const auto b = induced(wake, t.x, t.y, t.z);
    const float size = std::sqrt(a.u * a.u + a.v * a.v + a.w * a.w);
    EXPECT_NEAR(b.u, a.u, t.tol * size) << t.x << " " << t.y << " " << t.z;
    EXPECT_NEAR(b.v, a.v, t.tol * size) << t.x << " " << t.y << " " << t.z;
    EXPECT_NEAR(b.w, a.w, t.tol * size) << t.x << " " << t.y << " " << t.z;
  }
  // Leak option: a type-11 wake drops out, a type-12 one stays.
  wake.s.const_.rff = 5.0f;
  wake.s.case_.ileak = 1;
  const auto none = induced(wake, 0.5f, -0.3f, 0.5f);
  EXPECT_EQ(none.v, 0.0f);
  wake.s.bc.ntype(2) = 12;
  EXPECT_NE(induced(wake, 0.5f, -0.3f, 0.5f).v, 0.0f);
  // A column without shedding panels has no strength.
  wake.s.bc.kwpu(1, 2) = 0;
  EXPECT_EQ(induced(wake, 0.5f, -0.3f, 0.5f).v, 0.0f);
}

// With images the velocity is the direct one plus that of the mirrored
// point with its mirrored components.
TEST(OutputXyzuvw, Images) {
  struct Case {
    bool sym, gpr;
  };
  for (const Case t : {Case{true, false}, Case{false, true}, Case{true, true}}) {
    OutputModel m({flat(2, "plate", 3, 3, 0.5, 0.5, 0.1, 0.2, 0.3)});
    strengths(m, 0.7f, 1.3f);
    m.s.case_.ysym = -1.0f;
    const float x = 0.4f, y = 0.8f, z = 1.1f;
    output::Velocity want = induced(m, x, y, z);
    const float ym = -(y - m.s.case_.ysym) + m.s.case_.ysym;
    const auto add = [&](float px, float py, float pz, float sy, float sz) {
      const auto v = induced(m, px, py, pz);
      want.u += v.u;
      want.v += sy * v.v;
      want.w += sz * v.w;
    };
    if (t.sym) add(x, ym, z, -1, 1);
    if (t.gpr) add(x, y, -z, 1, -1);
    if (t.sym && t.gpr) add(x, ym, -z, -1, -1);
    m.s.caselg.lsym = t.sym;
    m.s.caselg.lgpr = t.gpr;
    const auto got = induced(m, x, y, z);
    EXPECT_NEAR(got.u, want.u, 1e-5) << t.sym << t.gpr;
    EXPECT_NEAR(got.v, want.v, 1e-5) << t.sym << t.gpr;
    EXPECT_NEAR(got.w, want.w, 1e-5) << t.sym << t.gpr;
  }
}

// A body panel collapsed onto a line has quadrants of zero area: each is
// reported and adds nothing.
TEST(OutputXyzuvw, ZeroAreaSubpanel) {
  OutputModel m({geomfix::quad(2, {0, 0, 0}, {0, 0, 0}, {0, 0, 1}, {0, 0, 1})});
  strengths(m, 1.0f, 1.0f);
  const auto v = output::xyzuvw(m.s, 0.0f, 5.0f, 0.5f);
  EXPECT_EQ(v.u, 1.0f);
  EXPECT_EQ(v.v, 0.0f);
  EXPECT_EQ(v.w, 0.0f);
  const std::string t = m.text();
  for (const char* line : {"\n error in xyzuvw, subpanel area = 0.0\n\n scan point x,y,z =   0.00000E+00  0.50000E+01  0.50000E+00\n",
                           "\n panel no.     1     isym,igpr =     1    1\n",
                           "\n nondimensional panel corner points\n\n       x            y            z\n\n",
                           "\n subpanel level and nondimensional corner points\n\n   lev nsub      x            y            z\n\n     2    1\n"})
    EXPECT_NE(t.find(line), std::string::npos) << line << "\n---\n" << t;
}

// Points where a term's denominator vanishes: a wake corner, the corner of
// a tiny body panel (the distance cubed underflows at the deepest level).
// The term is left out with a warning and the velocity stays finite.
TEST(OutputXyzuvw, SingularPointsStayFinite) {
  {
    OutputModel m({flat(2, "far", 2, 2, 1.0, 1.0, 0.0, 1000.0), flat(11, "wake", 2, 2)});
    strengths(m, 0.0f, 0.0f);
    m.s.sing.dub2(1) = 1.0f;
    m.s.bc.kwpu(1, 2) = 1;
    const auto v = output::xyzuvw(m.s, 0.0f, 0.0f, 0.0f);
    EXPECT_TRUE(std::isfinite(v.u) && std::isfinite(v.v) && std::isfinite(v.w));
    EXPECT_NE(m.text().find(" warning in xyzuvw: division by zero at point  0.00000E+00  0.00000E+00  0.00000E+00; term left out"),
              std::string::npos)
        << m.text();
  }
  {
    OutputModel m({flat(2, "tiny", 2, 2, 1.0e-4, 1.0e-4)});
    strengths(m, 1.0f, 1.0f);
    const auto v = output::xyzuvw(m.s, 0.0f, 0.0f, 0.0f);
    EXPECT_TRUE(std::isfinite(v.u) && std::isfinite(v.v) && std::isfinite(v.w));
    EXPECT_NE(m.text().find(" warning in xyzuvw: division by zero"), std::string::npos) << m.text();
  }
}

// A point on a body panel away from the origin: the quadrants round it are
// cut only as long as single precision keeps their corners apart (beyond
// that they would stop shrinking and multiply fourfold per level).
TEST(OutputXyzuvw, PointOnAPanel) {
  OutputModel m({flat(2, "plate", 2, 2)});
  strengths(m, 1.0f, 1.0f);
  const auto v = output::xyzuvw(m.s, 0.3f, 0.0f, 0.7f);
  EXPECT_TRUE(std::isfinite(v.u) && std::isfinite(v.v) && std::isfinite(v.w));
  EXPECT_NE(m.text().find(" warning in xyzuvw: point  0.30000E+00  0.00000E+00  0.70000E+00 lies on panel       1; its subpanels are cut no finer"),
            std::string::npos)
      << m.text();
  EXPECT_EQ(m.text().find("subpanel area"), std::string::npos);
}

// ------------------------------------------------------------ the scan

struct ScanModel : OutputModel {
  TempDir dir;
  ScanModel() : OutputModel({flat(2, "plate", 3, 2, 2.0, 1.0), flat(2, "tri", 2, 2)}) {
    s.workdir = dir.path().string();
    // A triangle: corners 3 and 4 of panel 3 coincide.
    s.pans.xe(3, 4) = s.pans.xe(3, 3);
    s.pans.ye(3, 4) = s.pans.ye(3, 3);
  }
  int scan() {
    try {
      offbod(s);
    } catch (const shared::Stop& stop) {
      return stop.status;
    }
    return 0;
  }
};

TEST(OutputOffbod, SideLengths) {
  ScanModel m;
  ASSERT_EQ(m.scan(), 0);
  const float r2 = std::sqrt(2.0f);
  const float want[3][4] = {{2, 1, 2, 1}, {2, 1, 2, 1}, {1, 1, 0, r2}};
  for (int k = 1; k <= 3; ++k)
    for (int e = 1; e <= 4; ++e) EXPECT_NEAR(m.s.post.side(k, e), want[k - 1][e - 1], 1e-6) << k << " " << e;
}

// Strengths zero: every velocity is the onset flow (1, 0, 0). Fields
// without a decimal point take their last five digits as decimals, also
// before an exponent (2e-3 is 0.00002e-3).
TEST(OutputOffbod, RecordsInOrder) {
  ScanModel m;
  m.dir.write("scninp",
              "  1.00000E+00  2.00000E+00  3.00000E+00\n"
              "\n"
              "        12345         -1.5         2e-3 these columns are ignored\n"
              "          0.5");  // a short last record without a line end
  ASSERT_EQ(m.scan(), 0);
  const auto lines = lines_of(m.dir.read("scnout"));
  const std::vector<std::string> want = {
      "  0.10000E+01  0.20000E+01  0.30000E+01  0.10000E+01  0.00000E+00  0.00000E+00",
      "  0.00000E+00  0.00000E+00  0.00000E+00  0.10000E+01  0.00000E+00  0.00000E+00",
      "  0.12345E+00 -0.15000E+01  0.20000E-07  0.10000E+01  0.00000E+00  0.00000E+00",
      "  0.50000E+00  0.00000E+00  0.00000E+00  0.10000E+01  0.00000E+00  0.00000E+00"};
  EXPECT_EQ(lines, want);
  EXPECT_NE(m.text().find(" offbod run time = "), std::string::npos);
}

// A missing or empty scninp is a scan of no points; a missing one is not
// created. An old scnout loses its contents.
TEST(OutputOffbod, NoPointsAndOldOutput) {
  for (bool missing : {true, false}) {
    ScanModel m;
    m.dir.write("scnout", "old results\nmore\n");
    if (!missing) m.dir.write("scninp", "");
    ASSERT_EQ(m.scan(), 0);
    EXPECT_EQ(std::filesystem::exists(m.dir.file("scninp")), !missing);
    EXPECT_TRUE(std::filesystem::exists(m.dir.file("scnout")));
    EXPECT_EQ(m.dir.read("scnout"), "");
    EXPECT_NE(m.text().find(" offbod run time = "), std::string::npos);
  }
}

// A record that is no point stops the run with its number; the scnout of
// the run before is left as it was.
TEST(OutputOffbod, BadRecordsStop) {
  struct Case {
    const char* what;
    const char* text;
    int record;
  };
  const Case cases[] = {{"letters", "  1.0\n  2.0\n  abc\n", 3}, {"not a number", "  1.0\n          NaN\n", 2}, {"overflow", "       1.0E99\n", 1}};
  for (const auto& t : cases) {
    ScanModel m;
    m.dir.write("scnout", "old results\n");
    m.dir.write("scninp", t.text);
    EXPECT_EQ(m.scan(), 1) << t.what;
    const std::string want = " cannot read record" + shared::fmt("(i8)", t.record).substr(0, 8) + " of the scan-point file scninp";
    EXPECT_NE(m.text().find(" error in offbod:\n" + want), std::string::npos) << t.what << "\n" << m.text();
    EXPECT_EQ(m.dir.read("scnout"), "old results\n") << t.what;
  }
}

}  // namespace
}  // namespace vaskor::test
