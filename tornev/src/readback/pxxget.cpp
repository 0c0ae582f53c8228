// The read-back of the developing surface: the free-surface file that the
// preprocessor wrote in the pass of the newest plot file of the case, into
// the prev set; the flat surface when no plot file was found, or when a
// restart form's pass has no free-surface file. developing tells the update
// where it came from (the coding of ioldfs). The case's own plot file
// without its free-surface file abandons the case: a flat developing
// surface would silently undo the passes the case has run.
#include "phases.hpp"
#include "readback/readback.hpp"

namespace tornev {

Step pxxget(State& t, int& developing, const SurfaceArrays& previous) {
  developing = 0;
  t.iconst.nwtop = t.iconst.nwbase;
  const NewestPlot newest = newest_plot(t);
  if (newest.flag == 0) {
    flat_surface(t, kDevelopingFile, previous);
    return Step::done;
  }
  if (!newest.refused.empty()) {
    reading_error(t, kPlotFile, newest.refused, "it is not a regular file, not read");
    return Step::failed;
  }
  const std::string path = newest.file(t, kDevelopingFile.letter);
  const Candidate found = candidate(path);
  if (found == Candidate::none) {
    if (newest.flag != 1) {
      flat_surface(t, kDevelopingFile, previous);
      return Step::done;
    }
    t.out.write("(5a)", t.case_name(), ": error ... no readable .pxx file ", path, " beside ",
                newest.file(t, kPlotFile.letter));
    return Step::failed;
  }
  announce(t, kDevelopingFile, newest.flag, path);
  developing = newest.flag;
  if (found == Candidate::refused) {
    reading_error(t, kDevelopingFile, path, "it is not a regular file, not read");
    return Step::failed;
  }
  return read_surface(t, kDevelopingFile, path, previous);
}

}  // namespace tornev
