// The wake axes: the frame of the whole wake block, fixed to the boat's
// heeled and trimmed centreplane. z is the boat's own transverse coordinate
// (the centreplane is z = 0); x runs aft along the line in which the
// centreplane meets the still water surface (global y = 0), from xrp at
// the foot of the boat point (xrp, 0, 0) on that line; y lies in the
// centreplane, the depth below that line, positive down.
//
// wake_axes() computes the frame's coefficients from the attitude and the
// reference point of the real table, the one place every caller takes them
// from, so that a grid and a single point turned at one attitude get the
// same digits; wkaxes() applies them, forward (global to wake axes) or
// back, to a grid or to one point, in place.
#pragma once

#include "shared/grid.hpp"
#include "tables/rconst.hpp"

namespace tornev {

// cos(heel)·cos(trim) must be above this for the centreplane to meet the
// still water surface in a line that the levelling can turn onto x.
inline constexpr float kWakeAxesLevel = 1.0e-6f;

struct WakeAxes {
  float xrp = 0, yrp = 0, zrp = 0, sink = 0;  // the reference point and the sink
  float ch = 1, sh = 0, ct = 1, st = 0;       // cosines and sines of heel and trim
  float ca = 1, sa = 0;                       // the levelling angle about z, within +-90 degrees
  float c = 0;                                // the levelled depth of the still water line
  float chct = 1;                             // cos(heel)·cos(trim), the levelling's divisor

  // False when the heel and trim leave the levelling undefined (chct not
  // above kWakeAxesLevel); its coefficients are then those of no levelling
  // and no frame must be built from them: towake fails the case.
  bool defined() const { return chct > kWakeAxesLevel; }
};

// The coefficients at the attitude (heel, trim, sink) and reference point
// (xrp, yrp, zrp) of rconst, in single precision.
WakeAxes wake_axes(const RConst& r);

// Every point of the first imax by jmax of the grid, in place: idir > 0
// from global to wake axes, idir < 0 back, idir = 0 nothing. Nothing
// changes when imax or jmax is 0 or less. Forward then back returns every
// point to within rounding.
void wkaxes(const WakeAxes& a, shared::Grid g, int idir);
// The first imax by jmax points of `from` turned into `to` (of the same
// extents in use, another grid): the same digits as copy2d then wkaxes.
void wkaxes(const WakeAxes& a, shared::ConstGrid from, shared::Grid to, int idir);
// One point, in place.
void wkaxes(const WakeAxes& a, float& x, float& y, float& z, int idir);

// The first imax by jmax points of `from` into `to` (of the same extents
// in use); nothing when imax or jmax is 0 or less.
void copy2d(shared::ConstGrid from, shared::Grid to);

}  // namespace tornev
