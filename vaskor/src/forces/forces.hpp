// Internal pieces of the force phases: the vector arithmetic and the onset
// flow axes, the run state of one call of poster with its work arrays and
// the summary values it keeps across the passes, and the steps of poster
// that live in their own files.
#pragma once

#include <cmath>
#include <initializer_list>
#include <new>
#include <string>
#include <string_view>

#include "index.hpp"
#include "shared/records.hpp"
#include "state.hpp"
#include "vec3.hpp"

namespace vaskor::forces {

// Corner c (1..4) of panel k, and its unit normal.
inline Vec3 corner(const State& s, int k, int c) {
  return {s.pans.x(k, c), s.pans.y(k, c), s.pans.z(k, c)};
}
inline Vec3 normal(const State& s, int k) {
  return {s.pans.ant(k, 1, 3), s.pans.ant(k, 2, 3), s.pans.ant(k, 3, 3)};
}

// The axes of the onset flow: x along it, z horizontal, y = z cross x. A
// vector's components in them are its dot products with the three rows.
struct Axes {
  Vec3 x, y, z;
  Vec3 of(Vec3 v) const { return {dot(x, v), dot(y, v), dot(z, v)}; }
};

// The w axes of the onset flow (uinf, vinf, winf). An onset flow along y
// has no horizontal part to define them: the routine named warns and takes
// z_w = (0, 0, 1).
Axes w_axes(State& s, std::string_view routine);

// Allocates the work arrays of a routine, each with the same extents. A
// failed allocation ends the run as exhausted memory, as one that the
// tests ask for by naming the routine in fail_allocation_of does.
template <class A, class... E>
void work_arrays(const State& s, std::string_view routine, std::initializer_list<A*> arrays,
                 E... extents) {
  for (A* a : arrays)
    if (s.fail_allocation_of == routine || !a->allocate(extents...)) throw std::bad_alloc();
}

// One record " warning in <routine>: <text>"; the run goes on.
void warning(State& s, std::string_view routine, std::string_view text);

// Format text with its field decimals chosen by ndigl, 0 to 6: the text
// before and after the decimals count, as in "(1x,i5,3f10." N ",4f10.5)".
std::string digits_format(const State& s, std::string_view head, std::string_view tail);

// Six force and moment coefficients.
struct Six {
  float fx = 0, fy = 0, fz = 0, mx = 0, my = 0, mz = 0;
};
inline Six& operator+=(Six& a, const Six& b) {
  a.fx += b.fx;
  a.fy += b.fy;
  a.fz += b.fz;
  a.mx += b.mx;
  a.my += b.my;
  a.mz += b.mz;
  return a;
}

// The wetted and planform areas and the two velocity sums of a network,
// component or configuration.
struct Areas {
  float awet = 0, apln = 0, gfs = 0, gfx = 0;
};

// The waterline integrals of one pass: totals and state (0 not run, -1
// run and nothing added to the networks, 1 loads added).
struct Waterline {
  Six total;
  int state = 0;
};

// The run state of one call of poster, shared by its steps.
struct Poster {
  explicit Poster(State& s);

  int ipass = 0;
  int first = 1, last = 1;  // first and last pass
  float fr = 0;             // Froude number
  Axes w;                   // the w axes of the onset flow
  bool printed = false;     // some network printed in this pass
  int nfoils = 0;           // blocks of the span-load file

  // Per network (nnet) and per column of the network in hand (mxcol).
  R1 awetn, aplnn, gfsn, gfxn;
  R1 awetc, aplnc, gfsc, gfxc;

  Six totals;  // configuration totals
  Areas config;
  Six viscous;  // always zero
  Waterline regular, transom;

  bool last_pass() const { return ipass == last; }
};

// A configuration total with the factors of the symmetry-plane and
// ground-plane images applied.
Six scaled(const State& s, const Six& v);

// Moments (already divided by bref, cref, bref) moved from the moment
// centre to the datum point with the forces of the same set.
Six to_datum(const State& s, const Six& v);

// Network n is printed in the current pass.
bool printed(const State& s, const Poster& p, int n);

// Coefficients of network n as stored (divided by sref alone).
Six network_coefficients(const State& s, int n);

// The form value 1.5*((S/A)^0.856 - 1) of a velocity sum S over a wetted
// area A; 0.0 with a warning when A is zero.
float form_value(State& s, float sum, float area);

// A force row pair: the six values (moments divided by bref, cref, bref)
// in body axes and then in the w axes, "(1x,6e13.5)" each.
void force_rows(State& s, const Poster& p, const Six& v);

// The separator of the summaries: an empty line and a blank with 20 stars.
void separator(State& s);

// The second-solution velocities, normal velocities and linearised
// pressure coefficients of every body panel (runs with a free surface).
void linearised_cp(State& s);

// Integrates the pressures of network n, column by column, into section
// and network coefficients and areas; prints the pressure distribution and
// the section summary of a printed network.
void integrate_network(State& s, Poster& p, int n);

// The closing stage of a pass: network, component and configuration
// summaries, moment transfer, waterline integrals and, on the last pass,
// the forces-and-moments lines.
void pass_summaries(State& s, Poster& p);

// Appends the solver's lines to the forces-and-moments file tfms.
void tfms_lines(State& s, const Poster& p);

// The regular and the transom waterline integrals of pass 2.
enum class WaterlineKind { regular, transom };
void waterline_integral(State& s, Poster& p, WaterlineKind kind);

// Face count of network n: 1 for open half sections lying against the
// ground plane, 2 for closed sections.
int face_count(const State& s, int n);

// A span-load network: one with its flag set and with panels.
bool spanload_network(const State& s, int n);

// The planform of a span-load network: face count, area, the p axes (the
// w axes turned about x_w by phip so that the planform normal is z_p), the
// network force along z_p, and for closed sections the panel corners,
// control points and force normals in w axes, by global panel number. The
// station lines go to the leading- and trailing-edge arrays of mod_post.
struct Planform {
  int nface = 2;
  float aplan = 0, phip = 0, cosp = 1, sinp = 0, clnet = 0;
  R2 xw, yw, zw;         // (nsing, 4)
  R1 ycw, zcw;           // (nsing)
  R1 enxw, enyw, enzw;   // (nsing)
};
Planform spanload_geometry(State& s, int inet);

// Panel and corner of grid point P(i, j) of network n, i = 1..nrow+1,
// j = 1..ncol+1: corners 1 and 2 of column j, for the last grid line
// corners 4 and 3 of the last column.
struct CornerRef {
  int k = 0, c = 0;
};
CornerRef grid_point(const State& s, int n, int i, int j);

// The span-load analysis of network inet: its printed planform summary and
// its blocks in the span-load file.
void liftco(State& s, shared::Printer& file, int inet);

}  // namespace vaskor::forces
