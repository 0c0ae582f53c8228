// The forward-rudder wake in line with the rudder: a sheet from the forward
// rudder's trailing edge to the rudder's leading edge, column j joining
// the two foils' span stations j, its coordinate linear in x along each
// column; past a keel of another cant in two blocks with the rows
// alongside the keel pushed onto one of its faces; where the forward
// rudder reaches beyond the rudder's tip, a strip past the rudder's chord
// and on to the baseline's last station. The maps place every point
// without the bulb.
#include <algorithm>
#include <vector>

#include "appendages/wakes/wakes.hpp"

namespace tornev::trailing {

namespace {

// The sheet at work: the foils and the baseline it is built on, its
// stations, and the x-runs of its columns between the two foils.
struct FrudToRudder {
  Builder& w;
  Sheet& sh;
  const FoilView &fr, &rd;
  const EdgeLines &fre, &rde;
  const Line& kwb;
  int jf, jr, te, rdle, rdte, last, klle, klte;
  float outer = 1.0f;  // the forward rudder's trailing-edge coordinates from the rudder's tip to its own
  std::vector<float> runs{};

  // Beyond the rudder's tip an edge line's coordinate carried toward
  // `carried` with the forward rudder's trailing-edge coordinate.
  float beyond(View1<const float> edge, int j, float carried) const {
    return edge(jr) + (fre.te(j) - fre.te(jr)) / outer * (carried - edge(jr));
  }
  // The coordinate of column j at x, linear in x from the forward rudder's
  // trailing edge to the rudder's leading edge.
  float line(int j, float x) const {
    return sh.r(te, j) + (x - sh.x(te, j)) / runs[static_cast<std::size_t>(j - 1)] * (sh.r(rdle, j) - sh.r(te, j));
  }
  // The root column on the keel wake baseline over rows a..b.
  void root(int a, int b) {
    for (int i = a; i <= b; ++i) {
      const float xi = kwb.x(i);
      sh.place(i, 1, xi, line(1, xi));
      sh.toward(i, 1, kwb.at(i));
    }
  }

  // The forward rudder's trailing-edge row and the rudder's leading-edge
  // row; beyond the rudder's tip the coordinates of both of its edges are
  // carried on by one station spacing, at least to the forward rudder's
  // tip.
  void edge_rows() {
    for (int j = 1; j <= jf; ++j) {
      sh.place(te, j, fr.te(j).x, fre.teup(j), fre.te(j));
      sh.toward(te, j, fr.te(j));
    }
    for (int j = 1; j <= std::min(jf, jr); ++j) {
      sh.place(rdle, j, rd.le(j).x, rde.leup(j), rde.le(j));
      sh.toward(rdle, j, rd.le(j));
    }
    if (jr >= jf) return;
    outer = w.divisor(fre.te(jf) - fre.te(jr),
                      "forward-rudder trailing-edge coordinates equal at the rudder's tip and its own");
    const float rl = std::max(2.0f * rde.le(jr) - rde.le(jr - 1), fre.te(jf));
    for (int j = jr + 1; j <= jf; ++j) {
      sh.place(rdle, j, sh.x(rdle, jr), beyond(rde.le, j, rl));
      sh.correct(rdle, j, sh.correction(rdle, jr));
    }
  }

  // The x-run of every column from the forward rudder to the rudder.
  void column_runs() {
    runs.resize(static_cast<std::size_t>(jf));
    for (int j = 1; j <= jf; ++j)
      runs[static_cast<std::size_t>(j - 1)] =
          w.divisor(sh.x(rdle, j) - sh.x(te, j), "column x equal at rows ikwbfrte and ikwbrdle");
  }

  // Without a keel one block to the rudder's leading edge, the tip column
  // spaced as the root's with its corrections interpolated.
  void open_to_rudder() {
    root(te + 1, rdle - 1);
    const float run = w.divisor(sh.x(rdle, 1) - sh.x(te, 1), "root column x equal at rows ikwbfrte and ikwbrdle");
    for (int i = te + 1; i <= rdle - 1; ++i) {
      const float s = (sh.x(i, 1) - sh.x(te, 1)) / run;
      const Vec3 d0 = sh.correction(te, jf);
      sh.between(i, jf, te, rdle, s);
      sh.correct(i, jf, d0 + s * (sh.correction(rdle, jf) - d0));
    }
    sh.fill(te, rdle, 1, jf);
  }

  // An edge row of the keel at station k from its chordwise point `chord`:
  // the tip column's correction is nothing there, the columns between take
  // theirs by the row's coordinate.
  void keel_row(const FoilView& kl, int k, int chord) {
    const int jk = kl.jo;
    for (int j = 2; j <= std::min(jf - 1, jk); ++j) {
      const float xj = kl.mean(chord, j).x;
      sh.place(k, j, xj, line(j, xj));
    }
    for (int j = jk + 1; j <= jf - 1; ++j) {
      const float xj = sh.x(k, jk);
      sh.place(k, j, xj, line(j, xj));
    }
    const float span = w.divisor(sh.r(k, jf) - sh.r(k, 1), "keel edge row coordinates equal at root and tip");
    const Vec3 d1 = sh.correction(k, 1), dt = sh.correction(k, jf);
    for (int j = 2; j <= jf - 1; ++j) sh.correct(k, j, d1 + (sh.r(k, j) - sh.r(k, 1)) / span * (dt - d1));
  }

  // Block 1, to the keel's leading edge: the tip column's x from the
  // forward rudder's tip toward the keel's leading edge at the station they
  // share, its corrections between the end rows'.
  void to_keel(const FoilView& kl) {
    const float xle = kl.le(std::min(jf, kl.jo)).x;
    root(te + 1, klle);
    const float run1 = w.divisor(sh.x(klle, 1) - sh.x(te, 1), "root column x equal at rows ikwbfrte and ikwbklle");
    for (int i = te + 1; i <= klle; ++i) {
      const float s = (sh.x(i, 1) - sh.x(te, 1)) / run1;
      const float xi = sh.x(te, jf) + s * (xle - sh.x(te, jf));
      const Vec3 d0 = sh.correction(te, jf);
      sh.correct(i, jf, d0 + s * (sh.correction(klle, jf) - d0));
      sh.place(i, jf, xi, line(jf, xi));
    }
    keel_row(kl, klle, 1);
    sh.fill(te, klle, 1, jf);
  }

  // Block 2, from the keel's trailing edge to the rudder's leading edge.
  void keel_to_rudder(const FoilView& kl) {
    const float xte = kl.te(std::min(jf, kl.jo)).x;
    root(klte, rdle - 1);
    const float run2 = w.divisor(sh.x(rdle, 1) - sh.x(klte, 1), "root column x equal at rows ikwbklte and ikwbrdle");
    for (int i = klte; i <= rdle - 1; ++i) {
      const float s = (sh.x(i, 1) - sh.x(klte, 1)) / run2;
      const float xi = xte + s * (sh.x(rdle, jf) - xte);
      const Vec3 d0 = sh.correction(klte, jf);
      sh.correct(i, jf, d0 + s * (sh.correction(rdle, jf) - d0));
      sh.place(i, jf, xi, line(jf, xi));
    }
    keel_row(kl, klte, kl.io);
    sh.fill(klte, rdle, 1, jf);
  }

  // The rows alongside a keel of another cant pushed onto one of its
  // faces, each point's coordinate on its column's line.
  void alongside_keel(const FoilView& kl, float dcant) {
    const float h = thickness(w, kl, kKeelFoil.word);
    alongside(sh, kl, {.kl = klle, .kt = klte, .ncol = jf, .dcant = dcant, .h = h}, [this](int i, int j) {
      sh.r(i, j) = line(j, sh.x(i, j));
      sh.rup(i, j) = w.up_of(sh.r(i, j));
    });
  }

  // Outboard of the rudder's tip past its chord: the tip column on the
  // mean line of the rudder's tip section, the outer column between the
  // block's end rows.
  void past_rudder_chord() {
    sh.subtract(rdle, jr, jf);
    const float rt = std::max(2.0f * rde.te(jr) - rde.te(jr - 1), fre.te(jf));
    for (int j = jr; j <= jf; ++j) {
      sh.place(rdte, j, rd.te(jr).x, beyond(rde.te, j, rt));
      if (j == jr)
        sh.toward(rdte, j, rd.te(jr));
      else
        sh.correct(rdte, j, sh.correction(rdte, jr));
    }
    for (int i = rdle + 1; i <= rdte - 1; ++i) sh.pin(i, jr, rd.mean(i - rdle + 1, jr));
    const float chord =
        w.divisor(sh.x(rdte, jf) - sh.x(rdle, jf), "outer column x equal at rows ikwbrdle and ikwbrdte");
    for (int i = rdle + 1; i <= rdte - 1; ++i) {
      const float xi = rd.mean(i - rdle + 1, jr).x;
      const float s = (xi - sh.x(rdle, jf)) / chord;
      const Vec3 d0 = sh.correction(rdle, jf);
      sh.correct(i, jf, d0 + s * (sh.correction(rdte, jf) - d0));
      sh.place(i, jf, xi, sh.r(rdle, jf) + s * (sh.r(rdte, jf) - sh.r(rdle, jf)));
    }
    sh.fill(rdle, rdte, jr, jf);
    sh.subtract(rdte, jr, jf);
  }

  // Then to downstream, every column at its trailing-edge row's
  // coordinate and correction.
  void to_downstream() {
    for (int j = jr; j <= jf; ++j) {
      sh.place(last, j, kwb.x(last), sh.rup(rdte, j), sh.r(rdte, j));
      sh.correct(last, j, sh.correction(rdte, j));
    }
    const float run = w.divisor(kwb.x(last) - kwb.x(rdte), "keel wake baseline x equal at rows ikwbrdte and nkwb");
    for (int i = rdte + 1; i <= last - 1; ++i) {
      const float s = (kwb.x(i) - kwb.x(rdte)) / run;
      for (int j : {jr, jf}) {
        sh.place(i, j, sh.x(rdte, j) + s * (sh.x(last, j) - sh.x(rdte, j)), sh.rup(rdte, j), sh.r(rdte, j));
        sh.correct(i, j, sh.correction(rdte, j));
      }
    }
    sh.fill(rdte, last, jr, jf);
  }
};

}  // namespace

void wakefrudrudr(Job& job) {
  State& t = job.t;
  const IConst& c = t.iconst;
  const ISizes& n = t.isizes;
  const float cant = t.rcants.frud.cant;
  Builder w(job, "wakefrudrudr", "wakefrudrudr: frud wake to rudr le", cant);
  w.without_bulb();
  const FoilView fr = foil_view(t, kFrudFoil), rd = foil_view(t, kRudrFoil);
  const EdgeLines fre = edge_lines(t, kFrudFoil), rde = edge_lines(t, kRudrFoil);
  const Line kwb = keel_baseline(t);
  Scratch sc(t);
  Sheet sh(w, kFrudFoil.wake, sc);
  FrudToRudder s{.w = w, .sh = sh, .fr = fr, .rd = rd, .fre = fre, .rde = rde, .kwb = kwb, .jf = n.jofr,
                 .jr = n.jord, .te = c.ikwbfrte, .rdle = c.ikwbrdle, .rdte = c.ikwbrdte, .last = n.nkwb,
                 .klle = c.ikwbklle, .klte = c.ikwbklte};
  sh.clear(cant);
  s.edge_rows();
  s.column_runs();
  if (!t.logics.lkeel) {
    s.open_to_rudder();
  } else {
    const FoilView kl = foil_view(t, kKeelFoil);
    s.to_keel(kl);
    s.keel_to_rudder(kl);
    s.alongside_keel(kl, t.rcants.dcant(1));
  }
  if (s.jr >= s.jf) return;
  s.past_rudder_chord();
  s.to_downstream();
}

}  // namespace tornev::trailing
