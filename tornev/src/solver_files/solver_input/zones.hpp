// The five boundary zones of a foil root and the two sides of the walk, as
// data. A zone is a grid line of the hull or free surface on the
// centreplane, walked from the foil's leading edge towards its trailing
// edge; its edges are named by the lower of their two grid indices. A side
// says where a face's root stations lie on the root polyline, which way
// the walk crosses its segments, and how its records are signed and
// ordered.
#pragma once

#include <string_view>

#include "solver_files/solver_input/foil_roots.hpp"

namespace tornev::foil_roots {

enum class ZoneGrid { surface, hull };
enum class Projection { vprjfs, vprjhl, uprjhl };
enum class Size { one, iofs, jofs, iohl, johl };

struct Zone {
  std::string_view word;  // of the zone's heading
  ZoneGrid grid;
  bool descending;        // walked with falling index: the near end of edge e is e + 1
  bool along_i;           // the grid line is a row (i runs along it), else a column
  Size line;              // the fixed index of the grid line
  Size points;            // its number of points
  int panel_add;          // the boundary panels' fixed index: line + panel_add
  Projection projection;  // the edge position of a root station
  int star_side;          // side of the starboard boundary panel that lies on the edge
};

// clang-format off
inline constexpr shared::Small<Zone, 5> kZones{{
  {.word = "jjfsfwd", .grid = ZoneGrid::surface, .descending = true,  .along_i = false, .line = Size::iofs,
   .points = Size::jofs, .panel_add = -1, .projection = Projection::vprjfs, .star_side = 2},
  {.word = "jjhlfwd", .grid = ZoneGrid::hull,    .descending = false, .along_i = false, .line = Size::one,
   .points = Size::johl, .panel_add = 0,  .projection = Projection::vprjhl, .star_side = 4},
  {.word = "iihlbot", .grid = ZoneGrid::hull,    .descending = false, .along_i = true,  .line = Size::johl,
   .points = Size::iohl, .panel_add = -1, .projection = Projection::uprjhl, .star_side = 3},
  {.word = "jjhlaft", .grid = ZoneGrid::hull,    .descending = true,  .along_i = false, .line = Size::iohl,
   .points = Size::johl, .panel_add = -1, .projection = Projection::vprjhl, .star_side = 2},
  {.word = "jjfsaft", .grid = ZoneGrid::surface, .descending = false, .along_i = false, .line = Size::one,
   .points = Size::jofs, .panel_add = 0,  .projection = Projection::vprjfs, .star_side = 4},
}};
// clang-format on

inline int size(Size s, const Boundary& b) {
  switch (s) {
    case Size::one: return 1;
    case Size::iofs: return b.iofs;
    case Size::jofs: return b.jofs;
    case Size::iohl: return b.iohl;
    case Size::johl: return b.johl;
  }
  return 0;
}

// One side of the walk. Root station s of the side's face is polyline
// point io + offset + sign·s; its root segments are lo .. lo + io - 2
// (segment k joins points k and k + 1), crossed from t = t_entry.
struct Side {
  std::string_view routine;
  int sign;       // -1 port, +1 starboard; also the sign of the wake networks
  int offset;     // +1 port, -1 starboard
  int lo_is_io;   // 0 port (segments 1 .. io - 1), 1 starboard (io .. 2 io - 2)
  float t_entry;  // 1 port, 0 starboard
  bool port;      // the edge record names the port panel, the neighbour the starboard one
  bool upstream_root_first;  // the upstream foil's column 1 record comes first
};

inline constexpr Side kPort{"tofoilport", -1, +1, 0, 1.0f, true, true};
inline constexpr Side kStar{"tofoilstar", +1, -1, 1, 0.0f, false, false};

}  // namespace tornev::foil_roots
