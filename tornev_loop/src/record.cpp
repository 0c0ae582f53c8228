/*
 * Keeps a loop's state and files in a folder beside its deck, for one job at a time. lock() must
 * succeed before anything is written: it takes the deck's lock, then the folder's, and notes the
 * folder's device and inode, which check() compares before each later change. The state goes to
 * disk as one short line by LoopState::text() and comes back through parse(), which refuses what
 * text() would not have written in form. set_aside() swaps the folder for an empty one while the
 * deck's lock stays held.
 */
#include "record.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "files.hpp"
#include "whole_number.hpp"

namespace job {

namespace {

// How long a submission waits for the programs of a job killed outright,
// which end with it (a pass of tornev cut short ends at once, a case
// block's copy within moments).
constexpr auto kProgramsWait = std::chrono::seconds(60);

// The start time of a process (field 22 of /proc/<pid>/stat), which with
// its pid names one process however the system reuses pids; empty when
// there is no such process, or it has ended and waits to be reaped.
std::string start_time(pid_t pid) {
  const std::optional<std::string> stat = read_if_there("/proc/" + std::to_string(pid) + "/stat");
  if (!stat) return "";
  // The command name stands in parentheses and may itself hold blanks or a ")", so the fields are
  // counted from the last ")".
  const std::size_t close = stat->rfind(')');
  if (close == std::string::npos || close + 2 >= stat->size()) return "";
  if ((*stat)[close + 2] == 'Z' || (*stat)[close + 2] == 'X') return "";
  std::size_t at = close + 2;
  // Field 3, the process state, begins at close + 2; nineteen steps from blank to blank lead to
  // field 22.
  for (int field = 3; field < 22 && at != std::string::npos; ++field) at = stat->find(' ', at) + 1;
  if (at == 0 || at >= stat->size()) return "";
  return stat->substr(at, stat->find(' ', at) - at);
}

// For a process that is gone the start time is empty, so the text becomes "1234 \n", which differs
// from the "1234 5678\n" written while it ran.
std::string job_text(pid_t pid) { return std::to_string(pid) + " " + start_time(pid) + "\n"; }

// Whether the job that a record's job file names still runs.
bool job_runs(const std::string& text) {
  int pid = 0;
  const std::size_t blank = text.find(' ');
  if (blank == std::string::npos || !whole_number(std::string_view(text).substr(0, blank), pid) || pid <= 0)
    return true;  // not to be told: taken as running
  // The whole text is compared: a pid that the system has given to another process comes with
  // another start time, and so does not pass for the job.
  return job_text(pid) == text;
}

bool try_lock(int fd, const fs::path& p) {
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
  // Only this error means that another holds the lock; the rest are real failures and must not
  // look like a busy deck.
  if (errno == EWOULDBLOCK) return false;
  throw Failure{"cannot lock " + p.string() + ": " + std::strerror(errno)};
}

}  // namespace

std::string LoopState::text() const {
  const std::string k = std::to_string(pass);
  switch (step) {
    case PassStep::tornev: return k + " tornev";
    case PassStep::script: return k + " script " + std::to_string(blocks);
    case PassStep::end: break;
  }
  return k + " end";
}

std::optional<LoopState> LoopState::parse(std::string_view text) {
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  std::vector<std::string> words;
  std::size_t at = 0;
  // The bound is inclusive, so a trailing blank yields an empty last word: "3 end " gives three
  // words and is refused, as is "3  end" with two blanks.
  while (at <= text.size()) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    words.emplace_back(text.substr(at, end - at));
    at = end + 1;
  }
  LoopState s;
  if (words.size() < 2 || !whole_number(words[0], s.pass) || s.pass < 1) return std::nullopt;
  if (words[1] == "tornev" && words.size() == 2) s.step = PassStep::tornev;
  else if (words[1] == "end" && words.size() == 2) s.step = PassStep::end;
  else if (words[1] == "script" && words.size() == 3 && whole_number(words[2], s.blocks)) s.step = PassStep::script;
  else return std::nullopt;
  return s;
}

Record::Record(const fs::path& deck, const fs::path& submit_folder)
    : deck_(deck), folder_(deck.string() + ".passes") {
  // The closing slash keeps a folder such as /a/runs2 from counting as inside /a/runs.
  const std::string dir = submit_folder.string() + "/";
  shown_ = folder_.string().rfind(dir, 0) == 0 ? folder_.string().substr(dir.size()) : folder_.string();
}

Record::~Record() {
  // Closing releases this lock with the job, but the deck's lock lasts until every inherited copy
  // of its descriptor is closed too.
  if (lock_ >= 0) ::close(lock_);
  if (deck_lock_ >= 0) ::close(deck_lock_);
}

bool Record::lock() {
  // Not close-on-exec: the programs the job starts hold the deck's lock
  // with it, so that none of them outlives a job that another then runs.
  deck_lock_ = ::open(deck_.c_str(), O_RDONLY);
  if (deck_lock_ < 0) throw Failure{"cannot open the deck " + deck_.string() + ": " + std::strerror(errno)};
  if (!try_lock(deck_lock_, deck_)) {
    const std::optional<std::string> holder = read_if_there(file(kJob));
    // A held lock is waited for only when the job file names a process that has ended. With no job
    // file, or one that can't be read as a pid, the deck counts as taken.
    if (!holder || job_runs(*holder)) return false;
    // The job that held it was killed outright: its programs end with it.
    const auto until = std::chrono::steady_clock::now() + kProgramsWait;
    while (!try_lock(deck_lock_, deck_)) {
      if (std::chrono::steady_clock::now() > until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  return lock_folder();
}

bool Record::lock_folder() {
  struct stat st;
  // lstat looks at the path itself, so a link to a folder is refused as well. A path with nothing
  // there passes, and the folder is made next.
  if (::lstat(folder_.c_str(), &st) == 0 && !S_ISDIR(st.st_mode))
    throw Failure{"the record " + shown_ + " is not a folder" + (S_ISLNK(st.st_mode) ? " but a link" : "") +
                  ": the job keeps its record in a folder of its own; remove it and submit the deck again"};
  make_folder(folder_);
  const fs::path p = file(kLock);
  lock_ = ::open(p.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (lock_ < 0) throw Failure{"cannot open " + p.string() + ": " + std::strerror(errno)};
  if (!try_lock(lock_, p)) return false;
  if (::lstat(folder_.c_str(), &st) != 0) throw Failure{"cannot read " + folder_.string() + ": " + std::strerror(errno)};
  // These must be set before the write() below, whose check() compares against them. The links are
  // refused before it too, so that the job file is not written through one.
  device_ = st.st_dev;
  inode_ = st.st_ino;
  refuse_links();
  write(kJob, job_text(::getpid()));
  return true;
}

void Record::refuse_links() const {
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(folder_, ec)) {
    const std::string name = e.path().filename().string();
    struct stat st;
    if (::lstat(e.path().c_str(), &st) != 0) continue;
    if (S_ISLNK(st.st_mode))
      throw Failure{"the record's file " + shown(name) + " is a link: the job writes no file of its record through a " +
                    "link; remove it and submit the deck again"};
    // What a job cut short left under a temporary name.
    if (is_temporary(name)) remove_tree(e.path());
  }
  // The error code is that of opening the folder: on failure the loop has nothing to go through,
  // and the reason is thrown here.
  if (ec) throw Failure{"cannot read " + folder_.string() + ": " + ec.message()};
}

void Record::check() const {
  struct stat st;
  if (::lstat(folder_.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_dev != device_ || st.st_ino != inode_)
    throw Failure{"the record " + shown_folder() + " was removed or replaced while the job ran: the job stops " +
                  "without writing to it, and the next submission of the deck starts from what it then finds"};
}

void Record::write(std::string_view name, std::string_view text) const {
  check();
  write_file(file(name), text);
}

void Record::append(std::string_view name, std::string_view text) const {
  check();
  append_file(file(name), text);
}

void Record::copy_in(const fs::path& from, std::string_view name) const {
  check();
  copy_whole(from, file(name));
}

fs::path Record::temporary(std::string_view name) const {
  check();
  return new_temporary(file(name));
}

void Record::put(const fs::path& temp, std::string_view name) const {
  check();
  put_in_place(temp, file(name));
}

void Record::remove(std::string_view name) const {
  check();
  remove_file(file(name));
}

std::vector<std::string> Record::names() const {
  std::vector<std::string> names;
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(folder_, ec)) {
    const std::string name = e.path().filename().string();
    if (name != kLock && name != kJob) names.push_back(name);
  }
  if (ec) throw Failure{"cannot read " + folder_.string() + ": " + ec.message()};
  // A directory lists its entries in no promised order, so sorting gives callers the same list
  // each time.
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<LoopState> Record::state() const {
  const fs::path p = file(kState);
  // A missing state means a new loop, but one that cannot be parsed throws, so that damage does
  // not quietly restart the loop at pass 1.
  if (!present(p)) return std::nullopt;
  const std::optional<LoopState> s = LoopState::parse(read_file(p));
  if (!s) throw Failure{"the record " + shown("state") + " is damaged: remove " + shown_ + " to start anew"};
  return s;
}

void Record::set_state(const LoopState& s) const { write(kState, s.text() + "\n"); }

std::optional<std::string> Record::made_for() const { return read_if_there(file(kMadeFor)); }

void Record::set_made_for(const std::string& text) const { write(kMadeFor, text); }

bool Record::set_aside() {
  check();
  const fs::path to = aside();
  // rename() cannot replace a folder that holds files, so an earlier record set aside has to go
  // first.
  remove_tree(to);
  if (::rename(folder_.c_str(), to.c_str()) != 0)
    throw Failure{"cannot move " + folder_.string() + " to " + to.string() + ": " + std::strerror(errno)};
  // lock_folder() overwrites lock_, so the old descriptor is kept here and the moved record stays
  // locked until the new one has been tried.
  const int old = lock_;
  lock_ = -1;
  const bool ok = lock_folder();
  ::close(old);
  remove_file(to / std::string(kLock));
  remove_file(to / std::string(kJob));
  return ok;
}

}  // namespace job
