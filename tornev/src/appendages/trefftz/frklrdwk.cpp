// The alignment of the foils' span stations in the Trefftz plane and the
// regridding of each foil on its new stations: the driver, its tables, the
// working sets and the checks that come before the alignment.
#include "appendages/trefftz/frklrdwk.hpp"
#include "shared/joined.hpp"

#include <algorithm>
#include <string>

namespace tornev::trefftz {

namespace detail {

// Copies values, not views: afterwards the two sets can change independently. Both must hold at
// least n stations.
void copy_set(const StationArrays& from, const StationArrays& to, int n) {
  for (int j = 1; j <= n; ++j) {
    to.le(j) = from.le(j), to.te(j) = from.te(j), to.w(j) = from.w(j);
    to.leup(j) = from.leup(j), to.teup(j) = from.teup(j), to.wup(j) = from.wup(j);
  }
}

void print_set(State& t, std::string_view title, std::string_view heading, const StationArrays& s, int n) {
  print_stations(t, title, heading, s.leup, s.le, s.teup, s.te, n);
}

// An absent foil gets empty views, which must not be indexed; the steps test present first.
StationArrays set_of(State& t, const Appendage& f) {
  return t.logics.*f.present ? station_arrays(t, station_set(f), f) : StationArrays{};
}

Alignment::Alignment(State& t, RegridScratch& fr, RegridScratch& kl, RegridScratch& rd)
    : t_(t),
      fr_{kFrudFoil, fr, set_of(t, kFrudFoil)},
      kl_{kKeelFoil, kl, set_of(t, kKeelFoil)},
      rd_{kRudrFoil, rd, set_of(t, kRudrFoil)},
      nb_(t.logics.lkeel ? station_arrays(t, kNoblSet, kKeelFoil) : StationArrays{}) {
  // jokl words, or the deck's count if that is more: the edge lines are
  // redistributed up to the deck's tip station.
  for (auto& a : rktmp_) a.allocate(std::max(t.isizes.jokl, t.isizes.joklin));
}

// The views look into rktmp_ itself, so writing through them changes the keel's working set, and a
// new allocation of rktmp_ would leave them dangling.
StationArrays Alignment::keel_set() {
  auto v = [](shared::Array<float, 1>& a) { return Stations(a.data(), static_cast<int>(a.extent(1))); };
  return {v(rktmp_[0]), v(rktmp_[1]), v(rktmp_[2]), v(rktmp_[3]), v(rktmp_[4]), v(rktmp_[5])};
}

// The order matters. The rise check comes before tips because the alignment divides by differences
// of stations. Tips needs both foils and settles the stations before any foil is regridded. The
// first failure ends the run, without the final tables.
Step Alignment::run() {
  t_.out.line("subroutine frklrdwk:");
  initial_tables();
  working_sets();
  if (rising() == Step::failed) return Step::failed;
  if (kl_.present(t_) && rd_.present(t_) && tips() == Step::failed) return Step::failed;
  if (kl_.present(t_) && (keel() == Step::failed || hand_over() == Step::failed)) return Step::failed;
  if (rd_.present(t_) && rudder() == Step::failed) return Step::failed;
  if (fr_.present(t_) && frud() == Step::failed) return Step::failed;
  final_tables();
  return Step::done;
}

// The counts are read from isizes at the call, so each table has the length its foil has at that
// moment.
void Alignment::tables(std::string_view when, std::string_view nobl_code) {
  const ISizes& s = t_.isizes;
  auto title = [when](std::string_view code) {
    return "subroutine frklrdwk: " + std::string(when) + " " + std::string(code) + " dist";
  };
  auto table = [&](const AlignedFoil& f, const StationArrays& set) {
    print_set(t_, title(f.names.word), station_set(f.names).heading(), set, s.*f.names.jo);
  };
  if (fr_.present(t_)) table(fr_, fr_.set);
  if (kl_.present(t_)) {
    table(kl_, kl_.set);
    print_set(t_, title(nobl_code), kNoblSet.heading(), nb_, s.jokl);
  }
  if (rd_.present(t_)) table(rd_, rd_.set);
}

void Alignment::initial_tables() { tables("initial", "nobl"); }

// The working line w starts as the trailing edge in each set present.
void Alignment::working_sets() {
  const ISizes& s = t_.isizes;
  auto from_te = [](const StationArrays& a, int n) {
    for (int j = 1; j <= n; ++j) a.w(j) = a.te(j), a.wup(j) = a.teup(j);
  };
  if (fr_.present(t_)) from_te(fr_.set, s.jofr);
  if (kl_.present(t_)) {
    from_te(kl_.set, s.jokl);
    from_te(nb_, s.jokl);
    // Copied last, because copy_set also takes w and wup, which from_te has only just filled.
    // lklrdb chooses which of the two keel sets the alignment works on.
    copy_set(t_.logics.lklrdb ? kl_.set : nb_, keel_set(), s.jokl);
  }
  if (rd_.present(t_)) from_te(rd_.set, s.jord);
}

// Checks le and te only; w still equals te here, so it is covered too. The stations 0, 0.5, 0.5, 1
// fail at j = 2, and fewer than two stations fail at j = 1. For the keel it is the working copy
// that is tested.
Step Alignment::rising() {
  const ISizes& s = t_.isizes;
  struct Check {
    const AlignedFoil& foil;
    StationArrays set;
    std::string_view count_name;
    int n;
  };
  const Check checks[] = {{kl_, keel_set(), " jokl= ", s.jokl}, {rd_, rd_.set, " jord= ", s.jord},
                          {fr_, fr_.set, " jofr= ", s.jofr}};
  for (const Check& c : checks) {
    // Must come before the lines are touched, since an absent rudder or forward rudder has empty
    // views.
    if (!c.foil.present(t_)) continue;
    for (const auto& [line, name] : {std::pair{c.set.le, "le"}, {c.set.te, "te"}})
      if (const int j = not_rising(line, c.n); j != 0)
        return not_rising_message(c.foil.names.word, name, c.count_name, c.n, j);
  }
  return Step::done;
}

void Alignment::final_tables() {
  // Reached only after each step has succeeded; a failed run gets lbulb back in frklrdwk instead.
  t_.rcants.cantcr = 0.0f;
  t_.logics.lbulb = t_.logics.lbulbi;
  // Both keel sets under the keel's title.
  tables("final", "keel");
}

// The format puts nothing between its parts, so text, count_name and than bring their own blanks.
void Alignment::message(std::string_view text, std::string_view count_name, int count, std::string_view than,
                        int value) {
  t_.out.write("(a,a,a,i5,a,i5)", std::string(t_.case_name()) + ": error in frklrdwk:", text, count_name, count, than,
               value);
}

// Quotes joklin rather than jokl, because the tip alignment can lower the keel's working count.
void Alignment::remedy(std::string_view foil, int needed, int given) {
  t_.out.line(std::string(t_.case_name()) + ": the " + std::string(foil) + " needs at least " + std::to_string(needed) +
              " span stations to follow the keel's in the Trefftz plane, and its type line in the NETWORK section gives " +
              std::to_string(given) + "; with as many as the keel's " + std::to_string(t_.isizes.joklin) +
              " it follows the keel at any attitude");
}

Step Alignment::not_rising_message(std::string_view foil, std::string_view line, std::string_view count_name,
                                   int count, int j) {
  message(shared::joined({" ", foil, " ", line, " line does not rise from root to tip and"}), count_name, count,
          " fails at j =", j);
  return Step::failed;
}

}  // namespace detail

// A count of zero or less gives empty arrays, so a foil without points needs no special case.
void RegridScratch::allocate(int io, int jo) {
  const int i = io > 0 ? io : 0, j = jo > 0 ? jo : 0;
  s.allocate(i, 2);
  t.allocate(j, 2);
  phi.allocate(i, j);
  psi.allocate(i, j);
}

Step frklrdwk(State& t, RegridScratch& fr, RegridScratch& kl, RegridScratch& rd) {
  const Step s = detail::Alignment(t, fr, kl, rd).run();
  // Repeated here because run can return before final_tables; the bulb switch is thus restored on
  // either outcome.
  t.logics.lbulb = t.logics.lbulbi;
  return s;
}

Step redofrklrd(State& t) {
  const ISizes& s = t.isizes;
  RegridScratch fr, kl, rd;
  // The counts before the alignment are large enough: align_tips and fit_frud keep or lower a
  // foil's count and do not raise it. A rudder of 12 stations following 9 of the keel's ends with
  // 9.
  fr.allocate(s.iofr, s.jofr);
  kl.allocate(s.iokl, s.jokl);
  rd.allocate(s.iord, s.jord);
  t.out.line("subroutine redofrklrd:");
  return frklrdwk(t, fr, kl, rd);
}

}  // namespace tornev::trefftz
