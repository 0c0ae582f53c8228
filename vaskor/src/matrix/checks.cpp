// The stops that guard the system against an index or a divisor that the
// set-up should never produce.
#include <cmath>

#include "matrix/matrix.hpp"
#include "shared/messages.hpp"

namespace vaskor::matrix {

int unknown_of(State& s, int u, std::string_view routine, int k, int side) {
  if (u >= 1 && u <= s.fsbcwl.ksing) return u;
  s.out.line();
  if (side == 0)
    s.out.write("(3a,i6)", " error in ", routine, ", no unknown for a term of panel", k);
  else
    s.out.write("(3a,i6,a,i2)", " error in ", routine, ", no unknown for the edge doublet of panel",
                k, " side", side);
  shared::stop_reported();
}

void nonzero(State& s, float d, std::string_view routine, std::string_view what, int k) {
  if (d != 0.0f && std::isfinite(1.0f / d)) return;
  s.out.line();
  shared::stop_with(s.out, "(4a,i6)", " error in ", routine, ", zero denominator, ", what, k);
}

}  // namespace vaskor::matrix
