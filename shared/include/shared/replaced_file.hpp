// A result file that replaces an older one of its name only once it is
// complete: written under a temporary name in the same folder and renamed
// over the old file by commit(). A run that stops before then leaves the
// older file as it was; the temporary file goes with the object. The first
// call that fails (the temporary file's open, a write, the close or the
// rename) is kept with its errno, so that a message can give the system's
// reason.
#pragma once

#include <array>
#include <ostream>
#include <streambuf>
#include <string>

namespace shared {

class ReplacedFile {
 public:
  // Creates the temporary file "<path>.<pid>.tmp" (or, when that exists,
  // with a further count), with the permissions a new file gets.
  explicit ReplacedFile(std::string path);
  ~ReplacedFile();
  ReplacedFile(const ReplacedFile&) = delete;
  ReplacedFile& operator=(const ReplacedFile&) = delete;

  // False when the temporary file could not be made, and after commit().
  bool is_open() const { return buffer_.fd >= 0; }
  // The text goes out through a buffer; a write that fails sets the
  // stream's badbit, and nothing more is written.
  std::ostream& stream() { return os_; }
  // Writes what the buffer holds, closes the temporary file and renames it
  // to the final name; false when any of that, or an earlier write, failed
  // (the old file is then unchanged).
  bool commit();
  // The errno of the first call that failed; 0 while none has.
  int error() const { return buffer_.error; }

 private:
  // The temporary file's buffer: written out when full and at commit().
  struct Buffer : std::streambuf {
    Buffer() { setp(data.data(), data.data() + data.size()); }
    int_type overflow(int_type c) override;
    int sync() override;
    int fd = -1;
    int error = 0;
    std::array<char, 1 << 14> data;
  };

  std::string path_;
  std::string temp_;
  Buffer buffer_;
  std::ostream os_{&buffer_};
  bool committed_ = false;
};

}  // namespace shared
