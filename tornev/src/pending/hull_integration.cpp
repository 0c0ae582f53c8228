// Hull hydrostatic and skin-friction integration: not built yet.
#include "phases.hpp"

namespace tornev {

HullSums hhydro(State&, const shared::Point&) { return {}; }

}  // namespace tornev
