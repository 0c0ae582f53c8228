// The steps of kwbxyz: the walk of the centreplane seam that lays the
// stations and inserts the foil roots, and the two closing steps over the
// stations it laid.
#pragma once

#include "appendages/wake_baselines/baselines.hpp"

namespace tornev::baselines::detail {

// The working state of one walk: the baseline, its station indices, the
// inside-root flags and how often each foil's root was inserted.
struct SeamWalk {
  const SeamNetworks& nets;
  const ITopol& topol;
  bool lsurf = false;
  Baseline& kwb;
  StationIndices idx;
  Small<bool, 3> inside;
  Small<int, 3> inserted;

  // The foil's root row, face means at i = 1..io, as stations nkwb + 1 ..
  // nkwb + io; its first and last station indices; its flag set.
  void insert_root(int foil);
  // The walk with a free surface: its forward edge, the hull's stem,
  // bottom and aft edge, the surface's aft edge.
  void with_surface();
  // The walk without one, between the end points: a forward rudder ahead
  // of the hull, stem, bottom and aft edge, a rudder behind the hull.
  void without_surface(const EndPoints& ends);
};

// The interior root stations of every present foil moved to the root's
// mean arc length, on the baseline's own line through the root.
void respace_roots(const SeamNetworks& nets, Baseline& kwb, const StationIndices& idx);
// Stations that do not advance downstream by 1.0e-6 of the larger of
// their x, their predecessor's and the boat length removed, except those
// after a root's first station up to its last; the indices renumbered.
void thin(Baseline& kwb, StationIndices& idx, float xlboat);

}  // namespace tornev::baselines::detail
