// The interior of a parameter grid by transfinite interpolation (uvtfi) and
// the algebraic start grid on a surface network (partfi).
#include "shared/surface.hpp"
#include "tfi.hpp"

namespace shared {

void uvtfi(UV uv, int imax, int jmax, ConstEdgeParams e) {
  for (int j = 2; j <= jmax - 1; ++j) {
    for (int i = 2; i <= imax - 1; ++i) {
      const grid_detail::Blend b =
          grid_detail::blend(e.sss(i, 1), e.sss(i, 2), e.ttt(j, 1), e.ttt(j, 2));
      uv.u(i, j) = grid_detail::tfi(uv.u, i, j, imax, jmax, b);
      uv.v(i, j) = grid_detail::tfi(uv.v, i, j, imax, jmax, b);
    }
  }
}

int partfi(ConstGrid net, UV uv, Grid g, EdgeParams e) {
  uvst(uv, g.imax, g.jmax, e);
  uvtfi(uv, g.imax, g.jmax, e);
  const int nan_params = xyzuv(net, uv, g);
  xyzst(g, e);
  return nan_params;
}

}  // namespace shared
