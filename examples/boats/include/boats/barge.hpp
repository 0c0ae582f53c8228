// A box barge: length L, beam B, its flat bottom at y = T below the design
// waterline and its deck edge at y = -F above it, with a flat bow face at
// x = 0 and a flat transom at x = L.
//
// The hull database closes its bow to the centreplane line of the bow face
// (i = 1): the first i-lines run down the bow face at a growing half-breadth
// and then across the bottom to the keel line, the later ones down the side
// and across the bottom, so that the keel line and the deck edge meet the
// bow face as the other hulls' do. Every facet lies in a face of the box,
// so the faceted volume is exact. The transom is the open stern section.
//
// Closed forms at a waterplane y0: volume L B (T - y0), centre of buoyancy
// (L/2, (T + y0)/2, 0), waterplane area L B, waterplane inertia L B^3 / 12,
// wetted area L B + (2 L + B)(T - y0) (the transom is not hull surface).
#pragma once

#include "boats/hydrostatics.hpp"
#include "boats/network.hpp"

namespace boats {

struct BoxBarge {
  double length = 10.0;   // L
  double beam = 2.0;      // B
  double draught = 0.5;   // T
  double freeboard = 0.5; // F
};

// i from the bow to the stern, j around the girth from the starboard deck
// edge (j = 1) over the keel line (j = (jmax+1)/2) to the port deck edge;
// the deck edge is the freeboard line (1). imax >= 3; jmax odd and >= 5.
Network barge_network(const BoxBarge& b = {}, int imax = 41, int jmax = 21);

Hydrostatics barge_hydrostatics(const BoxBarge& b = {}, double y0 = 0.0);

}  // namespace boats
