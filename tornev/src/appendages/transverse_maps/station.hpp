// What the forward and the inverse maps share at one station: the
// baseline part and the bulb line interpolated there, the baseline's
// undisturbed depth, the checks that fail a map on a missing part or
// misplaced bulb references, and the failure lines.
#pragma once

#include <string>
#include <string_view>

#include "appendages/transverse_maps/maps.hpp"

namespace tornev::maps::detail {

// The branch part at x: the baseline's y and z, the wave elevation e and
// the depth r below it.
struct BaselineAt {
  float yb = 0, zb = 0, e = 0, r = 0;
};
BaselineAt baseline_at(const Branch& b, float x);

// The bulb line at x, turned back by the keel's cant: the streamline's y
// and z and the half-depth b.
struct BulbAt {
  float y = 0, z = 0, b = 0;
};
BulbAt bulb_at(const MapContext& c, float x);

// The routine's name: "yofxypp" or "yppofxy" followed by the branch's
// suffix.
inline std::string routine(std::string_view stem, const Branch& b) { return std::string(stem) + std::string(b.suffix); }

// The case's line "<case><text>"; fail prints it and returns failed.
void error_line(const MapContext& c, std::string_view text);
[[nodiscard]] Step fail(const MapContext& c, std::string_view text);

// A part without points, or a bulb line without points where the map
// bends onto it: its line, and failed.
Step no_baseline(const MapContext& c, const std::string& routine);
Step no_bulb_line(const MapContext& c, const std::string& routine);
// Bulb references that cannot place a bend (Pt <= 0 or Pa < Pt): its
// line with the value line "<label>,pt,pa=" (the point's ypp or y), and
// failed.
Step bulb_references(const MapContext& c, const Branch& b, const std::string& routine, std::string_view label,
                          float value);

// The baseline's undisturbed depth d0 at a station: from the wave-decay
// solve when r > 0, else r itself.
Step baseline_depth(const MapContext& c, const BaselineAt& s, const Decay& d, std::string_view what,
                         const std::string& routine, float& d0);

// The forward map of one branch.
Step forward(const MapContext& c, const Branch& b, float x, float ypp, float& y, float& z);

}  // namespace tornev::maps::detail
