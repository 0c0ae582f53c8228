// vaskor: the free-surface potential-flow solver. Reads the solver input on
// standard input and prints its output on standard output.
#include <iostream>

#include "phases.hpp"
#include "shared/command_line.hpp"

int main(int argc, char** argv) {
  if (const auto status = shared::no_arguments(
          argc, argv, "usage: vaskor < INPUT",
          "reads the solver input (a case's .gNN file, written by tornev) on standard input and prints its output "
          "on standard output"))
    return *status;
  std::ios::sync_with_stdio(false);
  vaskor::State s(std::cin, std::cout);
  return vaskor::execute(s);
}
