// The per-panel user lists of the solver input: free-surface damping codes
// (card 15), prescribed normal velocities with hinge lines and pseudo
// boundary layers (card 16) and prescribed total potentials (card 18). Each
// card is checked and then applied to all its panels before the next one.
#include <algorithm>
#include <cmath>
#include <string>

#include "geometry/geometry.hpp"
#include "shared/messages.hpp"

namespace vaskor::geometry {

namespace {

constexpr float kVnrmTolerance = 1.0e-6f;

void damping_list(State& s) {
  auto& in = s.inputs;
  for (int b = 1; b <= in.nsdmp; ++b) {
    in.kdmpd(b) = std::min(in.kdmpd(b), s.bc.limup2);
    const BlockCard card{15,           b,           {"npkdmp", "i1dmp", "i2dmp", "j1dmp", "j2dmp"},
                         in.npkdmp(b), in.i1dmp(b), in.i2dmp(b),
                         in.j1dmp(b),  in.j2dmp(b)};
    const std::string fault = block_fault(s, card, NetKind::free_surface);
    if (!fault.empty()) {
      s.out.write("(/,a,/,a,/,a,/,1x,6i8)",
                  " error in panels:", " inconsistent user specified free-surface damping",
                  "   npkdmp   i1dmp   i2dmp   j1dmp   j2dmp   kdmpd", in.npkdmp(b), in.i1dmp(b),
                  in.i2dmp(b), in.j1dmp(b), in.j2dmp(b), in.kdmpd(b));
      shared::stop_with_line(s.out, fault);
    }
    for_each_panel(s, card, [&](int k) { s.bc.kdmp(k) = in.kdmpd(b); });
  }
}

void normal_velocity_message(State& s, int b) {
  const auto& in = s.inputs;
  s.out.write("(/,a,/,a,/,a,/,1x,5i8,e13.5)",
              " error in panels:", " inconsistent user specified normal velocities",
              "   npvnrm   i1nrm   i2nrm   j1nrm   j2nrm   vnrmd", in.npvnrm(b), in.i1nrm(b),
              in.i2nrm(b), in.j1nrm(b), in.j2nrm(b), in.vnrmd(b));
}

[[noreturn]] void conflict_stop(State& s, int b, int k, int h, int already) {
  normal_velocity_message(s, b);
  shared::stop_with(s.out, "(/,a,i10,/,a,i5,/,a,i5)", " on panel k=", k, " trying to set ivnrm=", h,
              " but already set ivnrm=", already);
}

// One panel of a normal-velocity card with hinge number h and value v: a
// pseudo boundary layer (h < 0), a plain normal velocity (h = 0) or a hinge
// line (h >= 1), refused where it clashes with what the panel already has.
void set_normal_velocity(State& s, int b, int k, int h, float v) {
  auto& t = s.transp;
  if (h < 0) {
    const bool free =
        t.ivnrm(k) == 1 || (t.ivnrm(k) == 0 && std::abs(s.bc.vnrmspec(k)) <= kVnrmTolerance);
    if (!free) conflict_stop(s, b, k, h, t.ivnrm(k));
    t.iblmod(k) = h;
    t.ivnrm(k) = 1;
    t.angaft(k) = v;
  } else if (h == 0) {
    if (t.iblmod(k) < 0) conflict_stop(s, b, k, h, t.iblmod(k));
    t.ihinge(k) = 0;
    t.ivnrm(k) = 0;
    s.bc.vnrmspec(k) = v;
  } else {
    if (t.iblmod(k) < 0 && t.ihtype(h) != 1) conflict_stop(s, b, k, h, t.iblmod(k));
    t.ihinge(k) = h;
    t.ivnrm(k) = t.ihtype(h);
    t.anghng(k) = v;
  }
}

void normal_velocity_list(State& s) {
  const auto& in = s.inputs;
  for (int b = 1; b <= in.nsvnrm; ++b) {
    const int h = in.ivnrmd(b);
    const float v = in.vnrmd(b);
    const BlockCard card{16,           b,           {"npvnrm", "i1nrm", "i2nrm", "j1nrm", "j2nrm"},
                         in.npvnrm(b), in.i1nrm(b), in.i2nrm(b),
                         in.j1nrm(b),  in.j2nrm(b)};
    std::string fault = block_fault(s, card, NetKind::configuration_not3);
    if (fault.empty() && h > s.transp.nhinge)
      fault = field_fault(16, b, "ivnrmd", h, 1, s.transp.nhinge);
    if (!fault.empty()) {
      normal_velocity_message(s, b);
      shared::stop_with_line(s.out, fault);
    }
    for_each_panel(s, card, [&](int k) { set_normal_velocity(s, b, k, h, v); });
  }
}

void total_potential_list(State& s) {
  const auto& in = s.inputs;
  for (int b = 1; b <= in.nsptot; ++b) {
    const BlockCard card{18,           b,           {"npptot", "i1tot", "i2tot", "j1tot", "j2tot"},
                         in.npptot(b), in.i1tot(b), in.i2tot(b),
                         in.j1tot(b),  in.j2tot(b)};
    const std::string fault = block_fault(s, card, NetKind::configuration_type3);
    if (!fault.empty()) {
      s.out.write("(/,a,/,a,/,a,/,1x,5i8,e13.5)",
                  " error in panels:", " inconsistent user specified total potentials",
                  "   npptot   i1tot   i2tot   j1tot   j2tot   ptotd", in.npptot(b), in.i1tot(b),
                  in.i2tot(b), in.j1tot(b), in.j2tot(b), in.ptotd(b));
      shared::stop_with_line(s.out, fault);
    }
    for_each_panel(s, card, [&](int k) { s.bc.ptotspec(k) = in.ptotd(b); });
  }
}

}  // namespace

void user_lists(State& s) {
  damping_list(s);
  normal_velocity_list(s);
  total_potential_list(s);
}

}  // namespace vaskor::geometry
