// The wake-axes copies of a data set: every network present gets, side by
// side (face by face for a foil), a copy of its global grid turned into
// wake axes, on which the junctions, the wake baselines, the Trefftz-plane
// alignment and the trailing wakes work; the global grids stay as they
// are. An attitude that leaves the centreplane without a still water line
// fails the case before any copy is made.
#include "phases.hpp"
#include "shared/messages.hpp"
#include "wake_axes/wake_grids.hpp"
#include "wake_axes/wkaxes.hpp"

namespace tornev {

namespace {

namespace p = ptr;
using S = ISizes;

// One copy: the global triple, its wake-axes triple and the points of a
// side (a database face: half the wrapped section count, rounded up).
struct Copy {
  Triple global, wake;
  Count i, j;
};

// A component and its copies; a foil's database face is copied before
// its panel grid. Each copy is turned as it is made, from its global grid
// (the same digits as a copy turned in place).
struct Component {
  bool Logics::*flag;
  Copy copies[2];
  int n;
};

const Component kComponents[] = {
    {&Logics::lsurf, {{{p::mxfs, p::myfs, p::mzfs}, {p::mxfsw, p::myfsw, p::mzfsw}, {&S::iofs}, {&S::jofs}}}, 1},
    {&Logics::lhull, {{{p::mxhl, p::myhl, p::mzhl}, {p::mxhlw, p::myhlw, p::mzhlw}, {&S::iohl}, {&S::johl}}}, 1},
    {&Logics::lkeel,
     {{{p::mxckl, p::myckl, p::mzckl}, {p::mxcklw, p::mycklw, p::mzcklw}, {&S::iikl, true}, {&S::jikl}},
      {{p::mxkl, p::mykl, p::mzkl}, {p::mxklw, p::myklw, p::mzklw}, {&S::iokl}, {&S::jokl}}},
     2},
    {&Logics::lbulb, {{{p::mxbl, p::mybl, p::mzbl}, {p::mxblw, p::myblw, p::mzblw}, {&S::iobl}, {&S::jobl}}}, 1},
    {&Logics::lbase, {{{p::mxbb, p::mybb, p::mzbb}, {p::mxbbw, p::mybbw, p::mzbbw}, {&S::iobb}, {&S::jobb}}}, 1},
    {&Logics::lrudr,
     {{{p::mxcrd, p::mycrd, p::mzcrd}, {p::mxcrdw, p::mycrdw, p::mzcrdw}, {&S::iird, true}, {&S::jird}},
      {{p::mxrd, p::myrd, p::mzrd}, {p::mxrdw, p::myrdw, p::mzrdw}, {&S::iord}, {&S::jord}}},
     2},
    {&Logics::lfrud,
     {{{p::mxcfr, p::mycfr, p::mzcfr}, {p::mxcfrw, p::mycfrw, p::mzcfrw}, {&S::iifr, true}, {&S::jifr}},
      {{p::mxfr, p::myfr, p::mzfr}, {p::mxfrw, p::myfrw, p::mzfrw}, {&S::iofr}, {&S::jofr}}},
     2},
    {&Logics::lwing, {{{p::mxwg, p::mywg, p::mzwg}, {p::mxwgw, p::mywgw, p::mzwgw}, {&S::iowg}, {&S::jowg}}}, 1},
};

}  // namespace

void towake(State& t) {
  const WakeAxes axes = wake_axes(t.rconst);
  if (!axes.defined()) {
    shared::case_failure(t.out, t.badcas, "(2a,1p,e12.4,0p,a)", t.case_name(),
                         ": error in towake, cos(heel)*cos(trim) =", axes.chct, " leaves no wake axes");
    return;
  }
  IConst& c = t.iconst;
  for (c.iside = 1; c.iside <= c.nside; ++c.iside) {
    const int s = c.iside;
    for (const Component& k : kComponents) {
      if (!(t.logics.*k.flag)) continue;
      for (int n = 0; n < k.n; ++n) {
        const Copy& e = k.copies[n];
        const int ni = points(t, e.i), nj = points(t, e.j);
        wkaxes(axes, side_grid(t, e.global, s, ni, nj), side_grid(t, e.wake, s, ni, nj), +1);
      }
    }
  }
}

}  // namespace tornev
