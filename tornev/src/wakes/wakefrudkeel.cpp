// The forward-rudder wake in line with the keel: one block from the forward
// rudder's trailing edge to the keel's leading edge, column j joining the
// two foils' span stations j, the root column on the keel wake baseline.
// With a bulb the block spans the keel's stations: the trailing-edge row
// is carried on beyond the forward rudder's tip toward the bulb wake
// baseline, and the outer column follows the bulb wake baseline to the
// keel's leading edge, with corrections blended between the forward
// rudder's tip and the bulb wake baseline where it does not lie on it.
#include <algorithm>

#include "wakes/wakes.hpp"
#include "shared/joined.hpp"

namespace tornev::trailing {

namespace {

struct Variant {
  std::string_view name;
  bool bulb;
};

void frud_to_keel(Job& job, const Variant& v) {
  State& t = job.t;
  const IConst& c = t.iconst;
  const ISizes& n = t.isizes;
  const float cant = t.rcants.frud.cant;
  Builder w(job, v.name, shared::joined({v.name, ": frud wake to keel le"}), cant);
  const FoilView fr = foil_view(t, kFrudFoil), kl = foil_view(t, kKeelFoil);
  const EdgeLines fre = edge_lines(t, kFrudFoil);
  const EdgeLines kle = edge_lines(t, kKeelFoil);
  const Line kwb = keel_baseline(t);
  const bool bulb = v.bulb;
  const Line bwb = bulb ? bulb_baseline(t) : Line{};
  Scratch sc(t);
  Sheet sh(w, ptr::mxfw, ptr::myfw, ptr::mzfw, sc);
  const int jf = n.jofr, jk = n.jokl, te = c.ikwbfrte, le = c.ikwbklle, fst = c.ibwbfst;
  const int ncol = bulb ? jk : jf;

  sh.clear(cant);
  // The forward rudder's tip trailing edge T and the bulb wake baseline's
  // point B at the nose (or at the trailing-edge row), for the blends.
  Reference tip{}, nose{};
  float rt = 0.0f;
  if (bulb && (te < fst || jf < jk)) {
    rt = fre.te(jf);
    tip = reference(w, fr.te(jf), fre.teup(jf), rt);
    nose = reference(w, bwb.at(te < fst ? fst : te));
  }
  for (int j = 1; j <= jf; ++j) {
    sh.place(te, j, fr.te(j).x, fre.teup(j), fre.te(j));
    sh.toward(te, j, fr.te(j));
  }
  if (bulb && jf < jk) {
    const float run = w.divisor(kle.le(jk) - kle.le(jf),
                                "keel leading-edge coordinates equal at the forward rudder's tip and the keel's");
    const float xt = fr.te(jf).x;
    for (int j = jf + 1; j <= jk; ++j) {
      const float u = (kle.le(j) - kle.le(jf)) / run;
      sh.place(te, j, xt + u * (bwb.x(te) - xt), rt + u * (kle.le(jk) - rt));
      sh.correct(te, j, blend(sh.point(te, j), tip, nose));
    }
  }
  for (int j = 1; j <= std::min(ncol, jk); ++j) {
    sh.place(le, j, kl.le(j).x, kle.leup(j), kle.le(j));
    sh.toward(le, j, kl.le(j));
  }
  const float run = w.divisor(sh.x(le, 1) - sh.x(te, 1), "root column x equal at rows ikwbfrte and ikwbklle");
  for (int i = te + 1; i <= le - 1; ++i) {
    const float xi = kwb.x(i);
    sh.place(i, 1, xi, sh.r(te, 1) + (xi - sh.x(te, 1)) / run * (sh.r(le, 1) - sh.r(te, 1)));
    sh.toward(i, 1, kwb.at(i));
  }
  if (bulb) {
    for (int i = std::max(te + 1, fst); i <= le - 1; ++i) {
      sh.place(i, jk, bwb.x(i), kle.leup(jk), kle.le(jk));
      sh.toward(i, jk, bwb.at(i));
    }
    if (te + 1 <= fst - 1) {
      const float run_b = w.divisor(bwb.x(fst) - bwb.x(te), "bulb wake baseline x equal at rows ikwbfrte and ibwbfst");
      for (int i = te + 1; i <= fst - 1; ++i) {
        const float s = (bwb.x(i) - bwb.x(te)) / run_b;
        sh.between(i, jk, te, fst, s);
        sh.correct(i, jk, blend(sh.point(i, jk), tip, nose));
      }
    }
  } else {
    for (int i = te + 1; i <= le - 1; ++i) {
      const float s = (sh.x(i, 1) - sh.x(te, 1)) / run;
      const Vec3 d0 = sh.correction(te, jf);
      sh.between(i, jf, te, le, s);
      sh.correct(i, jf, d0 + s * (sh.correction(le, jf) - d0));
    }
  }
  sh.fill(te, le, 1, ncol);
}

}  // namespace

void wakefrudkeel(Job& job) { frud_to_keel(job, {"wakefrudkeel", false}); }

void wakefrudbulb(Job& job) { frud_to_keel(job, {"wakefrudbulb", true}); }

}  // namespace tornev::trailing
