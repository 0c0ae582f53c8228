// The texts of tornev's verdicts and messages that the outer loop reads
// from its output, defined once in shared/verdicts.hpp for both programs;
// tornev's routines name them as their own.
#pragma once

#include "shared/verdicts.hpp"

namespace tornev {

using namespace shared::verdicts;

}  // namespace tornev
