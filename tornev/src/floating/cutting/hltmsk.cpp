// Every network at the trial attitude: each current array copied from its
// stored shape (the hull as read, the other components as placed on the
// hull) and turned by the heel, the trim and the sink (points) or by the
// heel and the trim (normals). Nothing is carried from an earlier attitude.
#include "floating/cutting/cutting.hpp"
#include "phases.hpp"
#include "floating/placement/foils.hpp"
#include "work/grids.hpp"

namespace tornev {

namespace {

using placement::BodyArrays;
using placement::FoilArrays;

enum class Kind { points, normals };

// Columns j0 .. j1 of the first `rows` rows of a grid's arrays.
shared::Grid block(const shared::Grid& g, int rows, int j0, int j1) {
  const int n = j1 - j0 + 1;
  if (n <= 0 || rows <= 0) return {.x = {}, .y = {}, .z = {}, .imax = 0, .jmax = 0};
  auto cols = [&](const shared::View2<float>& a) { return shared::View2<float>(a.at(1, j0), a.extent(1), n); };
  return {.x = cols(g.x), .y = cols(g.y), .z = cols(g.z), .imax = rows, .jmax = n};
}

// Side s of a per-side array as a grid of rows by cols.
shared::Grid side_of(const placement::Faces& f, int s, int rows, int cols) {
  return block({.x = f.x.slab(s), .y = f.y.slab(s), .z = f.z.slab(s), .imax = rows, .jmax = cols}, rows, 1, cols);
}

shared::Grid centroids(const shared::PanelArrays& p, int ni, int nj) {
  return {.x = p.xc, .y = p.yc, .z = p.zc, .imax = ni, .jmax = nj};
}
shared::Grid normals(const shared::PanelArrays& p, int ni, int nj) {
  return {.x = p.xn, .y = p.yn, .z = p.zn, .imax = ni, .jmax = nj};
}

// The current array copied from the stored one over the current one's
// rows and columns, then turned; a turn at an angle or sink of exactly 0
// is skipped.
void place(const shared::Attitude& a, const shared::Grid& stored, const shared::Grid& current, Kind kind) {
  for (int j = 1; j <= current.jmax; ++j)
    for (int i = 1; i <= current.imax; ++i) {
      current.x(i, j) = stored.x(i, j);
      current.y(i, j) = stored.y(i, j);
      current.z(i, j) = stored.z(i, j);
    }
  if (current.imax <= 0 || current.jmax <= 0) return;
  if (kind == Kind::points) {
    if (a.heel != 0.0f) shared::heels(a, current);
    if (a.trim != 0.0f) shared::trims(a, current);
    if (a.sink != 0.0f) shared::sinks(a, current);
  } else {
    if (a.heel != 0.0f) cutting::heeln(a, current);
    if (a.trim != 0.0f) cutting::trimn(a, current);
  }
}

void place_hull(State& t, const shared::Attitude& a) {
  const int ni = t.isizes.iihl, nj = t.isizes.jihl;
  auto grid = [&](Pointer x, Pointer y, Pointer z, int rows, int cols) {
    return side_grid(t, {x, y, z}, 1, rows, cols);
  };
  namespace p = ptr;
  place(a, grid(p::mxihdb, p::myihdb, p::mzihdb, ni, nj), grid(p::mxchdb, p::mychdb, p::mzchdb, ni, nj), Kind::points);
  place(a, grid(p::msnxi, p::msnyi, p::msnzi, ni, nj), grid(p::msnx, p::msny, p::msnz, ni, nj), Kind::normals);
  place(a, grid(p::mhxci, p::mhyci, p::mhzci, ni - 1, nj - 1), grid(p::mhxc, p::mhyc, p::mhzc, ni - 1, nj - 1),
        Kind::points);
  place(a, grid(p::mhxni, p::mhyni, p::mhzni, ni - 1, nj - 1), grid(p::mhxn, p::mhyn, p::mhzn, ni - 1, nj - 1),
        Kind::normals);
}

void place_foil(State& t, const shared::Attitude& a, const Appendage& f) {
  const FoilArrays c = placement::foil_arrays(t, f);
  place(a, c.placed, c.current, Kind::points);
  for (t.iconst.iside = 1; t.iconst.iside <= 2; ++t.iconst.iside)
    place(a, side_of(c.placed_faces, t.iconst.iside, c.m, c.ji), side_of(c.current_faces, t.iconst.iside, c.m, c.ji),
          Kind::points);
  place(a, centroids(c.placed_panels, c.ii - 1, c.ji - 1), centroids(c.current_panels, c.ii - 1, c.ji - 1),
        Kind::points);
  place(a, normals(c.placed_panels, c.ii - 1, c.ji - 1), normals(c.current_panels, c.ii - 1, c.ji - 1), Kind::normals);
  if (!t.logics.lhull) return;
  for (t.iconst.iside = 1; t.iconst.iside <= 2; ++t.iconst.iside) {
    const int s = t.iconst.iside, n = c.cut.count(s);
    auto line = [&](const shared::View2<float>& x, const shared::View2<float>& y, const shared::View2<float>& z) {
      auto col = [&](const shared::View2<float>& v) { return shared::View2<float>(v.at(1, s), v.extent(1), 1); };
      return shared::Grid{.x = col(x), .y = col(y), .z = col(z), .imax = n, .jmax = 1};
    };
    place(a, line(c.cut.x, c.cut.y, c.cut.z), line(c.xhc, c.yhc, c.zhc), Kind::points);
  }
}

void place_body(State& t, const shared::Attitude& a, const Appendage& b) {
  const BodyArrays c = placement::body_arrays(t, b);
  place(a, c.placed, c.current, Kind::points);
  for (t.iconst.iside = 1; t.iconst.iside <= 2; ++t.iconst.iside)
    place(a, side_of(c.placed_halves, t.iconst.iside, c.ii, c.half),
          side_of(c.current_halves, t.iconst.iside, c.ii, c.half), Kind::points);
  const placement::PanelColumns cols = placement::panel_columns(t, b);
  const int ni = c.ii - 1, nj = c.ji - 1;
  for (int k = 0; k < cols.n; ++k) {
    const int j0 = cols.first[k], j1 = cols.last[k];
    place(a, block(centroids(c.placed_panels, ni, nj), ni, j0, j1), block(centroids(c.current_panels, ni, nj), ni, j0, j1),
          Kind::points);
    place(a, block(normals(c.placed_panels, ni, nj), ni, j0, j1), block(normals(c.current_panels, ni, nj), ni, j0, j1),
          Kind::normals);
  }
  // The seams between patches hold no panel: 0, never an undefined value.
  for (int k = 0; k < cols.nseams; ++k) {
    const shared::PanelArrays& p = c.current_panels;
    for (const auto* v : {&p.xc, &p.yc, &p.zc, &p.xn, &p.yn, &p.zn})
      for (int i = 1; i <= ni; ++i) (*v)(i, cols.seam[k]) = 0.0f;
  }
}

}  // namespace

void hltmsk(State& t) {
  const shared::Attitude a = cutting::attitude_of(t);
  const auto& l = t.logics;
  if (l.lhull) place_hull(t, a);
  for (const Appendage& f : kFoils)
    if (l.*f.present) place_foil(t, a, f);
  for (const Appendage* b : {&kBulbBody, &kWingBody})
    if (l.*b->present) place_body(t, a, *b);
}

}  // namespace tornev
