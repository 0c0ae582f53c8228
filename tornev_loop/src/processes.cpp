/*
 * Runs one outside program at a time and tells how it ended. run() opens both redirections before
 * it forks, so that a bad path comes out as an exception; from the fork on, the child can report
 * trouble only by status 127. The parent then closes its copies of the descriptors and blocks
 * until the child is reaped. find_on_path() turns a bare name into the absolute path that run()
 * needs, since execv does no search of its own.
 */
#include "processes.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "files.hpp"

namespace job {

namespace {

int open_or_fail(const fs::path& p, int flags) {
  const int fd = ::open(p.c_str(), flags | O_CLOEXEC, 0644);
  if (fd < 0) throw Failure{"cannot open " + p.string() + ": " + std::strerror(errno)};
  return fd;
}

}  // namespace

Ended run(const Command& c) {
  const int in = open_or_fail(c.input.empty() ? fs::path("/dev/null") : c.input, O_RDONLY);
  int out = -1;
  try {
    out = open_or_fail(c.output, O_WRONLY | O_CREAT | O_NOFOLLOW | (c.append ? O_APPEND : O_TRUNC));
  } catch (const Failure&) {
    ::close(in);
    throw;
  }
  // The pointers in argv lead into these strings, so args must not change once they are taken.
  std::vector<std::string> args{c.program.filename().string()};
  args.insert(args.end(), c.args.begin(), c.args.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::cout.flush();
  std::cerr.flush();
  // Taken before the fork: if the job dies before the child's prctl takes effect, the child finds
  // another parent and leaves with 127.
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(in);
    ::close(out);
    throw Failure{"cannot start " + c.program.string() + ": " + std::strerror(errno)};
  }
  if (pid == 0) {
    // The program ends with the job, however the job ends: a job killed
    // outright leaves none of its programs writing the case files that
    // the next submission runs on.
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != parent) ::_exit(127);
    if (::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(out, 2) < 0) ::_exit(127);
    for (const auto& [name, value] : c.env) ::setenv(name.c_str(), value.c_str(), 1);
    // The job's own handlers do not pass an exec; an ignored signal does.
    for (const int s : {SIGTERM, SIGINT, SIGUSR1}) ::signal(s, SIG_DFL);
    if (c.ignores_cancel) {
      ::signal(SIGTERM, SIG_IGN);
      ::signal(SIGINT, SIG_IGN);
    }
    ::execv(c.program.c_str(), argv.data());
    const std::string said = "cannot start " + c.program.string() + ": " + std::strerror(errno) + "\n";
    [[maybe_unused]] const ssize_t n = ::write(2, said.data(), said.size());
    ::_exit(127);
  }
  ::close(in);
  ::close(out);
  int rc = 0;
  // A handled signal can interrupt the wait with EINTR while the program still runs, so the wait
  // is taken up again.
  while (::waitpid(pid, &rc, 0) < 0) {
    if (errno != EINTR) throw Failure{"cannot wait for " + c.program.string() + ": " + std::strerror(errno)};
  }
  // A program killed by signal 9 gives {true, 9}, of which status() makes 137.
  if (WIFSIGNALED(rc)) return {true, WTERMSIG(rc)};
  return {false, WEXITSTATUS(rc)};
}

fs::path find_on_path(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string_view dirs = path != nullptr ? path : "";
  while (true) {
    // An empty entry stands for the current folder: "/usr/bin::/opt" tries /usr/bin, then ".",
    // then /opt. An unset PATH counts as one empty entry.
    const std::size_t colon = dirs.find(':');
    const std::string dir(dirs.substr(0, colon));
    const fs::path candidate = fs::path(dir.empty() ? "." : dir) / name;
    struct stat st;
    if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
      return fs::absolute(candidate);
    if (colon == std::string_view::npos) return {};
    dirs.remove_prefix(colon + 1);
  }
}

}  // namespace job
