// A run's thread count where the OpenMP runtime binds threads to places
// (OMP_PROC_BIND): the runtime binds this thread to the first place before
// the run begins, yet the run takes every CPU the process was given. The
// test runs as vaskor_threads_bound, with OMP_PROC_BIND set; the CPUs the
// process was given are those of its parent (ctest), which binds nothing.
#include <gtest/gtest.h>

#include <sched.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "threads/threads.hpp"

namespace vaskor {
namespace {

int affinity_of(pid_t pid) {
  cpu_set_t mask;
  CPU_ZERO(&mask);
  if (sched_getaffinity(pid, sizeof mask, &mask) != 0) return 0;
  return CPU_COUNT(&mask);
}

TEST(ThreadCount, ThreadsBoundToPlacesTakeEveryCpuOfTheProcess) {
  if (std::getenv("OMP_PROC_BIND") == nullptr) GTEST_SKIP() << "run with OMP_PROC_BIND set (vaskor_threads_bound)";
  const int given = affinity_of(getppid());
  if (given < 2 || affinity_of(0) != 1) GTEST_SKIP() << "no binding to see on " << given << " CPUs";
  unsetenv("VASKOR_THREADS");
  unsetenv("SLURM_CPUS_PER_TASK");
  std::istringstream in;
  std::ostringstream out;
  State s{in, out};
  ASSERT_TRUE(threads::take_from_environment(s));
  EXPECT_EQ(s.threads, given) << "the CPUs of every place, not of the one this thread is bound to";
}

}  // namespace
}  // namespace vaskor
