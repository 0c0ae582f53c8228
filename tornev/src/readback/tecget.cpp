// The read-back of the solver's wave surface: the newest plot file of the
// case, or of the restart forms, into the current set; the flat surface
// when there is none. ioldfs and itert tell the pass where it came from.
// The outer row of the surface is taken level with the row inside it.
// A pass of the outer loop that must find the plot file of the case's last
// solver run and does not abandons the case: the flat surface would start
// the case anew under the suffix of an earlier pass and overwrite its files.
#include "paths.hpp"
#include "phases.hpp"
#include "readback/readback.hpp"
#include "shared/paths.hpp"

namespace tornev {

namespace {

// The outer boundary row of the solver's surface takes the elevation of
// the row inside it. The solver's value there is its one-sided
// extrapolation of the last panels' pressure to the edge, over half a
// panel that the grid's stretching makes about a third of a wavelength
// long, where the upwind condition has damped the wave the panels no
// longer resolve: it stood 0.12 to 0.15 ft off its neighbour behind the
// sample yacht, whatever the domain's length. The outer boundary is where
// the domain is cut, not a boundary of the flow, and the surface runs on
// level across it.
void level_outer_row(const SurfaceArrays& set, int iofs, int jofs) {
  if (jofs < 3) return;
  for (int s = 1; s <= 2; ++s)
    for (int i = 1; i <= iofs; ++i) set.pn(i, jofs, s) = set.po(i, jofs, s) = set.po(i, jofs - 1, s);
}

}  // namespace

Step tecget(State& t, const SurfaceArrays& now) {
  auto& c = t.iconst;
  c.nwtop = c.nwbase;
  c.ioldfs = 0;
  c.itert = 0;
  const NewestPlot newest = newest_plot(t);
  const int needed = previous_plot_pass(t);
  if (needed >= 0 && !(newest.flag == 1 && newest.nn >= needed)) {
    t.out.write("(3a)", t.case_name(), ": error ... the previous pass left no readable .txx file ",
                case_path(t, ".t" + shared::chrcas(needed)));
    return Step::failed;
  }
  if (newest.flag == 0) {
    if (newest.restart_searched)
      t.out.write("(3a)", t.case_name(), ": warning ... no restart .txx file ", newest.last_tried);
    flat_surface(t, kPlotFile, now);
    return Step::done;
  }
  const std::string path = newest.file(t, kPlotFile.letter);
  announce(t, kPlotFile, newest.flag, path);
  c.ioldfs = newest.flag;
  c.itert = newest.nn;
  if (!newest.refused.empty()) {
    reading_error(t, kPlotFile, path, "it is not a regular file, not read");
    return Step::failed;
  }
  if (read_surface(t, kPlotFile, path, now) == Step::failed) return Step::failed;
  level_outer_row(now, t.isizes.iofs, t.isizes.jofs);
  return Step::done;
}

}  // namespace tornev
