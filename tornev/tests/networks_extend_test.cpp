// The hull's freeboard extension on closed-form hulls: the second-order fit
// of a hull with flared straight sides, the zeroth-order fit that one
// non-rising line forces, the target height, and the inputs that leave
// nothing to extend.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "floating/networks/networks.hpp"
#include "networks_fixture.hpp"

namespace tornev {
namespace {

using test::Fixture;

// A hull of ni i-lines dx apart whose sections are a V of straight sides:
// nr = 2*jc - 1 girth lines, y from -freeboard at the deck edges (j = 1 and
// nr) down to `draught` at the keel line in even steps, the half-breadth
// falling linearly from `beam` at the deck edge to 0 at the keel.
struct Wedge {
  int ni = 5, jc = 5, ne = 10;
  float dx = 1.0f, beam = 1.0f, freeboard = 0.2f, draught = 0.6f, lift = 0.0f;
  int nr() const { return 2 * jc - 1; }
  int nj() const { return nr() + 2 * ne; }
  float y(int j) const {
    const int k = j <= jc ? j : nr() + 1 - j;
    return -freeboard + (draught + freeboard) * static_cast<float>(k - 1) / static_cast<float>(jc - 1) - lift;
  }
  float z(int j) const {
    const int k = j <= jc ? j : nr() + 1 - j;
    const float h = beam * static_cast<float>(jc - k) / static_cast<float>(jc - 1);
    return j <= jc ? h : -h;
  }
};

struct Extended {
  Fixture r;
  shared::Array<float, 2> x, y, z;
  shared::Array<float, 1> s;
  int ni, nj, ne;

  explicit Extended(const Wedge& w, int flat_line = 0) : ni(w.ni), nj(w.nj()), ne(w.ne) {
    x.allocate(ni, nj);
    y.allocate(ni, nj);
    z.allocate(ni, nj);
    s.allocate(ne + 1);
    for (int j = 1; j <= w.nr(); ++j)
      for (int i = 1; i <= ni; ++i) {
        x(i, j) = w.dx * static_cast<float>(i - 1);
        y(i, j) = w.y(j);
        z(i, j) = w.z(j);
      }
    // A line whose point next to the port end lies level with its end point.
    if (flat_line > 0) y(flat_line, w.nr() - 1) = y(flat_line, w.nr());
  }
  int status() {
    return r.status_of([&] { hextnd(r.t, shared::grid_of(x, y, z), ne, s.view()); });
  }
};

// The distribution of heights asked for: from yend to y1, the last gap dsend.
TEST(HullExtension, SecondOrderFitOfAFlaredHull) {
  struct Case {
    const char* name;
    float dx;  // the x extent sets the target height
    float ytop;
  } cases[] = {{"3*dmean above the edge", 1.0f, -0.6666667f}, {"up to the target", 2.0f, -1.3333334f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Wedge w;
    w.dx = c.dx;
    Extended e(w);
    ASSERT_EQ(e.status(), -1);
    const float dmean = 0.2f, y1 = -0.2f;
    const float yend = std::min(y1 - 3.0f * dmean, c.ytop);
    EXPECT_EQ(e.r.output(), "\nsuccessfuly extended hull upwards, with second-order fit\n" +
                                shared::fmt("(a,e16.8,a,e16.8,a)", "to y = ", c.ytop, " (and at least by delta-y = ",
                                            -3.0f * dmean, ")"));
    const float H = yend - y1, slope = -1.25f;  // dz/dy of the side
    for (int i = 1; i <= w.ni; ++i)
      for (int end = 0; end < 2; ++end) {
        // Column k at the first end, nj + 1 - k at the last; z mirrored.
        auto col = [&](int k) { return end == 0 ? k : e.nj + 1 - k; };
        const float sign = end == 0 ? 1.0f : -1.0f;
        // The outermost point: at the top, half the slope times the height out.
        EXPECT_NEAR(e.y(i, col(1)), yend, 1e-6f);
        EXPECT_NEAR(e.x(i, col(1)), w.dx * static_cast<float>(i - 1), 1e-6f);
        EXPECT_NEAR(e.z(i, col(1)), sign * (1.0f + slope * H / 2.0f), 1e-5f);
        // The point next to the old edge lies dsend = min(0.2, h/3) above it.
        EXPECT_NEAR(e.y(i, col(w.ne)), y1 - std::min(0.2f, -H / 3.0f), 1e-5f);
        // Every new point on the parabola that leaves the edge with the
        // side's slope and stands vertical at the top.
        for (int k = 1; k <= w.ne; ++k) {
          const float t = e.y(i, col(k)) - y1;
          EXPECT_NEAR(e.z(i, col(k)), sign * (1.0f + slope * t - slope * t * t / (2.0f * H)), 1e-5f) << k;
          if (k > 1) {
            EXPECT_GT(e.y(i, col(k)), e.y(i, col(k - 1)));
          }
        }
      }
    // The network as read stands unchanged ne columns on.
    for (int j = 1; j <= w.nr(); ++j)
      for (int i = 1; i <= w.ni; ++i) {
        ASSERT_EQ(e.y(i, j + w.ne), w.y(j));
        ASSERT_EQ(e.z(i, j + w.ne), w.z(j));
      }
  }
}

TEST(HullExtension, OneLineThatDoesNotRiseMakesTheWholeExtensionZerothOrder) {
  Wedge w;
  Extended e(w, 3);
  ASSERT_EQ(e.status(), -1);
  const std::string out = e.r.output();
  EXPECT_EQ(out.substr(0, 58), "\nsuccessfuly extended hull upwards, with zeroth-order fit\n");
  for (int i = 1; i <= w.ni; ++i)
    for (int end = 0; end < 2; ++end) {
      auto col = [&](int k) { return end == 0 ? k : e.nj + 1 - k; };
      const int edge = end == 0 ? w.ne + 1 : e.nj - w.ne;
      const float y1 = e.y(i, edge);
      const float step = (y1 - e.y(i, col(1))) / static_cast<float>(w.ne);
      for (int k = 1; k <= w.ne; ++k) {
        EXPECT_EQ(e.x(i, col(k)), e.x(i, edge));
        EXPECT_EQ(e.z(i, col(k)), e.z(i, edge));
        EXPECT_NEAR(e.y(i, col(k)), e.y(i, col(1)) + step * static_cast<float>(k - 1), 1e-5f) << k;
      }
    }
}

TEST(HullExtension, TheTargetHeightFromTheExtents) {
  // x extent 12 and z extent 3: -(4/3)*max(12/8, 3/4) = -2.
  Wedge w;
  w.ni = 5;
  w.dx = 3.0f;
  w.beam = 1.5f;
  Extended e(w);
  ASSERT_EQ(e.status(), -1);
  const std::string out = e.r.output();
  EXPECT_EQ(out.substr(out.find("to y = "), 23), "to y =  -0.20000000E+01");
}

TEST(HullExtension, DegenerateHullsStopWithAMessage) {
  struct Case {
    const char* name;
    Wedge w;
    const char* message;
  } cases[] = {
      {"one i-line", {1}, " error in hextnd: the hull database needs two i-lines or more, iihl =    1\n"},
      {"coincident end points", {2, 5, 10, 0.0f}, " error in hextnd: the end points of the hull's upper edges all coincide\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Extended e(c.w);
    EXPECT_EQ(e.status(), 1);
    EXPECT_EQ(e.r.output(), c.message);
  }
  // Sections whose sides fall towards the deck edge give no step, and an
  // edge at or above the target leaves no height to fill.
  Wedge w;
  w.freeboard = -0.6f;
  w.draught = -0.2f;
  w.lift = 5.0f;
  Extended e(w);
  EXPECT_EQ(e.status(), 1);
  EXPECT_EQ(e.r.output(), " error in hextnd: no height to extend the hull above its edge at i =    1\n");
}

}  // namespace
}  // namespace tornev
