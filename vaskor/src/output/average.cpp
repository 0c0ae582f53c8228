// Corner values at the grid points: for every corner of every body panel,
// a weighted mean of the estimates of all panels that meet at its grid
// point. The panels are found by walking the velocity neighbours round the
// point in both directions; a walk stops at a free edge, at an image plane
// and on its return to the starting panel. Wake jumps of the sides crossed
// shift the doublet estimates met beyond them; transverse edge weights of
// the sides crossed lower the weight of the panels met beyond them.
#include <algorithm>
#include <new>
#include <vector>

#include "output/output.hpp"

namespace vaskor::output {

namespace {

constexpr float kTiny = 1.0e-6f;

int next_corner(int c) { return c == 4 ? 1 : c + 1; }
int previous_side(int side) { return side == 1 ? 4 : side - 1; }

struct Entry {
  int panel, corner;
};

// The weight and doublet-offset tables of both walks, the path of each
// walk, and a stamp per entry that tells a walk which entries it has met.
class Walker {
 public:
  Walker(State& s, const CornerEstimates& e) : s_(s), e_(e) {
    const int n = s.nets.nsing;
    for (R2* a : {&wta_, &wtb_, &dja_, &djb_})
      if (!a->allocate(n, 4)) throw std::bad_alloc();
    if (!stamp_.allocate(n, 4)) throw std::bad_alloc();
  }

  void corner(int p, int c) {
    walk(p, c, true, wta_, dja_, fwd_);
    walk(p, c, false, wtb_, djb_, bwd_);
    combine(p, c);
    clear(p, c);
  }

 private:
  // One walk round the grid point at corner c of panel p, forward (across
  // the side that follows the corner) or backward. Sets the weight and
  // offset of every entry it meets and records them in order.
  void walk(int p, int c, bool forward, R2& wt, R2& dj, std::vector<Entry>& path) {
    ++walk_id_;
    path.clear();
    wt(p, c) = 1.0f;
    dj(p, c) = 0.0f;
    stamp_(p, c) = walk_id_;
    int i = p, e = c, side = forward ? c : previous_side(c);
    for (;;) {
      if (!has_neighbour(s_, i, side)) return;
      const int t = s_.nabors.nvlsid(i, side);
      if (t <= 0) return;
      const int j = s_.nabors.nvlpan(i, side);
      if (j == p) return;
      const int ej = forward ? next_corner(t) : t;
      if (stamp_(j, ej) == walk_id_) {
        s_.out.write("(a,i2,a,i8,a)", " warning in vertex: the neighbours round corner", c,
                     " of panel", p, " do not close; walk ended");
        return;
      }
      stamp_(j, ej) = walk_id_;
      dj(j, ej) = dj(i, e);
      const auto& wj = s_.wakjmp;
      for (int m = 1; m <= wj.nwj(i, side); ++m)
        dj(j, ej) += (wj.wwj(m, i, side) / s_.const_.fourpi) * s_.sing.dub2(wj.kwj(m, i, side));
      wt(j, ej) = (1.0f - (s_.tvbc.wtsum(j, t) + s_.tvbc.wtsum(i, side)) * 0.5f) * wt(i, e);
      path.push_back({j, ej});
      i = j;
      e = ej;
      side = forward ? ej : previous_side(t);
    }
  }

  struct Sums {
    float w = 0, db = 0, q[5] = {};
  };

  // The five quantities other than the doublet strength at an entry.
  void others(const Entry& x, float (&q)[5]) const {
    q[0] = e_.sgx(x.panel, x.corner);
    q[1] = e_.uux(x.panel, x.corner);
    q[2] = e_.vux(x.panel, x.corner);
    q[3] = e_.wux(x.panel, x.corner);
    q[4] = e_.pux(x.panel, x.corner);
  }

  void combine(int p, int c) {
    Sums sum;
    sum.w = 1.0f;
    sum.db = e_.dbx(p, c);
    others({p, c}, sum.q);
    float q[5];
    for (const Entry& x : fwd_) {
      const float a = wta_(x.panel, x.corner), b = wtb_(x.panel, x.corner);
      if (!(a > kTiny)) continue;
      const float db = e_.dbx(x.panel, x.corner);
      others(x, q);
      if (!(b > kTiny)) {
        sum.db += a * (db + dja_(x.panel, x.corner));
        for (int m = 0; m < 5; ++m) sum.q[m] += a * q[m];
        sum.w += a;
      } else {
        const float f = std::max(a, b) / (a + b);
        sum.db += f * (b * (djb_(x.panel, x.corner) + db) + a * (db + dja_(x.panel, x.corner)));
        for (int m = 0; m < 5; ++m) sum.q[m] += f * (b * q[m] + a * q[m]);
        sum.w += std::max(a, b);
      }
    }
    for (const Entry& x : bwd_) {
      const float b = wtb_(x.panel, x.corner);
      if (!(b > kTiny) || wta_(x.panel, x.corner) > kTiny) continue;
      others(x, q);
      sum.db += b * (djb_(x.panel, x.corner) + e_.dbx(x.panel, x.corner));
      for (int m = 0; m < 5; ++m) sum.q[m] += b * q[m];
      sum.w += b;
    }
    const float r = 1.0f / sum.w;
    auto& o = s_.post;
    o.dbc(p, c) = sum.db * r;
    o.sgc(p, c) = sum.q[0] * r;
    o.uuc(p, c) = sum.q[1] * r;
    o.vuc(p, c) = sum.q[2] * r;
    o.wuc(p, c) = sum.q[3] * r;
    o.puc(p, c) = sum.q[4] * r;
  }

  // Back to zero weights at the entries this corner's walks set.
  void clear(int p, int c) {
    wta_(p, c) = 0.0f;
    wtb_(p, c) = 0.0f;
    for (const Entry& x : fwd_) wta_(x.panel, x.corner) = 0.0f;
    for (const Entry& x : bwd_) wtb_(x.panel, x.corner) = 0.0f;
  }

  State& s_;
  const CornerEstimates& e_;
  R2 wta_, wtb_, dja_, djb_;
  I2 stamp_;
  int walk_id_ = 0;
  std::vector<Entry> fwd_, bwd_;
};

}  // namespace

void average_corners(State& s, const CornerEstimates& e) {
  Walker walker(s, e);
  for (int n = 1; n <= s.nets.nbod; ++n)
    for (int c = 1; c <= 4; ++c)
      for (int p = s.nets.ipan(n); p <= s.nets.lpan(n); ++p) walker.corner(p, c);
}

}  // namespace vaskor::output
