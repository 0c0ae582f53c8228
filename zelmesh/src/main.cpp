// zelmesh: the mesh utility. Asks for a network file on standard input,
// smooths the network on its own surface and writes it to a second file.
#include <iostream>

#include "mesh/zelmesh.hpp"

int main() {
  zelmesh::State s(std::cin, std::cout);
  return zelmesh::execute(s);
}
