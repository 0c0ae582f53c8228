// The built solver on free-surface cases set up as the preprocessor writes
// them: a flat free surface in a uniform stream stays flat; a sphere below
// a free surface makes the wave resistance of linear theory and transverse
// waves of the right length; the system with the free-surface sources
// eliminated gives the same solution as with the sources as unknowns; a
// restart reads the sources back; bad free-surface input stops at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "freesurface_fixture.hpp"
#include "support/run_case.hpp"

namespace vaskor::test {
namespace {

// The values of a file of "(5e16.8)" records.
std::vector<double> values_of(const std::string& text) {
  std::vector<double> v;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    for (size_t c = 0; c + 16 <= line.size(); c += 16) v.push_back(std::stod(line.substr(c, 16)));
  return v;
}

// The x-force coefficient of the configuration in the last solution of
// the output (the steady free-surface flow).
double total_cfx(const std::string& output) {
  const std::vector<std::string> lines = lines_of(output);
  for (size_t i = lines.size(); i-- > 0;) {
    if (lines[i].rfind(" total configuration, fr=", 0) != 0) continue;
    EXPECT_GT(lines.size(), i + 7);
    return std::stod(lines[i + 7].substr(0, 14));
  }
  ADD_FAILURE() << "no configuration totals";
  return 0.0;
}

struct PlotPoint {
  double x, y, z, cp;
};

// The points of the first zone of the plot file (the free surface).
std::vector<PlotPoint> surface_zone(const std::string& tecout) {
  const std::vector<std::string> lines = lines_of(tecout);
  std::vector<PlotPoint> pts;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind("ZONE", 0) != 0) continue;
    std::smatch m;
    const std::string dims = lines[i + 1];
    EXPECT_TRUE(std::regex_search(dims, m, std::regex(R"(I=\s*(\d+),\s*J=\s*(\d+))")));
    const int n = std::stoi(m[1]) * std::stoi(m[2]);
    for (int p = 0; p < n; ++p) {
      std::istringstream row(lines[i + 2 + static_cast<size_t>(p)]);
      PlotPoint q{};
      double u, v, w;
      row >> q.x >> q.y >> q.z >> u >> v >> w >> q.cp;
      pts.push_back(q);
    }
    break;
  }
  return pts;
}

// The upward surface elevation is -cp U^2/(2 g); its zero crossings along
// the centreline behind x0 give the transverse wavelength, averaged over
// all of them.
double track_wavelength(const std::vector<PlotPoint>& pts, double x0) {
  std::vector<PlotPoint> track;
  for (const PlotPoint& p : pts)
    if (std::abs(p.z) < 1e-6) track.push_back(p);
  std::sort(track.begin(), track.end(), [](auto& a, auto& b) { return a.x < b.x; });
  std::vector<double> crossings;
  for (size_t i = 0; i + 1 < track.size(); ++i) {
    const PlotPoint &a = track[i], &b = track[i + 1];
    if (a.x < x0 || a.cp * b.cp >= 0.0) continue;
    crossings.push_back(a.x + (b.x - a.x) * a.cp / (a.cp - b.cp));
  }
  if (crossings.size() < 3) {
    ADD_FAILURE() << "fewer than three crossings behind " << x0;
    return 0.0;
  }
  return 2.0 * (crossings.back() - crossings.front()) / static_cast<double>(crossings.size() - 1);
}

// The integral from 0 to pi/2 of sec^5 exp(-2 gamma sec^2), by Simpson's
// rule (the integrand vanishes at pi/2).
double havelock_integral(double gamma) {
  const int n = 4000;
  const double h = kPi / 2 / n;
  double sum = 0;
  for (int i = 0; i <= n; ++i) {
    const double th = i * h;
    const double c = std::cos(th);
    const double f = c < 1e-12 ? 0.0 : std::exp(-2.0 * gamma / (c * c)) / std::pow(c, 5);
    sum += f * (i == 0 || i == n ? 1.0 : (i % 2 == 1 ? 4.0 : 2.0));
  }
  return sum * h / 3.0;
}

// ---------------------------------------------------------------- cases

// A sphere of radius a, centre at depth f, below a free surface reaching
// `up`, `down` and `side` wavelengths upstream, downstream and to the side,
// with panels of h0 near the sphere growing by q to at most a wavelength
// over per_wave; half-sphere ni by nj points.
struct SphereCase {
  double fn;  // depth Froude number U / sqrt(g f)
  double a = 1.0, f = 2.0;
  double up = 1.5, down = 2.5, side = 1.5;
  double h0 = 0.2, q = 1.1;
  double per_wave = 16;  // the coarsest spacing is a wavelength over this
  int ni = 21, nj = 13;

  double speed() const { return fn * std::sqrt(kGrav * f); }
  double wavelength() const { return 2.0 * kPi * speed() * speed() / kGrav; }

  Deck deck() const {
    const double lam = wavelength();
    Deck d = moving_deck(speed(), f);
    d.sref = kPi * a * a;
    d.ycg = f;
    const double hmax = lam / per_wave;
    add_surface(d, refined_line(-up * lam, down * lam, h0, q, 6.0 * a, hmax),
                stretched(side * lam, h0, q, 3.0 * a, hmax));
    d.networks.push_back(sphere_of_radius(ni, nj, a, f));
    return d;
  }
};

// The flat free surface alone: panels of 1 over 24 by 8, the outer columns
// damped.
Deck flat_deck(double u) {
  Deck d = moving_deck(u, 4.0);
  std::vector<double> x, z;
  for (int i = 0; i <= 24; ++i) x.push_back(-8.0 + i);
  for (int j = 0; j <= 8; ++j) z.push_back(j);
  add_surface(d, x, z);
  return d;
}

TEST(FreeSurfaceRun, FlatSurfaceInAUniformStreamMakesNoWaves) {
  TempDir dir;
  Deck d = flat_deck(8.0);
  d.iread2 = 1;
  const CaseResult r = run_program(d.text(), dir);
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find(" fsfsor run time = "), std::string::npos);
  const std::vector<double> dub2 = values_of(dir.read("dub2"));
  ASSERT_EQ(dub2.size(), 2u * 24 * 8) << "doublets, then the free-surface sources";
  for (double v : dub2) EXPECT_EQ(v, 0.0);
  const std::vector<PlotPoint> pts = surface_zone(dir.read("tecout"));
  ASSERT_EQ(pts.size(), 25u * 9);
  for (const PlotPoint& p : pts) {
    EXPECT_EQ(p.y, 0.0);
    EXPECT_EQ(p.cp, 0.0) << "at " << p.x << ", " << p.z;
  }
}

// The wave resistance of a sphere of radius a at depth f in linear theory:
// R = 4 pi rho g k0^3 a^6 I(k0 f), k0 = g / U^2, and as a coefficient on
// (rho/2) U^2 pi a^2, 8 k0^4 a^4 I(k0 f). Panels: 240 on the half sphere;
// on the free surface 2937 at depth Froude number 0.7 and 4662 at 1.0.
// The solver gives 0.98 and 0.87 of it and wavelengths 0.1% and 2.4% off.
class SphereBelowTheSurface : public ::testing::TestWithParam<double> {};

TEST_P(SphereBelowTheSurface, WaveResistanceAndWavelengthOfLinearTheory) {
  const SphereCase c{GetParam()};
  TempDir dir;
  const CaseResult r = run_program(c.deck().text(), dir);
  ASSERT_EQ(r.status, 0) << r.output;

  const double k0 = kGrav / (c.speed() * c.speed());
  const double havelock = 8.0 * std::pow(k0 * c.a, 4) * havelock_integral(k0 * c.f);
  const double cw = total_cfx(r.output);
  EXPECT_NEAR(cw / havelock, 1.0, 0.15) << "cw " << cw << " against " << havelock;

  const double lam = track_wavelength(surface_zone(dir.read("tecout")), c.wavelength() / 4);
  EXPECT_NEAR(lam / c.wavelength(), 1.0, 0.05)
      << "wavelength " << lam << " against " << c.wavelength();
}

INSTANTIATE_TEST_SUITE_P(DepthFroude, SphereBelowTheSurface, ::testing::Values(0.7, 1.0),
                         [](const auto& info) {
                           return info.param < 0.8 ? std::string("Fn070") : std::string("Fn100");
                         });

// A small sphere case solved twice: with the ordinary free-surface sources
// eliminated through their relations, and with every free-surface panel
// near-vertical (ynvert above 1), so that every source is an unknown with
// its relation as its equation. Unknowns of the second run: the doublet and
// then the source of each free-surface panel, then the sphere's doublets.
TEST(FreeSurfaceRun, EliminatedSourcesGiveTheSameSolutionAsSourceUnknowns) {
  SphereCase c{0.8};
  c.h0 = 0.8;
  c.q = 1.3;
  c.up = 1.0;
  c.ni = 9;
  c.nj = 7;
  c.down = 1.5;
  c.side = 1.0;
  c.per_wave = 8;
  std::vector<std::vector<double>> dub2;
  for (double ynvert : {0.5, 1.5}) {
    Deck d = c.deck();
    d.ynvert = ynvert;
    d.iread2 = 1;
    TempDir dir;
    const CaseResult r = run_program(d.text(), dir);
    ASSERT_EQ(r.status, 0) << r.output;
    dub2.push_back(values_of(dir.read("dub2")));
  }
  const Network fs = c.deck().networks.front();
  const size_t kpfs = static_cast<size_t>((fs.ni - 1) * (fs.nj - 1));
  const size_t body = static_cast<size_t>((c.ni - 1) * (c.nj - 1));
  ASSERT_EQ(dub2[0].size(), kpfs + body + kpfs);
  ASSERT_EQ(dub2[1].size(), 2 * kpfs + body + kpfs);
  double scale = 0;
  for (double v : dub2[0]) scale = std::max(scale, std::abs(v));
  ASSERT_GT(scale, 0.0);
  const auto& a = dub2[0];
  const auto& b = dub2[1];
  for (size_t k = 0; k < kpfs; ++k) {
    EXPECT_NEAR(b[2 * k], a[k], 1e-5 * scale) << "doublet of free-surface panel " << k + 1;
    EXPECT_NEAR(b[2 * k + 1], a[kpfs + body + k], 1e-5 * scale) << "source of panel " << k + 1;
    EXPECT_NEAR(b[2 * kpfs + body + k], b[2 * k + 1], 1e-5 * scale)
        << "the saved source is the solved one";
  }
  for (size_t k = 0; k < body; ++k)
    EXPECT_NEAR(b[2 * kpfs + k], a[kpfs + k], 1e-5 * scale) << "doublet of body panel " << k + 1;
}

// A restart from a saved second solution reads the free-surface sources
// back and gives the same flow; a dub2 without them stops the run with
// the file's name, a missing one too, and neither run creates the file.
TEST(FreeSurfaceRun, RestartReadsTheSourcesBack) {
  SphereCase c{0.8};
  c.h0 = 0.8;
  c.q = 1.3;
  c.up = 1.0;
  c.ni = 9;
  c.nj = 7;
  c.down = 1.5;
  c.side = 1.0;
  c.per_wave = 8;
  Deck d = c.deck();
  d.iread2 = 1;
  TempDir dir;
  const CaseResult saved = run_program(d.text(), dir);
  ASSERT_EQ(saved.status, 0) << saved.output;
  const std::string plot = dir.read("tecout");
  const std::string dub2 = dir.read("dub2");

  d.iread2 = -1;
  const CaseResult restarted = run_program(d.text(), dir);
  ASSERT_EQ(restarted.status, 0) << restarted.output;
  EXPECT_NE(restarted.output.find(" reading old solution for icall=    2"), std::string::npos);
  EXPECT_EQ(dir.read("tecout"), plot);
  EXPECT_EQ(dir.read("dub2"), dub2) << "a restart leaves the file as it was";

  const size_t cut = dub2.rfind('\n', dub2.size() - 2);
  dir.write("dub2", dub2.substr(0, cut + 1));
  const CaseResult short_file = run_program(d.text(), dir);
  EXPECT_NE(short_file.status, 0);
  EXPECT_TRUE(std::regex_search(
      short_file.output,
      std::regex(" error in fsfsor, solution file \\S*dub2 holds \\d+ of the \\d+ free-surface "
                 "source values after its solution vector")))
      << short_file.output.substr(short_file.output.size() > 600 ? short_file.output.size() - 600
                                                                 : 0);

  std::filesystem::remove(dir.file("dub2"));
  const CaseResult missing = run_program(d.text(), dir);
  EXPECT_NE(missing.status, 0);
  EXPECT_NE(missing.output.find("dub2"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir.file("dub2")));
}

// ---------------------------------------------------------------- input

// The near-vertical threshold must be positive when the free surface moves;
// without free surface, or at rest, the value is not used and 0 passes.
TEST(FreeSurfaceInput, NonPositiveYnvertStopsOnlyAMovingFreeSurface) {
  struct Case {
    const char* name;
    bool surface;
    double speed, ynvert;
    bool stops;
  };
  const Case cases[] = {
      {"moving free surface, ynvert 0", true, 8.0, 0.0, true},
      {"moving free surface, ynvert negative", true, 8.0, -0.5, true},
      {"moving free surface, ynvert 0.5", true, 8.0, 0.5, false},
      {"free surface at rest, ynvert 0", true, 0.0, 0.0, false},
      {"no free surface, ynvert 0", false, 8.0, 0.0, false},
  };
  for (const Case& c : cases) {
    Deck d = flat_deck(c.speed);
    if (!c.surface) {
      d.networks = {sphere_of_radius(7, 5, 1.0, 2.0)};
      d.damping.clear();
      d.iisym = -1;
    }
    d.ynvert = c.ynvert;
    TempDir dir;
    const CaseResult r = run_in_process(d.text(), dir);
    const std::string message =
        " ynvert of card 13 = " + std::string(c.ynvert < 0 ? "-0.50000" : "0.00000") +
        " must be positive in a run with free-surface networks at a "
        "speed above 1.0e-6";
    if (c.stops) {
      EXPECT_NE(r.status, 0) << c.name;
      EXPECT_NE(r.output.find(" error in ingeo0:\n" + message + "\n"), std::string::npos)
          << c.name << "\n"
          << r.output;
      EXPECT_EQ(r.output.find("ingeo0 run time"), std::string::npos) << c.name;
    } else {
      EXPECT_EQ(r.status, 0) << c.name << "\n" << r.output.substr(0, 2000);
    }
  }
}

}  // namespace
}  // namespace vaskor::test
