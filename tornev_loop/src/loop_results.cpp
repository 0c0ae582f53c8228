// What the loop says of its cases and their results: at the start of a
// loop each case's speed and angles, the weight and centre each waterline
// and the cases float at and, in a new loop, the files of an
// earlier run that its first pass reads back; after each pass tornev's new
// warnings and notices and a row of the pass table a case; and in the
// summary the results of each converged case and the error line of each
// failed one. The figures come from the case's forces-and-moments file;
// the verdict, the surface's change, the wetted area at rest, the notices
// and the error lines from tornev's output of the pass, by the texts that
// shared/verdicts.hpp owns.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>

#include "shared/verdicts.hpp"
#include "files.hpp"
#include "job.hpp"
#include "notices.hpp"
#include "results.hpp"
#include "summary.hpp"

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

// The Trefftz-plane totals of the case's newest printed solver output:
// any, or only when they are sound.
std::optional<std::array<float, 3>> trefftz_of(const DeckCase& c, bool sound) {
  const std::optional<std::string> d = newest(c, 'd');
  if (!d) return std::nullopt;
  const std::optional<std::string> text = read_if_there(*d);
  return text ? (sound ? sound_trefftz_totals(*text) : trefftz_totals(*text)) : std::nullopt;
}

std::string output_of(const Job& j, int k) { return read_if_there(j.record->file(Record::tornev_out(k))).value_or(""); }

bool listed(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Whether tornev's pass k took the case: every case in the first pass and
// in a pass with the force flag, else those of the case list before.
bool taken_in(const Job& j, int k, const std::string& name) {
  return !j.facts.filtered(k, j.settings.iforce) || listed(list_of(j, k - 1), name);
}

// The line that tells why tornev could not build the case: its first
// error line ("<case>: error ...", after blanks or none), else the last
// line other than a notice that it printed on it.
std::string case_error(const std::string& output, const std::string& name) {
  std::string last;
  for (std::string line : lines_of(output)) {
    line.erase(0, line.find_first_not_of(' '));
    if (line.compare(0, name.size(), name) != 0) continue;
    if (line.compare(name.size(), shared::verdicts::kCaseError.size(), shared::verdicts::kCaseError) == 0) return line;
    if (line.compare(name.size(), 2, ": ") == 0 && !is_notice(line)) last = line;
  }
  return last;
}

// The figures of the case's solver run of pass k: the last record of its
// forces-and-moments file, when the pass's block ran the solver to its end.
std::optional<shared::fm::FmRecord> solved_record(const Job& j, int k, const DeckCase& c) {
  if (!solved_in(j, k, c.name)) return std::nullopt;
  const std::vector<shared::fm::FmRecord> records = solved_records(c.fm);
  if (records.empty()) return std::nullopt;
  return records.back();
}

// The most passes whose surface change tells what to do about a case
// unconverged when the rows ran out, and the fewest.
constexpr std::size_t kTrendPasses = 4, kFewestTrendPasses = 3;

// What to do about a case whose surface was still unconverged in the last
// pass, when the ITERATION rows ran out, from its largest change over its
// last passes: falling steadily with one sign, more rows; swinging from
// one sign to the other, or growing, a smaller omegay in the rows added.
// Empty when its surface converged in the last pass or it was taken in
// too few passes to tell.
std::string surface_advice(const Job& j, const CaseRecord& c) {
  if (pass_verdict(output_of(j, c.pass), c.name).verdict.find(shared::verdicts::kSurfaceUnconverged) == std::string::npos)
    return "";
  std::vector<float> changes;
  int first = c.pass;
  for (int k = c.pass; k >= 1 && changes.size() < kTrendPasses && taken_in(j, k, c.name); --k) {
    const std::optional<float> change = pass_verdict(output_of(j, k), c.name).yfsmax;
    if (!change) break;
    changes.insert(changes.begin(), *change);
    first = k;
  }
  if (changes.size() < kFewestTrendPasses) return "";
  bool falling = true, growing = true;
  std::string figures;
  for (std::size_t k = 0; k < changes.size(); ++k) {
    char v[32];
    std::snprintf(v, sizeof v, "%.3E", changes[k]);
    figures += (k == 0 ? "" : ", ") + std::string(v);
    if (k == 0) continue;
    const bool same_sign = (changes[k] < 0) == (changes[k - 1] < 0);
    falling = falling && same_sign && std::fabs(changes[k]) < std::fabs(changes[k - 1]);
    growing = growing && same_sign && std::fabs(changes[k]) > std::fabs(changes[k - 1]);
  }
  figures += " " + units_of(j.facts).length + " over passes " + std::to_string(first) + " to " + std::to_string(c.pass);
  const std::string goes_on = "; the loop goes on from where it stopped";
  if (falling) return "add ITERATION rows: the surface's change fell steadily (" + figures + ")" + goes_on;
  return "add ITERATION rows with a smaller surface relaxation, omegay (ITERATION value 4): the surface's change " +
         std::string(growing ? "grew" : "swings") + " (" + figures + ")" + goes_on;
}

// What a user does about a case that failed.
std::string remedy(const Job& j) {
  return "the loop goes on without it; once mended, submit the deck again (an edited deck runs anew, an unedited "
         "one after removing " +
         j.record->shown_folder() + ")";
}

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

void say_cases(const Job& j) {
  for (const DeckCase& c : j.facts.cases) j.say("case " + c.name + ": " + case_conditions(c.attitude, j.facts));
  for (const std::string& l : weight_lines(j.facts)) j.say(l);
}

void say_pass_notices(const Job& j, int k) {
  std::vector<Notice> earlier = k > 1 ? notices_up_to(*j.record, k - 1) : std::vector<Notice>{};
  std::vector<std::string> lines;
  for (const Notice& n : notices_of(output_of(j, k), k)) {
    const std::string shape = notice_shape(n.text);
    const bool seen =
        std::any_of(earlier.begin(), earlier.end(), [&](const Notice& e) { return notice_shape(e.text) == shape; });
    if (!seen) lines.push_back("  " + notice_line(n));
  }
  if (lines.empty()) return;
  j.say("pass " + std::to_string(k) + ": tornev's warnings and notices (" + j.record->shown(Record::tornev_out(k)) +
        "):");
  for (const std::string& l : lines) j.say(l);
}

void say_pass_results(Job& j, int k) {
  const std::string output = output_of(j, k);
  const std::string indent(6, ' ');
  for (const DeckCase& c : j.facts.cases) {
    if (!taken_in(j, k, c.name)) continue;
    // A case whose solver failed in the pass before: reported there.
    if (k >= 2 && listed(list_of(j, k - 1), c.name) && !solved_in(j, k - 1, c.name)) continue;
    const PassVerdict v = pass_verdict(output, c.name);
    std::vector<std::string> below;
    PassRow row = pass_row(k, c.name, solved_record(j, k, c), v, j.facts);
    const bool converged = converged_verdict(c.name + ": " + v.verdict, c.name);
    if (!converged && !listed(list_of(j, k), c.name)) {
      // Not converged and not built: tornev abandoned the case.
      row.verdict = "failed";
      below = {case_error(output, c.name), remedy(j)};
    } else if (!converged && !solved_in(j, k, c.name)) {
      row.verdict = "solver failed";
      const std::vector<std::string> list = list_of(j, k);
      const int block = static_cast<int>(std::find(list.begin(), list.end(), c.name) - list.begin()) + 1;
      const std::optional<std::string> printed = read_if_there(j.record->file(Record::failed_run(k, block)));
      for (const std::string& e : printed ? error_lines(*printed) : std::vector<std::string>{})
        below.push_back(c.name + ": " + e);
      below.push_back("its printed output: " + j.record->shown(Record::failed_run(k, block)) + "; " + remedy(j));
    }
    if (!j.table_heading_shown) {
      for (const std::string& l : pass_table_heading(j.facts)) j.say(l);
      j.table_heading_shown = true;
    }
    j.say(pass_table_row(row, j.facts));
    for (const std::string& l : below)
      if (!l.empty()) j.say(indent + l);
  }
}

void add_results(const Job& j, std::vector<CaseRecord>& cases, const std::string& stopped_by) {
  for (CaseRecord& c : cases) {
    const DeckCase* d = j.facts.find(c.name);
    if (d == nullptr) continue;
    if (c.fate == CaseRecord::Fate::failed) c.error = case_error(output_of(j, c.pass), c.name);
    if (c.fate == CaseRecord::Fate::unconverged && stopped_by.empty() && j.facts.surface_iterated)
      c.advice = surface_advice(j, c);
    // A case still unconverged when the rows ran out whose figures held
    // over its last solver runs converged by its figures: tornev's surface
    // test can sit below what the loop resolves (a point that swings by
    // a few thousandths while the forces hold).
    const bool converged = c.fate == CaseRecord::Fate::converged;
    const bool unconverged = c.fate == CaseRecord::Fate::unconverged && j.facts.surface_iterated && !d->fm.empty() &&
                             solved_in(j, c.pass, c.name);
    if (!converged && !unconverged) continue;
    // The pass whose solver run the figures come from: the last that ran
    // the solver on the case, the pass it converged in too when tornev
    // built the case all the same (the data set forced).
    int solved = 0;
    for (int k = c.pass; k >= 1 && solved == 0; --k)
      if (solved_in(j, k, c.name)) solved = k;
    const std::vector<shared::fm::FmRecord> records = solved_records(d->fm);
    if (unconverged) {
      const FiguresChange f = figures_change(records, j.facts);
      if (f.runs < kFiguresRuns || !f.holds()) continue;
      c.fate = CaseRecord::Fate::held;
      c.stopped_by = stopped_by;
    }
    c.without_solver_run = solved == 0;
    const std::string output = output_of(j, c.pass);
    c.results.push_back("the case as tornev read it: " + case_conditions(d->attitude, j.facts));
    if (d->fm.empty())
      c.results.push_back("no figures: the deck keeps no forces-and-moments file (GENERAL card 3 value 2, ifm, is 0)");
    else if (!records.empty()) {
      const std::optional<std::array<float, 3>> trefftz = trefftz_of(*d, true);
      c.results.push_back((solved != 0 ? "from the solver run of pass " + std::to_string(solved)
                                       : std::string("from the last solver run in ") + d->fm.string()) +
                          ": " + sink_and_trim(records.back(), j.facts));
      for (const std::string& l :
           forces_table(records.back(), j.facts, trefftz, wetted_area_at_rest(output), trefftz_of(*d, false).has_value()))
        c.results.push_back(l);
      // Without a surface to iterate, tornev's test is the sink and trim's
      // own balance at the last run's attitude, which the figures of
      // earlier runs at other attitudes do not bear on. With one, the last
      // runs the forces file holds are judged, whichever loop made them: a
      // case that converged on the files of an earlier run is held to them.
      if (j.facts.surface_iterated) {
        const FiguresChange f = figures_change(records, j.facts);
        c.results.push_back(figures_change_text(f, j.facts));
        if (!f.holds()) c.fate = CaseRecord::Fate::unsettled;
      }
    }
    const PassVerdict v = pass_verdict(output, c.name);
    if (v.yfsmax)
      c.results.push_back(
          "the surface in pass " + std::to_string(c.pass) +
          (j.facts.rms_test(c.pass) ? ", tested on its rms change: " : ", tested on its largest change: ") +
          surface_change(v, j.facts.rms_test(c.pass)));
  }
}

}  // namespace job
