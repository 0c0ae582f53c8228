// Free-surface paneling: not built yet.
#include "phases.hpp"

namespace tornev {

void panfs(State&) {}
void tstfsf(State&, int&, const SurfaceArrays&, const SurfaceArrays&) {}

}  // namespace tornev
