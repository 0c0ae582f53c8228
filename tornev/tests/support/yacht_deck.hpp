// The deck of the sample yacht: its references, fluid and displacement,
// hinge lines, the networks of hull, keel (canted by the given angle),
// bulb, wing, rudder and forward rudder from the named folder, and its
// weights with the boat's total for the measurement and sailing
// waterlines.
#pragma once

#include <string>

#include "boats/yacht.hpp"
#include "support/deck.hpp"

namespace tornev::test {

Deck yacht_deck(const boats::Yacht& y, const std::string& netdir, const std::string& keel_cant);

// The same, both sides with a free surface of 31 by 9 points a side (1
// boat length ahead, 1.5 aft, 0.8 out), the keel upright unless canted.
Deck yacht_surface_deck(const boats::Yacht& y, const std::string& netdir, const std::string& keel_cant = "0.0");

}  // namespace tornev::test
