// The temporary velocity arrays of the stencil builders: allocated before
// the central stencils, released once the second matrix is set up. Their
// bytes come off the running total again when they are released.
#include "phases.hpp"
#include "shared/timers.hpp"
#include "storage/allocate.hpp"
#include "shared/messages.hpp"

namespace vaskor {

namespace {

storage::Table velocity_arrays(State& s) {
  auto& m = s.vel;
  storage::Table t;
  storage::add(t,
               {{"xsim", &m.xsim},
                {"xsip", &m.xsip},
                {"zetm", &m.zetm},
                {"zetp", &m.zetp},
                {"ubar", &m.ubar},
                {"wbar", &m.wbar}},
               {storage::var(s.nets.nsing)});
  return t;
}

}  // namespace

void set_vel(State& s) {
  const float start = shared::timers();
  s.out.line();
  s.out.line(storage::kRule);
  s.out.line();
  s.out.line(" allocate temporary velocity calculation arrays");
  if (!storage::allocate_all(s, velocity_arrays(s))) return;
  storage::print_total(s);
  shared::run_time(s.out, "set_vel", start);
  s.out.line();
}

void free_vel(State& s) {
  const float start = shared::timers();
  s.out.line();
  s.out.line(" deallocate temporary velocity calculation arrays");
  s.pointers.nbytes -= storage::release_all(velocity_arrays(s));
  storage::print_total(s);
  shared::run_time(s.out, "free_vel", start);
  s.out.line();
  s.out.line(storage::kRule);
}

}  // namespace vaskor
