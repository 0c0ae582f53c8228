// A result file that replaces an older one only once complete: the old
// file stays as it was until commit, a file given up leaves no trace, and
// a committed one has the permissions of a new file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "shared/replaced_file.hpp"

namespace {

namespace fs = std::filesystem;

struct Folder {
  Folder() : path(fs::temp_directory_path() / ("replaced-file-" + std::to_string(::getpid()))) {
    fs::remove_all(path);
    fs::create_directory(path);
  }
  ~Folder() { fs::remove_all(path); }
  std::string read(const std::string& name) const {
    std::ifstream f(path / name, std::ios::binary);
    std::ostringstream ss;
    ss << f.rdbuf();
    return ss.str();
  }
  int files() const { return static_cast<int>(std::distance(fs::directory_iterator(path), fs::directory_iterator())); }
  fs::path path;
};

TEST(ReplacedFile, OldFileStaysUntilCommit) {
  Folder d;
  const std::string name = (d.path / "tecout").string();
  std::ofstream(name) << "old\n";
  {
    shared::ReplacedFile f(name);
    ASSERT_TRUE(f.is_open());
    f.stream() << "new, ";
    EXPECT_EQ(d.read("tecout"), "old\n");
    EXPECT_EQ(d.files(), 2);
    f.stream() << "complete\n";
    EXPECT_TRUE(f.commit());
  }
  EXPECT_EQ(d.read("tecout"), "new, complete\n");
  EXPECT_EQ(d.files(), 1);
  struct stat st {};
  ASSERT_EQ(::stat(name.c_str(), &st), 0);
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
}

TEST(ReplacedFile, GivenUpLeavesTheOldFileAndNoTemporary) {
  Folder d;
  const std::string name = (d.path / "scnout").string();
  std::ofstream(name) << "old\n";
  {
    shared::ReplacedFile f(name);
    f.stream() << "half";
  }
  EXPECT_EQ(d.read("scnout"), "old\n");
  EXPECT_EQ(d.files(), 1);
  // Without an old file nothing at all is left.
  { shared::ReplacedFile f((d.path / "spanload").string()); }
  EXPECT_EQ(d.files(), 1);
}

TEST(ReplacedFile, NoFolderNoFile) {
  shared::ReplacedFile f("/nonexistent-folder-of-the-test/tecout");
  EXPECT_FALSE(f.is_open());
  EXPECT_FALSE(f.commit());
}

}  // namespace
