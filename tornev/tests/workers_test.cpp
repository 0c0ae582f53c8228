// The threads a step deals a loop out to: which iterations each part takes,
// the threads' reuse over many short loops, and what a part throws.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "driver/workers.hpp"

namespace tornev {
namespace {

struct Dealt {
  std::vector<int> part;  // of each iteration, -1 for none
  std::vector<std::thread::id> thread;
  int calls = 0;
};

Dealt deal(Workers& w, int parts, int first, int last) {
  Dealt d;
  const int n = std::max(0, last - first + 1);
  d.part.assign(static_cast<std::size_t>(n), -1);
  d.thread.resize(static_cast<std::size_t>(n));
  std::atomic<int> calls{0};
  auto body = [&](int i, int part) {
    const auto k = static_cast<std::size_t>(i - first);
    d.part[k] = part;
    d.thread[k] = std::this_thread::get_id();
    ++calls;
  };
  w.deal_out(parts, first, last, body);
  d.calls = calls;
  return d;
}

TEST(Workers, DealsContiguousPartsTheLongerFirst) {
  Workers w;
  for (const int n : {1, 2, 5, 17, 31})
    for (const int parts : {1, 2, 3, 4, 7, 40}) {
      SCOPED_TRACE("n " + std::to_string(n) + ", parts " + std::to_string(parts));
      const Dealt d = deal(w, parts, 2, n + 1);
      ASSERT_EQ(d.calls, n) << "every iteration once";
      const int used = std::min(parts, n);
      std::vector<int> size(static_cast<std::size_t>(used), 0);
      for (int k = 0; k < n; ++k) {
        ASSERT_GE(d.part[k], 0);
        ASSERT_LT(d.part[k], used);
        if (k > 0) {
          ASSERT_GE(d.part[k], d.part[k - 1]) << "parts in the order of the iterations";
        }
        ++size[static_cast<std::size_t>(d.part[k])];
        if (d.part[k] == 0) {
          EXPECT_EQ(d.thread[k], std::this_thread::get_id()) << "part 0 on the caller";
        } else {
          EXPECT_NE(d.thread[k], std::this_thread::get_id()) << "the other parts on threads of their own";
        }
      }
      for (int p = 0; p < used; ++p) EXPECT_EQ(size[p], n / used + (p < n % used ? 1 : 0)) << "part " << p;
    }
  EXPECT_EQ(deal(w, 3, 5, 4).calls, 0) << "an empty loop";
}

// Thousands of short loops, the parts changing: none lost or run twice (a
// wake-up missed would hang, one taken twice would count twice).
TEST(Workers, ManyShortLoopsOnTheSameThreads) {
  Workers w;
  std::vector<long> sum(8);
  for (int call = 0; call < 3000; ++call) {
    const int parts = 1 + call % 4;
    std::fill(sum.begin(), sum.end(), 0L);
    auto body = [&](int i, int part) { sum[static_cast<std::size_t>(part)] += i; };
    w.deal_out(parts, 1, 9, body);
    long total = 0;
    for (long s : sum) total += s;
    ASSERT_EQ(total, 45) << "call " << call;
  }
}

// Two sides at once, each dealing a loop of its own out: the inner loops
// run in order on their side's thread, every iteration once.
TEST(Workers, ALoopDealtOutFromAPartRunsOnThatPartsThread) {
  Workers w;
  std::vector<int> parts_of[2];
  std::thread::id side_thread[2], inner_thread[2];
  std::vector<long> sum(2, 0L);
  auto side = [&](int s, int) {
    const auto k = static_cast<std::size_t>(s - 1);
    side_thread[k] = std::this_thread::get_id();
    auto inner = [&](int i, int part) {
      sum[k] += i;
      parts_of[k].push_back(part);
      inner_thread[k] = std::this_thread::get_id();
    };
    w.deal_out(3, 1, 9, inner);
  };
  w.deal_out(2, 1, 2, side);
  for (std::size_t k = 0; k < 2; ++k) {
    EXPECT_EQ(sum[k], 45) << "side " << k + 1;
    EXPECT_EQ(parts_of[k], (std::vector<int>{0, 0, 0, 1, 1, 1, 2, 2, 2})) << "the inner loop's parts in order";
    EXPECT_EQ(inner_thread[k], side_thread[k]);
  }
  EXPECT_NE(side_thread[0], side_thread[1]);
  EXPECT_EQ(deal(w, 4, 1, 12).calls, 12) << "the threads serve on";
}

TEST(Workers, ThrowsTheLowestFailedPartsErrorOnceAllEnded) {
  Workers w;
  std::atomic<int> ran{0};
  auto body = [&](int i, int part) {
    ++ran;
    if (i == 4 && part > 0) throw std::runtime_error("part " + std::to_string(part));
    if (part == 3) throw std::runtime_error("part 3");
  };
  try {
    w.deal_out(4, 1, 12, body);
    FAIL() << "nothing thrown";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "part 1");
  }
  EXPECT_EQ(ran, 3 + 1 + 3 + 1) << "parts 0 and 2 ran to their ends, 1 and 3 stopped at their first";
  const Dealt after = deal(w, 4, 1, 12);
  EXPECT_EQ(after.calls, 12) << "the threads serve on";
}

}  // namespace
}  // namespace tornev
