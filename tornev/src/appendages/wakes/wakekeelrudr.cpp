// The keel wake in line with the rudder: a block from the keel's trailing
// edge to the rudder's leading edge over the keel's span, and where the
// keel reaches beyond the rudder's tip a strip past the rudder's chord and
// on to the baseline's last station. With a bulb the keel's tip column
// follows the bulb wake baseline and the stations outboard of the rudder's
// tip are drawn toward it, their corrections blended between the rudder's
// tip and the bulb wake baseline; without one they are copied from the
// rudder's tip.
#include <algorithm>

#include "appendages/wakes/wakes.hpp"

namespace tornev::trailing {

namespace {

struct Variant {
  std::string_view name, entry;
  bool bulb;
};

// The sheet at work: the foils and baselines it is built on, its stations,
// and the reference at the rudder's tip leading edge that the blends of the
// first block share.
struct KeelToRudder {
  Builder& w;
  Sheet& sh;
  const FoilView &kl, &rd;
  const EdgeLines &kle, &rde;
  const Line &kwb, &bwb;
  bool bulb;
  int jo, jr, klte, rdle, rdte, last, lst;
  float outer = 1.0f;  // the keel's trailing-edge coordinates from the rudder's tip to its own
  Reference tle{};

  // The span fraction of the keel's station j beyond the rudder's tip.
  float f(int j) const { return (kle.te(j) - kle.te(jr)) / outer; }
  Reference bulb_at(int k) const { return reference(w, bwb.at(k)); }
  Reference rudder_tip_le() const { return reference(w, rd.le(jr), rde.leup(jr), rde.le(jr)); }
  Reference rudder_tip_te() const { return reference(w, rd.te(jr), rde.teup(jr), rde.te(jr)); }
  // The plain coordinate of station j outboard of the rudder's tip, from
  // the rudder tip's edge coordinate e toward the keel's tip.
  float outboard(float e, int j) const { return e + f(j) * (kle.te(jo) - e); }

  // Block 1's rows: the rudder's leading edge (beyond its tip, x toward the
  // bulb wake baseline's with the corrections blended, or the tip's with
  // its correction), and the keel's trailing edge.
  void edge_rows() {
    for (int j = 1; j <= std::min(jr, jo); ++j) {
      sh.place(rdle, j, rd.le(j).x, rde.leup(j), rde.le(j));
      sh.toward(rdle, j, rd.le(j));
    }
    if (bulb && jr < jo) tle = rudder_tip_le();
    if (jr < jo) {
      const Reference b = bulb ? bulb_at(std::min(lst, rdle)) : Reference{};
      for (int j = jr + 1; j <= jo; ++j) {
        const float dn = outboard(rde.le(jr), j);
        if (bulb) {
          sh.place(rdle, j, rd.le(jr).x + f(j) * (bwb.x(rdle) - rd.le(jr).x), dn);
          sh.correct(rdle, j, blend(sh.point(rdle, j), tle, b));
        } else {
          sh.place(rdle, j, sh.x(rdle, jr), dn);
          sh.correct(rdle, j, sh.correction(rdle, jr));
        }
      }
    }
    for (int j = 1; j <= jo; ++j) {
      sh.place(klte, j, kl.te(j).x, kle.teup(j), kle.te(j));
      sh.toward(klte, j, kl.te(j));
    }
  }

  // Block 1's side columns with a bulb: the root on the keel wake baseline,
  // its coordinate linear in x; the tip on the bulb wake baseline to its
  // last station, then drawn toward the rudder's leading edge with its
  // corrections blended.
  void sides_with_bulb() {
    const float run = w.divisor(sh.x(rdle, 1) - sh.x(klte, 1), "root column x equal at rows ikwbklte and ikwbrdle");
    for (int i = klte + 1; i <= rdle - 1; ++i) {
      const float s = (kwb.x(i) - sh.x(klte, 1)) / run;
      sh.place(i, 1, kwb.x(i), sh.r(klte, 1) + s * (sh.r(rdle, 1) - sh.r(klte, 1)));
      sh.toward(i, 1, kwb.at(i));
    }
    for (int i = klte + 1; i <= std::min(rdle - 1, lst); ++i) {
      sh.place(i, jo, bwb.x(i), kle.teup(jo), kle.te(jo));
      sh.toward(i, jo, bwb.at(i));
    }
    if (lst + 1 > rdle - 1) return;
    if (jr >= jo) tle = rudder_tip_le();
    const Reference b = bulb_at(lst);
    const float run_b = w.divisor(bwb.x(rdle) - bwb.x(lst), "bulb wake baseline x equal at rows ibwblst and ikwbrdle");
    for (int i = lst + 1; i <= rdle - 1; ++i) {
      const float s = (bwb.x(i) - bwb.x(lst)) / run_b;
      sh.between(i, jo, lst, rdle, s);
      sh.correct(i, jo, blend(sh.point(i, jo), tle, b));
    }
  }

  // Without a bulb: the root pinned to the keel wake baseline, the tip
  // spaced as the baseline with its corrections interpolated.
  void sides_without_bulb() {
    for (int i = klte + 1; i <= rdle - 1; ++i) sh.pin(i, 1, kwb.at(i));
    const float run = w.divisor(kwb.x(rdle) - kwb.x(klte), "keel wake baseline x equal at rows ikwbklte and ikwbrdle");
    for (int i = klte + 1; i <= rdle - 1; ++i) {
      const float s = (kwb.x(i) - kwb.x(klte)) / run;
      const Vec3 d0 = sh.correction(klte, jo), d1 = sh.correction(rdle, jo);
      sh.between(i, jo, klte, rdle, s);
      sh.correct(i, jo, d0 + s * (d1 - d0));
    }
  }

  // Block 2's trailing-edge row on the rudder's tip trailing edge and
  // outboard of it.
  void rudder_trailing_edge_row() {
    if (bulb) {
      const Reference tte = rudder_tip_te();
      const Reference b = bulb_at(std::min(lst, rdte));
      for (int j = jr; j <= jo; ++j) {
        sh.place(rdte, j, rd.te(jr).x + f(j) * (bwb.x(rdte) - rd.te(jr).x), outboard(rde.te(jr), j));
        sh.correct(rdte, j, blend(sh.point(rdte, j), tte, b));
      }
      return;
    }
    sh.place(rdte, jr, rd.te(jr).x, rde.te(jr));
    sh.toward(rdte, jr, rd.te(jr));
    for (int j = jr + 1; j <= jo; ++j) {
      sh.place(rdte, j, sh.x(rdte, jr), outboard(rde.te(jr), j));
      sh.correct(rdte, j, sh.correction(rdte, jr));
    }
  }

  // Block 2's tip column along the rudder's chord: on the bulb wake
  // baseline to its last station, then between the block's end rows with
  // the corrections blended from the rudder's tip section; without a bulb
  // at the rudder's tip section's x and correction.
  void chord_tip() {
    if (!bulb) {
      for (int i = rdle + 1; i <= rdte - 1; ++i) {
        sh.place(i, jo, sh.x(i, jr), kle.teup(jo), kle.te(jo));
        sh.correct(i, jo, sh.correction(i, jr));
      }
      return;
    }
    for (int i = rdle + 1; i <= std::min(rdte - 1, lst); ++i) {
      sh.place(i, jo, bwb.x(i), kle.teup(jo), kle.te(jo));
      sh.toward(i, jo, bwb.at(i));
    }
    if (std::max(lst, rdle) + 1 > rdte - 1) return;
    const Reference b = bulb_at(lst);
    const float run_b =
        w.divisor(bwb.x(rdte) - bwb.x(rdle), "bulb wake baseline x equal at rows ikwbrdle and ikwbrdte");
    for (int i = std::max(lst, rdle) + 1; i <= rdte - 1; ++i) {
      const float s = (bwb.x(i) - bwb.x(rdle)) / run_b;
      sh.between(i, jo, rdle, rdte, s);
      const Reference section{sh.point(i, jr), sh.correction(i, jr)};
      sh.correct(i, jo, blend(sh.point(i, jo), section, b));
    }
  }

  // Block 2, outboard of the rudder's tip past its chord: the tip column on
  // the mean line of the rudder's tip section.
  void past_rudder_chord() {
    sh.subtract(rdle, jr, jo);
    rudder_trailing_edge_row();
    for (int i = rdle + 1; i <= rdte - 1; ++i) sh.pin(i, jr, rd.mean(i - rdle + 1, jr));
    chord_tip();
    sh.fill(rdle, rdte, jr, jo);
    sh.subtract(rdte, jr, jo);
  }

  // Block 3 with a bulb: the last row from the rudder tip's trailing edge
  // to the keel's tip, blended toward the bulb wake baseline; the rudder
  // tip's column spaced between the keel's and the bulb's baselines by the
  // keel's span fraction at the rudder's tip, the tip column as the bulb's.
  void downstream_with_bulb(float run) {
    const Reference tte = rudder_tip_te();
    const Reference b = bulb_at(lst);
    for (int j = jr; j <= jo; ++j) {
      sh.place(last, j, kwb.x(last), outboard(rde.te(jr), j));
      sh.correct(last, j, tte.corr + f(j) * (blend(sh.point(last, j), tte, b) - tte.corr));
    }
    const float run_b = w.divisor(bwb.x(last) - bwb.x(rdte), "bulb wake baseline x equal at rows ikwbrdte and nkwb");
    const float share = (kle.te(jr) - kle.te(1)) /
                        w.divisor(kle.te(jo) - kle.te(1), "keel trailing-edge coordinates equal at root and tip");
    for (int i = rdte + 1; i <= last - 1; ++i) {
      const float tk = (kwb.x(i) - kwb.x(rdte)) / run, tb = (bwb.x(i) - bwb.x(rdte)) / run_b;
      const float s = tk + share * (tb - tk);
      sh.place(i, jr, sh.x(rdte, jr) + s * (sh.x(last, jr) - sh.x(rdte, jr)), rde.teup(jr), rde.te(jr));
      sh.correct(i, jr, tte.corr);
      sh.place(i, jo, sh.x(rdte, jo) + tb * (sh.x(last, jo) - sh.x(rdte, jo)), kle.teup(jo), kle.te(jo));
      sh.correct(i, jo, blend(sh.point(i, jo), tte, bulb_at(std::min(i, lst))));
    }
  }

  // Without a bulb every column keeps its trailing-edge row's coordinate
  // and correction.
  void downstream_without_bulb(float run) {
    for (int j = jr; j <= jo; ++j) {
      sh.place(last, j, kwb.x(last), sh.r(rdte, j), sh.r(rdte, j));
      sh.correct(last, j, sh.correction(rdte, j));
    }
    for (int i = rdte + 1; i <= last - 1; ++i) {
      const float s = (kwb.x(i) - kwb.x(rdte)) / run;
      for (int j : {jr, jo}) {
        sh.place(i, j, sh.x(rdte, j) + s * (sh.x(last, j) - sh.x(rdte, j)), sh.r(rdte, j), sh.r(rdte, j));
        sh.correct(i, j, sh.correction(rdte, j));
      }
    }
  }

  // Block 3, outboard to downstream, the tip column's spacing with a bulb
  // that of the bulb wake baseline.
  void to_downstream() {
    const float run = w.divisor(kwb.x(last) - kwb.x(rdte), "keel wake baseline x equal at rows ikwbrdte and nkwb");
    if (bulb)
      downstream_with_bulb(run);
    else
      downstream_without_bulb(run);
    sh.fill(rdte, last, jr, jo);
  }
};

void keel_in_line(Job& job, const Variant& v) {
  State& t = job.t;
  const IConst& c = t.iconst;
  const ISizes& n = t.isizes;
  const float cant = t.rcants.keel.cant;
  Builder w(job, v.name, v.entry, cant);
  const FoilView kl = foil_view(t, kKeelFoil), rd = foil_view(t, kRudrFoil);
  const EdgeLines kle = edge_lines(t, kKeelFoil), rde = edge_lines(t, kRudrFoil);
  const Line kwb = keel_baseline(t);
  const Line bwb = v.bulb ? bulb_baseline(t) : Line{};
  Scratch sc(t);
  Sheet sh(w, kKeelFoil.wake, sc);
  KeelToRudder k{.w = w, .sh = sh, .kl = kl, .rd = rd, .kle = kle, .rde = rde, .kwb = kwb, .bwb = bwb,
                 .bulb = v.bulb, .jo = n.jokl, .jr = n.jord, .klte = c.ikwbklte, .rdle = c.ikwbrdle,
                 .rdte = c.ikwbrdte, .last = n.nkwb, .lst = c.ibwblst};
  sh.clear(cant);
  if (k.jr < k.jo)
    k.outer = w.divisor(kle.te(k.jo) - kle.te(k.jr),
                        "keel trailing-edge coordinates equal at the rudder's tip and the keel's");
  k.edge_rows();
  if (v.bulb)
    k.sides_with_bulb();
  else
    k.sides_without_bulb();
  sh.fill(k.klte, k.rdle, 1, k.jo);
  if (k.jr >= k.jo) return;
  k.past_rudder_chord();
  k.to_downstream();
}

}  // namespace

void wakekeelrudr(Job& job) {
  keel_in_line(job, {"wakekeelrudr", "wakekeelrudr: keel wake to rudr le (no bulb)", false});
}

void wakebulbrudr(Job& job) { keel_in_line(job, {"wakebulbrudr", "wakebulbrudr: keel wake to rudr le", true}); }

}  // namespace tornev::trailing
