// The summary of a deck's loop, one line a case, from the record: per
// pass the cases tornev took (every case of the deck in the first pass and
// in a pass with the force flag, else those of the case list before), the
// case list it wrote, the cases it found converged, and the case blocks
// whose solver run failed.
#pragma once

#include <string>
#include <vector>

#include "deck_facts.hpp"
#include "notices.hpp"
#include "record.hpp"

namespace job {

// What became of one case of the deck in the loop.
struct CaseRecord {
  enum class Fate {
    converged,          // tornev found it converged in `pass`, and its figures held
    unsettled,          // tornev found it converged in `pass`, but its figures still moved
    held,               // still in the case list after `pass`, the last, but its figures held
    unconverged,        // still in the case list after `pass`, the last
    failed,             // tornev could not build it in `pass`
    failed_solver_run,  // the solver failed on it in `pass`
  };
  std::string name;
  Fate fate = Fate::unconverged;
  int pass = 0;
  std::string see;                         // the record's file that says more, for a failure
  std::string error;                       // the error line tornev printed on a case it could not build
  std::vector<std::string> solver_errors;  // the error lines of a failed solver run
  // Of a converged case: whether no solver run of this loop preceded its
  // convergence (tornev found the files of an earlier run converged), and
  // the lines that give its results (add_results in job.hpp).
  bool without_solver_run = false;
  std::vector<std::string> results;
  // Of a case that converged by its figures: what ended the loop, when
  // not the ITERATION rows running out ("MAX_PASSES=9 stopped the loop").
  std::string stopped_by;
  // Of a case unconverged when the rows ran out: what to do, from the
  // trend of its surface's change (empty when it does not tell).
  std::string advice;
};

// The cases that passes 1 to `last` took, in the deck's order.
std::vector<CaseRecord> case_records(const Record& r, const DeckFacts& deck, int last, int iforce);

// The summary's text: a heading; a line a case, with a converged case's
// results, a failed case's error line or a failed solver run's error lines
// indented below it, and below an unconverged case's line what to do; the
// count; with a case that did not converge, how to run it again
// (`record`: the record's folder as shown); and tornev's
// warnings and notices, each once with the pass it first came in.
std::string summary_text(const std::string& deck_name, const std::vector<CaseRecord>& cases,
                         const std::vector<Notice>& notices = {}, const std::string& record = "");

// Every case converged, by tornev's tests and its figures or by its
// figures alone.
bool all_converged(const std::vector<CaseRecord>& cases);

// tornev's verdict line on a case that converged: the case name, then
// words that end with one of tornev's converged endings.
bool converged_verdict(const std::string& line, const std::string& name);

// The lines of a solver's printed output that report an error, each with
// its continuation when the message goes on on the next line.
std::vector<std::string> error_lines(const std::string& output);

}  // namespace job
