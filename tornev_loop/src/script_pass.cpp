// The run script of pass K, one case block at a time: block B is the case
// of line B of the pass's case list, and a block more than the list has
// names is the stop block. Each block runs in csh with the job's bin folder
// first on the PATH, where the solver wrapper keeps the files the solver
// takes in the block's first attempt, so that a block cut short runs again
// on the same inputs whatever it had changed in the case folder. A block's
// fate is its exit status; it is recorded before the next one starts. A
// solver that failed in a full scratch folder is no failed case: the job
// stops, to run the block again once there is room.
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "shared/run_script.hpp"
#include "shared/solver_files.hpp"
#include "files.hpp"
#include "job.hpp"
#include "processes.hpp"
#include "signals.hpp"

namespace job {

namespace {

namespace files = shared::solver_files;
namespace run_script = shared::run_script;

// The blocks of a run script: each begins with its first line,
// run_script::kBlockStart.
std::vector<std::string> blocks_of(const std::string& script) {
  std::vector<std::string> blocks;
  for (const std::string& line : lines_of(script)) {
    if (line == run_script::kBlockStart) blocks.emplace_back();
    if (!blocks.empty()) blocks.back() += line + "\n";
  }
  return blocks;
}

// What a block printed, on one line.
std::string printed(const fs::path& output) {
  std::string said;
  for (const std::string& line : lines_of(read_if_there(output).value_or(""))) said += (said.empty() ? "" : "; ") + line;
  return said;
}

struct Block {
  int pass, number, count;
  std::string text, name;
  std::string label() const {
    return "case block " + std::to_string(number) + " of pass " + std::to_string(pass) + " (case " + name + ")";
  }
};

void run_case_block(Job& j, const Block& b) {
  const Record& r = *j.record;
  const std::string k = std::to_string(b.pass);
  j.say("pass " + k + ": case block " + std::to_string(b.number) + " of " + std::to_string(b.count));
  const fs::path kept = r.file(Record::kept_inputs(b.pass, b.number));
  const fs::path output = r.temporary(Record::script_out(b.pass));
  const fs::path refusal = j.scratch_file("vaskor_cw.refused");
  r.remove(Record::failed_run(b.pass, b.number));
  remove_file(refusal);
  for (std::string_view name : files::kInputs) remove_file(j.scratch_file(name));
  for (std::string_view name : files::kResults) remove_file(j.scratch_file(name));
  // A block that runs again: the solver input of the first attempt, which
  // the block may have removed from the case folder, is there for csh to
  // open; the wrapper puts back every input.
  if (present(kept / files::kInput)) copy_whole(kept / files::kInput, j.scratch_file(files::kInput));
  const fs::path file = j.scratch_file("block.csh");
  write_file(file, b.text);
  const char* path = std::getenv("PATH");
  const Ended e = run({.program = j.programs.csh,
                       .args = {"-f", file.string()},
                       .input = {},
                       .output = output,
                       .append = false,
                       .env = {{"PATH", (j.scratch / "bin").string() + ":" + (path != nullptr ? path : "")},
                               {kSolverVariable, j.programs.solver.string()},
                               {kInputsVariable, kept.string()},
                               {kRefusalVariable, refusal.string()}}});
  // A block that a cancel reached is not done, however it ended: the
  // cancel's TERM may end the solver first and let csh go on.
  if (e.signalled || stop_request() == StopRequest::now) {
    remove_file(output);
    cut_short(j);
  }
  const std::string again = "; the next submission runs it again";
  // What the block printed, after what the pass's blocks before it did.
  const auto keep_output = [&] {
    r.append(Record::script_out(b.pass), read_if_there(output).value_or(""));
    remove_file(output);
  };
  switch (e.status()) {
    case static_cast<int>(run_script::BlockStatus::done): keep_output(); break;
    case static_cast<int>(run_script::BlockStatus::solver_failed):
      if (present(refusal))
        throw Failure{"the solver of " + b.label() + " did not run: " + read_if_there(refusal).value_or("") + again};
      if (nearly_full(j.scratch))
        throw Failure{"the scratch folder " + j.scratch.string() + " is full (" + std::strerror(ENOSPC) +
                      "): the solver of " + b.label() + " could not write its files; once there is room, the next " +
                      "submission runs the block again"};
      // The solver's printed output, which the block leaves in the scratch
      // folder, is kept where the summary points.
      if (present(j.scratch_file(files::kOutput)))
        r.copy_in(j.scratch_file(files::kOutput), Record::failed_run(b.pass, b.number));
      else
        r.write(Record::failed_run(b.pass, b.number), "");
      keep_output();
      r.append(Record::script_out(b.pass),
               b.name + ": the solver's printed output is kept in " + r.shown(Record::failed_run(b.pass, b.number)) + "\n");
      break;
    case static_cast<int>(run_script::BlockStatus::copy_in_failed): {
      const std::string said = printed(output);
      remove_file(output);
      throw Failure{b.label() + " could not copy the case files to the solver: " + said + again};
    }
    case static_cast<int>(run_script::BlockStatus::copy_back_failed): {
      const std::string said = printed(output);
      remove_file(output);
      throw Failure{b.label() + " could not copy the solver's results back: " + said + again};
    }
    default:
      keep_output();
      throw Failure{b.label() + " ended with status " + std::to_string(e.status()) + " (its output: " +
                    r.shown(Record::script_out(b.pass)) + ")" + again};
  }
  r.set_state({.pass = b.pass, .step = LoopState::PassStep::script, .blocks = b.number});
  remove_tree(kept);
}

}  // namespace

void script_pass(Job& j, int k, int done) {
  const Record& r = *j.record;
  const std::vector<std::string> blocks = blocks_of(read_file(r.file(Record::script(k))));
  const std::vector<std::string> cases = lines_of(read_file(r.file(Record::case_list(k))));
  const int n = static_cast<int>(cases.size());
  const bool stop_block = static_cast<int>(blocks.size()) == n + 1;
  if (static_cast<int>(blocks.size()) != n && !stop_block)
    throw Failure{"the run script " + r.shown(Record::script(k)) + " holds " + std::to_string(blocks.size()) +
                  " blocks for the " + std::to_string(n) + " cases of its case list " + r.shown(Record::case_list(k))};
  // tornev writes the stop block in the pass of the deck's last row: one
  // in an earlier pass was written before rows were added to the deck,
  // and the loop goes on past it.
  const bool stops = stop_block && k >= static_cast<int>(j.facts.rows.size());
  for (int b = done + 1; b <= (stops ? n + 1 : n); ++b) {
    stop_if_requested(j, true);
    if (b <= n) {
      run_case_block(j, {.pass = k, .number = b, .count = n, .text = blocks[b - 1], .name = cases[b - 1]});
      continue;
    }
    // The stop block: the marker that it makes, in this job's scratch
    // folder (the block names the scratch folder of the job that ran
    // tornev) and in the record.
    write_file(j.scratch_file(run_script::kStopMarker), "");
    r.write(Record::kStopMarker, "");
    r.set_state({.pass = k, .step = LoopState::PassStep::script, .blocks = b});
  }
}

}  // namespace job
