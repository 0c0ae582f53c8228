/*
 * Joins folder, name and extension into one checked path, and turns a file error into a printed
 * line and a failed step, which abandons the case, not the run.
 */
#include "paths.hpp"

#include <cstring>

#include "shared/messages.hpp"
#include "shared/paths.hpp"
#include "verdicts.hpp"

namespace tornev {

std::string path_of(State& t, std::string_view directory, std::string_view name, std::string_view extension) {
  std::string path = shared::dirfil(directory, name) + std::string(extension);
  if (path.size() > static_cast<std::size_t>(kNameLength))
    shared::stop_with_line(t.out, " error ... path longer than " + std::to_string(kNameLength) +
                                      " characters: " + path);
  // Every call overwrites pathnm, so a caller that needs two paths at once must keep the returned
  // strings; a path of exactly kNameLength characters still passes the check.
  t.charvs.pathnm.assign(path);
  return path;
}

std::string case_path(State& t, std::string_view extension) {
  return path_of(t, t.charvs.outdir.view(), t.charvs.casnam.view(), extension);
}

Step case_file_failure(State& t, std::string_view failure, std::string_view file, const std::string& path, int error) {
  t.out.line(std::string(t.case_name()) + std::string(failure) + std::string(file) + path + std::string(kReasonAfter) +
             std::strerror(error));
  return Step::failed;
}

}  // namespace tornev
