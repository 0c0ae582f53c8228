// The relaxation sweeps of the slope limiters. The sweep is the hot loop of
// the smoothing: it runs on plain row pointers, and only the rows that
// hold a flagged point (the inner row beside a transom, the row of a held
// corner) take the slower path that looks at the flags.
#include <cmath>
#include <vector>

#include "readback/kernels.hpp"

namespace tornev {

namespace {

struct Rows {
  int ni, nj;
  std::int64_t ld;  // of the frame
  float* frame;
  float* e;
  const float* di;
  const float* dj;
  const std::int32_t* flag;
  std::vector<char> flagged;  // per row: a point of it has a flag

  explicit Rows(const RelaxSide& s)
      : ni(static_cast<int>(s.e.extent(1))),
        nj(static_cast<int>(s.e.extent(2))),
        ld(ni + 2),
        frame(s.frame.data()),
        e(s.e.data()),
        di(s.di.data()),
        dj(s.dj.data()),
        flag(s.flag.data()),
        flagged(static_cast<std::size_t>(nj) + 1, 0) {
#ifdef SHARED_BOUNDS_CHECK
    // The sweeps walk plain pointers: the views must have the extents they
    // assume.
    const auto extents = [](const auto& v, std::int64_t a, std::int64_t b) {
      if (v.extent(1) != a) shared::array_bounds_failure("relaxation array of another size", 1, v.extent(1), a);
      if (v.extent(2) != b) shared::array_bounds_failure("relaxation array of another size", 2, v.extent(2), b);
    };
    if (ni < 2 || nj < 2) shared::array_bounds_failure("relaxation grid under 2 by 2", 1, ni, 2);
    extents(s.frame, ni + 2, nj + 2);
    extents(s.di, ni + 1, nj);
    extents(s.dj, ni, nj + 1);
    extents(s.flag, ni, nj);
#endif
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i)
        if (flag[point(i, j)] != 0) flagged[static_cast<std::size_t>(j)] = 1;
  }
  std::int64_t point(int i, int j) const { return (i - 1) + static_cast<std::int64_t>(j - 1) * ni; }
  float* frame_row(int j) const { return frame + static_cast<std::int64_t>(j) * ld; }
};

// The elevations into the frame, and the frame's border along j.
void load(const Rows& r) {
  for (int j = 1; j <= r.nj; ++j) {
    float* f = r.frame_row(j);
    const float* e = r.e + r.point(1, j);
    for (int i = 1; i <= r.ni; ++i) f[i] = e[i - 1];
  }
  float* below = r.frame_row(0);
  float* above = r.frame_row(r.nj + 1);
  const float* d1 = r.dj;                                           // j-edges (i, 1)
  const float* dn = r.dj + static_cast<std::int64_t>(r.nj) * r.ni;  // j-edges (i, nj + 1)
  for (int i = 1; i <= r.ni; ++i) {
    below[i] = r.e[r.point(i, 1)] - d1[i - 1];
    above[i] = r.e[r.point(i, r.nj)] + dn[i - 1];
  }
}

// The border along i: beyond each row end the other side's second point
// from that end.
void border(const Rows& r, const Rows& other) {
  for (int j = 1; j <= r.nj; ++j) {
    float* f = r.frame_row(j);
    f[0] = other.e[other.point(2, j)];
    f[r.ni + 1] = other.e[other.point(r.ni - 1, j)];
  }
}

float update(float old, float a, float b, float c, float d) { return 0.5f * (old + 0.25f * (a + b + c + d)); }

// One row without flags; returns the largest change.
float plain_row(const Rows& r, int j, float largest) {
  const float* __restrict f = r.frame_row(j);
  const float* __restrict fb = f - r.ld;
  const float* __restrict fa = f + r.ld;
  const float* __restrict di = r.di + static_cast<std::int64_t>(j - 1) * (r.ni + 1);  // i-edge k at di[k - 1]
  const float* __restrict djb = r.dj + static_cast<std::int64_t>(j - 1) * r.ni;       // j-edges (i, j)
  const float* __restrict dja = djb + r.ni;                                           // j-edges (i, j + 1)
  float* __restrict e = r.e + r.point(1, j);
  for (int i = 1; i <= r.ni; ++i) {
    const float old = f[i];
    const float v = update(old, f[i - 1] + di[i - 1], f[i + 1] - di[i], fb[i] + djb[i - 1], fa[i] - dja[i - 1]);
    e[i - 1] = v;
    const float change = std::fabs(v - old);
    if (change > largest) largest = change;
  }
  return largest;
}

// One row with flags: held points keep their elevation, the crossing
// points stand in for the neighbours the flags name.
float flagged_row(const Rows& r, const RelaxSide& s, const RelaxSide& other, int j, float largest) {
  const float* f = r.frame_row(j);
  const float* fb = f - r.ld;
  const float* fa = f + r.ld;
  const float* di = r.di + static_cast<std::int64_t>(j - 1) * (r.ni + 1);
  const float* djb = r.dj + static_cast<std::int64_t>(j - 1) * r.ni;
  const float* dja = djb + r.ni;
  float* e = r.e + r.point(1, j);
  const std::int32_t* flag = r.flag + r.point(1, j);
  for (int i = 1; i <= r.ni; ++i) {
    const std::int32_t k = flag[i - 1];
    if (k == 3) continue;
    const float old = f[i];
    const float before = k == 1 ? s.cross1 : (k == -2 ? other.cross2 : f[i - 1]);
    const float after = k == 2 ? s.cross2 : f[i + 1];
    const float v = update(old, before + di[i - 1], after - di[i], fb[i] + djb[i - 1], fa[i] - dja[i - 1]);
    e[i - 1] = v;
    const float change = std::fabs(v - old);
    if (change > largest) largest = change;
  }
  return largest;
}

float sweep_side(const Rows& r, const RelaxSide& s, const RelaxSide& other) {
  float largest = 0.0f;
  for (int j = 1; j <= r.nj; ++j)
    largest = r.flagged[static_cast<std::size_t>(j)] ? flagged_row(r, s, other, j, largest) : plain_row(r, j, largest);
  return largest;
}

}  // namespace

int relax(float xlboat, const RelaxSide& s1, const RelaxSide& s2) {
  const Rows r1(s1), r2(s2);
  const float tol = 5.0e-7f * xlboat;
  const std::int64_t n = 10LL * r1.ni * r1.nj;
  int sweeps = 0;
  for (std::int64_t k = 1; k <= n; ++k) {
    load(r1);
    load(r2);
    border(r1, r2);
    border(r2, r1);
    const float d1 = sweep_side(r1, s1, s2);
    const float d2 = sweep_side(r2, s2, s1);
    ++sweeps;
    if (d1 < tol && d2 < tol) break;
  }
  return sweeps;
}

}  // namespace tornev
