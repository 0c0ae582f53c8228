// The thread count of a run: VASKOR_THREADS when it is set, else the CPUs
// that the process may run on (under Slurm no more than its task's
// --cpus-per-task), so that a batch job takes the CPUs its task was given
// and no more.
#include <cstdlib>
#include <string>

#include "shared/cpus.hpp"
#include "threads/threads.hpp"

namespace vaskor::threads {

bool take_from_environment(State& s) {
  s.threads = shared::cpus::job_threads();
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
