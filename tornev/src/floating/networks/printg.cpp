// Writing networks as blocks of a grid file for a grid viewer.
#include <algorithm>

#include "floating/networks/grid_file.hpp"
#include "phases.hpp"

namespace tornev {

void grid_block(shared::Printer& out, std::string_view format, int imax, int jmax, Values x, Values y, Values z) {
  out.write("(2i5)", imax, jmax);
  // Counts below 1 are caught before the cast, which would turn a negative int into a huge size;
  // the header still shows them.
  const std::size_t n = imax > 0 && jmax > 0 ? static_cast<std::size_t>(imax) * static_cast<std::size_t>(jmax) : 0;
  // All x, then all y, then all z, each cut to the block's n values.
  for (Values v : {x, y, z}) out.write_list(format, shared::FList(v.first(std::min(n, v.size()))));
}

// Shifts one coordinate per call; n needs at least p.size() values, since p alone bounds the loop.
std::vector<float> offset(Values p, float s, Values n) {
  std::vector<float> v(p.size());
  for (std::size_t k = 0; k < p.size(); ++k) v[k] = p[k] + s * n[k];
  return v;
}

void printg(shared::Printer& out, Values x, Values y, Values z, int imax, int jmax) {
  grid_block(out, "(1p6e13.5)", imax, jmax, x, y, z);
}

}  // namespace tornev
