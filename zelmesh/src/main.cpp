// zelmesh: the mesh utility. Asks for a network file on standard input,
// smooths the network on its own surface and writes it to a second file.
#include <iostream>

#include "mesh/zelmesh.hpp"
#include "shared/command_line.hpp"

int main(int argc, char** argv) {
  if (const auto status = shared::no_arguments(
          argc, argv, "usage: zelmesh",
          "asks on standard input for a network file and for the file to write, one name a line, smooths the "
          "network on its own surface and writes it to the second"))
    return *status;
  zelmesh::State s(std::cin, std::cout);
  return zelmesh::execute(s);
}
