/*
 * Works out how many threads a job runs: the CPUs this process may be scheduled on, lowered by
 * SLURM_CPUS_PER_TASK, with VASKOR_THREADS taking precedence over both when it is set and not
 * empty.
 */
#include "shared/cpus.hpp"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace shared::cpus {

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
    // Leaving at the first excess keeps a long string of digits from overflowing n.
    if (n > kMaxThreads) return cpus;
  }
  // The variable can lower the count but not raise it: 16 CPUs with "4" give 4, 4 CPUs with "16"
  // stay 4, and "0" is ignored.
  return n >= 1 ? std::min(cpus, static_cast<int>(n)) : cpus;
}

int count_from(const char* value, int cpus) {
  if (value == nullptr || *value == '\0') return std::clamp(cpus, 1, kMaxThreads);
  int n = 0;
  for (const char* c = value; *c != '\0'; ++c) {
    // Unlike default_cpus, a malformed or too large value is not passed over: 0 tells the caller
    // so.
    if (*c < '0' || *c > '9') return 0;
    n = n * 10 + (*c - '0');
    if (n > kMaxThreads) return 0;
  }
  return n;
}

int job_threads(int cpus) {
  return count_from(std::getenv("VASKOR_THREADS"), default_cpus(cpus, std::getenv("SLURM_CPUS_PER_TASK")));
}

int job_threads() { return job_threads(cpus_available()); }

}  // namespace shared::cpus
