// The transverse coordinate maps of the wake block and the cant-plane
// rotation they use.
//
// A point of a wake line at station x is labelled by one real, its
// stretched transverse coordinate ypp: 0 on the keel wake baseline, growing
// downward in the cant plane of the foil concerned, negative above the
// baseline. The coordinate becomes an undisturbed depth (the baseline's own
// undisturbed depth combined with ypp); the point's depth follows the wave
// near the baseline and relaxes to the undisturbed depth further down as a
// ship wave decays, and with the bulb flag in use the lines bend onto the
// bulb's upper centre line. The keel wake baseline is split at the stern
// crossing xstnfs into an up part and a dn part, each with a map of its
// own: stations x <= xstnfs use the up map, the others the dn map. Every
// point carries both coordinates, its up form and its plain (dn) form;
// yppupdn carries one into the other at xstnfs.
//
// What the maps read of the wake baselines, in wake axes, and expect of
// them (the baseline builders write them; a test may place its own):
// - the up part mxkwbup, mykwbup, mzkwbup, mekwbup, mrkwbup, nkwbup points
//   (isizes 86), and the dn part mxkwbdn .. mrkwbdn, nkwbdn points (isizes
//   87): station x, the baseline's y and z, the wave elevation e and the
//   baseline's depth r below it, never negative, with y = e + r: the
//   forward maps put ypp = 0 at depth e + r, the inverse maps compare a
//   point with the stored y. x runs downstream (each part is interpolated
//   linearly in x and continued along its end segments beyond them); the
//   up part ends and the dn part begins at the stern crossing, where the
//   dn part has r = 0. An empty part (count 0, as the wake block leaves it
//   when no baseline was built) fails every map that would read it.
// - the keel wake baseline mxkwb, mykwb, mzkwb, nkwb points (isizes 83):
//   the canting axis, its y and z interpolated in x for the pivot of a
//   cant turn. Without points no turn is made.
// - xstnfs (rwtrln 34): the branch station.
// - with the bulb flag in use, the bulb wake baseline mxbwb, mybwb, mzbwb,
//   mbbwb, nbwb points (isizes 88): the bulb-tip streamline, x running
//   downstream, with the bulb's half-depth b >= 0; and the bulb references
//   yppbwb (rwtrln 41-44) Pt and Pa of each branch, the coordinates of the
//   streamline point and of the bulb-axis point at the last bulb station:
//   0 < Pt <= Pa (equal where the bulb ends in a point, its last
//   half-depth 0), else a map that bends onto the bulb fails.
//
// Every map returns how it ended: failed after its message, and the
// caller hands the failed step on. The outputs of a failed call are not
// written.
#pragma once

#include <cstdint>
#include <string_view>

#include "outcome.hpp"
#include "shared/array.hpp"
#include "shared/records.hpp"
#include "state.hpp"

namespace tornev::maps {

using shared::View1;

// The canting axis: the keel wake baseline's first n stations.
struct CantAxis {
  View1<const float> x, y, z;
  int n = 0;
};

// The n points (x, y, z) turned about the axis by minus the cant angle in
// degrees (decant) or by plus it (recant), each about the pivot of its own
// x; x is only read. A cant of 0.0, a point on its pivot and an axis
// without points leave the points as they are.
void decant(const CantAxis& axis, float cant, View1<const float> x, View1<float> y, View1<float> z, int n);
void recant(const CantAxis& axis, float cant, View1<const float> x, View1<float> y, View1<float> z, int n);
// One point.
void decant(const CantAxis& axis, float cant, float x, float& y, float& z);
void recant(const CantAxis& axis, float cant, float x, float& y, float& z);

// One part of the keel wake baseline with the bulb references of its map.
struct Branch {
  View1<const float> x, y, z, e, r;
  int n = 0;
  float pt = 0, pa = 0;      // bulb-tip streamline and bulb-axis coordinates
  std::string_view suffix;   // "up" or "dn": the maps' names end in it
};

// The bulb wake baseline: streamline stations and half-depths.
struct BulbLine {
  View1<const float> x, y, z, b;
  int n = 0;
};

// Speed, boat length, gravity and the cosine of the heel.
struct Flow {
  float uboat = 0, xlboat = 0, grav = 0, ch = 1;
};

// Where the messages of a failed map go.
struct Report {
  shared::Printer& out;
  std::string_view casnam;  // without trailing blanks
};

// Everything a map reads: the two branches, the flow, the bulb line, the
// canting axis with the current cant cantcr and the keel's cant, the bulb
// flag in use.
struct MapContext {
  Branch up, dn;
  float xstnfs = 0;
  Flow flow;
  bool lbulb = false;
  BulbLine bulb;
  CantAxis axis;
  float cantcr = 0, keel_cant = 0;
  Report report;
};

// The context of the state as it stands: the baseline parts and the bulb
// line in the work array, cantcr, lbulb and the keel's cant of the tables.
MapContext map_context(State& t);
// The canting axis of the state.
CantAxis cant_axis(State& t);

// ---------------------------------------------------------------- the maps

// The point at station x with coordinate ypp in the up or the dn map.
[[nodiscard]] Step yofxyppup(const MapContext& c, float x, float& y, float& z, float ypp);
[[nodiscard]] Step yofxyppdn(const MapContext& c, float x, float& y, float& z, float ypp);
// The coordinate of the point (x, y, z) in the up or the dn map.
[[nodiscard]] Step yppofxyup(const MapContext& c, float x, float y, float z, float& ypp);
[[nodiscard]] Step yppofxydn(const MapContext& c, float x, float y, float z, float& ypp);
// idir -1: yppdn from yppup; +1: yppup from yppdn; any other: nothing.
[[nodiscard]] Step yppupdn(const MapContext& c, float& yppup, float& yppdn, int idir);

// The n points of the coordinates (the up form where x <= xstnfs, else
// the plain form), and the coordinates of n points in both forms. A
// failure at point k leaves the points after it untouched.
[[nodiscard]] Step yofxypp(const MapContext& c, View1<const float> x, View1<float> y, View1<float> z,
                                View1<const float> yppup, View1<const float> yppdn, int n);
[[nodiscard]] Step yppofxy(const MapContext& c, View1<const float> x, View1<const float> y,
                                View1<const float> z, View1<float> yppup, View1<float> yppdn, int n);

// The same on the state as it stands (a context made for the call).
[[nodiscard]] Step yofxypp(State& t, View1<const float> x, View1<float> y, View1<float> z,
                                View1<const float> yppup, View1<const float> yppdn, int n);
[[nodiscard]] Step yppofxy(State& t, View1<const float> x, View1<const float> y, View1<const float> z,
                                View1<float> yppup, View1<float> yppdn, int n);
[[nodiscard]] Step yppupdn(State& t, float& yppup, float& yppdn, int idir);
void decant(State& t, View1<const float> x, View1<float> y, View1<float> z, int n);
void recant(State& t, View1<const float> x, View1<float> y, View1<float> z, int n);

// ---------------------------------------------------------------- wave decay

// The wave-decay quantities of one wave elevation e: A = ch·e, the decay
// factor K and the boat length L.
struct Decay {
  float a = 0, k = 0, l = 0;

  // E(q) = exp(max(-K·q/L, -75)).
  float e(float q) const;
  // g(p) = p + A·E(p).
  float g(float p) const;
};
Decay decay(const Flow& f, float e);

// The p with p + A·E(p) = bv, by a bracketed regula falsi; on failure (no
// sign change, or no solution within the step limit) the case's line
// ": error, no solution found for <what> in <routine>" and the three value
// lines of the bracket.
[[nodiscard]] Step wave_depth(const Report& report, const Decay& d, float bv, std::string_view what,
                                   std::string_view routine, float& p);

}  // namespace tornev::maps
