// Programs started by the queue tests: in a folder, with an environment of
// their own, their standard output and error in a file, in a process group
// of their own so that a test can signal all that they started.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace queue::test {

struct Job {
  int status = -1;     // the exit status, or 128 + the signal that ended it
  std::string output;  // standard output and error
};

// The test's environment less the queues' own names and the loop's
// variables, with `set` added (and replacing). The solver runs on one
// thread (VASKOR_THREADS=1) unless `set` says otherwise: ctest runs many
// jobs at once.
std::vector<std::string> clean_environment(const std::map<std::string, std::string>& set);

// Starts argv[0] (a path) in `cwd`. `tied`: the program is sent TERM when
// the test process ends, however it ends.
pid_t spawn(const std::vector<std::string>& argv, const std::filesystem::path& cwd,
            const std::vector<std::string>& environment, const std::filesystem::path& output, bool tied = false);

// Waits for a started program, at most `seconds`; one still running then is
// killed with its group and the status is -1. The output is read from the
// file it was started with.
Job wait_for(pid_t pid, const std::filesystem::path& output, int seconds);

// Whether a started program has ended (and is reaped).
bool ended(pid_t pid);

}  // namespace queue::test
