// The doublet-gradient stencil storage: the central stencils with their edge
// set (mod_ddpq), the copy of the central stencils (mod_ddpqc) and the upwind
// stencils (mod_ddpqu), 120 arrays released by free_ddpq in one order.
// set_ddpq allocates, after the sizing scan, the arrays that the panel count
// sizes: the counts and the point lists. The term lists are sized by the
// couplings and wake jumps that the connectivity finds, so set_ddpq_terms
// allocates them once it has run, before the central stencils are built.
#include <algorithm>
#include <cstdlib>

#include "phases.hpp"
#include "shared/timers.hpp"
#include "storage/allocate.hpp"
#include "shared/messages.hpp"

namespace vaskor {

namespace {

using storage::add;
using storage::Table;
using storage::var;

// The arrays of a stencil table that are wanted: those that the panel count
// sizes, which set_ddpq allocates, the term lists, which set_ddpq_terms
// allocates, or all of them, for the release.
enum class Part { points, terms, all };

// The 18 families of one grid direction of a stencil module: d is the
// direction letter (p or q), suffix the module's letter ("" for mod_ddpq).
void direction(Table& t, StencilSet& a, char d, std::string_view suffix, int points, int terms,
               int nsing, Part part) {
  const auto nm = [&](std::string_view stem, std::string_view tail) {
    return std::string(stem) + d + std::string(tail) + std::string(suffix);
  };
  const bool point_part = part != Part::terms;
  const bool term_part = part != Part::points;
  add(t, {{nm("ndd", ""), &a.ndd}, {nm("ndd", "2"), &a.ndd2}}, {var(nsing)}, point_part);
  add(t,
      {{nm("kdd", ""), &a.kdd},
       {nm("kdd", "2"), &a.kdd2},
       {nm("dd", ""), &a.dd},
       {nm("dd", "x"), &a.ddx},
       {nm("dd", "y"), &a.ddy},
       {nm("dd", "z"), &a.ddz},
       {nm("dd", "2"), &a.dd2}},
      {var(points), var(nsing)}, point_part);
  add(t, {{nm("ndb", ""), &a.ndb}, {nm("ndb", "2"), &a.ndb2}}, {var(nsing)}, point_part);
  add(t,
      {{nm("kdb", ""), &a.kdb},
       {nm("kdb", "2"), &a.kdb2},
       {nm("db", ""), &a.db},
       {nm("db", "x"), &a.dbx},
       {nm("db", "y"), &a.dby},
       {nm("db", "z"), &a.dbz},
       {nm("db", "2"), &a.db2}},
      {var(terms), var(nsing)}, term_part);
}

// The edge-point stencil of one direction (mod_ddpq only); its term lists
// are kept for `term_panels` panels.
void edge_direction(Table& t, EdgeStencilSet& a, char d, int points, int terms, int nsing,
                    int term_panels, Part part) {
  const auto nm = [&](std::string_view stem) { return std::string(stem) + d + "e"; };
  const bool point_part = part != Part::terms;
  const bool term_part = part != Part::points;
  add(t, {{nm("ndd"), &a.ndde}}, {var(nsing)}, point_part);
  add(t, {{nm("kdd"), &a.kdde}, {nm("dd"), &a.dde}}, {var(points), var(nsing)}, point_part);
  add(t, {{nm("ndb"), &a.ndbe}}, {var(nsing)}, point_part);
  add(t, {{nm("kdb"), &a.kdbe}, {nm("db"), &a.dbe}}, {var(terms), var(term_panels)}, term_part);
}

Table both_directions(StencilSet& p, StencilSet& q, std::string_view suffix, int points,
                      int terms, int nsing, Part part) {
  Table t;
  direction(t, p, 'p', suffix, points, terms, nsing, part);
  direction(t, q, 'q', suffix, points, terms, nsing, part);
  return t;
}

Table central(State& s, Part part) {
  auto& m = s.ddpq;
  return both_directions(m.p, m.q, "", m.nddmax, m.ndbmax, s.nets.nsing, part);
}

// The edge set: only a panel that owns an edge point builds its edge
// stencil, and its terms exist only with edge points on.
Table edge(State& s, Part part) {
  auto& m = s.ddpq;
  const int nsing = s.nets.nsing;
  const int term_panels = s.tvbc.edgpts ? nsing : 0;
  Table t;
  edge_direction(t, m.pe, 'p', m.nddmax, m.ndbmax, nsing, term_panels, part);
  edge_direction(t, m.qe, 'q', m.nddmax, m.ndbmax, nsing, term_panels, part);
  return t;
}

// The copy and upwind sets hold the stencils of the free-surface panels,
// where the upwind stencils are built: none without a free surface.
Table central_copy(State& s, Part part) {
  auto& m = s.ddpqc;
  return both_directions(m.p, m.q, "c", m.nddmaxc, m.ndbmaxc, s.nets.kpfs, part);
}

Table upwind(State& s, Part part) {
  auto& m = s.ddpqu;
  return both_directions(m.p, m.q, "u", m.nddmaxu, m.ndbmaxu, s.nets.kpfs, part);
}

// Term capacity of a stencil with the given number of wake-jump and
// coplanar-wake multiples: the most that the capacities of the connectivity
// allow.
int term_capacity(const State& s, int jumps, int couplings) {
  return jumps * s.wakjmp.nwjmax + couplings * s.pdub.npdmax;
}

int opposite(int side) { return side <= 2 ? side + 2 : side - 2; }

// The terms that the points on one side of panel k can bring: the velocity
// neighbour across side `toward` and the one beyond it, each with its
// couplings, and the wake jumps of the sides between them and panel k.
int side_terms(const State& s, int k, int toward) {
  const auto& nb = s.nabors;
  const auto& pd = s.pdub;
  const auto& wj = s.wakjmp;
  const int first = nb.nvlpan(k, toward);
  if (first < 1) return 0;
  const int jump = wj.nwj(k, toward);
  int terms = pd.npd(first) + jump;
  const int far = opposite(std::abs(nb.nvlsid(k, toward)));
  const int second = nb.nvlpan(first, far);
  if (second >= 1) terms += pd.npd(second) + jump + wj.nwj(first, far);
  return terms;
}

// The most terms that a stencil of panel k along either grid line can hold.
// Both builders, the central stencils and the upwind ones, take the panel
// and at most two velocity neighbours each way along the line, the second
// beyond the first; a point enters through its coplanar-wake couplings (the
// first the panel itself) and through the wake jumps of the sides the line
// crosses from panel k to it. With edge points on, the edge doublet takes
// one entry more.
int most_terms(const State& s, int k) {
  const int own = s.pdub.npd(k) + (s.tvbc.edgpts ? 1 : 0);
  const int xsi = side_terms(s, k, 4) + side_terms(s, k, 2);
  const int zeta = side_terms(s, k, 1) + side_terms(s, k, 3);
  return own + std::max(xsi, zeta);
}

}  // namespace

void set_ddpq(State& s) {
  const float start = shared::timers();
  s.out.line(" allocate ddpq arrays");
  const std::int64_t later = storage::influence_bytes(s);
  s.ddpq.nddmax = 5;
  if (!storage::allocate_all(s, central(s, Part::points), later)) return;
  s.out.line(" allocate ddpqe arrays");
  if (!storage::allocate_all(s, edge(s, Part::points), later)) return;
  s.out.line(" allocate ddpqc arrays");
  s.ddpqc.nddmaxc = 5;
  if (!storage::allocate_all(s, central_copy(s, Part::points), later)) return;
  s.out.line(" allocate ddpqu arrays");
  s.ddpqu.nddmaxu = 7;
  if (!storage::allocate_all(s, upwind(s, Part::points), later)) return;
  storage::print_total(s);
  shared::run_time(s.out, "set_ddpq", start);
  s.out.line();
  s.out.line(storage::kRule);
}

void set_ddpq_terms(State& s) {
  // The most terms of a stencil of any body panel, and of a free-surface
  // panel, whose stencils the copy and upwind sets hold.
  int most = s.term_room;
  int most_fs = s.term_room;
  for (int k = 1; k <= s.nets.nsing; ++k) {
    const int n = most_terms(s, k);
    most = std::max(most, n);
    if (k <= s.nets.kpfs) most_fs = std::max(most_fs, n);
  }
  const std::int64_t later = storage::influence_bytes(s);
  s.ddpq.ndbmax = std::min(term_capacity(s, 4, 5), most);
  if (!storage::allocate_all(s, central(s, Part::terms), later)) return;
  if (!storage::allocate_all(s, edge(s, Part::terms), later)) return;
  s.ddpqc.ndbmaxc = std::min(term_capacity(s, 4, 5), most_fs);
  if (!storage::allocate_all(s, central_copy(s, Part::terms), later)) return;
  s.ddpqu.ndbmaxu = std::min(term_capacity(s, 6, 7), most_fs);
  storage::allocate_all(s, upwind(s, Part::terms), later);
}

void free_ddpq(State& s) {
  const float start = shared::timers();
  s.out.line();
  s.out.line(" deallocate mod_ddpq arrays");
  storage::release_all(central(s, Part::all));
  s.out.line();
  s.out.line(" deallocate mod_ddpqe arrays");
  storage::release_all(edge(s, Part::all));
  s.out.line();
  s.out.line(" deallocate mod_ddpqc arrays");
  storage::release_all(central_copy(s, Part::all));
  s.out.line();
  storage::release_all(upwind(s, Part::all));
  shared::run_time(s.out, "free_ddpq", start);
  s.out.line();
  s.out.line(storage::kRule);
}

}  // namespace vaskor
