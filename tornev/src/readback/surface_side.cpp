#include "readback/kernels.hpp"

namespace tornev {

SurfaceSide side_of(const SurfaceArrays& a, const shared::View<float, 3>& e, int s) {
  const std::int64_t ni = a.x.extent(1), nj = a.x.extent(2);
  const auto side = [&](const shared::View<float, 3>& v) { return shared::View2<float>(v.at(1, 1, s), ni, nj); };
  return {side(a.x), side(a.y), side(a.z), side(e)};
}

Transom transom_of(const State& t) {
  return {t.logics.lhull && t.logics.tran, t.iwtrln.jtrnhl, t.rwtrln.xtran, t.rwtrln.ytran, t.rwtrln.ztran};
}

}  // namespace tornev
