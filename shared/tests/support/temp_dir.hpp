// Test helpers of every program's tests: a fresh temporary folder for a
// run, and the lines of a text.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace shared::testing {

// A fresh empty folder under the system's temporary folder, removed when the
// object goes. `prefix` begins its name.
class TempDir {
 public:
  explicit TempDir(const std::string& prefix = "test");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }
  void write(const std::string& name, const std::string& text) const;
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }

 private:
  std::filesystem::path path_;
};

// The whole of a file; empty when it cannot be read.
std::string read_file(const std::filesystem::path& path);

// The lines of a text, without their line ends.
std::vector<std::string> lines_of(const std::string& text);

}  // namespace shared::testing
