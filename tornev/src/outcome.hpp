// How a step of a case ends, as the step returns it: the data-set loop
// abandons a case whose step failed, the step having printed why, and
// goes on with the next. [[nodiscard]] on the types: a caller that drops
// one would run the later steps on a failed case's half-built state.
#pragma once

#include <string_view>

#include "shared/records.hpp"

namespace tornev {

// A step that builds, reads or writes part of a case.
enum class [[nodiscard]] Step { done, failed };

// A test that can converge: the sink-and-trim solve, the free surface's
// change between passes.
enum class [[nodiscard]] Outcome { converged, open, failed };

// A failure that abandons the case, not the run: writes one formatted write
// of the values (the case name first, by convention) and returns the failed
// step for the builder to hand back to the data-set loop.
template <class... A>
[[nodiscard]] Step case_failed(shared::Printer& out, std::string_view format, const A&... values) {
  out.write(format, values...);
  return Step::failed;
}

}  // namespace tornev
