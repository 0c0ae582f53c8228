// The loop: from the record's state, tornev's pass and then the run
// script's blocks, pass after pass, until the stop marker exists, the case
// list is empty or MAX_PASSES is reached; a stop request taken between two
// steps; the summary at the end.
#include "job.hpp"

#include <iostream>

#include "files.hpp"
#include "signals.hpp"
#include "summary.hpp"

namespace job {

// The flush of std::endl puts each line out before the next step starts, so a job that is killed
// in a long pass still leaves its progress in the output.
void Job::say(const std::string& line) const { std::cout << line << std::endl; }

namespace {

// Takes the state from the record, not from the loop's own copy, since the record is what the next
// submission reads; with no state recorded it names the start of a new loop.
std::string resumes_at(const Job& j) {
  const std::optional<LoopState> s = j.record->state();
  return "the next submission of " + j.settings.deck_name + " resumes at " + (s ? s->text() : LoopState{}.text());
}

}  // namespace

// A request to stop now throws wherever this is called; a request to stop soon throws only where
// the caller passes soon_too, as the loop does between passes.
void stop_if_requested(const Job& j, bool soon_too) {
  const StopRequest r = stop_request();
  if (r == StopRequest::now) cut_short(j);
  if (r == StopRequest::soon && soon_too) throw Cancelled{"stopped ahead of the time limit; " + resumes_at(j)};
}

void cut_short(const Job& j) { throw Cancelled{"cancelled; " + resumes_at(j)}; }

int run_loop(Job& j) {
  const Record& r = *j.record;
  const std::string deck = "deck " + j.settings.deck_name;
  LoopState s;
  if (const std::optional<LoopState> was = r.state()) {
    s = *was;
    if (s.step == LoopState::Step::end)
      j.say(deck + ": the loop ended after pass " + std::to_string(s.pass));
    else
      j.say(deck + ": resuming at pass " + std::to_string(s.pass) + " (" +
            s.text().substr(std::to_string(s.pass).size() + 1) + ")");
  } else {
    // Recorded before any work, so that a stop in the first pass finds a state to resume from.
    r.set_state(s);
    j.say(deck + ": a new loop in " + j.settings.workdir.string());
    say_earlier_files(j);
  }
  j.say("scratch folder " + j.scratch.string());

  while (s.step != LoopState::Step::end) {
    stop_if_requested(j, true);
    if (s.step == LoopState::Step::tornev) {
      tornev_pass(j, s.pass);
      // A loop resumed at its script step skips tornev_pass and hands script_pass the recorded
      // block count; after a tornev pass the count starts at 0.
      s = {.pass = s.pass, .step = LoopState::Step::script, .blocks = 0};
    }
    script_pass(j, s.pass, s.blocks);
    say_pass_results(j, s.pass);
    const std::string k = "pass " + std::to_string(s.pass) + ": ";
    if (present(r.file(Record::kStopMarker))) {
      j.say(k + "the stop marker exists");
    } else if (read_file(r.file(Record::case_list(s.pass))).empty()) {
      j.say(k + "the case list is empty");
    } else if (s.pass >= j.settings.max_passes) {
      j.say(k + "MAX_PASSES=" + std::to_string(j.settings.max_passes) + " reached");
    } else {
      // Recorded before the stop request is looked at again: a stop after pass 3 resumes at pass
      // 4.
      s = {.pass = s.pass + 1, .step = LoopState::Step::tornev};
      r.set_state(s);
      continue;
    }
    // The pass number stays that of the last pass run, which the summary below needs; a deck
    // submitted again in this state skips the loop and only writes its summary anew.
    s.step = LoopState::Step::end;
    r.set_state(s);
  }

  std::vector<CaseRecord> cases = case_records(r, j.facts, s.pass, j.settings.iforce);
  // Must come before the summary and the exit status, because it can turn a converged case into an
  // unsettled one.
  add_results(j, cases);
  const std::string text = summary_text(j.settings.deck_name, cases);
  std::cout << text << std::flush;
  write_file(r.file(Record::kSummary), text);
  return all_converged(cases) ? 0 : 1;
}

}  // namespace job
