/*
 * Starts a private Slurm for the tests, runs client commands against it and takes it down again.
 * LocalSlurm::start finds the programs, then brings up munged, slurmctld and slurmd in that order,
 * each step waiting on what it needs and returning null with a reason when it fails. Everything
 * lives below dir_, and the commands find the cluster through conf_, passed as SLURM_CONF. The
 * order in which daemon() fills daemons_ matters, because the destructor picks the controller by
 * its index and stops the daemons in reverse.
 */
#include "local_slurm.hpp"

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <thread>

namespace queue::test {

namespace fs = std::filesystem;

namespace {

// The daemons and the client commands the tests use.
const char* const kPrograms[] = {"munged", "slurmctld", "slurmd", "sbatch", "squeue", "scancel", "sinfo"};

// The folders are fixed and PATH is not consulted, so the sbin folders are searched even when the
// user's PATH omits them. The first executable match wins; an empty string means none was found.
std::string find_program(const std::string& name) {
  for (const char* dir : {"/usr/sbin", "/usr/bin", "/sbin", "/bin", "/usr/local/sbin", "/usr/local/bin"}) {
    const fs::path p = fs::path(dir) / name;
    if (access(p.c_str(), X_OK) == 0) return p.string();
  }
  return "";
}

// A port on the loopback address that nothing listens on now.
int free_port() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  if (s < 0) return 0;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = 0;
  socklen_t n = sizeof a;
  int port = 0;
  // Binding to port 0 makes the kernel pick a free port, which getsockname reads back in network
  // byte order. If either call fails, port stays 0, which start() takes as no port.
  if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      getsockname(s, reinterpret_cast<sockaddr*>(&a), &n) == 0)
    port = ntohs(a.sin_port);
  close(s);
  return port;
}

// The host name up to its first dot: "node1.cluster" gives "node1". Without a dot, find returns
// npos and substr keeps the whole name.
std::string short_hostname() {
  char name[256] = {};
  // One byte less than the buffer is offered, so the last zero stays and a cut name is still
  // terminated.
  gethostname(name, sizeof name - 1);
  std::string h = name;
  return h.substr(0, h.find('.'));
}

// The last lines of a log.
std::string tail(const fs::path& log, std::size_t n = 15) {
  const std::string text = shared::testing::read_file(log);
  std::vector<std::string> lines = shared::testing::lines_of(text);
  std::string s;
  // The size is compared before subtracting because it is unsigned: 20 lines with n = 15 start at
  // index 5, while 10 lines start at 0 instead of wrapping round.
  for (std::size_t k = lines.size() > n ? lines.size() - n : 0; k < lines.size(); ++k) s += "  " + lines[k] + "\n";
  return s.empty() ? "  (" + log.string() + " is empty)\n" : s;
}

// The inner block closes the stream, so the text is flushed before the permissions are set.
void write_file(const fs::path& p, const std::string& text, fs::perms perms) {
  {
    std::ofstream f(p, std::ios::binary);
    f << text;
  }
  fs::permissions(p, perms);
}

}  // namespace

// The log's end is copied into the message because a failed start() destroys the object, and its
// temporary folder with it.
std::string LocalSlurm::fail(const std::string& what, const std::string& log) const {
  std::string s = "a Slurm of one node could not be started here: " + what + "\n";
  if (!log.empty()) s += "the end of " + log + ":\n" + tail(dir_.path() / log);
  return s;
}

// The program must be a name that start() has put in programs_, or at() throws. conf_ is still
// empty when munged is started and must be set before the two Slurm daemons are.
pid_t LocalSlurm::daemon(const std::string& program, const std::vector<std::string>& args, const std::string& log) {
  std::vector<std::string> argv{programs_.at(program)};
  argv.insert(argv.end(), args.begin(), args.end());
  const pid_t pid = spawn(argv, dir_.path(), clean_environment({{"SLURM_CONF", conf_.string()}}),
                          dir_.path() / log, true);
  daemons_.push_back(pid);
  return pid;
}

// The condition is tested before the clock, so it is tried at least once even with 0 seconds. The
// limit is looked at only between tries, so a slow condition can overrun it by its own length.
bool LocalSlurm::wait_until(const std::function<bool()>& ready, int seconds) const {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!ready()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  return true;
}

std::unique_ptr<LocalSlurm> LocalSlurm::start(std::string& why) {
  // The constructor is private, which rules out make_unique. From here on, each early return
  // destroys the object, and its destructor stops whatever daemons were already started.
  std::unique_ptr<LocalSlurm> s(new LocalSlurm);
  for (const char* p : kPrograms) {
    s->programs_[p] = find_program(p);
    if (s->programs_[p].empty()) {
      why = s->fail(std::string(p) + " is not installed (Debian's packages slurm-wlm and munge; .ci/install-deps installs them)", "");
      return nullptr;
    }
  }
  if (geteuid() != 0) {
    why = s->fail("it needs root (slurmd starts each job as its user), and this test runs as uid " +
                      std::to_string(geteuid()),
                  "");
    return nullptr;
  }
  const fs::path d = s->dir_.path();
  fs::permissions(d, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                         fs::perms::others_read | fs::perms::others_exec);

  // munge: a key of its own, readable by root alone, and a socket in a
  // folder that every user may reach.
  fs::create_directory(d / "munge-key");
  // The folder is closed to other users before the key is written, since write_file narrows the
  // key's own permissions only after its text is in place.
  fs::permissions(d / "munge-key", fs::perms::owner_all);
  std::string key(1024, '\0');
  std::random_device rd;
  for (char& c : key) c = static_cast<char>(rd() & 0xff);
  write_file(d / "munge-key" / "munge.key", key, fs::perms::owner_read | fs::perms::owner_write);
  fs::create_directory(d / "munge");
  const fs::path socket = d / "munge" / "munge.socket";
  s->daemon("munged",
            {"--foreground", "--force", "--socket=" + socket.string(),
             "--key-file=" + (d / "munge-key" / "munge.key").string(), "--pid-file=" + (d / "munge" / "pid").string(),
             "--log-file=" + (d / "munged.log").string(), "--seed-file=" + (d / "munge" / "seed").string()},
            "munged.out");
  if (!s->wait_until([&] { return fs::exists(socket); }, 20)) {
    why = s->fail("munged did not open its socket within 20 s", "munged.out");
    return nullptr;
  }

  // One node, this machine, with at most two processors, and one partition.
  const int ctld = free_port(), slurmd = free_port();
  // free_port closes its socket before returning, so two calls may give the same number; equal
  // ports are refused along with a 0.
  if (ctld == 0 || slurmd == 0 || ctld == slurmd) {
    why = s->fail("no free port on the loopback address", "");
    return nullptr;
  }
  const std::string host = short_hostname();
  // hardware_concurrency may return 0 when the count is unknown, which becomes 1; a machine of 8
  // gives 2.
  const unsigned cpus = std::clamp(std::thread::hardware_concurrency(), 1u, 2u);
  for (const char* sub : {"state", "spool"}) fs::create_directory(d / sub);
  s->conf_ = d / "slurm.conf";
  std::ostringstream c;
  c << "ClusterName=queuetest\n"
    << "SlurmctldHost=" << host << "(127.0.0.1)\n"
    << "SlurmctldPort=" << ctld << "\nSlurmdPort=" << slurmd << "\n"
    << "AuthType=auth/munge\nCredType=cred/munge\nAuthInfo=socket=" << socket.string() << "\n"
    << "SlurmUser=root\nSlurmdUser=root\n"
    << "StateSaveLocation=" << (d / "state").string() << "\nSlurmdSpoolDir=" << (d / "spool").string() << "\n"
    << "SlurmctldPidFile=" << (d / "slurmctld.pid").string() << "\nSlurmdPidFile=" << (d / "slurmd.pid").string()
    << "\n"
    << "SlurmctldLogFile=" << (d / "slurmctld.log").string() << "\nSlurmdLogFile=" << (d / "slurmd.log").string()
    << "\n"
    << "ProctrackType=proctrack/linuxproc\nTaskPlugin=task/none\nMpiDefault=none\nSwitchType=switch/none\n"
    << "JobAcctGatherType=jobacct_gather/none\nAccountingStorageType=accounting_storage/none\n"
    << "JobCompType=jobcomp/none\nMailProg=/bin/true\n"
    << "SchedulerType=sched/builtin\nSelectType=select/cons_tres\nSelectTypeParameters=CR_CPU\n"
    << "ReturnToService=2\nSlurmctldTimeout=30\nSlurmdTimeout=30\nInactiveLimit=0\nKillWait=10\nMinJobAge=600\n"
    << "NodeName=" << host << " NodeAddr=127.0.0.1 CPUs=" << cpus << " State=UNKNOWN\n"
    << "PartitionName=queuetest Nodes=" << host << " Default=YES MaxTime=INFINITE State=UP\n";
  write_file(s->conf_, c.str(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                    fs::perms::others_read);

  // With -D the daemon stays in the foreground, so the recorded pid remains the one to watch and
  // to signal.
  const pid_t controller = s->daemon("slurmctld", {"-D", "-f", s->conf_.string()}, "slurmctld.out");
  const pid_t node = s->daemon("slurmd", {"-D", "-f", s->conf_.string(), "-N", host}, "slurmd.out");
  const bool idle = s->wait_until(
      [&] {
        // A daemon that has ended stops the wait at once. The result is then true as well, so the
        // two ended() checks below must come before the one of idle.
        if (ended(controller) || ended(node)) return true;
        const Job j = s->command({s->programs_.at("sinfo"), "-h", "-N", "-o", "%T"}, d, {}, 10);
        // A prefix test, as the output carries a newline: "idle\n" passes, "down\n" keeps waiting.
        return j.status == 0 && j.output.rfind("idle", 0) == 0;
      },
      60);
  if (ended(controller)) {
    why = s->fail("slurmctld ended at its start", "slurmctld.log");
    return nullptr;
  }
  if (ended(node)) {
    why = s->fail("slurmd ended at its start", "slurmd.log");
    return nullptr;
  }
  if (!idle) {
    why = s->fail("the node did not come up idle within 60 s (slurmd's log below; slurmctld's in " +
                      (d / "slurmctld.log").string() + ")",
                  "slurmd.log");
    return nullptr;
  }
  return s;
}

Job LocalSlurm::command(const std::vector<std::string>& argv, const fs::path& dir,
                        const std::map<std::string, std::string>& env, int seconds) const {
  std::vector<std::string> a = argv;
  // argv must not be empty. A name in programs_ is replaced by its full path; anything else, such
  // as a path already resolved, is run as given.
  if (const auto p = programs_.find(a[0]); p != programs_.end()) a[0] = p->second;
  std::map<std::string, std::string> e = env;
  // Set after env is copied, so a caller's own SLURM_CONF cannot point the command at another
  // cluster.
  e["SLURM_CONF"] = conf_.string();
  // The counter gives each command an output file of its own, including the repeated polls of
  // gone() and the destructor.
  static int n = 0;
  const fs::path out = dir_.path() / ("command." + std::to_string(++n) + ".out");
  return wait_for(spawn(a, dir, clean_environment(e), out), out, seconds);
}

bool LocalSlurm::gone(const std::string& job, int seconds) const {
  return wait_until(
      [&] {
        const Job j = command({"squeue", "-h", "-j", job, "-o", "%i"}, dir_.path(), {}, 10);
        // Blank output means that the job is no longer listed, and the error text that the
        // controller no longer knows its id; a line such as "12\n" keeps the wait going.
        return j.output.find_first_not_of(" \n") == std::string::npos || j.output.find("Invalid job id") != std::string::npos;
      },
      seconds);
}

LocalSlurm::~LocalSlurm() {
  // Index 1 is slurmctld. After a start that failed early, or with the controller ended, there is
  // nothing to take a cancel, so this step is skipped.
  if (daemons_.size() == 3 && !ended(daemons_[1])) {
    // Every job of this cluster cancelled, and gone, before the node stops.
    command({"scancel", "--quiet", "--partition=queuetest"}, dir_.path(), {}, 30);
    wait_until(
        [&] {
          const Job j = command({"squeue", "-h", "-o", "%i"}, dir_.path(), {}, 10);
          // A failing squeue ends the wait too, so that a controller that stops answering does not
          // hold up the teardown.
          return j.status != 0 || j.output.find_first_not_of(" \n") == std::string::npos;
        },
        30);
  }
  // The node, the controller, then munge.
  std::vector<pid_t> order(daemons_.rbegin(), daemons_.rend());
  for (const pid_t pid : order) {
    kill(pid, SIGTERM);
    if (!wait_until([&] { return ended(pid); }, 15)) {
      // After 15 s without an end, the negative pid sends SIGKILL to the daemon's whole process
      // group, its children included.
      kill(-pid, SIGKILL);
      wait_until([&] { return ended(pid); }, 5);
    }
  }
}

}  // namespace queue::test
