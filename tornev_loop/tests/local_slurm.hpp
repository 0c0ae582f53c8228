// A Slurm of one node and one partition on this machine, for the tests:
// munged, slurmctld and slurmd of Debian's packages run in the foreground
// as children of the test, with their key, configuration, state, spool and
// logs in a temporary folder and their ports on the loopback address. When
// the object goes, every job is cancelled, the daemons are stopped and the
// folder is removed; when the test process dies first, the daemons are sent
// TERM by the kernel.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "process.hpp"
#include "support/temp_dir.hpp"

namespace queue::test {

class LocalSlurm {
 public:
  // Starts the three daemons and waits until the node takes jobs. On
  // failure the result is empty and `why` says what was missing (a
  // program, root, a daemon that did not come up, with its log).
  static std::unique_ptr<LocalSlurm> start(std::string& why);
  ~LocalSlurm();
  LocalSlurm(const LocalSlurm&) = delete;
  LocalSlurm& operator=(const LocalSlurm&) = delete;

  // Runs a client command (sbatch, squeue, scancel ...) in `dir` with the
  // test's clean environment, `env` and this Slurm's configuration; at
  // most `seconds`.
  Job command(const std::vector<std::string>& argv, const std::filesystem::path& dir,
              const std::map<std::string, std::string>& env = {}, int seconds = 60) const;
  // Waits until the job is no longer in the queue, at most `seconds`.
  bool gone(const std::string& job, int seconds = 60) const;

  const std::filesystem::path& folder() const { return dir_.path(); }

 private:
  LocalSlurm() = default;
  std::string fail(const std::string& what, const std::string& log) const;
  pid_t daemon(const std::string& program, const std::vector<std::string>& args, const std::string& log);
  bool wait_until(const std::function<bool()>& ready, int seconds) const;

  shared::testing::TempDir dir_{"slurm"};
  std::filesystem::path conf_;
  std::map<std::string, std::string> programs_;  // name: path
  std::vector<pid_t> daemons_;                   // in the order started
};

}  // namespace queue::test
