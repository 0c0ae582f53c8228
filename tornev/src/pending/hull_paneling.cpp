// Hull paneling: not built yet.
#include "phases.hpp"

namespace tornev {

void panhl(State&) {}

}  // namespace tornev
