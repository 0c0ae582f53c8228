// The layout of the work array, once per run: every array of the run gets
// its words, the need is reported, and a need beyond the work array prints
// the overflow report and stops the run before anything is stored.
#include <algorithm>
#include <limits>

#include "layout/table.hpp"
#include "phases.hpp"
#include "shared/messages.hpp"

namespace tornev {

namespace {

std::int32_t counter(std::int64_t words) {
  return static_cast<std::int32_t>(std::min<std::int64_t>(words, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void points(State& t) {
  const auto& groups = layout::groups();
  layout::Layout layout(t);
  for (const layout::Group& g : groups) layout.place(g);
  const std::int64_t nwperm = layout.permanent();
  const std::int64_t nwwake = layout.top();
  const std::int64_t nwmax = std::max(nwperm, nwwake);
  t.iconst.nwperm = counter(nwperm);
  t.iconst.nwwake = counter(nwwake);
  t.iconst.nwmax = counter(nwmax);

  t.out.line();
  t.out.write("(a,i10,a)", "nwmax = ", nwmax, " words");
  t.out.line();
  t.out.write("(a,i10,a)", "nwdim = ", nwdim, " words");
  if (nwmax <= nwdim) {
    layout.commit();
    return;
  }
  t.out.line();
  t.out.line("error: case requires more work array memory than available");
  layout.report(groups);
  throw shared::Stop{shared::kStopMemory};
}

}  // namespace tornev
