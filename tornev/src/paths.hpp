// Paths of the run's files: a folder and a name joined and expanded by
// dirfil, with an extension. The path is kept in the path scratch pathnm,
// whose 256 characters it must fit: a longer path would be cut and name
// another file, so it stops the run naming the path. And the line that
// tells a case file the system would not open or write.
#pragma once

#include <string>
#include <string_view>

#include "outcome.hpp"
#include "state.hpp"

namespace tornev {

std::string path_of(State& t, std::string_view directory, std::string_view name, std::string_view extension = "");

// The case path: the case folder joined to the case name.
std::string case_path(State& t, std::string_view extension = "");

// A case file that the system would not open or write, told on the case's
// line: "<case><failure><file><path>: <reason>", with failure one of the
// texts of verdicts.hpp (kOpenError, kWriteError, ...) and the reason the
// system's text for the errno `error` of the call that failed. Returns the
// failed step of the case.
Step case_file_failure(State& t, std::string_view failure, std::string_view file, const std::string& path, int error);

}  // namespace tornev
