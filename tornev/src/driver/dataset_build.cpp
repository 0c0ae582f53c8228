// A data set from its convergence decisions to its files: the case is
// built unless it has converged, paneled, given its wakes, and written out
// as the solver input, the free-surface file and the forces-and-moments
// lines; in the run-script mode it then enters the case list and the run
// script. Any failure abandons the case, which keeps what it has written
// but gets no case-list line and no case block.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <string>

#include "paths.hpp"
#include "driver/dataset.hpp"
#include "driver/iteration.hpp"
#include "verdicts.hpp"
#include "phases.hpp"
#include "shared/paths.hpp"
#include "solver_files/solver_input/writer.hpp"

namespace tornev {

namespace {

// A verdict on a case after its name: ": ", its parts joined by ", ",
// then how it ends (the texts of verdicts.hpp, which the job reads).
std::string verdict(std::initializer_list<std::string_view> parts, std::string_view ending) {
  std::string s = ":";
  for (std::string_view p : parts) {
    s += ' ';
    s += p;
    s += ',';
  }
  s += ending;
  return s;
}

constexpr std::string_view kDataSetCreated = " data set created";

// With the surface iteration off, a converged sink and trim ends the case
// unless the force flag is set: false when the case ends here.
bool sink_and_trim_decision(State& t, Outcome solve) {
  const auto& c = t.iconst;
  if (c.isnktr == 0 || c.nonlin != 0) return true;
  const bool converged = solve == Outcome::converged;
  if (converged && c.iforce == 0) {
    t.out.write("(2a)", t.case_name(), verdict({kSinkTrimConverged}, kConvergedNoDataSet));
    return false;
  }
  t.out.write("(2a)", t.case_name(),
              converged ? verdict({kSinkTrimConverged}, kConvergedDataSet)
                        : verdict({kSinkTrimUnconverged}, kDataSetCreated));
  return true;
}

// Hull and free surface paneled, and the surface tested against the
// previous solver result.
Step panel_hull_and_surface(State& t, Outcome& surface) {
  if (t.logics.lhull && panhl(t) == Step::failed) return Step::failed;
  if (t.logics.lsurf && panfs(t) == Step::failed) return Step::failed;
  if (t.logics.lsurf && t.iconst.nonlin >= 1) {
    surface = tstfsf(t, current_surface(t), previous_surface(t));
    if (surface == Outcome::failed) return Step::failed;
  }
  return Step::done;
}

// A surface, or a sink and trim, still unconverged when the ITERATION rows
// run out: the loop ends after this pass's solver run. On a fine grid the
// surface behind the stern can swing from pass to pass at the rows'
// relaxation factor, and the attitude at its own; smaller ones settle
// them.
void last_row_warning(State& t, Outcome surface, Outcome solve) {
  if (!last_row_pass(t)) return;
  if (surface != Outcome::converged)
    t.out.write("(2a,i3,a)", t.case_name(), ": warning ... the surface shape is unconverged in pass ", t.iconst.iterac,
                ", the last of the ITERATION rows; a surface that swings from pass to pass on a fine grid settles with"
                " a smaller omegay (ITERATION value 4) and more rows");
  // The attitude's own warning: a sink and trim still moving by more than
  // their tolerances when the rows run out, and the relaxation factors that
  // damp them.
  if (t.iconst.isnktr != 0 && solve != Outcome::converged)
    t.out.write("(2a,i3,a)", t.case_name(), ": warning ... the sink and trim are unconverged in pass ", t.iconst.iterac,
                ", the last of the ITERATION rows; a sink and trim that swing from pass to pass settle with smaller"
                " omegas and omegat (ITERATION values 6 and 8)");
}

// The decisions that the surface iteration takes: false when the case
// ends here.
bool surface_decision(State& t, Outcome solve, Outcome surface) {
  const auto& c = t.iconst;
  if (c.nonlin == 0) return true;
  last_row_warning(t, surface, solve);
  const std::string name(t.case_name());
  const bool held = surface == Outcome::converged, settled = solve == Outcome::converged;
  if (c.isnktr == 0) {
    if (held && c.iforce == 0) {
      t.out.write("(2a)", name, verdict({kSurfaceConverged}, kConvergedNoDataSet));
      return false;
    }
    t.out.write("(2a)", name,
                held ? verdict({kSurfaceConverged}, kConvergedDataSet)
                     : verdict({kSurfaceUnconverged}, kDataSetCreated));
    return true;
  }
  if (settled && held) {
    t.out.write("(2a)", name,
                verdict({kSurfaceConverged, kSinkTrimConverged}, c.iforce == 0 ? kConvergedNoDataSet : kConvergedDataSet));
    return c.iforce != 0;
  }
  if (settled)
    t.out.line(name + verdict({kSurfaceUnconverged, kSinkTrimConverged}, kDataSetCreated));
  else if (held)
    t.out.line(name + verdict({kSurfaceConverged, kSinkTrimUnconverged}, kDataSetCreated));
  else
    t.out.line(name + verdict({kSurfaceUnconverged, kSinkTrimUnconverged}, kDataSetCreated));
  return true;
}

// The wake networks, built in wake axes above the wake floor. A case
// failure in the wake axes, the wake baselines or any later step abandons
// the data set at once.
Step build_wakes(State& t) {
  const auto& l = t.logics;
  if (!(l.lhwak || l.lkeel || l.lrudr || l.lfrud || l.lbulb)) return Step::done;
  t.iconst.nwbase = t.iconst.nwwake;
  if (towake(t) == Step::failed) return Step::failed;
  if ((l.lhull || l.lsurf) && (l.lkeel || l.lrudr || l.lfrud)) {
    foiltohlfs(t);
    fshltofoil(t);
  }
  t.rcants.cantcr = 0.0f;
  // No baseline of an earlier data set survives into this one: a case
  // that builds none (no hull, or a hull with its own wake) leaves them
  // empty, and the transverse maps refuse an empty baseline.
  t.isizes.nkwb = t.isizes.nkwbup = t.isizes.nkwbdn = t.isizes.nbwb = 0;
  if (wbases(t) == Step::failed) return Step::failed;
  if (l.lfrud || l.lkeel || l.lrudr || l.lbulb)
    for (Step (*step)(State&) : {trefftz::trftzfkr, trefftz::redofrklrd, wakes})
      if (step(t) == Step::failed) return Step::failed;
  toglob(t);
  return Step::done;
}

// The solver input of the case: opened under a temporary name, its
// sections written, and put in place.
Step write_solver_input(State& t) {
  const auto& l = t.logics;
  auto& w = t.iwtrln;
  w.nwln = w.ntbc = w.ntrn = 0;
  t.iconst.nside = t.iconst.nsides;
  if (l.lhull && l.lsurf) {
    if (w.iwltyp1 != 0 || w.iwltyp2 != 0) w.nwln = 1;
    if (l.tran) w.ntbc = 1;
  }
  if (inline_foils_agree(t) == Step::failed || appendages_in_water(t) == Step::failed) return Step::failed;
  const std::string path = case_path(t, ".g" + shared::chrcas(t.iconst.iterg));
  // Written under a temporary name: the case's file is replaced only once
  // every section is written.
  solver_input::Writer file(t, path);
  if (!file.is_open())
    return case_file_failure(t, kOpenError, ".gxx file ", path, file.error());
  t.out.write("(3a)", t.case_name(), ": new .gxx file is ", path);
  // A valid option of the solver, but one that leaves the free-surface
  // condition to differentiate a centrally differenced velocity: waves run
  // ahead of the bow and the surface oscillates on fine grids.
  if (l.lsurf && t.iconst.iupvwl == 0 && std::fabs(t.rconst.uboat) > 1e-6f)
    t.out.write("(2a)", t.case_name(),
                ": warning ... the free surface at speed has no upwind velocity stencils"
                " (GENERAL card 16, value 2: iupvwl = 0; 1 builds them)");
  for (void (*section)(State&) : {header, setdmp, setnrm, settot, nabors, setnpg, wkshed, wkjump, coplnr}) section(t);
  if (l.lhull && l.lsurf) wlspec(t);
  tbcset(t);
  networks(t);
  clospc(t);
  if (file.failed()) return Step::failed;
  if (!file.committed())
    return case_file_failure(t, kWriteError, ".gxx file ", path, file.error());
  return Step::done;
}

// The free-surface file and the preprocessor's forces-and-moments lines;
// a file that cannot be written abandons the case.
Step write_surface_and_record(State& t) {
  const auto& c = t.iconst;
  if (t.logics.lsurf && c.nonlin >= 1 && c.ityyfs >= 1 &&
      pxxout(t, current_surface(t), previous_surface(t)) == Step::failed)
    return Step::failed;
  if (c.ifm != 0 && std::abs(c.itmode) == 2) return closfm(t);
  return Step::done;
}

}  // namespace

// Bulb, foils and wing. In the run-script mode the bulb and wing grids of
// the first case that reaches the case list serve the later ones. Failed
// when one of them failed the case.
Step panel_appendages(State& t) {
  const auto& l = t.logics;
  const auto& s = t.isizes;
  const int reuse = t.pass.ncasn;
  if ((l.lbulb || l.lwing) && reuse == 0) {
    t.iconst.iblwg = l.lbulb && l.lwing ? 1 : 0;
    bulbwing(t);
  }
  if (l.lbulb) {
    if (panbl(t, reuse) == Step::failed) return Step::failed;
    panbb(t, reuse);
  }
  int imax = 0, jmax = 0;
  for (const Appendage& f : kFoils)
    if (l.*f.present) imax = std::max(imax, 2 * s.*f.io), jmax = std::max(jmax, 2 * s.*f.jo);
  if (imax >= 1 && jmax >= 1 && setfoils(t, imax, jmax) == Step::failed) return Step::failed;
  if (l.lwing) return setwings(t, reuse, 2 * s.iowg, 2 * s.jowg);
  return Step::done;
}

Step build_case(State& t, Outcome solve) {
  Outcome surface = Outcome::open;
  if (!sink_and_trim_decision(t, solve)) return Step::done;
  if (panel_hull_and_surface(t, surface) == Step::failed) return Step::failed;
  if (!surface_decision(t, solve, surface)) return Step::done;
  for (Step (*step)(State&) : {panel_appendages, build_wakes, write_solver_input, write_surface_and_record})
    if (step(t) == Step::failed) return Step::failed;
  if (std::abs(t.iconst.itmode) == 2) case_list_step(t);
  return Step::done;
}

}  // namespace tornev
