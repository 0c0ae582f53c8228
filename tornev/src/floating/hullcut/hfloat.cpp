// The hull floated at the attitude the networks were placed at: the cut
// level of every hull i-line and side from the free surface, one plane cut
// of the placed hull database per i-line and side, the rudder piercings of
// the waterline with one re-cut at their heights, the re-gridding of the
// waterline to one point per i-line, and the final waterline over the
// panels copied for the rest of the attitude evaluation.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "floating/hullcut/hullcut.hpp"
#include "phases.hpp"
#include "floating/hullcut/regrid.hpp"
#include "work/grids.hpp"
#include "work/scratch.hpp"

namespace tornev {

namespace {

namespace p = ptr;

void exiting(State& t, std::string_view why) {
  t.out.write("(1x,2a)", t.case_name(), std::string(": exiting hfloat due to error in ") + std::string(why));
}

// The hull and free-surface grids meet point for point along the
// waterline: the same count, and the end spacings of each matched with the
// other's at the opposite end (the free surface runs from the stern).
Step grids_meet(State& t) {
  const auto& s = t.isizes;
  const auto& c = t.rclust;
  const std::string_view name = t.case_name();
  if (s.iohl != s.iofs) {
    t.out.write("(1x,2a,a,i5,a,i5,a)", name, ": error in hfloat,", " iohl=", s.iohl, " iofs=", s.iofs,
                " iohl=iofs is required");
    return Step::failed;
  }
  const struct {
    float hull, surface;
    const char *h, *f, *req;
  } pairs[2] = {{c.dsihl(1, 1), c.dsifs(2, 1), " dsihl(1,1)=", " dsifs(2,1)=", " dsihl(1,1)=dsifs(2,1) is required"},
                {c.dsihl(2, 1), c.dsifs(1, 1), " dsihl(2,1)=", " dsifs(1,1)=", " dsihl(2,1)=dsifs(1,1) is required"}};
  for (const auto& q : pairs)
    if (!(q.hull == q.surface)) {
      t.out.write("(1x,2a,a,1pe16.8,a,1pe16.8,a)", name, ": error in hfloat,", q.h, q.hull, q.f, q.surface, q.req);
      return Step::failed;
    }
  return Step::done;
}

// The floating's scratch above nwbase, in the groups and sizes that the
// attitude placement reserves for it, so that the run's memory need is the
// same whichever of the two takes it.
struct FloatScratch {
  HullSlices slices;
  CutList work;
  Reals2 splace, srelax, sreq, snorm;
};

FloatScratch take_scratch(State& t) {
  const auto& s = t.isizes;
  const int iohl = s.iohl, idc = s.idcuts;
  const int big = std::max({s.iihl, 2 * s.jihl, iohl, s.iofs});
  Scratch sc(t);
  FloatScratch f;
  auto group_a = sc.reals(2 * big, 8);
  Reals2 b[6];
  for (Reals2& v : b) v = sc.reals(idc, 2 * iohl);
  auto ncut = sc.ints(2 * iohl);
  Reals1 c[12];
  for (Reals1& v : c) v = sc.reals(2 * iohl);
  auto group_d = sc.reals(idc, 19);
  auto group_e = sc.reals(2 * iohl, 4);
  auto group_e1 = sc.reals(10 * iohl);
  sc.check("float hull");
  f.slices.cuts = {.x = b[0], .y = b[1], .z = b[2], .s = b[3], .xsi = b[4], .eta = b[5], .n = ncut};
  f.slices.ends = {.sbow = c[0], .saft = c[1], .xbow = c[2], .ybow = c[3], .zbow = c[4], .xsibow = c[5],
                   .etabow = c[6], .xaft = c[7], .yaft = c[8], .zaft = c[9], .xsiaft = c[10], .etaaft = c[11]};
  f.slices.iohl = iohl;
  f.work = {.x = group_d.column(1), .y = group_d.column(2), .z = group_d.column(3),
            .s = group_d.column(4), .xsi = group_d.column(5), .eta = group_d.column(6)};
  f.snorm = Reals2(group_a.at(1, 4), big, 2);
  f.splace = Reals2(group_e.at(1, 1), iohl, 2);
  f.srelax = Reals2(group_e.at(1, 2), iohl, 2);
  f.sreq = Reals2(group_e1.at(1), iohl, 2);
  return f;
}

// One plane cut of the placed hull per i-line and side at its level in
// pnhl, the rudder piercings of the waterline with one re-cut at their
// heights (which become the end slices' levels, and the free surface's
// inner row at the hull's ends), and the break data of the pierced ends.
Step cut_slices(State& t, const HullDatabase& db, Reals2 pnhl, shared::View<float, 3> pnfs, const FloatScratch& f) {
  const auto& l = t.logics;
  auto& b = t.breaks;
  const int iohl = t.isizes.iohl;
  const HullSlices& h = f.slices;
  const std::span<const float> levels(pnhl.data(), static_cast<std::size_t>(2 * iohl));
  b.lsegfr(1) = b.lsegfr(2) = b.lsegrd(1) = b.lsegrd(2) = 0;
  auto pierced = [&](bool exists, const shared::Small<std::int32_t, 2>& flag, int s) {
    return exists && flag(s) != 0;
  };
  bool recut = false;
  for (int pass = 1; pass <= 2; ++pass) {
    if (slices(t, db, levels, h.cuts, h.ends) == Step::failed) {
      exiting(t, "slices");
      return Step::failed;
    }
    if (hcutps(t, h, f.work) == Step::failed) {
      exiting(t, "hcutps");
      return Step::failed;
    }
    if (pass == 2) break;
    if (l.lfrud) {
      b.segfr(1, 3) = pnhl(1, 1);
      b.segfr(2, 3) = pnhl(1, 2);
      wlnewfr(t, h, forward_rudder_root(t));
    }
    if (l.lrudr) {
      b.segrd(1, 3) = pnhl(iohl, 1);
      b.segrd(2, 3) = pnhl(iohl, 2);
      wlnewrd(t, h, rudder_root(t));
    }
    bool any = false;
    for (int s = 1; s <= 2; ++s) any = any || pierced(l.lfrud, b.lsegfr, s) || pierced(l.lrudr, b.lsegrd, s);
    if (!any) break;
    // The piercing heights become the end slices' cut levels, and the
    // free surface's inner row follows them at the hull's ends.
    for (int s = 1; s <= 2; ++s) {
      if (pierced(l.lfrud, b.lsegfr, s)) pnhl(1, s) = b.segfr(s, 3);
      if (pierced(l.lrudr, b.lsegrd, s)) pnhl(iohl, s) = b.segrd(s, 3);
    }
    if (l.lsurf)
      for (int s = 1; s <= 2; ++s) {
        if (pierced(l.lfrud, b.lsegfr, s)) pnfs(iohl, 1, s) = pnhl(1, s);
        if (pierced(l.lrudr, b.lsegrd, s)) pnfs(1, 1, s) = pnhl(iohl, s);
      }
    recut = true;
  }
  if (recut) {
    if (pierced(l.lfrud, b.lsegfr, 1) || pierced(l.lfrud, b.lsegfr, 2)) fbreak(t, h);
    if (pierced(l.lrudr, b.lsegrd, 1) || pierced(l.lrudr, b.lsegrd, 2)) rbreak(t, h);
  }
  return Step::done;
}

// The cut level of every hull i-line and side: the free surface's inner
// row from the stern when the surface iterates, else the still water.
void levels_from_surface(State& t, Reals2 pnhl, shared::View<float, 3> pnfs) {
  const auto& sz = t.isizes;
  const auto& l = t.logics;
  for (int s = 1; s <= 2; ++s) {
    t.iconst.iside = s;
    const bool surface = l.lsurf && t.iconst.nonlin != 0;
    for (int i = 1; i <= (surface ? sz.iofs : sz.iohl); ++i) pnhl(i, s) = surface ? pnfs(sz.iofs + 1 - i, 1, s) : 0.0f;
  }
  t.iconst.iside = 3;
}

// The slices cut and the waterline re-gridded over them. A re-gridding
// whose slowest placement mode walks until the iteration limit (on fine
// grids, heeled or at speed) settles when that mode is damped harder; the
// damping changes the path, not the placements it can settle on, so a
// waterline that settles at the first damping is the one it always was.
// One that settles folded back on itself (a side's points out of order
// along it, near a transom at speed) starts again too, from the levels and
// the free surface's ends as they were before the first attempt.
Step cut_and_regrid(State& t, const HullDatabase& db, Reals2 pnhl, shared::View<float, 3> pnfs, const FloatScratch& f,
                    const Waterline& wl) {
  const auto& l = t.logics;
  const int iohl = t.isizes.iohl;
  shared::Array<float, 2> levels, surface_ends;
  levels.allocate(iohl, 2);
  surface_ends.allocate(2, 2);
  for (int s = 1; s <= 2; ++s) {
    for (int i = 1; i <= iohl; ++i) levels(i, s) = pnhl(i, s);
    if (l.lsurf) surface_ends(1, s) = pnfs(1, 1, s), surface_ends(2, s) = pnfs(iohl, 1, s);
  }
  constexpr float kDampings[] = {1.0f, 3.0f, 10.0f};
  constexpr int kAttempts = static_cast<int>(std::size(kDampings));
  for (int k = 1;; ++k) {
    if (k > 1) {
      t.out.write("(a,a,f5.1,a)", t.case_name(),
                  ": notice ... the waterline re-gridding did not settle; it starts again with its slowest mode damped",
                  kDampings[k - 1], " times as hard");
      for (int s = 1; s <= 2; ++s) {
        for (int i = 1; i <= iohl; ++i) pnhl(i, s) = levels(i, s);
        if (l.lsurf) pnfs(1, 1, s) = surface_ends(1, s), pnfs(iohl, 1, s) = surface_ends(2, s);
      }
    }
    if (cut_slices(t, db, pnhl, pnfs, f) == Step::failed) return Step::failed;
    const RegridAttempt how{.mode_damping = kDampings[k - 1], .last = k == kAttempts};
    const RegridArrays arrays{.db = db,
                              .pnhl = pnhl,
                              .slices = f.slices,
                              .wl = wl,
                              .splace = f.splace,
                              .srelax = f.srelax,
                              .sreq = f.sreq,
                              .snorm = f.snorm,
                              .work = f.work};
    const Outcome status = wlbead(t, arrays, how);
    if (status == Outcome::converged) return Step::done;
    if (status == Outcome::failed || k == kAttempts) {
      exiting(t, "wlbead");
      return Step::failed;
    }
  }
}

// The final waterline of each side, slice (1, side), kept as the cut of
// the attitude.
void keep_final_cut(State& t, const HullSlices& h) {
  const auto& sz = t.isizes;
  const Pointer final_cut[6] = {p::mxiwl, p::myiwl, p::mziwl, p::msiwl, p::mxsiwl, p::metiwl};
  const Reals2 cut[6] = {h.cuts.x, h.cuts.y, h.cuts.z, h.cuts.s, h.cuts.xsi, h.cuts.eta};
  for (int s = 1; s <= 2; ++s) {
    t.iconst.iside = s;
    const int k = h.column(1, s);
    t.isizes.ncuts(s) = h.cuts.n(k);
    for (int q = 0; q < 6; ++q) {
      Reals2 to = t.reals(final_cut[q].side(1), sz.idcuts, 2);
      for (int m = 1; m <= h.cuts.n(k); ++m) to(m, s) = cut[q](m, k);
    }
  }
  t.iconst.iside = 3;
}

}  // namespace

HullDatabase placed_hull(State& t) {
  const auto& s = t.isizes;
  return side_grid(t, {p::mxchdb, p::mychdb, p::mzchdb}, 1, s.iihl, s.jihl);
}

Step hfloat(State& t, std::string_view /*label*/) {
  const auto& sz = t.isizes;
  const auto& l = t.logics;
  if (l.lsurf && grids_meet(t) == Step::failed) return Step::failed;
  const int iohl = sz.iohl;
  Reals2 pnhl = t.reals(p::mpnhl.side(1), iohl, 2);
  shared::View<float, 3> pnfs;
  if (l.lsurf) pnfs = t.reals(p::mpnfs.side(1), sz.iofs, sz.jofs, 2);
  levels_from_surface(t, pnhl, pnfs);

  const HullDatabase db = placed_hull(t);
  const FloatScratch f = take_scratch(t);
  const Waterline wl{.x = t.reals(p::mxwl.side(1), iohl, 2),
                     .y = t.reals(p::mywl.side(1), iohl, 2),
                     .z = t.reals(p::mzwl.side(1), iohl, 2),
                     .s = t.reals(p::mswl.side(1), iohl, 2),
                     .xsi = t.reals(p::mxswl.side(1), iohl, 2),
                     .eta = t.reals(p::metwl.side(1), iohl, 2)};
  if (cut_and_regrid(t, db, pnhl, pnfs, f, wl) == Step::failed) return Step::failed;
  if (wldata(t, db, pnhl, f.slices, wl) == Step::failed) {
    exiting(t, "wldata");
    return Step::failed;
  }
  keep_final_cut(t, f.slices);
  return Step::done;
}

}  // namespace tornev
