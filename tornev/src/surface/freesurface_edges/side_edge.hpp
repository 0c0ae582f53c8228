// One side edge of the free-surface grid, written once for the aft edge
// (fsimin: column 1, past the rudder) and the forward edge (fsimax: column
// iofs, past the forward rudder); their differences are the data of Twin.
//
// Every grid line j of each side k gets a path from the hull end of the
// edge to its outer end at the line's water level, routed along the
// rudder's face where the rudder pierces the surface; edge point j lies on
// path j at the parameter sc(j), one for both sides, which an iteration
// moves until the edge's spacing meets relaxed and smoothed targets.
#pragma once

#include <string_view>

#include "surface/freesurface_edges/edges.hpp"
#include "shared/vec3.hpp"

namespace tornev::fs {

// What tells the two edges apart.
struct Twin {
  std::string_view name;      // in the warnings and errors
  bool aft;                   // the aft edge behind the stern, else the forward edge
  int ie;                     // the grid column of the edge
  bool flag;                  // the rudder exists
  bool routed;                // it exists uncanted, with a section to follow
  shared::ConstGrid foil;     // the rudder at the attitude: n stations around by its span rows
  float r1, r2;               // end-spacing factors at the waterline and at the outer boundary
  shared::View2<float> stations;  // (jofs, 2): the rudder station of every edge point
  std::string_view le_warning, te_warning;  // when the edge's pass of the leading or trailing edge is not found
};

using shared::Vec3;

// A grid line's rudder path or the section it is built from: whether it
// was built (a line without one keeps its straight path), and the failed
// step when the case failed.
struct PathStep {
  Step step = Step::done;
  bool built = false;
};

class SideEdge {
 public:
  SideEdge(State& t, const Twin& twin, Surface g, Waterline wl, Vertical v, EdgeWork w);

  // Failed after the case failed.
  [[nodiscard]] Step run();

 private:
  // Paths (side_edge_paths.cpp).
  Step paths();
  void straight(int j);
  PathStep route(int j);
  PathStep section(int j, int k);
  bool cut_with_hull(int j, int k, float& trc);
  void free_standing(int j);
  void attached(int j, const shared::Small<float, 2>& trc);
  Step align(int j, bool free);
  void arc(int j, int k);
  Vec3 lifted(const Vec3& p, float y) const;
  void put(int l, int j, int k, const Vec3& p, float station);

  // Base distribution and points (side_edge.cpp).
  Step base();
  void place();

  // The iteration (side_edge_iteration.cpp).
  void iterate();
  float end_x(shared::View2<std::int32_t> idx, float fallback, bool first, std::string_view warning) const;
  void targets(float xleedg, float xteedg);
  void smooth();
  bool converged();
  void store();

  Step fail(std::string_view text);

  State& t_;
  Twin tw_;
  Surface g_;
  Waterline wl_;
  Vertical v_;
  EdgeWork w_;
  int jofs_, iohl_, m_;
  float off_;          // the station value of a routed path's point off the rudder, -1.0e6 xlboat
  Vec3 p1_, pn_;     // the edge's hull end and outer end, each the mean of the sides
  int iterio_ = 0, itermx_ = 0;
  float omegae_ = 1;
};

}  // namespace tornev::fs
