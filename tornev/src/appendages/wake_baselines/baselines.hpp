// The wake baselines of a data set, in wake axes: the keel wake baseline
// along the centreplane seam of free surface and hull with the foil roots
// in it, its split at the hull's ends, and with a bulb the bulb wake
// baseline along the bulb-tip streamline, merged station by station with
// the keel wake baseline. wbases (phases.hpp) sets the foils' in-line flags
// and runs the builders declared here.
//
// What the wakes, the Trefftz-plane steps and the solver input may rely on
// once wbases has returned done (check_baselines fails the case on any
// breach of the first five):
// 1. The keel wake baseline is stations 1..nkwb (isizes 83) of mxkwb,
//    mykwb, mzkwb, with the wave elevation mekwb and the depth mrkwb below
//    it; nkwb <= ikwbmx; every value finite; x never decreases from one
//    station to the next. It runs from the upstream end of the domain
//    (the free surface's point (iofs, jofs), or without a free surface
//    the domain's ellipse on the wake-axes x axis) to its downstream end
//    ((1, jofs), or the ellipse again).
// 2. The root of every present foil with io chordwise points is stations
//    le..te with te - le + 1 = io (ikwbfrle/te, ikwbklle/te, ikwbrdle/te,
//    iconst 78-83): station le + k - 1 belongs to chordwise point k; the
//    last is the trailing edge's face mean, the first the leading edge's
//    (or, where the leading edge lay level with or upstream of the seam
//    point before it, that seam point), those between re-spaced along the
//    root by its arc length. An absent foil's two indices are 0, and so
//    are iconst 76 and 77.
// 3. e is the y of the wave surface at the station and r = max(y - e, 0);
//    ahead of the bow crossing and behind the stern crossing (on the free
//    surface) e = y and r = 0. The last station behind the stern, the
//    Trefftz plane's at the downstream end of the domain, lies where the
//    centreplane meets the undisturbed surface: y = z = e = r = 0 (kwbeta),
//    so that the wakes' traces lie at their undisturbed depths with their
//    roots on the plane y = 0.
// 4. With a bulb, the bulb wake baseline is stations 1..nbwb (isizes 88)
//    of mxbwb, mybwb, mzbwb with the bulb's half-depth mbbwb >= 0, every
//    value finite, and nbwb = nkwb: station k of the one belongs to
//    station k of the other, and ibwbfrle..ibwbrdte (iconst 86-91) equal
//    iconst 78-83. ibwbfst and ibwblst (84, 85) are the stations of the
//    bulb's nose and tail; (x, y + b·cos c, z + b·sin c), c the keel's
//    cant, is a station's point on the bulb's axis.
// 5. Only a data set with a hull not given with its own wake has baselines:
//    with a foil or a bulb and no such hull wbases fails the case.
// 6. The up part (mxkwbup.., nkwbup, isizes 86) is every station with
//    x <= xstnfs (rwtrln 34) in baseline order, then the stern crossing;
//    the dn part (mxkwbdn.., nkwbdn, 87) the stern crossing with e = its y
//    and r = 0, then every station with x > xstnfs. They hold the keel
//    wake baseline as it was before the bulb's stations were merged in
//    (the same line, fewer stations). rwtrln 29-33 and 34-38 are the bow
//    and stern crossings (x, y, z, e, r); 39, 40 the end parameters;
//    with a bulb 41-44 the bulb references yppbwb of the transverse maps.
// 7. lfrkl, lfrrd, lklrd, lfrklb, lklrdb (logics 19-23), dcant and tolcnt
//    (rcants 29-32) describe this data set; cantcr is 0 and lbulb = lbulbi.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "shared/array.hpp"
#include "shared/grid.hpp"
#include "shared/vec3.hpp"
#include "state.hpp"
#include "appendages/transverse_maps/maps.hpp"

namespace tornev::baselines {

using shared::ConstGrid;
using shared::Small;
using shared::Vec3;
using shared::View1;

// A builder's failure: the case's line "<case>: error in <routine>:
// <text>", and failed.
Step fail_case(State& t, std::string_view routine, std::string_view text);

// The foils whose roots lie on the keel wake baseline, numbered as their
// groups of the junction table and of the station indices.
enum FoilIndex : int { kFr = 1, kKl = 2, kRd = 3 };
inline constexpr std::string_view kFoilName[] = {"", "frud", "keel", "rudr"};
// A foil of the appendage table is number index + kFr.
static_assert(kFrudFoil.index + kFr == kFr && kKeelFoil.index + kFr == kKl && kRudrFoil.index + kFr == kRd);

// A foil's grid in wake axes, both faces, i = 1 at the leading edge to io
// at the trailing edge, j = 1 the root; io = jo = 0 for an absent foil.
struct FoilFaces {
  bool present = false;
  Small<ConstGrid, 2> face;

  int io() const { return face(1).imax; }
  int jo() const { return face(1).jmax; }
  // The mean of the two faces at (i, j).
  Vec3 mean(int i, int j) const;
};

// The station indices that every renumbering carries: iconst 76 to 83,
// the pair the bulb baseline reads, then the first and last station of
// each foil's root; 0 for no station.
struct StationIndices {
  Small<std::int32_t, 8> v;

  static StationIndices of(const IConst& c);
  void put(IConst& c) const;
  std::int32_t& le(int foil) { return v(2 * foil + 1); }
  std::int32_t& te(int foil) { return v(2 * foil + 2); }
  std::int32_t le(int foil) const { return v(2 * foil + 1); }
  std::int32_t te(int foil) const { return v(2 * foil + 2); }
  // Every index of station `from` or later moved by `by`.
  void shift(int from, int by);
};

// The keel wake baseline, or one of its up and dn parts: the station
// arrays x, y, z, the wave elevation e and the depth r below it (room for
// ikwbmx stations each) and the stations in use. An append beyond the room
// writes nothing and marks the line overflowed, for its builder to report.
struct Baseline {
  View1<float> x, y, z, e, r;
  std::int32_t& n;
  int room = 0;
  bool overflowed = false;

  Vec3 at(int k) const { return {x(k), y(k), z(k)}; }
  void put(int k, Vec3 p) { x(k) = p.x, y(k) = p.y, z(k) = p.z; }
  void append(Vec3 p);
  void append(Vec3 p, float ek, float rk);
};

// The bulb wake baseline's arrays (room for ibwbmx stations) and count.
struct BulbBaseline {
  View1<float> x, y, z, b;
  std::int32_t& n;
  int room = 0;
};

// The networks of the centreplane seam in wake axes, both sides: the free
// surface (iofs by jofs; 0 by 0 without one) and the hull (iohl by johl),
// and the three foils.
struct SeamNetworks {
  Small<ConstGrid, 2> fs, hl;
  Small<FoilFaces, 3> foil;
};

// ---------------------------------------------------------------- in-line flags

// lfrkl, lfrrd, lklrd, lfrklb, lklrdb from the cants of the foils present
// (the keel's standing for the bulb's): two foils lie in line when their
// cants differ by less than tolcnt = 0.01 degrees; dcant holds the three
// differences (0 for a pair not compared); cantcr := 0.
void in_line_flags(State& t);

// ---------------------------------------------------------------- keel wake baseline

// The keel wake baseline from the networks and the junction table: the
// seam walk with the roots inserted, the roots re-spaced, the stations
// that do not advance downstream thinned out; nkwb and iconst 76-83. Fails
// the case (message) on end points that the domain's ellipse does
// not give or that lie within the hull's seam, a present foil whose root
// meets the seam not exactly once, and more stations than the arrays hold.
[[nodiscard]] Step kwbxyz(State& t, const SeamNetworks& nets, Baseline& kwb);

// The downstream and upstream end points of the keel wake baseline without
// a free surface, in wake axes: where the centreplane's trace on the still
// water surface leaves the ellipse about the reference point with the
// domain's extents. Fails (message) where the trace gives no
// crossing: a heel of 90 degrees, a degenerate ellipse, a trace that
// misses it.
struct EndPoints {
  Vec3 downstream, upstream;
};
[[nodiscard]] Step end_points(State& t, EndPoints& ends);

// The bow and stern crossings of the keel wake baseline with the hull's
// waterline, every station's wave elevation e and depth r, the up and dn
// parts, and rpupdn. hl: the hull's two sides in wake axes. Fails (message)
// on a hull waterline that gives no side curve, and when rpupdn fails.
[[nodiscard]] Step kwbeta(State& t, const Small<ConstGrid, 2>& hl, Baseline& kwb, Baseline& up, Baseline& dn);

// The undisturbed depth of a baseline point of wave elevation e and depth
// r below it: r itself when e + r does not exceed e, else the depth p/ch
// at which the wave-decay depth of the flow reaches (e + r)·ch. Fails with
// the case's line ": error, no solution found for <name> in rpupdn" and
// the three value lines, or at a heel of 90 degrees.
[[nodiscard]] Step undisturbed_depth(const maps::Report& report, const maps::Flow& flow, float e, float r,
                                      std::string_view name, float& p);
// rpkwbup and rpkwbdn (rwtrln 39, 40) from the last point of the up part
// and the first of the dn part; after a failure at the up end the dn end
// is not computed.
[[nodiscard]] Step rpupdn(State& t, const Baseline& up, const Baseline& dn);

// ---------------------------------------------------------------- bulb wake baseline

// The bulb's grid in wake axes, both sides (iobl by jobl, j = 1 the upper
// centre line), and the foils.
struct BulbNetworks {
  Small<ConstGrid, 2> bl;
  Small<FoilFaces, 3> foil;
};

// The bulb wake baseline along the bulb-tip streamline, its stations
// merged into the keel wake baseline, iconst 76-91, nbwb, nkwb and the
// bulb references yppbwb. The maps are those of `maps` with the bulb flag
// off and the canting axis the keel wake baseline; cantcr follows the
// foil being crossed. lbulb is false during the call and lbulbi, and
// cantcr 0, on every return. A failure (the case's line in the maps'
// report) returns failed at once.
[[nodiscard]] Step bwbxyz(State& t, const BulbNetworks& nets, Baseline& kwb, BulbBaseline& bwb,
                           maps::MapContext maps);

// ---------------------------------------------------------------- the contract

// Invariants 1, 2 and 4 above; a breach fails the case with a line that
// names it.
[[nodiscard]] Step check_baselines(State& t, const Baseline& kwb, const BulbBaseline* bwb);

}  // namespace tornev::baselines
