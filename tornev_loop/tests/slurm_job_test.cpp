// The queue's job script submitted with sbatch to a Slurm of one node that
// the test starts on this machine: the bundled iterated example, in a
// submit folder whose name holds a blank, converges with the built solver
// and its files come back to the case folder; a job array sweeps it over
// two speeds, and another the sample yacht over two heels; a job cancelled
// with scancel while the solver runs resumes in the next submission. Where Slurm cannot be
// started the tests fail and say why.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <string>

#include "job_folder.hpp"
#include "local_slurm.hpp"
#include "support/run.hpp"
#include "support/yacht_deck.hpp"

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

  // A deck of the Wigley hull without a free surface, for the stand-in
  // solver.
  void write_deck(const std::string& name, const std::string& case_name, const std::string& speed) const {
    Deck d = wigley_deck();
    add_case(d, case_name, speed);
    f.write(name, d.text());
  }

  // Waits until the job's output holds the line.
  bool wait_for_line(const std::string& id, const std::string& line) const {
    for (int n = 0; n < 600; ++n) {
      if (output_of(id).find(line + "\n") != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }

  SubmitFolder f;
  static LocalSlurm* slurm_;
  static std::string* why_;
};

LocalSlurm* SlurmJob::slurm_ = nullptr;
std::string* SlurmJob::why_ = nullptr;

// The bundled example on its coarser grid (the deck as bundled runs in the
// test of the quoted figures): the Wigley hull with its free surface,
// iterated with the built solver until its surface and its sink and trim
// have converged, every pass's solver files back in the case folder.
TEST_F(SlurmJob, TheBundledExampleConvergesAndCopiesItsFilesBack) {
  f.use_bundled_example();
  f.write("deck", SubmitFolder::coarse(shared::testing::read_file(fs::path(EXAMPLES_DIR) / "wigley" / "deck")));
  // The pass that finds the case converged; the passes before it ran the
  // solver.
  const int converged = 8, runs = converged - 1;
  const std::string k = std::to_string(converged), r = std::to_string(runs);
  const Job j = sbatch({"--wait"}, {"deck"});
  ASSERT_EQ(j.status, 0) << j.output << outputs();
  const std::string out = output_of(job_id(j));
  EXPECT_EQ(in_order(lines_of(out), {"deck deck: a new loop in " + fs::canonical(f.dir()).string(),
                                     "pass 1: tornev", "pass 1: case block 1 of 1", "pass 2: tornev",
                                     "pass " + k + ": the case list is empty", "summary of deck",
                                     "wigley: converged in pass " + k, "all 1 cases converged"}),
            "")
      << out;
  const std::string last = f.read("deck.passes/tornev." + k + ".out");
  EXPECT_NE(last.find("wigley: surface shape converged, sink and trim converged, no data set created"),
            std::string::npos);
  // The summary gives the surface's largest change, which the pass's test
  // was taken on, where tornev printed it: its value, side, i and j.
  const std::size_t at = last.find("wigley: yfsrms=");
  ASSERT_NE(at, std::string::npos) << last;
  float rms = 0, largest = 0;
  int side = 0, at_i = 0, at_j = 0;
  ASSERT_EQ(std::sscanf(last.c_str() + at, "wigley: yfsrms=%g yfsmax=%g at iside=%d i=%d j=%d", &rms, &largest, &side,
                        &at_i, &at_j),
            5)
      << last;
  char quoted[64];
  std::snprintf(quoted, sizeof quoted, "yfsmax %.4E at side %d, i %d, j %d\n", largest, side, at_i, at_j);
  const std::string summary = f.read("deck.passes/summary");
  EXPECT_NE(summary.find("  from the solver run of pass " + r + ": sink "), std::string::npos) << summary;
  EXPECT_NE(summary.find("\n    wave resistance (of the pressure) "), std::string::npos) << summary;
  EXPECT_NE(summary.find("  the surface in pass " + k + ", tested on its largest change: " + std::string(quoted)),
            std::string::npos)
      << summary;
  // Each of the solver runs left its printed output, plot file and
  // free-surface file in the case folder and its record in the forces file,
  // the last with a wave resistance.
  const auto nn = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
  for (int n = 1; n <= runs; ++n)
    for (const char* kind : {"d", "t", "p"}) EXPECT_TRUE(f.exists("cases/wigley." + std::string(kind) + nn(n))) << kind << n;
  EXPECT_NE(f.read("cases/wigley.d" + nn(runs)).find("VASKOR_"), std::string::npos);
  const std::vector<std::string> fm = lines_of(f.read("cases/wigley.fm"));
  ASSERT_EQ(fm.size(), 7u + static_cast<std::size_t>(runs) * 7u);
  EXPECT_GT(std::stof(fm.back().substr(0, 13)), 0.0f) << fm.back();
  // The job's scratch folder was its own, in the queue's TMPDIR, and is gone.
  const std::string scratch = out.substr(out.find("scratch folder ") + 15, out.find('\n', out.find("scratch folder ")) -
                                                                             out.find("scratch folder ") - 15);
  EXPECT_EQ(scratch.rfind(f.env.at("TMPDIR") + "/vaskor.", 0), 0u) << out;
  EXPECT_FALSE(fs::exists(scratch));
}

// A sweep of the bundled example (on its coarser grid) over two speeds, one
// deck a speed, as one job array: both tasks run their loops to
// convergence.
TEST_F(SlurmJob, AJobArraySweepsTwoSpeeds) {
  f.use_bundled_example();
  f.write("froude 0.25", SubmitFolder::coarse(SubmitFolder::bundled_deck("fn0.25", "4.484")));
  f.write("froude 0.30", SubmitFolder::coarse(SubmitFolder::bundled_deck("fn0.30", "5.381")));
  f.write("decks", "# one deck a speed\nfroude 0.25\n\nfroude 0.30\n");
  const Job j = sbatch({"--wait", "--array=1-2", "--output=%x-%A_%a.out"}, {"--decks", "decks"});
  ASSERT_EQ(j.status, 0) << j.output << outputs();
  // One output file a task, named by the array's job id and the task.
  for (const char* task : {"1", "2"})
    EXPECT_NE(output_of(job_id(j) + "_" + task).find("summary of froude 0."), std::string::npos) << task << outputs();
  EXPECT_EQ(fates(f.read("froude 0.25.passes/summary")),
            "summary of froude 0.25\nfn0.25: converged in pass 7\nall 1 cases converged\n");
  EXPECT_EQ(fates(f.read("froude 0.30.passes/summary")),
            "summary of froude 0.30\nfn0.30: converged in pass 8\nall 1 cases converged\n");
  EXPECT_EQ(lines_of(f.read("cases/fn0.25.fm")).size(), 7u + 6u * 7u);
  EXPECT_EQ(lines_of(f.read("cases/fn0.30.fm")).size(), 7u + 7u * 7u);
}

// The sample yacht with its appendages at speed and yaw, one deck a heel
// (10 and 20 degrees), as one job array: each task iterates its deck with
// the built solver until the surface and the sink and trim have converged,
// every solver run's record in its case's forces file at its own heel.
TEST_F(SlurmJob, AJobArrayIteratesTheYachtAtTwoHeels) {
  f.use_yacht();
  f.write("heel 10", iterated_yacht_deck("heel10", "10.").text());
  f.write("heel 20", iterated_yacht_deck("heel20", "20.").text());
  f.write("decks", "heel 10\nheel 20\n");
  const Job j = sbatch({"--wait", "--array=1-2", "--output=%x-%A_%a.out"}, {"--decks", "decks"});
  ASSERT_EQ(j.status, 0) << j.output << outputs();
  struct Heel {
    const char* deck;
    const char* name;
    const char* field;  // the heel's field of a record's attitude line
  };
  for (const Heel& h : {Heel{"heel 10", "heel10", "  10.00000"}, Heel{"heel 20", "heel20", "  20.00000"}}) {
    SCOPED_TRACE(h.deck);
    const std::string task = std::string(h.deck) == "heel 10" ? "1" : "2";
    EXPECT_NE(output_of(job_id(j) + "_" + task).find(std::string("summary of ") + h.deck + "\n"), std::string::npos)
        << outputs();
    // The pass that finds the case converged, before the deck's last row.
    // Its number is not held: the BLAS kernels a host's processor selects
    // round the solves apart, and a loop this loose can take a pass more.
    const std::string summary = f.read(std::string(h.deck) + ".passes/summary");
    const std::string converged = std::string("summary of ") + h.deck + "\n" + h.name + ": converged in pass ";
    int passes = 0;
    ASSERT_EQ(std::sscanf(summary.c_str(), (converged + "%d").c_str(), &passes), 1) << summary;
    EXPECT_LT(passes, tornev::test::YachtRun{}.passes);
    const std::string n = std::to_string(passes);
    EXPECT_EQ(fates(summary), converged + n + "\nall 1 cases converged\n");
    EXPECT_NE(f.read(std::string(h.deck) + ".passes/tornev." + n + ".out")
                  .find(std::string(h.name) + ": surface shape converged, sink and trim converged, no data set created"),
              std::string::npos);
    // A heading of thirteen lines, then one record of thirteen lines a
    // solver run, each at the deck's speed, heel and yaw.
    const std::vector<std::string> fm = lines_of(f.read(std::string("cases/") + h.name + ".fm"));
    ASSERT_EQ(fm.size(), 13u * static_cast<std::size_t>(passes)) << f.read(std::string("cases/") + h.name + ".fm");
    for (std::size_t at = 13; at < fm.size(); at += 13)
      EXPECT_EQ(fm[at].substr(0, 30), std::string("  11.04100") + h.field + "   3.00000") << at;
  }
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
  EXPECT_NE(output_of(id).find("cancelled; the next submission of wigley.deck resumes at pass 2, case block 1 of 1"),
            std::string::npos)
      << outputs();
  EXPECT_EQ(f.read("wigley.deck.passes/state"), "2 script 0\n");

  f.env.erase("HOLD_RUN");
  const Job j = sbatch({"--wait"}, {"wigley.deck"});
  ASSERT_EQ(j.status, 0) << j.output << outputs();
  const std::string out = output_of(job_id(j));
  EXPECT_NE(out.find("deck wigley.deck: resuming at pass 2, case block 1 of 1\n"), std::string::npos) << out;
  EXPECT_NE(fates(out).find("run1: converged in pass 3\nall 1 cases converged\n"), std::string::npos) << out;
  EXPECT_EQ(lines_of(f.read("cases/run1.fm")).size(), 7u + 2u * 7u);
}

// Slurm's warning before the time limit (the job script's --signal line:
// USR1 to the batch script alone), sent here with scancel while the
// solver runs: the job ends the case block, records it and stops with
// 143; the next submission goes on from there, the block not run again.
TEST_F(SlurmJob, AWarningBeforeTheTimeLimitStopsTheJobAfterItsStep) {
  write_deck("wigley.deck", "run1", "2.0");
  f.env["PAUSE_RUN"] = "2";
  const Job submitted = sbatch({}, {"wigley.deck"});
  ASSERT_EQ(submitted.status, 0) << submitted.output;
  const std::string id = job_id(submitted);
  ASSERT_TRUE(f.await("solver.paused", 180)) << outputs();
  EXPECT_EQ(slurm_->command({"scancel", "--batch", "--signal=USR1", id}, f.dir()).status, 0);
  // The signal reaches the job before the solver goes on.
  ASSERT_TRUE(wait_for_line(id, "pass 2: case block 1 of 1")) << outputs();
  std::this_thread::sleep_for(std::chrono::seconds(2));
  f.write("solver.resume", "");
  ASSERT_TRUE(slurm_->gone(id)) << outputs();
  EXPECT_NE(output_of(id).find("stopped ahead of the time limit; the next submission of wigley.deck resumes at pass 3, tornev's pass"),
            std::string::npos)
      << outputs();
  f.env.erase("PAUSE_RUN");
  const Job j = sbatch({"--wait"}, {"wigley.deck"});
  ASSERT_EQ(j.status, 0) << j.output << outputs();
  const std::string out = output_of(job_id(j));
  EXPECT_NE(out.find("deck wigley.deck: resuming at pass 3, tornev's pass\n"), std::string::npos) << out;
  EXPECT_NE(fates(out).find("run1: converged in pass 3\nall 1 cases converged\n"), std::string::npos) << out;
  EXPECT_EQ(f.read("solver.runs"), "2\n");
}

}  // namespace
}  // namespace queue::test
