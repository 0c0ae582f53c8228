/*
 * Runs a deck or a C-shell script through the shell with a set environment and its output caught
 * in a file, or runs a deck through execute inside this process; either way the caller gets a
 * Result. The text helpers then cut, search and mask such output, so that a test can compare it as
 * plain strings.
 */
#include "support/run.hpp"

#include <sys/wait.h>

#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <regex>
#include <sstream>

#include "phases.hpp"

namespace tornev::test {

std::string sh_quoted(const std::string& s) {
  std::string q = "'";
  // A single quote cannot stand inside single quotes, so it closes the quotation, adds an escaped
  // quote and opens a new one: it's becomes 'it'\''s'.
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

Result run_tornev(const std::string& deck, const TempDir& dir, const std::map<std::string, std::string>& env) {
  dir.write("deck", deck);
  std::string cmd = "cd " + sh_quoted(dir.path().string()) + " && env -u TMPDIR -u ITERAC -u IFORCE -u QSUB_WORKDIR";
  // These assignments follow the -u options, so a TMPDIR given in env is set after the inherited
  // one is dropped. Only the value is quoted; the name must be a plain variable name.
  for (const auto& [name, value] : env) cmd += " " + name + "=" + sh_quoted(value);
  // The solver on one thread unless the test says otherwise: ctest runs
  // many tests at once.
  if (!env.count("VASKOR_THREADS")) cmd += " VASKOR_THREADS=1";
  cmd += " " + sh_quoted(TORNEV_EXE) + " < deck > output 2>&1";
  const int rc = std::system(cmd.c_str());
  Result r;
  // system gives a wait status, not the exit code: on Linux an exit with 2 arrives as 512. A shell
  // that did not exit normally counts as -1.
  r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  r.output = dir.read("output");
  return r;
}

bool have_csh() { return std::system("command -v csh > /dev/null 2>&1") == 0; }

Result run_csh(const std::string& from, const std::string& script, const std::string& bin, const std::string& tmpdir,
               const std::map<std::string, std::string>& env) {
  // The output goes to a folder of its own, so that a full case or scratch
  // folder does not cut it short.
  const TempDir out("csh");
  // env looks for csh on the PATH set here, so it must lie in bin, /usr/bin or /bin.
  std::string cmd = "cd " + sh_quoted(from) + " && env -u QSUB_WORKDIR PATH=" + sh_quoted(bin) +
                    ":/usr/bin:/bin TMPDIR=" + sh_quoted(tmpdir);
  for (const auto& [name, value] : env) cmd += " " + name + "=" + sh_quoted(value);
  // The solver on one thread unless the test says otherwise: ctest runs
  // many tests at once.
  if (!env.count("VASKOR_THREADS")) cmd += " VASKOR_THREADS=1";
  cmd += " csh -f " + sh_quoted(script) + " > " + sh_quoted(out.file("script.out")) + " 2>&1";
  const int rc = std::system(cmd.c_str());
  Result r;
  r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  r.output = out.read("script.out");
  return r;
}

Result run_script(const TempDir& dir, const std::string& bin, const std::string& scratch,
                  const std::map<std::string, std::string>& env) {
  return run_csh(dir.path().string(), scratch + "/vaskor.exec", bin, scratch, env);
}

Result run_in_process(const std::string& deck) {
  std::istringstream in(deck);
  std::ostringstream out;
  Result r;
  {
    // The inner scope destroys the State before out is read, so text it might still write on its
    // way out is not lost.
    auto t = std::make_unique<State>(in, out);
    r.status = execute(*t);
  }
  r.output = out.str();
  return r;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

std::string block(const std::string& output, const std::string& from, std::size_t n) {
  const std::vector<std::string> lines = lines_of(output);
  std::size_t at = 0;
  while (at < lines.size() && lines[at] != from) ++at;
  if (at == lines.size()) return "<no line '" + from + "'>";
  const std::size_t end = std::min(lines.size(), at + n);
  return joined(std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(at),
                                         lines.begin() + static_cast<std::ptrdiff_t>(end)));
}

std::string in_order(const std::vector<std::string>& lines, const std::vector<std::string>& wanted) {
  std::size_t at = 0;
  for (const std::string& w : wanted) {
    while (at < lines.size() && lines[at] != w) ++at;
    if (at == lines.size()) return "missing, or out of order: '" + w + "'";
    // Stepping past the match makes a line that is wanted twice occur twice.
    ++at;
  }
  return "";
}

std::string mask_times(const std::string& output) {
  // Asterisks belong to the class so that a figure printed as stars is masked too.
  static const std::regex times(R"(((run time =|cpu time required for this job :)\s*)[-0-9.*]+)");
  return std::regex_replace(output, times, "$1<t>");
}

}  // namespace tornev::test
