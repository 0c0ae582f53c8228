// A result file that replaces an older one of its name only once it is
// complete: written under a temporary name in the same folder and renamed
// over the old file by commit(). A run that stops before then leaves the
// older file as it was; the temporary file goes with the object.
#pragma once

#include <fstream>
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

  // False when the temporary file could not be made.
  bool is_open() const { return os_.is_open(); }
  std::ostream& stream() { return os_; }
  // Closes the temporary file and renames it to the final name; false
  // when writing or renaming failed (the old file is then unchanged).
  bool commit();

 private:
  std::string path_;
  std::string temp_;
  std::ofstream os_;
  bool committed_ = false;
};

}  // namespace shared
