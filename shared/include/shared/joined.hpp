#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace shared {

// The texts joined into one string, in one allocation: for a message built
// of several parts. A chain of operator+ on temporaries there makes GCC 12
// at -O2 and -O3, inlining the strings' copies, warn of a copy past a
// short string's buffer (-Warray-bounds, -Wstringop-overflow, -Wrestrict)
// that does not happen; joined copies each part once, out of line.
std::string joined(std::initializer_list<std::string_view> parts);

}  // namespace shared
