// The preprocessor's lines of this pass's record of the forces-and-moments
// file: the file created with its head, or checked through to its end; the
// sink and the moments brought to the datum point or the centre of gravity;
// the record's first lines appended. The solver appends the rest.
#include <algorithm>
#include <cmath>
#include <string>

#include "solver_files/casefiles/fm_file.hpp"
#include "paths.hpp"
#include "place.hpp"
#include "phases.hpp"
#include "shared/file_writes.hpp"
#include "shared/fm_layout.hpp"
#include "shared/records.hpp"
#include "verdicts.hpp"

namespace tornev {

namespace {

namespace fm = shared::fm;

// n must be at least text.size(): the subtraction is unsigned and would wrap to a huge length. The
// longest label passed here fills its 37 columns exactly.
std::string padded(std::string_view text, std::size_t n) { return std::string(text) + std::string(n - text.size(), ' '); }

// The heading is 78 characters, six names of 13, cut at 39 so that each half holds three whole
// names.
void print_set(State& t, std::string_view code, const ForceSet& f) {
  t.out.write("(2a)", set_heading(code).substr(0, 39), set_heading(code).substr(39));
  t.out.write("(6e13.5)", f.cfx, f.cfy, f.cfz, f.cmx, f.cmy, f.cmz);
}

// The moments about the datum point: M - k*(F x d).
void to_datum(ForceSet& f, Vec3 d, float k) {
  // Only forces are read, so the three lines may stand in any order. With d = (1, 0, 0), cfy = 2
  // and k = 1, cmz grows by 2. openfm adds the same terms back.
  f.cmx = f.cmx - k * (f.cfy * d.z - f.cfz * d.y);
  f.cmy = f.cmy - k * (f.cfz * d.x - f.cfx * d.z);
  f.cmz = f.cmz - k * (f.cfx * d.y - f.cfy * d.x);
}

// Sink and moments where the record holds them.
void transfers(State& t) {
  auto& r = t.rconst;
  // The points are placed before r.sink is overwritten below, so the distances and d belong to one
  // attitude.
  const Vec3 rp = placed(t, {r.xrp, r.yrp, r.zrp});
  const Vec3 cg = placed(t, {r.xcg, r.ycg, r.zcg});
  const float eps = 1.0e-6f * r.xlboat;
  if (fm::datum_transfer(t.iconst.ifm)) {
    const Vec3 datum = placed(t, {r.xdatum, r.ydatum, r.zdatum});
    if (shared::length(rp - datum) > eps) {
      t.out.write("(a,1pe13.5)", padded("transferring sink at reference point:", 37), r.sink);
      // The sink at a point is its placed height less its body height: ydatum 0.5 placed at 0.62
      // gives 0.12.
      r.sink = datum.y - r.ydatum;
      t.out.write("(a,1pe13.5)", padded("to sink at datum point:", 37), r.sink);
    }
    const Vec3 d = cg - datum;
    if (shared::length(d) > eps) {
      t.out.line("transferring moments to datum from cg, where:");
      print_set(t, "sl", r.sl);
      print_set(t, "st", r.st);
      if (fm::viscous_by_preprocessor(t.iconst.ivisc)) print_set(t, "cf", r.cf);
      // The sail and static sets hold forces and moments, so their shift takes no length; the
      // coefficient sets below are divided by xlboat.
      to_datum(r.sl, d, 1.0f);
      to_datum(r.st, d, 1.0f);
      const float k = 1.0f / r.xlboat;
      for (ForceSet* f : {&r.cf, &r.vhl, &r.vkl, &r.vbl, &r.vwg, &r.vrd, &r.vfr}) to_datum(*f, d, k);
    }
  } else if (shared::length(rp - cg) > eps) {
    t.out.write("(a,1pe13.5)", padded("transferring sink at reference point:", 37), r.sink);
    // Without a datum transfer only the sink moves; the moments stay about the centre of gravity.
    r.sink = cg.y - r.ycg;
    t.out.write("(a,1pe13.5)", padded("to sink at center of gravity:", 37), r.sink);
  }
}

std::string set_line(const ForceSet& f) {
  const float v[6] = {f.cfx, f.cfy, f.cfz, f.cmx, f.cmy, f.cmz};
  return fm::set_line(v);
}

// The preprocessor's lines of the record.
std::string record(State& t) {
  const auto& c = t.iconst;
  const auto& r = t.rconst;
  const auto& w = t.rwght;
  // Decimals of the sink, the sixth value: ndlen 3 gives f10.4, and 9 is held at f10.7.
  const int decimals = std::clamp(t.lforms.ndlen + 1, 1, 7);
  const std::string f1 = "(5f10.5,f10." + std::to_string(decimals) + ",f10.5,i8)";
  // A negative icrew leaves fm_wxcrew as it was, and that value is what the record gets.
  if (t.iwght.icrew >= 0) t.fm_wxcrew = (w.xcrew - r.xcg) * w.wcrew;
  std::string text = shared::fmt(f1, r.uboat, r.heel, r.alp, r.dkeel, r.drudr, r.sink, r.trim, c.ifm);
  const float areas[6] = {r.swethl, r.swetkl, r.swetbl, r.swetbb, r.swetrd, r.swetwg};
  // The slots must keep their places, zeros included: openfm takes the crew x from the fifth.
  const float lengths[6] = {r.xwethl, t.logics.lfrud ? r.swetfr : 0.0f, 0.0f, w.wcrew, w.xcrew, t.fm_wxcrew};
  text += fm::set_line(areas) + fm::set_line(lengths) + set_line(r.sl) + set_line(r.st);
  if (fm::component_lines(c.ifm))
    for (const ForceSet* f : {&r.vhl, &r.vkl, &r.vbl, &r.vwg, &r.vrd, &r.vfr}) text += set_line(*f);
  // The line count up to here must agree with first_solver_line, by which openfm recognises a
  // record the solver has not continued.
  if (fm::viscous_by_preprocessor(c.ivisc)) text += set_line(r.cf);
  return text;
}

}  // namespace

// The old file is checked before anything is moved or written, so a refused or incomplete one
// fails with sink and moments untouched.
Step closfm(State& t) {
  const std::string path = case_path(t, ".fm");
  std::string head;
  const FmText old = read_fm_text(path);
  if (old.status == FmText::refused) t.out.write("(4a)", t.case_name(), ": error ... ", path, old.reason);
  if (old.status == FmText::refused || (old.status == FmText::ok && read_fm(old.text).end != FmEnd::complete)) {
    t.out.write("(4a)", t.case_name(), kUpdateError, ".fm file ", path);
    return Step::failed;
  }
  if (old.status == FmText::missing) {
    // Appending nothing creates the file, which lets a creation failure be reported apart from a
    // failed update.
    if (const int error = shared::append_to_file(path, ""))
      return case_file_failure(t, kCreateError, ".fm file is ", path, error);
    t.out.write("(3a)", t.case_name(), ": new .fm file is ", path);
    head = fm_head(t.iconst.ifm, t.logics.lfrud);
  }
  // Must precede record(), which writes the sink and moments from the same tables.
  transfers(t);
  t.out.write("(3a)", t.case_name(), ": updating .fm file ", path);
  // head is empty for an existing file; a new one gets head and first record in one append.
  if (const int error = shared::append_to_file(path, head + record(t)))
    return case_file_failure(t, kUpdateError, ".fm file ", path, error);
  return Step::done;
}

}  // namespace tornev
