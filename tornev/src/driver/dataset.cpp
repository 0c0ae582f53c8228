// The data-set loop: every case of the deck from the sailing waterline's
// state through its forces-and-moments record of the earlier pass, the free
// surface read back, the sink-and-trim solve and the convergence decisions,
// to the paneling, the wakes, the solver input, the free-surface file, the
// forces-and-moments lines and the case-list entry. A case that cannot be
// built, or has converged, is abandoned and the loop goes on.
#include <cmath>
#include <cstdlib>
#include <string>

#include "paths.hpp"
#include "solver_files/casefiles/run_script.hpp"
#include "driver/dataset.hpp"
#include "place.hpp"
#include "driver/iteration.hpp"
#include "phases.hpp"
#include "shared/fm_layout.hpp"
#include "shared/messages.hpp"
#include "shared/paths.hpp"
#include "shared/timers.hpp"

namespace tornev {

namespace {

// The state of the sailing waterline, the deck sizes and the controls of
// the pass, before each case line.
void restore(State& t) {
  auto& r = t.rconst;
  t.pass.controls.put(r);
  t.iconst.nwbase = t.iconst.nwperm;
  for (const SizeCopy& s : kDeckSizes) t.isizes.*s.size = t.isizes.*s.copy;
  r.uboat = r.heel = r.alp = r.dkeel = r.drudr = 0.0f;
  const WaterlineRecord& w = t.rwght.swlchr;
  r.disp = w.disp;
  r.xcg = w.xcgset;
  r.ycg = w.ycgset;
  r.zcg = w.zcgset;
  r.xrp = w.xrp;
  r.yrp = w.yrp;
  r.zrp = w.zrp;
  t.rwght.wcrew = w.wcrew;
  t.rwght.xcrew = w.xcrewset;
  t.rwght.ycrew = w.ycrew;
  t.rwght.zcrew = w.zcrew;
  t.iconst.nside = 2;
  r.sink = w.sinkset;
  r.trim = w.trimset;
}

// The imposed trim, and the sink and trim of the sailing waterline when
// they are not solved for.
void case_attitude(State& t) {
  auto& r = t.rconst;
  r.trmfix = std::abs(t.iwght.icrew) >= 10 ? r.trim : 0.0f;
  if (t.iconst.isnktr == 0) {
    r.sink = t.rwght.swlchr.sinkset;
    r.trim = t.rwght.swlchr.trimset;
  }
}

// In the run-script mode the case path goes into the script between
// quotes: a path that the script cannot take fails the case.
Step script_path(State& t) {
  if (std::abs(t.iconst.itmode) != 2 || quotable(case_path(t))) return Step::done;
  return case_failed(t.out, "(3a)", t.case_name(),
                     ": error ... the case path holds a quote, a line end or \"!\", which the run script cannot take: ",
                     case_path(t));
}

// The force sets that the file holds as coefficients, and the factors that
// make them forces and moments.
ForceSet* coefficient_sets(State& t, int k) {
  auto& r = t.rconst;
  ForceSet* sets[] = {&r.cf, &r.dy, &r.vhl, &r.vkl, &r.vbl, &r.vwg, &r.vrd, &r.vfr};
  return sets[k];
}

float dynamic_pressure(const State& t) {
  const auto& r = t.rconst;
  return r.uboat * r.uboat * r.density * 0.5f * r.sref;
}

void scale(ForceSet& f, float forces, float moments) {
  f.cfx = f.cfx * forces;
  f.cfy = f.cfy * forces;
  f.cfz = f.cfz * forces;
  f.cmx = f.cmx * moments;
  f.cmy = f.cmy * moments;
  f.cmz = f.cmz * moments;
}

void unscale(ForceSet& f, float forces, float moments) {
  f.cfx = f.cfx / forces;
  f.cfy = f.cfy / forces;
  f.cfz = f.cfz / forces;
  f.cmx = f.cmx / moments;
  f.cmy = f.cmy / moments;
  f.cmz = f.cmz / moments;
}

// The Froude number, and the sets of the forces-and-moments file made
// dimensional.
float froude(State& t) {
  auto& r = t.rconst;
  const float fr = froude_number(r);
  t.out.write("(a,f10.5)", std::string(t.case_name()) + ": froude number fr=", fr);
  if (std::fabs(fr) <= 0.0099f) r.omegas = r.omegat = 1.0f;
  const float q = dynamic_pressure(t);
  for (int k = 0; k < 8; ++k) scale(*coefficient_sets(t, k), q, q * r.xlboat);
  return fr;
}

void announce(State& t, std::string_view routine) {
  t.out.write("(a,a)", t.case_name(), ": calling " + std::string(routine));
}

// The free surface of the earlier passes read back and updated.
Step read_back(State& t) {
  const SurfaceArrays now = current_surface(t), previous = previous_surface(t);
  auto& c = t.iconst;
  announce(t, "tecget");
  if (tecget(t, now) == Step::failed) return Step::failed;
  if (c.ityyfs >= 1) {
    announce(t, "tecsmth");
    if (tecsmth(t, 0, 0.5f, 0.0f, now) == Step::failed) return Step::failed;
    int developing = 0;
    announce(t, "pxxget");
    if (pxxget(t, developing, previous) == Step::failed) return Step::failed;
    announce(t, "pxxupd");
    pxxupd(t, developing, now, previous);
  }
  announce(t, "pxxsmth");
  if (pxxsmth(t, c.nfiltpxx, t.rconst.wfltfs, t.rconst.tslpfs, now) == Step::failed) return Step::failed;
  if (c.ityyfs < 0) {
    announce(t, "tecupd");
    tecupd(t, now);
  }
  if (c.itmode >= 1 && c.itert != c.iterf)
    t.out.write("(a,a,i10,a,i10)", t.case_name(), ": warning ... itert=", c.itert, " != iterf=", c.iterf);
  return Step::done;
}

// Sink and trim solved with the surface saved around the solve; failed
// also when a builder of a trial attitude failed the case, whatever the
// solve made of that attitude.
Outcome solve(State& t, float fr, float& kept_xcrew) {
  // The save block fits the work array once savpfs has taken it.
  const auto block = static_cast<std::int32_t>(4LL * t.isizes.iofs * t.isizes.jofs);
  if (t.logics.lsurf) {
    savpfs(t, t.pass.mpofsv, t.pass.mpnfsv);
    t.iconst.nwbase += block;
  }
  kept_xcrew = t.rwght.xcrew;
  const bool slow = std::fabs(fr) <= 0.0099f;
  const bool dryt = t.logics.dryt;
  if (slow) t.logics.dryt = false;
  const float start = shared::timers();
  const SinkTrim solved = freeto(t, t.pass.mpofsv, t.pass.mpnfsv);
  shared::run_time(t.out, "freeto", start, shared::timers());
  if (slow) t.logics.dryt = dryt;
  if (t.logics.lsurf) t.iconst.nwbase -= block;
  return solved.builders == Step::failed ? Outcome::failed : solved.outcome;
}

// The centre of gravity moved with the crew that the solve moved, and
// every set's moments carried to it.
void crew_move(State& t, float kept_xcrew) {
  auto& r = t.rconst;
  const float wcrew = t.rwght.wcrew, xcrew = t.rwght.xcrew;
  if (wcrew == 0.0f || r.disp == 0.0f || r.xlboat == 0.0f) return;
  const Vec3 p0 = placed(t, {r.xcg, r.ycg, r.zcg});
  const float dxcg = wcrew * (xcrew - kept_xcrew) / r.disp;
  if (!(std::fabs(dxcg / r.xlboat) > 1e-6f)) return;
  t.out.write("(a,1pe13.5,a,1pe13.5)", "moving xcg by dxcg = ", dxcg, " due to crew at xcrew = ", xcrew);
  const Vec3 d = placed(t, {r.xcg + dxcg, r.ycg, r.zcg}) - p0;
  r.xcg = r.xcg + dxcg;
  for (ForceSet* f : {&r.sl, &r.st, &r.cf, &r.dy, &r.vhl, &r.vkl, &r.vbl, &r.vwg, &r.vrd, &r.vfr, &r.wl}) {
    f->cmx = f->cmx + f->cfy * d.z - f->cfz * d.y;
    f->cmy = f->cmy + f->cfz * d.x - f->cfx * d.z;
    f->cmz = f->cmz + f->cfx * d.y - f->cfy * d.x;
  }
}

// The viscous sets back to coefficients for the record.
void coefficients(State& t) {
  auto& r = t.rconst;
  if (t.iconst.ivisc == 0 || !(std::fabs(r.uboat) > 1e-6f)) return;
  const float q = dynamic_pressure(t);
  unscale(r.cf, q, q * r.xlboat);
  if (shared::fm::component_lines(t.iconst.ifm))
    for (int k = 2; k < 8; ++k) unscale(*coefficient_sets(t, k), q, q * r.xlboat);
}

}  // namespace

Step canted_foils_within_hull(State& t) {
  if (!t.logics.lhull) return Step::done;
  const auto& s = t.isizes;
  const auto report = [&](bool fails, const char* error, const char* ok, float a, const char* relation, float b,
                          const char* ok_relation) {
    t.out.write("(a,a,f10.5,a,f10.5,a)", t.case_name(), fails ? error : ok, a, fails ? relation : ok_relation, b, ")");
    return !fails;
  };
  if (t.logics.lfrud && std::fabs(t.rcants.frud.cant) > 1e-6f) {
    const float frudle = t.reals(ptr::mxtfdb.side(1), s.iifr, s.jifr)((s.iifr + 1) / 2, 1);
    auto wl = t.reals(ptr::mxwl.side(1), s.iohl, 2);
    const float hullle = (wl(1, 1) + wl(1, 2)) * 0.5f;
    if (!report(frudle < hullle, ": error ... canted frudle<hullle (", ": OK ... canted frudle>=hullle (", frudle, "<",
                hullle, ">="))
      return Step::failed;
  }
  if (t.logics.lrudr && std::fabs(t.rcants.rudr.cant) > 1e-6f) {
    auto db = t.reals(ptr::mxtrdb.side(1), s.iird, s.jird);
    const float rudrte = (db(1, 1) + db(s.iird, 1)) * 0.5f;
    auto wl = t.reals(ptr::mxwl.side(1), s.iohl, 2);
    const float hullte = (wl(s.iohl, 1) + wl(s.iohl, 2)) * 0.5f;
    if (!report(rudrte > hullte, ": error ... canted rudrte>hullte (", ": OK ... canted rudrte<=hullte (", rudrte, ">",
                hullte, "<="))
      return Step::failed;
  }
  return Step::done;
}

namespace {

// One case of the deck, from its case line to its files: failed when a
// step failed the case (after its message); done when the case was built,
// had converged or is not in this pass's case list.
Step dataset(State& t) {
  t.rconst.dfrud = t.pass.dfrud;
  case_attitude(t);
  if (!in_case_list(t)) return Step::done;
  if (script_path(t) == Step::failed) return Step::failed;
  t.iconst.iterf = 0;
  if (t.iconst.ifm != 0 && openfm(t) == Step::failed) return Step::failed;
  const float fr = froude(t);
  t.iwtrln.jtrnhl = {};
  t.iconst.iside = 3;
  t.iconst.itert = 0;
  t.iconst.ioldfs = 0;
  if (t.logics.lsurf && t.iconst.nonlin >= 1 && read_back(t) == Step::failed) return Step::failed;
  if (pass_counters(t) == Step::failed) return Step::failed;
  float kept_xcrew = 0.0f;
  const Outcome solved = solve(t, fr, kept_xcrew);
  if (solved == Outcome::failed) return Step::failed;
  if (canted_foils_within_hull(t) == Step::failed) return Step::failed;
  crew_move(t, kept_xcrew);
  coefficients(t);
  return build_case(t, solved);
}

}  // namespace

void dataset_loop(State& t) {
  for (;;) {
    restore(t);
    const CaseLine line = next_case(t);
    if (line == CaseLine::end) break;
    if (line == CaseLine::blank) continue;
    // A failed case is abandoned, keeping what it has written; the flag
    // tells which way the last case ended.
    t.badcas = dataset(t) == Step::failed ? 1 : 0;
  }
}

}  // namespace tornev
