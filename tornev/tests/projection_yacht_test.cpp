// The sample yacht's root lines projected onto its combined hull and
// free-surface mesh, on the grids its data set leaves in the work array:
// at 6 knots heeled 15 degrees, floated, its hull, free surface and foils
// paneled (the data set itself stops later, at the solver input).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "boats/yacht.hpp"
#include "phases.hpp"
#include "appendages/projection/projection.hpp"
#include "shared/surface.hpp"
#include "support/run.hpp"
#include "support/yacht_deck.hpp"

namespace tornev::test {
namespace {

// Holds one run of the sample yacht, which is costly enough to share between the tests. The state
// is built on the two streams, so they are declared before it and outlive it.
struct YachtDataSet {
  TempDir dir{"tornev"};
  std::istringstream in;
  std::ostringstream out;
  std::unique_ptr<State> state;

  // The network files must exist before the run because the deck names their folder, and the
  // deck's text must be in the stream before execute reads it.
  YachtDataSet() {
    const boats::Yacht yacht = boats::make_yacht();
    boats::write_network_files(dir.path() / "nets", yacht.files);
    Deck deck = yacht_surface_deck(yacht, (dir.path() / "nets").string());
    deck.outdir = (dir.path() / "cases").string();
    std::filesystem::create_directories(dir.path() / "cases");
    deck.add_case("run1", {"10.1", "15.0", "0.0", "0.0", "0.0", "0.0", "0.0"});
    in.str(deck.text());
    state = std::make_unique<State>(in, out);
    execute(*state);
  }
  // The data set is built on the first call and reused afterwards, so a test that changes the
  // state has to put back what the other one relies on.
  static YachtDataSet& get() {
    static YachtDataSet d;
    return d;
  }
  // How the last projection ended.
  Step step = Step::failed;
  // The routine's output, run in the data set's folder.
  std::string project() {
    // The output stream keeps growing over the run and all projections. Flushing before its size
    // is taken keeps earlier text out of the result, and the second flush brings in all of this
    // call's.
    State& t = *state;
    t.out.flush();
    const std::size_t before = out.str().size();
    const auto here = std::filesystem::current_path();
    // The routine writes hlfsnorm.grd to the current folder, so it runs inside the temporary one
    // and the previous folder is restored afterwards.
    std::filesystem::current_path(dir.path());
    step = hlfsfrklrd(t);
    std::filesystem::current_path(here);
    t.out.flush();
    return out.str().substr(before);
  }
};

// Large negative values switch to exponent form to stay within nine characters: -20000 would take
// ten as -20000.000 but fits as -2.0E+04.
std::string field(float v) {
  char b[16];
  std::snprintf(b, sizeof b, v < -10000.0f ? "%9.1E" : "%9.3f", static_cast<double>(v));
  return b;
}

TEST(YachtRootLines, EveryRootPointOfTheThreeFoilsProjectsOntoTheHullAndIsListed) {
  YachtDataSet& d = YachtDataSet::get();
  State& t = *d.state;
  // Confirms that the run got as far as the foils; if not, its whole output is shown, as nothing
  // below would mean anything.
  ASSERT_NE(d.out.str().find("setfoils run time"), std::string::npos) << d.out.str();
  const std::string listing = d.project();
  EXPECT_EQ(d.step, Step::done);
  const ISizes& s = t.isizes;
  ASSERT_EQ(s.iohlfs, 65);
  ASSERT_EQ(s.johlfs, 21);
  EXPECT_TRUE(d.dir.exists("hlfsnorm.grd"));
  const float length = t.rconst.xlboat;
  const std::array<projection::FoilRoots, 3> roots = projection::foil_roots(t);
  // The expected listing is built up alongside the numeric checks and compared as a whole at the
  // end, so a stray or missing line fails too.
  std::string want;
  for (std::size_t k = 0; k < 3; ++k) {
    const Appendage& foil = kFoils[k];
    const projection::FoilRoots& f = roots[k];
    const std::string in(foil.code);
    std::string heading = "i" + std::string(foil.word);
    for (const char* g : {"fs", "hl"})
      for (const char* side : {"(1)", "(2)"}) heading += " u" + in + g + side + " v" + in + g + side;
    // The heading is as wide as a row: five characters of index and eight fields of nine, 5 + 72 =
    // 77.
    EXPECT_EQ(heading.size(), 77u);
    want += "\n" + heading + "\n";
    for (int i = 1; i <= f.npt; ++i) {
      char index[8];
      std::snprintf(index, sizeof index, "%5d", i);
      want += index;
      for (const float v : {f.uprjfs(i, 1), f.vprjfs(i, 1), f.uprjfs(i, 2), f.vprjfs(i, 2), f.uprjhl(i, 1),
                            f.vprjhl(i, 1), f.uprjhl(i, 2), f.vprjhl(i, 2)})
        want += field(v);
      want += "\n";
      for (int side = 1; side <= 2; ++side) {
        SCOPED_TRACE(::testing::Message() << foil.word << " face " << side << " point " << i);
        // Below the water: on the hull only, within its index ranges.
        EXPECT_GE(f.iprj(i, side), 1);
        EXPECT_EQ(f.uprjfs(i, side), projection::kNotOnGrid);
        EXPECT_EQ(f.vprjfs(i, side), projection::kNotOnGrid);
        // u may lie up to one index beyond the hull grid at either end, v only beyond its last.
        EXPECT_GE(f.uprjhl(i, side), 0.0f);
        EXPECT_LE(f.uprjhl(i, side), static_cast<float>(s.iohl + 1));
        EXPECT_GE(f.vprjhl(i, side), 1.0f);
        EXPECT_LE(f.vprjhl(i, side), static_cast<float>(s.johl + 1));
        // Tolerances scale with the boat: at a length of 40 the projection may move a point by
        // less than 0.04, and the hull evaluated at the indices may miss it by less than 0.08.
        EXPECT_LT(f.dprj(i, side), 1.0e-3f * length);
        // The hull grid at the indices is the root point.
        const shared::ConstGrid hull{t.reals(ptr::mxhl.side(side), s.iohl, s.johl),
                                     t.reals(ptr::myhl.side(side), s.iohl, s.johl),
                                     t.reals(ptr::mzhl.side(side), s.iohl, s.johl), s.iohl, s.johl};
        // Evaluating the hull's own grid, rather than the combined mesh, checks that the indices
        // were converted to the hull's numbering correctly.
        const shared::Point p = shared::xyzuv(hull, f.uprjhl(i, side), f.vprjhl(i, side));
        EXPECT_LT(shared::distance({p.x, p.y, p.z}, {f.xpt(i, side), f.ypt(i, side), f.zpt(i, side)}), 2.0e-3f * length);
      }
    }
  }
  EXPECT_EQ(listing, want);
}

TEST(YachtRootLines, AForwardRudderABoatLengthAwayFailsTheCaseAndTheKeelAndRudderAreNotProjected) {
  YachtDataSet& d = YachtDataSet::get();
  State& t = *d.state;
  const ISizes& s = t.isizes;
  // The view starts at side 1 and spans two sides, so one shift moves the whole forward rudder.
  const auto z = t.reals(ptr::mzfr.side(1), s.iofr, s.jofr, 2);
  const auto move = [&](float by) {
    for (int k = 1; k <= 2; ++k)
      for (int j = 1; j <= s.jofr; ++j)
        for (int i = 1; i <= s.iofr; ++i) z(i, j, k) += by;
  };
  const std::array<projection::FoilRoots, 3> roots = projection::foil_roots(t);
  // Marks the statuses of the other two foils with 7, a value no projection in these tests yields.
  // If it is still there afterwards, the routine stopped before reaching them.
  for (std::size_t k = 1; k < 3; ++k)
    for (int side = 1; side <= 2; ++side)
      for (int i = 1; i <= roots[k].npt; ++i) roots[k].iprj(i, side) = 7;
  move(t.rconst.xlboat);
  const std::string output = d.project();
  // Shifted back before the checks because the state is shared. The addition rounds, so z returns
  // to within float rounding and not necessarily bit for bit.
  move(-t.rconst.xlboat);
  EXPECT_EQ(d.step, Step::failed);
  std::string want;
  // Both faces' surftris lines come before the first frud line, hence two separate pairs of loops.
  // Each face is projected as a line of its own, so jp is 1 for both and only the second group
  // names the side.
  for (int side = 1; side <= 2; ++side)
    for (int i = 1; i <= s.iofr; ++i) want += shared::fmt("(a,i5,a,i5)", "surftris: error projecting point ip=", i, " jp=", 1);
  for (int side = 1; side <= 2; ++side)
    for (int i = 1; i <= s.iofr; ++i)
      want += shared::fmt("(a,i5,a,i5)", "error:frud projection to hlfs mesh failed at frud side ", side, " frud i=", i);
  EXPECT_EQ(output, want);
  for (std::size_t k = 1; k < 3; ++k)
    for (int side = 1; side <= 2; ++side)
      for (int i = 1; i <= roots[k].npt; ++i) EXPECT_EQ(roots[k].iprj(i, side), 7);
}

}  // namespace
}  // namespace tornev::test
