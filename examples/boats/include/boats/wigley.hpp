// The Wigley hull: z = +-(B/2)(1 - (2x/L - 1)^2)(1 - (y/T)^2) below the
// design waterline y = 0, x from 0 at the bow to L at the stern, continued
// with vertical sides z = +-(B/2)(1 - (2x/L - 1)^2) above it up to the deck
// edge y = -F. Its bow and stern close to lines in the centreplane.
//
// Closed forms at the design waterline: volume (4/9) L B T, centre of
// buoyancy (L/2, 3T/8, 0), waterplane area (2/3) L B, waterplane inertia
// about the centreplane 4 L B^3 / 105. wigley_hydrostatics gives them for any
// waterplane y0 between the deck edge and the keel, and the wetted area by a
// Gauss-Legendre rule that is exact to rounding.
#pragma once

#include <string>
#include <vector>

#include "boats/hydrostatics.hpp"
#include "boats/network.hpp"

namespace boats {

struct WigleyHull {
  double length = 10.0;    // L
  double beam = 1.0;       // B
  double draught = 0.625;  // T, depth of the keel below the design waterline
  double freeboard = 0.5;  // F, height of the deck edge above it
};

// Half-breadth z >= 0 of the hull at (x, y).
double wigley_half_breadth(const WigleyHull& h, double x, double y);

// The hull database network: i from the bow (x = 0) to the stern, evenly
// spaced; j around the girth from the starboard deck edge (j = 1) over the
// keel line (j = (jmax+1)/2) to the port deck edge, with the design
// waterline on a j-line of each side. The deck edge is the freeboard line
// (1). imax >= 2; jmax odd and >= 5 (std::invalid_argument otherwise).
Network wigley_network(const WigleyHull& h = {}, int imax = 41, int jmax = 21);

// The hull database network on the given stations (x from the bow to the
// stern) and girth-line depths of one side (y from the deck edge down to
// the keel, the keel line last), in the layout of wigley_network.
Network wigley_network_on(const WigleyHull& h, const std::vector<double>& stations, const std::vector<double>& depths,
                          const std::string& description);

// The exact quantities below the waterplane y = y0, -F <= y0 <= T.
Hydrostatics wigley_hydrostatics(const WigleyHull& h = {}, double y0 = 0.0);

}  // namespace boats
