/*
 * Builds a temporary submit folder, its bin folder and scratch base for the queue job tests, makes
 * small decks to put in it, and starts the job script there with a controlled environment. The job
 * finds its programs through the bin folder, so a test changes its course by replacing an entry
 * there with a shell wrapper before starting it. Wrappers, solver and test talk through marker
 * files in the submit folder: one side creates a file and the other polls for it. The summary the
 * job leaves can then be cut down to the lines that tell how each case ended.
 */
#include "job_folder.hpp"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <stdexcept>
#include <thread>

#include <unistd.h>

#include "boats/wigley.hpp"
#include "boats/yacht.hpp"
#include "support/yacht_deck.hpp"

namespace queue::test {

// The deck reads its hull from nets/ and writes to cases/, both of which SubmitFolder's
// constructor creates. Card 2, field 7 is the iteration mode, which the job takes only as 2 or -2.
Deck wigley_deck(int rows) {
  Deck d;
  d.title = "the Wigley hull iterated in mode 2";
  d.set(2, 7, "2");
  d.cards[3] = {"0", "1", "1", "1", "0", "0"};
  d.cards[5] = {"5.", "0.2", "0.", "15.", "10.", "1.", "10."};
  d.cards[21] = {"1", "1", "0", "0", "0"};
  d.cards[22] = {"0.00001", "0.0001", "1.0", "1.0", "0.", "0."};
  d.netdir = "nets";
  d.network("wigley.hull", "hull", {17, 7});
  d.weight_options = "2 2 2 2 2 2 2 2 0";
  d.weights = {"mwlt 177.9 5.0 0.2 0.0", "swlt 177.9 5.1 0.2 0.0"};
  // The row begins with the number of passes allowed: with rows at 2, the loop stops after pass 2
  // even if the case is unconverged.
  d.iteration = {std::to_string(rows) + " 0 0.001 0.5 0.0002 0.75 0.05 0.75"};
  d.outdir = "cases";
  return d;
}

// Every value after the speed starts at zero, heel, sink and trim among them.
void add_case(Deck& d, const std::string& name, const std::string& speed) {
  d.add_case(name, {speed, "0.", "0.", "0.", "0.", "0.", "0."});
}

Deck iterated_yacht_deck(const std::string& case_name, const std::string& heel) {
  tornev::test::YachtRun run;
  run.name = case_name;
  run.heel = heel;
  run.hull_i = run.surf_i = 17;
  run.hull_j = run.surf_j = 7;
  run.coarse_foils();
  Deck d = tornev::test::yacht_iterated_deck(boats::make_yacht(), run);
  // A loose surface, but sink and trim held to 0.00001 of the length and
  // 0.0001 degrees a pass: at 0.0001 and 0.001 tornev ended the loop while
  // they still crept (0.77 % and 0.004 degrees over its last three solver
  // runs), the trim close to the job's bound.
  d.set(20, 1, "0.001");
  d.set(20, 3, "0.75");
  d.set(22, 1, "0.00001");
  d.set(22, 2, "0.0001");
  d.iteration = {std::to_string(run.passes) + " 0 0.001 0.75 0.00001 1.0 0.0001 1.0"};
  // Keel, bulb and wing coarser than the bundled deck's; the foils keep
  // their span stations, which the Trefftz plane's order of tips needs.
  for (std::size_t k = 0; k + 1 < d.network_lines.size(); ++k) {
    // A network's file name and the line with its sizes follow each other, so the last line is
    // never taken as a name. The sizes are overwritten in place from column 10 in fields of five
    // characters: ten characters hold two numbers, 25 hold five. The replacement has to keep that
    // length, or the fields behind it shift.
    const std::string& file = d.network_lines[k];
    std::string& type = d.network_lines[k + 1];
    if (file == "yacht.keel") type.replace(10, 10, "    9    7");
    if (file == "yacht.bulb") type.replace(10, 25, "    7   11    7    5    5");
    if (file == "yacht.wing") type.replace(10, 10, "    5    5");
  }
  return d;
}

const char* const kStandInSolver = R"(#!/bin/sh
cat > /dev/null
runs="$QSUB_WORKDIR/solver.runs"
n=$(( $(cat "$runs" 2> /dev/null || echo 0) + 1 ))
echo $n > "$runs"
echo "solver output" > output
if grep -q '^   3.00000' tfms; then exit 1; fi
if grep -q '^   3.50000' tfms; then
  printf '\n error in tecout:\n network 1 point i= 1 j= 1: v = 2.84159E+03 does not fit its field of the plot file\n' >> output
  exit 1
fi
if [ "${PAUSE_RUN:-0}" = "$n" ]; then
  touch "$QSUB_WORKDIR/solver.paused"
  i=0
  while [ $i -lt 300 ] && [ ! -e "$QSUB_WORKDIR/solver.resume" ]; do sleep 1; i=$((i + 1)); done
fi
if [ "${HOLD_RUN:-0}" = "$n" ]; then
  touch "$QSUB_WORKDIR/solver.holding"
  i=0
  while [ $i -lt 300 ] && [ ! -e "$QSUB_WORKDIR/solver.release" ]; do sleep 1; i=$((i + 1)); done
  exit 1
fi
if [ -n "${SOLVER_SECONDS:-}" ]; then sleep "$SOLVER_SECONDS"; fi
printf '  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00\n' >> tfms || exit 1
printf '%13.5E  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00\n' "${CFX:-0}" >> tfms || exit 1
echo "plot" > tecout || exit 1
if [ "${HOLD_END:-0}" = "$n" ]; then
  touch "$QSUB_WORKDIR/solver.holding"
  sleep 300
fi
)";

namespace {

void write_text(const fs::path& p, const std::string& text) {
  std::ofstream f(p, std::ios::binary);
  f << text;
  if (!f) throw std::runtime_error("cannot write " + p.string());
}

// The old entry is removed first because it may be a symlink: writing through it would overwrite
// the built program it points to.
void write_program(const fs::path& p, const std::string& text) {
  fs::remove(p);
  write_text(p, text);
  fs::permissions(p, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

}  // namespace

// The blank in the folder's name makes every job exercise the quoting of paths. Both folders are
// made from root_, which therefore has to be initialised before them.
SubmitFolder::SubmitFolder() : dir_(root_.path() / "submit folder"), bin_(root_.path() / "bin") {
  fs::create_directories(dir_ / "cases");
  fs::create_directories(bin_);
  boats::write_network_files(dir_ / "nets", {{"wigley.hull", boats::wigley_network({}, 21, 11)}});
  fs::create_symlink(TORNEV_EXE, bin_ / "tornev");
  fs::create_symlink(TORNEV_LOOP_EXE, bin_ / "tornev_loop");
  write_program(bin_ / "vaskor_cw", kStandInSolver);
  fs::create_directories(root_.path() / "scratch");
  env["VASKOR_BIN"] = bin_.string();
  env["SCRATCH_BASE"] = (root_.path() / "scratch").string();
  cwd = dir_;
}

void SubmitFolder::use_bundled_example() const {
  boats::write_network_files(dir_ / "nets", {{"wigley.hull", boats::wigley_network()}});
  fs::remove(bin_ / "vaskor_cw");
  fs::create_symlink(VASKOR_CW_EXE, bin_ / "vaskor_cw");
}

void SubmitFolder::use_yacht() const { use_yacht(boats::make_yacht().files); }

void SubmitFolder::use_yacht(const std::vector<boats::NetworkFile>& files) const {
  boats::write_network_files(dir_ / "nets", files);
  fs::remove(bin_ / "vaskor_cw");
  fs::create_symlink(VASKOR_CW_EXE, bin_ / "vaskor_cw");
}

std::string SubmitFolder::bundled_deck(const std::string& case_name, const std::string& speed) {
  std::string deck = shared::testing::read_file(fs::path(EXAMPLES_DIR) / "wigley" / "deck");
  const std::string as_bundled = "trim\nwigley\n     5.381 ";
  const std::size_t at = deck.find(as_bundled);
  if (at == std::string::npos) throw std::runtime_error("the bundled deck names no case wigley at speed 5.381");
  std::string field = speed;
  // Right-aligns the speed in ten columns: 4.484 gets five blanks in front. The min keeps the
  // unsigned subtraction from wrapping for a longer text, which gets none.
  field.insert(0, 10 - std::min<std::size_t>(10, field.size()), ' ');
  deck.replace(at, as_bundled.size(), "trim\n" + case_name + "\n" + field);
  return deck;
}

// Hull and surface change together, from 31 to 21 points along their first direction. The whole
// block is matched as text, so any change to it in the bundled deck ends in the exception.
std::string SubmitFolder::coarse(std::string deck) {
  const std::string fine =
      "hull     0   31    9\nwigley.surf\nsurf     0   31  -31\n       2.0       1.0\n       2.0       1.0\n";
  const std::string coarser =
      "hull     0   21    9\nwigley.surf\nsurf     0   21   -7\n       1.5       1.0\n       1.0       1.0\n";
  const std::size_t at = deck.find(fine);
  if (at == std::string::npos) throw std::runtime_error("the bundled deck's grid is not 31 by 31");
  deck.replace(at, fine.size(), coarser);
  return deck;
}

std::string SubmitFolder::read(const std::string& name) const { return shared::testing::read_file(dir_ / name); }

void SubmitFolder::write(const std::string& name, const std::string& text) const { write_text(dir_ / name, text); }

// The wrapper runs the real tornev to its end, then runs `then` in the chosen pass, and exits with
// tornev's own status. tornev.once is made before `then`, so that even if `then` kills the job,
// the repeated pass runs undisturbed. The marker serves the whole folder, so the step happens once
// however many wrappers are written. `then` has to end with a newline, since `fi` follows it
// directly.
void SubmitFolder::after_tornev(int pass, const std::string& then) const {
  write_program(bin_ / "tornev", std::string("#!/bin/sh\n'") + TORNEV_EXE + "'\ns=$?\n" +
                                     "if [ \"$ITERAC\" = " + std::to_string(pass) +
                                     " ] && [ ! -e \"$QSUB_WORKDIR/tornev.once\" ]; then\n"
                                     "  touch \"$QSUB_WORKDIR/tornev.once\"\n" + then + "fi\nexit $s\n");
}

// Signal target 0 is the caller's own process group, so the job script dies along with the
// wrapper. KILL cannot be trapped, which leaves the job no chance to record or tidy anything.
void SubmitFolder::kill_after_tornev(int pass) const { after_tornev(pass, "  kill -KILL 0\n"); }

void SubmitFolder::hold_after_tornev(int pass) const {
  after_tornev(pass, "  touch \"$QSUB_WORKDIR/tornev.holding\"\n  sleep 3\n");
}

// Goes on when tornev.release appears, or after 1200 sleeps of 0.1 s, about two minutes, so a
// failed test cannot hang the job for good.
void SubmitFolder::pause_after_tornev(int pass) const {
  after_tornev(pass, "  touch \"$QSUB_WORKDIR/tornev.holding\"\n  i=0\n"
                     "  while [ $i -lt 1200 ] && [ ! -e \"$QSUB_WORKDIR/tornev.release\" ]; do sleep 0.1; i=$((i + 1)); done\n");
}

namespace {

// The program of that name on the test's PATH, outside the bin folder.
std::string real_program(const std::string& name, const fs::path& bin) {
  if (name == "tornev") return TORNEV_EXE;
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
  std::size_t at = 0;
  while (at <= dirs.size()) {
    // The last folder has no colon behind it; min turns npos into the end of the string. For
    // "/a:/b" the folders begin at 0 and 3, then `at` becomes 6, past the size of 5, and the loop
    // ends.
    const std::size_t colon = std::min(dirs.find(':', at), dirs.size());
    const fs::path p = fs::path(dirs.substr(at, colon - at)) / name;
    if (p.parent_path() != bin && access(p.c_str(), X_OK) == 0) return p.string();
    at = colon + 1;
  }
  throw std::runtime_error("no program " + name + " on the PATH");
}

}  // namespace

// Holds the given call of a helper program, counted in a file since each call is a new process.
// That call waits for helper.release for at least 60 s; then, like every other call, it becomes
// the real program with its arguments unchanged. The paths are in single quotes because the submit
// folder's name holds a blank.
void SubmitFolder::hold(const std::string& name, int call) const {
  // Shell builtins and full paths only, so that a stand-in for cat or
  // sleep does not call itself.
  const std::string calls = (dir_ / (name + ".calls")).string(), holding = (dir_ / "helper.holding").string(),
                    release = (dir_ / "helper.release").string();
  write_program(bin_ / name, "#!/bin/sh\n"
                             "n=0\n"
                             "[ -f '" + calls + "' ] && read n < '" + calls + "'\n"
                             "n=$((n + 1))\n"
                             "echo $n > '" + calls + "'\n"
                             "if [ $n = " + std::to_string(call) + " ]; then\n"
                             "  : > '" + holding + "'\n"
                             "  i=0\n"
                             "  while [ $i -lt 600 ] && [ ! -e '" + release + "' ]; do\n"
                             "    '" + real_program("sleep", bin_) + "' 0.1\n"
                             "    i=$((i + 1))\n"
                             "  done\n"
                             "fi\n"
                             "exec '" + real_program(name, bin_) + "' \"$@\"\n");
}

void SubmitFolder::release(const std::string& name) const {
  fs::remove(bin_ / name);
  if (name == "tornev") fs::create_symlink(TORNEV_EXE, bin_ / "tornev");
}

// Returns without waiting for the job. A job that runs beside another needs its own output name,
// because run() uses job.out.
pid_t SubmitFolder::start(std::vector<std::string> args, const std::string& output) const {
  args.insert(args.begin(), {"/bin/bash", JOB_SCRIPT});
  return spawn(args, cwd, clean_environment(env), dir_ / output);
}

Job SubmitFolder::wait(pid_t pid, const std::string& output, int seconds) const {
  return wait_for(pid, dir_ / output, seconds);
}

Job SubmitFolder::run(const std::vector<std::string>& args) const {
  const std::string output = "job.out";
  return wait(start(args, output), output);
}

// Returns false on timeout instead of throwing, so that the caller can show the job's output.
bool SubmitFolder::await(const std::string& name, int seconds) const {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!exists(name)) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// Indented lines belong to the case line above them. They are dropped below a converged case,
// where they hold figures, and kept below any other, where they hold the error: "run2: failed in
// pass 1" clears the flag, so its error line stays.
std::string fates(const std::string& summary) {
  std::string s;
  bool converged = false;
  for (const std::string& l : shared::testing::lines_of(summary)) {
    const bool indented = l.rfind("  ", 0) == 0;
    if (!indented)
      converged = l.find(": converged in pass ") != std::string::npos ||
                  l.find(": converged by its figures after pass ") != std::string::npos;
    if (!indented || !converged) s += l + "\n";
    // The count ends the fates; what to do and tornev's notices follow.
    if (!indented && (l.ends_with(" cases converged") || l.ends_with(" cases did not converge") ||
                      l == "no case of the deck ran"))
      break;
  }
  return s;
}

}  // namespace queue::test
