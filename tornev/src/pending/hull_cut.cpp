// Hull waterline cut and wetted-hull re-gridding: not built yet.
#include "phases.hpp"

namespace tornev {

int hfloat(State&, std::string_view) { return 0; }

}  // namespace tornev
