// Foil-root edge conditions: not built yet.
#include "phases.hpp"

namespace tornev {

void tbcset(State&) {}

}  // namespace tornev
