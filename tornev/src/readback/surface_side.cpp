/*
 * Bundles surface slabs and transom state into the smoothing's arguments.
 */
#include "readback/kernels.hpp"

namespace tornev {

SurfaceSide side_of(const SurfaceArrays& a, const shared::View<float, 3>& e, int s) {
  return {a.x.slab(s), a.y.slab(s), a.z.slab(s), e.slab(s)};
}

// The transom is on only when lhull and tran both hold.
Transom transom_of(const State& t) {
  return {t.logics.lhull && t.logics.tran, t.iwtrln.jtrnhl, t.rwtrln.xtran, t.rwtrln.ytran, t.rwtrln.ztran};
}

}  // namespace tornev
