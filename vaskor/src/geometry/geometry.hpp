// Internal routines of the panel-geometry phases: the stages of `panels`,
// the block selection shared by the per-panel user lists, and the small
// vector arithmetic of the panel frames.
#pragma once

#include <cmath>
#include <string>

#include "index.hpp"
#include "state.hpp"
#include "vec3.hpp"

namespace vaskor::geometry {

// Dot products and lengths of the panel frames sum the z term first, then
// the y and x terms, as the panel-geometry formulas write them.
inline float dot_zyx(Vec3 a, Vec3 b) { return a.z * b.z + (a.y * b.y + a.x * b.x); }
inline float length_zyx(Vec3 a) { return std::sqrt(a.z * a.z + (a.x * a.x + a.y * a.y)); }

// Corner c (1..4) of panel k.
inline Vec3 corner(const State& s, int k, int c) {
  return {s.pans.x(k, c), s.pans.y(k, c), s.pans.z(k, c)};
}

// Half the vectors between the midpoints of sides 4 and 2 (p median) and of
// sides 1 and 3 (q median) of the quadrilateral p1 p2 p3 p4.
inline Vec3 p_median(Vec3 p1, Vec3 p2, Vec3 p3, Vec3 p4) { return 0.25f * (((p3 + p2) - p4) - p1); }
inline Vec3 q_median(Vec3 p1, Vec3 p2, Vec3 p3, Vec3 p4) { return 0.25f * (((p4 + p3) - p1) - p2); }

// The kinds of network a user list may name.
enum class NetKind {
  free_surface,           // a free-surface network
  free_surface_type1,     // a free-surface network of type 1
  configuration_not3,     // a configuration network of any type but 3
  configuration_type3,    // a configuration network of type 3
  configuration_type2to4  // a configuration network of type 2 to 4
};

// One card of a range list: the network, the row and column ends and the
// names of those fields for the message that names a bad one.
struct BlockCard {
  int card = 0;    // card number of the list
  int record = 0;  // record number within the list
  const char* names[5] = {};
  int n = 0, i1 = 0, i2 = 0, j1 = 0, j2 = 0;
};

// Empty when the card names a network of the kind and rows and columns
// inside it; else the line that names the card, the record, the first field
// that does not fit and its value. Nothing of a network outside 1..nnet is
// looked up.
std::string block_fault(const State& s, const BlockCard& b, NetKind kind);

// The same line for a single field that lies outside lo..hi.
std::string field_fault(int card, int record, const char* name, int value, int lo, int hi);

// Calls f(k) for every panel of the block, j outer from j1 to j2 and i inner
// from i1 to i2, each stepping by -1 when its end lies below its start.
template <class F>
void for_each_panel(const State& s, const BlockCard& b, F f) {
  const int dj = b.j2 < b.j1 ? -1 : 1;
  const int di = b.i2 < b.i1 ? -1 : 1;
  for (int j = b.j1;; j += dj) {
    for (int i = b.i1;; i += di) {
      f(panel(s, b.n, i, j));
      if (i == b.i2) break;
    }
    if (j == b.j2) break;
  }
}

// True when network n is printed by the panel and rotation tables.
inline bool print_network(const State& s, int n) {
  return s.print.ipnt == 1 || s.print.jcpnt(n) == 1;
}

// Stages of `panels`, in the order it runs them.
void user_lists(State& s);
void panel_tables(State& s);
void waterline_lists(State& s);

}  // namespace vaskor::geometry
