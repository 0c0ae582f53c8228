#pragma once

namespace shared {

// CPU time the process has used so far, user plus system, in seconds.
float timers();

}  // namespace shared
