// The face count of a lifting network: with ground-plane images a network
// whose chordwise lines begin or end on the plane z = 0 and bulge away from
// it in their middle is one face of a foil cut by the plane; every other
// network wraps closed sections round its foil.
#include "forces/forces.hpp"

namespace vaskor::forces {

namespace {

// Corner c of panel k lies on the ground plane, measured with that panel.
bool on_plane(const State& s, int k, int c) {
  return s.const_.eps * std::sqrt(s.pans.area(k)) >= std::fabs(s.pans.z(k, c));
}

// The chordwise grid line on side `line` (0: grid line j, 1: grid line j+1)
// of column j is an open half section. A line of one panel has its middle
// point at its end, measured with that one panel.
bool half_section(const State& s, int n, int j, int line) {
  const int nrow = s.nets.nrow(n);
  const int m = (nrow + 1) / 2;
  const int first = line == 0 ? 1 : 4, last = line == 0 ? 2 : 3;  // corners of P(1), P(i+1)
  const bool end_on = on_plane(s, panel(s, n, 1, j), first) || on_plane(s, panel(s, n, nrow, j), last);
  if (!end_on) return false;
  if (on_plane(s, panel(s, n, m, j), last)) return false;
  return m + 1 > nrow || !on_plane(s, panel(s, n, m + 1, j), first);
}

}  // namespace

int face_count(const State& s, int n) {
  if (!s.caselg.lgpr) return 2;
  const int ncol = s.nets.ncol(n);
  if (s.nets.nrow(n) < 1) return 2;
  int count = 0;
  for (int j = 1; j <= ncol; ++j) {
    const int k = panel(s, n, 1, j);
    if (s.nabors.nvlpan(k, 4) == k && s.nabors.nvlsid(k, 4) == -4) return 1;
    count += half_section(s, n, j, 0) ? 1 : 0;
    count += half_section(s, n, j, 1) ? 1 : 0;
  }
  return count < 2 * ncol - 2 ? 2 : 1;
}

bool spanload_network(const State& s, int n) {
  return s.print.nspan(n) != 0 && s.nets.nrow(n) >= 1 && s.nets.ncol(n) >= 1;
}

}  // namespace vaskor::forces
