#include "driver/workers.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace tornev {

// One loop dealt out: its iterations first .. first + count - 1 in
// `parts` parts, and what each part threw.
struct Workers::Loop {
  int parts = 0, first = 0, count = 0;
  Call call = nullptr;
  void* body = nullptr;
  std::vector<std::exception_ptr> failed;

  // Part `part` of the loop: its iterations in order.
  void part_of(int part) {
    const int base = count / parts, extra = count % parts;
    const int begin = first + part * base + std::min(part, extra);
    const int end = begin + base + (part < extra ? 1 : 0);
    try {
      for (int i = begin; i < end; ++i) call(body, i, part);
    } catch (...) {
      failed[static_cast<std::size_t>(part)] = std::current_exception();
    }
  }

  void rethrow() const {
    for (const std::exception_ptr& e : failed)
      if (e) std::rethrow_exception(e);
  }
};

namespace {

// How long a kept thread, or the caller waiting for the parts, looks for
// the next loop or the parts' end before it goes to sleep. The loops of one
// step often come a few tens of microseconds apart (a waterline
// re-gridding deals one out in each of its hundreds of iterations), less
// than a sleeping thread takes to wake: a thread that waits this long
// awake takes the next loop at once, and one that waits longer gives its
// core back.
constexpr std::chrono::microseconds kAwake{200};

// A short rest for a core that waits awake.
inline void pause() {
#if defined(__x86_64__) || defined(__i386__)
  _mm_pause();
#endif
}

// Waits awake until ready() holds, for kAwake at the most.
template <class Ready>
void wait_awake(Ready ready) {
  const auto until = std::chrono::steady_clock::now() + kAwake;
  while (std::chrono::steady_clock::now() < until)
    for (int i = 0; i < 64; ++i) {
      if (ready()) return;
      pause();
    }
}

}  // namespace

// The kept threads, thread k taking part k of each loop (k from 1), and the
// loop they are given: a new loop is a new generation, which every thread
// of a part in it reports done. generation and pending change under the
// lock and are read without it while a thread waits awake.
struct Workers::Pool {
  std::mutex lock;
  std::condition_variable begun, ended;
  std::vector<std::thread> threads;
  std::atomic<std::uint64_t> generation{0};
  std::atomic<bool> stopping{false};
  bool busy = false;            // a loop is being dealt out
  std::atomic<int> pending{0};  // threads whose part of the loop has not ended
  int helped = 0;               // the threads 1 .. helped take their parts
  Loop loop;

  void serve(int k) {
    std::uint64_t seen = 0;
    for (;;) {
      wait_awake([&] {
        return stopping.load(std::memory_order_acquire) || generation.load(std::memory_order_acquire) != seen;
      });
      {
        std::unique_lock<std::mutex> hold(lock);
        begun.wait(hold, [&] { return stopping.load() || generation.load() != seen; });
        if (stopping.load()) return;
        seen = generation.load();
        if (k > helped) continue;
      }
      loop.part_of(k);
      std::lock_guard<std::mutex> hold(lock);
      if (pending.fetch_sub(1) == 1) ended.notify_one();
    }
  }

  // At least `wanted` threads, as many as can be had.
  void grow(int wanted) {
    while (static_cast<int>(threads.size()) < wanted) {
      const int k = static_cast<int>(threads.size()) + 1;
      try {
        threads.emplace_back([this, k] { serve(k); });
      } catch (const std::system_error&) {
        return;
      }
    }
  }

  ~Pool() {
    {
      std::lock_guard<std::mutex> hold(lock);
      stopping.store(true);
    }
    begun.notify_all();
    for (std::thread& t : threads) t.join();
  }
};

Workers::Workers() = default;
Workers::~Workers() = default;

void Workers::run(int parts, int first, int last, Call call, void* body) {
  const int count = last - first + 1;
  if (count <= 0) return;
  Loop loop{std::clamp(parts, 1, count), first, count, call, body, {}};
  loop.failed.resize(static_cast<std::size_t>(loop.parts));
  if (loop.parts > 1 && !pool_) pool_ = std::make_unique<Pool>();
  bool in_order = loop.parts == 1;
  if (!in_order) {
    std::lock_guard<std::mutex> hold(pool_->lock);
    in_order = pool_->busy;
    pool_->busy = true;
  }
  // One part, or a loop dealt out from a part of another (whose threads
  // are taken): the parts one after the other here.
  if (in_order) {
    for (int part = 0; part < loop.parts; ++part) loop.part_of(part);
    loop.rethrow();
    return;
  }
  Pool& p = *pool_;
  p.grow(loop.parts - 1);
  {
    std::lock_guard<std::mutex> hold(p.lock);
    p.loop = std::move(loop);
    p.helped = std::min(p.loop.parts - 1, static_cast<int>(p.threads.size()));
    p.pending = p.helped;
    ++p.generation;
  }
  p.begun.notify_all();
  p.loop.part_of(0);
  // The parts no thread could be had for.
  for (int part = p.helped + 1; part < p.loop.parts; ++part) p.loop.part_of(part);
  wait_awake([&] { return p.pending.load(std::memory_order_acquire) == 0; });
  std::unique_lock<std::mutex> hold(p.lock);
  p.ended.wait(hold, [&] { return p.pending.load() == 0; });
  const Loop done = std::move(p.loop);
  p.busy = false;
  hold.unlock();
  done.rethrow();
}

}  // namespace tornev
