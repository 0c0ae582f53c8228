// The database network files as written: first record, freeboard field,
// points that a free-format read takes back bit for bit, and the folder
// writer's errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "network_reading.hpp"
#include "sample_boats.hpp"
#include "temp_folder.hpp"

namespace boats::test {
namespace {

// Checks the text form of network files in both directions: networks are written to strings, read
// back and compared, or matched against a literal layout, and the folder writer is then run
// against real directories. The format tests take their networks from one shared list of sample
// boats, so they cover hulls, foils, bulb and wings alike. Folder tests work in a fresh temporary
// directory, and the failure cases look for the offending path in the exception text.
std::string file_type(const std::string& name) { return name.substr(name.find('.') + 1); }

TEST(NetworkFiles, EveryFileReadsBackExactly) {
  for (const NetworkFile& f : all_files()) {
    SCOPED_TRACE(f.name);
    const Network& n = f.network;
    const ReadNetwork r = read_network_text(network_text(n), f.name);
    EXPECT_EQ(r.imax, n.imax());
    EXPECT_EQ(r.jmax, n.jmax());
    EXPECT_EQ(r.description, n.description);
    for (int j = 1; j <= n.jmax(); ++j)
      for (int i = 1; i <= n.imax(); ++i) {
        const Vec3 p = r.point(i, j);
        // The reader keeps floats and point() widens them to double, so casting back loses nothing
        // and exact equality is fair. It holds because nine significant digits are enough to
        // recover any float.
        ASSERT_EQ(static_cast<float>(p.x), n.x(i, j)) << i << "," << j;
        ASSERT_EQ(static_cast<float>(p.y), n.y(i, j)) << i << "," << j;
        ASSERT_EQ(static_cast<float>(p.z), n.z(i, j)) << i << "," << j;
      }
  }
}

TEST(NetworkFiles, FirstRecordColumns) {
  for (const NetworkFile& f : all_files()) {
    SCOPED_TRACE(f.name);
    const ReadNetwork r = read_network_text(network_text(f.network), f.name);
    const std::string& rec = r.first_record;
    // Twenty columns of fields plus at least one character of description; stopping here also
    // keeps the substr calls below from throwing on a short record.
    ASSERT_GE(rec.size(), 21u);
    EXPECT_EQ(rec.substr(0, 5), shared::fmt("(i5)", f.network.imax()).substr(0, 5));
    EXPECT_EQ(rec.substr(5, 5), shared::fmt("(i5)", f.network.jmax()).substr(0, 5));
    EXPECT_EQ(rec.substr(15, 5), "     ");
    EXPECT_EQ(rec.substr(20), f.network.description);
    // The 20 leading columns plus the longest description a Network accepts, 60 characters, come
    // to exactly 80.
    EXPECT_LE(rec.size(), 80u);
    if (file_type(f.name) == "hull") {
      // The deck edge j = 1 is the freeboard line.
      EXPECT_EQ(rec.substr(10, 5), "    1");
      EXPECT_EQ(r.freeboard, 1);
    } else {
      EXPECT_EQ(rec.substr(10, 5), "     ");
      // A blank integer field reads as zero, so files without the freeboard mark need no special
      // case.
      EXPECT_EQ(r.freeboard, 0);
    }
  }
}

TEST(NetworkFiles, OnePointPerRecordIFastest) {
  Network n("three by two", 3, 2);
  for (int j = 1; j <= 2; ++j)
    for (int i = 1; i <= 3; ++i) n.set(i, j, {10.0 * i + j, -0.5 * i, 1.0e-3 * j});
  const std::string text = network_text(n);
  EXPECT_EQ(text,
            "    3    2          three by two\n"
            "  1.10000000E+01 -5.00000000E-01  1.00000005E-03\n"
            "  2.10000000E+01 -1.00000000E+00  1.00000005E-03\n"
            "  3.10000000E+01 -1.50000000E+00  1.00000005E-03\n"
            "  1.20000000E+01 -5.00000000E-01  2.00000009E-03\n"
            "  2.20000000E+01 -1.00000000E+00  2.00000009E-03\n"
            "  3.20000000E+01 -1.50000000E+00  2.00000009E-03\n");
}

TEST(NetworkFiles, BadNetworksAreRefused) {
  EXPECT_THROW(Network(std::string(61, 'x'), 2, 2), std::invalid_argument);
  EXPECT_NO_THROW(Network(std::string(60, 'x'), 2, 2));
  EXPECT_THROW(Network("empty", 0, 3), std::invalid_argument);
  EXPECT_THROW(Network("empty", 3, -1), std::invalid_argument);
}

using FolderTest = TempFolderTest;

TEST_F(FolderTest, WritesEveryFileMakingTheFolder) {
  // Two missing levels, so the writer has to create parents as well as the last folder.
  const std::filesystem::path folder = dir_ / "new" / "boat";
  write_network_files(folder, sample_yacht().files);
  for (const NetworkFile& f : sample_yacht().files) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(file_text(folder / f.name), network_text(f.network));
  }
}

TEST_F(FolderTest, AFolderThatCannotBeMadeNamesItsPath) {
  // The temporary stream closes at the end of this statement, so the file exists before the writer
  // tries to make a folder beneath it.
  std::ofstream(dir_ / "plain") << "a file, not a folder\n";
  try {
    write_network_files(dir_ / "plain" / "boat", {{"wigley.hull", wigley_network()}});
    // Reached only if nothing was thrown; without it a silent success would pass the test.
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find((dir_ / "plain" / "boat").string()), std::string::npos) << e.what();
  }
}

TEST_F(FolderTest, AFileThatCannotBeWrittenNamesItsPath) {
  std::filesystem::create_directory(dir_ / "wigley.hull");  // a folder in the file's place
  try {
    write_network_files(dir_, {{"wigley.hull", wigley_network()}});
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    // The search is for the full path of the file, so a message naming only the folder would not
    // do.
    EXPECT_NE(std::string(e.what()).find((dir_ / "wigley.hull").string()), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace boats::test
