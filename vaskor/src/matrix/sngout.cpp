// A hook around the solves: the run driver names the moment (before and
// after each solve and each evaluation of the relations); nothing is
// printed.
#include "phases.hpp"

namespace vaskor {

void sngout(State&, std::string_view) {}

}  // namespace vaskor
