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
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace job {

namespace fs = std::filesystem;

// Where the loop stands: pass K's tornev is to run ("K tornev"), its run
// script has run B blocks ("K script B"), or the loop ended after pass K
// ("K end").
struct LoopState {
  enum class Step { tornev, script, end };
  int pass = 1;
  Step step = Step::tornev;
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

  // Makes the folder and takes its lock; false when another job holds it.
  bool lock();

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
  fs::path folder_;
  std::string shown_;
  int lock_ = -1;
};

}  // namespace job
