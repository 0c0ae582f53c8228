// The wakes and upstream foils a foil's root edges are tied to. A wake that
// ends on the foil's leading edge (an upstream foil in line) comes in
// through the leading-edge weight; the wakes of upstream foils not in line
// pass the root whole, and the upstream foil itself is tied to one side of
// the root only: to the port call when the cant difference of the pair
// (downstream minus upstream) is above 0, to the starboard call when it is
// below 0, to neither when it is 0.
#include "solver_files/solver_input/foil_roots.hpp"

namespace tornev::foil_roots {

namespace {

// An upstream foil for the call: in slot 1 if that is free, else slot 2.
void upstream(Ties& t, Call call, float dcant, int net, int io) {
  const bool here = call == Call::port ? dcant > 0.0f : dcant < 0.0f;
  if (!here) return;
  if (t.nfup1 == 0) {
    t.nfup1 = net, t.iofup1 = io;
  } else {
    t.nfup2 = net, t.iofup2 = io;
  }
}

}  // namespace

Ties ties(int f, Call call, const InLine& l) {
  const TiedFoil& fr = l.foil[kFrudFoil.index];
  const TiedFoil& kl = l.foil[kKeelFoil.index];
  Ties t;
  t.nwkfoil = l.foil[f].wake;
  if (f == kKeelFoil.index) {
    if (fr.present && l.lfrkl) t.nwkinl = fr.wake;
    if (fr.present && !l.lfrkl) {
      t.nwkup1 = fr.wake;
      upstream(t, call, l.dcant[0], fr.net, fr.io);
    }
  } else if (f == kRudrFoil.index) {
    if (fr.present && l.lfrrd) t.nwkinl = fr.wake;
    if (kl.present && l.lklrd) t.nwkinl = kl.wake;
    // A forward rudder in line with the keel ends on the keel: it is
    // tied to the keel alone.
    if (fr.present && !l.lfrrd && !l.lfrkl) {
      t.nwkup1 = fr.wake;
      upstream(t, call, l.dcant[1], fr.net, fr.io);
    }
    if (kl.present && !l.lklrd) {
      (t.nwkup1 == 0 ? t.nwkup1 : t.nwkup2) = kl.wake;
      upstream(t, call, l.dcant[2], kl.net, kl.io);
    }
  }
  return t;
}

}  // namespace tornev::foil_roots
