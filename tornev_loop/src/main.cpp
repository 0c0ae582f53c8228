// tornev_loop: the outer loop of one deck as a batch job (see job.hpp and
// tornev_loop/iterate.sbatch, which runs it), and, called as vaskor_cw,
// the solver wrapper of the job's case blocks.
//
//   tornev_loop DECK
//   tornev_loop --decks LIST    (the deck of this task of a job array)
//
// Exit status: 0 when every case converged, 1 when a case failed or did
// not converge, 2 when the loop could not run, 143 when it was cancelled
// or stopped ahead of the time limit.
#include <unistd.h>

#include <cstdlib>
#include <iostream>

#include "files.hpp"
#include "job.hpp"
#include "processes.hpp"
#include "shared/command_line.hpp"
#include "signals.hpp"
#include "whole_number.hpp"

namespace {

namespace fs = std::filesystem;
using job::Failure;
using job::whole_number;

const char* const kUsage =
    "usage: iterate.sbatch DECK | iterate.sbatch --decks LIST (in a job array); "
    "a deck whose name begins with \"-\" is written ./-deck";

std::string variable(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr ? v : "";
}

bool integer(std::string s, int& n) {
  if (!s.empty() && s[0] == '+') s.erase(0, 1);
  if (!s.empty() && s[0] == '-') {
    if (!whole_number(s.substr(1), n)) return false;
    n = -n;
    return true;
  }
  return whole_number(s, n);
}

// The n-th deck of a list: one path a line; blank lines and lines that
// begin with "#" do not count.
std::string nth_deck(const fs::path& list, int n) {
  int k = 0;
  for (std::string line : job::lines_of(job::read_file(list))) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (++k == n) return line;
  }
  throw Failure{"the deck list " + list.string() + " has no deck number " + std::to_string(n)};
}

std::string deck_of(const std::vector<std::string>& args, const fs::path& workdir) {
  if (!args.empty() && args[0] == "--decks") {
    if (args.size() != 2) throw Failure{kUsage};
    if (!job::size_of(args[1])) throw Failure{"no deck list " + args[1] + " in " + workdir.string()};
    int task = 0;
    if (!whole_number(variable("TORNEV_LOOP_TASK"), task) || task < 1)
      throw Failure{"--decks takes the deck of a job array's task: submit with --array"};
    return nth_deck(args[1], task);
  }
  if (args.size() != 1 || args[0].empty() || args[0][0] == '-') throw Failure{kUsage};
  return args[0];
}

fs::path program(const std::string& name) {
  const fs::path p = job::find_on_path(name);
  if (p.empty()) throw Failure{name + " is not on the PATH (VASKOR_BIN names the folder of tornev and vaskor_cw)"};
  return p;
}

// The job's scratch folder, made in SCRATCH_BASE, else in TMPDIR (the
// queue's folder for the job), else in /tmp; removed at the end.
struct Scratch {
  fs::path path;
  bool keep = false;
  ~Scratch() {
    std::error_code ec;
    if (!path.empty() && !keep) fs::remove_all(path, ec);
  }
};

fs::path scratch_base() {
  const std::string base = variable("SCRATCH_BASE");
  if (!base.empty()) {
    if (!job::is_folder(base)) throw Failure{"SCRATCH_BASE=" + base + " is not a folder"};
    return base;
  }
  const std::string queue = variable("TMPDIR");
  return !queue.empty() && job::is_folder(queue) ? fs::path(queue) : fs::path("/tmp");
}

int run(const std::vector<std::string>& args) {
  job::take_stop_requests();
  job::Job j;
  Scratch scratch;
  try {
    // The submit folder: the one the queue names (the job script maps it
    // to QSUB_WORKDIR), else the current folder.
    const std::string workdir = variable("QSUB_WORKDIR");
    if (!workdir.empty() && ::chdir(workdir.c_str()) != 0) throw Failure{"cannot enter the submit folder " + workdir};
    j.settings.workdir = fs::current_path();
    j.settings.deck_name = deck_of(args, j.settings.workdir);
    if (!job::size_of(j.settings.deck_name))
      throw Failure{"no deck " + j.settings.deck_name + " in " + j.settings.workdir.string()};
    j.programs = {program("tornev"), program("vaskor_cw"), program("csh"), fs::read_symlink("/proc/self/exe")};
    if (!integer(variable("IFORCE").empty() ? "0" : variable("IFORCE"), j.settings.iforce))
      throw Failure{"IFORCE=" + variable("IFORCE") + " is not an integer"};
    const std::string max = variable("MAX_PASSES");
    if (!max.empty() && !whole_number(max, j.settings.max_passes))
      throw Failure{"MAX_PASSES=" + max + " is not a whole number"};
    j.settings.keep_scratch = variable("KEEP_SCRATCH") == "1";

    // The record beside the deck file the name leads to.
    j.deck = fs::canonical(j.settings.deck_name);
    j.record = std::make_unique<job::Record>(j.deck, j.settings.workdir);
    if (!j.record->lock()) throw Failure{"another job runs the deck " + j.settings.deck_name + " now"};
    // The deck's relative paths start from the folder that its name is in
    // (a link's own, not its target's), where tornev reads it and the run
    // script runs: the submit folder for a deck in it.
    j.settings.deck_folder = fs::canonical(fs::absolute(j.settings.deck_name).parent_path());
    if (::chdir(j.settings.deck_folder.c_str()) != 0)
      throw Failure{"cannot enter the deck's folder " + j.settings.deck_folder.string()};
    ::setenv("QSUB_WORKDIR", j.settings.deck_folder.c_str(), 1);
    j.facts = job::read_deck(j.deck, j.settings.deck_name);
    if (j.facts.itmode != 2 && j.facts.itmode != -2)
      throw Failure{"the deck " + j.settings.deck_name + " is in iteration mode " + std::to_string(j.facts.itmode) +
                    ", not 2 or -2 (GENERAL card 2, value 7): tornev writes it no run script"};

    const fs::path base = scratch_base();
    std::string temp = (base / "vaskor.XXXXXXXX").string();
    if (::mkdtemp(temp.data()) == nullptr) throw Failure{"cannot make a scratch folder in " + base.string()};
    scratch.path = j.scratch = temp;
    scratch.keep = j.settings.keep_scratch;
    job::make_folder(j.scratch / "bin");
    std::error_code ec;
    fs::create_symlink(j.programs.self, j.scratch / "bin" / "vaskor_cw", ec);
    if (ec) throw Failure{"cannot make " + (j.scratch / "bin" / "vaskor_cw").string() + ": " + ec.message()};
    ::setenv("TMPDIR", j.scratch.c_str(), 1);
    return job::run_loop(j);
  } catch (const Failure& f) {
    std::cout.flush();
    std::cerr << "error: " << f.message << std::endl;
    return 2;
  } catch (const job::Cancelled& c) {
    j.say(c.message);
    return 143;
  } catch (const std::exception& e) {
    std::cout.flush();
    std::cerr << "error: " << e.what() << std::endl;
    return 2;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 1 && fs::path(argv[0]).filename() == "vaskor_cw") return job::solver_wrapper();
  if (shared::asks_for_help(argc, argv)) {
    std::cout << kUsage << "\nruns the outer loop of the deck (tornev, the solver, tornev on its surface, ...) "
                           "in the submit folder, its record in DECK.passes/; tornev_loop DECK does the same "
                           "outside the job script\n";
    return 0;
  }
  return run(std::vector<std::string>(argv + 1, argv + argc));
}
