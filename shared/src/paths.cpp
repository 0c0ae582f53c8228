/*
 * Builds a file path from a directory and a name, expanding a leading ~, $HOME, $QSUB_HOME or
 * $QSUB_WORKDIR in either. dirfil cuts trailing blanks, keeps a name that starts at the root, then
 * tries the rules for names; only when none applies does it put the expanded directory in front.
 * Variables are read through the env argument rather than directly.
 */
#include "shared/paths.hpp"

#include <cstdlib>

#include "shared/lenchr.hpp"

namespace shared {

std::string chrcas(int n) {
  std::string s = std::to_string(n % 100);
  return n < 10 ? "0" + s : s;
}

// An unset variable and a blank one both give an empty string, so callers cannot tell them apart.
std::string env_value(const char* name) {
  const char* v = std::getenv(name);
  std::string s = v ? std::string(v) : std::string();
  return s.substr(0, static_cast<std::size_t>(lenchr(s)));
}

namespace {

bool starts(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// HOME, or the batch home when it is set.
std::string qsub_home(EnvLookup env) {
  std::string q = env("QSUB_HOME");
  return q.empty() ? env("HOME") : q;
}

// The expansion that a rule on the name gives, or false when none applies.
bool expand_name(std::string_view n, EnvLookup env, std::string& path) {
  const std::size_t e = n.size();
  // Each length bound asks for at least one character after the slash, so a bare "~/" matches no
  // rule here.
  if (e >= 3 && starts(n, "~/")) {
    path = env("HOME") + std::string(n.substr(1));
  } else if (e >= 15 && starts(n, "$QSUB_WORKDIR/")) {
    std::string w = env("QSUB_WORKDIR");
    // Offset 13 keeps the slash and 14 drops it: "$QSUB_WORKDIR/a.dat" becomes "/w/a.dat" when the
    // variable is "/w", and the relative "a.dat" when it is empty.
    path = w.empty() ? std::string(n.substr(14)) : w + std::string(n.substr(13));
  } else if (e >= 12 && starts(n, "$QSUB_HOME/")) {
    path = qsub_home(env) + std::string(n.substr(10));
  } else if (e >= 7 && starts(n, "$HOME/")) {
    path = env("HOME") + std::string(n.substr(5));
  } else {
    return false;
  }
  return true;
}

// The directory part of the path (with its slash), by the directory rules.
std::string expand_directory(std::string_view d, EnvLookup env) {
  const std::size_t n = d.size();
  // No directory prefix: the name stays relative to the current directory.
  if (n == 0 || d == "none") return "";
  // Handled apart because the general rule would add a second slash.
  if (d == "/") return "/";
  if (n >= 2 && d[0] == '/') return std::string(d) + "/";
  if (d == "~") return env("HOME") + "/";
  if (n >= 3 && starts(d, "~/")) return env("HOME") + std::string(d.substr(1)) + "/";
  if (d == "$QSUB_WORKDIR") {
    std::string w = env("QSUB_WORKDIR");
    return w.empty() ? "" : w + "/";
  }
  if (n >= 15 && starts(d, "$QSUB_WORKDIR/")) {
    std::string w = env("QSUB_WORKDIR");
    return w.empty() ? std::string(d.substr(14)) + "/" : w + std::string(d.substr(13)) + "/";
  }
  if (d == "$QSUB_HOME") return qsub_home(env) + "/";
  if (n >= 12 && starts(d, "$QSUB_HOME/")) return qsub_home(env) + std::string(d.substr(10)) + "/";
  if (d == "$HOME") return env("HOME") + "/";
  if (n >= 7 && starts(d, "$HOME/")) return env("HOME") + std::string(d.substr(5)) + "/";
  return std::string(d) + "/";
}

}  // namespace

std::string dirfil(std::string_view directory, std::string_view name, EnvLookup env) {
  std::string_view n = name.substr(0, static_cast<std::size_t>(lenchr(name)));
  std::string_view d = directory.substr(0, static_cast<std::size_t>(lenchr(directory)));
  std::string path;
  if (n.empty()) return "";
  if (n.size() >= 2 && n[0] == '/') {
    // A rooted name ignores the directory altogether.
    path = std::string(n);
  } else if (!expand_name(n, env, path)) {
    path = expand_directory(d, env) + std::string(n);
  }
  return path.substr(0, static_cast<std::size_t>(lenchr(path)));
}

}  // namespace shared
