// The outer iteration in the run-script mode (iteration mode 2 or -2): the
// scratch folder, the pass number ITERAC and the force flag IFORCE from the
// environment, the controls of the pass's ITERATION row, the case list of
// the previous pass; per case its filter, the plot file of its last solver
// run that the pass must find, its pass counters and case-list entry; the
// stop block of the last row. The new case list and run script
// are built in memory and replace the previous pass's files only when the
// pass has built every case: a pass that stops on the way leaves the outer
// loop the files it had.
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "paths.hpp"
#include "solver_files/casefiles/run_script.hpp"
#include "driver/iteration.hpp"
#include "driver/waterline_record.hpp"
#include "phases.hpp"
#include "shared/file_start.hpp"
#include "shared/lenchr.hpp"
#include "shared/messages.hpp"
#include "shared/paths.hpp"
#include "shared/replaced_file.hpp"

namespace tornev {

namespace {

bool run_script_mode(const State& t) { return std::abs(t.iconst.itmode) == 2; }

// The scratch folder: TMPDIR, or "/tmp" with a notice when it is unset or
// blank.
void scratch_folder(State& t) {
  std::string dir = shared::env_value("TMPDIR");
  if (dir.empty()) {
    t.out.line(" notice ... TMPDIR is not set, the scratch folder is /tmp");
    dir = "/tmp";
  }
  if (dir.size() > static_cast<std::size_t>(kNameLength))
    shared::stop_with_line(t.out, " error ... TMPDIR is longer than " + std::to_string(kNameLength) +
                                      " characters: " + dir);
  if (!quotable(dir))
    shared::stop_with_line(t.out, " error ... TMPDIR holds a quote, a line end or \"!\": " + dir);
  if (!std::filesystem::is_directory(dir))
    shared::stop_with_line(t.out, " error ... the scratch folder TMPDIR is not a folder: " + dir);
  if (::access(dir.c_str(), W_OK | X_OK) != 0)
    shared::stop_with_line(t.out, " error ... the scratch folder TMPDIR cannot be written: " + dir);
  t.charvs.tmpdir.assign(dir);
}

// An environment variable holding a whole integer.
std::int32_t integer_from(State& t, const char* name) {
  const std::string v = shared::env_value(name);
  const std::size_t first = v.find_first_not_of(' ');
  if (first == std::string::npos)
    shared::stop_with_line(t.out, std::string(" error ... ") + name + " is not set; iteration mode " +
                                      std::to_string(t.iconst.itmode) + " takes it from the environment");
  std::string_view digits(v.data() + first, v.size() - first);
  if (!digits.empty() && digits[0] == '+') digits.remove_prefix(1);
  std::int32_t n = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  if (ec != std::errc() || end != digits.data() + digits.size())
    shared::stop_with_line(t.out, std::string(" error ... ") + name + "=" + v + " is not an integer");
  return n;
}

// The pass number names a row of the ITERATION table: 1 to 9999 (rows past
// the deck's count hold zeros, as the table does).
void check_iterac(State& t) {
  const std::int32_t n = t.iconst.iterac;
  const bool table = t.iterate.nrows > 0;
  if (n < 1 || (table && n > kIterRows))
    shared::stop_with_line(t.out, " error ... ITERAC=" + std::to_string(n) + " names no row of the ITERATION table (1 to " +
                                      std::to_string(table ? kIterRows : 1) + (table ? ")" : " or more)"));
}

void take_row(State& t) {
  const Iterate& it = t.iterate;
  const int k = t.iconst.iterac;
  auto& r = t.rconst;
  IterationControls{it.tolyfs(k), it.omegay(k), it.tolsnk(k), it.omegas(k), it.toltrm(k), it.omegat(k)}.put(r);
  t.iconst.iforce = it.iforce(k);
  t.out.line("  iterac  iforce    tolyfs    omegay    tolsnk    omegas    toltrm    omegat");
  t.out.write("(2i8,6f10.6)", t.iconst.iterac, t.iconst.iforce, r.tolyfs, r.omegay, r.tolsnk, r.omegas, r.toltrm,
              r.omegat);
  t.out.line();
}

std::string scratch_file(const State& t, std::string_view name) {
  return std::string(t.charvs.tmpdir.trimmed()) + "/" + std::string(name);
}

void remove_scratch(State& t, std::string_view name) {
  std::error_code ec;
  std::filesystem::remove(scratch_file(t, name), ec);
  if (ec) shared::stop_with_line(t.out, " error ... cannot remove " + scratch_file(t, name) + ": " + ec.message());
}

// The case list of the previous pass, read (it is replaced when the pass
// ends). It is read no further than 100 names of 256 characters can
// reach, and only from a regular file.
void read_case_list(State& t) {
  const std::string path = scratch_file(t, kCaseList);
  const std::size_t longest = static_cast<std::size_t>(ncasmx + 1) * (kNameLength + 2);
  const shared::FileStart f = shared::read_file_start(path, longest);
  if (f.status == shared::FileStart::not_regular)
    shared::stop_with_line(t.out, " error ... the case list of the previous pass is not a regular file: " + path);
  if (f.status != shared::FileStart::ok)
    shared::stop_with_line(t.out, " error ... the case list of the previous pass is missing: " + path);
  t.pass.ncas = 0;
  std::istringstream lines(f.text);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    t.pass.ncas += 1;
    if (t.pass.ncas > ncasmx) shared::stop_with(t.out, "(a,i5,a,i5)", " error ... ncas=", t.pass.ncas, " > ncasmx=", ncasmx);
    if (shared::lenchr(line) > kNameLength)
      shared::stop_with_line(t.out, " error ... a name of the case list is longer than " +
                                        std::to_string(kNameLength) + " characters: " + line);
    t.cautos(t.pass.ncas).assign(line);
  }
  // What is left beyond the bound holds a 101st name or a longer one.
  if (!f.whole)
    shared::stop_with_line(t.out, " error ... the case list of the previous pass holds more than " +
                                      std::to_string(ncasmx) + " names of at most " + std::to_string(kNameLength) +
                                      " characters: " + path);
}

// A new file of the scratch folder, written in full under a temporary
// name; put in place of the old one, or the old one removed when the text
// is empty (no case, no block). A file that cannot be written, or a folder
// in the way of its name, stops the pass with the old one as it was.
class ScratchReplacement {
 public:
  ScratchReplacement(State& t, std::string_view name, const std::string& text)
      : t_(t), name_(name), path_(scratch_file(t, name)), file_(path_), empty_(text.empty()) {
    if (file_.is_open()) file_.stream() << text << std::flush;
    if (!file_.is_open() || !file_.stream() || std::filesystem::is_directory(path_)) fail();
  }
  void put() {
    if (empty_)
      remove_scratch(t_, name_);
    else if (!file_.commit())
      fail();
  }

 private:
  [[noreturn]] void fail() { shared::stop_with_line(t_.out, " error ... cannot write " + path_); }

  State& t_;
  std::string name_, path_;
  shared::ReplacedFile file_;
  bool empty_;
};

}  // namespace

void iteration_setup(State& t) {
  t.pass.iterated = true;
  t.charvs.tmpdir.assign("/tmp");
  t.iconst.iterac = 1;
  t.iconst.iforce = 0;
  if (run_script_mode(t)) {
    scratch_folder(t);
    const std::string here = std::filesystem::current_path().string();
    if (!quotable(here))
      shared::stop_with_line(t.out, " error ... the folder tornev runs in holds a quote, a line end or \"!\": " + here);
    t.iconst.iforce = integer_from(t, "IFORCE");
    t.iconst.iterac = integer_from(t, "ITERAC");
    check_iterac(t);
    if (t.iterate.nrows >= 1) take_row(t);
    if (t.iconst.iterac >= 2 && t.iconst.iforce == 0) read_case_list(t);
    t.pass.case_list.clear();
    t.pass.run_script.clear();
    t.pass.ncasn = 0;
  }
  t.pass.controls = IterationControls::of(t.rconst);
}

bool in_case_list(const State& t) {
  if (!run_script_mode(t) || t.iconst.iterac < 2 || t.iconst.iforce != 0) return true;
  for (int k = 1; k <= t.pass.ncas; ++k)
    if (t.cautos(k).view() == t.charvs.casnam.view()) return true;
  return false;
}

int previous_plot_pass(State& t) {
  const auto& c = t.iconst;
  if (!run_script_mode(t) || c.iterac < 2 || c.itec == 0) return -1;
  const bool counted =
      c.ifm != 0 && c.iterf >= 1 && shared::file_kind(case_path(t, ".fm")) == shared::FileKind::regular;
  if (!counted && c.iforce != 0) return -1;
  return counted && c.itmode >= 1 ? c.iterf : 0;
}

Step pass_counters(State& t) {
  auto& c = t.iconst;
  if (c.ioldfs >= 2) c.iterf = c.itert = 0;
  if (c.itmode >= 1 && c.itert == 99)
    return case_failed(t.out, "(2a)", t.case_name(), ": error ... cannot go beyond 99 iterations");
  if (c.ifm != 0) c.itert += 1;
  if (c.itmode < 0) c.itert = 0;
  const std::int32_t n = c.itmode < 1 ? 0 : c.itert;
  c.iterg = c.iterf = c.itert = c.iterd = c.iterz = c.itern = c.iterx = c.iterv = n;
  return Step::done;
}

bool last_row_pass(const State& t) {
  return t.pass.iterated && run_script_mode(t) && t.iterate.nrows >= 1 && t.iconst.iterac == t.iterate.nrows;
}

void case_list_step(State& t) {
  t.pass.ncasn += 1;
  if (t.pass.ncasn > ncasmx) shared::stop_with(t.out, "(a,i5,a,i5)", " error ... ncasn=", t.pass.ncasn, " > ncasmx=", ncasmx);
  if (t.iterate.nrows == 0 || t.iconst.iterac <= t.iterate.nrows) {
    t.pass.case_list += std::string(t.case_name()) + "\n";
    vasexe(t);
  }
}

void stop_block(State& t) {
  if (!t.pass.iterated || !run_script_mode(t) || t.iterate.nrows < 1 || t.iconst.iterac < t.iterate.nrows) return;
  const std::string touch = "touch " + csh_path(scratch_file(t, kStopMarker));
  t.out.line(touch);
  t.pass.run_script += std::string(kBlockStart) + "\n\n" + touch + "\n\n";
}

void write_scratch_files(State& t) {
  if (!t.pass.iterated || !run_script_mode(t)) return;
  // Both are written before either is put in place.
  ScratchReplacement list(t, kCaseList, t.pass.case_list);
  ScratchReplacement script(t, kRunScript, t.pass.run_script);
  list.put();
  script.put();
  keep_waterline_record(t);
}

}  // namespace tornev
