// The sample yacht's data set with its free surface in this process, for
// the wake-baseline tests and benchmark: the pass of one data set at an
// attitude, then the wake block's steps up to wbases run again on the
// grids it left, in wake axes.
#pragma once

#include <filesystem>
#include <string>

#include "phases.hpp"
#include "shared/grid.hpp"
#include "shared/vec3.hpp"
#include "appendages/wake_axes/wake_grids.hpp"
#include "yacht_pass_fixture.hpp"

namespace tornev::test {

struct Attitude {
  const char* what;
  const char* speed;  // ft/s
  const char* heel;   // degrees
  const char* cant;   // of the keel, degrees
};

// The yacht's pass at one attitude, its wake block's first steps again.
struct YachtBaselines : YachtInProcess {
  std::string printed;  // by the wake steps run here
  bool reached = false;  // the pass's data set reached its solver input
  Step axes = Step::failed;  // the wake axes of the state as the pass left it
  Step step = Step::failed;  // the last baseline step

  explicit YachtBaselines(const Attitude& a) {
    std::filesystem::create_directory(dir.path() / "cases");
    Deck deck = yacht_surface_deck(yacht, (dir.path() / "nets").string(), a.cant);
    deck.outdir = (dir.path() / "cases").string();
    // Nine span stations on the rudder too, for a keel canted so far that
    // the rudder's tip must follow a keel station beyond its seventh.
    for (std::size_t k = 0; k + 1 < deck.network_lines.size(); ++k)
      if (deck.network_lines[k] == "yacht.rudr") deck.network_lines[k + 1] = "rudr     0    9    9";
    deck.add_case("run1", {a.speed, a.heel, "0.0", "0.0", "0.0", "0.0", "0.0"});
    start(deck);
    // The data set ran through its wake block, and the state is as it left it.
    reached = execute_to_solver_input();
    State& s = t();
    s.iconst.nwbase = s.iconst.nwwake;
    axes = towake(s);
    foiltohlfs(s);
    fshltofoil(s);
    printed = baselines();
  }
  // The wake block's baseline step as the pass runs it; its lines.
  std::string baselines() {
    const std::size_t before = output().size();
    State& s = t();
    s.rcants.cantcr = 0.0f;
    s.isizes.nkwb = s.isizes.nkwbup = s.isizes.nkwbdn = s.isizes.nbwb = 0;
    step = wbases(s);
    return output().substr(before);
  }
  State& t() { return *state; }

  float reals(Pointer p, int side, int n, int k) { return t().reals(p.side(side), n)(k); }
  // Point (i, j) of side s of a wake-axes grid of ni by nj points.
  shared::Vec3 at(const Triple& g, int s, int ni, int nj, int i, int j) {
    const shared::Grid grid = side_grid(t(), g, s, ni, nj);
    return {grid.x(i, j), grid.y(i, j), grid.z(i, j)};
  }
  shared::Vec3 mean(const Triple& g, int ni, int nj, int i, int j) {
    return 0.5f * (at(g, 1, ni, nj, i, j) + at(g, 2, ni, nj, i, j));
  }
  shared::Vec3 kwb(int k) {
    const int n = t().isizes.ikwbmx;
    return {reals(ptr::mxkwb, 1, n, k), reals(ptr::mykwb, 1, n, k), reals(ptr::mzkwb, 1, n, k)};
  }
  shared::Vec3 bwb(int k) {
    const int n = t().isizes.ibwbmx;
    return {reals(ptr::mxbwb, 1, n, k), reals(ptr::mybwb, 1, n, k), reals(ptr::mzbwb, 1, n, k)};
  }
};

}  // namespace tornev::test
