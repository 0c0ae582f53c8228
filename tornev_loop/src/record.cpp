#include "record.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <charconv>
#include <cerrno>
#include <cstring>

#include "files.hpp"

namespace job {

namespace {

bool whole_number(std::string_view s, int& n) {
  if (s.empty()) return false;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  return ec == std::errc() && end == s.data() + s.size() && n >= 0;
}

}  // namespace

std::string LoopState::text() const {
  const std::string k = std::to_string(pass);
  switch (step) {
    case Step::tornev: return k + " tornev";
    case Step::script: return k + " script " + std::to_string(blocks);
    case Step::end: break;
  }
  return k + " end";
}

std::optional<LoopState> LoopState::parse(std::string_view text) {
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at <= text.size()) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    words.emplace_back(text.substr(at, end - at));
    at = end + 1;
  }
  LoopState s;
  if (words.size() < 2 || !whole_number(words[0], s.pass) || s.pass < 1) return std::nullopt;
  if (words[1] == "tornev" && words.size() == 2) s.step = Step::tornev;
  else if (words[1] == "end" && words.size() == 2) s.step = Step::end;
  else if (words[1] == "script" && words.size() == 3 && whole_number(words[2], s.blocks)) s.step = Step::script;
  else return std::nullopt;
  return s;
}

Record::Record(const fs::path& deck, const fs::path& submit_folder)
    : folder_(deck.string() + ".passes") {
  const std::string dir = submit_folder.string() + "/";
  shown_ = folder_.string().rfind(dir, 0) == 0 ? folder_.string().substr(dir.size()) : folder_.string();
}

Record::~Record() {
  if (lock_ >= 0) ::close(lock_);
}

bool Record::lock() {
  make_folder(folder_);
  const fs::path p = file("lock");
  lock_ = ::open(p.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (lock_ < 0) throw Failure{"cannot open " + p.string() + ": " + std::strerror(errno)};
  if (::flock(lock_, LOCK_EX | LOCK_NB) == 0) return true;
  if (errno == EWOULDBLOCK) return false;
  throw Failure{"cannot lock " + p.string() + ": " + std::strerror(errno)};
}

std::optional<LoopState> Record::state() const {
  const fs::path p = file("state");
  if (!present(p)) return std::nullopt;
  const std::optional<LoopState> s = LoopState::parse(read_file(p));
  if (!s) throw Failure{"the record " + shown("state") + " is damaged: remove " + shown_ + " to start anew"};
  return s;
}

void Record::set_state(const LoopState& s) const { write_file(file("state"), s.text() + "\n"); }

std::optional<std::string> Record::made_for() const { return read_if_there(file(kMadeFor)); }

void Record::set_made_for(const std::string& text) const { write_file(file(kMadeFor), text); }

bool Record::set_aside() {
  const fs::path to = aside();
  remove_tree(to);
  if (::rename(folder_.c_str(), to.c_str()) != 0)
    throw Failure{"cannot move " + folder_.string() + " to " + to.string() + ": " + std::strerror(errno)};
  const int old = lock_;
  lock_ = -1;
  const bool ok = lock();
  ::close(old);
  remove_file(to / "lock");
  return ok;
}

}  // namespace job
