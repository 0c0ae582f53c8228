// The thread count of a run: VASKOR_THREADS when it is set, else the CPUs
// that the process may run on (under Slurm no more than its task's
// --cpus-per-task), so that a batch job takes the CPUs its task was given
// and no more.
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "threads/threads.hpp"

namespace vaskor::threads {

int cpus_available() {
  // A mask as wide as the CPUs configured, and no narrower than the
  // kernel's own (1024), so that the call does not fail for its size.
  const int width = static_cast<int>(std::max(1024L, sysconf(_SC_NPROCESSORS_CONF)));
  cpu_set_t* mask = CPU_ALLOC(width);
  if (mask == nullptr) return 1;
  const std::size_t bytes = CPU_ALLOC_SIZE(width);
  int count = 1;
  if (sched_getaffinity(0, bytes, mask) == 0) count = CPU_COUNT_S(bytes, mask);
  CPU_FREE(mask);
  return std::max(1, count);
}

int default_cpus(int affinity, const char* slurm_cpus) {
  const int cpus = std::max(1, affinity);
  if (slurm_cpus == nullptr || *slurm_cpus == '\0') return cpus;
  long n = 0;
  for (const char* c = slurm_cpus; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9') return cpus;
    n = n * 10 + (*c - '0');
    if (n > kMaxThreads) return cpus;
  }
  return n >= 1 ? std::min(cpus, static_cast<int>(n)) : cpus;
}

int count_from(const char* value, int cpus) {
  if (value == nullptr || *value == '\0') return std::clamp(cpus, 1, kMaxThreads);
  int n = 0;
  for (const char* c = value; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9') return 0;
    n = n * 10 + (*c - '0');
    if (n > kMaxThreads) return 0;
  }
  return n;
}

bool take_from_environment(State& s) {
  const char* value = std::getenv("VASKOR_THREADS");
  s.threads = count_from(value, default_cpus(cpus_available(), std::getenv("SLURM_CPUS_PER_TASK")));
  if (s.threads > 0) return true;
  s.out.line();
  s.out.line(" error in vaskor: VASKOR_THREADS=" + std::string(value) +
             " is no number of threads: give a whole number from 1 to " +
             std::to_string(kMaxThreads) + ", or leave it unset for the CPUs the run may use");
  s.out.line();
  s.out.flush();
  return false;
}

}  // namespace vaskor::threads
