// Transverse edge groups, wake half: the wake-jump list of every group's
// edge side is replaced by entries built from the group's wake lines.
#include <cstdlib>

#include "connectivity/connectivity.hpp"
#include "phases.hpp"
#include "shared/timers.hpp"
#include "shared/messages.hpp"

namespace vaskor {

namespace {

// An empty list still prints one line with count 0, so the before and after tables show the side
// in either case.
void print_list(State& s, int k, int side) {
  const auto& w = s.wakjmp;
  if (w.nwj(k, side) <= 0) {
    s.out.write("(1x,3i5)", k, side, 0);
    return;
  }
  for (int l = 1; l <= w.nwj(k, side); ++l)
    s.out.write("(1x,4i5,f10.5,f10.4)", k, side, l, w.kwj(l, k, side), w.rwj(l, k, side),
                w.wwj(l, k, side));
}

// Drops every entry of the side, clearing the slots so that no later
// reader finds an old panel or factor beyond the count.
void drop_list(State& s, int k, int side) {
  auto& w = s.wakjmp;
  w.nwj(k, side) = 0;
  for (int m = 1; m <= w.nwjmax; ++m) {
    w.kwj(m, k, side) = 0;
    w.rwj(m, k, side) = 0.0f;
    w.wwj(m, k, side) = 0.0f;
  }
}

void add(State& s, int k, int side, int p, float f) {
  if (!connectivity::add_wake_jump(s, k, side, p, f))
    connectivity::too_many_wake_jumps(s, " error in tvwaks ... too many user wake jumps", k, side);
}

// Appends up to two entries for one wake line, after checking the network and then the column
// against its column count, before either indexes the shedding tables.
void wake_line(State& s, int g, int m, int k, int side) {
  const auto& in = s.inputs;
  const int w = in.nnwedgin(m, g);
  const int c = in.jwedgin(m, g);
  const float r = in.rwedgin(m, g);
  const int nw = std::abs(w);
  if (nw < s.nets.nwake1 || nw > s.nets.nwake2 || c < 1 || c > s.nets.ncol(nw)) {
    s.out.line(" error in tvwaks, panel/nabor specification not valid");
    shared::stop_with(s.out, "(a,i5,a,i5,a,2i5)", " card 29, group", g, ", wake line", m, ":", w, c);
  }
  // A negative network number reverses the jump. With w = -4 and r = 0.5 the upper panel gets -0.5
  // and the lower one 0.5.
  const float sigma = w > 0 ? 1.0f : -1.0f;
  if (s.bc.kwpu(c, nw) > 0) add(s, k, side, s.bc.kwpu(c, nw), sigma * 1.0f * r);
  // Subtracting from 0.0f gives plus zero, not minus zero, when w is positive and r is 0.
  if (s.bc.kwpl(c, nw) > 0) add(s, k, side, s.bc.kwpl(c, nw), 0.0f - sigma * 1.0f * r);
}

}  // namespace

// Needs the shedding panels in kwpu and kwpl, from which the new entries are built.
void tvwaks(State& s) {
  const float t0 = shared::timers();
  const auto& in = s.inputs;
  bool printed = false;
  for (int g = 1; g <= in.nedginmx; ++g) {
    const int n = in.nnedgin(g);
    const int side = in.nsedgin(g);
    const int k = panel(s, n, in.iedgin(g), in.jedgin(g));
    const bool show = s.print.ishd > 0 || s.print.jshed(n) > 0;
    if (show) {
      printed = true;
      s.out.line();
      s.out.line(" final panel edge wake jump info");
      s.out.line("     k   ns  nwj  kwj       rwj       wwj     before tvwaks");
      print_list(s, k, side);
    }
    // The old list is printed before this call, as nothing of it survives. A group without wake
    // lines leaves its side empty, and if two groups name the same side the later one replaces the
    // entries of the earlier.
    drop_list(s, k, side);
    for (int m = 1; m <= in.nwedgin(g); ++m) wake_line(s, g, m, k, side);
    if (show) {
      s.out.line("     k   ns  nwj  kwj       rwj       wwj     after tvwaks");
      print_list(s, k, side);
    }
  }
  if (printed) s.out.line();
  shared::run_time(s.out, "tvwaks", t0);
}

}  // namespace vaskor
