// Blocks of a diagnostic grid file: a header "(2i5)" with imax and jmax,
// then the imax*jmax values of x, of y and of z, each a record group of its
// own, six values to a line. A count of zero or below still writes its
// header and three empty records.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "shared/records.hpp"

namespace tornev {

// The values of one coordinate: the first imax*jmax of a block (none for a
// count of zero or below).
using Values = std::span<const float>;

// One network handed to testnets: its coordinates and counts.
struct DumpNet {
  Values x, y, z;
  int imax = 0, jmax = 0;
};

// What testnets writes: the hull and the appendages, and per hull panel a
// centroid (or any three values), per hull point a vector that sets off a
// copy of the hull by 0.02 times the length.
struct TestNets {
  DumpNet hull, keel, bulb, wing, rudder, frud;
  Values centroids[3], normals[3];
  float length = 0;
};

void grid_block(shared::Printer& out, std::string_view format, int imax, int jmax, Values x, Values y, Values z);

// The values p + s*n, element by element.
std::vector<float> offset(Values p, float s, Values n);

}  // namespace tornev
