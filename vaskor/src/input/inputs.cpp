// The full read of the solver input's cards 1 to 29, after the sizing scan
// and the allocation of the global arrays.
#include "input/input.hpp"
#include "phases.hpp"
#include "shared/timers.hpp"
#include "shared/messages.hpp"

namespace vaskor {

void inputs(State& s) {
  const float t0 = shared::timers();
  s.in.rewind();
  const Two<int> icond = input::read_case_cards(s, input::Pass::Full);
  input::read_network_table(s, input::Pass::Full);
  input::read_user_lists(s, input::Pass::Full);
  input::read_edge_section(s, input::Pass::Full);
  input::echo_case_cards(s, icond);
  input::echo_user_lists(s);
  s.out.line();
  shared::run_time(s.out, "inputs", t0);
  s.out.line();
  s.out.line(" ****************************************");
}

}  // namespace vaskor
