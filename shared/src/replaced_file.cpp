/*
 * Writes a file under a temporary name beside its target and renames it over the target on commit,
 * so the path shows the old contents until the new ones are complete. The constructor opens the
 * temporary file, Buffer passes the stream's bytes to it, and without a successful commit() the
 * destructor removes it. A write error sticks in buffer_.error and makes commit() fail.
 */
#include "shared/replaced_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string_view>

#include "shared/file_writes.hpp"

namespace shared {

ReplacedFile::Buffer::int_type ReplacedFile::Buffer::overflow(int_type c) {
  if (sync() != 0) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

int ReplacedFile::Buffer::sync() {
  if (error != 0) return -1;
  const std::string_view held(pbase(), static_cast<std::size_t>(pptr() - pbase()));
  // The pending range is reset before the write, so the bytes of a failed write are not retried.
  setp(data.data(), data.data() + data.size());
  error = fd < 0 ? EBADF : write_all(fd, held);
  return error == 0 ? 0 : -1;
}

ReplacedFile::ReplacedFile(std::string path) : path_(std::move(path)) {
  const std::string stem = path_ + "." + std::to_string(::getpid());
  for (int n = 0; n < 100; ++n) {
    const std::string name = n == 0 ? stem + ".tmp" : stem + "." + std::to_string(n) + ".tmp";
    // O_EXCL refuses a name already in use. The next try adds a number, as in path.123.1.tmp after
    // path.123.tmp.
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      buffer_.error = errno;
      if (errno == EEXIST) continue;
      os_.setstate(std::ios::badbit);
      return;
    }
    buffer_.error = 0;
    buffer_.fd = fd;
    temp_ = name;
    return;
  }
  os_.setstate(std::ios::badbit);
}

ReplacedFile::~ReplacedFile() {
  if (committed_ || temp_.empty()) return;
  if (buffer_.fd >= 0) ::close(buffer_.fd);
  std::remove(temp_.c_str());
}

bool ReplacedFile::commit() {
  if (!is_open()) return false;
  os_.flush();
  const int fd = buffer_.fd;
  // Cleared before the close so that the destructor does not close the descriptor again.
  buffer_.fd = -1;
  if (::close(fd) != 0 && buffer_.error == 0) buffer_.error = errno;
  if (buffer_.error != 0) return false;
  if (std::rename(temp_.c_str(), path_.c_str()) != 0) {
    buffer_.error = errno;
    return false;
  }
  committed_ = true;
  return true;
}

}  // namespace shared
