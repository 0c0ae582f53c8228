// The read-back of the developing surface: the free-surface file that the
// preprocessor wrote in the pass of the newest plot file of the case, into
// the prev set; the flat surface when that pass has none. developing tells
// the update where it came from (the coding of ioldfs).
#include "phases.hpp"
#include "readback/readback.hpp"

namespace tornev {

void pxxget(State& t, int& status, int& developing, const SurfaceArrays& previous) {
  status = 0;
  developing = 0;
  t.iconst.nwtop = t.iconst.nwbase;
  const NewestPlot newest = newest_plot(t);
  const std::string path = newest.flag != 0 ? newest.file(t, kDevelopingFile.letter) : "";
  if (newest.flag == 0 || !opens(path)) {
    flat_surface(t, kDevelopingFile, previous);
    return;
  }
  announce(t, kDevelopingFile, newest.flag, path);
  developing = newest.flag;
  status = read_surface(t, kDevelopingFile, path, previous);
}

}  // namespace tornev
