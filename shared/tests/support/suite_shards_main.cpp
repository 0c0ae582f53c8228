// The main of the sharded test binaries. CTest runs a binary as several
// tests; each runs whole test suites, never a part of one: suites share an
// expensive fixture (a pass of the programs, a loop to convergence) through
// a static, and GoogleTest's own sharding, which deals out single tests,
// would run that fixture once in every shard that got one of its tests.
// TEST_SUITE_SHARDS (the count) and TEST_SUITE_SHARD (this one, from 0)
// deal the suites out in turn; a filter given on the command line or in
// GTEST_FILTER takes precedence and runs as asked.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

bool read_count(const char* name, int& value) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return false;
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (*end != '\0' || v < 0 || v > 1000) return false;
  value = static_cast<int>(v);
  return true;
}

// The filter that selects this shard's suites, or "" when no sharding is
// asked (or the request is malformed: then every test runs).
std::string shard_filter() {
  int shards = 0, shard = 0;
  if (!read_count("TEST_SUITE_SHARDS", shards) || !read_count("TEST_SUITE_SHARD", shard)) return "";
  if (shards < 1 || shard >= shards) return "";
  const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
  std::string filter;
  for (int i = shard; i < unit.total_test_suite_count(); i += shards) {
    if (!filter.empty()) filter += ':';
    filter += std::string(unit.GetTestSuite(i)->name()) + ".*";
  }
  // A shard without a suite runs nothing rather than everything.
  return filter.empty() ? std::string("-*") : filter;
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(filter) == "*") {
    const std::string filter = shard_filter();
    if (!filter.empty()) GTEST_FLAG_SET(filter, filter);
  }
  return RUN_ALL_TESTS();
}
