// The search for the newest plot file of a case, which fixes the pass
// whose files both read-backs take.
#include <unistd.h>

#include "paths.hpp"
#include "readback/readback.hpp"
#include "shared/file_start.hpp"
#include "shared/paths.hpp"

namespace tornev {

std::string NewestPlot::file(State& t, char letter) const {
  return path_of(t, folder, name, std::string(".") + letter + shared::chrcas(nn));
}

Candidate candidate(const std::string& path) {
  switch (shared::file_kind(path)) {
    case shared::FileKind::regular:
      // A regular file without read permission counts as none, so the search moves on to the next
      // lower pass.
      return ::access(path.c_str(), R_OK) == 0 ? Candidate::file : Candidate::none;
    case shared::FileKind::other:
      return Candidate::refused;
    default:
      return Candidate::none;
  }
}

NewestPlot newest_plot(State& t) {
  NewestPlot found;
  // Counts down and stops at the first hit, so the highest pass number wins whatever the file
  // dates: with passes 7 and 3 present, nn becomes 7.
  const auto search = [&](std::string_view folder, std::string_view name, int top) {
    for (int nn = top; nn >= 0; --nn) {
      const std::string path = path_of(t, folder, name, ".t" + shared::chrcas(nn));
      found.last_tried = path;
      const Candidate c = candidate(path);
      if (c == Candidate::none) continue;
      found.nn = nn;
      found.folder = folder;
      found.name = name;
      // A refused candidate also ends in true, so flag is set as for a readable file and only a
      // non-empty refused tells the two apart.
      if (c == Candidate::refused) found.refused = path;
      return true;
    }
    return false;
  };
  const CharVs& c = t.charvs;
  if (search(c.outdir.view(), c.casnam.view(), t.iconst.itmode >= 1 ? 99 : 0)) {
    found.flag = 1;
    return found;
  }
  const std::string_view rstdir = c.rstdir.view();
  // The word none needs its trailing blank to mean no folder, so a folder called nonesuch still
  // counts.
  const bool folder = rstdir[0] != ' ' && rstdir.substr(0, 5) != "none ";
  const bool name = !c.rstnam.trimmed().empty();
  if (!folder && !name) return found;
  found.restart_searched = true;
  const int flag = !name ? 4 : (folder ? 2 : 3);
  // Without a hit flag stays 0, though restart_searched is already true.
  if (search(folder ? rstdir : c.outdir.view(), name ? c.rstnam.view() : c.casnam.view(), 99)) found.flag = flag;
  return found;
}

}  // namespace tornev
