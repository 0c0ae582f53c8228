// The rudder wake: one sheet from the rudder's trailing edge along the keel
// wake baseline to its last station, the root column on the baseline, each
// column at its own trailing-edge coordinate, the trailing edge's
// correction carried downstream in proportion to the span fraction.
#include <algorithm>

#include "appendages/wakes/wakes.hpp"

namespace tornev::trailing {

namespace {

// The tip column's streamwise spacing: the root column's, or with the keel
// and bulb in line that of the keel wake baseline moved toward the bulb
// wake baseline's by the keel's span fraction at the rudder's tip.
struct TipSpacing {
  bool bulb = false;
  Line bwb{};
  float root_run = 0.0f, keel_run = 0.0f, bulb_run = 0.0f, share = 0.0f;
};

// The sheet at work: the rudder and the baseline it is built on, its
// stations and the span of its trailing-edge coordinates.
struct RudderWake {
  Builder& w;
  Sheet& sh;
  const FoilView& rd;
  const EdgeLines& rde;
  const Line& kwb;
  int te, last, jo;
  float span = 0.0f;

  float fraction(int j) const { return (rde.te(j) - rde.te(1)) / span; }

  // The trailing-edge row on the rudder's trailing edge, and the last row
  // at the baseline's last station.
  void end_rows() {
    for (int j = 1; j <= jo; ++j) {
      sh.x(te, j) = rd.te(j).x;
      sh.map(te, j);
      sh.toward(te, j, rd.te(j));
    }
    for (int j = 1; j <= jo; ++j) {
      sh.x(last, j) = kwb.x(last);
      sh.map(last, j);
    }
  }

  // The last row's corrections: the root's on the baseline, fading with the
  // span fraction, and the trailing edge's carried in with it.
  void last_row_corrections() {
    sh.toward(last, 1, kwb.at(last));
    sh.correct(last, jo, {});
    for (int j = 2; j <= jo - 1; ++j) {
      const Vec3 root = sh.correction(last, 1);
      sh.correct(last, j, root + fraction(j) * (sh.correction(last, jo) - root));
    }
    for (int j = 2; j <= jo; ++j) {
      const Vec3 d = sh.correction(last, j);
      sh.correct(last, j, d + fraction(j) * (sh.correction(te, j) - d));
    }
  }

  // The root column on the keel wake baseline.
  void root_column() {
    for (int i = te + 1; i <= last - 1; ++i) {
      sh.x(i, 1) = kwb.x(i);
      sh.map(i, 1);
      sh.toward(i, 1, kwb.at(i));
    }
  }

  TipSpacing tip_spacing(State& t) const {
    TipSpacing p;
    p.bulb = t.logics.lklrdb;
    if (!p.bulb) {
      p.root_run = w.divisor(sh.x(last, 1) - sh.x(te, 1), "root column x equal at rows ikwbrdte and nkwb");
      return p;
    }
    p.bwb = bulb_baseline(t);
    const EdgeLines kle = edge_lines(t, kKeelFoil);
    p.keel_run = w.divisor(kwb.x(last) - kwb.x(te), "keel wake baseline x equal at rows ikwbrdte and nkwb");
    p.bulb_run = w.divisor(p.bwb.x(last) - p.bwb.x(te), "bulb wake baseline x equal at rows ikwbrdte and nkwb");
    p.share = (kle.te(jo) - kle.te(1)) /
              w.divisor(kle.te(t.isizes.jokl) - kle.te(1), "keel trailing-edge coordinates equal at root and tip");
    return p;
  }

  // The tip column between the end rows, its corrections interpolated.
  void tip_column(const TipSpacing& q) {
    for (int i = te + 1; i <= last - 1; ++i) {
      float p = 0.0f;
      if (q.bulb) {
        const float pk = (kwb.x(i) - kwb.x(te)) / q.keel_run;
        const float pb = (q.bwb.x(i) - q.bwb.x(te)) / q.bulb_run;
        p = pk + q.share * (pb - pk);
      } else {
        p = (sh.x(i, 1) - sh.x(te, 1)) / q.root_run;
      }
      sh.x(i, jo) = sh.x(te, jo) + p * (sh.x(last, jo) - sh.x(te, jo));
      const Vec3 d = sh.correction(te, jo);
      sh.correct(i, jo, d + p * (sh.correction(last, jo) - d));
      sh.map(i, jo);
    }
  }
};

}  // namespace

void wakerudr(Job& job) {
  State& t = job.t;
  const IConst& c = t.iconst;
  const ISizes& n = t.isizes;
  Builder w(job, "wakerudr", "wakerudr: rudr wake to downstream", t.rcants.rudr.cant);
  const FoilView rd = foil_view(t, kRudrFoil);
  const EdgeLines rde = edge_lines(t, kRudrFoil);
  const Line kwb = keel_baseline(t);
  Scratch sc(t);
  Sheet sh(w, kRudrFoil.wake, sc);
  RudderWake r{.w = w, .sh = sh, .rd = rd, .rde = rde, .kwb = kwb, .te = c.ikwbrdte, .last = n.nkwb, .jo = n.jord};
  sh.clear(t.rcants.rudr.cant);
  sh.columns(rde.teup, rde.te, r.jo);
  r.span = w.divisor(rde.te(r.jo) - rde.te(1), "rudder trailing-edge coordinates equal at root and tip");
  r.end_rows();
  r.last_row_corrections();
  r.root_column();
  r.tip_column(r.tip_spacing(t));
  sh.fill(r.te, r.last, 1, r.jo);
}

}  // namespace tornev::trailing
