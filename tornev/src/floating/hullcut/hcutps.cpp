// The closed cuts rebuilt as open polylines of one side each: cut open at
// the quarter mark of the other side's half, run around the bow point,
// along the side's own half to the stern point and around the stern back
// to the mark, and measured again so that the bow point has the parameter
// 0 and the stern point 1.
#include <algorithm>

#include "floating/hullcut/hullcut.hpp"
#include "shared/arc.hpp"

namespace tornev {

namespace {

// The rebuilt cut as it is collected, within the room of the list and of
// the cut's column.
struct Assembly {
  const CutSet& cuts;
  int k;
  const CutList& list;
  int room;
  int count = 0;
  bool full = false;

  void take(const CutPoint& p) {
    if (count + 1 > room) {
      full = true;
      return;
    }
    list.set(++count, p);
  }
  void take(int m) { take(cuts.point(m, k)); }
};

}  // namespace

Step rebuild_side(const CutSet& cuts, int k, const CutEnds& ends, int side, const CutList& work) {
  const int m = cuts.n(k);
  auto s = [&](int q) { return cuts.s(q, k); };
  const int i0 = static_cast<int>(ends.sbow(k));
  const float f = ends.sbow(k) - static_cast<float>(i0);
  const float t1 = i0 < m ? s(i0) + f * (s(i0 + 1) - s(i0)) : s(i0) + f * (s(i0 + 1 - m) + 1.0f - s(i0));
  const int i4 = static_cast<int>(ends.saft(k));
  const float t2 = s(i4) + (ends.saft(k) - static_cast<float>(i4)) * (s(i4 + 1) - s(i4));
  auto wrap = [m](int q) { return q > m ? q - m : q; };

  Assembly a{cuts, k, work, std::min(work.capacity(), cuts.idc())};
  CutPoint bow = ends.bow(k), aft = ends.aft(k);
  bow.s = t1;
  aft.s = t2;
  int c1 = 0, c2 = 0;
  if (side == 1) {
    if (t1 < 0.5f) {
      for (int q = m; q >= i0 + 1; --q)
        if (s(q) < 0.25f) a.take(q);
    } else {
      for (int q = m; q >= 1; --q)
        if (s(q) < 0.25f) a.take(q);
      for (int q = m; q >= i0 + 1; --q) a.take(q);
    }
    a.take(bow);
    c1 = a.count;
    const int j = i0 > i4 ? i0 : i0 + m;
    for (int q = j; q >= i4 + 1; --q) a.take(wrap(q));
    a.take(aft);
    c2 = a.count;
    for (int q = i4; q >= 1; --q)
      if (s(q) > 0.25f) a.take(q);
  } else {
    if (t1 > 0.5f) {
      for (int q = 1; q <= i0; ++q)
        if (s(q) > 0.75f) a.take(q);
    } else {
      for (int q = 1; q <= m; ++q)
        if (s(q) > 0.75f) a.take(q);
      for (int q = 1; q <= i0; ++q) a.take(q);
    }
    a.take(bow);
    c1 = a.count;
    const int j = i4 > i0 ? i4 : i4 + m;
    for (int q = i0 + 1; q <= j; ++q) a.take(wrap(q));
    a.take(aft);
    c2 = a.count;
    for (int q = i4 + 1; q <= m; ++q)
      if (s(q) < 0.75f) a.take(q);
  }
  if (a.full) return Step::failed;

  const int r = a.count;
  for (int q = 1; q <= r; ++q) cuts.set(q, k, work.point(q));
  cuts.n(k) = r;
  const std::span<float> sc = first_n(cuts.s, k, r);
  shared::arc3(first_n(cuts.x, k, r), first_n(cuts.y, k, r), first_n(cuts.z, k, r), sc);
  shared::arcn(sc);
  const float lo = cuts.s(c1, k), span = cuts.s(c2, k) - lo;
  // Two coincident end points leave no stretch to scale to 1: the
  // parameters then only start from 0 at the bow point.
  for (int q = 1; q <= r; ++q) cuts.s(q, k) = span != 0.0f ? (cuts.s(q, k) - lo) / span : cuts.s(q, k) - lo;
  return Step::done;
}

Step hcutps(State& t, const HullSlices& h, const CutList& work) {
  for (int side = 1; side <= 2; ++side) {
    t.iconst.iside = side;
    const CutSet cuts = h.side(side);
    const CutEnds ends = h.ends_side(side);
    for (int l = 1; l <= h.iohl; ++l) {
      if (rebuild_side(cuts, l, ends, side, work) == Step::failed) {
        capacity_exceeded(t, cuts.idc());
        return Step::failed;
      }
    }
  }
  return Step::done;
}

}  // namespace tornev
