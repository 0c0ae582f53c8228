// The forward rudder, keel and rudder as the normal-velocity and hinge-line
// lists see them: their deflection, hinge line and type, network and face
// grids, in the order the lists take them.
#pragma once

#include <array>
#include <string_view>

#include "state.hpp"

namespace tornev::solver_input {

struct DeflectedFoil {
  std::string_view word;  // frud, keel, rudr
  bool present;
  float deflection;        // degrees
  const HingeLine& hinge;  // body axes, before the attitude
  std::int32_t type;       // hinge type
  int slot;                // of netnum
  int io, jo;
  Pointer x, y;            // face grids, port face (side 1) then starboard
};

// A foil of the appendage table as the lists see it, and all of them in the
// order of kFoils.
DeflectedFoil deflected_foil(const State& t, const Appendage& f);
std::array<DeflectedFoil, kFoilCount> deflected_foils(const State& t);

// The hinge numbers of the forward rudder, keel and rudder: 0 for a foil
// without hinged records, else its place in the hinge-line list.
using HingeNumbers = std::array<int, kFoilCount>;

// The two ends of a hinge line at the attitude of the data set. A line too
// short to turn about has its second end taken again 0.1 of the boat
// length below the stored one in body axes (lowered_end), the first end
// staying as placed.
struct PlacedHinge {
  float x1, y1, z1, x2, y2, z2;
};
PlacedHinge placed_hinge(const State& t, const HingeLine& h);
void lowered_end(const State& t, const HingeLine& h, PlacedHinge& p);

// The hinge-line list (card 17) of the foils whose hinge number is not 0.
void hinges(State& t, const HingeNumbers& numbers);

}  // namespace tornev::solver_input
