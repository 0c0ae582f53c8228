// The case block of the run script: the case files copied into the scratch
// folder under the solver's names, the solver run there, and the results
// copied back with their pass suffixes; a solver that fails leaves the case
// folder as it was and the script goes on with the next case.
#include <filesystem>

#include "casefiles/paths.hpp"
#include "casefiles/run_script.hpp"
#include "phases.hpp"
#include "shared/messages.hpp"
#include "shared/paths.hpp"

namespace tornev {

bool quotable(std::string_view text) { return text.find_first_of("'\n!") == std::string_view::npos; }

// Adds the quotes and escapes nothing, so the text must already satisfy quotable; script_path in
// the data-set loop tests the case path before the case is built.
std::string csh_quoted(std::string_view text) {
  std::string q;
  q.reserve(text.size() + 2);
  q += '\'';
  q += text;
  q += '\'';
  return q;
}

// Quotes do not stop cp or rm from reading a leading dash as an option, so -a/b becomes './-a/b'.
std::string csh_path(std::string_view path) {
  return csh_quoted(path.starts_with('-') ? "./" + std::string(path) : std::string(path));
}

namespace {

// One script, built line by line.
struct Script {
  std::string text;
  void line(std::string_view s = "") {
    text += s;
    text += '\n';
  }
};

// The double quote opened here is closed by scratch: input gives "$TMPDIR/input", which the shell
// still expands, as it would not between single quotes.
constexpr std::string_view kTmp = "\"$TMPDIR/";

std::string scratch(std::string_view name) { return std::string(kTmp) + std::string(name) + "\""; }

}  // namespace

std::string case_block(State& t) {
  const auto& c = t.iconst;
  const auto& l = t.liftco;
  const std::string p = case_path(t);
  // The case file of an extension and a pass counter, quoted.
  const auto file = [&](std::string_view ext, std::int32_t counter = -1) {
    std::string suffix;
    // The default -1 means no suffix, as for .fm, while 0 is a real counter. Each counted call
    // also overwrites sufnn, so the last one made decides what the state keeps.
    if (counter >= 0) {
      suffix = shared::chrcas(counter);
      t.charvs.sufnn.assign(suffix);
    }
    return csh_path(case_path(t, std::string(ext) + suffix));
  };
  const std::string here = std::filesystem::current_path().string();
  Script s;
  s.line("#! /bin/csh");
  s.line();
  s.line("if ( $?QSUB_WORKDIR == 0 ) setenv QSUB_WORKDIR " + csh_quoted(here));
  // The unset test comes first because csh stops on expanding an undefined variable, which the
  // next two lines do.
  s.line("if ( $?TMPDIR == 0 ) setenv TMPDIR /tmp");
  s.line("if ( \"$TMPDIR\" == \"\" ) setenv TMPDIR /tmp");
  s.line("if ( \"$TMPDIR\" =~ -* ) setenv TMPDIR \"./$TMPDIR\"");
  s.line("cd \"$QSUB_WORKDIR\"");
  // A pxxfs left in the scratch folder would otherwise be read by a case that has no .p file of
  // its own.
  s.line("if ( -e " + scratch("pxxfs") + " ) then");
  s.line("  /bin/rm -f " + scratch("pxxfs"));
  s.line("endif");
  if (c.ifm != 0) s.line("/bin/cp " + file(".fm") + " " + scratch("tfms"));
  const std::string input = file(".g", c.iterg);
  s.line("/bin/cp " + input + " " + scratch("input"));
  if (c.ityyfs > 0) {
    const std::string surface = file(".p", c.iterg);
    // Tested when the script runs, not when it is built.
    s.line("if ( -f " + surface + " ) then");
    s.line("  /bin/cp " + surface + " " + scratch("pxxfs"));
    s.line("endif");
  }
  if (c.icpscn != 0) s.line("/bin/cp " + file(".x", c.iterx) + " " + scratch("scninp"));
  if (c.ird1 != 0) s.line("/bin/cp " + file(".z", c.iterz) + " " + scratch("dub1"));
  if (c.ird2 != 0) s.line("/bin/cp " + file(".n", c.itern) + " " + scratch("dub2"));
  s.line("cd \"$TMPDIR\"");
  s.line("vaskor_cw < input >& output");
  // Saved at once, since the cd that follows sets $status anew.
  s.line("set vaskor_status = $status");
  s.line("cd \"$QSUB_WORKDIR\"");
  s.line("if ( $vaskor_status != 0 ) then");
  s.line("  echo " + csh_quoted(std::string(t.case_name()) +
                            ": vaskor_cw failed, no results copied back and no case file removed"));
  s.line("else");
  if (c.ifm != 0) s.line("  /bin/cp " + scratch("tfms") + " " + file(".fm"));
  // Stands in the success branch, so a failed case keeps its input.
  if (c.ikeepg == 0) s.line("  /bin/rm -f " + input);
  if (c.icpout != 0) s.line("  /bin/cp " + scratch("output") + " " + file(".d", c.iterd));
  if (c.itec != 0) s.line("  /bin/cp " + scratch("tecout") + " " + file(".t", c.itert));
  if (c.iscn != 0) s.line("  /bin/cp " + scratch("scnout") + " " + file(".v", c.iterv));
  if (c.icpdb1 != 0) s.line("  /bin/cp " + scratch("dub1") + " " + file(".z", c.iterz));
  if (c.icpdb2 != 0) s.line("  /bin/cp " + scratch("dub2") + " " + file(".n", c.itern));
  // One nonzero flag is enough; the file is moved, not copied, and takes the counter of the .d
  // output.
  if (l.lifthl != 0 || l.liftkl != 0 || l.liftbl != 0 || l.liftrd != 0 || l.liftfr != 0 || l.liftwg != 0 ||
      l.liftfs != 0)
    s.line("  /bin/mv " + scratch("spanload") + " " + file(".l", c.iterd));
  s.line("endif");
  // Outside the branch, so it also clears up after a failed solver.
  s.line("if ( -e " + scratch("pxxfs") + " ) then");
  s.line("  /bin/rm -f " + scratch("pxxfs"));
  s.line("endif");
  s.line();
  t.charvs.pathnm.assign(p);
  return s.text;
}

// Appended, so the blocks run in the order in which the cases were built.
void vasexe(State& t) { t.pass.run_script += case_block(t); }

}  // namespace tornev
