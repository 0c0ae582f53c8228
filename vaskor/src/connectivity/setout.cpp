// Connectivity printout: the velocity and pressure-gradient neighbours
// before and after the wake shedding, the shedding panels, the wake jumps
// and the coplanar-wake couplings, as the print options ask.
#include <algorithm>
#include <string>

#include "connectivity/connectivity.hpp"
#include "phases.hpp"
#include "shared/timers.hpp"
#include "shared/messages.hpp"

namespace vaskor {

namespace {

// The switch that governs the empty lines between tables: a table opened
// while it is off starts with an empty line.
struct Spacing {
  bool on = false;
  void open(State& s) {
    if (!on) s.out.line();
    on = true;
  }
};

// The mirror-plane marker of side `side` of panel k with neighbour (nb, sd):
// blank unless the neighbour is an image.
char marker(const State& s, int k, int side, int nb, int sd) {
  if (!(nb > 0 && sd < 0)) return ' ';
  switch (connectivity::image_plane(s, k, side)) {
    case connectivity::Plane::Symmetry:
      return 'y';
    case connectivity::Plane::Ground:
      return 'z';
    case connectivity::Plane::None:
      break;
  }
  return ' ';
}

// One neighbour table (velocity or pressure gradient) of body network n.
struct NaborTable {
  const char* title;
  const I2& before_pan;
  const I2& before_sid;
  const I2& after_pan;
  const I2& after_sid;
  bool every_row;
};

void neighbour_rows(State& s, int n, const NaborTable& t) {
  const int nr = s.nets.nrow(n);
  const int nc = s.nets.ncol(n);
  for (int j = 1; j <= nc; ++j) {
    const int step = (j == 1 || j == nc || t.every_row) ? 1 : std::max(nr - 1, 1);
    for (int i = 1; i <= nr; i += step) {
      const int k = panel(s, n, i, j);
      std::string close[4];
      for (int side = 1; side <= 4; ++side)
        close[side - 1] =
            std::string(")") + marker(s, k, side, t.after_pan(k, side), t.after_sid(k, side));
      shared::FList v;
      v.add(k);
      for (int side = 1; side <= 4; ++side) {
        v.add(t.before_pan(k, side));
        v.add("(");
        v.add(t.before_sid(k, side));
        v.add(close[side - 1]);
      }
      for (int side = 1; side <= 4; ++side) {
        v.add(t.after_pan(k, side));
        v.add("(");
        v.add(t.after_sid(k, side));
        v.add(close[side - 1]);
      }
      s.out.write_list("(1x,i6,4(1x,i6,a,i2,a),/,7x,4(1x,i6,a,i2,a))", v);
    }
  }
}

void neighbour_table(State& s, Spacing& sp, int n, const NaborTable& t) {
  sp.open(s);
  s.out.write("(a,i5)", t.title, n);
  s.out.line();
  s.out.write("(2x,a,6x,a,7x,a,7x,a,7x,a,5x,a)", "panel", "side1", "side2", "side3", "side4",
              "before wake shedding");
  s.out.write("(13x,a,7x,a,7x,a,7x,a,5x,a)", "side1", "side2", "side3", "side4",
              "after wake shedding");
  s.out.line();
  neighbour_rows(s, n, t);
  s.out.line();
}

void neighbour_tables(State& s, Spacing& sp) {
  const auto& pr = s.print;
  const auto& nb = s.nabors;
  for (int n = s.nets.nbod1; n <= s.nets.nbod2; ++n)
    if (pr.ivls > 0 || pr.jnvls(n) > 0)
      neighbour_table(s, sp, n,
                      {" panel velocity nabors on network", nb.mvlpan, nb.mvlsid, nb.nvlpan,
                       nb.nvlsid, pr.ivls == 2 || pr.jnvls(n) == 2});
  for (int n = s.nets.nbod1; n <= s.nets.nbod2; ++n)
    if (pr.igps > 0 || pr.jngps(n) > 0)
      neighbour_table(s, sp, n,
                      {" panel pressure gradient nabors on network", nb.mgppan, nb.mgpsid,
                       nb.ngppan, nb.ngpsid, pr.igps == 2 || pr.jngps(n) == 2});
}

void shedding_tables(State& s, Spacing& sp) {
  const auto& bc = s.bc;
  for (int n = s.nets.nwake1; n <= s.nets.nwake2; ++n) {
    if (!(s.print.ishd > 0 || s.print.jshed(n) > 0)) continue;
    sp.open(s);
    s.out.write("(a,i5)", " wake shedding panels for wake network", n);
    s.out.line();
    s.out.line("     jw  kwpu kwpus  kwpl kwpls");
    s.out.line();
    for (int jw = 1; jw <= s.nets.ncol(n); ++jw)
      s.out.write("(1x,5i6)", jw, bc.kwpu(jw, n), bc.kwpus(jw, n), bc.kwpl(jw, n), bc.kwpls(jw, n));
    s.out.line();
  }
}

void wake_jump_table(State& s, Spacing& sp) {
  const auto& w = s.wakjmp;
  if (!sp.on) s.out.line();
  s.out.line(" panel edge wake jump info");
  s.out.line();
  s.out.line("     k   ns  nwj  kwj       rwj       wwj");
  s.out.line();
  sp.on = true;
  for (int k = s.nets.nsing1; k <= s.nets.nsing2; ++k)
    for (int side = 1; side <= 4; ++side)
      for (int l = 1; l <= w.nwj(k, side); ++l) {
        s.out.write("(1x,4i5,f10.5,f10.4)", k, side, l, w.kwj(l, k, side), w.rwj(l, k, side),
                    w.wwj(l, k, side));
        sp.on = false;
      }
  sp.open(s);
}

// Two panels carry the same couplings: equal counts, and the same panels
// with exactly the same factors after the self coupling.
bool same_couplings(const State& s, int ka, int kb) {
  const auto& pd = s.pdub;
  if (pd.npd(ka) != pd.npd(kb)) return false;
  for (int m = 2; m <= pd.npd(kb); ++m)
    if (pd.kpd(m, ka) != pd.kpd(m, kb) || pd.rpd(m, ka) != pd.rpd(m, kb)) return false;
  return true;
}

// Prints the block of equal couplings that starts at row i, column j of
// network n, growing down the column and then across the columns.
void coplanar_block(State& s, L1& pending, int n, int i, int j) {
  const auto& pd = s.pdub;
  const int nr = s.nets.nrow(n);
  const int nc = s.nets.ncol(n);
  const int k = panel(s, n, i, j);
  const auto take = [&](int kk) { pending(kk) = 0; };
  int i2 = i;
  int j2 = j;
  take(k);
  for (int ii = i + 1; ii <= nr; ++ii) {
    const int kk = panel(s, n, ii, j);
    if (!same_couplings(s, kk, k)) break;
    i2 = ii;
    take(kk);
  }
  for (int jj = j + 1; jj <= nc; ++jj) {
    bool joins = true;
    for (int ii = i; ii <= i2 && joins; ++ii)
      joins = same_couplings(s, panel(s, n, ii, jj), k);
    if (!joins) break;
    j2 = jj;
    for (int ii = i; ii <= i2; ++ii) take(panel(s, n, ii, jj));
  }
  const int k1 = panel(s, n, i, j);
  const int k2 = panel(s, n, i2, j2);
  for (int m = 2; m <= pd.npd(k); ++m)
    s.out.write("(1x,5i5,2i8,i5,i8,f10.5,f10.4)", n, i, i2, j, j2, k1, k2, pd.npd(k), pd.kpd(m, k),
                pd.rpd(m, k), pd.wpd(m, k));
}

void coplanar_table(State& s, Spacing& sp) {
  if (!sp.on) s.out.line();
  s.out.line(" coplanar wake panel jumps");
  s.out.line();
  s.out.line("     n   i1   i2   j1   j2      k1      k2  npd     kpd       rpd       wpd");
  s.out.line();
  sp.on = true;
  L1 pending;
  pending.allocate(s.nets.nsing);
  pending.fill(1);
  for (int n = s.nets.nbod1; n <= s.nets.nbod2; ++n)
    for (int j = 1; j <= s.nets.ncol(n); ++j)
      for (int i = 1; i <= s.nets.nrow(n); ++i) {
        const int k = panel(s, n, i, j);
        if (pending(k) != 0 && s.pdub.npd(k) > 1) coplanar_block(s, pending, n, i, j);
      }
}

}  // namespace

void setout(State& s) {
  const float t0 = shared::timers();
  Spacing sp;
  neighbour_tables(s, sp);
  shedding_tables(s, sp);
  if (s.print.ishd > 0) {
    wake_jump_table(s, sp);
    coplanar_table(s, sp);
  }
  if (sp.on) s.out.line();
  shared::run_time(s.out, "setout", t0);
}

}  // namespace vaskor
