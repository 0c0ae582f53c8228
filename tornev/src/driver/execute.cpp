/*
 * Runs the program and turns a stop, an input error or exhausted memory into a status for the
 * caller.
 */
#include <new>
#include <string>

#include "phases.hpp"
#include "shared/messages.hpp"

namespace tornev {

int execute(State& t) {
  int status = 0;
  try {
    run(t);
  } catch (const shared::Stop& stop) {
    status = stop.status;
  } catch (const shared::InputError& e) {
    t.out.line();
    t.out.line(std::string(" error ... reading ") + e.what());
    status = 2;
  } catch (const std::bad_alloc&) {
    t.out.line();
    t.out.line(" error ... out of memory");
    status = shared::kStopMemory;
  }
  // Flushed after the handlers, so their messages go out too.
  t.out.flush();
  return status;
}

}  // namespace tornev
