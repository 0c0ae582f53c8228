// The read-back of the solver's wave surface: the newest plot file of the
// case, or of the restart forms, into the current set; the flat surface
// when there is none. ioldfs and itert tell the pass where it came from.
// A pass of the outer loop that must find the plot file of the case's last
// solver run and does not abandons the case: the flat surface would start
// the case anew under the suffix of an earlier pass and overwrite its files.
#include "casefiles/paths.hpp"
#include "phases.hpp"
#include "readback/readback.hpp"
#include "shared/paths.hpp"

namespace tornev {

void tecget(State& t, int& status, const SurfaceArrays& now) {
  auto& c = t.iconst;
  status = 0;
  c.nwtop = c.nwbase;
  c.ioldfs = 0;
  c.itert = 0;
  const NewestPlot newest = newest_plot(t);
  const int needed = previous_plot_pass(t);
  if (needed >= 0 && !(newest.flag == 1 && newest.nn >= needed)) {
    t.out.write("(3a)", t.case_name(), ": error ... the previous pass left no readable .txx file ",
                case_path(t, ".t" + shared::chrcas(needed)));
    status = 1;
    return;
  }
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
  if (!newest.refused.empty()) {
    reading_error(t, kPlotFile, path, "it is not a regular file, not read");
    status = 1;
    return;
  }
  status = read_surface(t, kPlotFile, path, now);
}

}  // namespace tornev
