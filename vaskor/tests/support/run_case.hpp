// Running the solver on a test case: in-process on a State, or as the built
// program in a fresh folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "support/temp_dir.hpp"

namespace vaskor::test {

struct CaseResult {
  int status = 0;
  std::string output;  // standard output
};

using shared::testing::TempDir;

// The threads of the solver in a test, in-process and as the program:
// VASKOR_TEST_THREADS, 1 when unset. CTest runs the suite on one thread and
// again on three, so that every test holds on several threads too.
int test_threads();

// Runs one case in this process with its case files in dir; fail_allocation
// names an array whose allocation is to fail (empty: none), and
// physical_memory gives the machine that many bytes (0: the machine's own).
CaseResult run_in_process(const std::string& input, const TempDir& dir,
                          const std::string& fail_allocation = "", std::int64_t physical_memory = 0);
// The same, its output written as it goes to a stream of the caller's; the
// exit status.
int run_in_process(const std::string& input, const TempDir& dir, std::ostream& out);

// Runs the built vaskor in dir with the input on standard input, from a
// file or, with through_pipe, from a pipe, with VASKOR_THREADS set to
// `threads` (empty: test_threads(), never the machine's CPUs, since ctest
// runs many tests at once).
CaseResult run_program(const std::string& input, const TempDir& dir, bool through_pipe = false,
                       const std::string& threads = "");

// The output with every " run time =" figure and the solve's timing table
// blanked, so that runs compare.
std::string mask_times(const std::string& output);

using shared::testing::lines_of;

}  // namespace vaskor::test
