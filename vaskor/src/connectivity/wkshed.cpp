// Wake shedding panels: the upper and lower body panel that shed every
// column of every wake network, from a search along the body network edges
// and from the user list of card 21, with the neighbours cut across every
// shedding side.
#include <cstdlib>
#include <vector>

#include "connectivity/connectivity.hpp"
#include "phases.hpp"
#include "shared/timers.hpp"
#include "shared/messages.hpp"

namespace vaskor {

namespace {

using connectivity::EdgeSide;

// Saves the neighbours as they stand before any cut, so this must come before the search and the
// user list, which both set entries to 0.
void keep_neighbours(State& s) {
  auto& nb = s.nabors;
  for (int side = 1; side <= 4; ++side)
    for (int k = s.nets.nsing1; k <= s.nets.nsing2; ++k) {
      nb.mvlpan(k, side) = nb.nvlpan(k, side);
      nb.mvlsid(k, side) = nb.nvlsid(k, side);
      nb.mgppan(k, side) = nb.ngppan(k, side);
      nb.mgpsid(k, side) = nb.ngpsid(k, side);
    }
}

void clear_tables(State& s) {
  s.bc.kwpu.fill(0);
  s.bc.kwpl.fill(0);
  s.bc.kwpus.fill(0);
  s.bc.kwpls.fill(0);
}

// No stencil reaches across a shedding side.
void cut(State& s, int k, int side) {
  auto& nb = s.nabors;
  nb.nvlpan(k, side) = 0;
  nb.nvlsid(k, side) = 0;
  nb.ngppan(k, side) = 0;
  nb.ngpsid(k, side) = 0;
}

// Compares with the wake network number as given, without a sign, since card 21 has none.
bool named_by_card(const State& s, int nw, int jw) {
  const auto& in = s.inputs;
  for (int e = 1; e <= in.nswksh; ++e)
    if (in.nnetw(e) == nw && connectivity::between(jw, in.j1w(e), in.j2w(e))) return true;
  return false;
}

// Looks for body sides that coincide with side 4 of each wake panel in row 1. A column may end up
// with an upper panel, a lower panel, both or neither; final_check() judges the result.
void automatic_search(State& s) {
  auto& bc = s.bc;
  std::vector<EdgeSide> body;
  bool body_ready = false;
  for (int nw = s.nets.nwake1; nw <= s.nets.nwake2; ++nw)
    for (int jw = 1; jw <= s.nets.ncol(nw); ++jw) {
      bc.kwpu(jw, nw) = 0;
      bc.kwpl(jw, nw) = 0;
      // A column named on card 21 stays at 0 here, and no body side is cut on its behalf, so the
      // user's entry alone decides it.
      if (named_by_card(s, nw, jw)) continue;
      const int kw = panel(s, nw, 1, jw);
      if (!connectivity::live_side(s, "wkshed", kw, 4)) continue;
      if (!body_ready) {
        body = connectivity::body_edge_sides(s, "wkshed");
        body_ready = true;
      }
      // Pass 1 finds a body side that runs against the wake edge, which becomes the upper panel;
      // pass 2 below finds one that runs along it, which becomes the lower.
      if (const EdgeSide* u = connectivity::matching_side(s, body, kw, 4, 1)) {
        cut(s, u->k, u->side);
        bc.kwpu(jw, nw) = u->k;
        bc.kwpus(jw, nw) = u->side;
      }
      if (const EdgeSide* l = connectivity::matching_side(s, body, kw, 4, 2)) {
        cut(s, l->k, l->side);
        bc.kwpl(jw, nw) = l->k;
        bc.kwpls(jw, nw) = l->side;
      }
    }
}

// A body side found as the upper panel of one column and the lower panel of
// another stays the upper panel only.
void clean_up(State& s) {
  auto& bc = s.bc;
  for (int nw = s.nets.nwake1; nw <= s.nets.nwake2; ++nw)
    for (int jw = 1; jw <= s.nets.ncol(nw); ++jw) {
      if (bc.kwpl(jw, nw) == 0) continue;
      bool upper_elsewhere = false;
      for (int nw2 = s.nets.nwake1; nw2 <= s.nets.nwake2 && !upper_elsewhere; ++nw2)
        for (int jw2 = 1; jw2 <= s.nets.ncol(nw2); ++jw2) {
          // The column itself is skipped, so only a match in another column can remove its lower
          // panel.
          if (nw2 == nw && jw2 == jw) continue;
          // Panel and side must both agree, since one panel may shed from two different sides.
          // Only lower entries are changed while upper ones are compared, so the order of the
          // columns does not affect the result.
          if (bc.kwpu(jw2, nw2) == bc.kwpl(jw, nw) && bc.kwpus(jw2, nw2) == bc.kwpls(jw, nw)) {
            upper_elsewhere = true;
            break;
          }
        }
      // The neighbour cut made for this side stays, which is right because the side still sheds as
      // an upper panel elsewhere.
      if (upper_elsewhere) {
        bc.kwpl(jw, nw) = 0;
        bc.kwpls(jw, nw) = 0;
      }
    }
}

// One record of card 21: wake part, upper part, lower part.
struct ShedEntry {
  int w[3];
  int u[6];
  int l[6];
};

ShedEntry entry(const State& s, int e) {
  const auto& in = s.inputs;
  return {{in.nnetw(e), in.j1w(e), in.j2w(e)},
          {in.nwaku(e), in.i1u(e), in.i2u(e), in.j1u(e), in.j2u(e), in.nsidu(e)},
          {in.nwakl(e), in.i1l(e), in.i2l(e), in.j1l(e), in.j2l(e), in.nsidl(e)}};
}

// A part given as 0 is not checked; otherwise it must be a piece of one
// row or column of a body network with as many panels as wake columns.
bool valid_part(const State& s, const int (&p)[6], int columns) {
  if (p[0] == 0) return true;
  if (!connectivity::valid_piece(s, s.nets.nbod1, s.nets.nbod2, p[0], p[1], p[2], p[3], p[4], p[5]))
    return false;
  return connectivity::piece(s, p[0], p[1], p[2], p[3], p[4]).count == columns;
}

// The wake network must be given as a positive number. Wake columns 8 to 5 make 4 columns, so each
// part that is not 0 must then hold exactly 4 panels.
bool valid_entry(const State& s, const ShedEntry& u) {
  const int nw = u.w[0];
  if (nw < s.nets.nwake1 || nw > s.nets.nwake2) return false;
  const int nc = s.nets.ncol(nw);
  if (u.w[1] < 1 || u.w[1] > nc || u.w[2] < 1 || u.w[2] > nc) return false;
  const int columns = std::abs(u.w[2] - u.w[1]) + 1;
  return valid_part(s, u.u, columns) && valid_part(s, u.l, columns);
}

[[noreturn]] void inconsistent_entry(State& s, int record, const ShedEntry& u) {
  s.out.write("(/,a,/,a,/,a,/,1x,3i5,/,a,1x,6i5,/,a,1x,6i5)",
              " error in wkshed:", " inconsistent user specified shedding panels",
              "    nw nwj1 nwj2", u.w[0], u.w[1], u.w[2], "    nu nui1 nui2 nuj1 nuj2  nus", u.u[0],
              u.u[1], u.u[2], u.u[3], u.u[4], u.u[5], "    nl nli1 nli2 nlj1 nlj2  nls", u.l[0],
              u.l[1], u.l[2], u.l[3], u.l[4], u.l[5]);
  connectivity::name_record(s, 21, record);
  shared::stop_reported();
}

// Runs after clean_up(), so panels given by the user are kept even if one side is upper in one
// column and lower in another. If two records name the same column, the later one overwrites the
// parts it gives.
void user_list(State& s) {
  auto& bc = s.bc;
  for (int e = 1; e <= s.inputs.nswksh; ++e) {
    const ShedEntry u = entry(s, e);
    if (!valid_entry(s, u)) inconsistent_entry(s, e, u);
    const int nw = u.w[0];
    const int columns = std::abs(u.w[2] - u.w[1]) + 1;
    const int dj = connectivity::toward(u.w[1], u.w[2]);
    // Serves both surfaces, writing through the tables passed in. A part given as 0 returns at
    // once and leaves that surface as it was.
    const auto apply = [&](const int(&p)[6], I2& kwp, I2& kwps) {
      if (p[0] == 0) return;
      const auto r = connectivity::piece(s, p[0], p[1], p[2], p[3], p[4]);
      for (int t = 0; t < columns; ++t) {
        // Wake column and body panel advance together from their first values. For wake columns 8
        // to 5, t = 1 pairs column 7 with the second panel of the piece; valid_entry() has made
        // sure that the piece has a panel for each t.
        const int jw = u.w[1] + t * dj;
        cut(s, r.at(t), p[5]);
        kwp(jw, nw) = r.at(t);
        kwps(jw, nw) = p[5];
      }
    };
    apply(u.u, bc.kwpu, bc.kwpus);
    apply(u.l, bc.kwpl, bc.kwpls);
  }
}

// One shedding panel is enough, upper or lower; the run stops at the first column that has
// neither.
void final_check(State& s) {
  const auto& bc = s.bc;
  for (int nw = s.nets.nwake1; nw <= s.nets.nwake2; ++nw)
    for (int jw = 1; jw <= s.nets.ncol(nw); ++jw)
      if (bc.kwpu(jw, nw) == 0 && bc.kwpl(jw, nw) == 0) {
        shared::stop_with(s.out, "(/,a,/,a,/,a,/,1x,4i5)", " error in wkshed:", " no wake shedding panels",
                    "    nw   jw kwpu kwpl", nw, jw, bc.kwpu(jw, nw), bc.kwpl(jw, nw));
      }
}

}  // namespace

void wkshed(State& s) {
  const float t0 = shared::timers();
  keep_neighbours(s);
  clear_tables(s);
  // With the search switched off, each wake column needs an entry on card 21 that gives at least
  // one part, or final_check() stops the run.
  if (s.option.iwkshd != 0) {
    automatic_search(s);
    clean_up(s);
  }
  user_list(s);
  final_check(s);
  shared::run_time(s.out, "wkshed", t0);
}

}  // namespace vaskor
