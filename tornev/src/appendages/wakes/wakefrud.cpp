// The forward-rudder wake to downstream: a sheet from the forward rudder's
// trailing edge along the keel wake baseline to its last station, in
// blocks that stop at the leading edge of a keel or rudder of another cant
// and start again at its trailing edge, the rows alongside each foil
// pushed onto one of its faces. The maps place every point without the
// bulb.
#include <algorithm>

#include "appendages/wakes/wakes.hpp"

namespace tornev::trailing {

namespace {

// The sheet at work: the baseline and the forward rudder's edge lines it is
// built on, its span count and the span of the trailing-edge coordinates.
struct Frud {
  Builder& w;
  Sheet& sh;
  const Line& kwb;
  const EdgeLines& fre;
  int jo;
  float span = 0.0f;  // of the forward rudder's trailing-edge coordinates, root to tip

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

  // The end rows: on the forward rudder's trailing edge at station te, and
  // at the baseline's last station.
  void end_rows(const FoilView& fr, int te, int last) {
    for (int j = 1; j <= jo; ++j) {
      sh.x(te, j) = fr.te(j).x;
      sh.map(te, j);
      sh.toward(te, j, fr.te(j));
    }
    for (int j = 1; j <= jo; ++j) {
      sh.x(last, j) = kwb.x(last);
      sh.map(last, j);
    }
    corrections(last);
  }

  // Past a foil of another cant: the block from row i1 to its leading edge
  // le, and its trailing-edge row te, which starts the next block.
  int past(const FoilView& f, int i1, int le, int te) {
    edge_row(le, f, 1);
    block(i1, le);
    edge_row(te, f, f.io);
    return te;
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
  Sheet sh(w, kFrudFoil.wake, sc);
  Frud s{.w = w, .sh = sh, .kwb = kwb, .fre = fre, .jo = n.jofr};
  sh.clear(cant);
  sh.columns(fre.teup, fre.te, s.jo);
  s.span = w.divisor(fre.te(s.jo) - fre.te(1), "forward-rudder trailing-edge coordinates equal at root and tip");
  s.end_rows(fr, c.ikwbfrte, n.nkwb);
  const bool keel = t.logics.lkeel, rudder = t.logics.lrudr;
  const FoilView kl = keel ? foil_view(t, kKeelFoil) : FoilView{};
  const FoilView rd = rudder ? foil_view(t, kRudrFoil) : FoilView{};
  int i1 = c.ikwbfrte;  // the first row of the next block
  if (keel) i1 = s.past(kl, i1, c.ikwbklle, c.ikwbklte);
  if (rudder) i1 = s.past(rd, i1, c.ikwbrdle, c.ikwbrdte);
  s.block(i1, n.nkwb);
  if (keel) alongside(sh, kl, {.kl = c.ikwbklle, .kt = c.ikwbklte, .ncol = s.jo, .dcant = t.rcants.dcant(1),
                               .h = thickness(w, kl, kKeelFoil.word)});
  if (rudder) alongside(sh, rd, {.kl = c.ikwbrdle, .kt = c.ikwbrdte, .ncol = s.jo, .dcant = t.rcants.dcant(2),
                                 .h = thickness(w, rd, kRudrFoil.word)});
}

}  // namespace tornev::trailing
