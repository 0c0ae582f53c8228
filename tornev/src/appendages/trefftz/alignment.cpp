#include "appendages/trefftz/alignment.hpp"

#include <algorithm>
#include <vector>

namespace tornev::trefftz {

int not_rising(ConstStations s, int n) {
  if (n < 2) return 1;
  for (int j = 1; j < n; ++j)
    if (!(s(j + 1) > s(j))) return j;
  return 0;
}

int first_midpoint_beyond(ConstStations s, int n, float tip) {
  for (int j = 1; j <= n - 1; ++j)
    if ((s(j) + s(j + 1)) * 0.5f > tip) return j;
  return 0;
}

void blend(Stations s, int n, int m, float target) {
  const float sm = s(m), s1 = s(1), sn = s(n), d = target - sm;
  for (int j = 1; j <= n; ++j) {
    const float t = j < m ? (s(j) - s1) / (sm - s1) : (s(j) - sn) / (sm - sn);
    s(j) = s(j) + (3.0f * t * t - 2.0f * t * t * t) * d;
  }
}

bool blend_rises(ConstStations s, int n, int m, float target) {
  std::vector<float> v(s.data(), s.data() + n);
  blend(Stations(v.data(), n), n, m, target);
  return not_rising(Stations(v.data(), n), n) == 0;
}

void map_onto(ConstStations a, int m, Stations b, float b1, float bt) {
  for (int j = 1; j <= m; ++j) b(j) = (a(j) - a(1)) / (a(m) - a(1)) * (bt - b1) + b1;
}

float redistributed(ConstStations line, int tip, ConstStations w, int n, int j) {
  const float t = (w(j) - w(1)) / (w(n) - w(1));
  return line(1) + t * (line(tip) - line(1));
}

TipAlignment align_tips(Stations k, int& jokl, Stations r, int& jord) {
  using Case = TipAlignment::Case;
  using Outcome = TipAlignment::Outcome;
  const float kt = k(jokl), rt = r(jord), r1 = r(1);
  // The rudder's tip inside the keel's span: the keel station nearest it
  // moves onto it, and the rudder takes the keel's stations up to there.
  const int jrudr = first_midpoint_beyond(k, jokl, rt);
  if (jrudr >= 1) {
    if (jrudr == 1) return {Case::inboard, Outcome::one_station, 1};
    // A rudder of fewer stations than that takes the deepest keel station
    // it has one for: keel station jord moves onto the rudder's tip, and the
    // keel's stations beyond it close up between the two tips, as long as
    // they still rise.
    const int m = std::min(jrudr, jord);
    if (m < jrudr && !blend_rises(k, jokl, m, rt)) return {Case::inboard, Outcome::too_few, jrudr};
    blend(k, jokl, m, rt);
    map_onto(k, m, r, r1, rt);
    jord = m;
    return {Case::inboard, Outcome::aligned, m};
  }
  // Otherwise the rudder takes all the keel's stations; beyond the keel's
  // tip its station nearest that tip moves onto it and the keel takes the
  // rudder's stations up to there.
  const int jkeel = first_midpoint_beyond(r, jord, kt);
  const Case kase = jkeel == 0 ? Case::coincident : Case::outboard;
  if (jord < jokl) return {kase, Outcome::too_few, jokl};
  map_onto(k, jokl, r, r1, rt);
  if (kase == Case::coincident) {
    jord = jokl;
    return {kase, Outcome::aligned, 0};
  }
  const int m = first_midpoint_beyond(r, jokl, kt);
  if (m == 0) {
    jord = jokl;
    return {kase, Outcome::aligned, 0};
  }
  if (m == 1) return {kase, Outcome::one_station, 1};
  jord = jokl;
  blend(r, jord, m, kt);
  map_onto(r, m, k, k(1), kt);
  jokl = m;
  return {kase, Outcome::aligned, m};
}

FrudFit fit_frud(ConstStations k, int jokl, Stations f, int& jofr) {
  using Case = FrudFit::Case;
  using Outcome = FrudFit::Outcome;
  const float f1 = f(1), ft = f(jofr), kt = k(jokl);
  const int jfrud = first_midpoint_beyond(k, jokl, ft);
  if (jfrud == 0) {
    if (first_midpoint_beyond(f, jofr, kt) != 0) return {Case::coincident, Outcome::deeper, 0};
    if (jofr < jokl) return {Case::coincident, Outcome::too_few, jokl};
    map_onto(k, jokl, f, f1, ft);
    jofr = jokl;
    return {Case::coincident, Outcome::fitted, 0};
  }
  // Fewer stations than jfrud cannot follow the keel's: its stations are
  // the keel's mapped onto its own span, and the keel's, which the rudder
  // follows, are not moved for it, so keel stations 1 to jofr would be
  // stretched over the whole forward rudder, its wake's strips meeting the
  // keel's leading edge between the keel's stations.
  if (jofr < jfrud) return {Case::inboard, Outcome::too_few, jfrud};
  if (jfrud == 1) return {Case::inboard, Outcome::one_station, 1};
  map_onto(k, jfrud, f, f1, ft);
  jofr = jfrud;
  return {Case::inboard, Outcome::fitted, jfrud};
}

}  // namespace tornev::trefftz
