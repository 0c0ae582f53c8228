// The case block of the run script: the case files copied into the scratch
// folder under the solver's names, the solver run there, and the results
// copied back with their pass suffixes. Every copy is checked: a copy into
// the scratch folder that fails leaves the solver unrun; the results are
// copied back under temporary names and put in place only when every copy
// succeeded, the forces-and-moments file last, and the solver input is
// removed only then. A case whose solver or copy fails keeps its case files
// as they were, the block says so, and the script goes on with the next
// case; the block's last command leaves its fate as its exit status.
#include <filesystem>
#include <initializer_list>
#include <vector>

#include "paths.hpp"
#include "solver_files/casefiles/run_script.hpp"
#include "phases.hpp"
#include "shared/messages.hpp"
#include "shared/paths.hpp"
#include "shared/solver_files.hpp"

namespace tornev {

bool quotable(std::string_view text) { return text.find_first_of("'\n!") == std::string_view::npos; }

std::string csh_quoted(std::string_view text) {
  std::string q;
  q.reserve(text.size() + 2);
  q += '\'';
  q += text;
  q += '\'';
  return q;
}

std::string csh_path(std::string_view path) {
  return csh_quoted(path.starts_with('-') ? "./" + std::string(path) : std::string(path));
}

namespace {

namespace files = shared::solver_files;

// One script, built line by line; a line of several parts is appended
// part by part.
struct Script {
  std::string text;
  void line(std::string_view s = "") { line({s}); }
  void line(std::initializer_list<std::string_view> parts) {
    for (std::string_view p : parts) text += p;
    text += '\n';
  }
};

constexpr std::string_view kTmp = "\"$TMPDIR/";

std::string scratch(std::string_view name) { return std::string(kTmp) + std::string(name) + "\""; }

}  // namespace

std::string case_block(State& t) {
  const auto& c = t.iconst;
  const auto& l = t.liftco;
  const std::string p = case_path(t);
  const std::string name(t.case_name());
  // The case file of an extension and a pass counter, unquoted.
  const auto path = [&](std::string_view ext, std::int32_t counter = -1) {
    std::string suffix;
    if (counter >= 0) {
      suffix = shared::chrcas(counter);
      t.charvs.sufnn.assign(suffix);
    }
    return case_path(t, std::string(ext) + suffix);
  };
  const auto status = [](BlockStatus b) { return std::to_string(static_cast<int>(b)); };
  const std::string here = std::filesystem::current_path().string();
  Script s;
  s.line(kBlockStart);
  s.line();
  s.line({"if ( $?QSUB_WORKDIR == 0 ) setenv QSUB_WORKDIR ", csh_quoted(here)});
  s.line("if ( $?TMPDIR == 0 ) setenv TMPDIR /tmp");
  s.line("if ( \"$TMPDIR\" == \"\" ) setenv TMPDIR /tmp");
  s.line("if ( \"$TMPDIR\" =~ -* ) setenv TMPDIR \"./$TMPDIR\"");
  s.line("cd \"$QSUB_WORKDIR\"");
  s.line("set block_status = 0");
  s.line({"if ( -e ", scratch(files::kSurface), " ) then"});
  s.line({"  /bin/rm -f ", scratch(files::kSurface)});
  s.line("endif");

  // The files copied to the solver: a case file that is there is copied,
  // and a copy that fails leaves the solver unrun.
  std::vector<std::string> inputs;
  const auto copy_in = [&](const std::string& file, std::string_view to, std::string_view test = "-e") {
    s.line({"if ( ", test, " ", csh_path(file), " ) then"});
    s.line({"  /bin/cp ", csh_path(file), " ", scratch(to)});
    s.line({"  if ( $status != 0 ) set block_status = ", status(BlockStatus::copy_in_failed)});
    s.line("endif");
    if (to != files::kSurface) inputs.push_back(scratch(to));
  };
  if (c.ifm != 0) copy_in(path(".fm"), files::kForces);
  const std::string input = path(".g", c.iterg);
  copy_in(input, files::kInput);
  if (c.ityyfs > 0) copy_in(path(".p", c.iterg), files::kSurface, "-f");
  if (c.icpscn != 0) copy_in(path(".x", c.iterx), files::kScanPoints);
  if (c.ird1 != 0) copy_in(path(".z", c.iterz), files::kBasisSolution);
  if (c.ird2 != 0) copy_in(path(".n", c.itern), files::kSurfaceSolution);

  // The results, each copied (the span loads moved) to a temporary name
  // beside its case file; the forces-and-moments file is put in place last.
  struct Result {
    std::string_view from;  // the solver's file
    std::string to;
    bool moved = false;
  };
  std::vector<Result> results;
  if (c.icpout != 0) results.push_back({files::kOutput, path(".d", c.iterd)});
  if (c.itec != 0) results.push_back({files::kPlot, path(".t", c.itert)});
  if (c.iscn != 0) results.push_back({files::kScanResults, path(".v", c.iterv)});
  if (c.icpdb1 != 0) results.push_back({files::kBasisSolution, path(".z", c.iterz)});
  if (c.icpdb2 != 0) results.push_back({files::kSurfaceSolution, path(".n", c.itern)});
  if (l.lifthl != 0 || l.liftkl != 0 || l.liftbl != 0 || l.liftrd != 0 || l.liftfr != 0 || l.liftwg != 0 ||
      l.liftfs != 0)
    results.push_back({files::kSpanLoads, path(".l", c.iterd), true});
  if (c.ifm != 0) results.push_back({files::kForces, path(".fm")});
  const auto temporary = [](const Result& r) { return csh_path(r.to + std::string(kCopyBackSuffix)); };

  s.line("if ( $block_status == 0 ) then");
  s.line("  cd \"$TMPDIR\"");
  s.line({"  vaskor_cw < ", files::kInput, " >& ", files::kOutput});
  s.line("  set vaskor_status = $status");
  s.line("  cd \"$QSUB_WORKDIR\"");
  s.line("  if ( $vaskor_status != 0 ) then");
  s.line({"    echo ", csh_quoted(name + ": vaskor_cw failed, no results copied back and no case file removed")});
  s.line({"    set block_status = ", status(BlockStatus::solver_failed)});
  s.line("  else");
  if (!results.empty()) {
    std::string temporaries;
    for (const Result& r : results) {
      temporaries += ' ';
      temporaries += temporary(r);
    }
    s.line({"    /bin/rm -f", temporaries});
    for (const Result& r : results) {
      s.line({"    if ( -e ", scratch(r.from), " ) then"});
      s.line({r.moved ? "      /bin/mv " : "      /bin/cp ", scratch(r.from), " ", temporary(r)});
      s.line({"      if ( $status != 0 ) set block_status = ", status(BlockStatus::copy_back_failed)});
      s.line("    endif");
    }
    s.line("    if ( $block_status == 0 ) then");
    for (const Result& r : results) {
      s.line({"      if ( -e ", temporary(r), " ) then"});
      s.line({"        /bin/mv -f ", temporary(r), " ", csh_path(r.to)});
      s.line({"        if ( $status != 0 ) set block_status = ", status(BlockStatus::copy_back_failed)});
      s.line("      endif");
    }
    s.line("    endif");
    s.line("    if ( $block_status != 0 ) then");
    s.line({"      /bin/rm -f", temporaries});
    s.line({"      echo ", csh_quoted(name + ": vaskor_cw ran, but the copy-back failed: the solver input kept")});
    if (c.ikeepg == 0) {
      s.line("    else");
      s.line({"      /bin/rm -f ", csh_path(input)});
    }
    s.line("    endif");
  } else if (c.ikeepg == 0) {
    s.line({"    /bin/rm -f ", csh_path(input)});
  }
  s.line("  endif");
  s.line("else");
  s.line({"  echo ", csh_quoted(name + ": copy-in failed, vaskor_cw not run and no case file changed")});
  s.line("endif");
  s.line({"if ( -e ", scratch(files::kSurface), " ) then"});
  s.line({"  /bin/rm -f ", scratch(files::kSurface)});
  s.line("endif");
  // Nothing of this case's inputs is left for the solver of a later case.
  std::string left;
  for (const std::string& i : inputs) {
    left += ' ';
    left += i;
  }
  s.line({"/bin/rm -f", left});
  s.line("if ( $block_status != 0 ) /bin/sh -c \"exit $block_status\"");
  s.line();
  t.charvs.pathnm.assign(p);
  return s.text;
}

void vasexe(State& t) { t.pass.run_script += case_block(t); }

}  // namespace tornev
