// Forces, span loads and the wake integration on whole runs of the built
// solver: a sphere in a uniform stream (no force, cp = 1 - 2.25 sin^2), and
// a thick rectangular wing of aspect ratio 6 with its wake at 4 degrees,
// whose lift is checked against lifting-surface theory and against the
// Trefftz-plane estimate of the same run, with its span-load file and its
// forces-and-moments lines.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "printout.hpp"
#include "shared/records.hpp"
#include "shared/wake_integration.hpp"
#include "support/deck.hpp"
#include "support/run_case.hpp"

namespace vaskor::test {
namespace {

// The two rows of the configuration totals: body axes and w axes.
struct Totals {
  std::vector<double> body, wind;
};

Totals totals(const std::vector<std::string>& lines) {
  const int at = printout::find(lines, " total configuration");
  if (at < 0) return {};
  return {printout::numbers(lines[at + 7]), printout::numbers(lines[at + 8])};
}

// ------------------------------------------------------------ sphere

// A sphere of radius 1 about the origin as one network of type 2: i along
// the meridian from the upstream pole, j around the x axis, normals outward.
Network forces_sphere(int ni, int nj) {
  return grid(2, "sphere", ni, nj, [=](int i, int j) {
    const double theta = std::numbers::pi * (i - 1) / (ni - 1);
    const double phi = 2.0 * std::numbers::pi * (j - 1) / (nj - 1);
    const double r = std::sin(theta);
    return Point{-std::cos(theta), r * std::cos(phi), -r * std::sin(phi)};
  });
}

TEST(ForcesRun, SphereHasNoForceAndThePotentialFlowPressure) {
  Deck d;
  d.networks = {forces_sphere(17, 33)};
  d.solve1.imeth = d.solve2.imeth = 1;
  d.sref = std::numbers::pi;  // the sphere's frontal area
  d.iuvw = 1;
  d.ifmst = 1;
  TempDir dir;
  const CaseResult r = run_program(d.text(), dir);
  ASSERT_EQ(r.status, 0) << r.output.substr(r.output.size() > 3000 ? r.output.size() - 3000 : 0);
  const auto lines = lines_of(r.output);

  // The pressure table of every panel: cp against 1 - 2.25 sin^2(theta)
  // at the control point (which lies a little inside the unit sphere).
  double rms = 0, worst = 0;
  int panels = 0;
  for (const std::string& l : lines) {
    if (l.size() != 76 || l.find_first_not_of(" 0123456789.-") != std::string::npos) continue;
    const auto v = printout::numbers(l);
    const double x = v[1], y = v[2], z = v[3];
    const double s2 = (y * y + z * z) / (x * x + y * y + z * z);
    const double e = v[7] - (1.0 - 2.25 * s2);
    rms += e * e;
    worst = std::max(worst, std::fabs(e));
    ++panels;
  }
  ASSERT_EQ(panels, 16 * 32);
  EXPECT_LT(std::sqrt(rms / panels), 0.005);
  EXPECT_LT(worst, 0.02);

  // No force and no moment on the closed body; the wetted area is that of
  // the polyhedron, a little below 4 pi.
  const Totals t = totals(lines);
  ASSERT_EQ(t.body.size(), 6u);
  for (double v : t.body) EXPECT_LT(std::fabs(v), 1e-4);
  const int tot = printout::find(lines, " total configuration");
  const double area = printout::numbers(lines[tot + 6])[0];
  EXPECT_LT(area, 4.0 * std::numbers::pi);
  EXPECT_GT(area, 0.99 * 4.0 * std::numbers::pi);
  // The forces-and-moments file: the zero viscous line and the totals.
  const auto fm = lines_of(dir.read("tfms"));
  ASSERT_EQ(fm.size(), 2u);
  EXPECT_EQ(fm[0], "  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00");
  for (double v : printout::numbers(fm[1])) EXPECT_LT(std::fabs(v), 1e-4);
  // No wake, so no Trefftz-plane output.
  EXPECT_EQ(r.output.find("treftz"), std::string::npos);
}

// ------------------------------------------------------------ wing

constexpr double kThickness = 0.06;  // of the symmetric section
constexpr int kChordwise = 32;       // panels on each side of the section
constexpr int kSpanwise = 48;        // panel columns over the half span
constexpr double kSpan = 6.0;        // chord 1: aspect ratio 6

// Half thickness of the symmetric four-digit section with a closed
// trailing edge.
double thickness(double x) {
  return 5.0 * kThickness *
         (0.2969 * std::sqrt(x) - 0.1260 * x - 0.3516 * x * x + 0.2843 * x * x * x - 0.1036 * x * x * x * x);
}

// Spanwise station j (1..kSpanwise+1) of the half wing from the root at
// y = 0, clustered at the tip as the cosine stations of the whole span.
double station(int j) { return 0.5 * kSpan * std::sin(0.5 * std::numbers::pi * (j - 1) / kSpanwise); }

// One half of the wing as one network of type 2, spanning y (like a keel)
// from its root in the symmetry plane y = 0, chord along x, thickness along
// z: i wraps each section from the trailing edge over the side z < 0 to the
// leading edge and back over z > 0, so that the normals point out of the
// wing; j runs along +y. The tip section closes to its chord line.
Network half_wing() {
  Network n = grid(2, "wing", 2 * kChordwise + 1, kSpanwise + 1, [](int i, int j) {
    const int m = kChordwise;
    const double a = std::numbers::pi * (i <= m + 1 ? i - 1 : i - 1 - m) / m;
    const double x = i <= m + 1 ? 0.5 * (1.0 + std::cos(a)) : 0.5 * (1.0 - std::cos(a));
    const double side = i <= m + 1 ? -1.0 : 1.0;
    const double open = j == kSpanwise + 1 ? 0.0 : 1.0;
    return Point{x, station(j), side * open * thickness(x)};
  });
  n.span = 1;
  return n;
}

// The wake from the trailing edge along the onset flow, 50 chords long in
// rows that grow downstream; its component number makes the Trefftz-plane
// analysis take it.
Network wake(double alpha) {
  const double rows[] = {0.0, 0.25, 1.0, 3.0, 10.0, 25.0, 50.0};
  Network n = grid(12, "wake", 7, kSpanwise + 1, [&](int i, int j) {
    const double d = rows[i - 1];
    return Point{1.0 + d * std::cos(alpha), station(j), d * std::sin(alpha)};
  });
  n.komp = 2;
  return n;
}

constexpr double kAlpha = 4.0;  // degrees

// One run of the wing: the half wing and its wake with their images in the
// symmetry plane, the reference area that of the whole wing, and a
// forces-and-moments file of earlier passes without a final line end.
struct WingRun {
  CaseResult result;
  std::vector<std::string> lines, spanload, tfms;
};

WingRun run_wing() {
  Deck d;
  d.title = "wing of aspect ratio 6";
  d.networks = {half_wing(), wake(kAlpha * std::numbers::pi / 180.0)};
  d.sref = kSpan;
  d.cref = 1.0;
  d.bref = kSpan;
  d.alp = kAlpha;
  d.iisym = 1;
  d.ysym = 0.0;
  d.iwkshd = 1;  // shedding panels found along the trailing edge
  d.solve1.imeth = d.solve2.imeth = 1;
  d.ifmst = 1;
  TempDir dir;
  dir.write("tfms", "forces of earlier passes\n  1.00000E+00  2.00000E+00");
  WingRun w;
  w.result = run_program(d.text(), dir);
  w.lines = lines_of(w.result.output);
  w.spanload = lines_of(dir.read("spanload"));
  w.tfms = lines_of(dir.read("tfms"));
  return w;
}

// The wake-integration totals cfxw, cfyw, cfzw.
std::vector<double> trefftz(const std::vector<std::string>& lines) {
  const int at = printout::find(lines, std::string(shared::kWakeTotalsHeading));
  if (at < 0) return {};
  return printout::numbers(lines[at + 3]);
}

void check_lift_and_induced_drag(const WingRun& w) {
  // Pressure lift: the force along z_w, normal to the onset flow in the
  // plane of the incidence, with the image of the half wing. Reference:
  // lifting-surface theory for a flat rectangular wing of aspect ratio 6
  // gives a lift slope of 4.22 per radian (vortex-lattice solutions of the
  // flat plate, refined in span and chord, converge to 4.21-4.23; Prandtl's
  // lifting line with Glauert's correction, about 4.5, overestimates it for
  // this planform). A section of 6 % thickness adds a little, of order 2 %,
  // in potential flow.
  const Totals t = totals(w.lines);
  ASSERT_EQ(t.wind.size(), 6u);
  const double cl = t.wind[2];
  const double reference = 4.22 * kAlpha * std::numbers::pi / 180.0;
  EXPECT_NEAR(cl, reference, 0.05 * reference) << "lift slope " << cl / (kAlpha * std::numbers::pi / 180.0);
  // The image cancels the force across the symmetry plane.
  EXPECT_EQ(t.body[1], 0.0);

  // The Trefftz plane: lift within 2 % of the pressure lift, and an induced
  // drag CL^2/(pi e A) with a span efficiency e of 0.9 to 1.0 (about 0.98
  // for a rectangular wing of this aspect ratio; the strip vortices of the
  // wake trace approach it from above as the strips are refined).
  const auto tp = trefftz(w.lines);
  ASSERT_EQ(tp.size(), 3u);
  EXPECT_NEAR(tp[2], cl, 0.02 * cl);
  const double e = tp[2] * tp[2] / (std::numbers::pi * 6.0 * tp[0]);
  EXPECT_GT(e, 0.9) << "induced drag " << tp[0];
  EXPECT_LT(e, 1.0) << "induced drag " << tp[0];
  EXPECT_EQ(tp[1], 0.0);
  // The pressure drag, the drag along x_w, is that induced drag too.
  EXPECT_NEAR(t.wind[0], tp[0], 0.1 * tp[0]);
}

void check_forces_and_moments_lines(const WingRun& w) {
  const auto& f = w.tfms;
  ASSERT_EQ(f.size(), 4u);
  EXPECT_EQ(f[0], "forces of earlier passes");
  EXPECT_EQ(f[1], "  1.00000E+00  2.00000E+00");
  EXPECT_EQ(f[2], "  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00");
  // The totals in the body axes, moments over bref, cref, bref, in the
  // columns of (1p6e13.5).
  const Totals t = totals(w.lines);
  const auto v = printout::numbers(f[3]);
  ASSERT_EQ(v.size(), 6u);
  EXPECT_NEAR(v[0], t.body[0], 1e-4 * std::fabs(t.body[0]));
  EXPECT_NEAR(v[2], t.body[2], 1e-4 * std::fabs(t.body[2]));
  EXPECT_NEAR(v[4], t.body[4], 1e-4 * std::fabs(t.body[4]));
  std::string expect = shared::fmt("(1p6e13.5)", static_cast<float>(v[0]), static_cast<float>(v[1]),
                                   static_cast<float>(v[2]), static_cast<float>(v[3]), static_cast<float>(v[4]),
                                   static_cast<float>(v[5]));
  expect.pop_back();
  EXPECT_EQ(f[3], expect);
}

void check_spanload_file(const WingRun& w) {
  const auto& f = w.spanload;
  // Heading, then one block of 7 + nsecs lines for the one span-load network.
  ASSERT_EQ(f.size(), 5u + 7u + kSpanwise);
  EXPECT_EQ(f[0], "wing of aspect ratio 6");
  EXPECT_EQ(f[1], "     speed      heel       yaw     dkeel     drudr      sink      trim");
  EXPECT_EQ(f[2], "   0.00000   0.00000   4.00000   0.00000   0.00000   0.00000   0.00000");
  EXPECT_EQ(f[3], "    nfoils");
  EXPECT_EQ(f[4], "         1");
  EXPECT_EQ(f[5], "planform summary for network    1");
  EXPECT_EQ(f[6], "wing");
  EXPECT_EQ(f[7], "planform area    lift coef");
  const auto planform = printout::numbers(f[8]);
  ASSERT_EQ(planform.size(), 2u);
  EXPECT_NEAR(planform[0], 0.5 * kSpan, 1e-4);  // both faces projected, halved
  // The half wing's lift on its own planform is the pressure lift.
  EXPECT_NEAR(planform[1], totals(w.lines).wind[2], 1e-4);
  EXPECT_EQ(f[9], "     nsecs");
  EXPECT_EQ(f[10], "        48");
  EXPECT_EQ(f[11], "         ysec         zsec         ydwl         zdwl        chord    lift coef");
  // Sections from root to tip at the trailing-edge midpoints: unit chords,
  // a lift that falls from root to tip (up to the last sections beside the
  // tip, where the section closes to its chord line), and the planform
  // lift as its mean.
  std::vector<std::vector<double>> rows;
  for (int j = 0; j < kSpanwise; ++j) rows.push_back(printout::numbers(f[12 + j]));
  double mean = 0;
  for (int j = 0; j < kSpanwise; ++j) {
    const auto& r = rows[j];
    ASSERT_EQ(r.size(), 6u);
    EXPECT_NEAR(r[0], 0.5 * (station(j + 1) + station(j + 2)), 1e-5);
    EXPECT_EQ(r[1], 0.0);
    EXPECT_EQ(r[2], r[0]);  // no heel, trim or sink
    EXPECT_NEAR(r[4], 1.0, 1e-4);
    mean += r[5] * (station(j + 2) - station(j + 1)) / (0.5 * kSpan);
  }
  for (int j = 1; j < kSpanwise - 3; ++j) EXPECT_LT(rows[j][5], rows[j - 1][5]) << j;
  EXPECT_NEAR(mean, planform[1], 0.02 * planform[1]);
}

// The three checks share one run: a run of the wing takes some seconds.
TEST(ForcesRun, WingOfAspectRatioSix) {
  const WingRun w = run_wing();
  ASSERT_EQ(w.result.status, 0) << w.result.output.substr(w.result.output.size() > 4000 ? w.result.output.size() - 4000 : 0);
  {
    SCOPED_TRACE("lift and induced drag");
    check_lift_and_induced_drag(w);
  }
  {
    SCOPED_TRACE("forces-and-moments lines");
    check_forces_and_moments_lines(w);
  }
  {
    SCOPED_TRACE("span-load file");
    check_spanload_file(w);
  }
}

}  // namespace
}  // namespace vaskor::test
