/*
 * Answers the command line of a program that takes no arguments: an empty result means carry on, a
 * value is the exit status to end with.
 */
#include "shared/command_line.hpp"

#include <iostream>
#include <string_view>

namespace shared {

bool asks_for_help(int argc, const char* const* argv) {
  if (argc != 2) return false;
  const std::string_view a = argv[1];
  return a == "--help" || a == "-h";
}

std::optional<int> no_arguments(int argc, const char* const* argv, std::string_view usage, std::string_view about) {
  if (asks_for_help(argc, argv)) {
    std::cout << usage << '\n' << about << '\n';
    return 0;
  }
  if (argc <= 1) return std::nullopt;
  std::cerr << usage << '\n';
  return 2;
}

}  // namespace shared
