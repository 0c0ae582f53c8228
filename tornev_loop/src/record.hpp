// The record of a deck's loop: the folder "<deck>.passes" beside the deck
// file that the deck's name leads to (so that every name of one deck, a
// link to it among them, finds one record), locked by the job that runs
// the loop. It holds the state of the loop and, per pass K:
//   tornev.K.out    tornev's output
//   tornev.K.data   the case list it wrote
//   vaskor.K.exec   the run script it wrote
//   vaskor.K.out    what the run script's case blocks printed
//   fm.K.sizes      while tornev's pass K has not been recorded: the
//                   forces-and-moments files as they were before it began
//   block.K.B/      while case block B has not been recorded: the files the
//                   solver took in its first attempt
//   failed.K.B.out  the printed output of case block B's solver run, which
//                   failed
// and vaskor.stop (the run script's stop block was reached), summary, and
// made_for: the deck and the files it reads, by digest, and the case paths,
// that the record was made for (see made_for.hpp). A record made for
// another deck is not resumed: it is set aside as "<deck>.passes.previous".
// An ended loop also keeps `left`: its exit status, and the digest of every
// file of the record and of every case file its loop left, by which a
// later submission tells that what it reports again is still the loop's
// own.
//
// One job a deck: the job locks the deck file itself (every name of it,
// a hard link too, finds the one lock, which stays when the record is
// removed) and the record's lock file; the programs it starts hold the
// deck's lock with it, so that a job killed outright keeps its deck until
// they have ended too. The job's pid is kept in `job`, by which a later
// submission tells a killed job's programs from a job that runs. Before
// each write the job checks that the record at its path is still the one
// it locked, and no file of the record is written through a link.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace job {

namespace fs = std::filesystem;

// Where the loop stands: pass K's tornev is to run ("K tornev"), its run
// script has run B blocks ("K script B"), or the loop ended after pass K
// ("K end").
struct LoopState {
  // The step of pass K that the loop stands at.
  enum class PassStep { tornev, script, end };
  int pass = 1;
  PassStep step = PassStep::tornev;
  int blocks = 0;

  std::string text() const;
  static std::optional<LoopState> parse(std::string_view text);
};

class Record {
 public:
  // The record of a deck whose file is `deck` (its resolved path), shown
  // by its path from the submit folder when it lies in it.
  Record(const fs::path& deck, const fs::path& submit_folder);
  ~Record();
  Record(const Record&) = delete;
  Record& operator=(const Record&) = delete;

  // Locks the deck, makes the folder and takes its lock; false when
  // another job holds either (after waiting a while for the programs of a
  // job that was killed outright, which end with it). A link in the
  // folder is refused with its name; temporaries of a job cut short are
  // removed.
  bool lock();
  // Throws a Failure when the record at the path is no longer the one the
  // job locked (removed, or replaced, while the job ran).
  void check() const;

  // The record's files written, appended to, copied in or removed, each
  // after check().
  void write(std::string_view name, std::string_view text) const;
  void append(std::string_view name, std::string_view text) const;
  void copy_in(const fs::path& from, std::string_view name) const;
  void remove(std::string_view name) const;
  // A new empty file of the record under a temporary name, for what a
  // program prints; put() renames it to `name`.
  fs::path temporary(std::string_view name) const;
  void put(const fs::path& temp, std::string_view name) const;
  // The names of the record's files, less its lock and job files.
  std::vector<std::string> names() const;

  fs::path file(std::string_view name) const { return folder_ / std::string(name); }
  // A file of the record as the job's messages name it.
  std::string shown(std::string_view name) const { return shown_ + "/" + std::string(name); }
  // The record's folder, and where an old record is set aside, so named.
  std::string shown_folder() const { return shown_ + "/"; }
  std::string shown_aside() const { return shown_ + std::string(kAside) + "/"; }
  fs::path aside() const { return folder_.string() + std::string(kAside); }

  static std::string tornev_out(int k) { return "tornev." + std::to_string(k) + ".out"; }
  static std::string case_list(int k) { return "tornev." + std::to_string(k) + ".data"; }
  static std::string script(int k) { return "vaskor." + std::to_string(k) + ".exec"; }
  static std::string script_out(int k) { return "vaskor." + std::to_string(k) + ".out"; }
  static std::string fm_sizes(int k) { return "fm." + std::to_string(k) + ".sizes"; }
  static std::string kept_inputs(int k, int b) { return "block." + std::to_string(k) + "." + std::to_string(b); }
  static std::string failed_run(int k, int b) {
    return "failed." + std::to_string(k) + "." + std::to_string(b) + ".out";
  }
  static constexpr std::string_view kStopMarker = "vaskor.stop";
  static constexpr std::string_view kSummary = "summary";
  static constexpr std::string_view kMadeFor = "made_for";
  static constexpr std::string_view kLeft = "left";
  static constexpr std::string_view kState = "state";
  static constexpr std::string_view kLock = "lock";
  static constexpr std::string_view kJob = "job";
  static constexpr std::string_view kAside = ".previous";

  std::optional<LoopState> state() const;  // none for a new loop; a damaged state throws
  void set_state(const LoopState& s) const;
  // What the record was made for; none for a record that does not say.
  std::optional<std::string> made_for() const;
  void set_made_for(const std::string& text) const;

  // Moves the record, its lock with it, to aside() (a record there before
  // removed), and makes and locks an empty one in its place; false when
  // another job took the new one first.
  bool set_aside();

 private:
  bool lock_folder();
  void refuse_links() const;

  fs::path deck_;
  fs::path folder_;
  std::string shown_;
  int deck_lock_ = -1;
  int lock_ = -1;
  dev_t device_ = 0;
  ino_t inode_ = 0;
};

}  // namespace job
