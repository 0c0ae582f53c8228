// tornev's pass K: run in the submit folder with the case list of pass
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
#include <algorithm>
#include <iostream>
#include <optional>

#include "solver_files/casefiles/run_script.hpp"
#include "files.hpp"
#include "job.hpp"
#include "processes.hpp"

namespace job {

namespace {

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

void run_tornev(Job& j, int k) {
  const Record& r = *j.record;
  for (std::string_view name : {tornev::kCaseList, tornev::kRunScript, tornev::kStopMarker}) remove_file(j.scratch_file(name));
  if (k >= 2) copy_whole(r.file(Record::case_list(k - 1)), j.scratch_file(tornev::kCaseList));
  j.say("pass " + std::to_string(k) + ": tornev");
  const fs::path out = r.file(Record::tornev_out(k));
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
    throw Failure{"tornev stopped in pass " + std::to_string(k) + " with status " + std::to_string(e.status()) +
                  " (its output: " + r.shown(Record::tornev_out(k)) + "); the next submission repeats pass " +
                  std::to_string(k)};
  }
}

// Whether tornev, in a repeat of pass k, abandoned a case whose file the
// cut attempt began.
bool abandoned_for_a_begun_file(const Job& j, int k, const std::vector<FmFile>& before) {
  const std::optional<std::string> list = read_if_there(j.scratch_file(tornev::kCaseList));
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

void record_pass(Job& j, int k) {
  const Record& r = *j.record;
  for (const auto& [from, to] :
       {std::pair{tornev::kCaseList, Record::case_list(k)}, std::pair{tornev::kRunScript, Record::script(k)}}) {
    if (present(j.scratch_file(from)))
      copy_whole(j.scratch_file(from), r.file(to));
    else
      write_file(r.file(to), "");
  }
  write_file(r.file(Record::script_out(k)), "");
  r.set_state({.pass = k, .step = LoopState::Step::script, .blocks = 0});
  remove_file(r.file(Record::fm_sizes(k)));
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
    write_file(sizes, fm_text(before));
  }
  run_tornev(j, k);
  if (repeat && abandoned_for_a_begun_file(j, k, before)) {
    for (const FmFile& f : before) {
      if (f.size || !present(f.path)) continue;
      j.say("pass " + std::to_string(k) + ": removing " + f.path.string() +
            ", to be written anew after an attempt that was cut short");
      remove_file(f.path);
    }
    run_tornev(j, k);
  }
  record_pass(j, k);
}

}  // namespace job
