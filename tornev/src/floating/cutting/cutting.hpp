// The steps of one trial attitude after the networks are placed: the
// transom rows and transom waterline points, the proximity weights of the
// waterline to the transom edge, and the cuts of the forward rudder and the
// rudder at the free surface; and the turns of normals that the placement
// uses.
#pragma once

#include "shared/attitude.hpp"
#include "shared/grid.hpp"
#include "state.hpp"

namespace tornev::cutting {

// The attitude of rconst.
shared::Attitude attitude_of(const State& t);

// Vectors turned by the heel ((y, z), about x) or the trim ((x, y), about
// z), without translation: the points i = 1..imax, j = 1..jmax of the grid.
void heeln(const shared::Attitude& a, shared::Grid g);
void trimn(const shared::Attitude& a, shared::Grid g);

// A waterline of both sides: x, y, z, arc length and the hull parameters
// xsi and eta of each point, (points, side).
struct Waterline {
  shared::View2<float> x, y, z, s, xsi, eta;
};
// The waterline on the hull grid i-lines (iohl points a side) and the
// waterline cut points (idcuts a side, ncuts in use).
Waterline waterline_on_lines(State& t);
Waterline waterline_cuts(State& t);

// Per side the first and last hull grid i-lines and waterline cut points
// on the transom edge, with the coordinates of the cut points found.
void htrnsm(State& t, const Waterline& lines, const Waterline& cuts);

// Whether the transom runs dry at the current attitude: its immersion
// below the local water surface, its Froude number, its beam-to-draft
// ratio and its ventilated share (the strength of the dry-transom
// condition), into the transom slots of rwtrln (21 to 24). Runs after
// htrnsm, which finds where the waterline reaches the transom.
void dry_transom(State& t, shared::ConstGrid hull, const Waterline& lines);
// The ventilated share of a transom of Froude number U/sqrt(g h) and
// beam-to-draft ratio b/h: 0 when it runs wet, 1 when dry, smooth between.
float ventilated_share(float froude, float ratio);

// Distances of the waterline points and edges to the transom edge, the
// weights of the points, and the weights of the dry-transom condition on
// the edges (the transom's strength where the edge runs along the transom
// edge), (points or edges, side).
struct Proximity {
  shared::View2<float> dcorn, wcorn, dedge, wedge;
};
Proximity proximity(State& t);
void dwtran(State& t, shared::ConstGrid hull, const Waterline& lines, const Proximity& p);

// The scratch of a rudder cut: blend weights around the section, the
// free-surface line, the spanwise line with room for a point ahead of its
// root, and the re-spaced line.
struct WetWork {
  shared::View1<float> w;               // ni
  shared::View1<float> fx, fy, fz, fs, fj;  // free-surface line, ns
  shared::View1<float> lx, ly, lz, lu, lj;  // spanwise line, nj + 1
  shared::View1<float> nx, ny, nz, nv;      // re-spaced line, nj
};

// The forward rudder's and the rudder's current databases reduced to the
// part below the free surface.
void fwet(State& t, const WetWork& w);
void rwet(State& t, const WetWork& w);

}  // namespace tornev::cutting
