// The keel wake to downstream: a sheet from the keel's trailing edge along
// the keel wake baseline to its last station, past a rudder of another cant
// (a block to the rudder's leading edge, the rows alongside the rudder
// pushed onto one of its faces, a block from its trailing edge), its tip
// edge on the bulb wake baseline with a bulb.
#include <algorithm>

#include "appendages/wakes/wakes.hpp"

namespace tornev::trailing {

namespace {

// The sheet at work: the keel's edge lines and the baselines it is built
// on, its span count and the span of its trailing-edge coordinates.
struct Keel {
  Builder& w;
  Sheet& sh;
  const EdgeLines& kle;
  const Line& kwb;
  const Line& bwb;
  bool bulb;
  int jo;
  float span = 0.0f;

  float span_fraction(int j) const { return (kle.te(j) - kle.te(1)) / span; }

  // A rudder edge row at station k from the rudder's edge points e(j):
  // beyond the rudder's tip x of its last station, or with a bulb running
  // in r toward the bulb wake baseline's x; root corrected to the keel
  // wake baseline, tip to nothing or the bulb wake baseline, the columns
  // between by their span fraction.
  void edge_row(int k, const FoilView& rd, int chord) {
    const int jr = std::min(jo, rd.jo);
    for (int j = 1; j <= jr; ++j) {
      sh.x(k, j) = rd.mean(chord, j).x;
      sh.map(k, j);
    }
    if (jo > rd.jo) {
      const float outer = bulb ? w.divisor(kle.te(jo) - kle.te(rd.jo),
                                           "keel trailing-edge coordinates equal at the rudder's tip and the keel's")
                               : 1.0f;
      for (int j = rd.jo + 1; j <= jo; ++j) {
        const float xt = sh.x(k, rd.jo);
        sh.x(k, j) = bulb ? xt + (kle.te(j) - kle.te(rd.jo)) / outer * (bwb.x(k) - xt) : xt;
        sh.map(k, j);
      }
    }
    tip_and_between(k);
  }

  // A row's corrections: root toward the keel wake baseline, tip zero or
  // toward the bulb wake baseline, the columns between by span fraction.
  void tip_and_between(int k) {
    sh.toward(k, 1, kwb.at(k));
    if (bulb)
      sh.toward(k, jo, bwb.at(k));
    else
      sh.correct(k, jo, {});
    const Vec3 root = sh.correction(k, 1), tip = sh.correction(k, jo);
    for (int j = 2; j <= jo - 1; ++j) sh.correct(k, j, root + span_fraction(j) * (tip - root));
  }

  // The root column on the keel wake baseline over rows a..b.
  void root(int a, int b) {
    for (int i = a; i <= b; ++i) {
      sh.x(i, 1) = kwb.x(i);
      sh.map(i, 1);
      sh.toward(i, 1, kwb.at(i));
    }
  }

  // The tip column between the block's end rows a and b: on the bulb wake
  // baseline, or spaced as the keel wake baseline with its corrections
  // interpolated (none before a rudder: zero throughout).
  void tip(int a, int b, bool interpolate) {
    const float run = bulb ? 1.0f : w.divisor(kwb.x(b) - kwb.x(a), "keel wake baseline x equal at the block's end rows");
    for (int i = a + 1; i <= b - 1; ++i) {
      if (bulb) {
        sh.x(i, jo) = bwb.x(i);
        sh.map(i, jo);
        sh.toward(i, jo, bwb.at(i));
        continue;
      }
      const float v = (kwb.x(i) - kwb.x(a)) / run;
      sh.x(i, jo) = sh.x(a, jo) + v * (sh.x(b, jo) - sh.x(a, jo));
      sh.map(i, jo);
      if (interpolate) {
        const Vec3 d0 = sh.correction(a, jo), d1 = sh.correction(b, jo);
        sh.correct(i, jo, {0.0f, d0.y + v * (d1.y - d0.y), d0.z + v * (d1.z - d0.z)});
      } else {
        sh.correct(i, jo, {});
      }
    }
  }

  // The trailing-edge row at station i on the keel's trailing edge.
  void trailing_edge_row(const FoilView& kl, int i) {
    for (int j = 1; j <= jo; ++j) {
      sh.x(i, j) = kl.te(j).x;
      sh.map(i, j);
      sh.toward(i, j, kl.te(j));
    }
  }

  // Past a rudder of another cant: the block from row i1 to its leading
  // edge le, and its trailing-edge row te, which starts the next block.
  int to_rudder(const FoilView& rd, int i1, int le, int te) {
    edge_row(le, rd, 1);
    root(i1 + 1, le - 1);
    tip(i1, le, false);
    sh.fill(i1, le, 1, jo);
    edge_row(te, rd, rd.io);
    return te;
  }

  // The block from row i1 to the baseline's last station.
  void to_downstream(int i1, int last) {
    root(i1 + 1, last);
    for (int j = 1; j <= jo; ++j) {
      sh.x(last, j) = kwb.x(last);
      sh.map(last, j);
    }
    tip_and_between(last);
    tip(i1, last, true);
    sh.fill(i1, last, 1, jo);
  }
};

}  // namespace

void wakekeel(Job& job) {
  State& t = job.t;
  const IConst& c = t.iconst;
  const ISizes& n = t.isizes;
  const float cant = t.rcants.keel.cant;
  Builder w(job, "wakekeel", "wakekeel: keel wake to downstream", cant);
  const FoilView kl = foil_view(t, kKeelFoil);
  const EdgeLines kle = edge_lines(t, kKeelFoil);
  const Line kwb = keel_baseline(t);
  const bool bulb = t.logics.lbulb;
  const Line bwb = bulb ? bulb_baseline(t) : Line{};
  Scratch sc(t);
  Sheet sh(w, kKeelFoil.wake, sc);
  Keel k{.w = w, .sh = sh, .kle = kle, .kwb = kwb, .bwb = bwb, .bulb = bulb, .jo = n.jokl};
  sh.clear(cant);
  sh.columns(kle.teup, kle.te, k.jo);
  k.span = w.divisor(kle.te(k.jo) - kle.te(1), "keel trailing-edge coordinates equal at root and tip");
  k.trailing_edge_row(kl, c.ikwbklte);
  const bool rudder = t.logics.lrudr;
  const FoilView rd = rudder ? foil_view(t, kRudrFoil) : FoilView{};
  int i1 = c.ikwbklte;  // the first row of the next block
  if (rudder) i1 = k.to_rudder(rd, i1, c.ikwbrdle, c.ikwbrdte);
  k.to_downstream(i1, n.nkwb);
  if (rudder) {
    const float h = thickness(w, rd, kRudrFoil.word);
    alongside(sh, rd, {.kl = c.ikwbrdle, .kt = c.ikwbrdte, .ncol = k.jo, .dcant = t.rcants.dcant(3), .h = h});
  }
}

}  // namespace tornev::trailing
