// The pass of the preprocessor: the deck head and its echoes, the layout
// and the networks, the foils placed on the hull, the three waterlines,
// the iteration set-up and the data-set loop, and the totals at the end.
#include <string>

#include "appendages/bulb_paneling/bulb_paneling.hpp"
#include "phases.hpp"
#include "shared/messages.hpp"
#include "shared/timers.hpp"
#include "work/grids.hpp"

namespace tornev {

namespace {

void banner(State& t) {
  t.out.line();
  t.out.line(" TORNEV_5.1 Automated Panelization Package for VASKOR");
  t.out.line(" the panelization preprocessor of the free-surface panel solver for sailing yachts");
  t.out.line();
}

// The per-foil options and the hull mesh mode are always 0; every side is
// built.
void run_state(State& t) {
  auto& c = t.iconst;
  c.ioptfr = c.ioptkl = c.ioptrd = c.ioptwg = 0;
  c.ihlmsh = 0;
  c.nside = 2;
}

// A forward rudder is set onto the hull and meets the keel's wake: it is
// refused without either. The bulb is placed and canted with the keel it
// hangs from, and carries the wings, whose roots' slits its paneling
// leaves and whose wakes follow its own: a bulb is refused without a keel,
// wings without a bulb.
void component_checks(State& t) {
  const auto& l = t.logics;
  const auto refuse = [&](const char* what) {
    t.out.line();
    shared::stop_with_line(t.out, std::string(" error ... this version of TORNEV does not support ") + what);
  };
  if (l.lfrud && !l.lhull) refuse("a forward rudder without a hull");
  if (l.lfrud && !l.lkeel) refuse("a forward rudder without a keel");
  if (l.lbulb && !l.lkeel) refuse("a bulb without a keel");
  if (l.lwing && !l.lbulb) refuse("a wing without a bulb");
}

void copy_deck_sizes(State& t) {
  for (const SizeCopy& c : kDeckSizes) t.isizes.*c.copy = t.isizes.*c.size;
}

// A foil placed on the hull along its hinge line, its root sections thinned
// where its NETWORK line asks and placed again.
void place(State& t, const Appendage& f, int diagnostics) {
  if (setapp(t, f.word, diagnostics) == Step::failed) shared::stop_reported();
  const float scale = t.rconst.*f.scal, distance = t.rconst.*f.chds;
  if (!(1.0f - scale >= 9e-7f && distance >= 9e-7f)) return;
  const std::string name(f.word);
  const std::string code(f.code);
  t.out.write("(a,a,f10.5,a,f10.5)", "thinning " + name + " root sections", ", scal" + code + "=", scale,
              ", chds" + code + "=", distance);
  t.out.line();
  const int ii = t.isizes.*f.ii, ji = t.isizes.*f.ji;
  thinfoil(side_grid(t, f.db.read, 1, ii, ji), t.reals(f.hull_meet.eth.side(1), (ii + 1) / 2, 2), scale, distance);
  if (setapp(t, f.word, diagnostics) == Step::failed) shared::stop_reported();
}

void place_foils(State& t) {
  const int diagnostics = 0;
  for (const Appendage& f : kFoils)
    if (t.logics.*f.present && t.logics.lhull) place(t, f, diagnostics);
}

// The sail-force file is read when a sail model asks for it: the remainder
// or the quotient of isailf by 10 is 1, 3, 4 or 5.
bool sail_file_wanted(const State& t) {
  const auto model = [](int v) { return v == 1 || v == 3 || v == 4 || v == 5; };
  const std::int32_t v = t.iconst.isailf;
  return t.iconst.isnktr >= 1 && (model(v % 10) || model(v / 10));
}

}  // namespace

void run(State& t) {
  banner(t);
  t.pass.start = shared::timers();
  initpntr(t);
  torinp(t);
  t.pass.dfrud = t.rconst.dfrud;
  t.rconst.dfrud = 0.0f;
  run_state(t);
  t.out.write("(1x,a)", t.charvs.ctitle.trimmed());
  t.out.line();
  echo_weights(t);
  echo_stripping(t);
  component_checks(t);
  copy_deck_sizes(t);
  dfault(t);
  copy_deck_sizes(t);
  if (t.iconst.ibutfs != 0) netbut(t);
  t.isizes.jfrext = t.logics.lhull ? 10 : 0;
  points(t);
  t.iconst.nwbase = t.iconst.nwperm;
  rawnet(t);
  // What the bulb paneling and the bulb-wing fairing take of the networks'
  // sizes and junctions, checked before any case: a case file written and
  // "data set created" printed would otherwise come before the stop.
  if (t.logics.lbulb || t.logics.lwing) bulbpanel::check_layout(t);
  if (t.logics.lhull && t.logics.lsurf && t.logics.tran && t.isizes.iohl != t.isizes.iofs)
    shared::stop_with_line(t.out, " error ... there is a transom, it is required that iohl=iofs");
  place_foils(t);
  waterlines(t);
  if (t.iconst.isnktr >= 0) {
    check_surface_reach(t);
    if (sail_file_wanted(t)) sailfm(t, 1);
    read_data_sets(t);
    iteration_setup(t);
    dataset_loop(t);
    stop_block(t);
    write_scratch_files(t);
  }
  t.out.write("(a,i10)", " words of work memory required for this job :", t.iconst.nwmax);
  t.out.write("(a,f10.3)", " seconds of cpu time required for this job :", shared::timers() - t.pass.start);
}

}  // namespace tornev
