// A result file that replaces an older one only once complete: the old
// file stays as it was until commit, a file given up leaves no trace, and
// a committed one has the permissions of a new file. A file that cannot be
// made, written whole or put in place keeps the errno of the call that
// failed; so does an append.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "shared/file_writes.hpp"
#include "shared/replaced_file.hpp"
#include "support/file_size_limit.hpp"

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
  EXPECT_EQ(f.error(), ENOENT);
  f.stream() << "lost";
  EXPECT_FALSE(f.stream());
  EXPECT_FALSE(f.commit());
  EXPECT_EQ(f.error(), ENOENT);
}

// A file that fails on its way: where it fails, and the errno kept. The
// older file stays as it was and no temporary is left.
struct Failing {
  const char* name;
  std::size_t bytes;  // written in all
  bool bad_before_commit;  // the stream went bad at a write before commit()
  int error;
  bool folder_in_the_way = false;  // a folder holds the final name, else an older file
};

void PrintTo(const Failing& c, std::ostream* os) { *os << c.name; }

class ReplacedFileFailing : public ::testing::TestWithParam<Failing> {};

TEST_P(ReplacedFileFailing, KeepsTheErrnoOfTheFailingCall) {
  const Failing& c = GetParam();
  Folder d;
  const fs::path name = d.path / "tecout";
  if (c.folder_in_the_way)
    fs::create_directories(name / "in the way");
  else
    std::ofstream(name) << "old\n";
  const int files = d.files();
  bool bad = false, committed = true;
  int error = 0;
  {
    // Beyond 4096 bytes a file cannot grow (as a full disk takes no more).
    shared::testing::FileSizeLimit limit(4096);
    shared::ReplacedFile f(name.string());
    ASSERT_TRUE(f.is_open());
    f.stream() << std::string(c.bytes, 'x');
    bad = !f.stream();
    committed = f.commit();
    error = f.error();
  }
  EXPECT_EQ(bad, c.bad_before_commit);
  EXPECT_FALSE(committed);
  EXPECT_EQ(error, c.error);
  if (c.folder_in_the_way)
    EXPECT_TRUE(fs::is_directory(name / "in the way"));
  else
    EXPECT_EQ(d.read("tecout"), "old\n");
  EXPECT_EQ(d.files(), files);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplacedFileFailing,
    ::testing::Values(
        // Held in the buffer until commit() writes it out.
        Failing{"AtTheLastBytes", 5000, false, EFBIG},
        // More than the buffer holds: the write before commit() fails.
        Failing{"AtAWrite", 1 << 20, true, EFBIG},
        Failing{"AtTheRenameOntoAFolder", 10, false, EISDIR, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AppendToFile, CreatesAndAppends) {
  Folder d;
  const std::string name = (d.path / "fm").string();
  EXPECT_EQ(shared::append_to_file(name, ""), 0);
  EXPECT_EQ(d.read("fm"), "");
  EXPECT_EQ(shared::append_to_file(name, "head\n"), 0);
  EXPECT_EQ(shared::append_to_file(name, "record\n"), 0);
  EXPECT_EQ(d.read("fm"), "head\nrecord\n");
}

// The errno of the call that failed: the open, or the write on a full disk
// (/dev/full takes no byte: ENOSPC, for root too).
TEST(AppendToFile, KeepsTheErrnoOfTheFailingCall) {
  EXPECT_EQ(shared::append_to_file("/nonexistent-folder-of-the-test/fm", "x"), ENOENT);
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  EXPECT_EQ(shared::append_to_file("/dev/full", "record\n"), ENOSPC);
  EXPECT_EQ(shared::append_to_file("/dev/full", ""), 0);
}

}  // namespace
