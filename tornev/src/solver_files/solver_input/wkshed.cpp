// The wake-shedding list (card 21): for every wake network the panel sides
// of the foil or body it leaves from, the upper and the lower shedding
// surface, column by column.
#include "phases.hpp"
#include "solver_files/solver_input/tables.hpp"
#include "solver_files/solver_input/writer.hpp"

namespace tornev {

namespace {

using namespace solver_input;
using S = Sym;

// The shedding edge: a foil's trailing edge (both faces), a bulb quadrant's
// tail, a base quadrant's downstream end, a wing's trailing edge.
enum class Shed { foil, bulb, base, wing };

// Each value is a condition that holds() tests for the case at hand; the _split values stand for a
// foil deeper than the rudder in line with it, whose wake is divided in two.
enum class When { frud, frud_split, keel, keel_split, rudr, bulb, bulb_two, base, base_two, wing_two, wing };

struct ShedRow {
  When when;
  int wake, body;  // netnum slots
  Shed shed;
  // The two rows of a split foil must cover its span without gap or overlap. With jokl = 9 and
  // jord = 6 the inner wake takes body columns 1 to 5 and the outer one its 3 columns from body
  // column 6.
  Expr n;          // wake columns
  Expr c;          // first body column of wake column 1
};

// clang-format off
const ShedRow kRows[] = {
  {When::frud_split, kFrudFoil.wake_network, kFrudFoil.network, Shed::foil, v(S::jord, -1), k(1)},
  {When::frud_split, 129, kFrudFoil.network, Shed::foil, diff(S::jofr, S::jord), v(S::jord)},
  {When::frud, kFrudFoil.wake_network, kFrudFoil.network, Shed::foil, v(S::jofr, -1), k(1)},
  {When::keel_split, kKeelFoil.wake_network, kKeelFoil.network, Shed::foil, v(S::jord, -1), k(1)},
  {When::keel_split, 131, kKeelFoil.network, Shed::foil, diff(S::jokl, S::jord), v(S::jord)},
  {When::keel, kKeelFoil.wake_network, kKeelFoil.network, Shed::foil, v(S::jokl, -1), k(1)},
  {When::rudr, kRudrFoil.wake_network, kRudrFoil.network, Shed::foil, v(S::jord, -1), k(1)},
  {When::bulb, 133, 118, Shed::bulb, v(S::jobls1, -1), k(1)},
  {When::bulb, 134, 119, Shed::bulb, v(S::jobls2, -1), k(1)},
  {When::bulb_two, 135, 120, Shed::bulb, v(S::jobls2, -1), k(1)},
  {When::bulb_two, 136, 121, Shed::bulb, v(S::jobls1, -1), k(1)},
  {When::base, 137, 122, Shed::base, v(S::jobls1, -1), k(1)},
  {When::base, 138, 123, Shed::base, v(S::jobls2, -1), k(1)},
  {When::base_two, 139, 124, Shed::base, v(S::jobls2, -1), k(1)},
  {When::base_two, 140, 125, Shed::base, v(S::jobls1, -1), k(1)},
  {When::wing_two, 141, 126, Shed::wing, v(S::jowg, -1), k(1)},
  {When::wing, 142, 127, Shed::wing, v(S::jowg, -1), k(1)},
};
// clang-format on

bool holds(const State& t, When w) {
  const auto& l = t.logics;
  const auto& s = t.isizes;
  const bool two = t.iconst.nside == 2;
  // Equal spans do not split, since the outer wake would have no columns. The plain and split
  // conditions exclude each other, so the inner wake is listed once.
  const bool frud_split = l.lfrrd && !l.lfrkl && s.jofr > s.jord;
  const bool keel_split = l.lklrd && s.jokl > s.jord;
  switch (w) {
    case When::frud:
      return two && l.lfrwk && !frud_split;
    case When::frud_split:
      return two && l.lfrwk && frud_split;
    case When::keel:
      return two && l.lklwk && !keel_split;
    case When::keel_split:
      return two && l.lklwk && keel_split;
    case When::rudr:
      return two && l.lrdwk;
    case When::bulb:
      return l.lblwk;
    case When::bulb_two:
      return l.lblwk && two;
    case When::base:
      return l.lblwk && l.lbase;
    case When::base_two:
      return l.lblwk && l.lbase && two;
    case When::wing_two:
      return l.lwgwk && two;
    case When::wing:
      return l.lwgwk;
  }
  return false;
}

// The grid stations io of the foil of netnum slot `body`.
int chordwise(const State& t, int body) {
  // Matches on the network slot and reads the foil's own size through a member pointer. A slot
  // with no entry gives 0, which would turn the upper row into -2, so a new foil row in kRows
  // needs its network in kFoils.
  for (const Appendage& f : kFoils)
    if (f.network == body) return t.isizes.*f.io;
  return 0;
}

}  // namespace

void wkshed(State& t) {
  List list(writer(t), "wkshed", 21,
            " nwak   j1   j2 nwku   i1   i2   j1   j2  nsu nwkl   i1   i2   j1   j2  nsl");
  const Context ctx(t);
  const auto& s = t.isizes;
  for (const ShedRow& r : kRows) {
    if (!holds(t, r.when)) continue;
    const int w = netnum(t, r.wake), b = netnum(t, r.body);
    const int n = ctx.value(r.n), c = ctx.value(r.c);
    // The defaults describe a body with an upper shedding surface only; lnet = 0 leaves the lower
    // half of the record zero.
    int ui = 0, uj1 = 1, uj2 = n, us = 0, li = 0, ls = 0, lnet = 0;
    switch (r.shed) {
      case Shed::foil:
        // A foil's panel rows wrap round both faces, so its trailing edge lies at the last row and
        // at row 1: io = 5 gives rows 8 and 1.
        ui = 2 * (chordwise(t, r.body) - 1), us = 2, li = 1, ls = 4, lnet = b;
        // Only foils take their first body column from the row's c; the other cases start at body
        // column 1, as their rows do.
        uj1 = c, uj2 = c + n - 1;
        break;
      case Shed::bulb:
        ui = s.iobl - 1, us = 2;
        break;
      case Shed::base:
        ui = 1, us = 4;
        break;
      case Shed::wing:
        // A wing's row count is iowg - 1 without doubling, unlike a foil's, so iowg = 21 gives an
        // upper row of 20.
        ui = s.iowg - 1, us = 2, li = 1, ls = 4, lnet = b;
        break;
    }
    list.wake_columns(w, 1, n);
    list.panels(b, ui, ui, uj1, uj2);
    // Passed over without a lower surface, as there is no network 0 to name.
    if (lnet != 0) list.panels(lnet, li, li, uj1, uj2);
    list.record({I("nwak", w), I("j1", 1), I("j2", n), I("nwku", b), I("i1", ui), I("i2", ui), I("j1", uj1),
                 I("j2", uj2), I("nsu", us), I("nwkl", lnet), I("i1", li), I("i2", li), I("j1", lnet != 0 ? uj1 : 0),
                 I("j2", lnet != 0 ? uj2 : 0), I("nsl", ls)});
  }
  // Reached even when no row applies, so the list is closed in every case.
  list.end();
}

}  // namespace tornev
