// The transom patch of the hull at a trial attitude: its grid and outline
// from trdata, integrated by the hull integration up to the outline.
#include "statics/statics.hpp"
#include "work/scratch.hpp"

namespace tornev::statics {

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
  if (ntr <= 0) return false;
  Sweeps sweeps;
  m.add(trimhl0(t, patch, {out.x, out.y, out.z, out.u, out.v, ntr}, ref, sweeps), true);
  return true;
}

}  // namespace tornev::statics
