// Shared pieces of the connectivity phases: panel numbers, the pieces of a
// row or column that the user lists name, the boundary sides of a network
// with their degeneracy test, corner distances, wake-jump entries and the
// closing run-time line.
#pragma once

#include <string_view>
#include <vector>

#include "index.hpp"
#include "state.hpp"

namespace vaskor::connectivity {

// Corner that ends side s of a panel (side 4 ends at corner 1).
inline int next_corner(int side) { return side == 4 ? 1 : side + 1; }

// The panel size that scales every geometric tolerance: smp + smq.
inline float panel_size(const State& s, int k) { return s.pans.smp(k) + s.pans.smq(k); }

// Distance between corner ca of panel ka and corner cb of panel kb.
float corner_distance(const State& s, int ka, int ca, int kb, int cb);

// Length of side `side` of panel k.
inline float side_length(const State& s, int k, int side) {
  return corner_distance(s, k, next_corner(side), k, side);
}

// True when side `side` of panel k is not degenerate: its length over the
// panel size exceeds 0.001. A panel of zero size whose side has a length
// would divide by zero: the run stops with " error in <routine>:" and the
// panel. A side of zero length on such a panel is degenerate.
bool live_side(State& s, std::string_view routine, int k, int side);

// A piece of one row or one column of a network (or a single panel), walked
// from its first index towards its last.
struct Range {
  int first = 0;
  int step = 1;
  int count = 0;
  int at(int t) const { return first + t * step; }
};

// True when the piece (i1..i2, j1..j2) of network n lies in a network of
// nlo..nhi, inside its rows and columns, on one row or one column, with a
// side 1 to 4.
bool valid_piece(const State& s, int nlo, int nhi, int n, int i1, int i2, int j1, int j2, int side);

// The panels of a valid piece.
Range piece(const State& s, int n, int i1, int i2, int j1, int j2);

// Stepping from a towards b: +1 when they are equal.
inline int toward(int a, int b) { return b < a ? -1 : 1; }

// True when v lies between a and b, both included, in either order.
inline bool between(int v, int a, int b) {
  return a <= b ? (a <= v && v <= b) : (b <= v && v <= a);
}

// One boundary side of a network: panel, side, network, row, column, and
// whether it passed the degeneracy test.
struct EdgeSide {
  int k = 0;
  int side = 0;
  int net = 0;
  int row = 0;
  int col = 0;
  bool live = false;
};

// The boundary sides of network n in search order: edges 1 to 4, along each
// edge the column index outer and the row index inner. The degeneracy test
// is applied to each (and may stop the run, see live_side).
std::vector<EdgeSide> edge_sides(State& s, std::string_view routine, int n);

// The boundary sides of every body network, networks ascending.
std::vector<EdgeSide> body_edge_sides(State& s, std::string_view routine);

// The live body side that lies along side sw of wake panel kw (from its
// corner sw to the next): pass 1 runs against it, pass 2 the same way, each
// of the four distance ratios strictly below 0.001; the first in list order
// unless a later one has a strictly smaller distance sum. Null when none.
// The leading side of a wake column is side 4: pass 1 then finds the upper
// shedding side (from Q1 to Q4), pass 2 the lower one.
const EdgeSide* matching_side(const State& s, const std::vector<EdgeSide>& body, int kw, int sw,
                              int pass);

// The plane an image side of panel k is mirrored in: with both planes on,
// the one its two corners lie nearer to (a tie goes to the symmetry
// plane); None when neither plane is on.
enum class Plane { None, Symmetry, Ground };
Plane image_plane(const State& s, int k, int side);

// The defined geometry of a side without a neighbour: no position, and the
// image factors of an ordinary neighbour.
void clear_neighbour_geometry(State& s, int k, int side);

// The position (xnab, ynab, znab) of the velocity neighbour of side `side`
// of panel k: its control point, mirrored for an image neighbour in the
// plane the side lies nearer to. A side without a velocity neighbour is
// left alone. An image with neither plane on stops the run with
// " error in <routine> ...".
void place_velocity_neighbour(State& s, std::string_view routine, int k, int side);

// The image factors (vsym, wgpr) of the pressure-gradient neighbour of the
// side, by the same plane rule; a side without one is left alone.
void place_gradient_neighbour(State& s, std::string_view routine, int k, int side);

// Adds the wake-jump entry (panel p, factor f) to side `side` of panel k.
// Returns false, changing nothing, when the side already holds nwjmax.
bool add_wake_jump(State& s, int k, int side, int p, float f);

// The overflow stop of a wake-jump list: the heading line, then the panel,
// the side and the capacity.
[[noreturn]] void too_many_wake_jumps(State& s, std::string_view heading, int k, int side);

// The line that names the card and record of a rejected list entry.
void name_record(State& s, int card, int record);

}  // namespace vaskor::connectivity
