// tornev's pass K: run in the deck's folder with the case list of pass
// K - 1 in the scratch folder, its output, case list and run script kept
// in the record, and the state moved on to the pass's run script.
//
// A pass appends its records to the cases' forces-and-moments files. So
// that a pass cut short before it was recorded (the job killed, or tornev
// stopped) runs again on the files it began with, the sizes of those files
// are kept before its first attempt; a later attempt cuts them back to
// these sizes first. A file that the cut attempt began anew holds the half
// of a record that tornev cannot read: when tornev abandons a case for it,
// every file begun since the first attempt is removed and the pass runs
// once more, so that those files begin anew.
//
// A pass is recorded only when it ran on the deck the record was made
// for (the deck and its files unchanged while tornev ran) and wrote every
// case file it meant to: a case file that a full disk refused stops the
// job, to repeat the pass once there is room, rather than fail the case.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <optional>

#include "shared/run_script.hpp"
#include "shared/verdicts.hpp"
#include "files.hpp"
#include "job.hpp"
#include "processes.hpp"

namespace job {

namespace {

namespace run_script = shared::run_script;
namespace verdicts = shared::verdicts;

// A forces-and-moments file as it was before the first attempt of a pass.
struct FmFile {
  std::optional<std::uintmax_t> size;  // none: there was no file
  fs::path path;
};

std::vector<FmFile> fm_files_now(const DeckFacts& deck) {
  std::vector<FmFile> files;
  for (const DeckCase& c : deck.cases)
    if (!c.fm.empty()) files.push_back({size_of(c.fm), c.fm});
  return files;
}

std::string fm_text(const std::vector<FmFile>& files) {
  std::string s;
  for (const FmFile& f : files) s += (f.size ? std::to_string(*f.size) : "-") + "\t" + f.path.string() + "\n";
  return s;
}

std::vector<FmFile> fm_files_of(const std::string& text, const std::string& shown) {
  std::vector<FmFile> files;
  for (const std::string& line : lines_of(text)) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos || tab == 0) throw Failure{"the record " + shown + " is damaged"};
    FmFile f{std::nullopt, line.substr(tab + 1)};
    if (line.compare(0, tab, "-") != 0) {
      try {
        f.size = std::stoull(line.substr(0, tab));
      } catch (const std::exception&) {
        throw Failure{"the record " + shown + " is damaged"};
      }
    }
    files.push_back(f);
  }
  return files;
}

// Runs tornev's pass k; its output, under a temporary name in the record
// until the pass is recorded.
fs::path run_tornev(Job& j, int k) {
  const Record& r = *j.record;
  for (std::string_view name : {run_script::kCaseList, run_script::kRunScript, run_script::kStopMarker})
    remove_file(j.scratch_file(name));
  if (k >= 2) copy_whole(r.file(Record::case_list(k - 1)), j.scratch_file(run_script::kCaseList));
  j.say("pass " + std::to_string(k) + ": tornev");
  const fs::path out = r.temporary(Record::tornev_out(k));
  const Ended e = run({.program = j.programs.tornev,
                       .args = {},
                       .input = j.deck,
                       .output = out,
                       .append = false,
                       .env = {{"ITERAC", std::to_string(k)}, {"IFORCE", std::to_string(j.settings.iforce)}},
                       .ignores_cancel = true});
  if (e.status() != 0) {
    const std::optional<std::string> text = read_if_there(out);
    const std::vector<std::string> lines = text ? lines_of(*text) : std::vector<std::string>{};
    for (std::size_t n = lines.size() > 5 ? lines.size() - 5 : 0; n < lines.size(); ++n) std::cerr << lines[n] << "\n";
    const std::string full = nearly_full(j.scratch) ? "; the scratch folder " + j.scratch.string() + " is full (" +
                                                          std::strerror(ENOSPC) + ")"
                                                    : "";
    r.put(out, Record::tornev_out(k));
    throw Failure{"tornev stopped in pass " + std::to_string(k) + " with status " + std::to_string(e.status()) +
                  " (its output: " + r.shown(Record::tornev_out(k)) + ")" + full + "; the next submission repeats pass " +
                  std::to_string(k)};
  }
  return out;
}

// A case file that tornev could not open or write for want of room: its
// line, "<case>: error writing .pxx file <path>: No space left on device".
std::optional<std::string> full_disk_line(const std::string& output) {
  for (const std::string& line : lines_of(output)) {
    const bool file_error = std::any_of(
        std::begin(verdicts::kCaseFileErrors), std::end(verdicts::kCaseFileErrors),
        [&](std::string_view e) { return line.find(e) != std::string::npos; });
    if (!file_error) continue;
    const std::size_t reason = line.rfind(verdicts::kReasonAfter);
    if (is_full_disk(line.substr(reason + verdicts::kReasonAfter.size())))
      return line.substr(line.find_first_not_of(' '));
  }
  return std::nullopt;
}

// The checks of a pass that tornev ran before it is recorded.
void check_pass(const Job& j, int k, const fs::path& out) {
  check_inputs(j, "after pass " + std::to_string(k) + "'s tornev, which read it, and does not record the pass");
  const std::optional<std::string> full = full_disk_line(read_if_there(out).value_or(""));
  if (full)
    throw Failure{"pass " + std::to_string(k) + ": tornev could not write a case file: " + *full +
                  "; the pass is not recorded: once there is room, the next submission repeats pass " +
                  std::to_string(k)};
}

// Whether tornev, in a repeat of pass k, abandoned a case whose file the
// cut attempt began.
bool abandoned_for_a_begun_file(const Job& j, int k, const std::vector<FmFile>& before) {
  const std::optional<std::string> list = read_if_there(j.scratch_file(run_script::kCaseList));
  const std::vector<std::string> listed = list ? lines_of(*list) : std::vector<std::string>{};
  const std::optional<std::string> previous =
      k >= 2 ? read_if_there(j.record->file(Record::case_list(k - 1))) : std::nullopt;
  const std::vector<std::string> taken = previous ? lines_of(*previous) : std::vector<std::string>{};
  const auto in = [](const std::vector<std::string>& names, const std::string& n) {
    return std::find(names.begin(), names.end(), n) != names.end();
  };
  for (const DeckCase& c : j.facts.cases) {
    if (c.fm.empty() || in(listed, c.name)) continue;
    if (j.facts.filtered(k, j.settings.iforce) && !in(taken, c.name)) continue;
    for (const FmFile& f : before)
      if (f.path == c.fm && !f.size && present(f.path)) return true;
  }
  return false;
}

void record_pass(Job& j, int k, const fs::path& out) {
  const Record& r = *j.record;
  for (const auto& [from, to] :
       {std::pair{run_script::kCaseList, Record::case_list(k)},
        std::pair{run_script::kRunScript, Record::script(k)}}) {
    if (present(j.scratch_file(from)))
      r.copy_in(j.scratch_file(from), to);
    else
      r.write(to, "");
  }
  r.put(out, Record::tornev_out(k));
  r.write(Record::script_out(k), "");
  r.set_state({.pass = k, .step = LoopState::PassStep::script, .blocks = 0});
  r.remove(Record::fm_sizes(k));
  const std::size_t n = lines_of(read_file(r.file(Record::case_list(k)))).size();
  j.say("pass " + std::to_string(k) + ": " + std::to_string(n) + " cases in the case list");
}

}  // namespace

void tornev_pass(Job& j, int k) {
  const Record& r = *j.record;
  const fs::path sizes = r.file(Record::fm_sizes(k));
  const bool repeat = present(sizes);
  const std::vector<FmFile> before =
      repeat ? fm_files_of(read_file(sizes), r.shown(Record::fm_sizes(k))) : fm_files_now(j.facts);
  if (repeat) {
    for (const FmFile& f : before) {
      const std::optional<std::uintmax_t> now = size_of(f.path);
      if (f.size && now && *now > *f.size) {
        j.say("pass " + std::to_string(k) + ": cutting " + f.path.string() + " back to where the pass began");
        cut_back(f.path, *f.size);
      }
    }
  } else {
    r.write(Record::fm_sizes(k), fm_text(before));
  }
  fs::path out = run_tornev(j, k);
  if (repeat && abandoned_for_a_begun_file(j, k, before)) {
    for (const FmFile& f : before) {
      if (f.size || !present(f.path)) continue;
      j.say("pass " + std::to_string(k) + ": removing " + f.path.string() +
            ", to be written anew after an attempt that was cut short");
      remove_file(f.path);
    }
    remove_file(out);
    out = run_tornev(j, k);
  }
  check_pass(j, k, out);
  record_pass(j, k, out);
}

}  // namespace job
