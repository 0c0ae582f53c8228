// tornev: the panelization preprocessor. Reads the input deck on standard
// input, prints its progress on standard output and writes the case files.
#include <iostream>
#include <memory>

#include "phases.hpp"

int main() {
  std::ios::sync_with_stdio(false);
  auto t = std::make_unique<tornev::State>(std::cin, std::cout);
  return tornev::execute(*t);
}
