// The span counts of the foils against those the layout sized the
// Trefftz-plane arrays and the wake networks for: a case may regrid its
// foils to fewer span stations than the deck gave, never to more.
#include "phases.hpp"

namespace tornev {

Step spans_within_layout(State& t) {
  struct Span {
    const char* name;
    std::int32_t now, laid_out;
  };
  const auto& s = t.isizes;
  const auto& r = t.layout;
  const Span spans[] = {{"jofr", s.jofr, r.jofr}, {"jokl", s.jokl, r.jokl}, {"jord", s.jord, r.jord}};
  for (const Span& n : spans)
    if (n.now > n.laid_out)
      return case_failed(t.out, "(1x,4a,i5,a,i5,a)", t.case_name(), ": error ... span count ", n.name, " =", n.now,
                         " exceeds the", n.laid_out, " the work array was laid out for");
  return Step::done;
}

}  // namespace tornev
