// Tasks numbered 1 to n, each run once and only after every task it needs,
// on a team of threads: a thread that is free takes the lowest-numbered
// task whose needs are met, so the numbering says which of the tasks ready
// at the same time go first (those that the others wait on). What a task
// computes is fixed by its number, and tasks that touch the same data are
// ordered by their needs, so the results are the same bytes on any number
// of threads; only the order of independent tasks follows the threads.
#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <queue>
#include <stdexcept>
#include <vector>

#include <omp.h>

#include "state.hpp"

namespace vaskor::threads {

// successors(t, add) calls add(u) for each task u that needs task t (once
// for each u); body(t) runs task t. With a team of one the tasks run on
// the caller, the lowest-numbered ready task first. The first task that
// throws stops the taking of further tasks; once the tasks running have
// ended, it is thrown again on the caller. Needs that form a cycle throw
// std::logic_error when nothing else is left to run.
template <class Successors, class Body>
void run_tasks(int team, int tasks, Successors successors, Body body) {
  if (tasks <= 0) return;
  // The needs of each task not met yet.
  A1<int> waiting;
  waiting.allocate(tasks);
  for (int t = 1; t <= tasks; ++t) successors(t, [&](int u) { ++waiting(u); });
  std::priority_queue<int, std::vector<int>, std::greater<int>> ready;
  for (int t = 1; t <= tasks; ++t)
    if (waiting(t) == 0) ready.push(t);

  std::mutex m;
  std::condition_variable changed;
  int left = tasks, running = 0;
  std::exception_ptr thrown;
  const auto cycle = [] { return std::make_exception_ptr(std::logic_error("run_tasks: the needs of the tasks form a cycle")); };

  // One thread's part: takes tasks until none is left or one has failed.
  const auto work = [&] {
    std::unique_lock<std::mutex> lock(m);
    for (;;) {
      changed.wait(lock, [&] { return thrown || left == 0 || !ready.empty() || running == 0; });
      if (thrown || left == 0) return;
      if (ready.empty()) {
        thrown = cycle();
        changed.notify_all();
        return;
      }
      const int t = ready.top();
      ready.pop();
      ++running;
      lock.unlock();
      std::exception_ptr failure;
      try {
        body(t);
      } catch (...) {
        failure = std::current_exception();
      }
      lock.lock();
      --running;
      if (failure) {
        if (!thrown) thrown = failure;
      } else {
        --left;
        successors(t, [&](int u) {
          if (--waiting(u) == 0) ready.push(u);
        });
      }
      changed.notify_all();
    }
  };

  if (team <= 1) {
    work();
  } else {
#pragma omp parallel num_threads(team)
    work();
  }
  if (thrown) std::rethrow_exception(thrown);
}

}  // namespace vaskor::threads
