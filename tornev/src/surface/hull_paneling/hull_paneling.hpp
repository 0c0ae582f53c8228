// The hull panel network of a data set: the points of the stem, bottom and
// stern edges of the two hull patches placed along each side's centreline
// curve with a parameter common to both sides (cntrln), the patch edges
// filled from them and from the cut waterline (hledge), the interior filled
// algebraically (partfi) and relaxed by elliptic generation on the hull
// surface (hlelli: laplace, tandm and grape phases), every point moved
// through its surface parameters on the hull database (hullsolv) and, where
// that form is singular, moved in space and projected back (prosrf).
//
// A patch is iohl by johl points per side, side 1 (port) then side 2
// (starboard) in one (iohl, johl, 2) block: i runs from the stem (1) to the
// stern (iohl), j from the waterline (1) to the centreline (johl). Its
// surface parameters (u, v) are fractional indices into the hull database
// at the current attitude, whose j-lines run over both halves: side 1 lies
// in the rows (jihl + 1)/2 to jihl, side 2 in 1 to (jihl + 1)/2.
#pragma once

#include <cstdint>
#include <string_view>

#include "phases.hpp"
#include "shared/grape.hpp"
#include "shared/vec3.hpp"

namespace tornev::hullpanel {

using shared::Vec3;
template <class T>
using View3 = shared::View<T, 3>;

// ------------------------------------------------------------ boundary points

// One polyline of each side, (n, 2) columns: x, y, z, the arc length s along
// it and its hull-database parameters xsi, eta.
template <class T>
struct PolylinesOf {
  shared::View2<T> x, y, z, s, xsi, eta;
};
using Polylines = PolylinesOf<float>;
using ConstPolylines = PolylinesOf<const float>;

// A foil database at the current attitude, (n, m, 2): n points per face
// chordwise, m spanwise, j = 1 the root section; n = 0 for a foil that is
// absent.
struct FoilRoot {
  View3<const float> x, y, z;
  int n = 0, m = 0;
};

// A root junction on the two centreline curves: its curve indices per side
// (0: none), the common parameter of its ends, the root length and the
// zone around it in which the boundary points are refined.
struct Junction {
  bool exists = false;   // the foil is in the run
  bool on_both = false;  // its root interrupts both sides' curves
  int le[2] = {0, 0}, te[2] = {0, 0};  // forward and aft end on side 1 and side 2
  float sle[2] = {0, 0}, ste[2] = {0, 0};  // their arc lengths
  float tle = 0, tte = 0;  // their common parameter (a substitute end ahead of or behind the curve)
  float chord = 0;
  float fwd = 0, aft = 0;  // the zone
};

// The centreline curves of both sides and their common parameter.
struct Centreline {
  int ntrcl[2] = {0, 0};
  float tclbeg = 0, tclend = 0;
  Junction fr, kl, rd;  // forward rudder, keel, rudder
};

// The curves' point counts and the junctions' flags and indices on them
// from the index pairs nhtrm of the cut-hull boundary: the stretch
// nhtrm(3|4) .. nhtrm(1|2) of each side, a junction on both curves when
// the foil exists (its flag in l) and both its ends are recorded in order
// on each side.
Centreline centreline_indices(const Small<std::int32_t, 16>& nhtrm, const Logics& l);

// Copies each side's stretch of the boundary polylines into curves, finds
// the junction ends and zones, and rewrites each side's arc length in
// curves.s as the common parameter. The indices have been checked.
void centreline_curves(Centreline& c, ConstPolylines boundary, const Small<std::int32_t, 16>& nhtrm,
                       const FoilRoot& fr, const FoilRoot& kl, const FoilRoot& rd, float epscl, Polylines curves);

// The scratch of the point placement: (L, 2) each, L = iohl + 2 johl - 2.
struct PointWork {
  shared::View2<float> tpcnew, dtpcl0, dtpcl, tpcl0, spcl, ddtpcl;
};

// What the point placement reads besides the curves: the beam scale's
// extent of the boundary polylines (points 1 to nhtrm(3|4)), the edge
// length and reach factors rcurve(3..6) and the end spacings rclust(11..16).
struct PointSettings {
  int iohl = 0, johl = 0;
  shared::Small<int, 2> nbeam;        // boundary points of each side that the beam scale spans
  float stem = 0, stern = 0;          // rcurve(3), rcurve(4)
  float reach_fr = 0, reach_rd = 0;   // rcurve(5), rcurve(6)
  float ds_bottom_bow = 0, ds_bottom_stern = 0;                                 // rclust(11), rclust(12)
  float ds_stem_wl = 0, ds_stem_keel = 0, ds_stern_wl = 0, ds_stern_keel = 0;  // rclust(13..16)
};

// The design distribution of the boundary points' common parameter: the
// stem and stern corners (tclstm, tclstn) and the factors by which the stem
// and stern edges were lengthened (rcurve(7), rcurve(8)). False when the
// hull gives no beam scale or the corners would not follow one another.
struct Design {
  float tpcbeg = 0, tclstm = 0, tclstn = 0, beamcl = 0;
  float lengthened_stem = 1, lengthened_stern = 1;
};
Design design(const Centreline& c, ConstPolylines curves, ConstPolylines boundary, ConstPolylines waterline,
              const PointSettings& set);

// The stem, bottom and stern points of both sides (L per side) in points,
// their normalised arc length in points.s, from the centreline curves:
// the design distribution in w.tpcnew, then the fixed-point iteration on
// the parameters of at most itermx passes. Returns the passes made; a pass
// beyond itermx prints the warning.
int centreline_points(State& t, const Centreline& c, const Design& d, ConstPolylines curves,
                      ConstPolylines waterline, const PointSettings& set, int itermx, PointWork w,
                      Polylines points);

// The boundary points of both sides: checks the junction indices and the
// curves, builds them and places the points. Failed after its message
// (": error in cntrln ...").
[[nodiscard]] Step cntrln(State& t, Polylines curves, PointWork w, Polylines points);

// ------------------------------------------------------------ the patches

// Both hull patches, (iohl, johl, 2) each.
struct Patches {
  View3<float> x, y, z, u, v;
  int ni = 0, nj = 0;

  shared::Grid grid(int side) const {
    return {.x = x.slab(side), .y = y.slab(side), .z = z.slab(side), .imax = ni, .jmax = nj};
  }
  shared::UV uv(int side) const { return {u.slab(side), v.slab(side)}; }
};
Patches patches(State& t);

// The four edges of both patches from the waterline and the boundary points.
void hledge(const Patches& p, ConstPolylines waterline, ConstPolylines points);

// ------------------------------------------------------------ the hull surface

// The hull database at the current attitude and what the projection
// searches it with: point normals and length scales, panel centroids, the
// panels across each side of a panel, and two scratch arrays.
struct HullSurface {
  shared::ConstGrid points;  // iihl by jihl
  shared::View2<const float> snx, sny, snz, dsn;
  shared::View2<float> dis;              // (iihl, jihl) scratch
  shared::View2<std::int32_t> visited;   // (iihl - 1, jihl - 1) scratch
  shared::View2<const float> xc, yc, zc;  // (iihl - 1, jihl - 1)
  shared::View2<const std::int32_t> imni, imnj, imxi, imxj, jmni, jmnj, jmxi, jmxj;
};
HullSurface hull_surface(State& t);

// The rows of the database a side's points lie in: side 1 (jihl + 1)/2 to
// jihl, side 2 1 to (jihl + 1)/2, any other both halves.
struct Window {
  int i1 = 1, i2 = 1, j1 = 1, j2 = 1;
};
Window side_window(int side, int iihl, int jihl);

// A point projected onto the surface: status 1 (found inside a panel), 2
// (settled on the window's edge) or -1 (no foot point: a panel centroid),
// the distance, the point and its surface parameters.
struct Projection {
  int status = 0;
  float dist = 0;
  Vec3 r;
  float u = 0, v = 0;
};
// The foot point of p on the window's panels; limit: the panels one
// start may visit.
Projection prosrf(const HullSurface& h, const Window& w, Vec3 p, int limit);
// The same on the half of the hull database of the side.
Projection hullproj(const HullSurface& h, int side, Vec3 p);

// One relaxation sweep over the interior of the patch of a side: each point
// moved through its surface parameters (kproj 0) or, where that form is
// singular, in space and projected (kproj 1 after, -1 when the projection
// failed). Its (u, v) stay in 1..iihl and the side's half. The residual,
// each point's full step against its neighbours' distances, is measured
// only when asked for: the phase prints its last sweep's, and a sweep that
// measures moves the points as one that does not.
struct Sweep {
  int istat = 0;  // -1 when a relaxed point could not be projected
  float resrms = 0, resmax = 0;
  int ires = 0, jres = 0;  // the point of resmax
};
Sweep hullsolv(shared::Printer& out, const HullSurface& h, int side, shared::Grid g, shared::UV uv,
               shared::ConstControls c, shared::View2<std::int32_t> kproj, float omega, int iter, float& tproj,
               bool measure = true);

// ------------------------------------------------------------ edge targets and controls

// The decay lengths of the waterline edge and of the edge j = nj, at their
// starts and ends.
struct Decays {
  float start1 = 0.25f, end1 = 0.333f, start2 = 0.25f, end2 = 0.25f;
};

// The targets of the four edges of one side's patch: edge parameters in e,
// target angles and first-cell spacings in t; w is scratch.
void anghll(shared::ConstGrid g, shared::EdgeParams e, shared::EdgeTargets t, const Decays& d, float xlboat,
            shared::EdgeScratch w);

// The settings of the hull's GRAPE update; pqhull adds its target rule.
shared::GrapeSettings hull_grape_settings();

// The spacing laws of the hull's target rule: the wanted spacing on the
// top boundary for the sine of the current grid line's angle, and the
// soft upper and lower bounds of a spacing fraction of a grid line of n
// points (lower: c of the uniform fraction, 0.333 or 0.167).
float top_boundary_spacing(float dt, float sinold);
float upper_bounded_fraction(float sigma, int n);
float lower_bounded_step(float sigma, int n, float c, float length);

// One GRAPE update of the controls of a side's patch.
shared::Degenerate pqhull(shared::ConstGrid g, shared::Controls c, shared::ConstControls base,
                          const shared::GrapeEdges& e, shared::ConstEdgeTargets t, float& omega,
                          shared::EdgeScratch w);

// The smoothed copy of a side's patch in out: every interior line of
// constant i re-distributed along its own arc length so that its first
// cells at the edges j = nj and then j = 1 move toward deli (I, 2).
void hulljtmp(shared::ConstGrid g, shared::View2<const float> deli, int nsmoo, float wrat, float wpos,
              shared::Grid out);

// ------------------------------------------------------------ the relaxation

// Everything the relaxation of both patches works on: the hull surface, the
// patches, the controls and their base, the edge parameters, targets,
// carried edge values and spacings, the edge scratch, the smoothed copy
// and the projection flags of one side.
struct Relaxation {
  HullSurface hull;
  Patches patch;
  View3<float> phi, psi, phi0, psi0;        // (I, J, 2)
  View3<float> s, angi, deli, phii, psii;   // (I, 2, 2)
  View3<float> t, angj, delj, phij, psij;   // (J, 2, 2)
  View3<float> dsgi, dsgj;                  // (I, 2, 2), (J, 2, 2): spacings in use
  shared::View2<float> dxi, dyi, dzi, dxj, dyj, dzj;  // (M, 2)
  shared::View2<float> xt, yt, zt;          // (I, J): the smoothed copy of one side
  shared::View2<std::int32_t> kproj;        // (I, J): the projection flags of one side
  float xlboat = 0;

  shared::Controls controls(int side) const { return {phi.slab(side), psi.slab(side)}; }
  shared::Controls base(int side) const { return {phi0.slab(side), psi0.slab(side)}; }
  shared::EdgeParams edges(int side) const { return {s.slab(side), t.slab(side)}; }
  shared::EdgeTargets targets(int side) const {
    return {angi.slab(side), angj.slab(side), deli.slab(side), delj.slab(side)};
  }
  shared::GrapeEdges carried(int side) const {
    return {phii.slab(side), psii.slab(side), phij.slab(side),
            psij.slab(side), dsgi.slab(side), dsgj.slab(side)};
  }
  shared::EdgeScratch scratch(int side) const {
    return {dxi.column(side), dyi.column(side), dzi.column(side),
            dxj.column(side), dyj.column(side), dzj.column(side)};
  }
  shared::Grid smoothed() const { return {.x = xt, .y = yt, .z = zt, .imax = patch.ni, .jmax = patch.nj}; }
};

// The phases of the relaxation and their counts for an I by J patch.
struct Phase {
  std::string_view label;
  float c, ramp, w0;
  bool laplace;  // the count of the laplace phase
  float KeepTime::*sweeps;
  float KeepTime::*projections;
};
extern const Phase kLaplace, kTandm1, kGrape, kTandm2;
int phase_count(const Phase& p, int ni, int nj);
int ramp_length(const Phase& p, int niter);

// The relaxation of both patches: the laplace phase, the Thomas-Middlecoff
// controls, pass 1 (tandm phase, targets, grape phase, smoothed copy and
// its controls) and pass 2 (tandm phase). Failed after a failed
// projection, which it reports with its table and the case's message.
[[nodiscard]] Step hlelli(State& t, const Relaxation& r);

}  // namespace tornev::hullpanel
