// Wake jumps: the list of shedding panels whose doublets make up the jump
// across every body panel side that lies along a free edge of a wake, from
// a search along the wake edges and from the user list of card 22.
#include <cstdlib>
#include <vector>

#include "connectivity/connectivity.hpp"
#include "phases.hpp"
#include "shared/timers.hpp"
#include "shared/messages.hpp"

namespace vaskor {

namespace {

using connectivity::EdgeSide;

void clear_lists(State& s) {
  s.wakjmp.nwj.fill(0);
  s.wakjmp.kwj.fill(0);
  s.wakjmp.rwj.fill(0.0f);
  s.wakjmp.wwj.fill(0.0f);
}

// The flag only chooses the heading of the stop message, telling the user whether the search or
// card 22 filled the list.
void add(State& s, int k, int side, int p, float f, bool automatic) {
  if (connectivity::add_wake_jump(s, k, side, p, f)) return;
  connectivity::too_many_wake_jumps(s,
                                    automatic ? " error in wkjump ... too many auto wake jumps"
                                              : " error in wkjump ... too many user wake jumps",
                                    k, side);
}

// True when a card-22 entry covers side `side` of the body panel in row ic
// and column jc of network nb.
bool belongs_to_list(const State& s, int nb, int ic, int jc, int side) {
  const auto& in = s.inputs;
  for (int e = 1; e <= in.nswjmp; ++e)
    if (in.nnwj(e) == nb && connectivity::between(ic, in.nnwji1(e), in.nnwji2(e)) &&
        connectivity::between(jc, in.nnwjj1(e), in.nnwjj2(e)) && in.nnwjs(e) == side)
      return true;
  return false;
}

// Both passes run, so one wake side can give its jump to two body sides, one running against it
// and one along it.
void search_wake_side(State& s, const std::vector<EdgeSide>& body, int nw, int kw, int sw, int jw) {
  for (int pass = 1; pass <= 2; ++pass) {
    const EdgeSide* c = connectivity::matching_side(s, body, kw, sw, pass);
    // Entries are appended, not replaced, so a side named on card 22 is left out here; otherwise
    // it would carry the search result as well as the user's.
    if (c == nullptr || belongs_to_list(s, c->net, c->row, c->col, c->side)) continue;
    // The jump is upper minus lower for a body side that runs against the wake side, and the
    // reverse for one that runs along it.
    const float sign = pass == 1 ? 1.0f : -1.0f;
    if (s.bc.kwpu(jw, nw) != 0) add(s, c->k, c->side, s.bc.kwpu(jw, nw), sign, true);
    if (s.bc.kwpl(jw, nw) != 0) add(s, c->k, c->side, s.bc.kwpl(jw, nw), -sign, true);
  }
}

// Visits sides 1, 2 and 3 of each wake network. Side 4 is left out, as that is the edge along
// which wkshed() looks for the shedding panels.
void automatic_search(State& s) {
  std::vector<EdgeSide> body;
  bool body_ready = false;
  for (int nw = s.nets.nwake1; nw <= s.nets.nwake2; ++nw) {
    const int nr = s.nets.nrow(nw);
    const int nc = s.nets.ncol(nw);
    const auto visit = [&](int i, int j, int sw) {
      const int kw = panel(s, nw, i, j);
      if (!connectivity::live_side(s, "wkjump", kw, sw)) return;
      // The body edge list is built at the first live wake side and then reused, so a run without
      // one never pays for it.
      if (!body_ready) {
        body = connectivity::body_edge_sides(s, "wkjump");
        body_ready = true;
      }
      // The wake column j selects the shedding panels: column 1 along side 1, the last column
      // along side 3, and each column in turn along side 2.
      search_wake_side(s, body, nw, kw, sw, j);
    };
    for (int i = 1; i <= nr; ++i) visit(i, 1, 1);
    for (int j = 1; j <= nc; ++j) visit(nr, j, 2);
    for (int i = 1; i <= nr; ++i) visit(i, nc, 3);
  }
}

// One record of card 22.
struct JumpEntry {
  int body[6];  // network, rows, columns, side
  int wake[3];  // signed wake network, first and last wake column
  float factor;
};

JumpEntry entry(const State& s, int e) {
  const auto& in = s.inputs;
  return {{in.nnwj(e), in.nnwji1(e), in.nnwji2(e), in.nnwjj1(e), in.nnwjj2(e), in.nnwjs(e)},
          {in.nwwj(e), in.nwwjj1(e), in.nwwjj2(e)},
          in.rnwj(e)};
}

// Accepts three forms: no wake at all, one wake column for the whole piece, or one column per
// panel. A piece of 4 panels thus fits wake columns 3 to 3 or 3 to 6, but not 3 to 5.
bool valid_entry(const State& s, const JumpEntry& u) {
  const int(&b)[6] = u.body;
  if (!connectivity::valid_piece(s, s.nets.nbod1, s.nets.nbod2, b[0], b[1], b[2], b[3], b[4], b[5]))
    return false;
  // The body part has been checked by now even for a wake of 0, and the wake columns are then
  // ignored.
  if (u.wake[0] == 0) return true;
  const int nw = std::abs(u.wake[0]);
  if (nw < s.nets.nwake1 || nw > s.nets.nwake2) return false;
  const int nc = s.nets.ncol(nw);
  const int j1 = u.wake[1];
  const int j2 = u.wake[2];
  if (j1 < 1 || j1 > nc || j2 < 1 || j2 > nc) return false;
  if (j1 == j2) return true;
  return std::abs(j2 - j1) + 1 == connectivity::piece(s, b[0], b[1], b[2], b[3], b[4]).count;
}

[[noreturn]] void inconsistent_entry(State& s, int record, const JumpEntry& u) {
  s.out.write("(/,a,/,a,/,1x,6i5,/,a,/,1x,3i5)", " inconsistent user specified nabor info",
              "   n1n n1i1 n1i2 n1j1 n1j2  n1s", u.body[0], u.body[1], u.body[2], u.body[3],
              u.body[4], u.body[5], "   nwn nwj1 nwj2", u.wake[0], u.wake[1], u.wake[2]);
  connectivity::name_record(s, 22, record);
  shared::stop_reported();
}

void user_list(State& s) {
  for (int e = 1; e <= s.inputs.nswjmp; ++e) {
    const JumpEntry u = entry(s, e);
    if (!valid_entry(s, u)) inconsistent_entry(s, e, u);
    // A wake of 0 adds nothing, yet the entry still keeps the automatic search off the body sides
    // it names, so it serves to suppress a jump.
    if (u.wake[0] == 0) continue;
    const int(&b)[6] = u.body;
    const auto r = connectivity::piece(s, b[0], b[1], b[2], b[3], b[4]);
    const int nw = std::abs(u.wake[0]);
    const float sigma = u.wake[0] > 0 ? 1.0f : -1.0f;
    // A step of 0 holds the single wake column for every panel of the piece. Otherwise column and
    // panel advance together: columns 6 to 4 give 6, 5, 4 for t = 0, 1, 2.
    const int dj = u.wake[1] == u.wake[2] ? 0 : connectivity::toward(u.wake[1], u.wake[2]);
    for (int t = 0; t < r.count; ++t) {
      const int jw = u.wake[1] + t * dj;
      const int k = r.at(t);
      // The factor is added to the upper panel and its opposite to the lower one, and a negative
      // wake network swaps the two signs. Entries that name the same side accumulate until nwjmax
      // is reached.
      if (s.bc.kwpu(jw, nw) != 0) add(s, k, b[5], s.bc.kwpu(jw, nw), sigma * u.factor, false);
      if (s.bc.kwpl(jw, nw) != 0) add(s, k, b[5], s.bc.kwpl(jw, nw), -(sigma * u.factor), false);
    }
  }
}

}  // namespace

// Must run after wkshed(), whose kwpu and kwpl supply the panels of every entry. The lists are
// cleared even when the search is switched off, and the user list is applied in both cases.
void wkjump(State& s) {
  const float t0 = shared::timers();
  clear_lists(s);
  if (s.option.iwkjmp != 0) automatic_search(s);
  user_list(s);
  shared::run_time(s.out, "wkjump", t0);
}

}  // namespace vaskor
