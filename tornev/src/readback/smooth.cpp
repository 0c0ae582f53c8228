// The smoothing drivers of the free surface: the slope limiting, the filter
// passes and the slope limiting again on the previous elevations po, each
// stage with its scratch from nwbase + 1. pxxsmth, the working driver,
// also makes the two halves equal where they meet after every stage and
// hands the result to the current elevations; tecsmth, as the read-back
// calls it, only reserves and prints.
#include <cmath>
#include <string_view>

#include "phases.hpp"
#include "readback/kernels.hpp"

namespace tornev {

namespace {

struct Driver {
  std::string_view passes_line;   // the filter stage's line
  std::string_view slope_memory;  // the slope stage's memory line
  bool working;                   // pxxsmth: centreline means and the copy into pn
};

constexpr Driver kPxxsmth{"smooth surface elevations, nfiltpxx = ", " not enough memory to limit surface slopes", true};
constexpr Driver kTecsmth{"smooth surface elevations, nfilttec = ", " not enough memory to limit surface slopetec",
                          false};

// Both halves' elevations at the row ends i = 1 and i = iofs made their
// mean.
void centreline_mean(const SurfaceArrays& a) {
  const auto& po = a.po;
  const int iofs = static_cast<int>(po.extent(1)), jofs = static_cast<int>(po.extent(2));
  for (int i : {1, iofs})
    for (int j = 1; j <= jofs; ++j) {
      const float m = 0.5f * (po(i, j, 2) + po(i, j, 1));
      po(i, j, 1) = m;
      po(i, j, 2) = m;
    }
}

bool out_of_memory(State& t, const Scratch& sc, std::string_view line) {
  if (sc.fits()) return false;
  t.out.line(line);
  return true;
}

bool slope_stage(State& t, const Driver& d, float slope, const SurfaceArrays& a) {
  if (!(std::fabs(slope) > 1.0e-6f)) return true;
  Scratch sc(t);
  const Surf2Work w = surf2_block(sc, t.isizes.iofs, t.isizes.jofs);
  if (out_of_memory(t, sc, d.slope_memory)) return false;
  surf2(transom_of(t), t.rconst.xlboat, slope, t.rconst.alp, side_of(a, a.po, 1), side_of(a, a.po, 2), w);
  if (d.working) centreline_mean(a);
  return true;
}

bool filter_stage(State& t, const Driver& d, int passes, float weight, const SurfaceArrays& a) {
  t.out.write("(a,i5)", d.passes_line, passes);
  Scratch sc(t);
  const auto eold1 = sc.reals(t.isizes.iofs, t.isizes.jofs), eold2 = sc.reals(t.isizes.iofs, t.isizes.jofs);
  if (out_of_memory(t, sc, " not enough memory to smooth previous free-surface")) return false;
  const RConst& r = t.rconst;
  filt2(transom_of(t), passes, weight, r.uboat, r.grav, r.xlboat, side_of(a, a.po, 1), side_of(a, a.po, 2), eold1,
        eold2);
  if (d.working) centreline_mean(a);
  return true;
}

Step smooth(State& t, const Driver& d, int passes, float weight, float slope, const SurfaceArrays& a) {
  auto& c = t.iconst;
  c.nwtop = c.nwbase;
  if (c.ioldfs != 0) {
    if (d.working) centreline_mean(a);
    if (!slope_stage(t, d, slope, a) || !filter_stage(t, d, passes, weight, a) || !slope_stage(t, d, slope, a))
      return Step::failed;
  }
  if (!d.working || c.ityyfs < 1) return Step::done;
  const int iofs = t.isizes.iofs, jofs = t.isizes.jofs;
  for (c.iside = 1; c.iside <= 2; ++c.iside)
    for (int j = 1; j <= jofs; ++j)
      for (int i = 1; i <= iofs; ++i) a.pn(i, j, c.iside) = a.po(i, j, c.iside);
  return Step::done;
}

}  // namespace

Step tecsmth(State& t, int passes, float weight, float slope, const SurfaceArrays& now) {
  return smooth(t, kTecsmth, passes, weight, slope, now);
}

Step pxxsmth(State& t, int passes, float weight, float slope, const SurfaceArrays& now) {
  return smooth(t, kPxxsmth, passes, weight, slope, now);
}

}  // namespace tornev
