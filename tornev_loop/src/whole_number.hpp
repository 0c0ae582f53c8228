// A whole number as the job reads one from its environment, its record's
// state and job files and the names of its record's files: decimal digits
// alone, no sign, no blank, within the range of an int.
#pragma once

#include <string_view>

namespace job {

// Whether s is such a number; n is set to it when it is.
bool whole_number(std::string_view s, int& n);

}  // namespace job
