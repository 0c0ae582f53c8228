// The keel wake baseline: the centreplane seam walked from the upstream to
// the downstream end of the domain with the foil roots in place of the
// seam points they cover, the roots re-spaced, the stations that do not
// advance thinned out.
#include <algorithm>
#include <string>

#include "shared/messages.hpp"
#include "appendages/wake_baselines/kwbxyz.hpp"

namespace tornev::baselines {

namespace {

Step fail(State& t, const std::string& text) { return fail_case(t, "kwbxyz", text); }

// Every present foil's root inserted exactly once (the junction step gives
// it one leading-edge entry); every station within the arrays' room.
Step check_walk(State& t, const detail::SeamWalk& w) {
  if (w.kwb.overflowed)
    return fail(t, "keel wake baseline needs more than ikwbmx = " + std::to_string(w.kwb.room) + " stations");
  for (int foil : {kFr, kKl, kRd}) {
    const std::string name(kFoilName[foil]);
    if (!w.nets.foil(foil).present) continue;
    if (w.inserted(foil) == 0) return fail(t, name + " root meets no segment of the centreplane seam");
    if (w.inserted(foil) > 1) return fail(t, name + " root meets the centreplane seam more than once");
  }
  return Step::done;
}

// Without a free surface the end points must enclose every other station:
// an ellipse whose extents do not reach beyond the hull would give a line
// that runs back upstream.
Step check_ends(State& t, const Baseline& kwb) {
  if (kwb.n < 3) return Step::done;
  float lo = kwb.x(2), hi = kwb.x(2);
  for (int q = 3; q < kwb.n; ++q) lo = std::min(lo, kwb.x(q)), hi = std::max(hi, kwb.x(q));
  if (kwb.x(1) < lo && kwb.x(kwb.n) > hi) return Step::done;
  return case_failed(t.out, "(a,a,f10.3,a,f10.3,a,f10.3,a,f10.3,a)", t.case_name(),
                     ": error in kwbxyz: the domain's ellipse ends at x =", kwb.x(1), " and", kwb.x(kwb.n),
                     ", within the seam's x =", lo, " to", hi, ": its extents do not reach beyond the hull");
}

}  // namespace

Step kwbxyz(State& t, const SeamNetworks& nets, Baseline& kwb) {
  t.out.line("subroutine kwbxyz:");
  const Logics& l = t.logics;
  StationIndices{}.put(t.iconst);
  kwb.n = 0;
  kwb.overflowed = false;
  detail::SeamWalk w{.nets = nets, .topol = t.itopol, .lsurf = l.lsurf, .kwb = kwb, .idx = {}, .inside = {}, .inserted = {}};
  if (l.lhull && l.lsurf) {
    w.with_surface();
  } else if (l.lhull) {
    EndPoints ends;
    if (end_points(t, ends) != Step::done) return Step::failed;
    w.without_surface(ends);
  }
  if (check_walk(t, w) != Step::done) return Step::failed;
  if (l.lhull && !l.lsurf && check_ends(t, kwb) != Step::done) return Step::failed;
  detail::respace_roots(nets, kwb, w.idx);
  detail::thin(kwb, w.idx, t.rconst.xlboat);
  w.idx.put(t.iconst);
  return Step::done;
}

}  // namespace tornev::baselines
