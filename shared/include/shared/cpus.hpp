// The threads a program of the job may run at once: the CPUs the process
// may run on (its affinity; under Slurm no more than its task's
// --cpus-per-task), or the count VASKOR_THREADS names.
#pragma once

namespace shared::cpus {

// The most threads VASKOR_THREADS may ask for.
inline constexpr int kMaxThreads = 1024;

// The CPUs this process may run on: its affinity mask (under Slurm the CPUs
// of the job's task, --cpus-per-task), at least 1.
int cpus_available();

// The CPUs a run takes by default: those of its affinity mask, and under
// Slurm no more than the task's --cpus-per-task (`slurm_cpus`, the text of
// SLURM_CPUS_PER_TASK, null when unset), which holds where the cluster
// sets no affinity, so that the tasks of a job array on one node take no
// more threads together than the CPUs Slurm gave them. A text that is no
// whole number from 1 is passed over.
int default_cpus(int affinity, const char* slurm_cpus);

// The threads that VASKOR_THREADS asks for, `value` its text: null or empty
// (unset) gives `cpus`, at most kMaxThreads; a text that is no whole number
// from 1 to kMaxThreads gives 0.
int count_from(const char* value, int cpus);

// The threads of this process from its environment and `cpus`, the CPUs
// it may run on: 0 when VASKOR_THREADS names no number of threads.
int job_threads(int cpus);

// The same, the CPUs from this process's affinity mask.
int job_threads();

}  // namespace shared::cpus
