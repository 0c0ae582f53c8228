// The checks of the values that only a moving free surface uses. The
// near-vertical threshold ynvert decides which free-surface panels keep
// their source as an unknown; every other one is divided by the vertical
// component of its normal, which only a positive threshold keeps away from
// zero. A run without a moving free surface never reads the value.
#include <string>

#include "input/input.hpp"
#include "shared/records.hpp"

namespace vaskor::input {

void check_freesurface(State& s) {
  if (s.nets.nfsf <= 0 || !(s.case_.uboat > s.const_.eps)) return;
  const float ynvert = s.fsbcwl.ynvert;
  if (ynvert > 0.0f) return;
  std::string value = shared::fmt("(f10.5)", ynvert);
  value = value.substr(value.find_first_not_of(' '));
  value.pop_back();
  input_error(s, "ingeo0",
              " ynvert of card 13 = " + value +
                  " must be positive in a run with free-surface networks at a speed above"
                  " 1.0e-6");
}

}  // namespace vaskor::input
