// The forward-rudder wake to downstream: a sheet from the forward rudder's
// trailing edge along the keel wake baseline to its last station, in
// blocks that stop at the leading edge of a keel or rudder of another cant
// and start again at its trailing edge, the rows alongside each foil
// pushed onto one of its faces. The maps place every point without the
// bulb.
#include <algorithm>

#include "wakes/wakes.hpp"

namespace tornev::trailing {

namespace {

struct Frud {
  Builder& w;
  Sheet& sh;
  const Line& kwb;
  const EdgeLines& fre;
  int jo;
  float span;  // of the forward rudder's trailing-edge coordinates, root to tip

  float fraction(int j) const { return (fre.te(j) - fre.te(1)) / span; }

  // A row's corrections: the root's toward the keel wake baseline, none
  // at the tip, the columns between by their span fraction.
  void corrections(int k) {
    sh.toward(k, 1, kwb.at(k));
    sh.correct(k, jo, {});
    const Vec3 root = sh.correction(k, 1), tip = sh.correction(k, jo);
    for (int j = 2; j <= jo - 1; ++j) sh.correct(k, j, root + fraction(j) * (tip - root));
  }

  // A foil's edge row at station k, from its edge points at chordwise
  // point `chord`; beyond the foil's tip the x of its last station.
  void edge_row(int k, const FoilView& f, int chord) {
    for (int j = 1; j <= jo; ++j) {
      sh.x(k, j) = j <= f.jo ? f.mean(chord, j).x : sh.x(k, f.jo);
      sh.map(k, j);
    }
    corrections(k);
  }

  // The side edges of the block from row a to row b and its fill: the
  // root column on the baseline, the tip column spaced as the root's with
  // its corrections interpolated.
  void block(int a, int b) {
    for (int i = a + 1; i <= b - 1; ++i) {
      sh.x(i, 1) = kwb.x(i);
      sh.map(i, 1);
      sh.toward(i, 1, kwb.at(i));
    }
    const float run = w.divisor(sh.x(b, 1) - sh.x(a, 1), "root column x equal at the block's end rows");
    for (int i = a + 1; i <= b - 1; ++i) {
      const float v = (sh.x(i, 1) - sh.x(a, 1)) / run;
      sh.x(i, jo) = sh.x(a, jo) + v * (sh.x(b, jo) - sh.x(a, jo));
      const Vec3 d0 = sh.correction(a, jo);
      sh.correct(i, jo, d0 + v * (sh.correction(b, jo) - d0));
      sh.map(i, jo);
    }
    sh.fill(a, b, 1, jo);
  }
};

}  // namespace

void wakefrud(Job& job) {
  State& t = job.t;
  const IConst& c = t.iconst;
  const ISizes& n = t.isizes;
  const float cant = t.rcants.frud.cant;
  Builder w(job, "wakefrud", "wakefrud: frud wake to downstream", cant);
  w.without_bulb();
  const FoilView fr = foil_view(t, kFrudFoil);
  const EdgeLines fre = edge_lines(t, kFrudFoil);
  const Line kwb = keel_baseline(t);
  Scratch sc(t);
  Sheet sh(w, ptr::mxfw, ptr::myfw, ptr::mzfw, sc);
  const int jo = n.jofr, last = n.nkwb;

  sh.clear(cant);
  sh.columns(fre.teup, fre.te, jo);
  Frud s{w, sh, kwb, fre, jo,
         w.divisor(fre.te(jo) - fre.te(1), "forward-rudder trailing-edge coordinates equal at root and tip")};

  int i1 = c.ikwbfrte;
  for (int j = 1; j <= jo; ++j) {
    sh.x(i1, j) = fr.te(j).x;
    sh.map(i1, j);
    sh.toward(i1, j, fr.te(j));
  }
  for (int j = 1; j <= jo; ++j) {
    sh.x(last, j) = kwb.x(last);
    sh.map(last, j);
  }
  s.corrections(last);

  FoilView kl, rd;
  if (t.logics.lkeel) {
    kl = foil_view(t, kKeelFoil);
    s.edge_row(c.ikwbklle, kl, 1);
    s.block(i1, c.ikwbklle);
    s.edge_row(c.ikwbklte, kl, kl.io);
    i1 = c.ikwbklte;
  }
  if (t.logics.lrudr) {
    rd = foil_view(t, kRudrFoil);
    s.edge_row(c.ikwbrdle, rd, 1);
    s.block(i1, c.ikwbrdle);
    s.edge_row(c.ikwbrdte, rd, rd.io);
    i1 = c.ikwbrdte;
  }
  s.block(i1, last);

  if (t.logics.lkeel) {
    const float h = thickness(w, kl, "keel");
    alongside(sh, kl, {.kl = c.ikwbklle, .kt = c.ikwbklte, .ncol = jo, .dcant = t.rcants.dcant(1), .h = h});
  }
  if (t.logics.lrudr) {
    const float h = thickness(w, rd, "rudr");
    alongside(sh, rd, {.kl = c.ikwbrdle, .kt = c.ikwbrdte, .ncol = jo, .dcant = t.rcants.dcant(2), .h = h});
  }
}

}  // namespace tornev::trailing
