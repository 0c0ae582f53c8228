#include "shared/replaced_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace shared {

ReplacedFile::ReplacedFile(std::string path) : path_(std::move(path)) {
  const std::string stem = path_ + "." + std::to_string(::getpid());
  for (int n = 0; n < 100; ++n) {
    const std::string name = n == 0 ? stem + ".tmp" : stem + "." + std::to_string(n) + ".tmp";
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return;
    }
    ::close(fd);
    temp_ = name;
    os_.open(temp_, std::ios::binary | std::ios::trunc);
    return;
  }
}

ReplacedFile::~ReplacedFile() {
  if (committed_ || temp_.empty()) return;
  if (os_.is_open()) os_.close();
  std::remove(temp_.c_str());
}

bool ReplacedFile::commit() {
  if (!os_.is_open()) return false;
  os_.close();
  if (!os_) return false;
  if (std::rename(temp_.c_str(), path_.c_str()) != 0) return false;
  committed_ = true;
  return true;
}

}  // namespace shared
