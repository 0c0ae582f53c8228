/*
 * Turns the exceptions that end a run into an exit status, printing the reason for input and
 * memory errors.
 */
#include <new>
#include <string>

#include "phases.hpp"
#include "shared/lapack.hpp"
#include "shared/stop.hpp"

namespace vaskor {

int execute(State& s) {
  shared::lapack::use_one_thread();
  int status = 0;
  try {
    status = run(s);
  } catch (const shared::Stop& stop) {
    status = stop.status;
  } catch (const shared::InputError& e) {
    s.out.line();
    s.out.line(std::string(" error in input: ") + e.what());
    s.out.line();
    status = 2;
  } catch (const std::bad_alloc&) {
    s.out.line();
    s.out.line(" error: out of memory");
    status = 3;
  }
  // Reached after a caught exception too, when run has skipped its own flush.
  s.out.flush();
  return status;
}

}  // namespace vaskor
