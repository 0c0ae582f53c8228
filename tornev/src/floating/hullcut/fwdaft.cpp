// The bow and stern points of every closed cut: points of the cut, found
// among those forward and aft of the middle of its length; at a bow, and at
// a stern that closes to a line as a bow does, the first of the cut's two
// points on that station.
#include <algorithm>
#include <cmath>

#include "floating/hullcut/hullcut.hpp"

namespace tornev {

namespace {

// Among the points of cut k on the given side of xmid (forward: x < xmid,
// aft: x > xmid), the first one nearest the keel line in girth; 0 when
// there is none.
int nearest_keel(const CutSet& cuts, int k, float xmid, float jc, bool forward) {
  int best = 0;
  float d = 0.0f;
  for (int m = 1; m <= cuts.n(k) - 1; ++m) {
    const float x = cuts.x(m, k);
    if (forward ? !(x < xmid) : !(x > xmid)) continue;
    const float dm = std::fabs(cuts.eta(m, k) - jc);
    if (best == 0 || dm < d) best = m, d = dm;
  }
  return best;
}

// The point forward (or aft) of xmid on the station i, the first of the
// nearest to it within 1.0e-6 i; 0 when no such point lies on it.
int on_station(const CutSet& cuts, int k, float xmid, int i, bool forward) {
  int best = 0;
  float d = 0.0f;
  const float station = static_cast<float>(i);
  for (int m = 1; m <= cuts.n(k) - 1; ++m) {
    const float x = cuts.x(m, k);
    if (forward ? !(x < xmid) : !(x > xmid)) continue;
    const float dm = std::fabs(cuts.xsi(m, k) - station);
    if (!(dm < 1.0e-6f * station)) continue;
    if (best == 0 || dm < d) best = m, d = dm;
  }
  return best;
}

}  // namespace

void fwdaft(int jihl, const CutSet& cuts, const CutEnds& ends, int stern_station) {
  const float jc = static_cast<float>((jihl + 1) / 2);
  for (int k = 1; k <= cuts.count(); ++k) {
    const int n = cuts.n(k);
    if (n < 1) continue;
    float lo = cuts.x(1, k), hi = cuts.x(1, k);
    for (int m = 2; m <= n; ++m) {
      lo = std::min(lo, cuts.x(m, k));
      hi = std::max(hi, cuts.x(m, k));
    }
    const float xmid = 0.5f * (lo + hi);
    int bow = on_station(cuts, k, xmid, 1, true);
    if (bow == 0) bow = nearest_keel(cuts, k, xmid, jc, true);
    int aft = stern_station > 0 ? on_station(cuts, k, xmid, stern_station, false) : 0;
    if (aft == 0) aft = nearest_keel(cuts, k, xmid, jc, false);
    // A cut of no length has no point forward or aft of its middle: both
    // ends fall on its first point.
    if (bow == 0) bow = 1;
    if (aft == 0) aft = 1;
    ends.set_bow(k, static_cast<float>(bow), cuts.point(bow, k));
    ends.set_aft(k, static_cast<float>(aft), cuts.point(aft, k));
  }
}

}  // namespace tornev
