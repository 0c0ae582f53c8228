/*
 * Gives CPU seconds, not elapsed time: user plus system time of the whole process, or the calling
 * thread's own time, with the process total as fallback when the thread clock fails.
 */
#include "shared/timers.hpp"

#include <sys/times.h>
#include <time.h>
#include <unistd.h>

namespace shared {

float timers() {
  struct tms t {};
  times(&t);
  const float ticks = static_cast<float>(sysconf(_SC_CLK_TCK));
  return static_cast<float>(t.tms_utime) / ticks + static_cast<float>(t.tms_stime) / ticks;
}

float thread_timers() {
  timespec t{};
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0) return timers();
  return static_cast<float>(static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec));
}

}  // namespace shared
