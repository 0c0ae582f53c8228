// The programs the job starts: tornev for a pass and csh for a case block,
// each in the job's process group (so that a queue's cancel reaches them
// too), with its standard input and output redirected to files and the
// job's environment with a few variables set. The job waits for each to
// end; a stop request meanwhile lets it run on. A program is killed when
// the job's process ends before it (a job killed outright).
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace job {

namespace fs = std::filesystem;

struct Command {
  fs::path program;                // an absolute path
  std::vector<std::string> args;   // after the program's name
  fs::path input;                  // standard input; /dev/null when empty
  fs::path output;                 // standard output and error
  bool append = false;             // to the output, else it is replaced
  std::vector<std::pair<std::string, std::string>> env;  // set for the program
  bool ignores_cancel = false;     // TERM and INT ignored: the program ends its work
};

struct Ended {
  bool signalled = false;  // ended by a signal, whose number is `code`
  int code = 0;            // else its exit status
  int status() const { return signalled ? 128 + code : code; }
};

// Starts the program and waits for it; a program that cannot be started
// ends with status 127. A redirection that cannot be opened throws a
// Failure naming the file.
Ended run(const Command& c);

// The program of that name on the PATH as an absolute path; empty when
// there is none.
fs::path find_on_path(const std::string& name);

}  // namespace job
