/*
 * Reads the beginning of a regular file, at most limit bytes, and cuts it back to complete lines
 * or to the first line alone. A separate query tells what kind of thing a path names.
 */
#include "shared/file_start.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace shared {

FileStart read_file_start(const std::string& path, std::size_t limit, bool first_line) {
  FileStart f;
  if (path.find('\0') != std::string::npos) {
    f.status = FileStart::cannot_open;
    f.error = EINVAL;
    return f;
  }
  // O_NONBLOCK keeps the open from waiting for a writer when the path is a FIFO, which the type
  // check below then turns away.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    f.status = FileStart::cannot_open;
    f.error = errno;
    return f;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    // Taken before the close, which may overwrite errno.
    f.error = S_ISDIR(st.st_mode) ? EISDIR : errno;
    ::close(fd);
    f.status = FileStart::cannot_open;
    return f;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    f.status = FileStart::not_regular;
    return f;
  }
  char buf[65536];
  while (f.text.size() < limit) {
    const std::size_t want = std::min(sizeof buf, limit - f.text.size());
    const ssize_t got = ::read(fd, buf, want);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      f.error = errno;
      ::close(fd);
      f.status = FileStart::cannot_read;
      f.text.clear();
      return f;
    }
    if (got == 0) {
      f.whole = true;
      break;
    }
    const std::size_t before = f.text.size();
    f.text.append(buf, static_cast<std::size_t>(got));
    if (first_line && f.text.find('\n', before) != std::string::npos) break;
  }
  // At the limit: whether the file ends there.
  if (!f.whole && f.text.size() >= limit) {
    // One byte more tells a file of exactly limit bytes, which is whole, from a longer one.
    ssize_t got = 0;
    do got = ::read(fd, buf, 1);
    while (got < 0 && errno == EINTR);
    f.whole = got == 0;
  }
  ::close(fd);
  if (first_line) {
    const std::size_t end = f.text.find('\n');
    if (end != std::string::npos) {
      f.text.erase(end + 1);
    } else if (!f.whole) {
      // No line end within the limit and more to come; a whole file without a line end is kept as
      // its first line.
      f.status = FileStart::too_long;
      f.text.clear();
    }
  } else if (!f.whole) {
    // Drops the line the limit cut through: "ab\ncd" becomes "ab\n", and text without a line end
    // becomes empty.
    const std::size_t end = f.text.rfind('\n');
    f.text.erase(end == std::string::npos ? 0 : end + 1);
  }
  return f;
}

FileKind file_kind(const std::string& path) {
  struct stat st {};
  // stat follows links, so a link counts as its target and a dangling one as missing.
  if (path.find('\0') != std::string::npos || ::stat(path.c_str(), &st) != 0) return FileKind::missing;
  if (S_ISREG(st.st_mode)) return FileKind::regular;
  return S_ISDIR(st.st_mode) ? FileKind::folder : FileKind::other;
}

}  // namespace shared
