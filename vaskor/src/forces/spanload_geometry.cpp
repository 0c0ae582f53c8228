// The geometry of a span-load network: leading and trailing edges of its
// stations, the planform normal and area, the w and p axes, and the
// network's force normal to the planform.
#include <algorithm>

#include "forces/forces.hpp"

namespace vaskor::forces {

namespace {

// Derives the planform of one span-load network from its corner points and integrated loads. The
// edge stations come first, then the planform normal from the end stations, the projected area,
// and the edges in w and p axes; each step reads what the one before left in s.post or the
// Planform. The network's force sums, and for closed sections the panel normals in enxp, enyp and
// enzp, must already have been set by integrate_network.
Vec3 point(const State& s, CornerRef r) { return corner(s, r.k, r.c); }

// The leading edge of a closed section at station j: the grid point after
// the first half of the line's panels, met from both of its panels.
Vec3 closed_leading_edge(const State& s, int n, int j) {
  const int ncol = s.nets.ncol(n);
  // With ten rows m is 5, and the leading edge is grid row 6, shared by panels 5 and 6. An odd
  // count rounds down: five rows give row 3.
  const int m = s.nets.nrow(n) / 2;
  const int col = j <= ncol ? j : ncol;
  // Station ncol + 1 has no column of its own, so it is read from the far side of the last column,
  // corners 3 and 4 in place of 2 and 1.
  const int before = j <= ncol ? 2 : 3, after = j <= ncol ? 1 : 4;
  const Vec3 b = corner(s, panel(s, n, m + 1, col), after);
  // A single row has no panel before the point, so one corner has to do.
  if (m < 1) return b;
  return 0.5f * (corner(s, panel(s, n, m, col), before) + b);
}

void set_station(R1& x, R1& y, R1& z, int j, Vec3 v) {
  x(j) = v.x;
  y(j) = v.y;
  z(j) = v.z;
}

Vec3 station(const R1& x, const R1& y, const R1& z, int j) { return {x(j), y(j), z(j)}; }

// With two faces the grid line starts and ends at the trailing edge, so the mean of its end points
// closes a small gap there. Otherwise the line runs from leading to trailing edge.
void edges(State& s, int n, int nface) {
  auto& m = s.post;
  const int nrow = s.nets.nrow(n), ncol = s.nets.ncol(n);
  for (int j = 1; j <= ncol + 1; ++j) {
    const Vec3 first = point(s, grid_point(s, n, 1, j));
    const Vec3 last = point(s, grid_point(s, n, nrow + 1, j));
    if (nface == 2) {
      set_station(m.xte, m.yte, m.zte, j, 0.5f * (first + last));
      set_station(m.xle, m.yle, m.zle, j, closed_leading_edge(s, n, j));
    } else {
      set_station(m.xle, m.yle, m.zle, j, first);
      set_station(m.xte, m.yte, m.zte, j, last);
      // Flattening both edges to z = 0 makes the planform normal point along z, whatever the
      // camber or height of the sheet.
      m.zle(j) = 0.0f;
      m.zte(j) = 0.0f;
    }
  }
}

// The unit normal of the planform from its two reference stations, whose
// chords exceed 1 % of the network's size.
Vec3 planform_normal(State& s, int ncol, const Axes& w) {
  const auto& m = s.post;
  const Vec3 le1 = station(m.xle, m.yle, m.zle, 1), te1 = station(m.xte, m.yte, m.zte, 1);
  const Vec3 len = station(m.xle, m.yle, m.zle, ncol + 1), ten = station(m.xte, m.yte, m.zte, ncol + 1);
  const float dmax = std::max({length(le1 - te1), length(le1 - len), length(le1 - ten), length(te1 - len),
                               length(te1 - ten), length(len - ten)});
  // A pointed tip has no usable chord direction, so the next station inward stands in. With dmax =
  // 10 a tip chord of 0.05 is below the limit of 0.1 and station 2 is used.
  const int j1 = length(le1 - te1) > 0.01f * dmax ? 1 : 2;
  const int j2 = length(len - ten) > 0.01f * dmax ? ncol + 1 : ncol;
  const Vec3 l1 = station(m.xle, m.yle, m.zle, j1), t1 = station(m.xte, m.yte, m.zte, j1);
  const Vec3 l2 = station(m.xle, m.yle, m.zle, j2), t2 = station(m.xte, m.yte, m.zte, j2);
  // The common factor 0.25 drops out when the cross product is normalised. The sign does not: a
  // chord along +x with stations running toward +y gives +z, and running toward -y gives -z, which
  // also reverses clnet.
  const Vec3 chord = 0.25f * ((t1 - l1) + (t2 - l2));
  const Vec3 span = 0.25f * ((l2 + t2) - (l1 + t1));
  const Vec3 c = cross(chord, span);
  const float size = length(c);
  // Reached, for example, when a single column has a pointed first tip: both reference stations
  // are then station 2 and the span vanishes.
  if (size == 0.0f) {
    warning(s, "liftco", "planform normal undefined, z_w taken");
    return w.z;
  }
  return {c.x / size, c.y / size, c.z / size};
}

void to_axes(const R1& x, const R1& y, const R1& z, R1& xw, R1& yw, R1& zw, int count, const Axes& a) {
  for (int j = 1; j <= count; ++j) set_station(xw, yw, zw, j, a.of(station(x, y, z, j)));
}

// Turns the w-axes station lines about x_w by the p angle.
void to_p(const R1& yw, const R1& zw, const R1& xw, R1& xp, R1& yp, R1& zp, int count, float c, float s) {
  for (int j = 1; j <= count; ++j) {
    xp(j) = xw(j);
    yp(j) = c * yw(j) + s * zw(j);
    zp(j) = c * zw(j) - s * yw(j);
  }
}

// The arrays span all nsing panels and are indexed by the global panel number, but only this
// network's range is filled.
void closed_sections_in_w(const State& s, int n, const Axes& w, Planform& f) {
  const int nsing = s.nets.nsing;
  work_arrays<R2>(s, "liftco", {&f.xw, &f.yw, &f.zw}, nsing, 4);
  work_arrays<R1>(s, "liftco", {&f.ycw, &f.zcw, &f.enxw, &f.enyw, &f.enzw}, nsing);
  for (int k = s.nets.ipan(n); k <= s.nets.lpan(n); ++k) {
    for (int c = 1; c <= 4; ++c) {
      const Vec3 p = w.of(corner(s, k, c));
      f.xw(k, c) = p.x;
      f.yw(k, c) = p.y;
      f.zw(k, c) = p.z;
    }
    const Vec3 cp{s.pans.xc(k), s.pans.yc(k), s.pans.zc(k)};
    f.ycw(k) = dot(w.y, cp);
    f.zcw(k) = dot(w.z, cp);
    const Vec3 e = w.of({s.post.enxp(k), s.post.enyp(k), s.post.enzp(k)});
    f.enxw(k) = e.x;
    f.enyw(k) = e.y;
    f.enzw(k) = e.z;
  }
}

}  // namespace

// Maps grid point (i, j), with i up to nrow + 1 and j up to ncol + 1, to a panel corner. Rows
// after the first use the panel before them, so the last row stays inside the network: with four
// rows, point (5, 1) is corner 2 of panel 4. The network needs at least one row and one column.
CornerRef grid_point(const State& s, int n, int i, int j) {
  const int ncol = s.nets.ncol(n);
  if (j <= ncol) return i == 1 ? CornerRef{panel(s, n, 1, j), 1} : CornerRef{panel(s, n, i - 1, j), 2};
  return i == 1 ? CornerRef{panel(s, n, 1, ncol), 4} : CornerRef{panel(s, n, i - 1, ncol), 3};
}

Planform spanload_geometry(State& s, int inet) {
  auto& m = s.post;
  const int ncol = s.nets.ncol(inet);
  Planform f;
  f.nface = face_count(s, inet);
  edges(s, inet, f.nface);
  const Axes w = w_axes(s, "liftco");
  const Vec3 pn = planform_normal(s, ncol, w);

  float sum = 0.0f;
  for (int k = s.nets.ipan(inet); k <= s.nets.lpan(inet); ++k) sum += s.pans.area(k) * std::fabs(dot(pn, normal(s, k)));
  // Both faces of a closed section project onto the same planform, so faces of 3 each sum to 6 and
  // give an area of 3.
  f.aplan = sum / static_cast<float>(f.nface);

  to_axes(m.xle, m.yle, m.zle, m.xlew, m.ylew, m.zlew, ncol + 1, w);
  to_axes(m.xte, m.yte, m.zte, m.xtew, m.ytew, m.ztew, ncol + 1, w);
  const float pnyw = dot(pn, w.y), pnzw = dot(pn, w.z);
  const Vec3 force{m.cfxn(inet), m.cfyn(inet), m.cfzn(inet)};
  const float cynw = dot(force, w.y), cznw = dot(force, w.z);
  if (f.nface == 2) closed_sections_in_w(s, inet, w, f);

  // This angle turns the normal's part across x_w onto +z_p. For w components (-0.6, 0.8) in y and
  // z, cosp is 0.8 and sinp 0.6, so y_p becomes 0 and z_p becomes 1.
  f.phip = std::atan2(-pnyw, pnzw);
  f.cosp = std::cos(f.phip);
  f.sinp = std::sin(f.phip);
  to_p(m.ylew, m.zlew, m.xlew, m.xlep, m.ylep, m.zlep, ncol + 1, f.cosp, f.sinp);
  to_p(m.ytew, m.ztew, m.xtew, m.xtep, m.ytep, m.ztep, ncol + 1, f.cosp, f.sinp);
  // The z_p component of the network force, by the same turn as in to_p. With the angle above,
  // cynw = -0.3 and cznw = 0.4 give 0.32 + 0.18 = 0.5.
  f.clnet = f.cosp * cznw - f.sinp * cynw;
  return f;
}

}  // namespace vaskor::forces
