/*
 * Wraps the system's file calls so that a failed step becomes a Failure with its reason. Replacing
 * a file goes one way: new_temporary makes a file beside the target, write_all fills it,
 * put_in_place renames it. write_file joins the three, and append_file and copy_whole build the
 * whole text in memory and go through it. The temporary sits beside its target because a rename
 * cannot cross file systems. read_if_there, size_of and digest_of return none instead of throwing.
 */
#include "files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "shared/text_lines.hpp"

namespace job {

namespace {

// Reads errno when called, so callers take the reason before a close or unlink that may overwrite
// it.
std::string why() { return std::strerror(errno); }

[[noreturn]] void fail(std::string_view what, const fs::path& p, const std::string& reason) {
  throw Failure{std::string(what) + " " + p.string() + ": " + reason};
}

// Writes the whole text to an open file and closes it.
void write_all(int fd, std::string_view text, const fs::path& p) {
  // One write may take only part of the text, so the loop goes on from what was accepted.
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A write of 0 bytes counts as a failure too; otherwise the loop could turn forever.
    if (n <= 0) {
      const std::string reason = why();
      ::close(fd);
      fail("cannot write", p, reason);
    }
    done += static_cast<std::size_t>(n);
  }
  // The system may report a delayed write error only at close, so the text counts as written once
  // this succeeds.
  if (::close(fd) != 0) fail("cannot write", p, why());
}

// A new file beside p under a name no other holds, made by the job itself
// (never a link that was there before); its descriptor.
int new_temporary(const fs::path& p, std::string& name) {
  // mkostemp replaces the six X in place, so `name` then holds the real name.
  name = p.string() + ".new.XXXXXX";
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) fail("cannot write", p, why());
  // mkostemp makes the file readable by its owner alone, and the rename carries the mode to the
  // final file.
  if (::fchmod(fd, 0644) != 0) {
    const std::string reason = why();
    ::close(fd);
    ::unlink(name.c_str());
    fail("cannot write", name, reason);
  }
  return fd;
}

}  // namespace

// The rename swaps the file in one step: a reader finds the old text or the new, not a part. A
// failure removes the temporary.
void put_in_place(const fs::path& temp, const fs::path& p) {
  if (::rename(temp.c_str(), p.c_str()) != 0) {
    const std::string reason = why();
    ::unlink(temp.c_str());
    fail("cannot replace", p, reason);
  }
}

// Leaves the empty file on disk and closed; the caller fills it by name and then puts it in place
// or removes it.
fs::path new_temporary(const fs::path& p) {
  std::string name;
  const int fd = new_temporary(p, name);
  if (::close(fd) != 0) fail("cannot write", name, why());
  return name;
}

bool present(const fs::path& p) {
  struct stat st;
  return ::lstat(p.c_str(), &st) == 0;
}

bool is_folder(const fs::path& p) {
  struct stat st;
  return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// An empty file gives 0 and a folder gives none, so callers must test for a value, not for a
// number.
std::optional<std::uintmax_t> size_of(const fs::path& p) {
  struct stat st;
  if (::stat(p.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return static_cast<std::uintmax_t>(st.st_size);
}

// Gives the whole text or none: a read that fails midway drops what it had. A folder can be opened
// but not read, so it gives none.
std::optional<std::string> read_if_there(const fs::path& p) {
  const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string text;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return text;
}

std::string read_file(const fs::path& p) {
  // Cleared so that an older error is not reported as the reason.
  errno = 0;
  std::optional<std::string> text = read_if_there(p);
  if (!text) fail("cannot read", p, errno != 0 ? why() : "unknown error");
  return *text;
}

void write_file(const fs::path& p, std::string_view text) {
  std::string temp;
  const int fd = new_temporary(p, temp);
  try {
    // write_all closes the descriptor on failure as well, so only the temporary's name is left to
    // clear; p is still untouched.
    write_all(fd, text, p);
  } catch (const Failure&) {
    ::unlink(temp.c_str());
    throw;
  }
  put_in_place(temp, p);
}

void append_file(const fs::path& p, std::string_view text) {
  struct stat st;
  // lstat sees the link itself, so a link is refused here, where write_file would replace it.
  if (::lstat(p.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) fail("cannot write", p, "it is not a regular file");
  // A file that exists but cannot be read throws here; taking it for empty would lose its text.
  std::string whole = present(p) ? read_file(p) : std::string();
  whole += text;
  write_file(p, whole);
}

bool is_temporary(const std::string& name) {
  const std::size_t at = name.rfind(".new.");
  // 11 is the five characters of ".new." and the six that mkostemp fills in:
  // "fm.2.sizes.new.Ab12Cd" has the mark at 10 and a length of 21.
  return at != std::string::npos && at > 0 && name.size() == at + 11;
}

// Copies the bytes only; the new file gets mode 0644, whatever the mode of `from`.
void copy_whole(const fs::path& from, const fs::path& to) {
  const std::optional<std::string> text = read_if_there(from);
  if (!text) fail("cannot read", from, why());
  write_file(to, *text);
}

// Works on the file in place, without a temporary. ftruncate would lengthen a shorter file with
// zero bytes, so `size` must not exceed its length.
void cut_back(const fs::path& p, std::uintmax_t size) {
  const int fd = ::open(p.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) fail("cannot cut back", p, why());
  if (::ftruncate(fd, static_cast<off_t>(size)) != 0) {
    const std::string reason = why();
    ::close(fd);
    fail("cannot cut back", p, reason);
  }
  if (::close(fd) != 0) fail("cannot cut back", p, why());
}

void remove_file(const fs::path& p) {
  if (::unlink(p.c_str()) != 0 && errno != ENOENT) {
    // The errors unlink gives for a folder, depending on the system.
    if (errno == EISDIR || errno == EPERM) {
      remove_tree(p);
      return;
    }
    fail("cannot remove", p, why());
  }
}

void remove_tree(const fs::path& p) {
  std::error_code ec;
  fs::remove_all(p, ec);
  if (ec) fail("cannot remove", p, ec.message());
}

void make_folder(const fs::path& p) {
  if (::mkdir(p.c_str(), 0755) != 0 && !(errno == EEXIST && is_folder(p))) fail("cannot make the folder", p, why());
}

std::optional<std::string> digest_of(const fs::path& p) {
  const std::optional<std::string> text = read_if_there(p);
  if (!text) return std::nullopt;
  return digest_of_text(*text);
}

// Gives 16 hexadecimal digits, a blank and the size; an empty text gives "cbf29ce484222325 0".
// Code that splits digest lines counts on exactly these two fields.
std::string digest_of_text(std::string_view text) {
  std::uint64_t h = 14695981039346656037ull;
  for (const char c : text) {
    // Without the cast a byte above 127 could be sign-extended and change the upper bits of the
    // hash.
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  return std::string(hex) + " " + std::to_string(text.size());
}

void move_file(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::create_directories(to.parent_path(), ec);
  if (ec) fail("cannot make the folder", to.parent_path(), ec.message());
  if (::rename(from.c_str(), to.c_str()) == 0) return;
  if (errno != EXDEV) fail("cannot move", from, why() + " (to " + to.string() + ")");
  // The copy is complete before the original goes, so a failure in between leaves two files rather
  // than none.
  copy_whole(from, to);
  remove_file(from);
}

// Compares the whole string, so it needs the bare system reason, not a Failure's full message.
bool is_full_disk(const std::string& reason) {
  return reason == std::strerror(ENOSPC) || reason == std::strerror(EDQUOT);
}

// Counts the blocks open to ordinary users, in units of f_frsize: at 4096 bytes, fewer than 16 are
// too few. No free inode counts as full too, since no new file could be made. When the system
// cannot tell, the answer is false.
bool nearly_full(const fs::path& p) {
  struct statvfs v;
  if (::statvfs(p.c_str(), &v) != 0) return false;
  // A few blocks: what a program that stopped on a full disk leaves free.
  return static_cast<std::uintmax_t>(v.f_bavail) * v.f_frsize < 64u * 1024u || v.f_favail == 0;
}

// Copies each line, so the result may outlive `text`.
std::vector<std::string> lines_of(std::string_view text) {
  std::vector<std::string> lines;
  for (std::string_view l : shared::text_lines(text)) lines.emplace_back(l);
  return lines;
}

}  // namespace job
