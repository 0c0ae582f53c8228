#include "shared/timers.hpp"

#include <sys/times.h>
#include <unistd.h>

namespace shared {

float timers() {
  struct tms t {};
  times(&t);
  const float ticks = static_cast<float>(sysconf(_SC_CLK_TCK));
  return static_cast<float>(t.tms_utime) / ticks + static_cast<float>(t.tms_stime) / ticks;
}

}  // namespace shared
