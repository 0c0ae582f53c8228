#include "state.hpp"

namespace tornev {

State::State(std::istream& deck, std::ostream& output)
    : in(shared::RecordReader::from_stream(deck, "standard input")), out(output) {}

}  // namespace tornev
