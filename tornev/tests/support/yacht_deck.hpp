// The deck of the sample yacht: its references, fluid and displacement on
// the GENERAL cards, the hinge lines of its foils, its six networks, and
// WEIGHTS records that float it at its design waterline (the measurement
// and sailing waterlines take its displacement at its centre of gravity).
#pragma once

#include <string>

#include "boats/yacht.hpp"
#include "support/deck.hpp"

namespace tornev::test {

// netdir: the deck's network folder; keel_cant: the keel's cant angle in
// degrees, as its NETWORK line gives it.
Deck yacht_deck(const boats::Yacht& y, const std::string& netdir, const std::string& keel_cant = "0.0");

}  // namespace tornev::test
