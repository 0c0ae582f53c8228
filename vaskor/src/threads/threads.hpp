// The solver's threads: how many a run takes, and the loop that deals the
// independent entries of a routine (the columns of a matrix, its
// equations, the relations of the free-surface panels) out to them. Each
// entry is computed by the same code in the same order on whichever thread
// takes it, and no sum runs across entries, so a run gives the same bytes
// on any number of threads.
#pragma once

#include <algorithm>
#include <atomic>
#include <exception>

#include <omp.h>

#include "shared/lapack.hpp"
#include "state.hpp"

namespace vaskor::threads {

// Sets s.threads from VASKOR_THREADS and the CPUs available; false, after
// printing why, for a value that names no number of threads.
bool take_from_environment(State& s);

// What the body of a loop calls beyond the solver's own code: nothing, or
// LAPACK, whose library may not allow calls from several threads at once
// (shared::lapack::calls_may_overlap()); such a loop then runs on one.
enum class Calls { solver, lapack };

// Runs body(work, i) for every i from first to last on up to s.threads
// threads, each with a work object of its own from make_work(). Entries go
// in chunks of `chunk` consecutive indices, each chunk, in order, to the
// next thread that is free: a thread slowed by other work on its core takes
// fewer chunks rather than holding the others back at the loop's end. A
// body writes the results of its own entry alone and prints nothing unless
// it stops the run. One that throws (a stop after its message, an
// allocation that failed) is met as a loop in order would meet it: once
// every thread has ended, the lowest entry that threw runs again alone with
// the printer on, prints its message and throws.
template <class MakeWork, class Body>
void for_entries(State& s, int first, int last, int chunk, MakeWork make_work, Body body,
                 Calls calls = Calls::solver) {
  if (last < first) return;
  const int chunks = (last - first) / chunk + 1;
  const bool alone = calls == Calls::lapack && !shared::lapack::calls_may_overlap();
  const int team = alone ? 1 : std::min(s.threads, chunks);
  if (team <= 1) {
    auto work = make_work();
    for (int i = first; i <= last; ++i) body(work, i);
    return;
  }
  std::atomic<int> next{0};           // the next chunk to take
  std::atomic<int> failed{last + 1};  // the lowest entry that threw so far
  std::exception_ptr thrown;          // what it threw
  const auto fail = [&](int i) {
#pragma omp critical(vaskor_threads_failure)
    if (i < failed.load()) {
      failed.store(i);
      thrown = std::current_exception();
    }
  };
  s.out.silence(true);
#pragma omp parallel num_threads(team)
  {
    try {
      auto work = make_work();
      for (int c = next.fetch_add(1, std::memory_order_relaxed); c < chunks;
           c = next.fetch_add(1, std::memory_order_relaxed)) {
        const int lo = first + c * chunk;
        if (lo > failed.load(std::memory_order_relaxed)) break;
        const int hi = std::min(last, lo + chunk - 1);
        int i = lo;
        try {
          for (; i <= hi; ++i) body(work, i);
        } catch (...) {
          fail(i);
          break;
        }
      }
    } catch (...) {
      // No work object for this thread: the loop fails as at its start.
      fail(first);
    }
  }
  s.out.silence(false);
  const int i = failed.load();
  if (i > last) return;
  auto work = make_work();
  body(work, i);
  std::rethrow_exception(thrown);
}

}  // namespace vaskor::threads
