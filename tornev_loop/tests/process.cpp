/*
 * Builds a child's environment, starts it by fork and execve, and collects its end. The pid that
 * spawn returns goes to wait_for with the same output path, or to ended for polling; it is also
 * the process group's id, which lets a timeout reach the child's own children.
 */
#include "process.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "support/temp_dir.hpp"

extern char** environ;

namespace queue::test {

namespace {

bool foreign(const std::string& name) {
  for (const char* prefix : {"SLURM_", "PBS_", "SGE_", "LSB_"})
    if (name.rfind(prefix, 0) == 0) return true;
  for (const char* n : {"LS_SUBCWD", "QSUB_WORKDIR", "QSUB_HOME", "TMPDIR", "ITERAC", "IFORCE", "MAX_PASSES",
                        "SCRATCH_BASE", "KEEP_SCRATCH", "HOLD_RUN", "VASKOR_BIN", "VASKOR_THREADS"})
    if (name == n) return true;
  return false;
}

}  // namespace

std::vector<std::string> clean_environment(const std::map<std::string, std::string>& set) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string v = *e;
    const std::string name = v.substr(0, v.find('='));
    // Names in `set` are dropped here and appended below, so none appears twice.
    if (!foreign(name) && !set.count(name)) env.push_back(v);
  }
  for (const auto& [name, value] : set) env.push_back(name + "=" + value);
  if (!set.count("VASKOR_THREADS")) env.push_back("VASKOR_THREADS=1");
  return env;
}

pid_t spawn(const std::vector<std::string>& argv, const std::filesystem::path& cwd,
            const std::vector<std::string>& environment, const std::filesystem::path& output, bool tied) {
  // Copied because execve takes non-const strings, and before the fork so that the child need not
  // allocate.
  std::vector<std::string> args = argv, env = environment;
  std::vector<char*> a, e;
  for (std::string& s : args) a.push_back(s.data());
  a.push_back(nullptr);
  for (std::string& s : env) e.push_back(s.data());
  e.push_back(nullptr);
  const std::string dir = cwd.string(), out = output.string();
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    setpgid(0, 0);
    // The death signal covers only a parent that dies after prctl; a changed getppid shows that it
    // died before.
    if (tied && (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || getppid() != parent)) _exit(126);
    if (chdir(dir.c_str()) != 0) _exit(126);
    const int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int null = open("/dev/null", O_RDONLY);
    if (fd < 0 || null < 0) _exit(126);
    dup2(null, 0);
    dup2(fd, 1);
    dup2(fd, 2);
    execve(a[0], a.data(), e.data());
    _exit(127);
  }
  // Parent and child both set the group, so it exists whichever runs first.
  setpgid(pid, pid);
  return pid;
}

Job wait_for(pid_t pid, const std::filesystem::path& output, int seconds) {
  Job j;
  int rc = 0;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (waitpid(pid, &rc, WNOHANG) != pid) {
    if (std::chrono::steady_clock::now() > until) {
      // The negative pid signals the whole group; j.status keeps its -1.
      kill(-pid, SIGKILL);
      waitpid(pid, &rc, 0);
      j.output = shared::testing::read_file(output) + "\n<still running after " + std::to_string(seconds) +
                 " s: killed>\n";
      return j;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // Exit 3 gives 3; death by SIGTERM (15) gives 143.
  j.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : 128 + WTERMSIG(rc);
  j.output = shared::testing::read_file(output);
  return j;
}

bool ended(pid_t pid) {
  int rc = 0;
  const pid_t w = waitpid(pid, &rc, WNOHANG);
  // An error counts as ended, so asking again after the reaping still gives true. The exit status
  // is discarded, leaving wait_for nothing to collect.
  return w == pid || w < 0;
}

}  // namespace queue::test
