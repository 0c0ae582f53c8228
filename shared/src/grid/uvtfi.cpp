// The interior of a parameter grid by transfinite interpolation (uvtfi) and
// the algebraic start grid on a surface network (partfi).
#include "shared/surface.hpp"
#include "tfi.hpp"

namespace shared {

void uvtfi(UV uv, int imax, int jmax, ConstEdgeParams e) {
  grid_detail::tfi_interior(uv.u, uv.v, e, imax, jmax);
}

int partfi(ConstGrid net, UV uv, Grid g, EdgeParams e) {
  uvst(uv, g.imax, g.jmax, e);
  uvtfi(uv, g.imax, g.jmax, e);
  const int nan_params = xyzuv(net, uv, g);
  xyzst(g, e);
  return nan_params;
}

}  // namespace shared
