/*
 * Reorders the points of a network through a separate buffer and leaves the result in both blocks,
 * so that a second call with the sizes exchanged can undo a transposition.
 */
#include <cstdlib>

#include "floating/placement/trim.hpp"

namespace tornev::placement {

void switch_network(const Coordinates& in, int idin, int idout, int ni, int nj, const Coordinates& out, int icode,
                    int jcode) {
  const bool kept = std::abs(icode) == 1 && std::abs(jcode) == 2;
  const bool exchanged = std::abs(icode) == 2 && std::abs(jcode) == 1;
  if (!kept && !exchanged) return;
  const int no_i = kept ? ni : nj, no_j = kept ? nj : ni, ld = kept ? idin : idout;
  // The input point of output point (k, l), 1-based in the flat blocks.
  auto source = [&](int k, int l) {
    int i = 0, j = 0;
    if (kept) {
      i = icode > 0 ? k : ni + 1 - k;
      j = jcode > 0 ? l : nj + 1 - l;
    } else {
      i = jcode > 0 ? l : ni + 1 - l;
      j = icode > 0 ? k : nj + 1 - k;
    }
    // With ni = idin = 2, nj = 3 and codes 2 and 1, output point (3, 1) comes from i = 1, j = 3,
    // flat position 5.
    return (j - 1) * static_cast<std::int64_t>(idin) + i;
  };
  auto at = [&](int k, int l) { return (l - 1) * static_cast<std::int64_t>(ld) + k; };
  for (int l = 1; l <= no_j; ++l)
    for (int k = 1; k <= no_i; ++k) {
      const std::int64_t s = source(k, l), o = at(k, l);
      out.x(o) = in.x(s);
      out.y(o) = in.y(s);
      out.z(o) = in.z(s);
    }
  // The copy back needs its own sweep, since writing to the input during the first would destroy
  // points still to be read.
  for (int l = 1; l <= no_j; ++l)
    for (int k = 1; k <= no_i; ++k) {
      const std::int64_t o = at(k, l);
      in.x(o) = out.x(o);
      in.y(o) = out.y(o);
      in.z(o) = out.z(o);
    }
}

}  // namespace tornev::placement
