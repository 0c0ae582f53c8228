#pragma once

namespace shared {

// CPU time the process has used so far, user plus system, in seconds.
float timers();

// CPU time the calling thread has used so far, in seconds: the time of a
// step that runs beside others on threads of its own.
float thread_timers();

}  // namespace shared
