// A folder on a file system of its own, a few pages large, that a test
// fills on cue: what a program writes there next fails as on a full disk.
// It is a tmpfs mounted on the folder (which needs root: available() says
// why not), unmounted when the object goes. Files already in the folder
// are kept: they are moved aside and copied onto the new file system.
#pragma once

#include <filesystem>
#include <string>

namespace tornev::test {

class SmallDisk {
 public:
  explicit SmallDisk(std::filesystem::path folder, std::size_t bytes = 1 << 20);
  ~SmallDisk();
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  // Empty when the folder is mounted; else why it is not.
  const std::string& why_not() const { return why_; }
  bool available() const { return why_.empty(); }

  // Writes a filler file until the file system is full.
  void fill() const;
  // Removes the filler: the room is back.
  void free() const;
  // Gives back the last `bytes` of the filler (whole pages of it).
  void free_bytes(std::size_t bytes) const;

 private:
  std::filesystem::path folder_;
  std::string why_;
};

}  // namespace tornev::test
