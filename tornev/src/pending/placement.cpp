// Appendage placement on the hull: not built yet.
#include "phases.hpp"

namespace tornev {

void setapp(State&, std::string_view, int) {}
void thinfoil(State&, shared::Grid, shared::View1<float>, float, float) {}
void canter(State&, std::string_view, int) {}

}  // namespace tornev
