// The doublet-gradient stencil storage: the central stencils with their edge
// set (mod_ddpq), the copy of the central stencils (mod_ddpqc) and the upwind
// stencils (mod_ddpqu), 120 arrays allocated by set_ddpq and released by
// free_ddpq in one order.
#include "phases.hpp"
#include "shared/timers.hpp"
#include "storage/allocate.hpp"
#include "shared/messages.hpp"

namespace vaskor {

namespace {

using storage::add;
using storage::Table;
using storage::var;

// The 18 families of one grid direction of a stencil module: d is the
// direction letter (p or q), suffix the module's letter ("" for mod_ddpq).
void direction(Table& t, StencilSet& a, char d, std::string_view suffix, int points, int terms,
               int nsing) {
  const auto nm = [&](std::string_view stem, std::string_view tail) {
    return std::string(stem) + d + std::string(tail) + std::string(suffix);
  };
  add(t, {{nm("ndd", ""), &a.ndd}, {nm("ndd", "2"), &a.ndd2}}, {var(nsing)});
  add(t,
      {{nm("kdd", ""), &a.kdd},
       {nm("kdd", "2"), &a.kdd2},
       {nm("dd", ""), &a.dd},
       {nm("dd", "x"), &a.ddx},
       {nm("dd", "y"), &a.ddy},
       {nm("dd", "z"), &a.ddz},
       {nm("dd", "2"), &a.dd2}},
      {var(points), var(nsing)});
  add(t, {{nm("ndb", ""), &a.ndb}, {nm("ndb", "2"), &a.ndb2}}, {var(nsing)});
  add(t,
      {{nm("kdb", ""), &a.kdb},
       {nm("kdb", "2"), &a.kdb2},
       {nm("db", ""), &a.db},
       {nm("db", "x"), &a.dbx},
       {nm("db", "y"), &a.dby},
       {nm("db", "z"), &a.dbz},
       {nm("db", "2"), &a.db2}},
      {var(terms), var(nsing)});
}

// The edge-point stencil of one direction (mod_ddpq only).
void edge_direction(Table& t, EdgeStencilSet& a, char d, int points, int terms, int nsing) {
  const auto nm = [&](std::string_view stem) { return std::string(stem) + d + "e"; };
  add(t, {{nm("ndd"), &a.ndde}}, {var(nsing)});
  add(t, {{nm("kdd"), &a.kdde}, {nm("dd"), &a.dde}}, {var(points), var(nsing)});
  add(t, {{nm("ndb"), &a.ndbe}}, {var(nsing)});
  add(t, {{nm("kdb"), &a.kdbe}, {nm("db"), &a.dbe}}, {var(terms), var(nsing)});
}

Table both_directions(StencilSet& p, StencilSet& q, std::string_view suffix, int points,
                      int terms, int nsing) {
  Table t;
  direction(t, p, 'p', suffix, points, terms, nsing);
  direction(t, q, 'q', suffix, points, terms, nsing);
  return t;
}

Table central(State& s) {
  auto& m = s.ddpq;
  return both_directions(m.p, m.q, "", m.nddmax, m.ndbmax, s.nets.nsing);
}

Table edge(State& s) {
  auto& m = s.ddpq;
  Table t;
  edge_direction(t, m.pe, 'p', m.nddmax, m.ndbmax, s.nets.nsing);
  edge_direction(t, m.qe, 'q', m.nddmax, m.ndbmax, s.nets.nsing);
  return t;
}

Table central_copy(State& s) {
  auto& m = s.ddpqc;
  return both_directions(m.p, m.q, "c", m.nddmaxc, m.ndbmaxc, s.nets.nsing);
}

Table upwind(State& s) {
  auto& m = s.ddpqu;
  return both_directions(m.p, m.q, "u", m.nddmaxu, m.ndbmaxu, s.nets.nsing);
}

// Term capacity of a stencil with the given number of wake-jump and
// coplanar-wake multiples.
int term_capacity(const State& s, int jumps, int couplings) {
  return jumps * s.wakjmp.nwjmax + couplings * s.pdub.npdmax;
}

}  // namespace

void set_ddpq(State& s) {
  const float start = shared::timers();
  s.out.line(" allocate ddpq arrays");
  const std::int64_t later = storage::influence_bytes(s);
  s.ddpq.ndbmax = term_capacity(s, 4, 5);
  s.ddpq.nddmax = 5;
  if (!storage::allocate_all(s, central(s), later)) return;
  s.out.line(" allocate ddpqe arrays");
  if (!storage::allocate_all(s, edge(s), later)) return;
  s.out.line(" allocate ddpqc arrays");
  s.ddpqc.ndbmaxc = term_capacity(s, 4, 5);
  s.ddpqc.nddmaxc = 5;
  if (!storage::allocate_all(s, central_copy(s), later)) return;
  s.out.line(" allocate ddpqu arrays");
  s.ddpqu.ndbmaxu = term_capacity(s, 6, 7);
  s.ddpqu.nddmaxu = 7;
  if (!storage::allocate_all(s, upwind(s), later)) return;
  storage::print_total(s);
  shared::run_time(s.out, "set_ddpq", start);
  s.out.line();
  s.out.line(storage::kRule);
}

void free_ddpq(State& s) {
  const float start = shared::timers();
  s.out.line();
  s.out.line(" deallocate mod_ddpq arrays");
  storage::release_all(central(s));
  s.out.line();
  s.out.line(" deallocate mod_ddpqe arrays");
  storage::release_all(edge(s));
  s.out.line();
  s.out.line(" deallocate mod_ddpqc arrays");
  storage::release_all(central_copy(s));
  s.out.line();
  storage::release_all(upwind(s));
  shared::run_time(s.out, "free_ddpq", start);
  s.out.line();
  s.out.line(storage::kRule);
}

}  // namespace vaskor
