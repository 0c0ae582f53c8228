// The record as a shared folder and a careless hand would treat it: one
// job a deck whatever name the deck goes by, also when its record is
// removed while it runs; a job killed outright whose programs end with it,
// so that a submission at once ends as a job never cut; no write through
// a link, in the record or among the case files; and the case files of an
// edited deck set aside inside its old record wherever its case folder
// lies, never made for files that tornev refuses.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <thread>

#include "job_folder.hpp"
#include "one_case_job.hpp"
#include "support/run.hpp"

namespace queue::test {
namespace {

using shared::testing::lines_of;
using shared::testing::read_file;

// -------------------------------------------------------- one job a deck

class RecordSafety : public OneCaseJob {};

// A hard link is another name of the deck file: it finds the lock of the
// job that runs the deck, as a symbolic link does.
TEST_F(RecordSafety, AHardLinkToTheDeckFindsTheLockOfItsJob) {
  fs::create_hard_link(f.path("wigley.deck"), f.path("linked.deck"));
  f.env["HOLD_RUN"] = "2";
  const pid_t pid = f.start({"wigley.deck"}, "first.out");
  ASSERT_TRUE(f.await("solver.holding")) << f.read("first.out");
  const Job second = f.run({"linked.deck"});
  EXPECT_EQ(second.status, 2) << second.output;
  EXPECT_NE(second.output.find("error: another job runs the deck linked.deck now"), std::string::npos)
      << second.output;
  EXPECT_FALSE(f.exists("linked.deck.passes"));
  kill(-pid, SIGTERM);
  EXPECT_EQ(f.wait(pid, "first.out").status, 143);
}

// The record removed while the job runs (as one runs a deck anew): a
// second submission is still refused, the deck's lock being the deck's;
// the first job stops at its next write without writing into the folder
// of that name, and, the first job gone and its case files removed too
// (as a deck is run anew from flat water), the next submission runs a new
// loop to a converged end.
TEST_F(RecordSafety, ARecordRemovedWhileItsJobRunsIsWrittenNoMore) {
  f.env["HOLD_RUN"] = "2";
  const pid_t pid = f.start({"wigley.deck"}, "first.out");
  ASSERT_TRUE(f.await("solver.holding")) << f.read("first.out");
  fs::remove_all(f.path("wigley.deck.passes"));
  const Job second = f.run({"wigley.deck"});
  EXPECT_EQ(second.status, 2) << second.output;
  EXPECT_NE(second.output.find("error: another job runs the deck wigley.deck now"), std::string::npos)
      << second.output;
  EXPECT_FALSE(f.exists("wigley.deck.passes"));
  f.write("solver.release", "");  // the held solver fails, and the job records its block
  const Job first = f.wait(pid, "first.out");
  EXPECT_EQ(first.status, 2) << first.output;
  EXPECT_NE(first.output.find("error: the record wigley.deck.passes/ was removed or replaced while the job ran: the "
                              "job stops without writing to it"),
            std::string::npos)
      << first.output;
  EXPECT_FALSE(f.exists("wigley.deck.passes"));
  fs::remove(f.path("solver.release"));
  f.env.erase("HOLD_RUN");
  for (const auto& e : fs::directory_iterator(f.path("cases"))) fs::remove(e.path());
  const Job j = f.run({"wigley.deck"});
  EXPECT_EQ(j.status, 0) << j.output;
  EXPECT_NE(j.output.find("deck wigley.deck: a new loop in "), std::string::npos) << j.output;
  EXPECT_EQ(f.read("cases/run1.fm"), reference_fm());
}

// A state that the record's files do not bear out (the files of the pass
// it names gone, as when a second job wrote its state into a record made
// anew): the job says what it found and how to run the deck anew, and
// does not resume.
TEST_F(RecordSafety, AStateItsFilesDoNotBearIsNotResumed) {
  f.env["MAX_PASSES"] = "1";
  ASSERT_EQ(f.run({"wigley.deck"}).status, 1);
  f.env.erase("MAX_PASSES");
  f.write("wigley.deck.passes/state", "3 script 1\n");
  const Job j = f.run({"wigley.deck"});
  EXPECT_EQ(j.status, 2) << j.output;
  EXPECT_NE(j.output.find("error: deck wigley.deck: its record wigley.deck.passes/ is damaged, its state (3 script 1) "
                          "and its files disagree: the record's file wigley.deck.passes/tornev.2.out is missing; "),
            std::string::npos)
      << j.output;
  EXPECT_NE(j.output.find("; remove the record (rm -r wigley.deck.passes/) to run the deck anew\n"), std::string::npos)
      << j.output;
  EXPECT_EQ(j.output.find("pass 3"), std::string::npos) << j.output;
}

// What a tornev killed while it wrote a case file left beside it (its
// temporary, named after the file and its pid) is removed before the next
// pass's tornev, so a killed and resubmitted job leaves the case folder as
// an uncut run does; a temporary of a process that still runs (another
// deck's tornev writing a case of the same name) is left alone.
TEST_F(RecordSafety, TemporariesOfAKilledTornevAreRemovedAndALiveOnesKept) {
  pid_t gone = 4194303;
  while (gone > 1 && (kill(gone, 0) == 0 || errno != ESRCH)) --gone;
  const std::string stale[] = {"cases/run1.g01." + std::to_string(gone) + ".tmp",
                               "cases/run1.fm." + std::to_string(gone) + ".3.tmp"};
  const std::string live = "cases/run1.g01." + std::to_string(getpid()) + ".tmp";
  const std::string other = "cases/run1.x01." + std::to_string(gone) + ".tmp";  // no file of the loop's
  for (const std::string& name : stale) f.write(name, "half a case file");
  f.write(live, "being written");
  f.write(other, "the user's");
  const Job j = f.run({"wigley.deck"});
  EXPECT_EQ(j.status, 0) << j.output;
  for (const std::string& name : stale) EXPECT_FALSE(f.exists(name)) << name;
  EXPECT_TRUE(f.exists(live));
  EXPECT_TRUE(f.exists(other));
  EXPECT_EQ(f.read("cases/run1.fm"), reference_fm());
}

// --------------------------------------------- a job killed outright

// Three cases, the loop's own process killed alone (SIGKILL, as an
// out-of-memory kill or a user's kill -9 takes it) at moments spread over
// an uncut run, and the deck submitted again at once: tornev, the case
// block's shell and the solver (which takes its time here, as a real one
// does) end with the loop, the submission waits for any that has not yet,
// and it ends with the uncut run's case files byte for byte.
TEST(RecordSafetyKill, ALoopKilledAloneAndSubmittedAtOnceEndsAsAnUncutRun) {
  const auto deck = [] {
    Deck d = wigley_deck();
    add_case(d, "run1", "2.0");
    add_case(d, "run2", "2.2");
    d.add_case("run3", {"2.4", "0.", "0.", "0.", "0.", "0.1", "0.5"});
    return d.text();
  };
  const auto files_of = [](const SubmitFolder& f) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(f.path("cases"))) files[e.path().filename()] = read_file(e.path());
    return files;
  };
  SubmitFolder ref;
  ref.env["SOLVER_SECONDS"] = "0.2";
  ref.write("wigley.deck", deck());
  const auto start = std::chrono::steady_clock::now();
  const Job uncut = ref.run({"wigley.deck"});
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ASSERT_EQ(uncut.status, 0) << uncut.output;
  const std::map<std::string, std::string> reference = files_of(ref);

  for (const double at : {0.06, 0.18, 0.3, 0.42, 0.54, 0.66, 0.78, 0.9}) {
    SubmitFolder f;
    f.env["SOLVER_SECONDS"] = "0.2";
    f.write("wigley.deck", deck());
    const pid_t pid = f.start({"wigley.deck"}, "first.out");
    std::this_thread::sleep_for(std::chrono::duration<double>(at * seconds));
    kill(pid, SIGKILL);
    const Job cut = f.wait(pid, "first.out");
    const Job j = f.run({"wigley.deck"});
    ASSERT_EQ(j.status, 0) << "killed at " << at << " of the run (status " << cut.status << ")\n" << cut.output
                           << j.output;
    EXPECT_EQ(files_of(f), reference) << "killed at " << at << " of the run\n" << cut.output << j.output;
  }
}

// ------------------------------------------------------- no write through a link

// A link planted in the record, or among a case's files, pointing to a
// file of someone else's: the job refuses it by name before it writes
// anything, and the file it points to is left as it was.
struct PlantedLink {
  const char* label;
  const char* name;     // in the submit folder
  bool in_record;       // planted in an ended record, else before the first run
  bool hard = false;    // a hard link, else a symbolic one
  const char* refused;  // what the job's message says of it
};

void PrintTo(const PlantedLink& l, std::ostream* os) { *os << l.label; }

class RecordLinks : public OneCaseJob, public ::testing::WithParamInterface<PlantedLink> {};

TEST_P(RecordLinks, AreRefusedAndTheFileTheyNameIsLeftAlone) {
  const PlantedLink& l = GetParam();
  const fs::path victim = f.path("../victim");
  f.write("../victim", "someone else's file\n");
  if (l.in_record) {
    f.env["MAX_PASSES"] = "1";
    ASSERT_EQ(f.run({"wigley.deck"}).status, 1);
    f.env.erase("MAX_PASSES");
    fs::remove(f.path(l.name));
  }
  if (l.hard)
    fs::create_hard_link(victim, f.path(l.name));
  else
    fs::create_symlink(victim, f.path(l.name));
  const Job j = f.run({"wigley.deck"});
  EXPECT_EQ(j.status, 2) << j.output;
  EXPECT_NE(j.output.find(std::string("error: ") + l.refused), std::string::npos) << j.output;
  EXPECT_EQ(read_file(victim), "someone else's file\n");
  EXPECT_EQ(j.output.find("pass 1: tornev"), std::string::npos) << j.output;
}

INSTANTIATE_TEST_SUITE_P(
    Planted, RecordLinks,
    ::testing::Values(
        PlantedLink{"ARecordOutput", "wigley.deck.passes/tornev.1.out", true, false,
                    "the record's file wigley.deck.passes/tornev.1.out is a link"},
        PlantedLink{"ARecordTemporary", "wigley.deck.passes/summary.new", true, false,
                    "the record's file wigley.deck.passes/summary.new is a link"},
        PlantedLink{"ARunScriptTemporary", "wigley.deck.passes/vaskor.1.exec.new", true, false,
                    "the record's file wigley.deck.passes/vaskor.1.exec.new is a link"},
        PlantedLink{"TheForcesFile", "cases/run1.fm", false, false, "the case file cases/run1.fm is a link to "},
        PlantedLink{"AFileTheBlockCopiesBack", "cases/run1.d01", false, false,
                    "the case file cases/run1.d01 is a link to "},
        PlantedLink{"AHardLinkedForcesFile", "cases/run1.fm", false, true,
                    "the case file cases/run1.fm is a hard link"}),
    [](const auto& info) { return std::string(info.param.label); });

// ----------------------------------------------- an edited deck set aside

// The case folder two folders up from the submit folder: the edited
// deck's old case files go into the old record, under their absolute
// path, not over what the folder of that name beside the deck holds.
TEST(RecordSafetyAside, TheCaseFilesOfAnEditedDeckStayInsideItsOldRecord) {
  SubmitFolder f;
  fs::create_directories(f.path("a/b"));
  fs::create_directories(f.path("c"));
  f.cwd = f.path("a/b");
  const auto deck = [](const std::string& speed) {
    Deck d = wigley_deck();
    d.netdir = "../../nets";
    d.outdir = "../../c";
    add_case(d, "run1", speed);
    return d.text();
  };
  f.write("a/b/wigley.deck", deck("2.0"));
  ASSERT_EQ(f.run({"wigley.deck"}).status, 0);
  const std::string fm = f.read("c/run1.fm");
  f.write("a/b/wigley.deck", deck("2.5"));
  const Job j = f.run({"wigley.deck"});
  EXPECT_EQ(j.status, 0) << j.output;
  EXPECT_NE(j.output.find("it is kept in wigley.deck.passes.previous/ with the case files of its loop (3)"),
            std::string::npos)
      << j.output;
  const fs::path kept = f.path("a/b/wigley.deck.passes.previous/case files") /
                        fs::canonical(f.path("c")).relative_path() / "run1.fm";
  EXPECT_EQ(read_file(kept), fm) << kept;
  EXPECT_FALSE(f.exists("a/b/c"));
  EXPECT_NE(f.read("c/run1.fm"), fm);
}

// A case folder whose case files tornev would refuse, their paths longer
// than it holds (the forces file's name fits, the solver input's by one
// character not): the job refuses the deck before it makes the folder.
TEST(RecordSafetyDeck, NoCaseFolderIsMadeForCaseFilesTornevRefuses) {
  SubmitFolder f;
  Deck d = wigley_deck();
  d.outdir = "cases/" + std::string(242, 'd');  // "<outdir>/run1.fm" is 256 characters
  add_case(d, "run1", "2.0");
  f.write("wigley.deck", d.text());
  const Job j = f.run({"wigley.deck"});
  EXPECT_EQ(j.status, 2) << j.output;
  EXPECT_NE(j.output.find("error: tornev cannot read the deck wigley.deck: error ... path longer than 256 characters: " +
                          d.outdir + "/run1.g00"),
            std::string::npos)
      << j.output;
  EXPECT_FALSE(f.exists(d.outdir));
}

}  // namespace
}  // namespace queue::test
