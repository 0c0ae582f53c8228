// Values of the final solution at the corner points of every body network:
// each panel extrapolates its centre values to its four corners through its
// neighbours, and the estimates of the panels around a grid point are then
// combined (average.cpp). The plot file takes the velocities and pressure
// coefficients, the off-body scan the doublet and source strengths.
#include <new>

#include "output/output.hpp"
#include "phases.hpp"
#include "shared/timers.hpp"
#include "shared/messages.hpp"

namespace vaskor {

namespace output {

namespace {

int previous_side(int side) { return side == 1 ? 4 : side - 1; }
int opposite_side(int side) { return side <= 2 ? side + 2 : side - 2; }

// A run without free-surface networks has one solution only: it goes into
// the solution-2 arrays, which the corner values and the scan read.
void use_first_solution(State& s) {
  auto& g = s.sing;
  auto& v = s.pqnvel;
  for (int n = 1; n <= s.nets.nbod; ++n)
    for (int k = s.nets.ipan(n); k <= s.nets.lpan(n); ++k) {
      v.u2u(k) = v.u1u(k);
      v.v2u(k) = v.v1u(k);
      v.w2u(k) = v.w1u(k);
      s.post.cp2u(k) = s.post.cp1u(k);
      g.dub2(k) = g.dub1(k);
      g.sig2(k) = g.sig1(k);
    }
}

// Distance from each panel centre to the mid-point of each side.
R2 side_distances(const State& s) {
  R2 sms;
  if (!sms.allocate(s.nets.nsing, 4)) throw std::bad_alloc();
  for (int k = 1; k <= s.nets.nsing; ++k) {
    sms(k, 1) = s.pans.smq(k);
    sms(k, 3) = s.pans.smq(k);
    sms(k, 2) = s.pans.smp(k);
    sms(k, 4) = s.pans.smp(k);
  }
  return sms;
}

// What panel k sees across one of its sides: the neighbour's centre
// distance and the doublet jump of the side.
struct Across {
  bool neighbour = false;
  int panel = 0;
  float distance = 0;  // centre to centre through the mid-point of the side
  float jump = 0;      // doublet jump met on crossing the side
};

Across across(const State& s, const R2& sms, int k, int side) {
  Across a;
  if (!has_neighbour(s, k, side)) return a;
  a.neighbour = true;
  a.panel = s.nabors.nvlpan(k, side);
  const int t = s.nabors.nvlsid(k, side) < 0 ? -s.nabors.nvlsid(k, side) : s.nabors.nvlsid(k, side);
  a.distance = sms(a.panel, t) + sms(k, side);
  const auto& wj = s.wakjmp;
  for (int m = 1; m <= wj.nwj(k, side); ++m)
    a.jump += (wj.wwj(m, k, side) / s.const_.fourpi) * s.sing.dub2(wj.kwj(m, k, side));
  return a;
}

// Two coincident panel centres give no slope across the side between them.
void warn_zero_distances(State& s, const R2& sms) {
  for (int k = 1; k <= s.nets.nsing; ++k)
    for (int side = 1; side <= 4; ++side) {
      const Across a = across(s, sms, k, side);
      if (a.neighbour && !(a.distance > 0.0f))
        s.out.write("(a,i2,a,i8,a,i8,a)", " warning in vertex: zero centre distance across side",
                    side, " of panel", k, " to panel", a.panel, ", slope taken as 0.0");
    }
}

// The slope (q(to) - q(from)) / distance, 0.0 across a zero distance.
float slope(float difference, float distance) {
  return distance > 0.0f ? difference * (1.0f / distance) : 0.0f;
}

struct Quantity {
  const R1* centre;
  R2* corner;
  bool jumps;  // the doublet strength carries the wake jumps
};

// Slope of quantity q across side `side` of panel k, from the neighbours
// across that side and across the opposite one.
float side_slope(const State& s, const Quantity& q, int k, int side, const Across& here,
                 const Across& back) {
  const R1& v = *q.centre;
  const float central = here.neighbour
                            ? slope(v(here.panel) + (q.jumps ? here.jump : 0.0f) - v(k), here.distance)
                            : 0.0f;
  const float backward = back.neighbour
                             ? slope(v(k) - (v(back.panel) + (q.jumps ? back.jump : 0.0f)), back.distance)
                             : 0.0f;
  if (here.neighbour) {
    if (s.tvbc.edgison(k, side) != 0 && back.neighbour) {
      const float w = s.tvbc.wtsum(k, side);
      return w * backward + (1.0f - w) * central;
    }
    return central;
  }
  return back.neighbour ? backward : 0.0f;
}

}  // namespace

void CornerEstimates::allocate(int nsing) {
  for (R2* a : {&dbx, &sgx, &uux, &vux, &wux, &pux})
    if (!a->allocate(nsing, 4)) throw std::bad_alloc();
}

bool has_neighbour(const State& s, int k, int side) {
  const int p = s.nabors.nvlpan(k, side);
  const int t = s.nabors.nvlsid(k, side);
  return p > 0 && p <= s.nets.nsing && t != 0 && t >= -4 && t <= 4;
}

void check_neighbours(State& s) {
  for (int k = 1; k <= s.nets.nsing; ++k)
    for (int side = 1; side <= 4; ++side)
      if (s.nabors.nvlpan(k, side) > 0 && !has_neighbour(s, k, side))
        s.out.write("(a,i2,a,i8,a,2i8,a)", " warning in vertex: side", side, " of panel", k,
                    " has an invalid neighbour entry", s.nabors.nvlpan(k, side),
                    s.nabors.nvlsid(k, side), "; taken as a free edge");
}

void extrapolate_corners(State& s, CornerEstimates& e) {
  const R2 sms = side_distances(s);
  warn_zero_distances(s, sms);
  const Quantity quantities[] = {{&s.sing.dub2, &e.dbx, true},  {&s.sing.sig2, &e.sgx, false},
                                 {&s.pqnvel.u2u, &e.uux, false}, {&s.pqnvel.v2u, &e.vux, false},
                                 {&s.pqnvel.w2u, &e.wux, false}, {&s.post.cp2u, &e.pux, false}};
  for (int n = 1; n <= s.nets.nbod; ++n)
    for (int c = 1; c <= 4; ++c)
      for (int k = s.nets.ipan(n); k <= s.nets.lpan(n); ++k) {
        const int s1 = previous_side(c), s2 = c;
        const Across a1 = across(s, sms, k, s1), b1 = across(s, sms, k, opposite_side(s1));
        const Across a2 = across(s, sms, k, s2), b2 = across(s, sms, k, opposite_side(s2));
        for (const Quantity& q : quantities) {
          const float g1 = side_slope(s, q, k, s1, a1, b1);
          const float g2 = side_slope(s, q, k, s2, a2, b2);
          (*q.corner)(k, c) = (*q.centre)(k) + g1 * sms(k, s1) + g2 * sms(k, s2);
        }
      }
}

}  // namespace output

void vertex(State& s) {
  const float start = shared::timers();
  output::CornerEstimates e;
  e.allocate(s.nets.nsing);
  if (s.nets.nfsf == 0) output::use_first_solution(s);
  output::check_neighbours(s);
  output::extrapolate_corners(s, e);
  output::average_corners(s, e);
  shared::run_time(s.out, "vertex", start);
}

}  // namespace vaskor
