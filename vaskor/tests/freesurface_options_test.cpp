// Which previous free-surface shape the free-surface condition sees, and the
// normal each free-surface panel keeps: the choice between the computed and
// the smoothed sets by the Froude regime and the sign of the options, and
// the normal reset to flat water, the panel's own normal, the smoothed one,
// or the panel normal turned toward the smoothed one.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>

#include "freesurface/freesurface.hpp"
#include "phases.hpp"
#include "shared/stop.hpp"

namespace vaskor {
namespace {

// Two free-surface panels with distinct computed and smoothed sets.
struct TwoPanelSurface {
  std::istringstream in;
  std::ostringstream out;
  State s{in, out};

  TwoPanelSurface() {
    auto& p = s.pans;
    s.nets.kpfs = 2;
    s.nets.kpan = 2;
    s.const_.eps = 1.0e-6f;
    // Unit length and gravity: the Froude number is the speed itself, so
    // that the regime threshold can be met exactly.
    s.case_.xlboat = 1.0f;
    s.case_.grav = 1.0f;
    for (R2* a : {&p.xfs, &p.yfs, &p.zfs, &p.ycpfs, &p.xsm, &p.ysm, &p.zsm, &p.ycpsm, &p.y})
      a->allocate(2, 4);
    for (R1* a : {&p.ennxfs, &p.ennyfs, &p.ennzfs, &p.ennxsm, &p.ennysm, &p.ennzsm}) a->allocate(2);
    p.ant.allocate(2, 3, 3);
    for (int k = 1; k <= 2; ++k) {
      for (int c = 1; c <= 4; ++c) {
        p.xfs(k, c) = 1.0f * k + c;
        p.yfs(k, c) = 0.1f * c;
        p.zfs(k, c) = 2.0f * k;
        p.ycpfs(k, c) = 0.01f * c;
        p.xsm(k, c) = -1.0f * k - c;
        p.ysm(k, c) = -0.1f * c;
        p.zsm(k, c) = -2.0f * k;
        p.ycpsm(k, c) = -0.01f * c;
      }
      p.ennxfs(k) = 0.6f;
      p.ennyfs(k) = 0.8f;
      p.ennzfs(k) = 0.0f;
      p.ennxsm(k) = 0.0f;
      p.ennysm(k) = 0.8f;
      p.ennzsm(k) = 0.6f;
      p.ant(k, 2, 3) = 1.0f;
    }
  }

  void froude(float fn) { s.case_.uboat = fn; }

  bool smoothed_is_computed() const {
    const auto& p = s.pans;
    return p.xsm(2, 3) == 5.0f && p.ysm(1, 2) == 0.2f && p.ycpsm(2, 4) == 0.04f &&
           p.ennxsm(1) == 0.6f && p.ennzsm(2) == 0.0f;
  }
  bool smoothed_as_read() const {
    const auto& p = s.pans;
    return p.xsm(2, 3) == -5.0f && p.ysm(1, 2) == -0.2f && p.ycpsm(2, 4) == -0.04f &&
           p.ennxsm(1) == 0.0f && p.ennzsm(2) == 0.6f;
  }
  bool computed_is_smoothed() const {
    const auto& p = s.pans;
    return p.xfs(2, 3) == -5.0f && p.zfs(1, 1) == -2.0f && p.ycpfs(2, 4) == -0.04f &&
           p.ennyfs(1) == 0.8f && p.ennzfs(2) == 0.6f;
  }
  bool computed_as_read() const {
    const auto& p = s.pans;
    return p.xfs(2, 3) == 5.0f && p.zfs(1, 1) == 2.0f && p.ycpfs(2, 4) == 0.04f &&
           p.ennxfs(1) == 0.6f && p.ennzfs(2) == 0.0f;
  }
};

struct ShapeCase {
  const char* name;
  float fn;
  int inrmzero, inrmfrsq, iedgzero, iedgfrsq;
  bool smoothed_replaced, computed_replaced;
};

const ShapeCase kShapes[] = {
    {"at rest only the zero options act", 0.0f, -1, 2, 1, -3, true, true},
    {"at rest, frsq options ignored", 0.0f, 0, -3, 0, 3, false, false},
    {"threshold belongs to the zero regime", 0.0099f, -2, 2, 0, 0, true, false},
    {"just above the threshold", 0.0100f, -2, 2, 0, 0, false, false},
    {"exchange in the frsq regime", 0.5f, 0, -2, 0, 3, true, true},
    {"all options zero", 0.5f, 0, 0, 0, 0, false, false},
    {"positive normal, negative edge", 0.5f, 2, 3, -2, -3, false, false},
    {"edge option alone", 0.5f, 0, 1, 0, 2, false, true},
};

void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class ShapeChoice : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeChoice, ReplacesTheSetsTheOptionsName) {
  const ShapeCase& c = GetParam();
  TwoPanelSurface f;
  f.froude(c.fn);
  auto& p = f.s.pans;
  p.inrmzero = c.inrmzero;
  p.inrmfrsq = c.inrmfrsq;
  p.iedgzero = c.iedgzero;
  p.iedgfrsq = c.iedgfrsq;
  inrmiedg(f.s);
  EXPECT_EQ(f.smoothed_is_computed(), c.smoothed_replaced);
  EXPECT_EQ(f.smoothed_as_read(), !c.smoothed_replaced);
  EXPECT_EQ(f.computed_is_smoothed(), c.computed_replaced);
  EXPECT_EQ(f.computed_as_read(), !c.computed_replaced);
  EXPECT_TRUE(f.out.str().empty());
}

INSTANTIATE_TEST_SUITE_P(Options, ShapeChoice, ::testing::ValuesIn(kShapes), [](const auto& info) {
  std::string s = info.param.name;
  for (char& ch : s)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return s;
});

TEST(ShapeChoice, NoFreeSurfacePanelsChangeNothing) {
  TwoPanelSurface f;
  f.s.nets.kpfs = 0;
  f.froude(0.5f);
  f.s.pans.inrmfrsq = -2;
  inrmiedg(f.s);
  vnrmzero(f.s);
  EXPECT_TRUE(f.smoothed_as_read());
}

// ---------------------------------------------------------------- normals

float angle(float ax, float ay, float az, float bx, float by, float bz) {
  const float d = ax * bx + ay * by + az * bz;
  return std::acos(std::min(1.0f, std::max(-1.0f, d)));
}

TEST(NormalReset, FlatWaterOwnNormalOrSmoothedNormal) {
  struct Mode {
    float fn;
    int inrmzero, inrmfrsq;
    float nx, ny, nz;  // expected normal of panel 1
  };
  const Mode modes[] = {
      {0.0f, 0, 3, 0.0f, 1.0f, 0.0f},     // flat water, whatever the frsq option
      {0.0f, -1, 0, 0.28f, 0.96f, 0.0f},  // -1 acts as 1: the panel's own normal
      {0.5f, 2, -2, 0.0f, 0.8f, 0.6f},    // 2 keeps the smoothed normal as it is
      {0.0099f, 2, 0, 0.0f, 0.8f, 0.6f},  // the threshold is the zero regime
      {0.5f, 0, 0, 0.0f, 1.0f, 0.0f},
  };
  for (const Mode& m : modes) {
    TwoPanelSurface f;
    f.froude(m.fn);
    auto& p = f.s.pans;
    p.ant(1, 1, 3) = 0.28f;
    p.ant(1, 2, 3) = 0.96f;
    p.ant(1, 3, 3) = 0.0f;
    p.inrmzero = m.inrmzero;
    p.inrmfrsq = m.inrmfrsq;
    vnrmzero(f.s);
    EXPECT_EQ(p.ennxsm(1), m.nx) << m.fn << " " << m.inrmzero << " " << m.inrmfrsq;
    EXPECT_EQ(p.ennysm(1), m.ny);
    EXPECT_EQ(p.ennzsm(1), m.nz);
  }
}

// The turned normal makes the angle f theta with the panel normal, f = w /
// (1 + w), w = cnorm 2 grav dy / uboat^2, dy the mean corner gap to the
// smoothed pressure heights; it lies in the plane of the two normals.
TEST(NormalReset, TurnsThePanelNormalByTheHeightGap) {
  struct Turn {
    float cnorm, gap;
  };
  for (const Turn& t : {Turn{0.0f, 0.3f}, Turn{0.5f, 0.0f}, Turn{0.5f, 0.3f}, Turn{2.0f, 0.05f},
                        Turn{1.0e6f, 0.3f}}) {
    TwoPanelSurface f;
    f.froude(0.4f);
    auto& p = f.s.pans;
    p.inrmfrsq = -3;
    p.cnorm = t.cnorm;
    for (int c = 1; c <= 4; ++c) {
      p.y(1, c) = 0.1f * c;
      p.ycpsm(1, c) = p.y(1, c) + (c % 2 == 0 ? t.gap : -t.gap);
    }
    p.ant(1, 1, 3) = 0.0f;
    p.ant(1, 2, 3) = 1.0f;
    p.ant(1, 3, 3) = 0.0f;
    const float theta = angle(0, 1, 0, p.ennxsm(1), p.ennysm(1), p.ennzsm(1));
    vnrmzero(f.s);
    const float u2 = f.s.case_.uboat * f.s.case_.uboat;
    const float w = t.cnorm * (2.0f * f.s.case_.grav * t.gap / u2);
    const float frac = w / (1.0f + w);
    const float nx = p.ennxsm(1), ny = p.ennysm(1), nz = p.ennzsm(1);
    EXPECT_NEAR(std::sqrt(nx * nx + ny * ny + nz * nz), 1.0f, 1e-6f);
    EXPECT_NEAR(angle(0, 1, 0, nx, ny, nz), frac * theta, 2e-4f) << t.cnorm << " " << t.gap;
    EXPECT_NEAR(nx, 0.0f, 1e-6f) << "stays in the plane of the two normals";
  }
}

TEST(NormalReset, ParallelOrOppositeNormalsGiveThePanelNormal) {
  for (const float sign : {1.0f, -1.0f}) {
    TwoPanelSurface f;
    f.froude(0.4f);
    auto& p = f.s.pans;
    p.inrmfrsq = 3;
    p.cnorm = 1.0f;
    p.ant(1, 1, 3) = 0.0f;
    p.ant(1, 2, 3) = 0.8f;
    p.ant(1, 3, 3) = 0.6f;
    p.ennxsm(1) = 0.0f;
    p.ennysm(1) = sign * 0.8f;
    p.ennzsm(1) = sign * 0.6f;
    p.ycpsm(1, 1) = 1.0f;
    vnrmzero(f.s);
    EXPECT_EQ(p.ennysm(1), 0.8f);
    EXPECT_EQ(p.ennzsm(1), 0.6f);
  }
}

// A gap or a smoothed normal that is not finite stops the run with the
// routine and the panel, instead of a normal that would carry a NaN into
// the singularity relations.
TEST(NormalReset, NonFiniteTurnStopsWithThePanel) {
  TwoPanelSurface f;
  f.froude(0.4f);
  auto& p = f.s.pans;
  p.inrmfrsq = 3;
  p.cnorm = 1.0f;
  p.ycpsm(2, 3) = std::numeric_limits<float>::infinity();
  int status = 0;
  try {
    vnrmzero(f.s);
  } catch (const shared::Stop& stop) {
    status = stop.status;
  }
  EXPECT_NE(status, 0);
  EXPECT_EQ(f.out.str(),
            " error in vnrmzero, panel k=     2: the weight of the normal turn is not finite\n");

  TwoPanelSurface g;
  g.froude(0.4f);
  g.s.pans.inrmfrsq = 3;
  g.s.pans.ennysm(1) = std::nanf("");
  EXPECT_THROW(vnrmzero(g.s), shared::Stop);
  EXPECT_EQ(g.out.str(), " error in vnrmzero, panel k=     1: the turned normal is not finite\n");
}

}  // namespace
}  // namespace vaskor
