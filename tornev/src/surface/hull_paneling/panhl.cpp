// The hull paneling of a data set in three stages, each with its own
// scratch above nwbase: the boundary points and the patch edges, the
// algebraic start grid, the elliptic relaxation; then the phase times.
#include <cmath>

#include "surface/hull_paneling/hull_paneling.hpp"
#include "shared/messages.hpp"
#include "shared/surface.hpp"
#include "shared/timers.hpp"
#include "work/scratch.hpp"

namespace tornev {

namespace hullpanel {

Patches patches(State& t) {
  const int ni = t.isizes.iohl, nj = t.isizes.johl;
  return {t.reals(ptr::mxhl.side(1), ni, nj, 2), t.reals(ptr::myhl.side(1), ni, nj, 2),
          t.reals(ptr::mzhl.side(1), ni, nj, 2), t.reals(ptr::muhl.side(1), ni, nj, 2),
          t.reals(ptr::mvhl.side(1), ni, nj, 2), ni, nj};
}

HullSurface hull_surface(State& t) {
  const int ni = t.isizes.iihl, nj = t.isizes.jihl;
  const auto points = [&](Pointer a) { return t.reals(a.side(1), ni, nj); };
  const auto panels = [&](Pointer a) { return t.reals(a.side(1), ni - 1, nj - 1); };
  const auto links = [&](Pointer a) { return t.ints(a.side(1), ni - 1, nj - 1); };
  return {{points(ptr::mxchdb), points(ptr::mychdb), points(ptr::mzchdb), ni, nj},
          points(ptr::msnx),
          points(ptr::msny),
          points(ptr::msnz),
          points(ptr::msdsn),
          points(ptr::msdis),
          links(ptr::mlsrch),
          panels(ptr::mhxc),
          panels(ptr::mhyc),
          panels(ptr::mhzc),
          links(ptr::msimni),
          links(ptr::msimnj),
          links(ptr::msimxi),
          links(ptr::msimxj),
          links(ptr::msjmni),
          links(ptr::msjmnj),
          links(ptr::msjmxi),
          links(ptr::msjmxj)};
}

namespace {

ConstPolylines waterline(State& t) {
  const int n = t.isizes.iohl;
  return {t.reals(ptr::mxwl.side(1), n, 2),  t.reals(ptr::mywl.side(1), n, 2),
          t.reals(ptr::mzwl.side(1), n, 2),  t.reals(ptr::mswl.side(1), n, 2),
          t.reals(ptr::mxswl.side(1), n, 2), t.reals(ptr::metwl.side(1), n, 2)};
}

Polylines polylines(Scratch& sc, int n) {
  return {sc.reals(n, 2), sc.reals(n, 2), sc.reals(n, 2), sc.reals(n, 2), sc.reals(n, 2), sc.reals(n, 2)};
}

// Stage 1: the boundary points of both sides and the patch edges.
Step boundary_stage(State& t, const hullpanel::Patches& p) {
  const int d = t.isizes.idhtrm, np = p.ni + 2 * p.nj - 2;
  Scratch sc(t);
  const Polylines curves = polylines(sc, d);
  PointWork w;
  w.tpcnew = sc.reals(np, 2);
  const Polylines points = polylines(sc, np);
  w.dtpcl0 = sc.reals(np, 2), w.dtpcl = sc.reals(np, 2), w.tpcl0 = sc.reals(np, 2);
  w.spcl = sc.reals(np, 2), w.ddtpcl = sc.reals(np, 2);
  sc.reals(14 * np);  // the rest of the stage's block
  sc.check("create hull centerline distribution");
  if (cntrln(t, curves, w, points) == Step::failed) return Step::failed;
  hledge(p, waterline(t), {points.x, points.y, points.z, points.s, points.xsi, points.eta});
  return Step::done;
}

// Stage 2: the algebraic start grid of both patches.
void start_stage(State& t, const Patches& p, shared::ConstGrid db) {
  Scratch sc(t);
  shared::Small<shared::EdgeParams, 2> e;
  for (shared::EdgeParams& s : e) s.sss = sc.reals(p.ni, 2), s.ttt = sc.reals(p.nj, 2);
  sc.check("initialize hull mesh");
  for (int side = 1; side <= 2; ++side) shared::partfi(db, p.uv(side), p.grid(side), e(side));
}

// Stage 3: the relaxation, its arrays taken in the order and to the size
// that the stage's memory line counts.
Step relaxation_stage(State& t, const Patches& p) {
  const int ni = p.ni, nj = p.nj, m = std::max(ni, nj);
  Scratch sc(t);
  Relaxation r;
  r.hull = hull_surface(t);
  r.patch = p;
  r.phi = sc.reals(ni, nj, 2), r.psi = sc.reals(ni, nj, 2), r.phi0 = sc.reals(ni, nj, 2), r.psi0 = sc.reals(ni, nj, 2);
  r.s = sc.reals(ni, 2, 2), r.angi = sc.reals(ni, 2, 2), r.deli = sc.reals(ni, 2, 2);
  r.phii = sc.reals(ni, 2, 2), r.psii = sc.reals(ni, 2, 2);
  r.t = sc.reals(nj, 2, 2), r.angj = sc.reals(nj, 2, 2), r.delj = sc.reals(nj, 2, 2);
  r.phij = sc.reals(nj, 2, 2), r.psij = sc.reals(nj, 2, 2);
  r.dxi = sc.reals(m, 2), r.dyi = sc.reals(m, 2), r.dzi = sc.reals(m, 2);
  r.dxj = sc.reals(m, 2), r.dyj = sc.reals(m, 2), r.dzj = sc.reals(m, 2);
  r.dsgi = sc.reals(ni, 2, 2), r.dsgj = sc.reals(nj, 2, 2);
  r.xt = sc.reals(ni, nj), r.yt = sc.reals(ni, nj), r.zt = sc.reals(ni, nj);
  r.kproj = sc.ints(ni, nj);
  sc.reals(2 * ni + 2 * nj + 21 * m);  // the rest of the stage's block
  sc.check("generate hull elliptic panelization");
  r.xlboat = t.rconst.xlboat;
  return hlelli(t, r);
}

// Both patches finite, else the case fails at the first point that is not.
Step check_finite(State& t, const Patches& p) {
  for (int side = 1; side <= 2; ++side)
    for (int j = 1; j <= p.nj; ++j)
      for (int i = 1; i <= p.ni; ++i)
        if (!std::isfinite(p.x(i, j, side)) || !std::isfinite(p.y(i, j, side)) || !std::isfinite(p.z(i, j, side)))
          return case_failed(t.out, "(1x,2a,3i5)", t.case_name(),
                             ": error in panhl ... hull grid point not finite at side,i,j=", side, i, j);
  return Step::done;
}

}  // namespace

}  // namespace hullpanel

Step panhl(State& t) {
  using namespace hullpanel;
  const float start = shared::timers();
  t.out.line(" panhl ...");
  const Patches p = patches(t);
  if (boundary_stage(t, p) == Step::failed) return Step::failed;
  const HullSurface h = hull_surface(t);
  start_stage(t, p, h.points);
  const Step relaxed = relaxation_stage(t, p);
  const KeepTime& kt = t.keeptime;
  const struct {
    const char* text;
    float value;
  } lines[] = {{" panhl laplace run time = ", kt.tlap},
               {" panhl laplace project run time = ", kt.tlapp},
               {" panhl tandm run time = ", kt.ttandm},
               {" panhl tandm project run time = ", kt.ttandp},
               {" panhl grape run time = ", kt.tgrape},
               {" panhl grape control function run time = ", kt.tgrcf},
               {" panhl grape project run time = ", kt.tgrapp}};
  for (const auto& l : lines) t.out.write("(a,f10.3)", l.text, l.value);
  shared::run_time(t.out, "panhl", start);
  // The run-time lines follow a failed relaxation too.
  if (relaxed == Step::failed) return Step::failed;
  return check_finite(t, p);
}

}  // namespace tornev
