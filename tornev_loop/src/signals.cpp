/*
 * Signals only raise a stored flag, from none to soon (SIGUSR1) or now (SIGTERM, SIGINT), which
 * callers must poll through stop_request.
 */
#include "signals.hpp"

#include <signal.h>

#include <initializer_list>

namespace job {

namespace {

volatile sig_atomic_t request = 0;  // 0 none, 1 soon, 2 now

extern "C" void on_signal(int s) {
  if (s == SIGUSR1) {
    // A SIGUSR1 after a SIGTERM leaves 2 standing, so the request never weakens.
    if (request == 0) request = 1;
  } else {
    request = 2;
  }
}

}  // namespace

void take_stop_requests() {
  struct sigaction a {};
  a.sa_handler = on_signal;
  sigemptyset(&a.sa_mask);
  // Restartable system calls resume after the handler instead of failing with EINTR.
  a.sa_flags = SA_RESTART;
  for (const int s : {SIGTERM, SIGINT, SIGUSR1}) sigaction(s, &a, nullptr);
}

StopRequest stop_request() {
  switch (request) {
    case 0: return StopRequest::none;
    case 1: return StopRequest::soon;
    default: return StopRequest::now;
  }
}

}  // namespace job
