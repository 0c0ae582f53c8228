/*
 * Binds a run's state to its input deck and output stream, with at least one thread.
 */
#include "state.hpp"

#include <algorithm>

#include "shared/cpus.hpp"

namespace tornev {

State::State(std::istream& deck, std::ostream& output)
    : in(shared::RecordReader::from_stream(deck, "standard input")), out(output), threads(std::max(1, shared::cpus::job_threads())) {}

}  // namespace tornev
