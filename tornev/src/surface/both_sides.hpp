// The two sides of a grid whose steps read and write their own side's
// arrays alone, run at once: the results are the same bytes as one side
// after the other.
#pragma once

#include <exception>
#include <sstream>
#include <system_error>
#include <thread>

#include "shared/records.hpp"

namespace tornev {

// A side's printed lines, kept while the sides run and printed afterwards
// in the order of the sides.
struct KeptLines {
  std::ostringstream text;
  shared::Printer out{text};

  void print(shared::Printer& to) const { to.stream() << text.str(); }
};

// Runs side(1) and side(2): at once on two threads when `threads` is 2 or
// more (and a thread can be had), else side 1 and then, unless side(1)
// returned false, side 2. What a side throws is thrown once both have
// ended, side 1's first.
template <class Side>
void both_sides(int threads, Side side) {
  if (threads < 2) {
    if (side(1)) side(2);
    return;
  }
  std::exception_ptr second;
  std::thread other;
  try {
    other = std::thread([&] {
      try {
        side(2);
      } catch (...) {
        second = std::current_exception();
      }
    });
  } catch (const std::system_error&) {
    // No thread to be had: one side after the other.
    if (side(1)) side(2);
    return;
  }
  try {
    side(1);
  } catch (...) {
    other.join();
    throw;
  }
  other.join();
  if (second) std::rethrow_exception(second);
}

}  // namespace tornev
