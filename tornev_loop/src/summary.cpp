/*
 * Reconstructs what happened to the deck's cases from the files kept in the record, and words the
 * result as text. case_records reads each pass through pass_facts and walks the passes upward, so
 * a later pass overwrites what an earlier one said of a case. It assigns the fates converged,
 * unconverged, failed and failed_solver_run; summary_text and all_converged also accept unsettled
 * and held, which must be set on the records before they get here. The results, advice and error
 * text that summary_text prints likewise come in with the records.
 */
#include "summary.hpp"

#include <algorithm>
#include <map>
#include <set>

#include "shared/verdicts.hpp"
#include "files.hpp"

namespace job {

namespace {

using Fate = CaseRecord::Fate;

// The most error lines of a failed solver run that the summary shows.
constexpr std::size_t kErrorLines = 5;

// What the record says of one pass.
struct PassFacts {
  bool ran = false;                     // tornev's pass is recorded
  std::vector<std::string> case_list;   // in the order of the case blocks
  std::set<std::string> converged;
  std::map<std::string, int> failed_block;  // case: its block, whose solver run failed
};

std::vector<std::string> list_of(const Record& r, int k) {
  const std::optional<std::string> text = read_if_there(r.file(Record::case_list(k)));
  return text ? lines_of(*text) : std::vector<std::string>{};
}

PassFacts pass_facts(const Record& r, const DeckFacts& deck, int k) {
  PassFacts p;
  const std::optional<std::string> out = read_if_there(r.file(Record::tornev_out(k)));
  // Output alone does not prove a recorded pass: when tornev stops with a nonzero status its
  // output is kept too, but no case list is written. Both files must be there, or the facts stay
  // empty with `ran` false.
  if (!out || !present(r.file(Record::case_list(k)))) return p;
  p.ran = true;
  p.case_list = list_of(r, k);
  for (const std::string& line : lines_of(*out))
    for (const DeckCase& c : deck.cases)
      if (converged_verdict(line, c.name)) p.converged.insert(c.name);
  // Block numbers start at 1 and the list at 0: a failed run of block 2 belongs to case_list[1].
  for (std::size_t b = 1; b <= p.case_list.size(); ++b)
    if (present(r.file(Record::failed_run(k, static_cast<int>(b))))) p.failed_block[p.case_list[b - 1]] = static_cast<int>(b);
  return p;
}

bool holds(const std::vector<std::string>& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

bool converged_verdict(const std::string& line, const std::string& name) {
  // The size test comes first because compare throws when its start lies past the end of the line.
  // The ": " right after the name keeps case A1 from taking the verdict of A10.
  if (line.size() <= name.size() + 2 || line.compare(0, name.size(), name) != 0 ||
      line.compare(name.size(), 2, ": ") != 0)
    return false;
  return line.ends_with(shared::verdicts::kConvergedNoDataSet) || line.ends_with(shared::verdicts::kConvergedDataSet);
}

std::vector<std::string> error_lines(const std::string& output) {
  const std::vector<std::string> lines = lines_of(output);
  std::vector<std::string> errors;
  const auto trimmed = [](const std::string& s) {
    const std::size_t first = s.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : s.substr(first, s.find_last_not_of(' ') - first + 1);
  };
  for (std::size_t k = 0; k < lines.size(); ++k) {
    std::string e = trimmed(lines[k]);
    std::string lower = e;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower.find("error") == std::string::npos) continue;
    // A message ending in a colon takes the next line with it unless that line is blank: "Error:"
    // then "  bad mesh" gives "Error: bad mesh". The ++k below consumes that line, so it is not
    // reported a second time.
    if (e.ends_with(":") && k + 1 < lines.size() && !trimmed(lines[k + 1]).empty()) {
      e += ' ';  // not " " + ...: GCC 12 warns falsely of an overlap there
      e += trimmed(lines[++k]);
    }
    errors.push_back(e);
    // The limit counts messages, so a joined pair of lines counts as one.
    if (errors.size() == kErrorLines) break;
  }
  return errors;
}

std::vector<CaseRecord> case_records(const Record& r, const DeckFacts& deck, int last, int iforce) {
  std::map<std::string, CaseRecord> fate;
  std::map<int, PassFacts> passes;
  // Reads a pass's files once, on first use. The references it returns stay valid while other
  // passes are added, since inserting into a std::map moves no element.
  const auto facts = [&](int k) -> const PassFacts& {
    auto at = passes.find(k);
    if (at == passes.end()) at = passes.emplace(k, pass_facts(r, deck, k)).first;
    return at->second;
  };
  // Rewrites the case's record as a failed solver run of pass k, or leaves it untouched and
  // returns false when no block of that pass failed for it. The name is not set here, so the
  // caller must have set it already.
  const auto solver_failed = [&](int k, const std::string& name) {
    const PassFacts& p = facts(k);
    const auto b = p.failed_block.find(name);
    if (b == p.failed_block.end()) return false;
    CaseRecord& c = fate[name];
    c.fate = Fate::failed_solver_run;
    c.pass = k;
    c.see = r.shown(Record::script_out(k));
    const std::optional<std::string> out = read_if_there(r.file(Record::failed_run(k, b->second)));
    c.solver_errors = out ? error_lines(*out) : std::vector<std::string>{};
    return true;
  };
  for (int k = 1; k <= last; ++k) {
    const PassFacts& p = facts(k);
    if (!p.ran) continue;
    const std::vector<std::string> before = deck.filtered(k, iforce) ? facts(k - 1).case_list : std::vector<std::string>{};
    for (const DeckCase& d : deck.cases) {
      // In a filtered pass, a case absent from the list before was not taken, and keeps the fate
      // an earlier pass gave it.
      if (deck.filtered(k, iforce) && !holds(before, d.name)) continue;
      CaseRecord& c = fate[d.name];
      // Clears what an earlier pass left, such as solver errors, when a case is taken again.
      c = CaseRecord{};
      c.name = d.name;
      c.pass = k;
      // The order of these tests decides. A verdict outranks the case list, and a case with
      // neither is first checked for a failed solver run one pass back: if its block failed in
      // pass 2 and pass 3 dropped it, it is reported under pass 2, not 3.
      if (p.converged.count(d.name)) {
        c.fate = Fate::converged;
      } else if (holds(p.case_list, d.name)) {
        c.fate = Fate::unconverged;
      } else if (k >= 2 && holds(facts(k - 1).case_list, d.name) && solver_failed(k - 1, d.name)) {
        // tornev could not take the case on: the solver had failed on it.
      } else {
        c.fate = Fate::failed;
        c.see = r.shown(Record::tornev_out(k));
      }
    }
  }
  std::vector<CaseRecord> cases;
  // The map is sorted by name, so walking the deck restores its order. A case that no recorded
  // pass took is left out, and so is not counted in the summary.
  for (const DeckCase& d : deck.cases) {
    const auto f = fate.find(d.name);
    if (f == fate.end()) continue;
    // A case still in the last case list: its solver run decides.
    if (f->second.fate == Fate::unconverged && f->second.pass == last) solver_failed(last, d.name);
    cases.push_back(f->second);
  }
  return cases;
}

bool all_converged(const std::vector<CaseRecord>& cases) {
  // The empty test is needed because all_of is true for an empty list, and a loop that ran no case
  // has not converged.
  return !cases.empty() && std::all_of(cases.begin(), cases.end(), [](const CaseRecord& c) {
           return c.fate == Fate::converged || c.fate == Fate::held;
         });
}

std::string summary_text(const std::string& deck_name, const std::vector<CaseRecord>& cases,
                         const std::vector<Notice>& notices, const std::string& record) {
  std::string s = "summary of " + deck_name + "\n";
  int bad = 0;
  for (const CaseRecord& c : cases) {
    const std::string k = std::to_string(c.pass);
    switch (c.fate) {
      case Fate::converged:
        s += c.name + ": converged in pass " + k +
             (c.without_solver_run ? ", without a solver run in this loop (on the files of an earlier run)" : "") +
             "\n";
        for (const std::string& line : c.results) s += "  " + line + "\n";
        break;
      case Fate::unsettled:
        s += c.name + ": not converged: tornev's tests were met in pass " + k +
             ", but the figures of its last solver runs still move\n";
        for (const std::string& line : c.results) s += "  " + line + "\n";
        break;
      case Fate::held:
        s += c.name + ": converged by its figures after pass " + k + ": tornev's tests were not met when " +
             (c.stopped_by.empty() ? std::string("the ITERATION rows ran out") : c.stopped_by) +
             ", but the figures of its last solver runs held\n";
        for (const std::string& line : c.results) s += "  " + line + "\n";
        break;
      case Fate::unconverged:
        s += c.name + ": unconverged after pass " + k + "\n";
        if (!c.advice.empty()) s += "  " + c.advice + "\n";
        break;
      case Fate::failed:
        s += c.name + ": failed in pass " + k + " (see " + c.see + ")\n";
        if (!c.error.empty()) s += "  " + c.error + "\n";
        break;
      case Fate::failed_solver_run:
        s += c.name + ": failed in the solver run of pass " + k + " (see " + c.see + ")\n";
        for (const std::string& e : c.solver_errors) s += "  " + e + "\n";
        break;
    }
    // Must name the same fates as all_converged, so that the closing "all ... cases converged"
    // line appears exactly when that function returns true. An unsettled case therefore counts as
    // not converged.
    if (c.fate != Fate::converged && c.fate != Fate::held) ++bad;
  }
  if (cases.empty())
    s += "no case of the deck ran\n";
  else if (bad == 0)
    s += "all " + std::to_string(cases.size()) + " cases converged\n";
  else
    s += std::to_string(bad) + " of " + std::to_string(cases.size()) + " cases did not converge\n";
  // With no cases at all `bad` is 0, so this advice is left out, as it is when the caller gives no
  // record folder to name.
  if (bad > 0 && !record.empty())
    s += "to run them again once mended, submit the deck again: edited, or unedited after removing " + record +
         ";\nan edit that only adds ITERATION rows at the end goes on from the last pass with the cases unconverged " +
         "there, any other runs anew\n";
  if (!notices.empty()) {
    s += "tornev's warnings and notices, each with the pass it first came in:\n";
    for (const Notice& n : notices) s += "  pass " + std::to_string(n.pass) + ": " + notice_line(n) + "\n";
  }
  return s;
}

}  // namespace job
