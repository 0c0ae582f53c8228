// tornev: the panelization preprocessor. Reads the input deck on standard
// input, prints its progress on standard output and writes the case files.
#include <iostream>
#include <memory>

#include "phases.hpp"
#include "shared/command_line.hpp"

int main(int argc, char** argv) {
  if (const auto status = shared::no_arguments(
          argc, argv, "usage: tornev < DECK",
          "reads the input deck (docs/deck.md) on standard input, prints its progress on standard output and "
          "writes the case files; in iteration mode 2 ITERAC names the pass and IFORCE its force flag"))
    return *status;
  std::ios::sync_with_stdio(false);
  auto t = std::make_unique<tornev::State>(std::cin, std::cout);
  return tornev::execute(*t);
}
