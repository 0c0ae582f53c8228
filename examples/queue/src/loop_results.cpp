// What the loop says of its cases' results: at the start of a new loop the
// files of an earlier run that its first pass reads back, after each pass
// a line a case, and in the summary the results of each converged case.
// The figures come from the case's forces-and-moments file; the verdict,
// the surface's change and the wetted area at rest from tornev's output of
// the pass, by the texts that tornev/src/driver/verdicts.hpp owns.
#include <algorithm>
#include <cctype>
#include <map>

#include "files.hpp"
#include "job.hpp"
#include "results.hpp"

namespace job {

namespace {

// The case's files "<name>.<kind>NN" in its folder: the highest NN.
std::optional<std::string> newest(const DeckCase& c, char kind) {
  const fs::path folder = c.path.parent_path().empty() ? fs::path(".") : c.path.parent_path();
  const std::string stem = c.path.filename().string() + "." + kind;
  std::optional<std::string> best;
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
    const std::string n = e.path().filename().string();
    if (n.size() != stem.size() + 2 || n.compare(0, stem.size(), stem) != 0) continue;
    if (!std::isdigit(static_cast<unsigned char>(n[stem.size()])) ||
        !std::isdigit(static_cast<unsigned char>(n[stem.size() + 1])))
      continue;
    if (!best || n.substr(stem.size()) > best->substr(best->size() - 2)) best = (c.path.parent_path() / n).string();
  }
  return best;
}

std::vector<std::string> list_of(const Job& j, int k) {
  const std::optional<std::string> text = read_if_there(j.record->file(Record::case_list(k)));
  return text ? lines_of(*text) : std::vector<std::string>{};
}

// Whether the case's block of pass k ran the solver to its end: the case
// is in the pass's case list and its block did not fail.
bool solved_in(const Job& j, int k, const std::string& name) {
  const std::vector<std::string> list = list_of(j, k);
  const auto at = std::find(list.begin(), list.end(), name);
  if (at == list.end()) return false;
  const int block = static_cast<int>(at - list.begin()) + 1;
  return !present(j.record->file(Record::failed_run(k, block)));
}

// Whether the case's newest printed solver output integrated its wakes in
// the Trefftz plane, and the totals when they are sound.
struct Trefftz {
  bool integrated = false;
  std::optional<std::array<float, 3>> sound;
};
Trefftz trefftz_of(const DeckCase& c) {
  const std::optional<std::string> d = newest(c, 'd');
  const std::optional<std::string> text = d ? read_if_there(*d) : std::nullopt;
  if (!text) return {};
  return {trefftz_totals(*text).has_value(), sound_trefftz_totals(*text)};
}

std::string output_of(const Job& j, int k) { return read_if_there(j.record->file(Record::tornev_out(k))).value_or(""); }

}  // namespace

void say_earlier_files(const Job& j) {
  for (const DeckCase& c : j.facts.cases) {
    std::vector<std::string> files;
    for (char kind : {'t', 'p'})
      if (const std::optional<std::string> f = newest(c, kind)) files.push_back(*f);
    if (!c.fm.empty() && present(c.fm)) files.push_back(c.fm.string());
    if (files.empty()) continue;
    std::string named;
    for (const std::string& f : files) named += (named.empty() ? "" : ", ") + f;
    j.say("case " + c.name + ": the case folder holds files of an earlier run, which pass 1 starts from: " + named +
          "; to start from flat water, empty the case folder or give the deck a new one");
  }
}

void say_pass_results(const Job& j, int k) {
  const std::string output = output_of(j, k);
  const std::optional<float> area = wetted_area_at_rest(output);
  for (const DeckCase& c : j.facts.cases) {
    const PassVerdict v = pass_verdict(output, c.name);
    if (v.verdict.empty()) continue;
    std::string line = "pass " + std::to_string(k) + ": " + c.name + ": ";
    if (solved_in(j, k, c.name)) {
      const std::vector<tornev::FmRecord> records = solved_records(c.fm);
      if (!records.empty()) {
        const Trefftz trefftz = trefftz_of(c);
        line += figures(records.back(), j.facts, area, trefftz.integrated);
        const std::string more = lift_figures(records.back(), j.facts, trefftz.sound);
        if (!more.empty()) line.append(", ").append(more);
        line += "; ";
      }
    }
    if (v.yfsmax) line += surface_change(v, j.facts.rms_test(k)) + "; ";
    j.say(line + v.verdict);
  }
}

void add_results(const Job& j, std::vector<CaseRecord>& cases) {
  for (CaseRecord& c : cases) {
    if (c.fate != CaseRecord::Fate::converged) continue;
    const DeckCase* d = j.facts.find(c.name);
    if (d == nullptr) continue;
    int solved = 0;
    for (int k = c.pass - 1; k >= 1 && solved == 0; --k)
      if (solved_in(j, k, c.name)) solved = k;
    c.without_solver_run = solved == 0;
    const std::string output = output_of(j, c.pass);
    const std::vector<tornev::FmRecord> records = solved_records(d->fm);
    if (d->fm.empty())
      c.results.push_back("no figures: the deck keeps no forces-and-moments file (GENERAL card 3 value 2, ifm, is 0)");
    else if (!records.empty()) {
      const Trefftz trefftz = trefftz_of(*d);
      const std::string more = lift_figures(records.back(), j.facts, trefftz.sound);
      std::string line = (solved != 0 ? "from the solver run of pass " + std::to_string(solved)
                                      : std::string("from the last solver run in ") + d->fm.string()) +
                         ": " + figures(records.back(), j.facts, wetted_area_at_rest(output), trefftz.integrated);
      if (!more.empty()) line.append(", ").append(more);
      c.results.push_back(line);
      if (!more.empty())
        for (const std::string& l : forces_table(records.back(), j.facts, trefftz.sound)) c.results.push_back(l);
      // Without a surface to iterate, tornev's test is the sink and trim's
      // own balance at the last run's attitude, which the figures of
      // earlier runs at other attitudes do not bear on.
      if (solved != 0 && j.facts.surface_iterated) {
        const FiguresChange f = figures_change(records, j.facts);
        c.results.push_back(figures_change_text(f));
        if (!f.holds()) c.fate = CaseRecord::Fate::unsettled;
      }
    }
    const PassVerdict v = pass_verdict(output, c.name);
    if (v.yfsmax)
      c.results.push_back(
          (j.facts.rms_test(c.pass) ? "the surface's rms change in pass " + std::to_string(c.pass) +
                                          ", which its convergence test is taken on, and its largest: "
                                    : "the surface's largest change in pass " + std::to_string(c.pass) +
                                          ", which its convergence test is taken on: ") +
          surface_change(v, j.facts.rms_test(c.pass)));
  }
}

}  // namespace job
