// The three reference waterlines depend on the deck and its networks
// alone, yet every pass of an outer loop would float the boat at them
// again. In the run-script mode (iteration mode 2 or -2, with TMPDIR set)
// a pass keeps what they leave in a record of its scratch folder,
// kWaterlineRecord: a digest of their inputs (the deck's text and the work
// array as they begin: the networks as read and the foils placed on the
// hull), the shared tables as they end and the lines they printed. A later
// pass whose inputs have the same digest takes the tables and the lines
// from the record; any other pass floats the boat and makes the record
// anew. A record that cannot be read whole, or was made by another build
// of the tables, is passed over.
#pragma once

#include <functional>
#include <string_view>

#include "state.hpp"

namespace tornev {

inline constexpr std::string_view kWaterlineRecord = "tornev.wl";

// Runs float_them (the three waterline evaluations), or takes what they
// would leave from the scratch folder's record, as above.
void carried_waterlines(State& t, const std::function<void()>& float_them);

// The record that carried_waterlines made in this pass, if any, put in
// place; one that cannot be written is left out, since it only saves
// time.
void keep_waterline_record(const State& t);

}  // namespace tornev
