// The re-gridding driver: its working storage for the call, the set-up,
// the iteration in its two stages with the stopping rule and the limit,
// and the end steps.
#include <algorithm>
#include <cmath>

#include "floating/hullcut/regrid.hpp"
#include "shared/vink.hpp"

namespace tornev {

// Moves the stations of both sides' waterlines by repeated corrections until the steps are small
// or stop improving, or the iteration limit is passed. Each pass places the points, measures the
// residuals, builds and solves one system per side, and applies the corrections only if the
// stopping test lets it go on. The working arrays and counters belong to one Regrid and carry over
// from pass to pass, so setup must come before the first. The first stage solves from the diagonal
// alone, the second from the tridiagonal band; iswlmax holds which one is active.
Regrid::Regrid(State& st, const RegridArrays& arrays, RegridAttempt attempt)
    : t(st), a(arrays), how(attempt), iohl(st.isizes.iohl), n(iohl - 2) {
  // With two stations there is no interior one; the arrays sized by m then still get an extent of
  // one.
  const int m = std::max(n, 1);
  for (R2* v : {&xwlb, &ywlb, &zwlb, &xwlr, &ywlr, &zwlr, &swlr, &dsm, &dsp, &cvx, &cvy, &cvz, &cvabs, &d2spl,
                &d2pnl, &pnhl0, &dpnhl, &wpnhl, &wall_slope, &dsplast, &dfirst, &relax, &xtrym,
                &ytrym, &ztrym, &xtryp, &ytryp, &ztryp, &snrmm, &snrmp, &d2pnlm, &d2pnlp})
    v->allocate(iohl, 2);
  wcrv.allocate(iohl - 1, 2);
  wseg.allocate(iohl - 1, 2);
  ssm.allocate(2 * iohl - 1);
  rsm.allocate(2 * (iohl - 1));
  for (R3* v : {&dsnds, &dd2ds, &dsndp, &dd2dp}) v->allocate(iohl, m, 2);
  recut.allocate(iohl, 2);
  flips.allocate(iohl, 2);
  irecut.allocate(m, 2);
  // Two unknowns per interior station: the placement corrections come first, the height
  // corrections after them.
  aaaa.allocate(2 * m, 2 * m, 2);
  rhswl.allocate(2 * m, 2);
  cut1.allocate(t.isizes.idcuts, 6);
  ncut1.allocate(1);
  ends1.allocate(1, 12);
}

// The six columns of cut1 seen as a set of one cut; these are views, so writing through them fills
// cut1 itself.
CutSet Regrid::trial_cut() {
  const auto idc = cut1.extent(1);
  auto column = [&](int k) { return Reals2(cut1.at(1, k), idc, 1); };
  return {column(1), column(2), column(3), column(4), column(5), column(6), ncut1.view()};
}

CutEnds Regrid::trial_ends() {
  auto one = [&](int k) { return Reals1(ends1.at(1, k), 1); };
  return {one(1), one(2), one(3), one(4), one(5), one(6), one(7), one(8), one(9), one(10), one(11), one(12)};
}

void Regrid::setup() {
  const auto& b = t.breaks;
  for (int s = 1; s <= 2; ++s) {
    // Without an active segment the side keeps the full range 0 to 1. The clustered values are
    // then mapped into the range: with limits 0.2 and 1, a value of 0.5 becomes 0.6.
    swlfwd[s] = t.logics.lfrud && b.lsegfr(s) != 0 ? b.brkfr(s, 5) : 0.0f;
    swlaft[s] = t.logics.lrudr && b.lsegrd(s) != 0 ? b.brkrd(s, 5) : 1.0f;
    for (Reals2 v : {a.splace, a.srelax}) {
      const std::span<float> col = first_n(v, s, iohl);
      shared::vinkiter(col, 0.0f, 1.0f, t.rclust.dsihl(1, 1), t.rclust.dsihl(2, 1), shared::kTwoSided);
      for (float& x : col) x = swlfwd[s] + (swlaft[s] - swlfwd[s]) * x;
    }
  }
  cvx.fill(0.0f), cvy.fill(0.0f), cvz.fill(0.0f);
  recut.fill(0);
  wpnhl.fill(0.0f);
  wall_slope.fill(1.0f);
  dsplast.fill(0.0f);
  dfirst.fill(0.0f);
  relax.fill(1.0f);
  flips.fill(0);
  for (int s = 1; s <= 2; ++s)
    for (int i = 1; i <= iohl; ++i) pnhl0(i, s) = a.pnhl(i, s);
  const float reach = std::sqrt(std::max(t.rcurve(1), 1.0f));
  // The limit grows with the station count and with the root of rcurve(1), which counts as 1 when
  // smaller: 17 stations give 3 * 128 = 384 passes, and 768 when rcurve(1) is 4.
  itermx = static_cast<int>(3.0f * std::pow(static_cast<float>(iohl - 1), 1.75f) * reach);
  dstrymax = 1.0f;
  iswlmax = 0;
  iterwl = 0;
  // Negative means that no lowest value has been recorded yet, so the first second-stage test
  // stores its own.
  stalled = -1;
}

void Regrid::head() {
  ++iterwl;
  if (iterwl > itermx && how.last)
    t.out.write("(1x,a,a,i5,a,i5,a,1pe13.5,a,1pe13.5,a,1pe13.5)", t.case_name(), ": warning in wlbead ... iterwl=",
                iterwl, " > itermx=", itermx, ", dsreqmax=", dsreqmax, ", dstrymax=", dstrymax, ", dpnhlmax=",
                dpnhlmax);
  // The second stage is forced here if the tolerances have not brought it on before: with 61
  // stations at pass 119.
  if (iswlmax == 0 && iterwl == 2 * (iohl - 2) + 1) {
    iswlmax = 1;
    t.out.write("(a,i5,a)", "setting iswlmax=1 at iterwl=", iterwl, " (iterwl>2*(iohl-2))");
  }
}

// In the second stage, true when all three measures are within 1e-6, or when the largest is within
// kSettled and has set no new low for kStall tests. In the first stage it can only switch the
// stage, never stop.
bool Regrid::stop_test() {
  const float height = dpnhlmax / t.rconst.xlboat;
  if (iswlmax == 1) {
    if (dsreqmax <= 1.0e-6f && dstrymax <= 1.0e-6f && height <= 1.0e-6f) return true;
    const float largest = std::max({dsreqmax, dstrymax, height});
    if (stalled < 0 || largest < lowest) {
      lowest = largest;
      stalled = 0;
    } else {
      ++stalled;
    }
    return largest <= kSettled && stalled >= kStall;
  }
  // The first-stage tolerance tightens with the grid, 0.05 / 60 = 8.3e-4 for 61 stations, but not
  // below 1e-6.
  const float tol = std::max(0.05f / static_cast<float>(iohl - 1), 1.0e-6f);
  if (dsreqmax <= tol && dstrymax <= tol && height <= tol) iswlmax = 1;
  return false;
}

Outcome Regrid::run() {
  setup();
  for (;;) {
    head();
    place_points();
    request_spacing();
    blend_ends();
    smooth();
    segment_weights();
    residuals();
    // The pass beyond the limit still places its points and measures its residuals, but solves for
    // no further correction.
    if (iterwl > itermx) break;
    sensitivities();
    if (choose_recuts() == Step::failed) return Outcome::failed;
    for (int s = 1; s <= 2; ++s) {
      t.iconst.iside = s;
      build_equations(s);
      if ((iswlmax == 0 ? solve_diagonal(s) : solve_tridiagonal(s)) == Step::failed) return unsettled();
    }
    // Both sides are solved by now; 3 replaces the single side set in the loop.
    t.iconst.iside = 3;
    corrections();
    // Tested before update, so the corrections of the stopping pass are not applied.
    if (stop_test()) break;
    // An attempt that is not the last gives up early on a long stall and returns open, which
    // wlbead passes on without a report.
    if (!how.last && iswlmax == 1 && stalled >= kGiveUp) return Outcome::open;
    if (update() == Step::failed) return Outcome::failed;
  }
  if (iterwl > itermx && !how.last) return Outcome::open;
  if (!final_points()) return unsettled();
  // A last attempt that ran past the limit still gets its final points, yet counts as failed.
  return iterwl > itermx ? Outcome::failed : Outcome::converged;
}

void Regrid::report_stop() {
  const std::string_view name = t.case_name();
  const int pass = t.iconst.iterac;
  const char* change = "; fewer i points on the hull and its free surface, or less speed or heel, let it settle";
  // The most specific cause known is reported first: the worst station at the limit, then a fold,
  // then just the pass and iteration. A side of 0 means that none was recorded.
  if (iterwl > itermx && worst_side != 0) {
    t.out.write("(1x,a,a,i3,a,i1,a,i4,a,i4,a,1pe10.2,a,a)", name, ": error in pass ", pass,
                " ... the waterline did not settle on the hull: side ", worst_side, ", station ", worst_station, " of ",
                iohl, worst_height ? " keeps moving its slice height by" : " keeps moving along its slice by",
                worst_height ? dpnhlmax : dstrymax, worst_height ? " ft" : " of the slice's length", change);
    return;
  }
  if (fold_side != 0) {
    t.out.write("(1x,a,a,i3,a,i1,a,i4,a,i4,a)", name, ": error in pass ", pass,
                " ... the waterline folds back on itself: side ", fold_side, ", station ", fold_station, " of ",
                iohl, change);
    return;
  }
  t.out.write("(1x,a,a,i3,a,i5,a)", name, ": error in pass ", pass,
              " ... the waterline re-gridding failed in its iteration ", iterwl, change);
}

Outcome wlbead(State& t, const RegridArrays& a, RegridAttempt how) {
  Regrid r(t, a, how);
  const Outcome status = r.run();
  if (status == Outcome::failed) r.report_stop();
  return status;
}

}  // namespace tornev
