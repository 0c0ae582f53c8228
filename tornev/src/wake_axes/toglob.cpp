// The end of the wake block: what it built or changed in wake axes turned
// back to global axes. The forward rudder, keel and rudder grids, which the
// Trefftz-plane alignment may have regridded in wake axes, replace their
// global grids; the trailing wakes and the wake baselines that exist are
// turned in place. The other global grids were never changed, and the
// wake-axes copies are left for the next data set to overwrite.
#include "phases.hpp"
#include "wake_axes/wake_grids.hpp"
#include "wake_axes/wkaxes.hpp"

namespace tornev {

namespace {

namespace p = ptr;
using S = ISizes;

struct Foil {
  bool Logics::*flag;
  Triple wake, global;
  Count i, j;
};

const Foil kFoils[] = {
    {&Logics::lfrud, {p::mxfrw, p::myfrw, p::mzfrw}, {p::mxfr, p::myfr, p::mzfr}, {&S::iofr}, {&S::jofr}},
    {&Logics::lkeel, {p::mxklw, p::myklw, p::mzklw}, {p::mxkl, p::mykl, p::mzkl}, {&S::iokl}, {&S::jokl}},
    {&Logics::lrudr, {p::mxrdw, p::myrdw, p::mzrdw}, {p::mxrd, p::myrd, p::mzrd}, {&S::iord}, {&S::jord}},
};

// A wake network or baseline turned in place: one block, or one per side.
struct Wake {
  bool Logics::*flag;
  Triple grid;
  Count i, j;
  int sides;
};

const Wake kWakes[] = {
    {&Logics::lklwk, {p::mxkw, p::mykw, p::mzkw}, {&S::ikwbmx}, {&S::jofrklrd}, 1},
    {&Logics::lfrwk, {p::mxfw, p::myfw, p::mzfw}, {&S::ikwbmx}, {&S::jofrklrd}, 1},
    {&Logics::lrdwk, {p::mxrw, p::myrw, p::mzrw}, {&S::ikwbmx}, {&S::jofrklrd}, 1},
    {&Logics::lblwk, {p::mxbw, p::mybw, p::mzbw}, {&S::ibwbmx}, {&S::jobl}, 2},
    {&Logics::lwgwk, {p::mxww, p::myww, p::mzww}, {&S::ibwbmx}, {&S::jowg}, 2},
};

// The wake baselines, one column of points each.
struct Baseline {
  Triple line;
  std::int32_t ISizes::*n;
};

}  // namespace

void toglob(State& t) {
  const WakeAxes axes = wake_axes(t.rconst);
  const Logics& l = t.logics;
  for (const Foil& f : kFoils) {
    if (!(l.*f.flag)) continue;
    const int ni = points(t, f.i), nj = points(t, f.j);
    for (int s = 1; s <= 2; ++s) {
      wkaxes(axes, side_grid(t, f.wake, s, ni, nj), side_grid(t, f.global, s, ni, nj), -1);
    }
  }
  for (const Wake& w : kWakes) {
    if (!(l.*w.flag)) continue;
    const int ni = points(t, w.i), nj = points(t, w.j);
    for (int s = 1; s <= w.sides; ++s) wkaxes(axes, side_grid(t, w.grid, s, ni, nj), -1);
  }
  const Baseline keel{{p::mxkwb, p::mykwb, p::mzkwb}, &S::nkwb}, bulb{{p::mxbwb, p::mybwb, p::mzbwb}, &S::nbwb};
  if (l.lfrwk || l.lklwk || l.lrdwk) wkaxes(axes, side_grid(t, keel.line, 1, t.isizes.*keel.n, 1), -1);
  if (l.lblwk) wkaxes(axes, side_grid(t, bulb.line, 1, t.isizes.*bulb.n, 1), -1);
}

}  // namespace tornev
