// Attitude placement and waterline cutting: not built yet.
#include "phases.hpp"

namespace tornev {

int cutnet(State&, std::string_view) { return 0; }

}  // namespace tornev
