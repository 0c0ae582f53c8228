// Paths of the run's files: a folder and a name joined and expanded by
// dirfil, with an extension. The path is kept in the path scratch pathnm,
// whose 256 characters it must fit: a longer path would be cut and name
// another file, so it stops the run naming the path.
#pragma once

#include <string>
#include <string_view>

#include "state.hpp"

namespace tornev {

std::string path_of(State& t, std::string_view directory, std::string_view name, std::string_view extension = "");

// The case path: the case folder joined to the case name.
std::string case_path(State& t, std::string_view extension = "");

}  // namespace tornev
