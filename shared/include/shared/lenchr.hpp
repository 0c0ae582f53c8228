#pragma once

#include <string_view>

namespace shared {

// Position of the last character that is not a blank, scanning back from
// the end; 0 for a string of blanks or an empty string. Only the blank
// counts as trailing: a tab or a NUL ends the scan like any character.
int lenchr(std::string_view s);

}  // namespace shared
