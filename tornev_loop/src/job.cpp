// The loop: from the record's state, tornev's pass and then the run
// script's blocks, pass after pass, until the stop marker exists, the case
// list is empty or MAX_PASSES is reached; a stop request taken between two
// steps; the summary at the end.
#include "job.hpp"

#include <iostream>

#include "case_files.hpp"
#include "ended.hpp"
#include "files.hpp"
#include "made_for.hpp"
#include "notices.hpp"
#include "signals.hpp"
#include "summary.hpp"

namespace job {

void Job::say(const std::string& line) const { std::cout << line << std::endl; }

std::vector<fs::path> Job::case_paths() const {
  std::vector<fs::path> paths;
  for (const DeckCase& c : facts.cases) paths.push_back(c.path);
  return paths;
}

std::string resume_point(const Job& j, const LoopState& s) {
  const std::string k = "pass " + std::to_string(s.pass);
  if (s.step == LoopState::PassStep::tornev) return k + ", tornev's pass";
  const std::optional<std::string> list = read_if_there(j.record->file(Record::case_list(s.pass)));
  const int n = list ? static_cast<int>(lines_of(*list).size()) : 0;
  if (s.blocks >= n) return k + ", after its case blocks";
  return k + ", case block " + std::to_string(s.blocks + 1) + " of " + std::to_string(n);
}

namespace {

std::string resumes_at(const Job& j) {
  const std::optional<LoopState> s = j.record->state();
  return "the next submission of " + j.settings.deck_name + " resumes at " + resume_point(j, s.value_or(LoopState{}));
}

}  // namespace

void stop_if_requested(const Job& j, bool soon_too) {
  const StopRequest r = stop_request();
  if (r == StopRequest::now) cut_short(j);
  if (r == StopRequest::soon && soon_too) throw Cancelled{"stopped ahead of the time limit; " + resumes_at(j)};
}

void cut_short(const Job& j) { throw Cancelled{"cancelled; " + resumes_at(j)}; }

namespace {

// The deck's case folder, made when it does not exist: tornev writes into
// it but does not make it.
void make_case_folder(const Job& j) {
  const fs::path& folder = j.facts.case_folder;
  if (folder.empty() || is_folder(folder)) return;
  if (present(folder)) throw Failure{"the deck's case folder " + folder.string() + " is not a folder"};
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) throw Failure{"cannot make the deck's case folder " + folder.string() + ": " + ec.message()};
  j.say("made the deck's case folder " + folder.string() + " (DATASET section), which did not exist");
}

// Where a set-aside record keeps the case files of its loop.
constexpr const char* kAsideCaseFiles = "case files";

// A record made for another deck, or for other files of it, set aside with
// the case files of its loop; why, in words.
void set_aside(Job& j, const std::optional<std::string>& was, const std::string& now) {
  Record& r = *j.record;
  const std::string why = was ? what_changed(*was, now) + " changed since the record " + r.shown_folder() + " was made"
                              : "the record " + r.shown_folder() + " does not say which deck it was made for";
  if (!r.set_aside()) throw Failure{"another job runs the deck " + j.settings.deck_name + " now"};
  const int moved = was ? move_case_files(case_paths(*was), r.aside() / kAsideCaseFiles) : 0;
  j.say("deck " + j.settings.deck_name + ": " + why + "; it is kept in " + r.shown_aside() +
        (moved > 0 ? " with the case files of its loop (" + std::to_string(moved) + ")" : std::string()) +
        ", and the deck runs anew");
}

// A record made for the deck as it was before rows were added after its
// ITERATION rows (`added`, or none when only the section's text changed):
// its passes ran on the rows the deck still begins with, so the loop goes
// on from them as the deck's own, with the record made for the deck of
// now. An ended loop goes on at the pass after its last when a case is
// left in its case list, the deck has a row for that pass and MAX_PASSES
// allows it; else its summary stands. The stop marker, made when the rows
// ran out, goes once the deck has a row past its pass; the summary of the
// loop before goes too.
LoopState go_on(Job& j, const LoopState& s, int added, const std::string& now) {
  const Record& r = *j.record;
  const std::string k = std::to_string(s.pass);
  const std::string said = "deck " + j.settings.deck_name + ": " +
                           (added > 0 ? std::to_string(added) + " ITERATION rows added (the rows before unchanged)"
                                      : std::string("its ITERATION rows unchanged (the section's text alone edited)"));
  const bool rows_beyond = static_cast<int>(j.facts.rows.size()) > s.pass;
  LoopState from = s;
  if (s.step == LoopState::PassStep::end) {
    check_ended(j, s);
    std::string stands;
    if (read_file(r.file(Record::case_list(s.pass))).empty())
      stands = "the loop ended after pass " + k + " with no case left to run";
    else if (!rows_beyond)
      stands = "the loop ended after pass " + k + ", the last of its rows";
    else if (s.pass >= j.settings.max_passes)
      stands = "MAX_PASSES=" + std::to_string(j.settings.max_passes) + " ends the loop after pass " + k +
               ", where it ended (raise MAX_PASSES to go on)";
    if (!stands.empty()) {
      j.say(said + ", but " + stands + ": its summary stands");
      return s;
    }
    from = {.pass = s.pass + 1, .step = LoopState::PassStep::tornev};
  } else {
    check_resumable(j, s);
  }
  // The state first: a job cut short after it resumes here again.
  r.set_state(from);
  if (rows_beyond) r.remove(Record::kStopMarker);
  r.remove(Record::kSummary);
  r.remove(Record::kLeft);
  r.set_made_for(now);
  j.say(said + (s.step == LoopState::PassStep::end ? ": the loop goes on from pass " + k
                                               : ": resuming at " + resume_point(j, from)));
  make_case_folder(j);
  return from;
}

}  // namespace

LoopState start_loop(Job& j) {
  const Record& r = *j.record;
  const std::string deck = "deck " + j.settings.deck_name;
  const std::string now = made_for_text(j.deck, j.facts);
  if (r.state()) {
    const std::optional<std::string> was = r.made_for();
    const LoopState s = *r.state();
    if (was && made_for_now(*was, now)) {
      if (s.step != LoopState::PassStep::end) {
        check_resumable(j, s);
        j.say(deck + ": resuming at " + resume_point(j, s));
        make_case_folder(j);
      }
      return s;
    }
    if (const std::optional<int> added = was ? rows_added(*was, now) : std::nullopt) return go_on(j, s, *added, now);
    set_aside(j, was, now);
  }
  r.set_made_for(now);
  r.set_state(LoopState{});
  j.say(deck + ": a new loop in " + j.settings.deck_folder.string());
  make_case_folder(j);
  say_earlier_files(j);
  return LoopState{};
}

void check_inputs(const Job& j, const std::string& when) {
  const std::optional<std::string> was = j.record->made_for();
  const std::string now = made_for_text(j.deck, j.facts);
  if (was && made_for_now(*was, now)) return;
  throw Failure{"deck " + j.settings.deck_name + ": " + (was ? what_changed(*was, now) : std::string("the deck")) +
                " changed while the job ran; the job stops " + when + ", and the next submission runs the deck anew " +
                "as it then stands (or resumes, when the file is put back as it was)"};
}

namespace {

// An ended loop submitted again: its kept summary, when the record and
// the case files are as the loop left them; its exit status.
int report_again(const Job& j, const LoopState& s) {
  const Record& r = *j.record;
  const std::string deck = "deck " + j.settings.deck_name;
  const int status = check_ended(j, s);
  j.say(deck + ": the loop ended after pass " + std::to_string(s.pass));
  j.say(deck + ": its record " + r.shown_folder() + " is reported again; to run the deck anew as it stands, " +
        "remove the record (an edited deck or network file runs anew by itself)");
  std::cout << read_file(r.file(Record::kSummary)) << std::flush;
  return status;
}

// Pass k's tornev, from the checks before it to its notices.
void tornev_step(Job& j, int k) {
  check_inputs(j, "before pass " + std::to_string(k));
  refuse_linked_case_files(j.case_paths());
  remove_stale_temporaries(j.case_paths());
  tornev_pass(j, k);
  say_pass_notices(j, k);
}

// Why the loop ends after pass k, in words, and whether MAX_PASSES ended
// it; none when it goes on.
struct LoopEnd {
  std::string said;
  bool max_passes = false;
};
std::optional<LoopEnd> why_it_ends(const Job& j, int k) {
  const Record& r = *j.record;
  if (present(r.file(Record::kStopMarker))) return LoopEnd{"the stop marker exists"};
  if (read_file(r.file(Record::case_list(k))).empty()) return LoopEnd{"the case list is empty"};
  if (k >= j.settings.max_passes) return LoopEnd{"MAX_PASSES=" + std::to_string(j.settings.max_passes) + " reached", true};
  return std::nullopt;
}

}  // namespace

int run_loop(Job& j) {
  const Record& r = *j.record;
  LoopState s = start_loop(j);
  if (s.step == LoopState::PassStep::end) return report_again(j, s);
  say_cases(j);
  j.say("scratch folder " + j.scratch.string());

  std::optional<LoopEnd> ends;
  for (;;) {
    stop_if_requested(j, true);
    if (s.step == LoopState::PassStep::tornev) {
      tornev_step(j, s.pass);
      s = {.pass = s.pass, .step = LoopState::PassStep::script, .blocks = 0};
    }
    script_pass(j, s.pass, s.blocks);
    say_pass_results(j, s.pass);
    ends = why_it_ends(j, s.pass);
    if (ends) break;
    s = {.pass = s.pass + 1, .step = LoopState::PassStep::tornev};
    r.set_state(s);
  }
  j.say("pass " + std::to_string(s.pass) + ": " + ends->said);

  // The summary and what the loop left are kept before the state says the
  // loop ended: a write that fails leaves a record that resumes here.
  check_inputs(j, "before its summary");
  std::vector<CaseRecord> cases = case_records(r, j.facts, s.pass, j.settings.iforce);
  add_results(j, cases,
              ends->max_passes ? "MAX_PASSES=" + std::to_string(j.settings.max_passes) + " stopped the loop" : "");
  const std::string text = summary_text(j.settings.deck_name, cases, notices_up_to(r, s.pass), r.shown_folder());
  const int status = all_converged(cases) ? 0 : 1;
  r.write(Record::kSummary, text);
  r.write(Record::kLeft, left_text(j, s.pass, status));
  r.set_state({.pass = s.pass, .step = LoopState::PassStep::end});
  std::cout << text << std::flush;
  return status;
}

}  // namespace job
