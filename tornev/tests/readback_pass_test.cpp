// The free-surface block of a data set in the built program, on the bare
// Wigley hull with its free surface: the first pass starts flat and writes
// the free-surface file of the floated grid; a pass that finds a plot
// file relaxes the surface toward the solver's wave surface, smooths it
// and writes it again.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "boats/wigley.hpp"
#include "readback_fixture.hpp"
#include "support/deck.hpp"

namespace tornev::test {
namespace {

namespace fs = std::filesystem;

constexpr int kIofs = 21, kJofs = 7;

// The Wigley hull of length 10 floated at its design waterline, sink and
// trim fixed, at Froude number 0.3; the free surface of iofs by jofs
// points one and a half boat lengths aft, one ahead and 0.8 out; with
// nonlin 1 the surface iteration on with the relaxed update, one filter
// pass and the default slope limit.
Deck wigley_deck(int nsides, int nonlin = 1, int iofs = kIofs, int jofs = kJofs) {
  Deck d;
  d.netdir = "nets";
  d.set(2, 1, std::to_string(nsides));
  d.set(2, 2, "1");
  d.cards[5] = {"5.", "0.2", "0.", "0.", "0.", "0.", "10."};
  d.cards[6] = {"1.0", "1.5", "0.8", "32.174", "1.9905", "1.0e-5", "177.9"};
  if (nonlin == 1) {
    d.cards[19] = {"1", "1", "1", "1"};
    d.cards[20] = {"0.001", "0.01", "0.5", "0.5", "0.", "0.", "0."};
  }
  d.network("wigley.hull", "hull", {iofs, 9});
  d.network("wigley.surf", "surf", {iofs, jofs});
  d.weight_options = "0 0 2 0 2 0 2 0 0";
  d.weights = {"hull 177.9 5.0 0.2 0.0", "mwlt 177.9 5.0 0.2 0.0", "swlt 177.9 5.0 0.2 0.0"};
  d.add_case("c15", {"5.381"});
  return d;
}

struct Pass {
  TempDir dir{"tornev"};
  Deck deck;
  explicit Pass(int nsides, int nonlin = 1, int iofs = kIofs, int jofs = kJofs)
      : deck(wigley_deck(nsides, nonlin, iofs, jofs)) {
    fs::create_directories(dir.path() / "cases");
    boats::write_network_files(dir.path() / "nets", {{"wigley.hull", boats::wigley_network({}, 41, 21)}});
  }
  Result run() { return run_tornev(deck.text(), dir); }
  std::string file(const std::string& name) const { return read_file(dir.path() / "cases" / name); }
};

TEST(ReadbackPass, TheFirstPassStartsFlatAndWritesTheFreeSurfaceFile) {
  Pass p(1);
  const Result r = p.run();
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(in_order(lines_of(r.output),
                     {"c15: calling tecget", "c15: warning ... no old or restart .txx file (using flat free-surface)",
                      "c15: calling tecsmth", "c15: calling pxxget",
                      "c15: warning ... no old or restart .pxx file (using flat free-surface)", "c15: calling pxxupd",
                      "c15: calling pxxsmth"}),
            "");
  EXPECT_NE(r.output.find("c15: new .pxx file is "), std::string::npos) << r.output;
  const std::vector<std::string> l = lines_of(p.file("c15.p00"));
  EXPECT_EQ(l.size(), 4u + kIofs * kJofs);
}

// The records of the zones of a free-surface file: the eight numbers of
// each, zone by zone.
std::vector<std::vector<std::vector<double>>> zones_of(const std::string& text) {
  std::vector<std::vector<std::vector<double>>> z;
  for (const std::string& l : lines_of(text)) {
    if (l.rfind("ZONE", 0) == 0) z.emplace_back();
    if (l.size() != 128) continue;
    std::vector<double> v;
    for (std::size_t k = 0; k < 128; k += 16) v.push_back(std::stod(l.substr(k, 16)));
    z.back().push_back(v);
  }
  return z;
}

// A plot file on the grid of a free-surface file, as the solver would
// write it: a crest along the hull of the given pressure amplitude that
// falls off outward.
std::string plot_on(const std::string& pxx, double amplitude = 0.2) {
  std::string s = "TITLE = \"test deck\"\nVARIABLES = x, y, z, u, v, w, cp\n";
  const auto zones = zones_of(pxx);
  for (std::size_t k = 0; k < zones.size(); ++k) {
    s += shared::fmt("(3a,/,a,i3,a,i3)", "ZONE T=\"", k == 0 ? "free-surface star" : "free-surface port", "\",",
                     "I=", kIofs, ", J=", kJofs);
    for (const auto& v : zones[k]) {
      const double cp = amplitude * std::cos(0.6 * v[0]) * std::exp(-std::fabs(v[2]));
      s += shared::fmt("(3f10.5,4f10.5)", static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]),
                       1.0f, 0.0f, 0.0f, static_cast<float>(cp));
    }
  }
  return s + "TEXT X=0.05, Y=0.90,\nT=\"test deck\"\n";
}

// A second pass: the solver's surface relaxed from the developing one
// (flat) by w A tanh(e/A), w = 0.5 and A = 0.01 boat lengths, smoothed,
// both sides alike. (The grid's inner row follows the hull grid's
// waterline row behind the transom, not the elevation.)
TEST(ReadbackPass, ASecondPassRelaxesTowardThePlotFile) {
  Pass p(2);
  ASSERT_EQ(p.run().status, 0);
  const std::string plot = plot_on(p.file("c15.p00"));
  std::ofstream(p.dir.path() / "cases" / "c15.t00") << plot;
  const Result r = p.run();
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(in_order(lines_of(r.output),
                     {"c15: calling tecget", "c15: old .txx file is cases/c15.t00", "c15: calling tecsmth",
                      "smooth surface elevations, nfilttec =     0", "c15: calling pxxget",
                      "c15: old .pxx file is cases/c15.p00", "c15: calling pxxupd", "c15: calling pxxsmth",
                      "smooth surface elevations, nfiltpxx =     1", "c15: new .pxx file is cases/c15.p00"}),
            "");
  const auto written = zones_of(p.file("c15.p00"));
  ASSERT_EQ(written.size(), 2u);
  const float U = 5.381f, g = 32.174f;
  double moved = 0.0;
  for (std::size_t k = 0; k < 2; ++k)
    for (std::size_t n = 0; n < written[k].size(); ++n) {
      const std::vector<double>& v = written[k][n];
      // The plot file's cp, from its records (x, y, z, then u, v, w, cp).
      // The outer row takes the row inside it.
      const std::size_t from = n + kIofs >= written[k].size() ? n - kIofs : n;
      std::istringstream rec(lines_of(plot)[4 + k * (2 + written[k].size()) + from]);
      double x, y, z, u, vv, w, cp;
      rec >> x >> y >> z >> u >> vv >> w >> cp;
      const float e = static_cast<float>(cp) * (0.0f - U * U / (g * 2.0f));
      EXPECT_NEAR(v[3], 0.5f * 0.1f * std::tanh(e / 0.1f), 2e-7) << k << " " << n;
      moved = std::max(moved, std::fabs(v[7] - v[3]));
      // The port zone runs with i falling: its record n is the mirror of
      // the starboard record at the other end of the same row (the two
      // sides' grids around the floated hull agree to a few units in the
      // sixth digit).
      if (k == 1) {
        const std::size_t row = n / kIofs, i = n % kIofs;
        const std::vector<double>& m = written[0][row * kIofs + (kIofs - 1 - i)];
        EXPECT_NEAR(v[0], m[0], 2e-5);
        EXPECT_NEAR(v[2], -m[2], 1e-5);
        EXPECT_NEAR(v[3], m[3], 1e-7);
        EXPECT_NEAR(v[7], m[7], 1e-6);
      }
    }
  EXPECT_GT(moved, 1e-4) << "the smoothing moved the surface";
}

// The lines that start with each of the prefixes, in this order: "" when
// all are found, else the first that is missing.
std::string starting_in_order(const std::vector<std::string>& lines, const std::vector<std::string>& prefixes) {
  std::size_t at = 0;
  for (const std::string& p : prefixes) {
    while (at < lines.size() && lines[at].rfind(p, 0) != 0) ++at;
    if (at == lines.size()) return "missing, or out of order: '" + p + "'";
    ++at;
  }
  return "";
}

// Without the surface iteration a pass panels the free surface around the
// hull and writes the data set.
TEST(ReadbackPass, APassPanelsTheFreeSurfaceAndWritesTheDataSet) {
  Pass p(2, 0, 41, 21);
  const Result r = p.run();
  ASSERT_EQ(r.status, 0) << r.output;
  const std::vector<std::string> l = lines_of(r.output);
  EXPECT_EQ(starting_in_order(l, {" panfs ...", " iside,itergr,resrms,resmax=    1  440",
                                  " iside,itergr,resrms,resmax=    2  440", " panfs tandm run time =",
                                  " panfs grape run time =", " panfs grape control function run time =",
                                  " panfs run time =", "c15: new .gxx file is "}),
            "")
      << r.output;
  EXPECT_EQ(r.output.find("yfsrms"), std::string::npos) << "no surface verdict";
}

// With it, the first pass has nothing to have converged to; a pass whose
// solver result left the surface flat, as the pass before it had made it,
// has converged and writes no data set.
TEST(ReadbackPass, EachPassPrintsItsSurfaceVerdict) {
  Pass p(2);
  const Result first = p.run();
  ASSERT_EQ(first.status, 0) << first.output;
  EXPECT_EQ(starting_in_order(lines_of(first.output),
                              {" panfs ...", "c15: yfsrms=", "c15: pfsrms=", "c15: georms=",
                               "    tolyfs    ityyfs    xlboat        fr      term    dymaxy    dyomeg",
                               "  0.001000         1  10.00000  0.2999", "c15: surface shape unconverged, data set created",
                               "c15: new .gxx file is "}),
            "")
      << first.output;
  std::ofstream(p.dir.path() / "cases" / "c15.t00") << plot_on(p.file("c15.p00"), 0.0);
  const Result second = p.run();
  ASSERT_EQ(second.status, 0) << second.output;
  EXPECT_EQ(starting_in_order(lines_of(second.output),
                              {"c15: old .txx file is cases/c15.t00", " panfs ...", "c15: yfsrms=",
                               "c15: surface shape converged, no data set created"}),
            "")
      << second.output;
  EXPECT_EQ(second.output.find("c15: new .gxx file is "), std::string::npos);
  // On a plot of no elevation the new grid repeats the read-back one: its
  // heights differ only by the plot file's rounding of the inner row,
  // which lies on the hull grid's waterline row (a few units in the
  // seventh decimal off the water), to half a unit of its fifth decimal.
  const std::size_t at = second.output.find("c15: yfsrms=");
  ASSERT_NE(at, std::string::npos);
  std::istringstream verdict(second.output.substr(at + 12));
  std::string label;
  double rms = 1.0, largest = 1.0;
  verdict >> rms >> label >> largest;
  EXPECT_EQ(label, "yfsmax=");
  EXPECT_LT(rms, 5e-6);
  EXPECT_LT(std::fabs(largest), 5e-6);
}

}  // namespace
}  // namespace tornev::test
