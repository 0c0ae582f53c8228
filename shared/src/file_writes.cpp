/*
 * Writes a text in full to a descriptor, resuming after short or interrupted writes, or appends it
 * to a file; both return 0 or the errno of the failure.
 */
#include "shared/file_writes.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace shared {

int write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

int append_to_file(const std::string& path, std::string_view text) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  int error = write_all(fd, text);
  // A close can report a failed write late; an earlier error is kept.
  if (::close(fd) != 0 && error == 0) error = errno;
  return error;
}

}  // namespace shared
