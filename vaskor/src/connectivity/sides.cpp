// Panel sides, pieces of rows and columns, and wake-jump entries shared by
// the neighbour, shedding and wake-jump searches.
#include <cmath>
#include <string>

#include "connectivity/connectivity.hpp"
#include "shared/messages.hpp"

namespace vaskor::connectivity {

float corner_distance(const State& s, int ka, int ca, int kb, int cb) {
  const auto& p = s.pans;
  const float dx = p.x(ka, ca) - p.x(kb, cb);
  const float dy = p.y(ka, ca) - p.y(kb, cb);
  const float dz = p.z(ka, ca) - p.z(kb, cb);
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// A side counts as live when it is longer than 0.001 of the panel size: a length of 0.001 on a
// panel of size 2 gives 0.0005 and is treated as collapsed. A panel of zero size is accepted only
// if the side has no length either; this also keeps the division below from having a zero divisor.
bool live_side(State& s, std::string_view routine, int k, int side) {
  const float length = side_length(s, k, side);
  const float h = panel_size(s, k);
  if (h == 0.0f) {
    if (length == 0.0f) return false;
    shared::stop_with(s.out, "(/,a,/,a,i6,a)", " error in " + std::string(routine) + ":", " panel", k,
                " has zero size (smp + smq = 0) but a side of non-zero length");
  }
  return length / h > 0.001f;
}

// Tests the network against nlo and nhi before reading its row and column counts. The final test
// demands a single row or a single column, which piece() relies on.
bool valid_piece(const State& s, int nlo, int nhi, int n, int i1, int i2, int j1, int j2,
                 int side) {
  if (n < nlo || n > nhi) return false;
  if (side < 1 || side > 4) return false;
  const int nr = s.nets.nrow(n);
  const int nc = s.nets.ncol(n);
  if (i1 < 1 || i1 > nr || i2 < 1 || i2 > nr) return false;
  if (j1 < 1 || j1 > nc || j2 < 1 || j2 > nc) return false;
  return i1 == i2 || j1 == j2;
}

// Describes a checked piece as first panel, step and count, relying on panel numbers rising by 1
// along a column and by nrow from one column to the next. In a network of 10 rows, row 3 with
// columns 5 to 2 starts at column 5 and has step -10 and count 4. A single panel gets step 1 and
// count 1.
Range piece(const State& s, int n, int i1, int i2, int j1, int j2) {
  Range r;
  r.first = panel(s, n, i1, j1);
  r.count = (std::abs(i2 - i1) + 1) * (std::abs(j2 - j1) + 1);
  if (j1 == j2)
    r.step = i2 < i1 ? -1 : 1;
  else
    r.step = j2 < j1 ? -s.nets.nrow(n) : s.nets.nrow(n);
  return r;
}

// Walks the four edges as side 1 in column 1, side 2 in the last row, side 3 in the last column
// and side 4 in row 1. A corner panel therefore appears once for each edge it lies on, and a
// network of one panel gives four entries.
std::vector<EdgeSide> edge_sides(State& s, std::string_view routine, int n) {
  const int nr = s.nets.nrow(n);
  const int nc = s.nets.ncol(n);
  std::vector<EdgeSide> v;
  const auto add = [&](int i, int j, int side) {
    const int k = panel(s, n, i, j);
    v.push_back(EdgeSide{k, side, n, i, j, live_side(s, routine, k, side)});
  };
  for (int i = 1; i <= nr; ++i) add(i, 1, 1);
  for (int j = 1; j <= nc; ++j) add(nr, j, 2);
  for (int i = 1; i <= nr; ++i) add(i, nc, 3);
  for (int j = 1; j <= nc; ++j) add(1, j, 4);
  return v;
}

std::vector<EdgeSide> body_edge_sides(State& s, std::string_view routine) {
  std::vector<EdgeSide> all;
  for (int n = s.nets.nbod1; n <= s.nets.nbod2; ++n) {
    const auto v = edge_sides(s, routine, n);
    all.insert(all.end(), v.begin(), v.end());
  }
  return all;
}

// Returns false with the list unchanged when it is full, leaving each caller to stop under its own
// heading.
bool add_wake_jump(State& s, int k, int side, int p, float f) {
  auto& w = s.wakjmp;
  if (w.nwj(k, side) >= w.nwjmax) return false;
  const int m = ++w.nwj(k, side);
  w.kwj(m, k, side) = p;
  w.rwj(m, k, side) = f;
  w.wwj(m, k, side) = s.const_.fourpi * f;
  return true;
}

void too_many_wake_jumps(State& s, std::string_view heading, int k, int side) {
  s.out.line(heading);
  shared::stop_with(s.out, "(a,i5,a,i1,a,i5)", " for panel ", k, ", side ", side, ", nwjmax=", s.wakjmp.nwjmax);
}

void name_record(State& s, int card, int record) {
  s.out.write("(a,i2,a,i5)", " card ", card, ", record", record);
}

// Returns the closest live body side whose two corners meet those of wake side sw, or null if
// there is none. The pointer refers into body, so that vector must outlive it and must not grow
// meanwhile. The wake side must itself be live, which keeps hw from being zero.
const EdgeSide* matching_side(const State& s, const std::vector<EdgeSide>& body, int kw, int sw,
                              int pass) {
  const int a = sw;
  const int b = next_corner(sw);
  const float hw = panel_size(s, kw);
  const EdgeSide* best = nullptr;
  float best_sum = 0.0f;
  for (const EdgeSide& c : body) {
    if (!c.live) continue;
    const int ca = c.side;
    const int cb = next_corner(c.side);
    // Pass 1 compares corners crosswise, for sides that run in opposite directions; pass 2
    // compares start with start and end with end.
    const float d1 = pass == 1 ? corner_distance(s, c.k, cb, kw, a)
                               : corner_distance(s, c.k, ca, kw, a);
    const float d2 = pass == 1 ? corner_distance(s, c.k, ca, kw, b)
                               : corner_distance(s, c.k, cb, kw, b);
    const float hc = panel_size(s, c.k);
    // Both distances must be small against both panels, so a large panel cannot loosen the test
    // for a small one. With hw = 10, hc = 0.1 and d1 = 0.005 the ratios are 0.0005 and 0.05, and
    // the second rejects the match.
    if (!(d1 / hw < 0.001f && d1 / hc < 0.001f && d2 / hw < 0.001f && d2 / hc < 0.001f)) continue;
    const float sum = d1 + d2;
    // The strict comparison keeps the earlier candidate on a tie, so the order of the body list
    // decides.
    if (best == nullptr || sum < best_sum) {
      best = &c;
      best_sum = sum;
    }
  }
  return best;
}

}  // namespace vaskor::connectivity
