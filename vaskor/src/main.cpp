// vaskor: the free-surface potential-flow solver. Reads the solver input on
// standard input and prints its output on standard output; VASKOR_THREADS
// sets the threads it runs on (by default the CPUs it may run on).
#include <iostream>

#include "phases.hpp"
#include "threads/threads.hpp"

int main() {
  std::ios::sync_with_stdio(false);
  vaskor::State s(std::cin, std::cout);
  if (!vaskor::threads::take_from_environment(s)) return 2;
  return vaskor::execute(s);
}
