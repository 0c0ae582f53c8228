// The hull and appendage networks handed in, and three grids derived from
// the hull, into the grid file "testnets.grd" of the working folder.
#include <fstream>

#include "floating/networks/grid_file.hpp"
#include "phases.hpp"
#include "shared/messages.hpp"

namespace tornev {

void testnets(State& t, const TestNets& n) {
  std::ofstream f("testnets.grd", std::ios::binary | std::ios::trunc);
  if (!f) shared::stop_with_line(t.out, " error in testnets: cannot write testnets.grd");
  shared::Printer out(f);
  constexpr std::string_view kFormat = "(1p6e13.5)";
  auto block = [&](const DumpNet& d) { grid_block(out, kFormat, d.imax, d.jmax, d.x, d.y, d.z); };
  const auto& l = t.logics;
  if (l.lhull) {
    const DumpNet& h = n.hull;
    block(h);
    grid_block(out, kFormat, h.imax - 1, h.jmax - 1, n.centroids[0], n.centroids[1], n.centroids[2]);
    const float s = 0.02f * n.length;
    grid_block(out, kFormat, h.imax, h.jmax, offset(h.x, s, n.normals[0]), offset(h.y, s, n.normals[1]),
               offset(h.z, s, n.normals[2]));
  }
  if (l.lkeel) block(n.keel);
  if (l.lbulb) block(n.bulb);
  if (l.lwing) block(n.wing);
  if (l.lrudr) block(n.rudder);
  if (l.lfrud) block(n.frud);
}

}  // namespace tornev
