// The walk of the final waterline over the panels of the hull database:
// from a start point aft of the middle, segment by segment to the bow and
// then to the stern, storing the waterline points and every crossing of a
// network edge by the surface through the waterline chord.
#pragma once

#include "floating/hullcut/hullcut.hpp"

namespace tornev {

enum class WalkFailure { none, no_start_point, no_start_crossing, capacity, transom_port, transom_starboard };

class WaterlineWalk {
 public:
  WaterlineWalk(HullDatabase db, Reals2 pnhl, const Waterline& wl, const CutSet& out, int side);

  // The start: the first waterline point from the third on that lies aft of
  // the middle of the ends; false when there is none.
  bool select_start();
  // One walk from the start point: toward the bow (dir -1) or the stern
  // (+1), from its start crossing to the end it reaches.
  bool walk(int dir);
  // The bow point closing the first walk, the points turned to run from
  // the bow, and the stern point closing the second.
  bool finish_first_walk();
  bool finish_second_walk();

  // The walk's state, for the steps and their tests.
  struct Frame {
    float ax = 0, az = 0, dx = 0, dz = 0, base = 0;  // origin, direction, height of point a
    float bt = 0, bh = 0;                             // the image of point b
  };
  // The frame of segment w walked in direction dir; near the transom the
  // chord's own direction once the walk is under way.
  Frame frame(int w, int dir, bool walking) const;
  // The crossing of the frame's chord with side k of panel (i, j) under
  // the given bounds: true when both parameters lie within them.
  struct Edge {
    bool hit = false, written = false;
    float t = 0, u = 0;
  };
  Edge cross(const Frame& f, int i, int j, int k, int lift_lo, int lift_hi) const;
  // The crossing that starts the walk from segment w: false when no side
  // or top corner is crossed.
  bool start_crossing(int w, int dir);
  // One step of the walk across the panels (after the end tests): false
  // after a failure.
  bool step();
  // One step along the transom edge toward the centreline.
  bool transom_step();

  WalkFailure failure() const { return failure_; }
  int start() const { return start_; }
  int count() const { return count_; }
  int direction() const { return dir_; }
  int capacity() const { return out_.idc(); }
  int panel_i() const { return i_; }
  int panel_j() const { return j_; }
  int entry() const { return entry_; }
  void place(int w, int dir, int i, int j, int entry, float last_t, bool fresh);

 private:
  bool store(float xsi, float eta);
  bool store_point(int m);  // waterline point m of the side
  bool store_transom_point(int j);  // grid point j of the transom edge
  bool reserve();
  bool at_end() const;
  void enter(int k, float u);  // across side k into the next panel
  void across_station(int k);  // the panel and entry side beyond side 2 or 4
  float cap(float xsi) const;
  // Waterline point m of the side, 0 and iohl + 1 standing for the other
  // side's second and last-but-one points.
  struct WlPoint {
    float x, z, xsi;
  };
  WlPoint wl_point(int m) const;
  void image(const Frame& f, int ci, int cj, float& along, float& height) const;
  bool fail(WalkFailure f);

  HullDatabase db_;
  Reals2 pnhl_;
  Waterline wl_;
  CutSet out_;
  int side_, other_, iohl_, iihl_, jihl_, column_ = 1;
  int start_ = 0, count_ = 0;
  int w_ = 0, dir_ = 0, i_ = 0, j_ = 0, entry_ = 0;
  float last_t_ = 0;
  bool fresh_ = false;  // the segment has just changed
  Frame frame_;
  WalkFailure failure_ = WalkFailure::none;
};

// The line of a failed walk of the given side.
void report_walk(State& t, const WaterlineWalk& w, int side);

}  // namespace tornev
