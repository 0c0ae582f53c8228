// The thread count of a run: VASKOR_THREADS when it is set, else the CPUs
// that the process may run on (under Slurm no more than its task's
// --cpus-per-task), so that a batch job takes the CPUs its task was given
// and no more.
#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include <omp.h>

#include "shared/cpus.hpp"
#include "threads/threads.hpp"

namespace vaskor::threads {

namespace {

// Where OMP_PROC_BIND binds threads to places, the OpenMP runtime has bound
// this thread to the first place before the run began, so its affinity
// mask shows that place alone: the CPUs the process may run on are those of
// all the places, which the runtime took from the mask it started with.
// 0 where threads are not bound.
int cpus_of_places() {
  if (omp_get_proc_bind() == omp_proc_bind_false) return 0;
  std::set<int> cpus;
  for (int p = 0; p < omp_get_num_places(); ++p) {
    std::vector<int> ids(static_cast<std::size_t>(std::max(0, omp_get_place_num_procs(p))));
    if (!ids.empty()) omp_get_place_proc_ids(p, ids.data());
    cpus.insert(ids.begin(), ids.end());
  }
  return static_cast<int>(cpus.size());
}

}  // namespace

bool take_from_environment(State& s) {
  s.threads = shared::cpus::job_threads(std::max(shared::cpus::cpus_available(), cpus_of_places()));
  if (s.threads > 0) return true;
  s.out.line();
  s.out.line(" error in vaskor: VASKOR_THREADS=" + std::string(std::getenv("VASKOR_THREADS")) +
             " is no number of threads: give a whole number from 1 to " +
             std::to_string(shared::cpus::kMaxThreads) + ", or leave it unset for the CPUs the run may use");
  s.out.line();
  s.out.flush();
  return false;
}

}  // namespace vaskor::threads
