// Baselines placed by a test for the transverse maps: the up and dn parts
// of a keel wake baseline, the canting axis and a bulb line in arrays of
// the test's own, and the map context over them.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "shared/records.hpp"
#include "appendages/transverse_maps/maps.hpp"

namespace tornev::test {

using maps::MapContext;

// A line of stations, the up or dn part of a baseline or the canting axis:
// station x, y, z, wave elevation e and depth r.
struct StationLine {
  std::vector<float> x, y, z, e, r;

  int n() const { return static_cast<int>(x.size()); }
  maps::Branch branch(float pt, float pa, const char* suffix) const {
    auto v = [](const std::vector<float>& a) { return shared::View1<const float>(a.data(), static_cast<int>(a.size())); };
    return {.x = v(x), .y = v(y), .z = v(z), .e = v(e), .r = v(r), .n = n(), .pt = pt, .pa = pa, .suffix = suffix};
  }
};

// A straight part of constant depth r below a constant elevation e, from
// x0 to x1 in n stations, z rising by slope per unit of x.
inline StationLine straight(float x0, float x1, int n, float r, float e, float slope = 0.0f) {
  StationLine p;
  for (int k = 0; k < n; ++k) {
    const float x = x0 + (x1 - x0) * static_cast<float>(k) / static_cast<float>(n - 1);
    p.x.push_back(x), p.y.push_back(r + e), p.z.push_back(slope * x), p.e.push_back(e), p.r.push_back(r);
  }
  return p;
}

struct Bulb {
  std::vector<float> x, y, z, b;
};

struct Maps {
  std::ostringstream os;
  shared::Printer out{os};
  std::string casnam = "case";
  StationLine up, dn, axis;
  Bulb bulb;
  float xstnfs = 8.0f;
  maps::Flow flow{.uboat = 0.0f, .xlboat = 10.0f, .grav = 32.174f, .ch = 1.0f};
  bool lbulb = false;
  float cantcr = 0.0f, keel_cant = 0.0f;
  float pt[2] = {0, 0}, pa[2] = {0, 0};  // up, dn

  MapContext context() {
    auto v = [](const std::vector<float>& a) { return shared::View1<const float>(a.data(), static_cast<int>(a.size())); };
    return MapContext{
        .up = up.branch(pt[0], pa[0], "up"),
        .dn = dn.branch(pt[1], pa[1], "dn"),
        .xstnfs = xstnfs,
        .flow = flow,
        .lbulb = lbulb,
        .bulb = {.x = v(bulb.x), .y = v(bulb.y), .z = v(bulb.z), .b = v(bulb.b), .n = static_cast<int>(bulb.x.size())},
        .axis = {.x = v(axis.x), .y = v(axis.y), .z = v(axis.z), .n = axis.n()},
        .cantcr = cantcr,
        .keel_cant = keel_cant,
        .report = {out, casnam},
    };
  }

  std::string output() {
    out.flush();
    return os.str();
  }
  void clear() {
    out.flush();
    os.str("");
  }
};

}  // namespace tornev::test
