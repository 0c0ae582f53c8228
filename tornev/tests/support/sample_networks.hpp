// Database network files for a test deck: each component line of the deck
// gets the sample yacht's network of its type (a hull given as "hwak" the
// yacht's hull; the free surface and the bulb base have none), under the
// file name the deck gives it, in the deck's network folder.
#pragma once

#include "support/deck.hpp"
#include "support/temp_dir.hpp"

namespace tornev::test {

void write_sample_networks(const Deck& d, const shared::testing::TempDir& dir);

}  // namespace tornev::test
