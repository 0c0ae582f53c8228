// The geometry section of the solver input: every network of the network
// table, in number order, as a header record and one line per point; then
// the file is closed and put in place.
#include <vector>

#include "phases.hpp"
#include "solver_files/solver_input/writer.hpp"

namespace tornev {

namespace {

using namespace solver_input;

// One network from its work-array grid: the rows j1 .. j2 of the points
// i1 .. i2, either range running downward (the header has checked that
// they lie in the grid).
void outnet(State& t, Writer& w, const Network& n) {
  const PointSource& p = n.source;
  const int d = decimals(t.lforms.ndlen);
  const auto x = t.reals(p.x.side(p.side), p.idim, p.jdim);
  const auto y = t.reals(p.y.side(p.side), p.idim, p.jdim);
  const auto z = t.reals(p.z.side(p.side), p.idim, p.jdim);
  w.record("geometry", {I("ni", n.ni), I("nj", n.nj), X(10), A(n.name)});
  std::vector<float> rx(static_cast<std::size_t>(n.ni)), ry(rx.size()), rz(rx.size());
  const int di = p.i2 >= p.i1 ? 1 : -1, dj = p.j2 >= p.j1 ? 1 : -1;
  for (int j = p.j1, row = 1; row <= n.nj; j += dj, ++row) {
    for (int i = p.i1, k = 0; k < n.ni; i += di, ++k) {
      rx[static_cast<std::size_t>(k)] = x(i, j);
      ry[static_cast<std::size_t>(k)] = y(i, j);
      rz[static_cast<std::size_t>(k)] = z(i, j);
    }
    w.points(n, d, rx.data(), ry.data(), rz.data(), n.ni, row);
    if (w.failed()) return;
  }
}

// A foil of a two-sided run as one section: the port face from the
// trailing edge forward to its second station, the mean of the two faces'
// leading-edge points, the starboard face from its second station aft.
void whole_foil(State& t, Writer& w, const Network& n) {
  const PointSource& p = n.source;
  const int io = p.idim, jo = p.jdim;
  const BothFaces x = foil_faces(t, p.x, io, jo), y = foil_faces(t, p.y, io, jo), z = foil_faces(t, p.z, io, jo);
  w.record("geometry", {I("ni", n.ni), I("nj", n.nj), X(10), A(n.name)});
  const int d = decimals(t.lforms.ndlen);
  std::vector<float> rx(static_cast<std::size_t>(n.ni)), ry(rx.size()), rz(rx.size());
  for (int j = 1; j <= jo; ++j) {
    for (int i = 1; i <= io - 1; ++i) {
      const auto k = static_cast<std::size_t>(i - 1);
      rx[k] = x(io + 1 - i, j, 1), ry[k] = y(io + 1 - i, j, 1), rz[k] = z(io + 1 - i, j, 1);
    }
    const auto le = static_cast<std::size_t>(io - 1);
    rx[le] = 0.5f * (x(1, j, 1) + x(1, j, 2));
    ry[le] = 0.5f * (y(1, j, 1) + y(1, j, 2));
    rz[le] = 0.5f * (z(1, j, 1) + z(1, j, 2));
    for (int i = io + 1; i <= 2 * io - 1; ++i) {
      const auto k = static_cast<std::size_t>(i - 1);
      rx[k] = x(i - io + 1, j, 2), ry[k] = y(i - io + 1, j, 2), rz[k] = z(i - io + 1, j, 2);
    }
    w.points(n, d, rx.data(), ry.data(), rz.data(), n.ni, j);
    if (w.failed()) return;
  }
}

}  // namespace

void networks(State& t) {
  Writer& w = writer(t);
  if (t.logics.lsurf) t.charvs.netnam(kSurf).assign("free-surface");
  w.line("network x,y,z coordinates");
  for (const Network& n : w.networks()) {
    if (w.failed()) return;
    if (n.source.whole_foil)
      whole_foil(t, w, n);
    else
      outnet(t, w, n);
  }
}

void clospc(State& t) { solver_input::writer(t).commit(); }

}  // namespace tornev
