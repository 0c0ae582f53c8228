// The working state of one call of bwbxyz, shared by its stages: the maps
// with their current cant, the bulb line's two ends in both maps, the
// streamline evaluation at any x, the search for a foil edge's crossing
// with the streamline's line, and the list of new stations, one per
// station of the keel wake baseline.
#pragma once

#include <string_view>
#include <vector>

#include "appendages/wake_baselines/baselines.hpp"

namespace tornev::baselines::detail {

// The streamline's line ahead of the nose or behind the tail: the pair of
// stretched coordinates of the bulb's axis point there and the offset that
// puts the mapped line through that point.
struct LineEnd {
  float up = 0, dn = 0;
  float dy = 0, dz = 0;
};

// The new-station list: station k belongs to keel-wake-baseline station k.
struct NewStations {
  std::vector<float> x, y, z, b;

  int n() const { return static_cast<int>(x.size()); }
  void add(float xk, float yk, float zk, float bk) { x.push_back(xk), y.push_back(yk), z.push_back(zk), b.push_back(bk); }
};

struct Trace {
  State& t;
  const BulbNetworks& nets;
  Baseline& kwb;
  BulbBaseline& bwb;
  maps::MapContext maps;
  float cc = 1, sc = 0;  // cosine and sine of the keel's cant
  LineEnd nose, tail;
  NewStations fresh;

  // cantcr, in the tables and in the maps.
  void set_cant(float cant);
  // The case's line ":error in bwbxyz: <text>" in the maps' report;
  // failed.
  Step fail(std::string_view text) const;
  // One point's pair of stretched coordinates, and the point of a pair at x.
  Step pair_of(Vec3 p, float& up, float& dn) const;
  Step point_of(float x, float up, float dn, float& y, float& z) const;
  // The streamline at x: on the line of the nose pair ahead of the nose
  // station, of the tail pair behind the tail station, on the bulb wake
  // baseline between them.
  Step streamline(float x, float& y, float& z, float& b) const;
  // New stations up to the key station K of the keel wake baseline, the
  // last at x = target, the keel wake baseline's spacing stretched onto the
  // interval from the last new station.
  Step towards(int key, float target);
  // Where the foil's edge line (chordwise index ie) crosses the line of the
  // tail pair, walking from the tip toward the root; `edge` names it in
  // the failure line ("fwd rudder le", ...).
  Step crossing(const FoilFaces& f, int ie, std::string_view edge, Vec3& p) const;
  // The bulb's stations merged into the new-station list and the keel wake
  // baseline, both written back with their station indices.
  Step merge();
  // The bulb references yppbwb: the stretched coordinates of the last
  // station and of the bulb's axis point there; not written unless both
  // maps succeed.
  Step end_values();
};

}  // namespace tornev::baselines::detail
