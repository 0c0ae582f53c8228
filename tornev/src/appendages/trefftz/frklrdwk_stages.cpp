// The stages of the station alignment that move stations and regrid the
// foils: the keel and rudder tips, the keel's new stations and regrid and
// its hand-over to the keel's station sets, the rudder following the
// keel's distribution, and the forward rudder fitted to the keel.
#include <string>

#include "appendages/appendage_grids/appendage_grids.hpp"
#include "appendages/trefftz/frklrdwk.hpp"
#include "surface/both_sides.hpp"

namespace tornev::trefftz::detail {

namespace {

constexpr std::string_view kWorkingHeading = "    j rktmpleup   rktmple rktmpteup   rktmpte";

}  // namespace

Step Alignment::up_forms(Stations up, Stations plain, int n) {
  for (int j = 1; j <= n; ++j)
    if (maps::yppupdn(t_, up(j), plain(j), 1) != Step::done) return Step::failed;
  return Step::done;
}

Step Alignment::redistribute_edges(const StationArrays& s, int n, int tip) {
  for (int j = 1; j <= n; ++j) {
    s.le(j) = redistributed(s.le, tip, s.w, n, j);
    if (maps::yppupdn(t_, s.leup(j), s.le(j), 1) != Step::done) return Step::failed;
    s.te(j) = redistributed(s.te, tip, s.w, n, j);
    if (maps::yppupdn(t_, s.teup(j), s.te(j), 1) != Step::done) return Step::failed;
  }
  return Step::done;
}

Step Alignment::new_stations(const AlignedFoil& f, const StationArrays& s, bool bulb, std::string_view heading, int n,
                             int tip) {
  t_.rcants.cantcr = (t_.rcants.*f.names.placement).cant;
  t_.logics.lbulb = bulb;
  if (up_forms(s.wup, s.w, n) == Step::failed || redistribute_edges(s, n, tip) == Step::failed) return Step::failed;
  print_set(t_, "subroutine frklrdwk: new " + std::string(f.names.word) + " dist", heading, s, n);
  return Step::done;
}

Step Alignment::regrid(const AlignedFoil& f, const StationArrays& targets, int jo) {
  const WakeAxesFoil a = wake_axes_foil(t_, f.names);
  if (radfoils(t_, a, a.n, a.ji, a.io, t_.isizes.*f.names.jo_deck, {targets.leup, targets.le, targets.teup, targets.te},
               jo) != Step::done)
    return Step::failed;
  // Both faces from their new edges: the start grid on the database face,
  // then its smoothing there. Each face works on its own grid and database,
  // so the two run at once where the case may use two threads, the second
  // on a copy of the first's scratch; their lines print in the order of
  // the faces.
  const bool apart = t_.threads >= 2;
  RegridScratch second;
  if (apart) second = f.scratch;
  const shared::ConstGrid db[2] = {a.database(1), a.database(2)};
  const appendage::Face grid[2] = {{face_grid(t_, f.names, 1, jo), face_params(t_, f.names, 1, jo)},
                                   {face_grid(t_, f.names, 2, jo), face_params(t_, f.names, 2, jo)}};
  KeptLines lines[2];
  both_sides(t_.workers, t_.threads, [&](int face) {
    RegridScratch& sc = apart && face == 2 ? second : f.scratch;
    const shared::EdgeParams e{sc.s.view(), sc.t.view()};
    const appendage::SmoothingWork work{{sc.phi.view(), sc.psi.view()}, e};
    const int k = face - 1;
    shared::partfi(db[k], grid[k].uv, grid[k].grid, e);
    appendage::foilgrid(lines[k].out, db[k], grid[k], work);
    return true;
  });
  for (const KeptLines& l : lines) l.print(t_.out);
  return Step::done;
}

Step Alignment::edge_lines(const AlignedFoil& f, const StationArrays& set) {
  const int jo = t_.isizes.*f.names.jo;
  if (treftz(t_, face_grid(t_, f.names, 1, jo), face_grid(t_, f.names, 2, jo), set.leup, set.le, set.teup, set.te) !=
      Step::done)
    return Step::failed;
  for (int j = 1; j <= jo; ++j) set.wup(j) = set.teup(j), set.w(j) = set.te(j);
  return Step::done;
}

Step Alignment::tips() {
  using Case = TipAlignment::Case;
  using Outcome = TipAlignment::Outcome;
  ISizes& s = t_.isizes;
  const TipAlignment a = align_tips(keel_set().w, s.jokl, rd_.set.w, s.jord);
  if (a.outcome == Outcome::aligned) return Step::done;
  const char* text = a.kase == Case::inboard      ? " rudr le tip is inboard of keel te tip and"
                     : a.kase == Case::coincident ? " rudr le tip is coincident with keel te tip and"
                                                  : " rudr le tip is outboard of keel te tip and";
  if (a.outcome == Outcome::too_few) {
    message(text, " jord= ", s.jord, a.kase == Case::inboard ? " is less than jrudr =" : " is less than jokl =", a.index);
    remedy("rudr", a.index, s.jordin);
  } else if (a.kase == Case::inboard) {
    message(text, " jord= ", s.jord, " leaves one station at jrudr =", a.index);
    t_.out.line(std::string(t_.case_name()) + ": the rudr's tip lies above the midpoint of the keel's first two span" +
                " stations: the keel needs more span stations near its root (its type line in the NETWORK section)");
  } else {
    message(text, " jokl= ", s.jokl, " leaves one station at jkeel =", a.index);
    t_.out.line(std::string(t_.case_name()) + ": the keel's tip lies above the midpoint of the rudr's first two span" +
                " stations: the rudr needs more span stations near its root (its type line in the NETWORK section)");
  }
  return Step::failed;
}

Step Alignment::keel() {
  const ISizes& s = t_.isizes;
  const StationArrays k = keel_set();
  if (new_stations(kl_, k, t_.logics.lklrdb, kWorkingHeading, s.jokl, s.joklin) == Step::failed) return Step::failed;
  return regrid(kl_, k, s.jokl);
}

Step Alignment::hand_over() {
  Logics& l = t_.logics;
  // The working set was mapped with lbulb = lklrdb: it is the set with the
  // bulb when the keel is in line with the rudder and a bulb, else the set
  // without; the other set comes from the regridded keel.
  const bool bulb = l.lklrdb;
  copy_set(keel_set(), bulb ? kl_.set : nb_, t_.isizes.jokl);
  l.lbulb = bulb ? false : l.lbulbi;
  const Step done = edge_lines(kl_, bulb ? nb_ : kl_.set);
  l.lbulb = l.lbulbi;
  return done;
}

Step Alignment::rudder() {
  const ISizes& s = t_.isizes;
  const StationArrays& r = rd_.set;
  if (new_stations(rd_, r, t_.logics.lklrdb, station_set(kRudrFoil).heading(), s.jord, s.jordin) == Step::failed ||
      regrid(rd_, r, s.jord) == Step::failed || edge_lines(rd_, r) == Step::failed)
    return Step::failed;
  t_.logics.lbulb = t_.logics.lbulbi;
  return Step::done;
}

Step Alignment::frud() {
  using Case = FrudFit::Case;
  using Outcome = FrudFit::Outcome;
  ISizes& s = t_.isizes;
  const std::string head = std::string(t_.case_name()) + ": error in frklrdwk:";
  if (!kl_.present(t_)) {
    t_.out.line(head);
    t_.out.line(" cannot have frud without keel");
    return Step::failed;
  }
  // The keel's final stations, with the bulb when the forward rudder is in
  // line with the keel and a bulb: the set it follows.
  const StationArrays k = keel_set();
  copy_set(t_.logics.lfrklb ? kl_.set : nb_, k, s.jokl);
  if (const int j = not_rising(k.w, s.jokl); j != 0) return not_rising_message("keel", "te", " jokl= ", s.jokl, j);
  const FrudFit fit = fit_frud(k.w, s.jokl, fr_.set.w, s.jofr);
  switch (fit.outcome) {
    case Outcome::fitted:
      break;
    case Outcome::deeper:
      t_.out.line(head);
      t_.out.line(" cannot have frud deeper than keel");
      return Step::failed;
    case Outcome::too_few:
      if (fit.kase == Case::inboard)
        message(" frud le tip is inboard of keel te tip and", " jofr= ", s.jofr, " is less than jfrud =", fit.index);
      else
        message(" frud le tip is coincident with keel te tip and", " jofr= ", s.jofr, " is less than jokl =", fit.index);
      remedy("frud", fit.index, s.jofrin);
      return Step::failed;
    case Outcome::one_station:
      message(" frud le tip is inboard of keel te tip and", " jofr= ", s.jofr, " leaves one station at jfrud =", fit.index);
      t_.out.line(std::string(t_.case_name()) + ": the frud's tip lies above the midpoint of the keel's first two span" +
                  " stations: the keel needs more span stations near its root (its type line in the NETWORK section)");
      return Step::failed;
  }
  const StationArrays& f = fr_.set;
  if (new_stations(fr_, f, t_.logics.lfrklb, station_set(kFrudFoil).heading(), s.jofr, s.jofrin) == Step::failed)
    return Step::failed;
  print_set(t_, "subroutine frklrdwk: new keel dist", kWorkingHeading, k, s.jokl);
  if (regrid(fr_, f, s.jofr) == Step::failed || edge_lines(fr_, f) == Step::failed) return Step::failed;
  t_.logics.lbulb = t_.logics.lbulbi;
  return Step::done;
}

}  // namespace tornev::trefftz::detail
