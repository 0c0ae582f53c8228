/*
 * Takes a digest snapshot of a loop that has ended, compares it later with what is on disk, and
 * tests whether an unfinished loop's files fit its state. left_text writes the snapshot and
 * check_ended parses it; both draw on record_digests and case_digests, so a change of the line
 * format has to be made on both sides. The checks collect each disagreement as a phrase, and a
 * single Failure reports them, shortened by joined. The snapshot has to be taken after the summary
 * is written, since a record file that appears later counts as new.
 */
#include "ended.hpp"

#include <algorithm>
#include <map>
#include <set>

#include "case_files.hpp"
#include "files.hpp"
#include "job.hpp"
#include "whole_number.hpp"

namespace job {

namespace {

// The remedy of a record that cannot be reported or resumed.
std::string remove_it(const Job& j) {
  return "remove the record (rm -r " + j.record->shown_folder() + ") to run the deck anew";
}

// "<digest> <size> <name>" of each file of the record but its state and
// `left`, which are written after it.
std::map<std::string, std::string> record_digests(const Record& r) {
  std::map<std::string, std::string> d;
  // An unreadable file gets the two-word value "unreadable -", so that its line in `left` still
  // has a digest, a size and a name for check_ended to split.
  for (const std::string& name : r.names())
    if (name != Record::kState && name != Record::kLeft) d[name] = digest_of(r.file(name)).value_or("unreadable -");
  return d;
}

// Keyed by file name, with "<digest> <size>" as the value. The split is at the second blank, so a
// name that has blanks itself stays whole: "ab12 40 my case.x01" gives the key "my case.x01" and
// the value "ab12 40".
std::map<std::string, std::string> case_digests(const Job& j) {
  std::map<std::string, std::string> d;
  for (const std::string& line : lines_of(case_file_digests(j.case_paths()))) {
    const std::size_t second = line.find(' ', line.find(' ') + 1);
    d[line.substr(second + 1)] = line.substr(0, second);
  }
  return d;
}

// What differs between two sets of files by digest, in words, each file
// named as `shown` names it.
template <class Shown>
void differences(const std::map<std::string, std::string>& was, const std::map<std::string, std::string>& now,
                 const std::string& kind, const Shown& shown, std::vector<std::string>& said) {
  // This loop finds the removed and the changed files, the one after it only the new ones, so a
  // name gives at most one phrase.
  for (const auto& [name, digest] : was) {
    const auto at = now.find(name);
    if (at == now.end()) said.push_back(kind + " " + shown(name) + " was removed");
    else if (at->second != digest) said.push_back(kind + " " + shown(name) + " changed");
  }
  for (const auto& [name, digest] : now)
    if (!was.count(name)) said.push_back(kind + " " + shown(name) + " is new");
}

// The pass a file of the record belongs to: tornev.K.out, tornev.K.data,
// vaskor.K.exec, vaskor.K.out, fm.K.sizes, block.K.B, failed.K.B.out; 0
// for the others. `block` is B where the name has one.
int pass_of(const std::string& name, int& block) {
  // Cleared first, so that a name without a block number leaves the caller a defined 0.
  block = 0;
  const std::size_t a = name.find('.');
  if (a == std::string::npos) return 0;
  const std::size_t b = name.find('.', a + 1);
  int k = 0;
  // Without a second dot the count is npos, which takes the rest of the name. "failed.3.12.out"
  // gives "3" here and "12" below: pass 3, block 12.
  const std::string_view first = std::string_view(name).substr(a + 1, b == std::string::npos ? b : b - a - 1);
  if (!whole_number(first, k)) return 0;
  const std::string kind = name.substr(0, a);
  if (kind == "failed" || kind == "block") {
    if (b == std::string::npos) return 0;
    const std::size_t c = name.find('.', b + 1);
    const std::string_view second = std::string_view(name).substr(b + 1, c == std::string::npos ? c : c - b - 1);
    if (!whole_number(second, block)) return 0;
  }
  // A numbered name of another kind gives 0 too, and misfits then leaves it alone.
  return kind == "tornev" || kind == "vaskor" || kind == "fm" || kind == "failed" || kind == "block" ? k : 0;
}

// Spells out at most four phrases, to keep the message readable: seven give the first four and ";
// and 3 more".
std::string joined(const std::vector<std::string>& said) {
  std::string s;
  const std::size_t shown = std::min<std::size_t>(said.size(), 4);
  for (std::size_t k = 0; k < shown; ++k) s += (k == 0 ? "" : "; ") + said[k];
  if (said.size() > shown) s += "; and " + std::to_string(said.size() - shown) + " more";
  return s;
}

// The files of the record's passes: what is missing for passes 1 to
// `whole` (each recorded), what is there of a pass after `last`, and a
// failed-run file of a block past the pass's case list (or past `blocks`
// + 1 in pass `last` while its script runs).
std::vector<std::string> misfits(const Record& r, int whole_passes, int last, int blocks) {
  std::vector<std::string> said;
  // Only presence counts here: an empty file has size 0, which is still a value, and an empty case
  // list is a valid way for a loop to end.
  for (int k = 1; k <= whole_passes; ++k)
    for (const std::string& name : {Record::tornev_out(k), Record::case_list(k), Record::script(k), Record::script_out(k)})
      if (!size_of(r.file(name))) said.push_back("the record's file " + r.shown(name) + " is missing");
  for (const std::string& name : r.names()) {
    int block = 0;
    const int k = pass_of(name, block);
    if (k == 0) continue;
    if (k > last) {
      said.push_back("the record holds " + r.shown(name) + " of pass " + std::to_string(k) + ", after pass " +
                     std::to_string(last) + " where its state stands");
      continue;
    }
    // Only the failed-run files are held to the block count; a block.K.B file is checked by its
    // pass alone.
    if (name.rfind("failed.", 0) != 0) continue;
    const std::optional<std::string> list = read_if_there(r.file(Record::case_list(k)));
    // A case list that cannot be read counts as no cases, so a failed-run file of that pass is
    // then reported.
    const int cases = list ? static_cast<int>(lines_of(*list).size()) : 0;
    // The block after the last one counted may have run and failed before the state moved on,
    // hence the + 1. With 5 cases and 2 blocks counted, files up to block 3 fit; with 5 counted,
    // the limit stays 5. Earlier passes are held to their whole list.
    const int reached = k == last && blocks >= 0 ? std::min(cases, blocks + 1) : cases;
    if (block < 1 || block > reached)
      said.push_back("the record holds " + r.shown(name) + " for a case block that pass " + std::to_string(k) +
                     (block > cases ? " does not have" : " has not reached"));
  }
  return said;
}

}  // namespace

// The digests are those of the moment of the call, so the record and case files must be in their
// final form by then. The first word of a line (pass, status, record, case) is what check_ended
// sorts it by.
std::string left_text(const Job& j, int k, int status) {
  std::string s = "pass " + std::to_string(k) + "\nstatus " + std::to_string(status) + "\n";
  for (const auto& [name, digest] : record_digests(*j.record)) s += "record " + digest + " " + name + "\n";
  for (const auto& [name, digest] : case_digests(j)) s += "case " + digest + " " + name + "\n";
  return s;
}

// Rebuilds both digest maps from `left`, compares them with fresh ones, and returns the stored
// status only when no phrase was collected.
int check_ended(const Job& j, const LoopState& s) {
  const Record& r = *j.record;
  const std::string deck = "deck " + j.settings.deck_name + ": ";
  const std::optional<std::string> left = read_if_there(r.file(Record::kLeft));
  if (!left)
    throw Failure{deck + "its record " + r.shown_folder() + " does not say what its loop left (" +
                  r.shown(Record::kLeft) + " is missing), so the job cannot tell whether its case files are still " +
                  "the loop's own; " + remove_it(j)};
  // Both start out of range, so a `left` that lacks its pass or status line is called damaged
  // below.
  int pass = 0, status = -1;
  std::map<std::string, std::string> record, cases;
  for (const std::string& line : lines_of(*left)) {
    const std::size_t blank = line.find(' ');
    const std::string kind = line.substr(0, blank), rest = blank == std::string::npos ? "" : line.substr(blank + 1);
    if (kind == "pass") whole_number(rest, pass);
    if (kind == "status") whole_number(rest, status);
    // A line cut short before its name has no second blank and is dropped; its file, if still
    // there, then shows up as new.
    const std::size_t second = rest.find(' ', rest.find(' ') + 1);
    if ((kind == "record" || kind == "case") && second != std::string::npos)
      (kind == "record" ? record : cases)[rest.substr(second + 1)] = rest.substr(0, second);
  }
  std::vector<std::string> said;
  if (pass < 1 || status < 0) said.push_back("its file " + r.shown(Record::kLeft) + " is damaged");
  else if (pass != s.pass)
    said.push_back("its state says the loop ended after pass " + std::to_string(s.pass) + ", its files after pass " +
                   std::to_string(pass));
  differences(record, record_digests(r), "the record's file", [&](const std::string& n) { return r.shown(n); }, said);
  // Marks where the record's own phrases end. Any phrase up to here makes the message blame the
  // record; the case files are blamed only when there is none, though their differences are listed
  // either way.
  const std::size_t of_record = said.size();
  differences(cases, case_digests(j), "the case file", [](const std::string& n) { return n; }, said);
  if (!said.empty())
    throw Failure{deck + "the loop ended after pass " + std::to_string(pass > 0 ? pass : s.pass) + ", but " +
                  (of_record > 0 ? "its record " + r.shown_folder() + " is not as the loop left it"
                                 : std::string("its case files are not those the loop left")) +
                  ": " + joined(said) + "; its summary is not reported again: " + remove_it(j)};
  return status;
}

// Meant for a state short of the end; start_loop and go_on send an ended one to check_ended
// instead.
void check_resumable(const Job& j, const LoopState& s) {
  const Record& r = *j.record;
  const bool script = s.step == LoopState::PassStep::script;
  // In the script step tornev's part of the pass is done, so the pass itself must have its files;
  // before that only the earlier passes must. At pass 3 the script step asks for passes 1 to 3,
  // the tornev step for 1 and 2. Files of pass 3 are accepted in both.
  std::vector<std::string> said = misfits(r, script ? s.pass : s.pass - 1, s.pass, script ? s.blocks : 0);
  if (script && s.blocks > 0) {
    const std::optional<std::string> list = read_if_there(r.file(Record::case_list(s.pass)));
    const int cases = list ? static_cast<int>(lines_of(*list).size()) : 0;
    // A count one past the list is still accepted: with 5 cases, 6 passes and 7 is reported.
    if (s.blocks > cases + 1)
      said.push_back("its state says " + std::to_string(s.blocks) + " case blocks of pass " + std::to_string(s.pass) +
                     " ran, of the " + std::to_string(cases) + " its case list holds");
  }
  if (!said.empty())
    throw Failure{"deck " + j.settings.deck_name + ": its record " + r.shown_folder() + " is damaged, its state (" +
                  s.text() + ") and its files disagree: " + joined(said) + "; " + remove_it(j)};
}

}  // namespace job
