// The free-surface edge match: the free surface shares its waterline edge
// with the hull, or without a hull with the keel, only with the same point
// count and the same end spacings.
#include <cmath>

#include "phases.hpp"
#include "shared/messages.hpp"

namespace tornev {

namespace {

void match(State& t, const char* name, std::int32_t n, const Quad<float>& f, const char* top) {
  const auto& s = t.isizes;
  if (n != s.iofs) shared::stop_with(t.out, "(a,i5,a,i5)", std::string(" ") + name + "=", n, " .ne. iofs=", s.iofs);
  const float d = 1.0f / static_cast<float>(n - 1);
  const Quad<float>& fs = t.rclust.dsifs;
  // The edge's ends face each other: slot 1 of the foil or hull against
  // slot 2 of the free surface.
  if (std::fabs(f.flat(1) - fs.flat(2)) / d > 1.0e-6f || std::fabs(f.flat(2) - fs.flat(1)) / d > 1.0e-6f) {
    t.out.write("(a,/,1x,2e16.8)", top, f.flat(1), f.flat(2));
    shared::stop_with(t.out, "(a,/,1x,2e16.8)", " surf bottom cluster parameters", fs.flat(1), fs.flat(2));
  }
}

}  // namespace

void netbut(State& t) {
  const auto& l = t.logics;
  if (l.lhull && l.lsurf)
    match(t, "iohl", t.isizes.iohl, t.rclust.dsihl, " hull top    cluster parameters");
  else if (l.lkeel && l.lsurf)
    match(t, "iokl", t.isizes.iokl, t.rclust.dsikl, " keel top    cluster parameters");
}

}  // namespace tornev
