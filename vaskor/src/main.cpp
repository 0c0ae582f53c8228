// vaskor: the free-surface potential-flow solver. Reads the solver input on
// standard input and prints its output on standard output.
#include <iostream>

#include "phases.hpp"

int main() {
  std::ios::sync_with_stdio(false);
  vaskor::State s(std::cin, std::cout);
  return vaskor::execute(s);
}
