#include "driver/workers.hpp"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace tornev {

// The kept threads, thread k taking part k of each loop (k from 1), and the
// loop they are given: a new loop is a new generation, which every thread
// of a part in it reports done.
struct Workers::Pool {
  std::mutex lock;
  std::condition_variable begun, ended;
  std::vector<std::thread> threads;
  std::uint64_t generation = 0;
  bool stopping = false;
  int pending = 0;  // threads whose part of the loop has not ended

  // The loop: its iterations first .. first + count - 1 in `parts` parts,
  // of which the threads 1 .. helped take their own.
  int parts = 0, helped = 0, first = 0, count = 0;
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

  void serve(int k) {
    std::uint64_t seen = 0;
    std::unique_lock<std::mutex> hold(lock);
    for (;;) {
      begun.wait(hold, [&] { return stopping || generation != seen; });
      if (stopping) return;
      seen = generation;
      if (k > helped) continue;
      hold.unlock();
      part_of(k);
      hold.lock();
      if (--pending == 0) ended.notify_one();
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
      stopping = true;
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
  parts = std::clamp(parts, 1, count);
  if (parts == 1) {
    for (int i = first; i <= last; ++i) call(body, i, 0);
    return;
  }
  if (!pool_) pool_ = std::make_unique<Pool>();
  Pool& p = *pool_;
  p.grow(parts - 1);
  {
    std::lock_guard<std::mutex> hold(p.lock);
    p.parts = parts, p.first = first, p.count = count;
    p.helped = std::min(parts - 1, static_cast<int>(p.threads.size()));
    p.call = call, p.body = body;
    p.failed.assign(static_cast<std::size_t>(parts), nullptr);
    p.pending = p.helped;
    ++p.generation;
  }
  p.begun.notify_all();
  p.part_of(0);
  // The parts no thread could be had for.
  for (int part = p.helped + 1; part < parts; ++part) p.part_of(part);
  {
    std::unique_lock<std::mutex> hold(p.lock);
    p.ended.wait(hold, [&] { return p.pending == 0; });
  }
  for (const std::exception_ptr& e : p.failed)
    if (e) std::rethrow_exception(e);
}

}  // namespace tornev
