#include "work/scratch.hpp"

#include <algorithm>
#include <limits>

#include "shared/messages.hpp"

namespace tornev {

Scratch::Scratch(State& t) : Scratch(t, t.iconst.nwbase) {}

Scratch::Scratch(State& t, std::int64_t base) : t_(t), top_(base) {}

void Scratch::raise(std::int64_t words) {
  top_ += std::max<std::int64_t>(words, 0);
  // The counters are four-byte slots: a top beyond their range still reads
  // as beyond the work array.
  const auto top = static_cast<std::int32_t>(std::min<std::int64_t>(top_, std::numeric_limits<std::int32_t>::max()));
  t_.iconst.nwtop = top;
  t_.iconst.nwmax = std::max(t_.iconst.nwmax, top);
}

void Scratch::check(std::string_view what) const {
  if (!fits()) shared::stop_out_of_memory(t_.out, t_.case_name(), what);
}

}  // namespace tornev
