// Running the preprocessor on a test deck: as the built program in a folder
// with a chosen environment, or in this process.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "support/temp_dir.hpp"

namespace tornev::test {

using shared::testing::lines_of;
using shared::testing::read_file;
using shared::testing::TempDir;

struct Result {
  int status = 0;
  std::string output;  // standard output
};

// Runs the built tornev in dir with the deck on standard input. TMPDIR,
// ITERAC, IFORCE, QSUB_WORKDIR are unset unless env gives them.
Result run_tornev(const std::string& deck, const TempDir& dir, const std::map<std::string, std::string>& env = {});

// Whether csh, which runs the run scripts, is installed.
bool have_csh();

// A C-shell script run by csh from the folder `from` outside a batch queue
// (no QSUB_WORKDIR unless env gives it), with bin first on a PATH of
// /usr/bin and /bin, TMPDIR as given and the variables of env (the
// solver's VASKOR_THREADS 1 unless env sets it); its exit status and its
// standard output and error.
Result run_csh(const std::string& from, const std::string& script, const std::string& bin, const std::string& tmpdir,
               const std::map<std::string, std::string>& env = {});

// The run script that a pass wrote into the scratch folder, run by csh
// from dir outside a batch queue (no QSUB_WORKDIR), with bin first on a
// PATH of /usr/bin and /bin, TMPDIR the scratch folder and the variables
// of env; its standard output and error.
Result run_script(const TempDir& dir, const std::string& bin, const std::string& scratch,
                  const std::map<std::string, std::string>& env = {});

// Runs a deck in this process (no case files are expected to be written).
Result run_in_process(const std::string& deck);

// The output with the CPU-time figures blanked, so that runs compare.
std::string mask_times(const std::string& output);

// Lines joined with line ends, so that a failed comparison shows the lines.
std::string joined(const std::vector<std::string>& lines);

// The lines of the output from the first that equals `from`, n of them,
// joined; the missing line named when there is none.
std::string block(const std::string& output, const std::string& from, std::size_t n);

// "" when each of the wanted lines is found after the one before, else the
// first that is missing or out of order, named.
std::string in_order(const std::vector<std::string>& lines, const std::vector<std::string>& wanted);

// A text quoted for sh.
std::string sh_quoted(const std::string& s);

}  // namespace tornev::test
