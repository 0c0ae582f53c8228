// The bundled Wigley deck's loop (on its coarser grid) with the built
// solver on one thread and on three: the same passes, the same summary and
// every case file the same bytes (the solver's printed output of each pass
// less its CPU-time lines, the plot files, the free-surface files and the
// forces-and-moments file).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <string>

#include "job_folder.hpp"
#include "support/run.hpp"

namespace queue::test {
namespace {

using shared::testing::read_file;

// The files of the case folder by name, the CPU-time lines of the solver's
// printed output (" <routine> run time = <seconds>") left out.
std::map<std::string, std::string> case_files(const SubmitFolder& f) {
  static const std::regex run_time(R"(\n[^\n]* run time = [^\n]*)");
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(f.path("cases")))
    files[e.path().filename().string()] = std::regex_replace(read_file(e.path()), run_time, "");
  return files;
}

TEST(ThreadsJob, TheWigleyLoopGivesTheSameFilesOnOneThreadAndOnThree) {
  const std::string deck = SubmitFolder::coarse(read_file(fs::path(EXAMPLES_DIR) / "wigley" / "deck"));
  SubmitFolder one, three;
  for (SubmitFolder* f : {&one, &three}) {
    f->use_bundled_example();
    f->write("deck", deck);
  }
  one.env["VASKOR_THREADS"] = "1";
  three.env["VASKOR_THREADS"] = "3";
  const Job a = one.run({"deck"});
  const Job b = three.run({"deck"});
  ASSERT_EQ(a.status, 0) << a.output;
  ASSERT_EQ(b.status, 0) << b.output;
  EXPECT_EQ(one.read("deck.passes/summary"), three.read("deck.passes/summary"));
  const std::map<std::string, std::string> ones = case_files(one), threes = case_files(three);
  EXPECT_TRUE(ones.count("wigley.d01") && ones.count("wigley.t01") && ones.count("wigley.fm"))
      << "the solver's printed output, plot file and forces file came back";
  ASSERT_EQ(ones.size(), threes.size());
  for (const auto& [name, text] : ones) {
    ASSERT_TRUE(threes.count(name)) << name << " is missing on three threads";
    EXPECT_TRUE(threes.at(name) == text) << name << " differs between one thread and three";
  }
}

}  // namespace
}  // namespace queue::test
