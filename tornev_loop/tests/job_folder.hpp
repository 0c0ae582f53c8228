// A submit folder for the queue's job script, as a user lays it out: a
// folder whose name holds a blank, the decks in it, the Wigley hull's
// network in nets/, the case folder cases/, and a bin folder with tornev
// and a solver. The job script runs in it as the built program, under bash
// in a process group of its own (as a queue runs a job), so that a test
// can cancel the whole job as the queue would.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "boats/network.hpp"
#include "process.hpp"
#include "support/deck.hpp"
#include "support/temp_dir.hpp"

namespace queue::test {

namespace fs = std::filesystem;
using tornev::test::Deck;

// The Wigley hull floated free in sink and trim, in iteration mode 2 with
// the forces-and-moments option on and the printed output and plot file
// copied back, its ITERATION table `rows` rows long. Without any load from
// the solver its sink and trim, relaxed by 0.75 a pass, converge in the
// third pass.
Deck wigley_deck(int rows = 8);
// A data set of the deck: its case line and the speed of its attitude card.
void add_case(Deck& d, const std::string& name, const std::string& speed);

// The bundled iterated yacht's deck (examples/yacht), its one case named
// and heeled `heel` degrees, on a coarse grid (hull and free surface 17 by
// 7 points a side, keel 9 by 7, bulb 7 11 7 5 5, wing 5 by 5) with looser
// tolerances (surface 0.001 and sink 0.0001 of the length, trim 0.001
// degrees) and the surface relaxed by 0.75: it converges in under ten
// passes of its twenty ITERATION rows, a few seconds a deck.
Deck iterated_yacht_deck(const std::string& case_name, const std::string& heel);

class SubmitFolder {
 public:
  SubmitFolder();

  const fs::path& dir() const { return dir_; }
  const fs::path& bin() const { return bin_; }
  fs::path path(const std::string& name) const { return dir_ / name; }
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const { return fs::exists(dir_ / name); }
  void write(const std::string& name, const std::string& text) const;

  // The environment the job runs in: VASKOR_BIN is bin(), SCRATCH_BASE a
  // folder beside dir() (so that a job killed outright leaves nothing
  // behind); the queues' own names and the loop's other variables are
  // unset unless set here.
  std::map<std::string, std::string> env;
  // The folder the job starts in: dir() unless set.
  fs::path cwd;

  // Lays the folder out for the bundled iterated example (examples/wigley):
  // the Wigley hull's network as boatgen writes it in nets/, and the built
  // solver as bin/vaskor_cw in place of the stand-in.
  void use_bundled_example() const;
  // Lays the folder out for the sample yacht (examples/yacht): its networks
  // as boatgen writes them in nets/ (or those of `files`), and the built
  // solver as bin/vaskor_cw.
  void use_yacht() const;
  void use_yacht(const std::vector<boats::NetworkFile>& files) const;
  // The bundled example's deck, its case and speed replaced by these.
  static std::string bundled_deck(const std::string& case_name, const std::string& speed);
  // A deck of the bundled example on its earlier, coarser grid (the hull
  // 21 by 9, the free surface 21 by 7 with the clustering factors 1.5 and
  // 1): for the tests that need the built solver but not the wave pattern,
  // in a third of the time.
  static std::string coarse(std::string deck);

  // Replaces bin/tornev with a wrapper that kills the job's process group
  // outright (SIGKILL) after tornev's pass `pass` has written its files,
  // once: a job killed where the queue's grace time ran out.
  void kill_after_tornev(int pass) const;
  // Replaces bin/tornev with a wrapper that, after tornev's pass `pass`,
  // creates "tornev.holding" in dir() and takes 3 s more to end, once: a
  // pass that a cancel reaches while it runs.
  void hold_after_tornev(int pass) const;
  // Replaces bin/tornev with a wrapper that, after tornev's pass `pass`,
  // creates "tornev.holding" in dir() and waits for "tornev.release" there
  // before it ends (two minutes at most), once.
  void pause_after_tornev(int pass) const;

  // Puts into bin/ a stand-in for the program `name` (tornev, csh or one
  // found on the PATH) that runs the real one, except on its call number
  // `call`, counted over the test: then it first creates "helper.holding"
  // in dir() and waits for "helper.release" there (a minute at most), so
  // that a test can cancel the job while the program runs. release() puts
  // the real program back.
  void hold(const std::string& name, int call) const;
  void release(const std::string& name) const;

  // Runs the job script with these arguments in dir() and waits for it.
  Job run(const std::vector<std::string>& args) const;
  // Starts it without waiting: the process (and group) id.
  pid_t start(std::vector<std::string> args, const std::string& output) const;
  // Waits for a started job, at most `seconds`; a job still running then
  // is killed and the status is -1.
  Job wait(pid_t pid, const std::string& output, int seconds = 300) const;
  // Waits until a file exists in dir(), at most `seconds`.
  bool await(const std::string& name, int seconds = 120) const;

 private:
  void after_tornev(int pass, const std::string& then) const;

  shared::testing::TempDir root_{"queue"};
  fs::path dir_, bin_;
};

// The stand-in solver: it reads its input, writes its printed output and
// plot file, and appends the solver's lines of a record (zero loads) to
// the forces-and-moments file; with CFX set, its pressure loads' x force
// coefficient is CFX (a drag, which leaves the sink and trim as they
// are). A case at speed 3 fails (exit 1), one at speed 3.5 too, after
// error lines in its output. With HOLD_RUN=n it
// creates "solver.holding" in the submit folder on its n-th run there and
// waits to be cancelled (5 minutes at most), or fails (exit 1) once
// "solver.release" exists there; with PAUSE_RUN=n it creates
// "solver.paused" on its n-th run and waits for "solver.resume" before it
// goes on as any run; with HOLD_END=n it creates "solver.holding" on its
// n-th run when it has written its files, and waits to be cancelled. With
// SOLVER_SECONDS=s every run takes s seconds more before it writes its
// lines, as a real solver takes its time. A write that fails (a full disk)
// fails the run, as it does the solver's.
extern const char* const kStandInSolver;

// A job summary without the lines that give a converged case's results
// (indented under its line) and without what follows the count (what to
// do, tornev's warnings and notices): the fates of its cases, and the
// errors of a failed case or solver run, alone.
std::string fates(const std::string& summary);

}  // namespace queue::test
