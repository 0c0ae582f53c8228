// The trailing-wake driver: the wake flags and the column count of the
// foil wakes, one builder per foil by the foils' alignment, then the bulb
// and wing wakes; the stations the builders rely on checked first, every
// network checked finite last. The first failure ends the step with the
// case failed.
#include <algorithm>
#include <cmath>

#include "phases.hpp"
#include "appendages/wakes/wakes.hpp"

namespace tornev {

namespace trailing {

namespace {

bool in_line(const State& t, int k) { return t.rcants.tolcnt > std::abs(t.rcants.dcant(k)); }

}  // namespace

Plan choose(const State& t) {
  const Logics& l = t.logics;
  Plan p;
  if (l.lfrud) {
    if (l.lfrklb)
      p.frud = wakefrudbulb;
    else if (l.lkeel && in_line(t, 1))
      p.frud = wakefrudkeel;
    else if (l.lrudr && in_line(t, 2))
      p.frud = wakefrudrudr;
    else
      p.frud = wakefrud;
  }
  if (l.lkeel) {
    if (l.lklrdb)
      p.keel = wakebulbrudr;
    else if (l.lrudr && in_line(t, 3))
      p.keel = wakekeelrudr;
    else
      p.keel = wakekeel;
  }
  if (l.lrudr) p.rudr = wakerudr;
  if (l.lbulb) p.bulb = wakebulb;
  // The wing wakes follow the bulb's, and without a bulb their networks
  // have no room in the layout.
  if (l.lwing && l.lbulb) p.wing = wakewing;
  return p;
}

}  // namespace trailing

Step wakes(State& t) {
  Logics& l = t.logics;
  ISizes& n = t.isizes;
  l.lhlwk = false;
  const bool two = t.iconst.nsides != 1;
  l.lfrwk = two && l.lfrud;
  l.lklwk = two && l.lkeel;
  l.lrdwk = two && l.lrudr;
  l.lblwk = false;
  l.lwgwk = false;
  n.jofrklrd = std::max({n.jokl, n.jofr, n.jord});

  const trailing::Plan plan = trailing::choose(t);
  if (trailing::check_stations(t, plan) == Step::failed) return Step::failed;
  maps::MapContext context = maps::map_context(t);
  trailing::Job job{t, context};
  for (trailing::BuilderFn b : {plan.frud, plan.keel, plan.rudr, plan.bulb, plan.wing}) {
    if (b == nullptr) continue;
    context.lbulb = l.lbulb && l.lbulbi;
    context.cantcr = t.rcants.cantcr;
    if (trailing::run(job, b) == Step::failed) return Step::failed;
  }
  return trailing::check_finite(t, plan);
}

}  // namespace tornev
