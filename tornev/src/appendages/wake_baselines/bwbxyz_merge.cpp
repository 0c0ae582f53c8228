// The bulb's own stations, nose to tail, merged into the new-station list:
// each lands between the two new stations that bracket its x, unless the
// bracket lies within a foil's root or the station lies within 1 % of the
// bracket's length of one of its ends. Where one lands the keel wake
// baseline takes a station at the same fraction of the bracket, so that
// station k of the one still belongs to station k of the other; the nose
// and the tail always take a station, their own or the nearer one. The
// keel wake baseline, the bulb wake baseline and their station indices are
// then written back.
#include <string>
#include <vector>

#include "appendages/wake_baselines/bwbxyz.hpp"

namespace tornev::baselines::detail {

namespace {

// The keel wake baseline while the bulb's stations go in.
struct Copy {
  std::vector<float> x, y, z, e, r;

  explicit Copy(const Baseline& k) {
    const auto n = static_cast<std::size_t>(k.n);
    for (auto [to, from] : {std::pair{&x, k.x}, {&y, k.y}, {&z, k.z}, {&e, k.e}, {&r, k.r}})
      to->assign(from.data(), from.data() + n);
  }
  // A station at index q (0-based) at the fraction f from station q - 1
  // to the station that was at q.
  void insert(std::size_t q, float f) {
    for (std::vector<float>* v : {&x, &y, &z, &e, &r}) {
      const float a = (*v)[q - 1], b = (*v)[q];
      v->insert(v->begin() + static_cast<std::ptrdiff_t>(q), a + f * (b - a));
    }
  }
};

// Bulb station m into new station k (1-based), or inserted before it.
void take(NewStations& s, const BulbBaseline& w, int m, int k) {
  const auto q = static_cast<std::size_t>(k - 1);
  s.x[q] = w.x(m), s.y[q] = w.y(m), s.z[q] = w.z(m), s.b[q] = w.b(m);
}
void insert(NewStations& s, const BulbBaseline& w, int m, int k) {
  const auto at = static_cast<std::ptrdiff_t>(k - 1);
  s.x.insert(s.x.begin() + at, w.x(m)), s.y.insert(s.y.begin() + at, w.y(m));
  s.z.insert(s.z.begin() + at, w.z(m)), s.b.insert(s.b.begin() + at, w.b(m));
}

}  // namespace

Step Trace::merge() {
  IConst& c = t.iconst;
  StationIndices idx = StationIndices::of(c);
  Copy copy(kwb);
  const int nose = c.ibwbfst, tail = c.ibwblst;
  int first = nose, last = tail;
  NewStations& s = fresh;
  auto xn = [&s](int k) { return s.x[static_cast<std::size_t>(k - 1)]; };
  for (int m = 2; m <= bwb.n - 1; ++m) {
    const float xb = bwb.x(m);
    // The bracket: N the last new station from 2 on (short of the last)
    // with every one up to it below xb; 1 when there is none.
    int nb = 1;
    if (s.n() >= 3 && xn(2) < xb) {
      nb = 2;
      while (nb + 1 <= s.n() - 1 && xn(nb + 1) < xb) ++nb;
    }
    bool in_foil = false;
    for (int foil : {kFr, kKl, kRd}) in_foil = in_foil || (nb >= idx.le(foil) && nb + 1 <= idx.te(foil));
    if (in_foil) {
      if (m == nose) {
        first = nb + 1 == idx.le(kFr) ? nb + 1 : nb;
        take(s, bwb, m, first);
      }
      if (m == tail) {
        last = nb == idx.te(kRd) ? nb : nb + 1;
        take(s, bwb, m, last);
      }
      continue;
    }
    // A bracket of no length takes no station; its nearer end is its first.
    const float span = xn(nb + 1) - xn(nb);
    const float f = span == 0.0f ? 0.0f : (xb - xn(nb)) / span;
    if (span != 0.0f && f > 0.01f && f < 0.99f) {
      insert(s, bwb, m, nb + 1);
      copy.insert(static_cast<std::size_t>(nb), f);
      idx.shift(nb + 1, 1);
      if (m == nose) first = nb + 1;
      if (m == tail) last = nb + 1;
    } else if (m == nose || m == tail) {
      const int k = f >= 0.5f ? nb + 1 : nb;
      take(s, bwb, m, k);
      if (m == nose) first = k;
      if (m == tail) last = k;
    }
  }

  const int n = s.n();
  if (n > kwb.room || n > bwb.room)
    return fail("merged wake baselines need more than ikwbmx = " + std::to_string(kwb.room) + " stations");
  for (int k = 1; k <= n; ++k) {
    const auto q = static_cast<std::size_t>(k - 1);
    kwb.x(k) = copy.x[q], kwb.y(k) = copy.y[q], kwb.z(k) = copy.z[q], kwb.r(k) = copy.r[q], kwb.e(k) = copy.e[q];
    bwb.x(k) = s.x[q], bwb.y(k) = s.y[q], bwb.z(k) = s.z[q], bwb.b(k) = s.b[q];
  }
  kwb.n = bwb.n = n;
  maps.axis.n = n;
  idx.put(c);
  c.ibwbfrle = c.ikwbfrle, c.ibwbfrte = c.ikwbfrte;
  c.ibwbklle = c.ikwbklle, c.ibwbklte = c.ikwbklte;
  c.ibwbrdle = c.ikwbrdle, c.ibwbrdte = c.ikwbrdte;
  c.ibwbfst = first;
  c.ibwblst = last;
  return Step::done;
}

}  // namespace tornev::baselines::detail
