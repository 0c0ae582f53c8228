// vaskor: the free-surface potential-flow solver. Reads the solver input on
// standard input and prints its output on standard output; VASKOR_THREADS
// sets the threads it runs on (by default the CPUs it may run on).
#include <iostream>

#include "phases.hpp"
#include "shared/command_line.hpp"
#include "threads/threads.hpp"

int main(int argc, char** argv) {
  if (const auto status = shared::no_arguments(
          argc, argv, "usage: vaskor < INPUT",
          "reads the solver input (a case's .gNN file, written by tornev) on standard input and prints its output "
          "on standard output"))
    return *status;
  std::ios::sync_with_stdio(false);
  vaskor::State s(std::cin, std::cout);
  if (!vaskor::threads::take_from_environment(s)) return 2;
  return vaskor::execute(s);
}
