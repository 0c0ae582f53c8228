// The interior of a parameter grid (uvtfi) or of a grid in space (xyztfi,
// algtfi) by transfinite interpolation, and the algebraic start grid on a
// surface network (partfi).
#include "shared/surface.hpp"
#include "tfi.hpp"

namespace shared {

void uvtfi(UV uv, int imax, int jmax, ConstEdgeParams e) {
  grid_detail::tfi_interior(e, imax, jmax, uv.u, uv.v);
}

void xyztfi(Grid g, ConstEdgeParams e) { grid_detail::tfi_interior(e, g.imax, g.jmax, g.x, g.y, g.z); }

void algtfi(Grid g, EdgeParams e) {
  xyzst(g, e);
  xyztfi(g, e);
}

int partfi(ConstGrid net, UV uv, Grid g, EdgeParams e) {
  uvst(uv, g.imax, g.jmax, e);
  uvtfi(uv, g.imax, g.jmax, e);
  const int nan_params = xyzuv(net, uv, g);
  xyzst(g, e);
  return nan_params;
}

}  // namespace shared
