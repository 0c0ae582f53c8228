// Database networks and their files. A database network file holds one
// structured network of points: a first record "(2i5,10x,a)" with imax,
// jmax and a description of up to 60 characters in columns 21-80 (a hull
// file carries its deck-edge j-line in columns 11-15), then the imax*jmax
// points, one "(1p3e16.8)" record of x, y, z each, i fastest and j outer,
// which a free-format read takes back exactly.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "boats/vec3.hpp"
#include "shared/array.hpp"
#include "shared/grid.hpp"

namespace boats {

struct Network {
  std::string description;  // the network's name, at most 60 characters
  int freeboard = 0;        // hull only: the deck-edge j-line, written in columns 11-15; 0 writes none
  shared::Array<float, 2> x, y, z;

  Network() = default;
  // imax by jmax points at the origin; throws std::invalid_argument for a
  // description longer than 60 characters or a count below 1.
  Network(std::string description, int imax, int jmax);

  int imax() const { return static_cast<int>(x.extent(1)); }
  int jmax() const { return static_cast<int>(x.extent(2)); }
  void set(int i, int j, Vec3 p);
  Vec3 point(int i, int j) const;
  shared::ConstGrid grid() const;
};

// A network and the name of its file in the boat's folder.
struct NetworkFile {
  std::string name;
  Network network;
};

void write_network(std::ostream& os, const Network& n);

// Writes every network into its file in the folder, making the folder when
// it is missing. Throws std::runtime_error naming the path when a file
// cannot be written.
void write_network_files(const std::filesystem::path& folder, const std::vector<NetworkFile>& files);

}  // namespace boats
