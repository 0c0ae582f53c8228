// One face of a foil or wing grid smoothed on its database: the
// Thomas-Middlecoff controls of its edges and a fixed number of ramped
// sweeps of the surface parameters.
#include "appendages/appendage_grids/appendage_grids.hpp"
#include "appendages/appendage_grids/ramp.hpp"

namespace tornev::appendage {

Smoothing foilgrid(shared::Printer& out, shared::ConstGrid db, const Face& f, const SmoothingWork& w) {
  const int ni = f.grid.imax, nj = f.grid.jmax;
  const Ramp r(15.0f, 0.375f, ni, nj);
  Smoothing s;
  s.itertm = r.sweeps;
  if (s.itertm <= 0) return s;
  // The controls need three points across each direction; without an
  // interior point nothing moves.
  if (ni >= 3 && nj >= 3) {
    shared::tandm(f.grid, w.e, w.c);
    s.res = r.run([&](int k, float omega) { return shared::uvsolv(db, f.uv, f.grid, w.c, omega, k); });
  }
  out.write("(a,i5,2e13.5)", " itertm,resrms,resmax=", s.itertm, s.res.resrms, s.res.resmax);
  return s;
}

}  // namespace tornev::appendage
