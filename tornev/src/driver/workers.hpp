// The threads a step deals a loop out to: a loop whose iterations write
// apart, in contiguous parts, the same bytes whatever the number of parts
// as long as each part's scratch is its own.
//
// The threads are started at the first loop that wants them and kept for
// the program's run: a loop dealt out here may be called thousands of
// times a pass and run for a fraction of a millisecond, too short to start
// threads for. Between loops a thread waits awake for a fifth of a
// millisecond, long enough to take the next loop of a step that deals out
// one after another at once, then sleeps: an idle thread that spun on
// would hold a core that a busy part may need.
#pragma once

#include <memory>

namespace tornev {

class Workers {
 public:
  Workers();
  ~Workers();
  Workers(const Workers&) = delete;
  Workers& operator=(const Workers&) = delete;

  // Calls body(i, part) for i = first..last, in `parts` contiguous parts
  // numbered from 0 (the first (last - first + 1) mod parts parts one
  // iteration longer), part 0 on the calling thread and each other on a
  // thread of its own (on the calling thread, after part 0, where no
  // thread can be had, and all on the calling thread when called from a
  // part of another loop). What a part throws is thrown once every part
  // has ended, the lowest part's first.
  template <class Body>
  void deal_out(int parts, int first, int last, Body& body) {
    run(parts, first, last, [](void* b, int i, int part) { (*static_cast<Body*>(b))(i, part); }, &body);
  }

 private:
  using Call = void (*)(void* body, int i, int part);
  void run(int parts, int first, int last, Call call, void* body);

  struct Loop;
  struct Pool;
  std::unique_ptr<Pool> pool_;
};

}  // namespace tornev
