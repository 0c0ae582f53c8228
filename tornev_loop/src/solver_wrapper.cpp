// The solver as the job's case blocks call it: the job's own program, run
// as vaskor_cw from the job's bin folder. In a block's first attempt it
// keeps the files that the block has copied in for the solver in the
// record; in a later attempt (the first was cut short) it puts those back
// in place of what the block copied in now, so that the solver runs on the
// inputs of the first attempt however the case folder has changed since.
// Then it becomes the solver, reading the solver input. When it cannot do
// so it says why in the job's refusal file and ends with status 1.
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "files.hpp"
#include "job.hpp"
#include "shared/solver_files.hpp"

namespace job {

namespace {

namespace files = shared::solver_files;

std::string variable(const char* name) {
  const char* v = std::getenv(name);
  if (v == nullptr || *v == '\0') throw Failure{std::string(name) + " is not set: vaskor_cw runs here only in the job's case blocks"};
  return v;
}

void keep_inputs(const fs::path& kept) {
  std::string name = kept.string() + ".new.XXXXXX";
  if (::mkdtemp(name.data()) == nullptr) throw Failure{"cannot make a folder beside " + kept.string() + ": " + std::strerror(errno)};
  const fs::path temp = name;
  for (std::string_view name : files::kInputs)
    if (size_of(name)) copy_whole(name, temp / name);
  if (::rename(temp.c_str(), kept.c_str()) != 0)
    throw Failure{"cannot keep the solver's inputs in " + kept.string() + ": " + std::strerror(errno)};
}

void put_back_inputs(const fs::path& kept) {
  for (std::string_view name : files::kInputs) {
    remove_file(name);
    if (present(kept / name)) copy_whole(kept / name, name);
  }
}

}  // namespace

int solver_wrapper() {
  const pid_t block = ::getppid();
  std::string refusal;
  try {
    refusal = variable(kRefusalVariable);
    const fs::path solver = variable(kSolverVariable), kept = variable(kInputsVariable);
    if (is_folder(kept))
      put_back_inputs(kept);
    else
      keep_inputs(kept);
    const int input = ::open(std::string(files::kInput).c_str(), O_RDONLY);
    if (input < 0 || ::dup2(input, 0) < 0) throw Failure{std::string("cannot read the solver input: ") + std::strerror(errno)};
    ::close(input);
    // The solver ends with the case block's shell, which ends with the
    // job: a job killed outright leaves no solver writing its files.
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0) throw Failure{std::string("cannot tie the solver to its block: ") + std::strerror(errno)};
    if (::getppid() != block) return 1;  // the block has ended: the job was killed
    char name[] = "vaskor_cw";
    char* argv[] = {name, nullptr};
    ::execv(solver.c_str(), argv);
    throw Failure{"cannot start " + solver.string() + ": " + std::strerror(errno)};
  } catch (const Failure& f) {
    std::cerr << "vaskor_cw: " << f.message << std::endl;
    if (!refusal.empty()) {
      try {
        write_file(refusal, f.message + "\n");
      } catch (const Failure&) {
      }
    }
    return 1;
  }
}

}  // namespace job
