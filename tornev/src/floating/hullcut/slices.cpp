// The plane cut of the placed hull database: every cut marched closed
// around the hull, oriented with its starboard half first, and given its
// bow and stern points. A failed march reports what stopped it and the
// state it stopped in.
#include <algorithm>
#include <cmath>
#include <utility>

#include "floating/hullcut/hslice.hpp"
#include "shared/messages.hpp"

namespace tornev {

namespace {

const char* failure_text(MarchFailure f) {
  switch (f) {
    case MarchFailure::no_start:
      return " no starting intersection was found";
    case MarchFailure::stuck_start:
      return " stuck above start of offsets";
    case MarchFailure::stuck_end:
      return " stuck above end of offsets";
    case MarchFailure::transom_port:
      return " ran into transom on starboard, cannot leave on port";
    case MarchFailure::transom_star:
      return " ran into transom on port, cannot leave on starboard";
    case MarchFailure::transom_level:
      return " ran into transom, but not entered on star or port";
    default:
      return "";
  }
}

// The failure's line, then the points stored so far and the panel the
// march stood on with its corners in the network.
}  // namespace

void report_march(State& t, HullDatabase db, const CutSet& cuts, int k, float p, const March& m) {
  auto& out = t.out;
  const std::string_view name = t.case_name();
  switch (m.failure()) {
    case MarchFailure::no_exit:
      out.write("(1x,2a)", name, ": error ... failed to complete waterline cut");
      break;
    case MarchFailure::capacity:
      capacity_exceeded(t, cuts.idc());
      break;
    default:
      out.write("(1x,3a)", name, ": error in hslice,", failure_text(m.failure()));
      break;
  }
  out.write("(1x,2a)", name, ":");
  out.write("(a,i5,e16.8)", "hull slice at i,ptocut=", k, p);
  out.write("(2a)", "   ii            xcut            ycut            zcut", "          xsicut          etacut");
  for (int n = 1; n <= m.points(); ++n)
    out.write("(i5,5e16.8)", n, cuts.x(n, k), cuts.y(n, k), cuts.z(n, k), cuts.xsi(n, k), cuts.eta(n, k));
  out.line();
  out.write("(a,i5,a,i5,a,i5)", "ipan=", m.ipan(), " jpan=", m.jpan(), " nsold=", m.nsold());
  out.line();
  out.line("   ij              xc              yc              zc");
  // Before a start no panel has been entered: no corners.
  if (m.failure() == MarchFailure::no_start) return;
  const int ci[4] = {m.ipan(), m.ipan() + 1, m.ipan() + 1, m.ipan()};
  const int cj[4] = {m.jpan(), m.jpan(), m.jpan() + 1, m.jpan() + 1};
  for (int c = 0; c < 4; ++c)
    if (ci[c] >= 1 && ci[c] <= db.imax && cj[c] >= 1 && cj[c] <= db.jmax)
      out.write("(i5,3e16.8)", 1, db.x(ci[c], cj[c]), db.y(ci[c], cj[c]), db.z(ci[c], cj[c]));
}

namespace {

// The girth parameter where the cut crosses the plane x = xmid on segment
// (m, m + 1), when it does.
bool mid_crossing(const CutSet& cuts, int k, int m, float xmid, float xlboat, float& eta) {
  const float x0 = cuts.x(m, k), x1 = cuts.x(m + 1, k);
  if (!(std::fabs(x1 - x0) > 1.0e-6f * xlboat && (xmid - x1) * (xmid - x0) <= 0.0f)) return false;
  eta = cuts.eta(m, k) + (xmid - x0) / (x1 - x0) * (cuts.eta(m + 1, k) - cuts.eta(m, k));
  return true;
}

// The reversed cut keeps its parameter rising from 0 at its new first
// point to 1 at its new last.
}  // namespace

void orient_cut(const CutSet& cuts, int k, float xlboat) {
  const int n = cuts.n(k);
  float lo = cuts.x(1, k), hi = cuts.x(1, k);
  for (int m = 2; m <= n; ++m) {
    lo = std::min(lo, cuts.x(m, k));
    hi = std::max(hi, cuts.x(m, k));
  }
  const float xmid = 0.5f * (lo + hi);
  float eta1 = 0.0f, eta2 = 0.0f;
  int m1 = 0, m2 = 0;
  for (int m = 1; m <= n - 1 && m1 == 0; ++m)
    if (mid_crossing(cuts, k, m, xmid, xlboat, eta1)) m1 = m;
  for (int m = n - 1; m >= 1 && m2 == 0; --m)
    if (mid_crossing(cuts, k, m, xmid, xlboat, eta2)) m2 = m;
  if (m1 == 0 || m2 == 0 || eta2 > eta1) return;
  for (int m = 1; m <= n / 2; ++m) {
    const CutPoint a = cuts.point(m, k), b = cuts.point(n + 1 - m, k);
    cuts.set(m, k, b);
    cuts.set(n + 1 - m, k, a);
  }
  for (int m = 1; m <= n; ++m) cuts.s(m, k) = 1.0f - cuts.s(m, k);
}

void capacity_exceeded(State& t, int idc) {
  t.out.write("(3a,i5,a)", " error cutting waterline,", " array dimension exceeded", " ( idc =", idc, " )");
}

bool closed_stern(HullDatabase db, float xlboat) {
  const int i = db.imax, jihl = db.jmax;
  if (i < 1 || jihl < 1) return false;
  for (int j = 1; j <= (jihl + 1) / 2; ++j) {
    const int m = jihl + 1 - j;
    const float dx = db.x(i, m) - db.x(i, j), dy = db.y(i, m) - db.y(i, j), dz = db.z(i, m) - db.z(i, j);
    if (!(std::sqrt(dx * dx + dy * dy + dz * dz) <= kTransomWidth * xlboat)) return false;
  }
  return true;
}

Step hslice(State& t, HullDatabase db, std::span<const float> ptocut, const CutSet& cuts) {
  const float xlboat = t.rconst.xlboat;
  const int nslice = static_cast<int>(ptocut.size());
  const bool closed = closed_stern(db, xlboat);
  for (int k = 1; k <= nslice; ++k) {
    const float p = ptocut[static_cast<std::size_t>(k - 1)];
    March m(db, cuts, k, p, xlboat, closed);
    bool going = m.start();
    while (going && !m.closed()) going = m.step();
    if (!going) {
      report_march(t, db, cuts, k, p, m);
      return Step::failed;
    }
  }
  for (int k = 1; k <= nslice; ++k) orient_cut(cuts, k, xlboat);
  return Step::done;
}

Step slices(State& t, HullDatabase db, std::span<const float> ptocut, const CutSet& cuts, const CutEnds& ends) {
  if (hslice(t, db, ptocut, cuts) == Step::failed) {
    t.out.write("(1x,2a)", t.case_name(), ": exiting slices due to error in hslice");
    return Step::failed;
  }
  fwdaft(db.jmax, cuts, ends, closed_stern(db, t.rconst.xlboat) ? db.imax : 0);
  return Step::done;
}

}  // namespace tornev
