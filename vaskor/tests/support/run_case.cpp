/*
 * Runs the solver on an input text and hands back its exit status and printed output, by calling
 * execute() on a State here or by starting the built program through the shell. Both ways work in
 * the caller's TempDir. mask_times then blanks the timing figures, so that two outputs can be
 * compared as text.
 */
#include "support/run_case.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "phases.hpp"

namespace vaskor::test {

int test_threads() {
  const char* v = std::getenv("VASKOR_TEST_THREADS");
  return v != nullptr && *v != '\0' ? std::atoi(v) : 1;
}

CaseResult run_in_process(const std::string& input, const TempDir& dir,
                          const std::string& fail_allocation, std::int64_t physical_memory) {
  std::istringstream in(input);
  std::ostringstream out;
  CaseResult r;
  {
    // The inner block ends the State before out is read.
    State s(in, out);
    s.threads = test_threads();
    s.workdir = dir.path().string();
    s.fail_allocation_of = fail_allocation;
    s.physical_memory = physical_memory;
    r.status = execute(s);
  }
  r.output = out.str();
  return r;
}

int run_in_process(const std::string& input, const TempDir& dir, std::ostream& out) {
  std::istringstream in(input);
  State s(in, out);
  s.threads = test_threads();
  s.workdir = dir.path().string();
  return execute(s);
}

CaseResult run_program(const std::string& input, const TempDir& dir, bool through_pipe,
                       const std::string& threads) {
  dir.write("input", input);
  const std::string count = threads.empty() ? std::to_string(test_threads()) : threads;
  const std::string program = "VASKOR_THREADS='" + count + "' '" VASKOR_EXE "'";
  // A pipeline's status is that of its last command, so rc reports the solver here, not cat.
  const std::string run = through_pipe ? "cat input | " + program + " > output"
                                       : program + " < input > output";
  const std::string cmd = "cd '" + dir.path().string() + "' && " + run;
  const int rc = std::system(cmd.c_str());
  CaseResult r;
  // -1 lies outside the exit statuses 0 to 255, so a shell that did not exit normally matches none
  // of them.
  r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  r.output = dir.read("output");
  return r;
}

std::string mask_times(const std::string& output) {
  static const std::regex run_time(R"((run time = )\s*[-0-9.*]+)");
  // The timing table of the blocked iterative solve.
  static const std::regex table(
      R"((\n +(initial setup|invert blocks|modify rhs|update x|compute next rhs|)"
      R"(compute residual|acceleration matrix|acceleration solve|acceleration apply|)"
      R"(iterations) +)[-0-9.*]+)");
  // "run time =    12.5" becomes "run time = <t>"; the padding goes too, since its width changes
  // with the figure.
  return std::regex_replace(std::regex_replace(output, run_time, "$1<t>"), table, "$1<t>");
}

}  // namespace vaskor::test
