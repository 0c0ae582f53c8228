// The loop: from the record's state, tornev's pass and then the run
// script's blocks, pass after pass, until the stop marker exists, the case
// list is empty or MAX_PASSES is reached; a stop request taken between two
// steps; the summary at the end.
#include "job.hpp"

#include <iostream>

#include "files.hpp"
#include "made_for.hpp"
#include "notices.hpp"
#include "signals.hpp"
#include "summary.hpp"

namespace job {

void Job::say(const std::string& line) const { std::cout << line << std::endl; }

namespace {

std::string resumes_at(const Job& j) {
  const std::optional<LoopState> s = j.record->state();
  return "the next submission of " + j.settings.deck_name + " resumes at " + (s ? s->text() : LoopState{}.text());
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

// A record made for another deck, or for other files of it, set aside with
// the case files of its loop; why, in words.
void set_aside(Job& j, const std::optional<std::string>& was, const std::string& now) {
  Record& r = *j.record;
  const std::string why = was ? what_changed(*was, now) + " changed since the record " + r.shown_folder() + " was made"
                              : "the record " + r.shown_folder() + " does not say which deck it was made for";
  if (!r.set_aside()) throw Failure{"another job runs the deck " + j.settings.deck_name + " now"};
  const int moved = was ? move_case_files(case_paths(*was), r.aside() / "case files") : 0;
  j.say("deck " + j.settings.deck_name + ": " + why + "; it is kept in " + r.shown_aside() +
        (moved > 0 ? " with the case files of its loop (" + std::to_string(moved) + ")" : std::string()) +
        ", and the deck runs anew");
}

}  // namespace

LoopState start_loop(Job& j) {
  const Record& r = *j.record;
  const std::string deck = "deck " + j.settings.deck_name;
  const std::string now = made_for_text(j.deck, j.facts);
  if (r.state()) {
    const std::optional<std::string> was = r.made_for();
    if (was && *was == now) {
      const LoopState s = *r.state();
      if (s.step == LoopState::Step::end) {
        j.say(deck + ": the loop ended after pass " + std::to_string(s.pass));
        j.say(deck + ": its record " + r.shown_folder() + " is reported again; to run the deck anew as it stands, " +
              "remove the record (an edited deck or network file runs anew by itself)");
      } else {
        j.say(deck + ": resuming at pass " + std::to_string(s.pass) + " (" +
              s.text().substr(std::to_string(s.pass).size() + 1) + ")");
        make_case_folder(j);
      }
      return s;
    }
    set_aside(j, was, now);
  }
  r.set_made_for(now);
  r.set_state(LoopState{});
  j.say(deck + ": a new loop in " + j.settings.workdir.string());
  make_case_folder(j);
  say_earlier_files(j);
  return LoopState{};
}

int run_loop(Job& j) {
  const Record& r = *j.record;
  LoopState s = start_loop(j);
  if (s.step != LoopState::Step::end) say_cases(j);
  j.say("scratch folder " + j.scratch.string());

  while (s.step != LoopState::Step::end) {
    stop_if_requested(j, true);
    if (s.step == LoopState::Step::tornev) {
      tornev_pass(j, s.pass);
      say_pass_notices(j, s.pass);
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
      s = {.pass = s.pass + 1, .step = LoopState::Step::tornev};
      r.set_state(s);
      continue;
    }
    s.step = LoopState::Step::end;
    r.set_state(s);
  }

  std::vector<CaseRecord> cases = case_records(r, j.facts, s.pass, j.settings.iforce);
  add_results(j, cases);
  const std::string text = summary_text(j.settings.deck_name, cases, notices_up_to(r, s.pass), r.shown_folder());
  std::cout << text << std::flush;
  write_file(r.file(Record::kSummary), text);
  return all_converged(cases) ? 0 : 1;
}

}  // namespace job
