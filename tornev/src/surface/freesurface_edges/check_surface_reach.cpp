// The free-surface extents against the hull: the outer boundary of the
// free surface is a half-ellipse about the reference point with semi-axes
// `xfwdfs` ahead, `xaftfs` behind and `zoutfs` out, and every row of the
// grid runs from the hull's waterline out to it. An ellipse that does not
// reach beyond the hull in each of these directions leaves no room for the
// grid: upright the solver's pass then overflows at its stern corner,
// heeled the outer edge cannot be built. Such extents are refused before
// the first data set, with the least value that reaches past the hull.
#include <algorithm>
#include <cmath>
#include <string>

#include "floating/networks/databases.hpp"
#include "phases.hpp"
#include "shared/messages.hpp"

namespace tornev {

namespace {

// A value as card 6 prints it, "(f10.4)", without its blanks.
std::string number(float v) {
  std::string s = shared::fmt("(f12.4)", v);
  s = s.substr(s.find_first_not_of(' '));
  s.pop_back();
  return s;
}

}  // namespace

void check_surface_reach(State& t) {
  if (!t.logics.lsurf || !t.logics.lhull) return;
  const auto& s = t.isizes;
  const shared::Grid hull = grid_at(t, ptr::mxihdb, ptr::myihdb, ptr::mzihdb, s.iihl, s.jihl);
  const WaterlineRecord& w = t.rwght.swlchr;
  float ahead = 0.0f, behind = 0.0f, out = 0.0f;
  for (int j = 1; j <= hull.jmax; ++j)
    for (int i = 1; i <= hull.imax; ++i) {
      ahead = std::max(ahead, w.xrp - hull.x(i, j));
      behind = std::max(behind, hull.x(i, j) - w.xrp);
      out = std::max(out, std::fabs(hull.z(i, j) - w.zrp));
    }
  const RConst& r = t.rconst;
  const bool lengths = t.iconst.ifsxlb == 1;
  const float unit = lengths ? r.xlboat : 1.0f;
  const char* units = lengths ? " boat lengths" : "";
  struct Reach {
    int value;
    const char* name;
    const char* direction;
    float extent, hull;
  };
  const Reach reach[] = {{1, "xfwdfs", "forward", -r.xfwdfs, ahead},
                         {2, "xaftfs", "aft", r.xaftfs, behind},
                         {3, "zoutfs", "outward", r.zoutfs, out}};
  bool short_of_hull = false;
  for (const Reach& e : reach) {
    if (e.extent > e.hull) continue;
    short_of_hull = true;
    t.out.line(" error ... GENERAL card 6 value " + std::to_string(e.value) + " (" + e.name + "): the free surface reaches " +
               number(e.extent / unit) + units + " " + e.direction +
               " of the centre of gravity, not beyond the hull, which reaches " + number(e.hull / unit) + units +
               "; give more than " + number(e.hull / unit));
  }
  if (short_of_hull) shared::stop_reported();
}

}  // namespace tornev
