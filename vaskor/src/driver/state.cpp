/*
 * Ties a run's state to its input records and output stream.
 */
#include "state.hpp"

namespace vaskor {

State::State(std::istream& input, std::ostream& output, std::string input_name)
    : in(shared::RecordReader::from_stream(input, std::move(input_name))), out(output) {}

}  // namespace vaskor
