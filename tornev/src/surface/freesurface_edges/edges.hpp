// The edge lines of the free-surface grid at the floated hull: the inner
// row on the hull waterline (fsjmin), the outer boundary (fsjmax) and the
// aft and forward side edges (fsimin, fsimax), which fsedge builds in that
// order before it fills the interior.
//
// The grid's j = 1 is the row on the waterline and j = jofs the outer
// boundary; i = 1 is the aft edge behind the stern and i = iofs the forward
// edge ahead of the bow, so that free-surface point i of the inner row lies
// on hull i-line iofs + 1 - i.
#pragma once

#include <string_view>

#include "phases.hpp"
#include "work/scratch.hpp"

namespace tornev::fs {

// The boat's vertical at the trial attitude: the global vertical projected
// onto the heeled and trimmed centreplane, per unit of y. Lifting a point P
// to the level y moves it to (x_P + dxdy (y - y_P), y, z_P + dzdy (y - y_P)).
struct Vertical {
  float dxdy = 0, dzdy = 0;
};

// The slopes from heel and trim; false when the heel lays the centreplane
// into the water plane (cos heel below 1.0e-6), where the boat has no
// vertical and the edges no trace to follow.
bool vertical(const State& t, Vertical& v);

// Both sides of the free-surface grid, (iofs, jofs, 2), and the elevation
// (the y of the water surface) at every point.
struct Surface {
  shared::View<float, 3> x, y, z;
  shared::View<const float, 3> pn;
  int ni = 0, nj = 0;
};

// The hull waterline of each side on the hull i-lines, (iohl, 2), point 1 at
// the bow.
struct Waterline {
  shared::View2<const float> x, y, z;
  int n = 0;
};

// The case fails with the line " <case>: error in <routine> ... <text>".
[[nodiscard]] Step edge_failure(State& t, std::string_view routine, std::string_view text);

// Row 1 of both sides: waterline point iofs + 1 - i lifted to the elevation.
void fsjmin(Surface g, Waterline wl, Vertical v);

// Row jofs of both sides on the outer ellipse of the free-surface extents,
// its points spaced by arc length as the inner row's stern and the
// clustering factors ask. Its four work arrays hold iofs values each.
// Failed after the case failed (a geometry that admits no outer row).
struct OuterWork {
  shared::View1<float> sgoal, sarc, theta, thnew;
};
[[nodiscard]] Step fsjmax(State& t, Surface g, Vertical v, OuterWork w);

// The scratch of one side edge, m stations on a face of its rudder and
// L = m + 2 points on a path at most.
struct EdgeWork {
  shared::View<float, 3> xp, yp, zp, sp, tp;  // (L, jofs, 2): the path of every grid line and side
  shared::View2<std::int32_t> np, ile, ite;   // (jofs, 2): its points, its leading- and trailing-edge points
  shared::View1<float> xh, zh, th;            // (2 iohl): the hull loop at a line's level
  shared::View2<float> xr, yr, zr, tr;        // (m, 2): the section at that level, trailing edge first
  shared::View1<float> sb, sc;                // (jofs): base and current parameters
  shared::View2<float> xedp, yedp, zedp;      // (jofs, 2): the edge points
  shared::View1<float> xm;                    // (jofs): their mean x over the sides
  shared::View2<float> se, dsb, dsc, dsm, wk, sv;  // (jofs, 2)
};
// The arrays from the scratch, in a block of the size the memory test of
// the edges counts.
EdgeWork edge_work(Scratch& sc, int jofs, int iohl, int m);

// Column 1 (behind the stern, past the rudder) and column iofs (ahead of
// the bow, past the forward rudder) at j = 2..jofs - 1 of both sides, and
// the rudder stations of their points in tofsrd and tofsfr. Failed after
// the case failed.
[[nodiscard]] Step fsimin(State& t, Surface g, Waterline wl, Vertical v, EdgeWork w);
[[nodiscard]] Step fsimax(State& t, Surface g, Waterline wl, Vertical v, EdgeWork w);

}  // namespace tornev::fs
