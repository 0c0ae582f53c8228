// A surface file read into a set of free-surface arrays: its zones, both
// sides, re-gridded onto the current grid and stored; or the flat surface.
#include "readback/readback.hpp"

namespace tornev {

namespace {

// The plain arrays and their o counterparts get the same values, so the two groups do not differ
// after a read. The blocks of w must already hold iofs by jofs points.
void store(const Working& w, const SurfaceArrays& set, int iofs, int jofs) {
  for (int s = 1; s <= 2; ++s)
    for (int j = 1; j <= jofs; ++j)
      for (int i = 1; i <= iofs; ++i) {
        set.x(i, j, s) = set.xo(i, j, s) = w.x(s)(i, j);
        set.y(i, j, s) = set.yo(i, j, s) = w.y(s)(i, j);
        set.z(i, j, s) = set.zo(i, j, s) = w.z(s)(i, j);
        set.pn(i, j, s) = set.po(i, j, s) = w.e(s)(i, j);
      }
}

}  // namespace

void announce(State& t, const SurfaceFile& f, int flag, const std::string& path) {
  t.out.write("(3a)", t.case_name(), (flag == 1 ? ": old " : ": restart ") + std::string(f.kind) + " file is ", path);
}

Step read_surface(State& t, const SurfaceFile& f, const std::string& path, const SurfaceArrays& set) {
  Zones zones;
  Working w;
  // The chain stops at the first failure, and these steps put the points only into scratch blocks,
  // so the set stays untouched until store runs.
  if (read_zones(t, f, path, zones) == Step::failed || complete_sides(t, f, zones, w) == Step::failed ||
      regrid(t, f, w) == Step::failed)
    return Step::failed;
  // The counts come from isizes because regrid leaves w.iw and w.jw at the counts they had before
  // it.
  store(w, set, t.isizes.iofs, t.isizes.jofs);
  return Step::done;
}

void flat_surface(State& t, const SurfaceFile& f, const SurfaceArrays& set) {
  t.out.write("(2a)", t.case_name(),
              ": warning ... no old or restart " + std::string(f.kind) + " file (using flat free-surface)");
  auto& c = t.iconst;
  // The side counter is a field of the shared state, so it stands at 3 after the loop.
  for (c.iside = 1; c.iside <= 2; ++c.iside)
    for (int j = 1; j <= t.isizes.jofs; ++j)
      for (int i = 1; i <= t.isizes.iofs; ++i)
        for (const auto* v : {&set.x, &set.y, &set.z, &set.pn, &set.xo, &set.yo, &set.zo, &set.po})
          (*v)(i, j, c.iside) = 0.0f;
}

}  // namespace tornev
