/*
 * Mounts a tmpfs over a folder and steers how full it is through one filler file. The folder's own
 * files pass through a sibling ending in .aside on the way in and out, because a mount hides what
 * lies beneath it.
 */
#include "support/small_disk.hpp"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace tornev::test {

namespace fs = std::filesystem;

namespace {

const char* const kFiller = ".filler";

}  // namespace

SmallDisk::SmallDisk(fs::path folder, std::size_t bytes) : folder_(std::move(folder)) {
  fs::create_directories(folder_);
  const fs::path aside = folder_.string() + ".aside";
  fs::remove_all(aside);
  fs::rename(folder_, aside);
  fs::create_directory(folder_);
  const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
  if (::mount("tmpfs", folder_.c_str(), "tmpfs", 0, options.c_str()) != 0) {
    why_ = std::string("a tmpfs cannot be mounted here (it needs root): ") + std::strerror(errno);
    // The empty folder makes way so that the rename restores the original one.
    fs::remove(folder_);
    fs::rename(aside, folder_);
    return;
  }
  fs::copy(aside, folder_, fs::copy_options::recursive);
  fs::remove_all(aside);
}

SmallDisk::~SmallDisk() {
  if (!available()) return;
  // The files are kept past the mount, for a test that reads them after.
  const fs::path aside = folder_.string() + ".aside";
  std::error_code ec;
  // The filler goes first, or it would be copied out with the test's files.
  free();
  fs::remove_all(aside, ec);
  fs::copy(folder_, aside, fs::copy_options::recursive, ec);
  ::umount2(folder_.c_str(), MNT_DETACH);
  fs::remove_all(folder_, ec);
  fs::rename(aside, folder_, ec);
}

void SmallDisk::fill() const {
  // Appending lets a second fill carry on from a filler that free_bytes has shortened.
  const int fd = ::open((folder_ / kFiller).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return;
  const std::vector<char> page(4096, 'x');
  while (::write(fd, page.data(), page.size()) > 0) {
  }
  // The last bytes of the last page.
  while (::write(fd, page.data(), 1) > 0) {
  }
  ::close(fd);
}

void SmallDisk::free_bytes(std::size_t bytes) const {
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(folder_ / kFiller, ec);
  // The sizes are unsigned, so a request beyond the filler's size is cut to 0 instead of wrapping:
  // 10000 less 4096 leaves 5904.
  if (!ec) fs::resize_file(folder_ / kFiller, size > bytes ? size - bytes : 0, ec);
}

void SmallDisk::free() const {
  std::error_code ec;
  fs::remove(folder_ / kFiller, ec);
}

}  // namespace tornev::test
