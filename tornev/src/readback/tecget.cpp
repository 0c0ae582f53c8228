// The read-back of the solver's wave surface: the newest plot file of the
// case, or of the restart forms, into the current set; the flat surface
// when there is none. ioldfs and itert tell the pass where it came from.
#include "phases.hpp"
#include "readback/readback.hpp"

namespace tornev {

void tecget(State& t, int& status, const SurfaceArrays& now) {
  auto& c = t.iconst;
  status = 0;
  c.nwtop = c.nwbase;
  c.ioldfs = 0;
  c.itert = 0;
  const NewestPlot newest = newest_plot(t);
  if (newest.flag == 0) {
    if (newest.restart_searched)
      t.out.write("(3a)", t.case_name(), ": warning ... no restart .txx file ", newest.last_tried);
    flat_surface(t, kPlotFile, now);
    return;
  }
  const std::string path = newest.file(t, kPlotFile.letter);
  announce(t, kPlotFile, newest.flag, path);
  c.ioldfs = newest.flag;
  c.itert = newest.nn;
  status = read_surface(t, kPlotFile, path, now);
}

}  // namespace tornev
