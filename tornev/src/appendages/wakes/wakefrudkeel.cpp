// The forward-rudder wake in line with the keel: one block from the forward
// rudder's trailing edge to the keel's leading edge, column j joining the
// two foils' span stations j, the root column on the keel wake baseline.
// With a bulb the block spans the keel's stations: the trailing-edge row
// is carried on beyond the forward rudder's tip toward the bulb wake
// baseline, and the outer column follows the bulb wake baseline to the
// keel's leading edge, with corrections blended between the forward
// rudder's tip and the bulb wake baseline where it does not lie on it.
#include <algorithm>

#include "appendages/wakes/wakes.hpp"
#include "shared/joined.hpp"

namespace tornev::trailing {

namespace {

struct Variant {
  std::string_view name;
  bool bulb;
};

// The sheet at work: the foils and baselines it is built on, its stations,
// and the two references of its blends with a bulb: the forward rudder's
// tip trailing edge and the bulb wake baseline's point at the nose (or at
// the trailing-edge row).
struct FrudToKeel {
  Builder& w;
  Sheet& sh;
  const FoilView &fr, &kl;
  const EdgeLines &fre, &kle;
  const Line &kwb, &bwb;
  bool bulb;
  int jf, jk, te, le, fst, ncol;
  Reference tip{}, nose{};
  float rt = 0.0f;  // the forward rudder's tip trailing-edge coordinate

  void blend_references() {
    if (!(bulb && (te < fst || jf < jk))) return;
    rt = fre.te(jf);
    tip = reference(w, fr.te(jf), fre.teup(jf), rt);
    nose = reference(w, bwb.at(te < fst ? fst : te));
  }

  // The trailing-edge row on the forward rudder's trailing edge; with a
  // bulb beyond its tip toward the bulb wake baseline, over the keel's
  // leading-edge coordinates.
  void trailing_edge_row() {
    for (int j = 1; j <= jf; ++j) {
      sh.place(te, j, fr.te(j).x, fre.teup(j), fre.te(j));
      sh.toward(te, j, fr.te(j));
    }
    if (!(bulb && jf < jk)) return;
    const float run = w.divisor(kle.le(jk) - kle.le(jf),
                                "keel leading-edge coordinates equal at the forward rudder's tip and the keel's");
    const float xt = fr.te(jf).x;
    for (int j = jf + 1; j <= jk; ++j) {
      const float u = (kle.le(j) - kle.le(jf)) / run;
      sh.place(te, j, xt + u * (bwb.x(te) - xt), rt + u * (kle.le(jk) - rt));
      sh.correct(te, j, blend(sh.point(te, j), tip, nose));
    }
  }

  void leading_edge_row() {
    for (int j = 1; j <= std::min(ncol, jk); ++j) {
      sh.place(le, j, kl.le(j).x, kle.leup(j), kle.le(j));
      sh.toward(le, j, kl.le(j));
    }
  }

  // The root column on the keel wake baseline, its coordinate linear in x;
  // its x-run.
  float root_column() {
    const float run = w.divisor(sh.x(le, 1) - sh.x(te, 1), "root column x equal at rows ikwbfrte and ikwbklle");
    for (int i = te + 1; i <= le - 1; ++i) {
      const float xi = kwb.x(i);
      sh.place(i, 1, xi, sh.r(te, 1) + (xi - sh.x(te, 1)) / run * (sh.r(le, 1) - sh.r(te, 1)));
      sh.toward(i, 1, kwb.at(i));
    }
    return run;
  }

  // With a bulb the outer column on the bulb wake baseline from its nose,
  // and ahead of the nose between the end rows, its corrections blended.
  void outer_on_bulb_baseline() {
    for (int i = std::max(te + 1, fst); i <= le - 1; ++i) {
      sh.place(i, jk, bwb.x(i), kle.leup(jk), kle.le(jk));
      sh.toward(i, jk, bwb.at(i));
    }
    if (te + 1 > fst - 1) return;
    const float run_b = w.divisor(bwb.x(fst) - bwb.x(te), "bulb wake baseline x equal at rows ikwbfrte and ibwbfst");
    for (int i = te + 1; i <= fst - 1; ++i) {
      const float s = (bwb.x(i) - bwb.x(te)) / run_b;
      sh.between(i, jk, te, fst, s);
      sh.correct(i, jk, blend(sh.point(i, jk), tip, nose));
    }
  }

  // Without one the tip column spaced as the root's, its corrections
  // interpolated.
  void tip_between(float run) {
    for (int i = te + 1; i <= le - 1; ++i) {
      const float s = (sh.x(i, 1) - sh.x(te, 1)) / run;
      const Vec3 d0 = sh.correction(te, jf);
      sh.between(i, jf, te, le, s);
      sh.correct(i, jf, d0 + s * (sh.correction(le, jf) - d0));
    }
  }
};

void frud_to_keel(Job& job, const Variant& v) {
  State& t = job.t;
  const IConst& c = t.iconst;
  const ISizes& n = t.isizes;
  const float cant = t.rcants.frud.cant;
  Builder w(job, v.name, shared::joined({v.name, ": frud wake to keel le"}), cant);
  const FoilView fr = foil_view(t, kFrudFoil), kl = foil_view(t, kKeelFoil);
  const EdgeLines fre = edge_lines(t, kFrudFoil), kle = edge_lines(t, kKeelFoil);
  const Line kwb = keel_baseline(t);
  const Line bwb = v.bulb ? bulb_baseline(t) : Line{};
  Scratch sc(t);
  Sheet sh(w, kFrudFoil.wake, sc);
  FrudToKeel k{.w = w, .sh = sh, .fr = fr, .kl = kl, .fre = fre, .kle = kle, .kwb = kwb, .bwb = bwb,
               .bulb = v.bulb, .jf = n.jofr, .jk = n.jokl, .te = c.ikwbfrte, .le = c.ikwbklle, .fst = c.ibwbfst,
               .ncol = v.bulb ? n.jokl : n.jofr};
  sh.clear(cant);
  k.blend_references();
  k.trailing_edge_row();
  k.leading_edge_row();
  const float run = k.root_column();
  if (v.bulb)
    k.outer_on_bulb_baseline();
  else
    k.tip_between(run);
  sh.fill(k.te, k.le, 1, k.ncol);
}

}  // namespace

void wakefrudkeel(Job& job) { frud_to_keel(job, {"wakefrudkeel", false}); }

void wakefrudbulb(Job& job) { frud_to_keel(job, {"wakefrudbulb", true}); }

}  // namespace tornev::trailing
