// The start of a text file read only as far as its reader asks: the first
// record alone, or a bounded start cut after its last whole line; devices
// and pipes refused without being read or waited on.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "shared/file_start.hpp"
#include "support/temp_dir.hpp"

namespace {

using shared::FileStart;

// One row of the table: the text put in the file, the limit and first_line passed to the call,
// then the status, text and whole flag expected back.
struct StartCase {
  const char* name;
  std::string text;
  std::size_t limit;
  bool first_line;
  FileStart::Status status;
  std::string start;
  // True when the returned text reaches the end of the file, even if its last line has no line
  // end. It is compared only for status ok, so its value in a too_long row does not matter.
  bool whole;
};

TEST(FileStart, ReadsOnlyAsFarAsAsked) {
  // With limit 8, the first 8 of the 12 bytes end in "33" without its line end, so the text is cut
  // back to the 6 bytes "11\n22\n". With limit 6 the same two lines are the entire file and whole
  // is true.
  const StartCase cases[] = {
      {"first record", "   5   3 net\n1 2 3\n4 5 6\n", 100, true, FileStart::ok, "   5   3 net\n", false},
      {"first record without a line end", "   5   3", 100, true, FileStart::ok, "   5   3", true},
      {"first record longer than the limit", std::string(50, 'x') + "\n", 20, true, FileStart::too_long, "", false},
      {"whole file within the limit", "a\nb\nc", 100, false, FileStart::ok, "a\nb\nc", true},
      {"cut after the last whole line", "11\n22\n33\n44\n", 8, false, FileStart::ok, "11\n22\n", false},
      {"a file of exactly the limit", "11\n22\n", 6, false, FileStart::ok, "11\n22\n", true},
      {"empty", "", 10, false, FileStart::ok, "", true},
  };
  shared::testing::TempDir dir("file-start");
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.name);
    dir.write("f", c.text);
    const FileStart f = shared::read_file_start(dir.file("f"), c.limit, c.first_line);
    EXPECT_EQ(f.status, c.status);
    EXPECT_EQ(f.text, c.start);
    if (c.status == FileStart::ok) {
      EXPECT_EQ(f.whole, c.whole);
    }
  }
}

TEST(FileStart, RefusesWhatIsNotARegularFile) {
  shared::testing::TempDir dir("file-start");
  // Nobody opens the other end, so a plain blocking open for reading would hang this test instead
  // of failing it.
  ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
  EXPECT_EQ(shared::read_file_start(dir.file("pipe"), 100).status, FileStart::not_regular);
  // Asking for the first line would not bound this read by itself: the device never ends and never
  // yields a line end.
  EXPECT_EQ(shared::read_file_start("/dev/zero", 100, true).status, FileStart::not_regular);
}

// A name that cannot be opened keeps the system's reason: a missing file
// is told from a folder or a path through a file.
TEST(FileStart, AFileThatCannotBeOpenedKeepsTheReason) {
  shared::testing::TempDir dir("file-start");
  dir.write("f", "x\n");
  const struct {
    // A std::string built with its length keeps the null byte inside "a\0b"; as a C string the
    // name would end after "a".
    std::string path;
    int error;
  } cases[] = {
      {dir.file("missing"), ENOENT},
      {dir.path().string(), EISDIR},
      {dir.file("f") + "/g", ENOTDIR},
      {std::string("a\0b", 3), EINVAL},
  };
  for (const auto& c : cases) {
    const FileStart f = shared::read_file_start(c.path, 100);
    // On Linux a folder can be opened read-only, so the EISDIR row needs more than the result of a
    // plain open.
    EXPECT_EQ(f.status, FileStart::cannot_open) << c.path;
    EXPECT_EQ(f.error, c.error) << c.path;
  }
  EXPECT_EQ(shared::read_file_start(dir.file("f"), 100).error, 0);
}

// Links are followed, so each reports the kind of its target, and one whose target does not exist
// counts as missing.
TEST(FileStart, TellsWhatANameIsWithoutOpeningIt) {
  using shared::FileKind;
  shared::testing::TempDir dir("file-start");
  ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
  dir.write("f", "x\n");
  std::filesystem::create_symlink(dir.file("gone"), dir.file("dangling"));
  std::filesystem::create_symlink("/dev/zero", dir.file("zero"));
  std::filesystem::create_symlink(dir.file("f"), dir.file("link"));
  EXPECT_EQ(shared::file_kind(dir.file("pipe")), FileKind::other);
  EXPECT_EQ(shared::file_kind(dir.file("zero")), FileKind::other);
  EXPECT_EQ(shared::file_kind(dir.file("f")), FileKind::regular);
  EXPECT_EQ(shared::file_kind(dir.file("link")), FileKind::regular);
  EXPECT_EQ(shared::file_kind(dir.path().string()), FileKind::folder);
  EXPECT_EQ(shared::file_kind(dir.file("dangling")), FileKind::missing);
  EXPECT_EQ(shared::file_kind(dir.file("missing")), FileKind::missing);
}

}  // namespace
