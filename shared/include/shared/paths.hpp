// Case file names: the two-digit iteration suffix and the joining of a
// directory and a file name with the home and batch-job prefixes expanded.
#pragma once

#include <string>
#include <string_view>

namespace shared {

// The suffix NN of pass n (0 to 99): "00" to "99".
std::string chrcas(int n);

// Reads an environment variable as the path rules see it: trailing blanks
// dropped, an unset variable reads as blank.
using EnvLookup = std::string (*)(const char* name);
std::string env_value(const char* name);

// Joins directory and name into a path (trailing blanks of both are
// ignored), expanding a leading "~/", "$HOME/",
// "$QSUB_HOME/" or "$QSUB_WORKDIR/" of the name or the directory, and the
// bare directories "~", "$HOME", "$QSUB_HOME", "$QSUB_WORKDIR". A directory
// that is blank or "none" gives the name alone; a name that begins with "/"
// (two characters or more) is taken as it stands. The result carries no
// trailing blanks and is never cut: a caller that keeps paths in slots of
// fixed length refuses one that does not fit.
std::string dirfil(std::string_view directory, std::string_view name, EnvLookup env = env_value);

}  // namespace shared
