// The transom patch of the hull at a trial attitude: its grid and outline
// from trdata, integrated by the hull integration up to the outline.
#include <algorithm>

#include "statics/statics.hpp"
#include "work/scratch.hpp"

namespace tornev::statics {

namespace {

// An outline whose points all lie on one grid line in either direction
// (a transom drawn to a line, as a stern closed in its centreplane) wets
// no area of the patch.
bool encloses(const TransomOutline& out, int n) {
  float u0 = out.u(1), u1 = u0, v0 = out.v(1), v1 = v0;
  for (int k = 2; k <= n; ++k) {
    u0 = std::min(u0, out.u(k)), u1 = std::max(u1, out.u(k));
    v0 = std::min(v0, out.v(k)), v1 = std::max(v1, out.v(k));
  }
  return u1 > u0 && v1 > v0;
}

}  // namespace

bool transom(State& t, const shared::Point& ref, const Members& m) {
  const auto& s = t.isizes;
  const int n = s.jihl, mid = (n + 1) / 2, k = s.idcuts;
  Scratch sc(t);
  const shared::Grid patch{sc.reals(n, mid), sc.reals(n, mid), sc.reals(n, mid), n, mid};
  const TransomOutline out{sc.reals(k), sc.reals(k), sc.reals(k), sc.reals(k), sc.reals(k), sc.reals(k), k};
  sc.check("compute hull transom statics");
  const shared::ConstGrid hull{t.reals(ptr::mxchdb.side(1), s.iihl, s.jihl), t.reals(ptr::mychdb.side(1), s.iihl, s.jihl),
                               t.reals(ptr::mzchdb.side(1), s.iihl, s.jihl), s.iihl, s.jihl};
  const int ntr = trdata(t, hull, patch, out);
  if (ntr <= 0 || !encloses(out, ntr)) return false;
  Sweeps sweeps;
  m.add(trimhl0(t, patch, {out.x, out.y, out.z, out.u, out.v, ntr}, ref, sweeps), true);
  return true;
}

}  // namespace tornev::statics
