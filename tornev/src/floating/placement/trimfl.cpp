// The placed foil trimmed at the hull surface. Its database is transposed
// in place so that every station's spanwise line runs along the first
// index, the lines are intersected with the hull database (segments and
// panels narrowed to the overlapping boxes first), the intersections are
// stored per face, and after the transposition back every line is
// re-gridded from its intersection to the unchanged tip with its relative
// spacing kept. A line that does not meet the hull fails the trim: its root
// would have no place on the hull.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "floating/placement/trim.hpp"
#include "shared/arc.hpp"
#include "shared/intrp.hpp"
#include "shared/messages.hpp"
#include "work/scratch.hpp"

namespace tornev::placement {

namespace {

// The re-gridding of one spanwise line.
struct LineBuffers {
  shared::View1<float> x, y, z, s, xn, yn, zn, r;
};

std::span<float> span(const shared::View1<float>& v) { return {v.data(), static_cast<std::size_t>(v.extent(1))}; }

// Station i of the database from the point at etas along its line to the
// tip, the line's relative arc-length spacing kept.
void regrid(const shared::Grid& db, int i, float etas, const LineBuffers& b) {
  const int ji = db.jmax;
  for (int j = 1; j <= ji; ++j) {
    b.x(j) = db.x(i, j);
    b.y(j) = db.y(i, j);
    b.z(j) = db.z(i, j);
  }
  shared::arc3(span(b.x), span(b.y), span(b.z), span(b.s));
  const float l = b.s(ji);
  const int k = std::max(1, std::min(static_cast<int>(etas), ji - 1));
  const float s0 = b.s(k) + (etas - static_cast<float>(k)) * (b.s(k + 1) - b.s(k));
  for (int j = 1; j <= ji; ++j) b.r(j) = s0 + (b.s(j) / l) * (l - s0);
  shared::intrp3(span(b.s), span(b.x), span(b.y), span(b.z), span(b.r), span(b.xn), span(b.yn), span(b.zn));
  for (int j = 1; j <= ji; ++j) {
    db.x(i, j) = b.xn(j);
    db.y(i, j) = b.yn(j);
    db.z(i, j) = b.zn(j);
  }
}

}  // namespace

Step trimfl(State& t, std::string_view foil, int /*idebug*/) {
  const Appendage& f = foil_named(foil);
  FoilArrays a = foil_arrays(t, f);
  const int ii = a.ii, ji = a.ji, m = a.m;
  const shared::Grid hull = hull_database(t);
  const int iihl = hull.imax, jihl = hull.jmax;

  // Both layouts start after find and etas, which live to the end.
  Scratch head(t);
  auto find = head.reals(ii), etas = head.reals(ii);
  const std::int64_t below = head.next() - 1;
  Scratch regridding(t, below);
  const Coordinates buffers{regridding.reals(ii * ji), regridding.reals(ii * ji), regridding.reals(ii * ji)};
  const LineBuffers line{regridding.reals(ji), regridding.reals(ji), regridding.reals(ji), regridding.reals(ji),
                         regridding.reals(ji), regridding.reals(ji), regridding.reals(ji), regridding.reals(ji)};
  Scratch search(t, below);
  auto nflgf = search.reals(ji, ii);
  auto nflgh = search.reals(iihl, jihl);
  auto xsit = search.reals(ii), etat = search.reals(ii), xint = search.reals(ii), yint = search.reals(ii),
       zint = search.reals(ii);
  t.iconst.nwtop = static_cast<std::int32_t>(std::min<std::int64_t>(
      std::max(regridding.next(), search.next()) - 1, std::numeric_limits<std::int32_t>::max()));
  if (!head.fits() || !regridding.fits() || !search.fits()) {
    shared::not_enough_memory(t.out, t.case_name(), "heel,sink,trim,cut " + std::string(foil) + " at hull");
    return Step::failed;
  }

  shared::Grid& db = a.placed;
  const float dtol = std::max(0.06f * t.rconst.xlboat,
                              std::sqrt((db.x(ii, 1) - db.x(1, 1)) * (db.x(ii, 1) - db.x(1, 1)) +
                                        (db.y(ii, 1) - db.y(1, 1)) * (db.y(ii, 1) - db.y(1, 1)) +
                                        (db.z(ii, 1) - db.z(1, 1)) * (db.z(ii, 1) - db.z(1, 1))));

  // The database as ji by ii: each station's line along the first index.
  const Coordinates flat{shared::View1<float>(db.x.data(), ii * ji), shared::View1<float>(db.y.data(), ii * ji),
                         shared::View1<float>(db.z.data(), ii * ji)};
  switch_network(flat, ii, ji, ii, ji, buffers, 2, 1);
  const shared::ConstGrid lines{.x = shared::View2<const float>(db.x.data(), ji, ii),
                                .y = shared::View2<const float>(db.y.data(), ji, ii),
                                .z = shared::View2<const float>(db.z.data(), ji, ii),
                                .imax = ji,
                                .jmax = ii};

  for (auto* v : {&find, &etas, &xsit, &etat, &xint, &yint, &zint})
    for (int i = 1; i <= ii; ++i) (*v)(i) = -1.0f;

  IndexRange fr{1, ji, 1, ii}, hr{1, iihl, 1, jihl};
  intlim(lines, nflgf, hull, nflgh, fr, hr, 0.01f * t.rconst.xlboat);
  bilint({lines, nflgf, 1, fr, 1, 0}, {hull, nflgh, -1, -1, hr, 0, 1, 0, 0}, {etas, xsit, etat, xint, yint, zint, find},
         dtol);

  switch_network(flat, ji, ii, ji, ii, buffers, 2, 1);
  for (int i = 1; i <= ii; ++i)
    if (!(find(i) > 0.0f))
      return case_failed(t.out, "(/,a,/,a,i5)", " error in trimfl:",
                         " no hull intersection on the spanwise line of " + std::string(foil) + " station", i);

  const RootRecord& r = a.root;
  for (int k = 1; k <= m; ++k)
    for (int side = 1; side <= 2; ++side) {
      const int i = side == 1 ? m + 1 - k : m - 1 + k;
      r.find(k, side) = find(i);
      r.etas(k, side) = etas(i);
      r.xsit(k, side) = xsit(i);
      r.etat(k, side) = etat(i);
      r.xint(k, side) = xint(i);
      r.yint(k, side) = yint(i);
      r.zint(k, side) = zint(i);
    }

  for (int i = 1; i <= ii; ++i) regrid(db, i, etas(i), line);
  split_faces(db, a.placed_faces);
  return Step::done;
}

}  // namespace tornev::placement
