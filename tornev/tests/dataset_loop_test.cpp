// The data-set loop's bad-case flag: a case whose step fails is abandoned
// after its message and the loop goes on with the next; the flag tells how
// the last case of the deck ended.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "hull_paneling_fixture.hpp"
#include "phases.hpp"
#include "support/deck.hpp"
#include "support/run.hpp"

namespace tornev::test {
namespace {

// A builder's failure writes its one record and hands back the failed
// step, which is all the data-set loop needs to abandon the case.
TEST(CaseFailed, WritesItsRecordAndReturnsTheFailedStep) {
  std::ostringstream os;
  shared::Printer out(os);
  EXPECT_EQ(case_failed(out, "(2a)", "run1", ": error ... cannot go beyond 99 iterations"), Step::failed);
  out.flush();
  EXPECT_EQ(os.str(), "run1: error ... cannot go beyond 99 iterations\n");
}

// The Wigley deck with the forces-and-moments option on and the cases
// given, in a folder of its own where case "bad" finds a forces-and-moments
// file it cannot read.
struct Loop {
  TempDir dir{"tornev"};
  std::istringstream in;
  std::ostringstream out;
  std::unique_ptr<State> state;
  int status = 0;

  explicit Loop(const std::vector<std::string>& cases) {
    const WigleyCase w;
    Deck d = wigley_paneling_deck(w);
    d.netdir = (dir.path() / "nets").string();
    d.outdir = (dir.path() / "cases").string();
    d.set(3, 2, "1");
    d.cases.clear();
    for (const std::string& c : cases) d.add_case(c, {"5.381", "0.0"});
    std::filesystem::create_directories(dir.path() / "cases");
    std::ofstream(dir.path() / "cases" / "bad.fm") << "not a record\n";
    boats::write_network_files(dir.path() / "nets", {{"wigley.hull", boats::wigley_network({}, w.db_i, w.db_j)}});
    in.str(d.text());
    state = std::make_unique<State>(in, out);
    status = execute(*state);
  }
  bool said(const std::string& line) const { return out.str().find(line) != std::string::npos; }
};

TEST(DataSetLoop, AFailedCaseIsAbandonedAndTheNextOneBuilt) {
  Loop l({"bad", "w1"});
  ASSERT_EQ(l.status, 0) << l.out.str();
  EXPECT_TRUE(l.said("bad: error reading .fm file\n")) << l.out.str();
  EXPECT_FALSE(std::filesystem::exists(l.dir.path() / "cases" / "bad.g00"));
  EXPECT_TRUE(l.said("w1: new .gxx file is ")) << l.out.str();
  EXPECT_EQ(l.state->badcas, 0);
}

TEST(DataSetLoop, TheFlagTellsThatTheLastCaseFailed) {
  Loop l({"w1", "bad"});
  ASSERT_EQ(l.status, 0) << l.out.str();
  EXPECT_TRUE(l.said("w1: new .gxx file is ")) << l.out.str();
  EXPECT_TRUE(l.said("bad: error reading .fm file\n")) << l.out.str();
  EXPECT_EQ(l.state->badcas, 1);
}

}  // namespace
}  // namespace tornev::test
