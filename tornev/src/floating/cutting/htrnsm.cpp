// Where the waterline runs onto the transom, per side: the first hull grid
// i-line and the first waterline cut point on the transom edge, and, when
// the other side does not reach the transom, the last ones too, with the
// coordinates and hull parameters of the cut points found. A point is on
// the transom when its xsi reaches 0.999999 iihl.
#include "floating/cutting/cutting.hpp"

namespace tornev::cutting {

Waterline waterline_on_lines(State& t) {
  const int n = t.isizes.iohl;
  auto v = [&](Pointer a) { return t.reals(a.side(1), n, 2); };
  namespace p = ptr;
  return {v(p::mxwl), v(p::mywl), v(p::mzwl), v(p::mswl), v(p::mxswl), v(p::metwl)};
}

Waterline waterline_cuts(State& t) {
  const int n = t.isizes.idcuts;
  auto v = [&](Pointer a) { return t.reals(a.side(1), n, 2); };
  namespace p = ptr;
  return {v(p::mxiwl), v(p::myiwl), v(p::mziwl), v(p::msiwl), v(p::mxsiwl), v(p::metiwl)};
}

void htrnsm(State& t, const Waterline& lines, const Waterline& cuts) {
  auto& iw = t.iwtrln;
  auto& rw = t.rwtrln;
  const int nside = t.iconst.nside, iohl = t.isizes.iohl;
  std::int32_t& s = t.iconst.iside;
  for (s = 1; s <= nside; ++s) {
    iw.jtrnhl(1, s) = iw.jtrnhl(2, s) = 0;
    iw.itrnwl(1, s) = iw.itrnwl(2, s) = 0;
  }
  if (!t.logics.tran) return;
  const float h = 0.999999f * static_cast<float>(t.isizes.iihl);
  auto other = [nside](int side) { return nside + 1 - side; };
  auto store = [&](int end, int side, int k) {
    rw.xtran(end, side) = cuts.x(k, side);
    rw.ytran(end, side) = cuts.y(k, side);
    rw.ztran(end, side) = cuts.z(k, side);
    rw.xsitrn(end, side) = cuts.xsi(k, side);
    rw.etatrn(end, side) = cuts.eta(k, side);
  };

  for (s = 1; s <= nside; ++s)
    for (int i = 1; i <= iohl; ++i)
      if (lines.xsi(i, s) >= h) {
        iw.jtrnhl(1, s) = i;
        break;
      }
  for (s = 1; s <= nside; ++s) {
    if (!(iw.jtrnhl(1, s) > 0 && iw.jtrnhl(1, other(s)) == 0)) continue;
    for (int i = iohl; i >= iw.jtrnhl(1, s); --i)
      if (lines.xsi(i, s) >= h) {
        iw.jtrnhl(2, s) = i;
        break;
      }
  }
  for (s = 1; s <= nside; ++s)
    for (int k = 1; k <= t.isizes.ncuts(s); ++k)
      if (cuts.xsi(k, s) >= h) {
        iw.itrnwl(1, s) = k;
        store(1, s, k);
        break;
      }
  for (s = 1; s <= nside; ++s) {
    if (!(iw.itrnwl(1, s) > 0 && iw.itrnwl(1, other(s)) == 0)) continue;
    for (int k = t.isizes.ncuts(s); k >= iw.itrnwl(1, s); --k)
      if (cuts.xsi(k, s) >= h) {
        iw.itrnwl(2, s) = k;
        store(2, s, k);
        break;
      }
  }
}

}  // namespace tornev::cutting
