// The post-processing arrays: allocated after the second solution, released
// after the last output routine. Their bytes come off the running total
// again when they are released. The failure line of this group prints every
// extent, the fixed 4 included, in an eight-column field.
#include "phases.hpp"
#include "shared/timers.hpp"
#include "storage/allocate.hpp"
#include "shared/messages.hpp"

namespace vaskor {

namespace {

using storage::add;
using storage::var;

#define ARR(member) \
  storage::Named { #member, &m.member }

storage::Table post_arrays(State& s) {
  auto& m = s.post;
  const auto& n = s.nets;
  storage::Table t;
  add(t, {ARR(cp1u), ARR(cp1l), ARR(cp2u), ARR(cp2l)}, {var(n.nsing)});
  add(t, {ARR(cfxn), ARR(cfyn), ARR(cfzn), ARR(cmxn), ARR(cmyn), ARR(cmzn)}, {var(n.nnet)});
  add(t, {ARR(cfxc), ARR(cfyc), ARR(cfzc), ARR(cmxc), ARR(cmyc), ARR(cmzc)}, {var(n.mxcol)});
  // Leading- and trailing-edge points: one per section boundary.
  add(t,
      {ARR(xle), ARR(yle), ARR(zle), ARR(xlew), ARR(ylew), ARR(zlew), ARR(xlep), ARR(ylep),
       ARR(zlep), ARR(xte), ARR(yte), ARR(zte), ARR(xtew), ARR(ytew), ARR(ztew), ARR(xtep),
       ARR(ytep), ARR(ztep)},
      {var(std::int64_t{n.mxcol} + 1)});
  add(t, {ARR(circ), ARR(chord), ARR(clsec)}, {var(n.mxcol)});
  add(t, {ARR(enxp), ARR(enyp), ARR(enzp), ARR(cpp)}, {var(n.nsing)});
  add(t,
      {ARR(dbc), ARR(sgc), ARR(uuc), ARR(vuc), ARR(wuc), ARR(puc), ARR(ulc), ARR(vlc), ARR(wlc),
       ARR(plc)},
      {var(n.nsing), var(4)});
  add(t, {ARR(side)}, {var(n.kpan), var(4)});
  return t;
}

#undef ARR

}  // namespace

void set_post(State& s) {
  const float start = shared::timers();
  s.out.line();
  s.out.line(storage::kRule);
  s.out.line();
  s.out.line(" allocate temporary post-processing arrays");
  if (!storage::allocate_all(s, post_arrays(s))) return;
  storage::print_total(s);
  shared::run_time(s.out, "set_post", start);
}

void free_post(State& s) {
  const float start = shared::timers();
  s.out.line();
  s.out.line(storage::kRule);
  s.out.line();
  s.out.line(" deallocate temporary post-processing arrays");
  s.pointers.nbytes -= storage::release_all(post_arrays(s));
  storage::print_total(s);
  shared::run_time(s.out, "free_post", start);
  s.out.line();
  s.out.line(storage::kRule);
}

}  // namespace vaskor
