// The trailing wake networks of a data set, in wake axes: one sheet per
// foil (forward rudder, keel, rudder) that leaves the foil's trailing edge
// along the keel wake baseline and ends on the leading edge of the foil in
// line behind it or at the baseline's last station, and per side a bulb
// wake from the bulb's tail and a wing wake from the wing's trailing edge.
// wakes (phases.hpp) sets the wake flags and jofrklrd, checks the stations
// and counts the sheets are built on, and runs one builder per foil.
//
// A foil wake network is ikwbmx rows (keel wake baseline stations) by
// jofrklrd columns (span stations); a builder zeroes it whole and fills
// the blocks that the solver-input writer takes (solver_files/solver_input/kinds.cpp):
// every point of a block's sides is placed as an x and a pair of
// transverse coordinates (up and plain) that the transverse maps turn
// into y and z, plus a correction that pins it to the geometry (a foil's
// mean point, a baseline point), and waktfi fills the inside.
//
// Failures: every map call's step is tested; the first failure (the
// map's lines), an open division or a check of the driver fails the case
// with a line naming the builder, and the step returns failed there. A
// builder's lbulb and cantcr are put back (lbulbi, 0) on every return.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "shared/array.hpp"
#include "shared/grid.hpp"
#include "shared/vec3.hpp"
#include "state.hpp"
#include "appendages/transverse_maps/maps.hpp"
#include "appendages/trefftz/trefftz.hpp"
#include "work/scratch.hpp"

namespace tornev::trailing {

using shared::ConstGrid;
using shared::Small;
using shared::Vec3;
using shared::View1;
using shared::View2;

// What every builder works on: the state and the maps' context, whose
// cantcr and bulb flag the builder sets for its own points.
struct Job {
  State& t;
  maps::MapContext& maps;
};

using BuilderFn = void (*)(Job&);

// The builder run on the job; failed with its line printed. lbulb is
// lbulbi and cantcr 0, in the tables and in the context, on return.
[[nodiscard]] Step run(Job& job, BuilderFn build);

// ---------------------------------------------------------------- the builders

void wakerudr(Job& job);      // rudder wake to downstream
void wakekeel(Job& job);      // keel wake to downstream, past a rudder of another cant
void wakekeelrudr(Job& job);  // keel wake to the rudder's leading edge, no bulb
void wakebulbrudr(Job& job);  // the same with the keel tip on the bulb wake baseline
void wakefrud(Job& job);      // forward-rudder wake to downstream, past keel and rudder
void wakefrudkeel(Job& job);  // forward-rudder wake to the keel's leading edge, no bulb
void wakefrudbulb(Job& job);  // the same over the keel's span, outer edge on the bulb wake baseline
void wakefrudrudr(Job& job);  // forward-rudder wake to the rudder's leading edge, past the keel
void wakebulb(Job& job);      // bulb wakes, both sides
void wakewing(Job& job);      // wing wakes, both sides

// ---------------------------------------------------------------- what the builders read

// A line of stations (a wake baseline) in the work array.
struct Line {
  View1<const float> x, y, z;
  int n = 0;

  Vec3 at(int k) const { return {x(k), y(k), z(k)}; }
};
Line keel_baseline(State& t);  // mxkwb.., nkwb
Line bulb_baseline(State& t);  // mxbwb.., nbwb

// A foil's grid in wake axes, both faces: chordwise i from the leading
// edge (1) to the trailing edge (io), span station j from the root (1) to
// jo in use. Face 2 lies where the pointer table puts it, io times the
// deck's span count after face 1: a builder reaches it through the view,
// whatever span count the alignment left.
struct FoilView {
  Small<ConstGrid, 2> face;
  int io = 0, jo = 0;

  Vec3 at(int f, int i, int j) const { return {face(f).x(i, j), face(f).y(i, j), face(f).z(i, j)}; }
  // Half the sum of the two faces' points: the mean surface.
  Vec3 mean(int i, int j) const;
  Vec3 le(int j) const { return mean(1, j); }
  Vec3 te(int j) const { return mean(io, j); }
};
FoilView foil_view(State& t, const Appendage& f);

// A foil's Trefftz-plane edge lines, one value per span station: leading
// and trailing edge, up and plain form.
struct EdgeLines {
  View1<const float> leup, le, teup, te;
};
EdgeLines edge_lines(State& t, const Appendage& f);

// ---------------------------------------------------------------- the builders' tools

// A builder's failure once its line is out: unwinds to run, which returns
// the failed step, so that no builder tests the step of every map call.
struct Failed {};

// One builder at work: its name for the failure lines, the maps with the
// status of every call tested, the guarded divisions.
class Builder {
 public:
  // Prints the entry line and sets the cant of the maps.
  Builder(Job& job, std::string_view name, std::string_view entry, float cant);

  State& t;
  maps::MapContext& maps;
  std::string_view name;

  // The cant in whose plane the maps place points (cantcr).
  void cant(float c);
  // Clears the maps' bulb flag for the builder's length (lbulb).
  void without_bulb();

  // y and z of the point at station x with the pair (up, plain): the up
  // map at or upstream of xstnfs, the plain one behind it.
  void map(float x, float up, float dn, float& y, float& z) const;
  // The pair of the point p.
  void locate(Vec3 p, float& up, float& dn) const;
  // The up form of a plain coordinate.
  float up_of(float dn) const;
  // The same for points 1..n of arrays.
  void map_all(View1<const float> x, View1<float> y, View1<float> z, View1<const float> up,
               View1<const float> dn, int n) const;
  void locate_all(View1<const float> x, View1<const float> y, View1<const float> z, View1<float> up,
                  View1<float> dn, int n) const;

  // d itself, or the case's line naming what (the ends that are equal)
  // and a failure when d is 0 or not a finite number.
  float divisor(float d, std::string_view what) const;
  [[noreturn]] void fail(const std::string& text) const;

 private:
  void check(Step s) const;
};

// A foil wake network with the working fields of its points, taken from
// the scratch space for one builder's call: each an ikwbmx by jofrklrd
// grid, and the two edge-parameter arrays of waktfi.
class Sheet {
 public:
  Sheet(Builder& w, Pointer x, Pointer y, Pointer z, Scratch& sc);
  // The wake network of a foil of the table.
  Sheet(Builder& w, const Triple& net, Scratch& sc) : Sheet(w, net.x, net.y, net.z, sc) {}

  Builder& w;
  int idim, jdim;
  View2<float> x, y, z;
  View2<float> rup, r, cant, dx, dy, dz;

  // The network and every field 0, the cant c everywhere.
  void clear(float c);
  // Column j's pair from the edge line at station min(j, n), every row.
  void columns(View1<const float> up, View1<const float> dn, int n);

  Vec3 point(int i, int j) const { return {x(i, j), y(i, j), z(i, j)}; }
  Vec3 correction(int i, int j) const { return {dx(i, j), dy(i, j), dz(i, j)}; }
  void correct(int i, int j, Vec3 d) { dx(i, j) = d.x, dy(i, j) = d.y, dz(i, j) = d.z; }

  // The point mapped from its x and pair as they stand.
  void map(int i, int j);
  // x and the pair set, then mapped.
  void place(int i, int j, float xi, float up, float dn);
  // x and the plain coordinate set, the up form from it, then mapped.
  void place(int i, int j, float xi, float dn);
  // The correction toward the true point p: dx 0, dy and dz from the
  // mapped point to p.
  void toward(int i, int j, Vec3 p);
  // The point p itself: its pair located, placed at its x, pinned to it.
  void pin(int i, int j, Vec3 p);
  // x and the plain coordinate the fraction s of the way from row a to
  // row b of column j (the up form from it), then mapped.
  void between(int i, int j, int a, int b, float s);
  // A row's corrections taken off again, before it bounds the next block
  // (whose fill adds them once more).
  void subtract(int i, int j1, int j2);
  // The inside of the block from its four sides (waktfi), then every
  // point's correction added once. A block of fewer than two rows or
  // columns fails the case.
  void fill(int i1, int i2, int j1, int j2);

  // waktfi's working arrays: the third coordinate of its edge lengths
  // (0), the parameters along the block's first and last column (idim by
  // 2) and row (jdim by 2).
  View2<float> zero, sarc, tarc;
};

// The block interpolation over the sheet's fields: rows i1..i2 (i1 < i2),
// columns j1..j2 (j1 < j2).
void waktfi(Sheet& sh, int i1, int i2, int j1, int j2);

// A reference point of a blend: where the map puts its pair, and its
// correction toward its true place.
struct Reference {
  Vec3 mapped, corr;
};
Reference reference(const Builder& w, Vec3 p, float up, float dn);
// The same with the pair located from p.
Reference reference(const Builder& w, Vec3 p);
// The inverse-distance blend at a mapped point p of the corrections of a
// and c, the nearer dominating; a point on a reference takes its
// correction.
Vec3 blend(Vec3 p, const Reference& a, const Reference& c);

// A foil's thickness for a wake that passes it at another cant: the
// largest thickness ratio of its sections 1..jo - 1 (at least 0.05)
// times its root chord; prints its two lines under label ("keel",
// "rudr"). A root of no chord fails the case.
float thickness(const Builder& w, const FoilView& f, std::string_view label);

// The rows of the sheet alongside a foil of another cant, stations kl + 1
// to kt - 1, columns 1..ncol: each point on the foil's mean surface at its
// chordwise point and span station min(j, jo), mapped, and pushed toward
// the face the cant difference dcant (the foil's cant less the sheet's)
// turns to: fully in column 1 and within half the thickness h of the foil
// plane, less beyond. pair, when given, sets the point's pair from its x
// before it is mapped.
struct Alongside {
  int kl = 0, kt = 0, ncol = 0;
  float dcant = 0, h = 0;
};
void alongside(Sheet& sh, const FoilView& f, const Alongside& a,
               const std::function<void(int i, int j)>& pair = nullptr);
// The push weight 1/(0.25·a³ + 1) of a column of mean coordinate rho at
// lateral factor s = |sin dcant|, a = max(0, rho·s)/h - 0.5 but not below 0.
float push_weight(float rho, float s, float h);

// ---------------------------------------------------------------- the driver

// The builder of each wake the data set has, in the order they run: one
// per foil present by the in-line flags and cant differences (a
// difference of tolcnt or one that is not a number is not in line), the
// bulb's with a bulb, the wing's with a wing on a bulb; nullptr for none.
struct Plan {
  BuilderFn frud = nullptr, keel = nullptr, rudr = nullptr, bulb = nullptr, wing = nullptr;

  // The builder of a foil's wake.
  BuilderFn of(const Appendage& f) const { return f.index == 0 ? frud : f.index == 1 ? keel : rudr; }
};
Plan choose(const State& t);

// What the builders of the plan rely on: a hull without a wake of its own,
// the span counts within the layout, each foil's root io stations on the
// keel wake baseline, the bulb's stations on both baselines, a keel where
// a bulb's in-line builder reads one, and the stations and counts each
// builder steps over. The first breach fails the case with a line that
// names it.
[[nodiscard]] Step check_stations(State& t, const Plan& p);

// Every point of the networks the plan built is a finite number; else the
// case's line naming the network and the point.
[[nodiscard]] Step check_finite(State& t, const Plan& p);

}  // namespace tornev::trailing
