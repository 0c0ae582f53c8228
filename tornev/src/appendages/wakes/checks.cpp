// What the wake builders step over, checked once before the first of them
// runs, and the networks they built checked finite after the last.
#include <cmath>
#include <string>

#include "phases.hpp"
#include "shared/messages.hpp"
#include "appendages/wakes/wakes.hpp"

namespace tornev::trailing {

namespace {

std::string num(std::int32_t v) { return std::to_string(v); }

// Hands back the Step of case_failed, so a check prints its line and leaves in the same return.
Step breach(State& t, const std::string& text) {
  return case_failed(t.out, "(1x,3a)", t.case_name(), ": error in wakes ... ", text);
}

}  // namespace

// Stops at the first breach, so one run reports one fault. The order matters: the tests below the
// lbulb return read bulb stations and are reached only with a bulb, the wing's test among them.
Step check_stations(State& t, const Plan& p) {
  const Logics& l = t.logics;
  const IConst& c = t.iconst;
  const ISizes& n = t.isizes;
  if (l.lhwak)
    return breach(t, "a hull given with its own wake (hwak) has no room for foil or bulb wakes");
  // A failure here passes on without a line of its own from this routine.
  if (spans_within_layout(t) == Step::failed) return Step::failed;
  if (n.nkwb > n.ikwbmx)
    return breach(t, "keel wake baseline of nkwb = " + num(n.nkwb) + " stations exceeds its bound ikwbmx = " +
                         num(n.ikwbmx));
  for (const Appendage& f : kFoils) {
    if (!(l.*f.present)) continue;
    const std::int32_t le = c.*f.kwb_le, te = c.*f.kwb_te, io = n.*f.io;
    const std::string code(f.code);
    // Stations count from 1 and both ends belong to the foil, so le = 10 and te = 30 need io = 21.
    // The strict le < te rules out a foil of a single chordwise point.
    if (!(1 <= le && le < te && te <= n.nkwb && te - le + 1 == io))
      return breach(t, std::string(f.component) + " root stations ikwb" + code + "le, ikwb" + code + "te = " + num(le) +
                           ", " + num(te) + " do not hold its io" + code + " = " + num(io) +
                           " chordwise points on the keel wake baseline of nkwb = " + num(n.nkwb) + " stations");
  }
  // Only a rudder with fewer span stations than the forward rudder has to be carried on, and a
  // spacing takes two stations. With jord = 1, jofr = 1 passes and jofr = 2 is refused.
  if (p.frud == wakefrudrudr && n.jord < n.jofr && n.jord < 2)
    return breach(t, "a rudder of jord = " + num(n.jord) +
                         " span station has no station spacing to carry beyond its tip (jofr = " + num(n.jofr) + ")");
  if ((p.frud == wakefrudkeel || p.frud == wakefrudbulb) && n.jofr > n.jokl)
    return breach(t, "a forward rudder of jofr = " + num(n.jofr) + " span stations ends on a keel of jokl = " +
                         num(n.jokl));
  if (!l.lbulb) return Step::done;

  if ((l.lfrklb || l.lklrdb) && !l.lkeel)
    return breach(t, "a bulb in line with the forward rudder or the rudder has no keel to carry its sheet");
  // The strict ibwblst < nbwb leaves a station behind the tail; wakebulb divides by the x-distance
  // from ibwblst to nbwb, which would be zero if they were equal. The station counts must match
  // because wakebulb reads the keel wake and the bulb baseline with one row index.
  if (!(1 <= c.ibwbfst && c.ibwbfst <= c.ibwblst && c.ibwblst < n.nbwb && n.nbwb == n.nkwb && n.nbwb <= n.ibwbmx))
    return breach(t, "bulb stations ibwbfst, ibwblst = " + num(c.ibwbfst) + ", " + num(c.ibwblst) +
                         " do not lie on a bulb wake baseline of nbwb = " + num(n.nbwb) +
                         " stations shared with the keel wake baseline of nkwb = " + num(n.nkwb));
  // A tail level with the keel's trailing edge passes; the nose test below refuses equality.
  if (l.lkeel && c.ibwblst < c.ikwbklte)
    return breach(t, "the bulb's tail ibwblst = " + num(c.ibwblst) + " lies ahead of the keel's trailing edge ikwbklte = " +
                         num(c.ikwbklte));
  if (p.frud == wakefrudbulb && !(c.ibwbfst < c.ikwbklle))
    return breach(t, "the bulb's nose ibwbfst = " + num(c.ibwbfst) +
                         " does not lie ahead of the keel's leading edge ikwbklle = " + num(c.ikwbklle));
  // The first three conditions are those under which wakebulb lays the sheet on the rudder's
  // faces. It then reads chordwise point i - ibwbrdle + 1 up to ibwbrdte, so stations 40 to 60
  // need 21 points in iord. With the tail at or behind ibwbrdte the stretch is not tested.
  if (l.lklrdb && n.jord >= n.jokl && c.ibwblst < c.ibwbrdte &&
      !(1 <= c.ibwbrdle && c.ibwbrdle < c.ibwbrdte && c.ibwbrdte - c.ibwbrdle + 1 <= n.iord))
    return breach(t, "the bulb wakes' rudder stretch ibwbrdle, ibwbrdte = " + num(c.ibwbrdle) + ", " +
                         num(c.ibwbrdte) + " exceeds the rudder's iord = " + num(n.iord) + " chordwise points");
  if (p.wing != nullptr)
    for (int s = 1; s <= 2; ++s)
      if (!(2 <= c.ibwgte(s) && c.ibwgte(s) <= n.iobl))
        return breach(t, "the wing root's trailing edge of side " + num(s) + " at bulb station ibwgte = " +
                             num(c.ibwgte(s)) + " lies outside 2 to iobl = " + num(n.iobl));
  return Step::done;
}

// Scans whole blocks and not just the filled rows, so a row no builder reaches must hold finite
// numbers; the zeros wakebulb sets beforehand pass.
Step check_finite(State& t, const Plan& p) {
  // A foil's wake one block of ikwbmx by jofrklrd, a body's one per side of
  // ibwbmx by its grid's span count.
  auto network = [&](const Appendage& a, int sides, int ni, int nj) {
    const std::string name = std::string(a.word) + " wake";
    for (int s = 1; s <= sides; ++s) {
      const Triple& w = a.wake;
      const auto x = t.reals(w.x.side(s), ni, nj), y = t.reals(w.y.side(s), ni, nj), z = t.reals(w.z.side(s), ni, nj);
      for (int j = 1; j <= nj; ++j)
        for (int i = 1; i <= ni; ++i)
          if (!(std::isfinite(x(i, j)) && std::isfinite(y(i, j)) && std::isfinite(z(i, j))))
            return breach(t, name + (sides == 2 ? " of side " + num(s) : std::string()) + " network point (" + num(i) +
                                 ", " + num(j) + ") is not a finite number");
    }
    return Step::done;
  };
  const ISizes& n = t.isizes;
  // A network is read only if the plan has a builder for it.
  for (const Appendage& f : kFoils)
    if (p.of(f) != nullptr && network(f, 1, n.ikwbmx, n.jofrklrd) != Step::done) return Step::failed;
  if (p.bulb != nullptr && network(kBulbBody, 2, n.ibwbmx, n.jobl) != Step::done) return Step::failed;
  if (p.wing != nullptr && network(kWingBody, 2, n.ibwbmx, n.jowg) != Step::done) return Step::failed;
  return Step::done;
}

}  // namespace tornev::trailing
