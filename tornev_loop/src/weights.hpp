// The weight and centre of gravity that tornev floats each of its three
// waterlines at, and the cases at, as the deck's WEIGHTS options choose
// them (tornev/src/driver/waterlines.cpp): the design waterline (dwl) is
// the networks as given at y = 0, its weight what they displace there;
// the measurement waterline (mwl) takes the dwl's weight, the sum of the
// component records (hull, keel, bulb, wing, rudr, frud) or the mwlt
// record; the sailing waterline (swl) the mwl's with the crew and the
// sail, ball and othr records, or the swlt record; every case floats at
// the swl's. GENERAL card 6 `disp` counts in none of them.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tornev::reading {
struct Weights;
}

namespace job {

struct DeckFacts;

// A weight, or a coordinate of a centre, as a waterline takes it: its
// value where the deck gives it (none where tornev finds it as it floats
// the boat) and where it comes from, in words.
struct Taken {
  std::optional<float> value;
  std::string from;
};

struct WaterlineWeight {
  Taken weight, x, y, z;
};

struct DeckWeights {
  WaterlineWeight dwl, mwl, swl;
  float disp = 0;  // GENERAL card 6's
};

// The weights of the deck as tornev's reader read them.
DeckWeights weights_of(const tornev::reading::Weights& w);

// The lines the job says of them at its start: one a waterline, its
// weight and centre and where each comes from; and a warning when card 6
// gives a weight other than the one the cases float at, naming both and
// the one that counts.
std::vector<std::string> weight_lines(const DeckFacts& deck);

}  // namespace job
