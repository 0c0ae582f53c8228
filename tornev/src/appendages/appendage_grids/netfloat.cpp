// A generated network placed at the attitude of the case: copied whole from
// its unplaced shape, then turned by the heel, turned by the trim and
// shifted by the sink, each only when it is not 0.0, so that placements
// never accumulate.
#include "appendages/appendage_grids/appendage_grids.hpp"
#include "place.hpp"

namespace tornev::appendage {

void netfloat(const State& t, shared::ConstGrid from, shared::Grid to) {
  for (int j = 1; j <= from.jmax; ++j)
    for (int i = 1; i <= from.imax; ++i) to.x(i, j) = from.x(i, j), to.y(i, j) = from.y(i, j), to.z(i, j) = from.z(i, j);
  const shared::Attitude a = attitude(t);
  const shared::Grid g{.x = to.x, .y = to.y, .z = to.z, .imax = from.imax, .jmax = from.jmax};
  if (a.heel != 0.0f) shared::heels(a, g);
  if (a.trim != 0.0f) shared::trims(a, g);
  if (a.sink != 0.0f) shared::sinks(a, g);
}

}  // namespace tornev::appendage
