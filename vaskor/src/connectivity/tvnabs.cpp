// Transverse edge groups, neighbour half: every group installs its
// neighbour as the velocity and pressure-gradient neighbour of its edge
// side with its position and image factors, marks the side, adds up the
// weights of its panel lines and turns each panel line into a panel number.
#include <cstdlib>

#include "connectivity/connectivity.hpp"
#include "phases.hpp"
#include "shared/timers.hpp"
#include "shared/messages.hpp"

namespace vaskor {

namespace {

bool inside_body(const State& s, int n, int i, int j) {
  return n >= 1 && n <= s.nets.nbod && i >= 1 && i <= s.nets.nrow(n) && j >= 1 &&
         j <= s.nets.ncol(n);
}

// The edge and the neighbour of group g must name body panels and sides;
// a neighbour given as four zeros stands for none.
void check_edge(State& s, int g) {
  const auto& in = s.inputs;
  const int n = in.nnedgin(g), i = in.iedgin(g), j = in.jedgin(g), side = in.nsedgin(g);
  const int nn = in.nnnabin(g), ni = in.inabin(g), nj = in.jnabin(g), ns = in.nsnabin(g);
  const bool edge_ok = inside_body(s, n, i, j) && side >= 1 && side <= 4;
  const bool none = nn == 0 && ni == 0 && nj == 0 && ns == 0;
  const bool nabor_ok =
      none || (inside_body(s, nn, ni, nj) && std::abs(ns) >= 1 && std::abs(ns) <= 4);
  if (edge_ok && nabor_ok) return;
  s.out.line(" error in tvnabs, panel/nabor specification not valid");
  shared::stop_with(s.out, "(a,i5,a,4i5,a,4i5)", " card 29, group", g, ": edge", n, i, j, side, ", nabor", nn,
              ni, nj, ns);
}

// Every panel line of group g must name a body panel.
void check_panel_lines(State& s, int g) {
  const auto& in = s.inputs;
  for (int m = 1; m <= in.npedgin(g); ++m) {
    const int n = in.nnpedgin(m, g), i = in.ipedgin(m, g), j = in.jpedgin(m, g);
    if (inside_body(s, n, i, j)) continue;
    s.out.line(" error in tvnabs, panel/nabor specification not valid");
    shared::stop_with(s.out, "(a,i5,a,i5,a,3i5)", " card 29, group", g, ", panel line", m, ":", n, i, j);
  }
}

void heading(State& s) {
  s.out.line();
  s.out.line(" final panel velocity and pressure gradient nabors");
  s.out.line();
  s.out.line("    net   irow   jcol     k1 ns1     k2 ns2     velocity, before tvnabs");
  s.out.line("                                     k2 ns2     pres-grad, before tvnabs");
  s.out.line("                                     k2 ns2     after tvnabs");
  s.out.line();
}

void print_group(State& s, int g, int k, int kn, int sn) {
  const auto& in = s.inputs;
  const auto& nb = s.nabors;
  const int side = in.nsedgin(g);
  s.out.write("(3(1x,i6),2(1x,i6,a,i2,a))", in.nnedgin(g), in.iedgin(g), in.jedgin(g), k, "(", side,
              ")", nb.nvlpan(k, side), "(", nb.nvlsid(k, side), ")");
  s.out.write("(3(7x),1(11x),1(1x,i6,a,i2,a))", nb.ngppan(k, side), "(", nb.ngpsid(k, side), ")");
  s.out.write("(3(7x),1(11x),1(1x,i6,a,i2,a))", kn, "(", sn, ")");
}

void weights_table(State& s) {
  const auto& tv = s.tvbc;
  s.out.line();
  s.out.line("final panel edge weights");
  s.out.line("         k        ns     wtsum");
  for (int k = 1; k <= s.nets.nsing; ++k)
    for (int side = 1; side <= 4; ++side)
      if (tv.edgison(k, side)) s.out.write("(i10,i10,f10.5)", k, side, tv.wtsum(k, side));
  s.out.line();
}

}  // namespace

void tvnabs(State& s) {
  const float t0 = shared::timers();
  auto& in = s.inputs;
  auto& tv = s.tvbc;
  auto& nb = s.nabors;
  tv.edgison.fill(0);
  tv.wtsum.fill(0.0f);
  in.nedginkn.fill(0);
  in.kedgin.fill(0);
  in.kpedgin.fill(0);
  bool printed = false;
  for (int g = 1; g <= in.nedginmx; ++g) {
    check_edge(s, g);
    check_panel_lines(s, g);
    const int n = in.nnedgin(g);
    const int side = in.nsedgin(g);
    const int k = panel(s, n, in.iedgin(g), in.jedgin(g));
    in.kedgin(g) = k;
    in.nedginkn(k, side) = g;
    const bool none = in.nnnabin(g) == 0;
    const int kn = none ? 0 : panel(s, in.nnnabin(g), in.inabin(g), in.jnabin(g));
    const int sn = none ? 0 : in.nsnabin(g);
    if (s.print.ivls > 0 || s.print.jnvls(n) > 0) {
      if (!printed) heading(s);
      printed = true;
      print_group(s, g, k, kn, sn);
    }
    nb.nvlpan(k, side) = kn;
    nb.ngppan(k, side) = kn;
    nb.nvlsid(k, side) = sn;
    nb.ngpsid(k, side) = sn;
    tv.edgison(k, side) = 1;
    // The stencils read the neighbour's position and image factors from
    // the side: place the installed neighbour there, not the one before.
    connectivity::clear_neighbour_geometry(s, k, side);
    connectivity::place_velocity_neighbour(s, "tvnabs", k, side);
    connectivity::place_gradient_neighbour(s, "tvnabs", k, side);
    for (int m = 1; m <= in.npedgin(g); ++m) {
      in.kpedgin(m, g) =
          panel(s, in.nnpedgin(m, g), in.ipedgin(m, g), in.jpedgin(m, g));
      tv.wtsum(k, side) = tv.wtsum(k, side) + in.rpedgin(m, g);
    }
  }
  if (printed) weights_table(s);
  shared::run_time(s.out, "tvnabs", t0);
}

}  // namespace vaskor
