// The queue's job script submitted with sbatch to a Slurm of one node that
// the test starts on this machine: a deck in a submit folder whose name
// holds a blank converges and its files come back to the case folder; a
// job array sweeps two decks; a job cancelled with scancel while the
// solver runs resumes in the next submission. Where Slurm cannot be
// started the tests fail and say why.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "job_folder.hpp"
#include "local_slurm.hpp"
#include "support/run.hpp"

namespace queue::test {
namespace {

using shared::testing::lines_of;
using tornev::test::in_order;

class SlurmJob : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    why_ = new std::string;
    slurm_ = LocalSlurm::start(*why_).release();
  }
  static void TearDownTestSuite() {
    delete slurm_;
    delete why_;
    slurm_ = nullptr;
  }
  void SetUp() override {
    ASSERT_NE(slurm_, nullptr) << *why_;
    // The job's scratch folder is made in the queue's TMPDIR.
    f.env["TMPDIR"] = f.env.at("SCRATCH_BASE");
    f.env.erase("SCRATCH_BASE");
  }

  // sbatch with its options, the job script and its arguments, in the
  // submit folder.
  Job sbatch(const std::vector<std::string>& options, const std::vector<std::string>& args) {
    std::vector<std::string> argv{"sbatch", "--parsable"};
    argv.insert(argv.end(), options.begin(), options.end());
    argv.push_back(JOB_SCRIPT);
    argv.insert(argv.end(), args.begin(), args.end());
    return slurm_->command(argv, f.dir(), f.env, 240);
  }

  static std::string job_id(const Job& submitted) {
    const std::string first = submitted.output.substr(0, submitted.output.find('\n'));
    return first.substr(0, first.find(';'));
  }

  // The job's own output file (the script's --output=%x-%j.out).
  std::string output_of(const std::string& id) const { return f.read("vaskor-" + id + ".out"); }

  // Every job output file of the submit folder, for a failure's message.
  std::string outputs() const {
    std::string s;
    for (const auto& e : fs::directory_iterator(f.dir()))
      if (e.path().filename().string().rfind("vaskor-", 0) == 0)
        s += "--- " + e.path().filename().string() + "\n" + f.read(e.path().filename().string());
    return s + "--- end of slurmd's log:\n" + shared::testing::read_file(slurm_->folder() / "slurmd.log").substr(0, 4000);
  }

  void write_deck(const std::string& name, const std::string& case_name, const std::string& speed) const {
    Deck d = wigley_deck();
    add_case(d, case_name, speed);
    f.write(name, d.text());
  }

  SubmitFolder f;
  static LocalSlurm* slurm_;
  static std::string* why_;
};

LocalSlurm* SlurmJob::slurm_ = nullptr;
std::string* SlurmJob::why_ = nullptr;

TEST_F(SlurmJob, ConvergesAndCopiesItsFilesBack) {
  write_deck("wigley.deck", "run1", "2.0");
  const Job j = sbatch({"--wait"}, {"wigley.deck"});
  ASSERT_EQ(j.status, 0) << j.output << outputs();
  const std::string out = output_of(job_id(j));
  EXPECT_EQ(in_order(lines_of(out), {"deck wigley.deck: a new loop in " + fs::canonical(f.dir()).string(),
                                     "pass 1: tornev", "pass 1: case block 1 of 1", "pass 2: tornev",
                                     "pass 3: the case list is empty", "summary of wigley.deck",
                                     "run1: converged in pass 3", "all 1 cases converged"}),
            "")
      << out;
  EXPECT_EQ(f.read("cases/run1.d01"), "solver output\n");
  EXPECT_EQ(f.read("cases/run1.t01"), "plot\n");
  EXPECT_EQ(lines_of(f.read("cases/run1.fm")).size(), 7u + 2u * 7u);
  // The job's scratch folder was its own, in the queue's TMPDIR, and is gone.
  const std::string scratch = out.substr(out.find("scratch folder ") + 15, out.find('\n', out.find("scratch folder ")) -
                                                                             out.find("scratch folder ") - 15);
  EXPECT_EQ(scratch.rfind(f.env.at("TMPDIR") + "/vaskor.", 0), 0u) << out;
  EXPECT_FALSE(fs::exists(scratch));
}

TEST_F(SlurmJob, AJobArraySweepsTwoDecks) {
  write_deck("speed 2.deck", "run2.0", "2.0");
  write_deck("speed 2.5.deck", "run2.5", "2.5");
  f.write("decks", "speed 2.deck\nspeed 2.5.deck\n");
  const Job j = sbatch({"--wait", "--array=1-2"}, {"--decks", "decks"});
  ASSERT_EQ(j.status, 0) << j.output << outputs();
  EXPECT_EQ(f.read("speed 2.deck.passes/summary"),
            "summary of speed 2.deck\nrun2.0: converged in pass 3\nall 1 cases converged\n");
  EXPECT_EQ(f.read("speed 2.5.deck.passes/summary"),
            "summary of speed 2.5.deck\nrun2.5: converged in pass 3\nall 1 cases converged\n");
  EXPECT_EQ(f.read("cases/run2.0.t01"), "plot\n");
  EXPECT_EQ(f.read("cases/run2.5.t01"), "plot\n");
}

TEST_F(SlurmJob, ACancelledJobResumesInTheNextSubmission) {
  write_deck("wigley.deck", "run1", "2.0");
  f.env["HOLD_RUN"] = "2";  // the solver of pass 2 runs until cancelled
  const Job submitted = sbatch({}, {"wigley.deck"});
  ASSERT_EQ(submitted.status, 0) << submitted.output;
  const std::string id = job_id(submitted);
  ASSERT_TRUE(f.await("solver.holding", 180)) << outputs();
  EXPECT_EQ(slurm_->command({"scancel", id}, f.dir()).status, 0);
  ASSERT_TRUE(slurm_->gone(id)) << outputs();
  EXPECT_NE(output_of(id).find("cancelled; the next submission of wigley.deck resumes at 2 script 0"),
            std::string::npos)
      << outputs();
  EXPECT_EQ(f.read("wigley.deck.passes/state"), "2 script 0\n");

  f.env.erase("HOLD_RUN");
  const Job j = sbatch({"--wait"}, {"wigley.deck"});
  ASSERT_EQ(j.status, 0) << j.output << outputs();
  const std::string out = output_of(job_id(j));
  EXPECT_NE(out.find("deck wigley.deck: resuming at pass 2 (script 0)\n"), std::string::npos) << out;
  EXPECT_NE(out.find("run1: converged in pass 3\nall 1 cases converged\n"), std::string::npos) << out;
  EXPECT_EQ(lines_of(f.read("cases/run1.fm")).size(), 7u + 2u * 7u);
}

}  // namespace
}  // namespace queue::test
