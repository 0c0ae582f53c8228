// The skin-friction and form-factor laws, a foil's chordwise sections and
// strip sums, and the bulb's equivalent diameter.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <vector>

#include "shared/array.hpp"
#include "shared/attitude.hpp"
#include "floating/viscous/viscous.hpp"

namespace tornev::test {
namespace {

using viscous::Coefficients;
using viscous::Flow;
using viscous::Laws;

// A flow in which the Reynolds number is a million times the length.
constexpr Flow kFlow{1.0f, 1.0f, 1.0e-6f};

Coefficients law(int jcf, float re, float tonc = 0.1f, int jff = 2) {
  return viscous::skin_friction(kFlow, {jcf, jff, 0.004f, 1.3f}, re * 1.0e-6f, tonc);
}

float turbulent(float re) { return 0.455f / std::pow(std::log10(re), 2.58f); }

TEST(SkinFriction, TheLawsAtTheirTabulatedPoints) {
  const struct {
    int jcf;
    float re, cf;
  } cases[] = {
      {1, 1.0e4f, 0.01328f},
      {2, 1.0e7f, turbulent(1.0e7f)},
      {3, 1.0e5f, 1.328f / std::sqrt(1.0e5f)},
      {4, 1.0e5f, 1.328f / std::sqrt(1.0e5f)},
      {4, 1.0e6f, 0.00293f},
      {4, 1.0e8f, 0.455f / std::pow(8.0f, 2.58f)},
      {4, 1.0e3f, turbulent(1.0e3f)},  // the turbulent line lies below the laminar one there
      {7, 1.0e4f, 0.015877f},
      {7, 1.0e6f, 0.00336f},
      {8, 1.0e7f, 0.075f / 25.0f},
  };
  for (const auto& c : cases) {
    const Coefficients k = law(c.jcf, c.re);
    EXPECT_NEAR(k.cf, c.cf, 2e-6f * c.cf / 0.001f) << "law " << c.jcf << " at " << c.re;
    EXPECT_EQ(k.cd, k.cf * k.ff) << "law " << c.jcf;
  }
}

TEST(SkinFriction, LawThreeIsContinuousAtItsTransition) {
  const float below = law(3, 4.99999e5f).cf, at = law(3, 5.0e5f).cf;
  EXPECT_NEAR(below, 1.328f / std::sqrt(5.0e5f), 1e-8f);
  EXPECT_NEAR(at, below, 2e-8f);
}

TEST(SkinFriction, LawSevenExtrapolatesItsFirstSegmentInTheLogarithms) {
  const float slope = (std::log10(0.024039f) - std::log10(0.046094f)) / (std::log10(4006.7f) - std::log10(1010.0f));
  const float want = std::pow(10.0f, std::log10(0.046094f) + slope * (std::log10(500.0f) - std::log10(1010.0f)));
  EXPECT_NEAR(law(7, 500.0f).cf, want, 1e-5f);
}

TEST(SkinFriction, TheWettedLengthThreshold) {
  const Laws l{4, 1, 0.0f, 0.0f};
  const Coefficients at = viscous::skin_friction(kFlow, l, 1.0e-6f, 0.1f);
  EXPECT_GT(at.cf, 0.0f);
  const Coefficients below = viscous::skin_friction(kFlow, l, 0.99e-6f, 0.1f);
  EXPECT_EQ(below.cf, 0.0f);
  EXPECT_EQ(below.cd, 0.0f);
  EXPECT_FLOAT_EQ(below.ff, 1.1f);
  // Law 0 takes its coefficient whatever the flow.
  const Coefficients given = viscous::skin_friction({0.0f, 0.0f, 0.0f}, {0, 1, 0.004f, 0.0f}, 0.0f, 0.1f);
  EXPECT_EQ(given.cf, 0.004f);
  EXPECT_FLOAT_EQ(given.ff, 1.1f + 0.5f * 0.01f / 0.004f);
}

TEST(SkinFriction, TheFormFactorLaws) {
  const float t = 0.2f;
  const struct {
    int jff;
    float ff;
  } cases[] = {{0, 1.3f},
               {2, (1.0f + 2.0f * t) + 60.0f * t * t * t * t},
               {3, (1.0f + 1.2f * t) + 70.0f * t * t * t * t},
               {4, (1.0f + 1.5f * std::pow(t, 1.5f)) + 7.0f * t * t * t}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(law(4, 1.0e6f, t, c.jff).ff, c.ff) << c.jff;
}

TEST(SkinFriction, TheTransitionLaws) {
  // t = 0.12: the laminar range ends at 10^4.8, the turbulent starts at 10^5.7.
  for (int jcf : {5, 6}) {
    const Coefficients lam = law(jcf, std::pow(10.0f, 4.8f), 0.12f);
    const float cflam = 1.328f / std::sqrt(std::pow(10.0f, 4.8f));
    EXPECT_NEAR(lam.cf, cflam, 1e-7f);
    EXPECT_NEAR(lam.ff, 1.12f + 0.0072f / cflam, 1e-4f);
    const Coefficients turb = law(jcf, std::pow(10.0f, 5.7f), 0.12f);
    EXPECT_NEAR(turb.cf, turbulent(1.0e7f), 1e-8f);
    const float t4 = 0.12f * 0.12f * 0.12f * 0.12f;
    EXPECT_FLOAT_EQ(turb.ff, jcf == 5 ? 1.24f + 60.0f * t4 : 1.144f + 70.0f * t4);
    // Between them both coefficients run between their end values.
    const Coefficients mid = law(jcf, 1.0e5f, 0.12f);
    EXPECT_LT(mid.cf, cflam);
    EXPECT_GT(mid.cf, turbulent(1.0e7f));
    EXPECT_FLOAT_EQ(mid.cd, mid.cf * mid.ff);
  }
  // Beyond 2 the knots of 2 hold: the laminar range then ends at 10^5.75.
  EXPECT_NEAR(law(5, std::pow(10.0f, 5.7f), 3.0f).cf, 1.328f / std::sqrt(std::pow(10.0f, 5.7f)), 1e-7f);
}

TEST(SkinFriction, SingularArgumentsGiveFiniteCoefficients) {
  // Reynolds numbers at and below the poles of the logarithmic lines, a
  // negative thickness ratio, and the transition laws below their bounds.
  // A flow in which the Reynolds number is the length.
  const Flow unit{1.0f, 1.0f, 1.0f};
  const auto at = [&](int jcf, float re, float t = 0.1f, int jff = 2) {
    return viscous::skin_friction(unit, {jcf, jff, 0.004f, 1.3f}, re, t);
  };
  for (int jcf = 0; jcf <= 8; ++jcf)
    for (float re : {1.0e-3f, 0.5f, 1.0f, 10.0f, 100.0f, 1.0e3f})
      for (float t : {-0.5f, 0.0f, 0.1f})
        for (int jff = 0; jff <= 4; ++jff) {
          const Coefficients c = at(jcf, re, t, jff);
          EXPECT_TRUE(std::isfinite(c.cf) && std::isfinite(c.ff) && std::isfinite(c.cd))
              << "law " << jcf << " at " << re << " t " << t << " jff " << jff;
        }
  EXPECT_FLOAT_EQ(at(2, 0.5f).cf, 0.455f);
  EXPECT_FLOAT_EQ(at(8, 100.0f).cf, 0.075f);
  // Law 4 keeps its laminar line below the turbulent line's pole.
  EXPECT_FLOAT_EQ(at(4, 0.5f).cf, 1.328f / std::sqrt(0.5f));
  // A negative thickness ratio counts as none.
  EXPECT_EQ(law(4, 1.0e6f, -0.3f, 4).ff, 1.0f);
  // Below the bounds the transition laws give their turbulent form factor.
  const Coefficients none = viscous::skin_friction({0.0f, 1.0f, 1.0e-6f}, {6, 0, 0.0f, 0.0f}, 1.0f, 0.1f);
  EXPECT_EQ(none.cf, 0.0f);
  EXPECT_FLOAT_EQ(none.ff, 1.12f + 70.0f * 0.0001f);
  EXPECT_EQ(none.cd, 0.0f);
}

// ------------------------------------------------------------ foil sections

// A foil network with its scratch: i around a section of chord c at x from
// x0 (trailing edge, lower face, leading edge at i = m, upper face back to
// the trailing edge), j along a straight span from the root at y = 0 down
// to y = span, the faces at +-z(x) of a thickness ratio tc (NACA four-digit
// form), turned about the x axis by the heel.
struct FoilGrid {
  int ni, nj;
  shared::Array<float, 2> x, y, z, xc, yc, zc, area;
  shared::Array<float, 2> xl, yl, zl, xcp, ycp, zcp, xsec, zsec;
  shared::Array<float, 1> ysp, chord, tonc, sw2c, cf, ff, cd;

  FoilGrid(int m, int nj_, float c, float span, float tc, float heel = 0.0f, bool mirrored = false)
      : ni(2 * m - 1), nj(nj_) {
    for (auto* a : {&x, &y, &z, &xl, &yl, &zl}) a->allocate(ni, nj);
    for (auto* a : {&xc, &yc, &zc, &area, &xcp, &ycp, &zcp}) a->allocate(ni - 1, nj - 1);
    for (auto* a : {&xsec, &zsec}) a->allocate(ni, viscous::kSections);
    for (auto* a : {&ysp, &chord, &tonc, &sw2c, &cf, &ff, &cd}) a->allocate(viscous::kSections);
    const float h = heel * 3.14159265f / 180.0f;
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) {
        const int l = i <= m ? m - i : i - m;   // points from the leading edge
        const float s = static_cast<float>(l) / static_cast<float>(m - 1);
        const float xx = 1.0f - std::cos(s * 1.5707963f);  // 0 at the leading edge, 1 at the trailing edge
        const float half = 5.0f * tc * (0.2969f * std::sqrt(xx) - 0.126f * xx - 0.3516f * xx * xx +
                                        0.2843f * xx * xx * xx - 0.1036f * xx * xx * xx * xx);
        const float side = (i < m) != mirrored ? -1.0f : 1.0f;  // upper face at +z
        const float yy = span * static_cast<float>(j - 1) / static_cast<float>(nj - 1);
        const float zz = side * half * c;
        x(i, j) = 1.0f + c * xx;
        y(i, j) = yy * std::cos(h) - zz * std::sin(h);
        z(i, j) = yy * std::sin(h) + zz * std::cos(h);
      }
    shared::Array<float, 2> xn, yn, zn;
    for (auto* a : {&xn, &yn, &zn}) a->allocate(ni - 1, nj - 1);
    shared::netnrm(shared::grid_of(x, y, z), {xc.view(), yc.view(), zc.view(), xn.view(), yn.view(), zn.view(),
                                                area.view()});
  }
  shared::ConstGrid grid() const { return {x.view(), y.view(), z.view(), ni, nj}; }
  shared::ConstGrid centroids() const { return {xc.view(), yc.view(), zc.view(), ni - 1, nj - 1}; }
  viscous::FoilSections sections() {
    return {{xl.view(), yl.view(), zl.view(), ni, nj}, xcp.view(), ycp.view(), zcp.view(), ysp.view(),
            xsec.view(), zsec.view(), chord.view(), tonc.view(), sw2c.view()};
  }
  void cut(float alp = 0.0f) { viscous::foilsect(grid(), centroids(), alp, sections(), viscous::kSections); }
};

TEST(FoilSections, AKeelHangingStraightDownIsItsOwnFrame) {
  FoilGrid f(13, 9, 2.0f, 4.0f, 0.12f);
  f.cut();
  for (int j = 1; j <= f.nj; ++j)
    for (int i = 1; i <= f.ni; ++i) {
      EXPECT_NEAR(f.yl(i, j), f.y(i, j), 1e-6f);
      EXPECT_NEAR(f.zl(i, j), f.z(i, j), 1e-6f);
      EXPECT_NEAR(f.xl(i, j), f.x(i, j), 1e-6f);
    }
  EXPECT_NEAR(f.ysp(1), 0.0f, 1e-6f);
  EXPECT_NEAR(f.ysp(viscous::kSections), 4.0f, 1e-6f);
  for (int k = 1; k <= viscous::kSections; ++k) {
    EXPECT_NEAR(f.chord(k), 2.0f, 1e-5f);
    // The thickest pair of points lies near 30 % of the chord.
    EXPECT_NEAR(f.tonc(k), 0.12f, 0.004f);
    EXPECT_GT(f.sw2c(k), 1.0f);
    EXPECT_LT(f.sw2c(k), 1.05f);
  }
}

TEST(FoilSections, AHeeledKeelTakesItsSpanAsTheSpanAxis) {
  FoilGrid f(13, 9, 2.0f, 4.0f, 0.12f, 20.0f);
  f.cut();
  for (int j = 1; j <= f.nj; ++j) EXPECT_NEAR(f.yl(7, j), 4.0f * static_cast<float>(j - 1) / 8.0f, 1e-5f);
  EXPECT_NEAR(f.tonc(50), 0.12f, 0.004f);
  // A yawed inflow turns the chord frame, not the section.
  FoilGrid g(13, 9, 2.0f, 4.0f, 0.12f);
  g.cut(5.0f);
  EXPECT_NEAR(g.chord(50), 2.0f, 1e-4f);
  EXPECT_NEAR(g.tonc(50), 0.12f, 0.004f);
}

TEST(FoilSections, AMirroredHalfNumberedTheOtherWayKeepsItsThickness) {
  FoilGrid f(13, 9, 2.0f, 4.0f, 0.12f);
  f.cut();
  FoilGrid g(13, 9, 2.0f, 4.0f, 0.12f, 0.0f, true);
  g.cut();
  for (int k = 1; k <= viscous::kSections; k += 10) {
    EXPECT_NEAR(g.tonc(k), f.tonc(k), 1e-6f) << k;
    EXPECT_GT(g.tonc(k), 0.1f);
  }
}

TEST(FoilSections, DegenerateFoilsGiveFiniteSections) {
  // A flat plate of no thickness, a foil of no span and one of no chord.
  for (const auto& [chord, span, tc] : {std::tuple{2.0f, 4.0f, 0.0f}, {2.0f, 0.0f, 0.12f}, {0.0f, 4.0f, 0.12f}}) {
    FoilGrid f(7, 5, chord, span, tc);
    f.cut();
    for (int k = 1; k <= viscous::kSections; ++k) {
      EXPECT_TRUE(std::isfinite(f.chord(k)) && std::isfinite(f.tonc(k)) && std::isfinite(f.sw2c(k)))
          << chord << " " << span << " " << k;
      EXPECT_TRUE(std::isfinite(f.xsec(1, k)) && std::isfinite(f.zsec(1, k)));
    }
    if (tc == 0.0f) {
      EXPECT_EQ(f.tonc(50), 0.0f);
      EXPECT_NEAR(f.sw2c(50), 1.0f, 1e-5f);
    }
    if (chord == 0.0f) {
      EXPECT_EQ(f.tonc(50), 0.0f);
    }
  }
}

// ------------------------------------------------------------ strip sums

TEST(FoilStrips, UniformSectionsGiveTheFlatPlateDragOfEveryPanel) {
  FoilGrid f(7, 5, 2.0f, 4.0f, 0.1f);
  f.cut();
  for (int k = 1; k <= viscous::kSections; ++k) {
    f.cf(k) = 0.004f;
    f.ff(k) = 1.25f;
    f.cd(k) = 0.005f;
    f.sw2c(k) = 1.0f;
  }
  const shared::Point ref{0.5f, -1.0f, 0.25f};
  const float rho = 2.0f, u = 3.0f;
  const viscous::FoilPanels p{f.xc.view(), f.yc.view(), f.zc.view(), f.area.view(), f.ycp.view(), f.ni - 1, f.nj - 1};
  const viscous::StripSums s = viscous::foilstrp(
      p, {f.ysp.view(), f.cf.view(), f.ff.view(), f.cd.view(), f.sw2c.view(), viscous::kSections}, 0.0f, u, rho, ref);
  float area = 0, my = 0, mz = 0;
  for (int j = 1; j <= f.nj - 1; ++j)
    for (int i = 1; i <= f.ni - 1; ++i) {
      area += f.area(i, j);
      const float d = 0.005f * 0.5f * rho * u * u * f.area(i, j);
      my += (f.zc(i, j) - ref.z) * d;
      mz -= (f.yc(i, j) - ref.y) * d;
    }
  EXPECT_NEAR(s.area, area, 1e-5f * area);
  EXPECT_NEAR(s.flat, area, 1e-5f * area);
  EXPECT_NEAR(s.cf, 0.004f, 1e-8f);
  EXPECT_NEAR(s.ff, 1.25f, 1e-5f);
  EXPECT_NEAR(s.cd, 0.005f, 1e-8f);
  EXPECT_NEAR(s.loads.cfx, 0.005f * 0.5f * rho * u * u * area, 1e-5f);
  EXPECT_EQ(s.loads.cfy, 0.0f);
  EXPECT_EQ(s.loads.cfz, 0.0f);
  EXPECT_EQ(s.loads.cmx, 0.0f);
  EXPECT_NEAR(s.loads.cmy, my, 1e-4f * std::fabs(my));
  EXPECT_NEAR(s.loads.cmz, mz, 1e-4f * std::fabs(mz));
  // At a yaw of 90 degrees the drag points along +z.
  const viscous::StripSums y = viscous::foilstrp(
      p, {f.ysp.view(), f.cf.view(), f.ff.view(), f.cd.view(), f.sw2c.view(), viscous::kSections}, 90.0f, u, rho, ref);
  EXPECT_NEAR(y.loads.cfz, s.loads.cfx, 1e-5f);
  EXPECT_NEAR(y.loads.cfx, 0.0f, 1e-5f);
}

TEST(FoilStrips, StationsOfNoSpanAndASingleSection) {
  FoilGrid f(7, 5, 2.0f, 4.0f, 0.1f);
  f.cut();
  for (int k = 1; k <= viscous::kSections; ++k) {
    f.ysp(k) = 2.0f;  // every station at one height
    f.cf(k) = 0.004f;
    f.ff(k) = 1.0f;
    f.cd(k) = 0.004f;
  }
  const viscous::FoilPanels p{f.xc.view(), f.yc.view(), f.zc.view(), f.area.view(), f.ycp.view(), f.ni - 1, f.nj - 1};
  const viscous::SectionValues v{f.ysp.view(), f.cf.view(), f.ff.view(), f.cd.view(), f.sw2c.view(),
                                 viscous::kSections};
  const viscous::StripSums s = viscous::foilstrp(p, v, 0.0f, 1.0f, 1.0f, {});
  EXPECT_TRUE(std::isfinite(s.loads.cfx));
  EXPECT_GT(s.loads.cfx, 0.0f);
  EXPECT_NEAR(s.cf, 0.004f, 1e-8f);
  viscous::SectionValues one = v;
  one.nsec = 1;
  const viscous::StripSums none = viscous::foilstrp(p, one, 0.0f, 1.0f, 1.0f, {});
  EXPECT_EQ(none.area, 0.0f);
  EXPECT_EQ(none.loads.cfx, 0.0f);
}

// ------------------------------------------------------------ bulb diameter

struct ViscousBulb {
  std::istringstream deck;
  std::ostringstream out;
  std::unique_ptr<State> t = std::make_unique<State>(deck, out);
  int ni, nj;
  shared::Array<float, 2> x, y, z, xn, yn, zn;
  shared::Array<float, 1> v[8];

  // ni stations from x = 0 to 6 (stretched toward the ends on the j-lines
  // by `stretch`), each a polygon of nj points through the section's
  // outline r(theta).
  template <class R>
  ViscousBulb(int ni_, int nj_, R radius, float stretch = 0.0f) : ni(ni_), nj(nj_) {
    for (auto* a : {&x, &y, &z, &xn, &yn, &zn}) a->allocate(ni, nj);
    for (auto& a : v) a.allocate(ni);
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) {
        const float s = static_cast<float>(i - 1) / static_cast<float>(ni - 1);
        const float th = nj > 1 ? 2.0f * 3.14159265f * static_cast<float>(j - 1) / static_cast<float>(nj - 1) : 0.0f;
        const float r = radius(th);
        x(i, j) = 6.0f * (s + stretch * s * (1.0f - s) * static_cast<float>(j % 3));
        y(i, j) = r * std::cos(th);
        z(i, j) = r * std::sin(th);
      }
  }
  float diameter() {
    return viscous::bldiam(*t, {x.view(), y.view(), z.view(), ni, nj},
                           {v[0].view(), v[1].view(), v[2].view(), v[3].view(), v[4].view(), v[5].view(), v[6].view(),
                            v[7].view(), xn.view(), yn.view(), zn.view()});
  }
};

TEST(BulbDiameter, ASquarePrism) {
  const float a = 0.8f;
  // The girth through the four corners and the side midpoints, closed.
  ViscousBulb b(7, 9, [a](float th) {
    const float c = std::fabs(std::cos(th)), s = std::fabs(std::sin(th));
    return 0.5f * a / std::max(c, s);
  });
  EXPECT_NEAR(b.diameter(), 2.0f * a / std::sqrt(3.14159265f), 1e-5f);
  // Its j-lines' points spaced unevenly along x give the same stations.
  ViscousBulb c(7, 9, [a](float th) { return 0.5f * a / std::max(std::fabs(std::cos(th)), std::fabs(std::sin(th))); }, 0.3f);
  EXPECT_NEAR(c.diameter(), 2.0f * a / std::sqrt(3.14159265f), 1e-4f);
}

TEST(BulbDiameter, ACircleGivesItsInscribedPolygon) {
  ViscousBulb b(5, 33, [](float) { return 0.5f; });
  const float d = b.diameter();
  EXPECT_LT(d, 1.0f);
  EXPECT_GT(d, 0.99f);
}

TEST(BulbDiameter, DegenerateLinesGiveAFiniteDiameter) {
  // Every j-line of one x: no fraction along them.
  ViscousBulb b(5, 9, [](float) { return 0.5f; });
  for (int j = 1; j <= b.nj; ++j)
    for (int i = 1; i <= b.ni; ++i) b.x(i, j) = 2.0f;
  EXPECT_TRUE(std::isfinite(b.diameter()));
  ViscousBulb c(5, 1, [](float) { return 0.5f; });
  EXPECT_EQ(c.diameter(), 0.0f);
}

}  // namespace
}  // namespace tornev::test
