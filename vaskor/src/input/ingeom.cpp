// The network geometry of the solver input: the grid points of every
// network, stored as the four corners of each panel, with the network sizes,
// names, panel ranges, summaries and corner-point tables.
#include <algorithm>
#include <span>
#include <string>

#include "input/input.hpp"
#include "phases.hpp"
#include "shared/timers.hpp"
#include "shared/messages.hpp"

namespace vaskor {

namespace {

// Reads network n: its header, then each grid row with its own
// list-directed read, into the corners of its panels starting after panel p.
void read_network(State& s, int n, int p) {
  auto& nets = s.nets;
  auto& pans = s.pans;
  int ni = 0, nj = 0;
  s.in.read("(2i5,10x,a60)", ni, nj, s.netsch.name(n));
  // A panel needs a grid point on each of its sides, so ni by nj points bound (ni - 1) by (nj - 1)
  // panels: 5 by 4 points give 4 rows and 3 columns, 12 panels.
  nets.nrow(n) = ni - 1;
  nets.ncol(n) = nj - 1;
  nets.ipan(n) = p + 1;
  nets.lpan(n) = p + nets.nrow(n) * nets.ncol(n);

  // The coordinate index runs fastest, then i, so the 3 * ni values of one row j lie together and
  // a single read fills them.
  R3 grid;  // (3, ni, nj): x, y, z of every grid point
  grid.allocate(3, ni, nj);
  for (int j = 1; j <= nj; ++j)
    s.in.read_free(std::span<float>(grid.at(1, 1, j), static_cast<std::size_t>(3 * ni)));

  const int m = nets.nrow(n);
  for (int j = 1; j <= nets.ncol(n); ++j)
    for (int i = 1; i <= m; ++i) {
      // Panels count along i first, then j: with p = 12 and m = 4, panel (2, 3) is 12 + 8 + 2 =
      // 22. The function panel_at in symchk.cpp uses the same numbering, so the two must change
      // together.
      const int k = p + (j - 1) * m + i;
      // Corners 1 to 4 go round the panel, which makes 1-3 and 2-4 its diagonals. The checks in
      // symchk.cpp rely on this order.
      const int ci[4] = {i, i + 1, i + 1, i};
      const int cj[4] = {j, j, j + 1, j + 1};
      for (int c = 1; c <= 4; ++c) {
        pans.x(k, c) = grid(1, ci[c - 1], cj[c - 1]);
        pans.y(k, c) = grid(2, ci[c - 1], cj[c - 1]);
        pans.z(k, c) = grid(3, ci[c - 1], cj[c - 1]);
      }
    }
}

// Pads to 17 characters so that the first i8 number ends in column 25, under the end of "nnets" in
// the heading.
std::string padded(std::string label) {
  label.resize(17, ' ');
  return label;
}

void print_summaries(State& s) {
  auto& nets = s.nets;
  auto& out = s.out;
  out.line();
  out.line(" network summaries");
  out.line();
  out.write("(2a)", " network type       nnets   nnet1   nnet2", "   kpans   kpan1   kpan2");
  out.line();
  out.write("(a,6i8)", padded(" free-surface"), nets.nfsf, nets.nfsf1, nets.nfsf2, nets.kpfs,
            nets.kpfs1, nets.kpfs2);
  out.write("(a,6i8)", padded(" configuration"), nets.ncfg, nets.ncfg1, nets.ncfg2, nets.kpcfg,
            nets.kpcfg1, nets.kpcfg2);
  out.write("(a,6i8)", padded(" wake"), nets.nwake, nets.nwake1, nets.nwake2, nets.kpwak,
            nets.kpwak1, nets.kpwak2);
  out.line();
  out.line(" network name");
  out.write("(2a)", "    ntype    komp    klas    nrow    ncol", "    ipan    lpan    npan");
  out.line();
  for (int n = 1; n <= nets.nnet; ++n) {
    vaskor::string(s, s.netsch.name(n).view());
    const int t = s.bc.ntype(n);
    const int npan = nets.lpan(n) - nets.ipan(n) + 1;
    // Wakes (types 11 and 12) leave the klas column blank, and the komp column too when it is 0;
    // the 8x skips keep the later columns aligned.
    if (t < 11)
      out.write("(1x,8i8)", t, nets.komp(n), nets.klas(n), nets.nrow(n), nets.ncol(n),
                nets.ipan(n), nets.lpan(n), npan);
    else if (nets.komp(n) == 0)
      out.write("(1x,i8,8x,8x,5i8)", t, nets.nrow(n), nets.ncol(n), nets.ipan(n), nets.lpan(n),
                npan);
    else
      out.write("(1x,2i8,8x,5i8)", t, nets.komp(n), nets.nrow(n), nets.ncol(n), nets.ipan(n),
                nets.lpan(n), npan);
  }
  out.line();
}

void print_corners(State& s, int n) {
  auto& p = s.pans;
  auto& out = s.out;
  out.write("(a,i5,a)", " network", n, " panel corner points");
  out.line();
  vaskor::string(s, s.netsch.name(n).view());
  out.line();
  out.line("     k");
  out.write("(2a)", "            x1           y1           z1", "           x2           y2           z2");
  out.write("(2a)", "            x3           y3           z3", "           x4           y4           z4");
  out.line();
  // Each panel takes three lines: its number, then corners 1 and 2, then corners 3 and 4, as in
  // the two heading lines.
  for (int k = s.nets.ipan(n); k <= s.nets.lpan(n); ++k)
    out.write("(1x,i5,/,1x,6e13.5,/,1x,6e13.5)", k, p.x(k, 1), p.y(k, 1), p.z(k, 1), p.x(k, 2),
              p.y(k, 2), p.z(k, 2), p.x(k, 3), p.y(k, 3), p.z(k, 3), p.x(k, 4), p.y(k, 4),
              p.z(k, 4));
  out.line();
}

}  // namespace

// Needs nnet, the network types and the print flags from the full read of the cards, with the
// reader standing at the geometry heading.
void ingeom(State& s) {
  auto& nets = s.nets;
  const float t0 = shared::timers();
  s.in.skip();
  int p = 0;
  for (int n = 1; n <= nets.nnet; ++n) {
    read_network(s, n, p);
    // The next network starts right after this one's last panel, so panel numbers run on without
    // gaps, as set_ranges also assumes.
    p = nets.lpan(n);
  }

  // The counts of the sizing scan must be cleared first: count_network_kind adds to them, and a
  // leftover wake count would make it stop on the first free-surface or configuration network as
  // out of order.
  nets.nfsf = nets.ncfg = nets.nwake = 0;
  I1 panels;
  panels.allocate(nets.nnet);
  for (int n = 1; n <= nets.nnet; ++n) {
    input::count_network_kind(s, "ingeom", n, s.bc.ntype(n));
    panels(n) = nets.nrow(n) * nets.ncol(n);
  }
  input::set_ranges(s, panels);

  print_summaries(s);
  // Runs only after the corners are stored and set_ranges has set kpan, since it loops over both.
  input::symchk(s);
  for (int n = 1; n <= nets.nnet; ++n)
    if (s.print.icrn == 1 || s.print.jcorn(n) == 1) print_corners(s, n);

  nets.mxcol = 0;
  for (int n = 1; n <= nets.nnet; ++n) nets.mxcol = std::max(nets.mxcol, nets.ncol(n));

  shared::run_time(s.out, "ingeom", t0);
  s.out.line();
  s.out.line(" ****************************************");
  s.out.line();
}

}  // namespace vaskor
