// The system of solution 1 in the numbering of solution 2, in place, for a
// run whose solution 2 has more unknowns (the sources of near-vertical
// free-surface panels): the equations and coefficients of those sources
// are cleared, every other equation and coefficient moves from its
// solution-1 number to its solution-2 number. Panels run from the last to
// the first, so that nothing is overwritten before it has moved (the
// numbers of solution 2 are never below those of solution 1).
#include "matrix/matrix.hpp"
#include "shared/timers.hpp"
#include "shared/messages.hpp"

namespace vaskor::matrix {

namespace {

bool both_unknowns(const State& s, int k) {
  return s.fsbcwl.ildub(k, 2) != 0 && s.fsbcwl.ilsig(k, 2) != 0;
}

// Moves equation (column) from to column to, coefficient by coefficient.
void move_column(State& s, int from, int to) {
  const auto& f = s.fsbcwl;
  auto& amat = s.pointers.amat;
  for (int j = s.nets.nsing; j >= 1; --j) {
    if (both_unknowns(s, j)) amat(f.ilsig(j, 2), to) = 0.0f;
    if (s.tvbc.edgpts)
      for (int ns = 4; ns >= 1; --ns)
        if (s.tvbc.edgison(j, ns) != 0) amat(f.ildube(j, ns, 2), to) = amat(f.ildube(j, ns, 1), from);
    if (f.ildub(j, 2) != 0)
      amat(f.ildub(j, 2), to) = amat(f.ildub(j, 1), from);
    else if (f.ilsig(j, 2) != 0)
      amat(f.ilsig(j, 2), to) = amat(f.ilsig(j, 1), from);
  }
  s.pointers.xrhs(to) = s.pointers.xrhs(from);
}

}  // namespace

void premat2(State& s) {
  const auto& f = s.fsbcwl;
  if (f.ksingc(2) <= f.ksingc(1)) return;
  const float start = shared::timers();
  auto& mp = s.pointers;
  for (int k = s.nets.nsing; k >= 1; --k) {
    if (both_unknowns(s, k)) {
      const int e = f.ilsig(k, 2);
      for (int u = 1; u <= f.ksingc(2); ++u) mp.amat(u, e) = 0.0f;
      mp.xrhs(e) = 0.0f;
    }
    if (s.tvbc.edgpts)
      for (int ns = 4; ns >= 1; --ns)
        if (s.tvbc.edgison(k, ns) != 0) move_column(s, f.ildube(k, ns, 1), f.ildube(k, ns, 2));
    if (f.ildub(k, 2) != 0)
      move_column(s, f.ildub(k, 1), f.ildub(k, 2));
    else if (f.ilsig(k, 2) != 0)
      move_column(s, f.ilsig(k, 1), f.ilsig(k, 2));
  }
  const float end = shared::timers();
  s.out.line();
  shared::run_time(s.out, "premat2", start, end);
}

}  // namespace vaskor::matrix
