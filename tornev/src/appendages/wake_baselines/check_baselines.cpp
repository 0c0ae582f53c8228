// The check of what the wakes rely on in the wake baselines: the counts
// within the arrays, every present foil's root its io stations and an
// absent foil's indices 0, x never decreasing, every value a finite
// number, and with a bulb one station list for both baselines.
#include <cmath>
#include <string>

#include "appendages/wake_baselines/baselines.hpp"

namespace tornev::baselines {

namespace {

std::string num(int v) { return std::to_string(v); }

// The first breach, or "" when there is none.
std::string breach(const State& t, const Baseline& k, const BulbBaseline* b) {
  if (k.n < 0 || k.n > k.room) return "nkwb = " + num(k.n) + " outside 0 to ikwbmx = " + num(k.room);
  const StationIndices idx = StationIndices::of(t.iconst);
  for (const Appendage& f : kFoils) {
    const int foil = f.index + kFr;
    const std::string name(f.word);
    const int le = idx.le(foil), te = idx.te(foil), n = t.isizes.*f.io;
    if (!(t.logics.*f.present)) {
      if (le != 0 || te != 0) return name + " is absent but has root stations " + num(le) + " to " + num(te);
      continue;
    }
    if (le < 1 || te > k.n || te - le + 1 != n)
      return name + " root at stations " + num(le) + " to " + num(te) + " of " + num(k.n) + ", not its " + num(n) +
             " chordwise points";
  }
  for (int q = 1; q <= k.n; ++q) {
    for (float v : {k.x(q), k.y(q), k.z(q), k.e(q), k.r(q)})
      if (!std::isfinite(v)) return "station " + num(q) + " of the keel wake baseline is not a finite number";
    if (q > 1 && k.x(q) < k.x(q - 1))
      return "station " + num(q) + " of the keel wake baseline lies upstream of station " + num(q - 1);
  }
  if (b == nullptr) return "";
  if (b->n != k.n) return "nbwb = " + num(b->n) + " differs from nkwb = " + num(k.n);
  const IConst& c = t.iconst;
  const std::int32_t bulb[] = {c.ibwbfrle, c.ibwbfrte, c.ibwbklle, c.ibwbklte, c.ibwbrdle, c.ibwbrdte};
  for (int m = 1; m <= 6; ++m)
    if (bulb[m - 1] != idx.v(m + 2))
      return "bulb wake baseline station index " + num(bulb[m - 1]) + " differs from the keel's " + num(idx.v(m + 2));
  for (int q = 1; q <= b->n; ++q)
    for (float v : {b->x(q), b->y(q), b->z(q), b->b(q)})
      if (!std::isfinite(v)) return "station " + num(q) + " of the bulb wake baseline is not a finite number";
  return "";
}

}  // namespace

Step check_baselines(State& t, const Baseline& kwb, const BulbBaseline* bwb) {
  const std::string what = breach(t, kwb, bwb);
  if (what.empty()) return Step::done;
  return fail_case(t, "wbases", what);
}

}  // namespace tornev::baselines
