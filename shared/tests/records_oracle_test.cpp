// The formatted writer against gfortran on pseudo-random values: the build
// compiles tests/oracle/random_oracle.f90 when gfortran is found, this test
// runs it and prints every value again through the same format. Without
// gfortran the test is skipped.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "shared/records.hpp"

namespace {

#ifdef SHARED_RECORDS_ORACLE

// One line of the oracle: "f 3F800000 (f10.5) |   1.00000|".
std::string reprint(const std::string& line) {
  const std::size_t sp1 = line.find(' ', 2);
  const std::size_t sp2 = line.find(' ', sp1 + 1);
  const std::string value = line.substr(2, sp1 - 2);
  const std::string format = line.substr(sp1 + 1, sp2 - sp1 - 1);
  std::string out;
  if (line[0] == 'f')
    out = shared::fmt(format, std::bit_cast<float>(static_cast<std::uint32_t>(std::stoul(value, nullptr, 16))));
  else if (line[0] == 'd')
    out = shared::fmt(format, std::bit_cast<double>(static_cast<std::uint64_t>(std::stoull(value, nullptr, 16))));
  else
    out = shared::fmt(format, std::stoi(value));
  if (!out.empty()) out.pop_back();  // the record's '\n'
  return line.substr(0, sp2 + 1) + "|" + out + "|";
}

TEST(RecordsOracle, RandomValuesPrintAsGfortran) {
  const std::string command = std::string("'") + SHARED_RECORDS_ORACLE + "'";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  ASSERT_NE(pipe, nullptr) << "cannot run " << SHARED_RECORDS_ORACLE;
  char buf[256];
  int lines = 0;
  int wrong = 0;
  while (std::fgets(buf, sizeof buf, pipe.get()) != nullptr) {
    std::string line(buf);
    if (!line.empty() && line.back() == '\n') line.pop_back();
    ++lines;
    const std::string mine = reprint(line);
    if (mine != line && ++wrong <= 20) ADD_FAILURE() << "gfortran: " << line << "\nrecords:  " << mine;
  }
  EXPECT_EQ(wrong, 0) << "of " << lines << " values";
  EXPECT_GT(lines, 20000);
}

#else

TEST(RecordsOracle, RandomValuesPrintAsGfortran) {
  GTEST_SKIP() << "gfortran was not found when the build was configured";
}

#endif

}  // namespace
