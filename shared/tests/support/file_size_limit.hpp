// A limit on the size of the files this process writes, while the object
// lives: a write past it fails (SIGXFSZ is ignored meanwhile), as on a full
// disk, so that a test can see what a writer does when its file cannot be
// written whole.
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace shared::testing {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit small = old_;
    small.rlim_cur = bytes;
    signal_ = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, signal_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  void (*signal_)(int) = SIG_DFL;
};

}  // namespace shared::testing
