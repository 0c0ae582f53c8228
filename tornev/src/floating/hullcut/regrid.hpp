// The re-gridding of the waterline: one point per hull i-line and side,
// placed on the i-line's slice by a damped least-squares iteration of the
// slice parameters and, where a point follows its slice parameter too
// weakly along the waterline, of the slice heights, with re-cuts of those
// slices. Two stages: diagonal corrections first, tridiagonal ones once
// the spacing has settled.
#pragma once

#include <cstdint>
#include <new>
#include <vector>

#include "floating/hullcut/hullcut.hpp"
#include "floating/hullcut/solvers.hpp"

namespace tornev {

// What the floating hands the re-gridding: the placed hull, the cut level
// and slice of every hull i-line (both changed where a slice is re-cut),
// the waterline it returns, its work arrays and the work lists of the
// per-side rebuild.
struct RegridArrays {
  HullDatabase db;
  Reals2 pnhl;  // (iohl, 2)
  HullSlices slices;
  Waterline wl;
  Reals2 splace, srelax, sreq;  // (iohl, 2)
  Reals2 snorm;                 // (idmax, 2), rows 1 .. iohl used
  CutList work;
};

// The scratch of one station's trials in the sensitivities: the trial
// placement and the waterlines of its minus and plus trials with their
// normalised arc lengths and the placement's smoothness along them,
// (iohl, 2) each.
struct StationTrials {
  shared::Array<float, 2> spltry, xm, ym, zm, xp, yp, zp, snm, snp, d2m, d2p;
  explicit StationTrials(int iohl) {
    for (shared::Array<float, 2>* v : {&spltry, &xm, &ym, &zm, &xp, &yp, &zp, &snm, &snp, &d2m, &d2p})
      if (!v->allocate(iohl, 2)) throw std::bad_alloc();
  }
};

// The placement smoothness operator at interior point i: the second
// difference of f over the abscissae s times the two spacings beside i;
// 0 where two neighbouring abscissae coincide.
template <class F, class S>
float placement_smoothness(const F& f, const S& s, int i) {
  const float hm = s(i) - s(i - 1), hp = s(i + 1) - s(i);
  if (hm == 0.0f || hp == 0.0f) return 0.0f;
  const float a = 1.0f / (s(i + 1) - s(i - 1));
  const float wp = 2.0f * a / hp, w0 = -2.0f / (hp * hm), wm = 2.0f * a / hm;
  return (wp * f(i + 1) + w0 * f(i) + wm * f(i - 1)) * hm * hp;
}

// One attempt of the re-gridding: how hard it damps the slowest mode of
// the placement (the raise of the placement equations' diagonal in shares
// of that mode's eigenvalue), and whether it is the floating's last, whose
// failure to settle stops the floating with its messages. An earlier
// attempt that does not settle ends open without a message, and the
// floating runs the re-gridding again from its start, damped harder.
struct RegridAttempt {
  float mode_damping = 1.0f;
  bool last = true;
};

class Regrid {
 public:
  using R2 = shared::Array<float, 2>;
  using R3 = shared::Array<float, 3>;

  Regrid(State& t, const RegridArrays& a, RegridAttempt how = {});

  // The whole re-gridding: converged, or failed before the messages of
  // report_stop (the iteration limit reached, a failed re-cut, equations
  // without a solution); open, silently, from an attempt that is not the
  // last whose iteration walks (kGiveUp) or reaches the limit, whose
  // equations have no solution, or whose waterline folds back on itself.
  [[nodiscard]] Outcome run();
  // After a failed run: one line naming the case, the pass, where the
  // waterline did not settle and what lets it settle.
  void report_stop();
  // An attempt that does not settle: the last fails, an earlier one is
  // left open for the next damping.
  Outcome unsettled() const { return how.last ? Outcome::failed : Outcome::open; }

  // ------------------------------------------------ set-up and stages
  void setup();
  // The head of an iteration: its count, the limit warning (of the last
  // attempt), the stage switch at 2 (iohl - 2) + 1.
  void head();
  // The stopping test after the corrections: true when converged; the
  // first stage ends silently once all measures are within tol. The second
  // stage has converged when every measure is within 1e-6, or once the
  // largest is within kSettled and has not fallen for kStall iterations:
  // the iteration has then reached what single precision resolves of the
  // placement and the heights, which may lie a few units above 1e-6.
  bool stop_test();
  static constexpr float kSettled = 1.0e-5f;
  static constexpr int kStall = 20;
  // An attempt that is not the last gives up once its second stage has
  // gone kGiveUp iterations without a new smallest measure: it is walking,
  // and a harder damping settles it sooner than the iteration limit.
  static constexpr int kGiveUp = 400;
  // A station whose point lies within a difference step of a corner of its
  // slice (where the slice leaves the plane down a transom edge) sees its
  // sensitivities change across the corner faster than the equations
  // model: its half correction steps over the solution and back, pass after
  // pass. A station of the second stage whose placement correction, above
  // kSettled, reversed its sign in kCycle passes running without falling to
  // half of the first of them takes half as much of it from then on (and
  // half of that after another such run).
  void damp_cycles();
  static constexpr int kCycle = 8;

  // ------------------------------------------------ one iteration
  void place_points();      // the points on their slices, each side measured
  void request_spacing();   // the stretched spacing asked, srelax moved toward it
  void blend_ends();        // the two sides' bow and stern points brought together
  void smooth();            // along the closed waterline, and the relaxed copy
  void segment_weights();   // curvature-weighted weights of the segments
  void residuals();         // smoothness of the placement and of the heights
  void sensitivities();     // of the spacing and smoothness to each splace
  Step choose_recuts();     // marks stations and makes their trial cuts
  Step recut_trials(int i, int side);
  void build_equations(int side);
  Step solve_diagonal(int side);
  Step solve_tridiagonal(int side);
  void corrections();       // height changes relaxed and limited; the measures
  Step update();            // splace moved, marked stations re-cut
  // The points on the hull and the wet-point notices; false, with no
  // notice, when a side's waterline folds back on itself (fold_side,
  // fold_station): a placement that settled with its points out of order
  // along the waterline, which no hull paneling can follow.
  bool final_points();

  // ------------------------------------------------ state of the call
  State& t;
  RegridArrays a;
  RegridAttempt how;
  int iohl, n;  // points per side and interior stations
  int iterwl = 0, itermx = 0, iswlmax = 0;
  float dsreqmax = 0, dpnhlmax = 0, dstrymax = 1;
  float lowest = 0;  // the smallest largest measure of the second stage so far
  // Where the last corrections were largest against the tolerance: the
  // side and interior station, and whether it was a slice height.
  int worst_side = 0, worst_station = 0;
  bool worst_height = false;
  int fold_side = 0, fold_station = 0;
  int stalled = 0;   // iterations since it last fell; -1 before the first test
  float swlfwd[3]{}, swlaft[3]{}, wllen[3]{}, wllenm[3]{}, wllenp[3]{};
  int nrecut[3]{};

  R2 xwlb, ywlb, zwlb, xwlr, ywlr, zwlr;    // blended and relaxed points
  shared::Array<float, 1> ssm, rsm;         // the closed curve for the smoothing
  R2 swlr, dsm, dsp, cvx, cvy, cvz, cvabs;  // segment lengths and curvature
  R2 wcrv, wseg;                            // (iohl - 1, 2)
  R2 d2spl, d2pnl, pnhl0, dpnhl, wpnhl;
  // How far in plan a unit change of a marked station's slice height moves
  // its slice at the station's point, from the two trial cuts of the pass.
  // On a vertical wall the slices at every height coincide in plan, so the
  // equations cannot determine the height there: it follows the waterline
  // plane instead (its height at entry).
  R2 wall_slope;
  // Each interior station's last placement correction, the size of the
  // one before its run of reversals, the length of the run, and the share
  // of the half correction it takes (1 until damped; a damped station's
  // height follows the waterline plane, as on a vertical wall).
  R2 dsplast, dfirst, relax;
  shared::Array<std::int32_t, 2> flips;
  bool on_vertical_wall(int i, int s) const { return wall_slope(i, s) < kVerticalWall; }
  static constexpr float kVerticalWall = 0.05f;  // within 1 in 20 of the vertical
  R2 xtrym, ytrym, ztrym, xtryp, ytryp, ztryp, snrmm, snrmp, d2pnlm, d2pnlp;  // the recut trials
  std::vector<StationTrials> trials;  // the sensitivities' scratch, one a thread, kept for the call
  R3 dsnds, dd2ds, dsndp, dd2dp;            // (iohl, iohl - 2, 2)
  shared::Array<std::int32_t, 2> recut, irecut;
  R3 aaaa;                                  // (2n, 2n, 2)
  R2 rhswl;                                 // (2n, 2)
  // One trial cut with its own end data, so that no station keeps the
  // ends of a trial.
  R2 cut1;                                  // (idcuts, 6): x, y, z, s, xsi, eta
  shared::Array<std::int32_t, 1> ncut1;
  R2 ends1;                                 // (1, 12)
  CutSet trial_cut();
  CutEnds trial_ends();
};

// The re-gridding of the floated hull's waterline (wlbead): converged,
// failed after its messages, or open from an attempt that is not the last.
[[nodiscard]] Outcome wlbead(State& t, const RegridArrays& a, RegridAttempt how = {});

}  // namespace tornev
