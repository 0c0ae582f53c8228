// The foils in the Trefftz plane: the stretched transverse coordinates of
// their leading- and trailing-edge lines (trftzfkr, treftz), the edge points
// placed on a foil's database at prescribed coordinates (radfoils), and the
// alignment of the span stations of forward rudder, keel and rudder with the
// regridding of each on its new stations (redofrklrd, frklrdwk). Everything
// works in wake axes, on the wake-axes copies of the foils' databases and
// grids, with the transverse maps of appendages/transverse_maps/maps.hpp.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "shared/array.hpp"
#include "shared/grid.hpp"
#include "shared/surface.hpp"
#include "state.hpp"
#include "appendages/transverse_maps/maps.hpp"
#include "appendages/trefftz/alignment.hpp"

namespace tornev::trefftz {

template <class T>
using View3 = shared::View<T, 3>;

// One Trefftz-plane station set of a foil, one real per span station laid
// out for the deck's span count: the leading-edge line, the trailing-edge
// line and the working station set, in plain and in up form.
struct StationArrays {
  Stations le, te, w, leup, teup, wup;
};

// One of the four sets by its names: the six consecutive pointer slots from
// its leading-edge line's, the title of its tables and the code of its
// arrays' names.
struct StationSetNames {
  Pointer first;            // mr<c>le, then te, working set, leup, teup, wup
  std::string_view title;   // "frud", "keel", "nobl", "rudr"
  std::string_view code;    // "fr", "kl", "nb", "rd"

  // The column heading of its tables, "    j  ri<c>leup    ri<c>le  ri<c>teup    ri<c>te".
  std::string heading() const;
};

// The set of a foil, from its row of the appendage table.
constexpr StationSetNames station_set(const Appendage& f) { return {f.stations, f.word, f.code}; }
// The keel's set without the bulb.
inline constexpr StationSetNames kNoblSet{ptr::mrnble, "nobl", "nb"};

// A foil's database faces and surface parameters in wake axes, as views.
struct WakeAxesFoil {
  int n = 0, ji = 0;          // one database face: n = (ii + 1)/2 by ji
  int io = 0, jdeck = 0;      // the parameter blocks: io by jdeck per face
  View3<const float> dbx, dby, dbz;  // (n, ji, 2)
  View3<float> u, v;                 // (io, jdeck, 2)

  // Face f (1 or 2) of the database.
  shared::ConstGrid database(int f) const;
};
// From the foil's row: its database faces, grid and surface parameters in
// wake axes, its flag, counts and cant.
WakeAxesFoil wake_axes_foil(State& t, const Appendage& f);

// Face f of the foil's grid in wake axes and its surface parameters with
// jo span stations: the first io·jo words of the face's blocks, face 2's
// block lying io·jdeck words after face 1's whatever jo is now.
shared::Grid face_grid(State& t, const Appendage& f, int face, int jo);
shared::UV face_params(State& t, const Appendage& f, int face, int jo);

StationArrays station_arrays(State& t, const StationSetNames& s, const Appendage& f);

// The station table of a set: title and heading "(a)", then j and the up
// leading-edge, plain leading-edge, up trailing-edge and plain
// trailing-edge coordinates of stations 1..n, "(i5,4f10.5)".
void print_stations(State& t, std::string_view title, std::string_view heading, ConstStations leup,
                    ConstStations le, ConstStations teup, ConstStations te, int n);

// ---------------------------------------------------------------- edge lines

// The edge lines of one foil from its two faces' grids (io by jo each):
// the face means at i = 1 mapped into rleup and rle, then, unless that
// failed, at i = io into rteup and rte. Uses the state's cantcr and lbulb.
[[nodiscard]] Step treftz(State& t, shared::ConstGrid face1, shared::ConstGrid face2, Stations rleup,
                               Stations rle, Stations rteup, Stations rte);

// The edge lines of every foil present, each with its cant and bulb flag,
// and their tables; returns Step::failed at the first failure (after its
// message) with cantcr 0 and lbulb back at lbulbi.
Step trftzfkr(State& t);

// ---------------------------------------------------------------- edge points

// The places on a foil's database faces where its new stations' edges
// reach their prescribed plain coordinates le(1..jo) and te(1..jo), into
// the edges of the surface parameters (u, v) of both faces: the leading-
// and trailing-edge columns of rows 1..jo, and the root and tip rows
// turned from database to face parameters (the old tip row jdt moved to
// row jo). nte: a face's trailing-edge index; jis: the database sections
// used; iote: the chordwise points of the rows. Fails the case (message)
// when no place is found, or on targets or edge lines that
// cannot be searched: fewer than 2 stations or sections, equal first and
// last targets, a database edge line that does not rise root to tip.
struct EdgeTargets {
  ConstStations leup, le, teup, te;
};
[[nodiscard]] Step radfoils(State& t, const WakeAxesFoil& db, int nte, int jis, int iote, int jdt,
                                 const EdgeTargets& targets, int jo);

// ---------------------------------------------------------------- alignment

// The working arrays of one foil's regrid, sized with its counts on entry
// (which the alignment never raises): the edge parameters (io, 2) and
// (jo, 2) and the smoothing controls (io by jo each).
struct RegridScratch {
  shared::Array<float, 2> s, t, phi, psi;

  void allocate(int io, int jo);
};

// The stations of forward rudder, keel and rudder aligned in the Trefftz
// plane and each present foil regridded on its new stations, both faces;
// prints its tables. On a failure (message) it returns Step::failed at
// once; lbulb is back at lbulbi on every return.
Step frklrdwk(State& t, RegridScratch& fr, RegridScratch& kl, RegridScratch& rd);

// frklrdwk with the working arrays of the current counts.
Step redofrklrd(State& t);

}  // namespace tornev::trefftz
