// Velocity neighbours (setnvl) and pressure-gradient neighbours (setngp) of
// every side of every body panel: the grid inside each network, a search
// for coincident boundary sides and mirror images, and the user lists of
// cards 19 and 20.
#include <cmath>
#include <string>
#include <vector>

#include "connectivity/connectivity.hpp"
#include "phases.hpp"
#include "shared/timers.hpp"
#include "shared/messages.hpp"

namespace vaskor {

namespace {

using connectivity::EdgeSide;
using connectivity::next_corner;
using connectivity::panel_size;

// One record of card 19 or card 20: the first and the second edge, six
// fields each in card order (network, rows, columns, side).
struct NaborEntry {
  int a[6];
  int b[6];
};

NaborEntry velocity_entry(const State& s, int e) {
  const auto& in = s.inputs;
  return {{in.n1vln(e), in.n1vli1(e), in.n1vli2(e), in.n1vlj1(e), in.n1vlj2(e), in.n1vls(e)},
          {in.n2vln(e), in.n2vli1(e), in.n2vli2(e), in.n2vlj1(e), in.n2vlj2(e), in.n2vls(e)}};
}

NaborEntry gradient_entry(const State& s, int e) {
  const auto& in = s.inputs;
  return {{in.n1gpn(e), in.n1gpi1(e), in.n1gpi2(e), in.n1gpj1(e), in.n1gpj2(e), in.n1gps(e)},
          {in.n2gpn(e), in.n2gpi1(e), in.n2gpi2(e), in.n2gpj1(e), in.n2gpj2(e), in.n2gps(e)}};
}

void grid_neighbours(State& s) {
  auto& nb = s.nabors;
  for (int n = s.nets.nbod1; n <= s.nets.nbod2; ++n) {
    const int nr = s.nets.nrow(n);
    const int nc = s.nets.ncol(n);
    for (int j = 1; j <= nc; ++j)
      for (int i = 1; i <= nr; ++i) {
        const int k = panel(s, n, i, j);
        const auto set = [&](int side, bool has, int p, int t) {
          nb.nvlpan(k, side) = has ? p : 0;
          nb.nvlsid(k, side) = has ? t : 0;
        };
        set(1, j > 1, k - nr, 3);
        set(2, i < nr, k + 1, 4);
        set(3, j < nc, k + nr, 1);
        set(4, i > 1, k - 1, 2);
      }
  }
}

// Distances of a candidate side to the searched side; false when the
// candidate does not stand for a side at all (an image with no plane on,
// another side of the same panel, a degenerate side).
bool candidate_distances(const State& s, const EdgeSide& e, const EdgeSide& c, float& d1,
                         float& d2) {
  const int k = e.k;
  const int s1 = e.side;
  const int s2 = next_corner(s1);
  if (c.k == k) {
    if (c.side != s1) return false;
    const auto& p = s.pans;
    if (s.caselg.lsym) {
      const float ysym = s.case_.ysym;
      d1 = 2.0f * std::fabs(p.y(k, s1) - ysym);
      d2 = 2.0f * std::fabs(p.y(k, s2) - ysym);
      return true;
    }
    if (s.caselg.lgpr) {
      d1 = 2.0f * std::fabs(p.z(k, s1));
      d2 = 2.0f * std::fabs(p.z(k, s2));
      return true;
    }
    return false;
  }
  if (!c.live) return false;
  d1 = connectivity::corner_distance(s, c.k, next_corner(c.side), k, s1);
  d2 = connectivity::corner_distance(s, c.k, c.side, k, s2);
  return true;
}

// Every boundary side without a neighbour takes the coincident boundary
// side of a network of its class, or its own mirror image: the first in
// scan order, or a later one strictly nearer.
void coincident_sides(State& s) {
  const std::vector<EdgeSide> sides = connectivity::body_edge_sides(s, "setnvl");
  auto& nb = s.nabors;
  const auto& klas = s.nets.klas;
  for (const EdgeSide& e : sides) {
    if (nb.nvlpan(e.k, e.side) != 0 || !e.live) continue;
    const float hk = panel_size(s, e.k);
    const EdgeSide* best = nullptr;
    float best_sum = 0.0f;
    for (const EdgeSide& c : sides) {
      if (klas(c.net) != klas(e.net)) continue;
      float d1 = 0.0f;
      float d2 = 0.0f;
      if (!candidate_distances(s, e, c, d1, d2)) continue;
      const float hc = panel_size(s, c.k);
      if (!(d1 / hk < 0.01f && d1 / hc < 0.01f && d2 / hk < 0.01f && d2 / hc < 0.01f)) continue;
      const float sum = d1 + d2;
      if (best == nullptr || sum < best_sum) {
        best = &c;
        best_sum = sum;
      }
    }
    if (best != nullptr) {
      nb.nvlpan(e.k, e.side) = best->k;
      nb.nvlsid(e.k, e.side) = best->k == e.k ? -best->side : best->side;
    }
  }
}

[[noreturn]] void inconsistent_entry(State& s, std::string_view routine, int card, int record,
                                     const NaborEntry& u) {
  s.out.write("(/,a,/,a,/,a,/,1x,6i5,/,a,/,1x,6i5)", " error in " + std::string(routine) + ":",
              " inconsistent user specified nabor info", "   n1n n1i1 n1i2 n1j1 n1j2  n1s", u.a[0],
              u.a[1], u.a[2], u.a[3], u.a[4], u.a[5], "   n2n n2i1 n2i2 n2j1 n2j2  n2s", u.b[0],
              u.b[1], u.b[2], u.b[3], u.b[4], u.b[5]);
  connectivity::name_record(s, card, record);
  shared::stop_reported();
}

bool valid_edge(const State& s, const int (&f)[6]) {
  return connectivity::valid_piece(s, s.nets.nbod1, s.nets.nbod2, f[0], f[1], f[2], f[3], f[4],
                                   f[5]);
}

// Applies one user entry to the neighbour table (pan, sid); false when it
// breaks the rule of the lists.
bool apply_entry(State& s, const NaborEntry& u, I2& pan, I2& sid) {
  if (!valid_edge(s, u.a)) return false;
  const int sa = u.a[5];
  const auto ra = connectivity::piece(s, u.a[0], u.a[1], u.a[2], u.a[3], u.a[4]);
  if (u.b[0] == 0) {
    for (int t = 0; t < ra.count; ++t) {
      pan(ra.at(t), sa) = 0;
      sid(ra.at(t), sa) = 0;
    }
    return true;
  }
  const bool image = u.b[0] == u.a[0] && u.b[5] == -sa && u.b[1] == u.a[1] && u.b[2] == u.a[2] &&
                     u.b[3] == u.a[3] && u.b[4] == u.a[4];
  if (image) {
    for (int t = 0; t < ra.count; ++t) {
      pan(ra.at(t), sa) = ra.at(t);
      sid(ra.at(t), sa) = -sa;
    }
    return true;
  }
  if (!valid_edge(s, u.b)) return false;
  const auto rb = connectivity::piece(s, u.b[0], u.b[1], u.b[2], u.b[3], u.b[4]);
  if (rb.count != ra.count) return false;
  for (int t = 0; t < ra.count; ++t) {
    pan(ra.at(t), sa) = rb.at(t);
    sid(ra.at(t), sa) = u.b[5];
  }
  return true;
}

template <class Entry>
void user_list(State& s, std::string_view routine, int card, int count, Entry entry, I2& pan,
               I2& sid) {
  for (int e = 1; e <= count; ++e) {
    const NaborEntry u = entry(s, e);
    if (!apply_entry(s, u, pan, sid)) inconsistent_entry(s, routine, card, e, u);
  }
}

}  // namespace

void setnvl(State& s) {
  const float t0 = shared::timers();
  grid_neighbours(s);
  coincident_sides(s);
  user_list(s, "setnvl", 19, s.inputs.nsnvl, velocity_entry, s.nabors.nvlpan, s.nabors.nvlsid);
  shared::run_time(s.out, "setnvl", t0);
}

void setngp(State& s) {
  const float t0 = shared::timers();
  auto& nb = s.nabors;
  for (int side = 1; side <= 4; ++side)
    for (int k = s.nets.nsing1; k <= s.nets.nsing2; ++k) {
      nb.ngppan(k, side) = nb.nvlpan(k, side);
      nb.ngpsid(k, side) = nb.nvlsid(k, side);
    }
  user_list(s, "setngp", 20, s.inputs.nsngp, gradient_entry, nb.ngppan, nb.ngpsid);
  shared::run_time(s.out, "setngp", t0);
}

}  // namespace vaskor
