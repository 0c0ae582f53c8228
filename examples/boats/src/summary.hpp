// The data boatgen prints after writing a boat's files: its hydrostatics
// and, for the yacht, the values its deck takes (GENERAL cards 5 to 9 and
// the WEIGHTS records) in the cards' own formats.
#pragma once

#include <string_view>

#include "boats/hydrostatics.hpp"
#include "boats/yacht.hpp"
#include "shared/records.hpp"

namespace boats {

void print_hull_summary(shared::Printer& out, std::string_view file, const Hydrostatics& h);
void print_yacht_summary(shared::Printer& out, const Yacht& y);

}  // namespace boats
