// The last complete record of the case's forces-and-moments file (or of the
// restart folder's) brought back: sink, trim, wetted areas and every force
// set of the last solver run, the centre of gravity moved with the crew of
// that run, and sink and moments taken back from where the record holds
// them to the reference point and the centre of gravity.
#include <cmath>
#include <cstdlib>
#include <string>

#include "solver_files/casefiles/fm_file.hpp"
#include "paths.hpp"
#include "place.hpp"
#include "phases.hpp"
#include "shared/file_start.hpp"
#include "shared/fm_layout.hpp"
#include "shared/records.hpp"

namespace tornev {

namespace {

namespace fm = shared::fm;

std::string padded(std::string_view text, std::size_t n) { return std::string(text) + std::string(n - text.size(), ' '); }

// The case's own file, or the restart folder's under the
// restart name or the case name; empty when there is none. Any name that
// is there counts, so that a folder or a pipe in the place of the file is
// refused when it is read, not taken for a missing file.
std::string find_file(State& t, bool& own) {
  const std::string path = case_path(t, ".fm");
  if (shared::file_kind(path) != shared::FileKind::missing) {
    own = true;
    t.out.write("(3a)", t.case_name(), ": old .fm file is ", path);
    return path;
  }
  own = false;
  const std::string_view rstdir = t.charvs.rstdir.view();
  const bool no_restart_folder = rstdir[0] == ' ' || rstdir.substr(0, 5) == "none ";
  const std::string_view rstnam = t.charvs.rstnam.trimmed();
  std::string restart;
  if (!rstnam.empty())
    restart = path_of(t, no_restart_folder ? t.charvs.outdir.view() : rstdir, rstnam, ".fm");
  else if (!no_restart_folder)
    restart = path_of(t, rstdir, t.charvs.casnam.view(), ".fm");
  if (restart.empty() || shared::file_kind(restart) == shared::FileKind::missing) return "";
  t.out.write("(3a)", t.case_name(), ": restart .fm file is ", restart);
  return restart;
}

// The component viscous sets of a record, in the file's order.
ForceSet* component(State& t, int k) {
  auto& r = t.rconst;
  ForceSet* sets[] = {&r.vhl, &r.vkl, &r.vbl, &r.vwg, &r.vrd, &r.vfr};
  return sets[k];
}

void store_components(State& t, const FmRecord& rec) {
  if (!fm::component_lines(rec.ifm)) return;
  for (int k = 0; k < 6; ++k) *component(t, k) = as_set(rec.comp[k]);
}

// A whole record: its values into the tables; returns the crew x of that
// run.
float store(State& t, const FmRecord& rec) {
  auto& r = t.rconst;
  r.sink = rec.attitude[5];
  r.trim = rec.attitude[6];
  r.swethl = rec.areas[0];
  r.swetkl = rec.areas[1];
  r.swetbl = rec.areas[2];
  r.swetbb = rec.areas[3];
  r.swetrd = rec.areas[4];
  r.swetwg = rec.areas[5];
  r.xwethl = rec.lengths[0];
  r.sl = as_set(rec.sail);
  r.st = as_set(rec.stat);
  store_components(t, rec);
  r.cf = as_set(rec.viscous);
  r.dy = as_set(rec.pressure);
  if (fm::waterline_line(rec.ifm)) r.wl = as_set(rec.waterline);
  return rec.lengths[4];
}

// The moments about the centre of gravity again: M + k*(F x d).
void from_datum(ForceSet& f, Vec3 d, float xlboat, bool dimensional) {
  if (dimensional) {
    f.cmx = f.cmx + (f.cfy * d.z - f.cfz * d.y);
    f.cmy = f.cmy + (f.cfz * d.x - f.cfx * d.z);
    f.cmz = f.cmz + (f.cfx * d.y - f.cfy * d.x);
  } else {
    f.cmx = f.cmx + (f.cfy * d.z - f.cfz * d.y) / xlboat;
    f.cmy = f.cmy + (f.cfz * d.x - f.cfx * d.z) / xlboat;
    f.cmz = f.cmz + (f.cfx * d.y - f.cfy * d.x) / xlboat;
  }
}

void print_set(State& t, std::string_view code, const ForceSet& f) {
  t.out.write("(2a)", set_heading(code).substr(0, 39), set_heading(code).substr(39));
  t.out.write("(6e13.5)", f.cfx, f.cfy, f.cfz, f.cmx, f.cmy, f.cmz);
}

// The crew of the record's run, and sink and moments back from
// where the record holds them. ifm is the layout of the last record, which
// tells where the writer put them.
void undo_transfers(State& t, float xf, int ifm) {
  auto& r = t.rconst;
  auto& w = t.rwght;
  const float eps = 1.0e-6f * r.xlboat;
  if (w.wcrew != 0.0f && r.disp != 0.0f && r.xlboat != 0.0f) {
    const float dxcg = w.wcrew * (xf - w.xcrew) / r.disp;
    if (std::fabs(dxcg / r.xlboat) > 1.0e-6f)
      t.out.write("(a,1pe13.5,a,1pe13.5)", "moving xcg by dxcg = ", dxcg, " due to crew at xcrew = ", w.xcrew);
    w.xcrew = xf;
    r.xcg = r.xcg + dxcg;
  }
  const bool datum = fm::datum_transfer(ifm);
  const float ds = datum ? placed_without_sink(t, {r.xdatum, r.ydatum, r.zdatum}).y - r.ydatum
                         : placed_without_sink(t, {r.xcg, r.ycg, r.zcg}).y - r.ycg;
  r.sink = r.sink - ds;
  const Vec3 rp = placed(t, {r.xrp, r.yrp, r.zrp});
  const Vec3 cg = placed(t, {r.xcg, r.ycg, r.zcg});
  if (!datum) {
    if (shared::length(rp - cg) > eps) {
      t.out.write("(a,1pe13.5)", padded("transferring sink at center of gravity:", 39), ds + r.sink);
      t.out.write("(a,1pe13.5)", padded("to sink at reference point:", 39), r.sink);
    }
    return;
  }
  const Vec3 dp = placed(t, {r.xdatum, r.ydatum, r.zdatum});
  if (shared::length(rp - dp) > eps) {
    t.out.write("(a,1pe13.5)", padded("transferring sink at datum point:", 33), ds + r.sink);
    t.out.write("(a,1pe13.5)", padded("to sink at reference point:", 33), r.sink);
  }
  const Vec3 d = cg - dp;
  if (!(shared::length(d) > eps)) return;
  // The writer moved the sail and static sets, which it holds as forces and
  // moments, without a length; the coefficient sets by 1/xlboat.
  from_datum(r.sl, d, r.xlboat, true);
  from_datum(r.st, d, r.xlboat, true);
  for (ForceSet* f : {&r.cf, &r.dy, &r.wl, &r.vhl, &r.vkl, &r.vbl, &r.vwg, &r.vrd, &r.vfr})
    from_datum(*f, d, r.xlboat, false);
  t.out.line("transferring moments from datum to cg:");
  if (t.iconst.ivisc == 0) print_set(t, "cf", r.cf);
  print_set(t, "dy", r.dy);
  if (fm::waterline_line(ifm)) print_set(t, "wl", r.wl);
}

}  // namespace

Step openfm(State& t) {
  auto& r = t.rconst;
  r.sl = r.st = r.cf = r.dy = r.wl = r.vhl = r.vkl = r.vbl = r.vwg = r.vrd = r.vfr = {};
  bool own = false;
  const std::string path = find_file(t, own);
  if (path.empty()) return Step::done;
  const auto failure = [&](const char* message) {
    t.out.write("(2a)", t.case_name(), message);
    return Step::failed;
  };
  t.iconst.iterf = 0;
  const FmText text = read_fm_text(path);
  if (text.status != FmText::ok) {
    t.out.write("(4a)", t.case_name(), ": error ... ", path, text.reason);
    return failure(": error reading .fm file");
  }
  const FmFile f = read_fm(text.text);
  if (f.records.empty() || f.end == FmEnd::bad) {
    // Partly read values stay, as a reader that stops on its error leaves them.
    if (!f.records.empty()) store(t, f.records.back());
    return failure(": error reading .fm file");
  }
  const FmRecord& last = f.records.back();
  const float xf = store(t, last);
  t.iconst.iterf = static_cast<std::int32_t>(f.records.size());
  if (f.end == FmEnd::partial) {
    // A record cut short where the solver's lines begin: the solver has not
    // run on this pass's files.
    if (fm::component_lines(f.partial.ifm))
      for (int k = 0; k < 6 && 5 + k < f.partial.lines; ++k) *component(t, k) = as_set(f.partial.comp[k]);
    if (own && f.partial.lines == first_solver_line(f.partial.ifm, t.iconst.ivisc))
      return failure(": needs to be analyzed or already converged");
    return failure(": error reading .fm file");
  }
  if (std::abs(t.iwght.icrew) >= 10) r.trmfix = r.trim;
  undo_transfers(t, xf, last.ifm);
  return Step::done;
}

}  // namespace tornev
