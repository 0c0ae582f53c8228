/*
 * Picks out a case's files by the form of their names, then lists, checks, moves, digests or
 * cleans them up. A case is a path whose last component is the stem, and loop_files lists its
 * folder and hands the sorted matches to the link check, the move and the digests. The clean-up of
 * temporaries lists the folder itself, since those names carry a pid and ".tmp" after a loop
 * file's name. Nothing is kept between calls, so each works on the folders as they stand.
 */
#include "case_files.hpp"

#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <cstring>
#include <string_view>
#include <system_error>

#include "files.hpp"

namespace job {

namespace {

// Whether the file name is the case's stem, a kind letter the loop writes
// and a two-digit pass suffix, or the stem and ".fm".
bool loop_file(const std::string& name, const std::string& stem) {
  if (name == stem + ".fm") return true;
  // Four characters follow the stem: the dot, the kind and two digits, as in "run1.g00" for
  // "run1". The length test also keeps the indexing below within the name.
  if (name.size() != stem.size() + 4 || name.compare(0, stem.size() + 1, stem + ".") != 0) return false;
  const char kind = name[stem.size() + 1];
  return std::strchr("gptzndvl", kind) != nullptr && std::isdigit(static_cast<unsigned char>(name[stem.size() + 2])) &&
         std::isdigit(static_cast<unsigned char>(name[stem.size() + 3]));
}

// A bare case name has an empty parent path, which cannot be listed, so "." takes its place.
fs::path folder_of(const fs::path& c) { return c.parent_path().empty() ? fs::path(".") : c.parent_path(); }

// Whether p lies inside the folder (both resolved).
bool inside(const fs::path& p, const fs::path& folder) {
  // The added slash keeps "/a/cases2/f" from counting as inside "/a/cases".
  const std::string f = folder.string() + "/", s = p.string();
  return s.rfind(f, 0) == 0;
}

// The pid of a temporary's name "<loop file>.<pid>.tmp" or
// "<loop file>.<pid>.<n>.tmp" of the case's stem; 0 for another name.
pid_t temporary_pid(const std::string& name, const std::string& stem) {
  const std::size_t suffix = std::string_view(".tmp").size();
  if (name.size() <= suffix || name.compare(name.size() - suffix, suffix, ".tmp") != 0) return 0;
  // The search starts past the dot after the stem, as the stem may hold dots itself:
  // "run1.g00.123.4.tmp" splits into "run1.g00" and "123.4".
  const std::size_t dot = name.find('.', stem.size() + 1);
  if (dot == std::string::npos || !loop_file(name.substr(0, dot), stem)) return 0;
  const std::string rest = name.substr(dot + 1, name.size() - suffix - dot - 1);
  const std::size_t second = rest.find('.');
  const std::string pid = rest.substr(0, second);
  const auto digits = [](const std::string& d) {
    // Nine digits at most keep the number within a 32-bit pid.
    return !d.empty() && d.size() <= 9 &&
           std::all_of(d.begin(), d.end(), [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)) != 0; });
  };
  if (!digits(pid) || (second != std::string::npos && !digits(rest.substr(second + 1)))) return 0;
  return static_cast<pid_t>(std::stol(pid));
}

}  // namespace

void remove_stale_temporaries(const std::vector<fs::path>& cases) {
  for (const fs::path& c : cases) {
    const std::string stem = c.filename().string();
    std::error_code ec;
    std::vector<fs::path> stale;
    for (const fs::directory_entry& e : fs::directory_iterator(folder_of(c), ec)) {
      const pid_t pid = temporary_pid(e.path().filename().string(), stem);
      // Signal 0 delivers nothing and only asks whether the process exists. Only ESRCH means it is
      // gone; EPERM means it runs under another user, and its file stays.
      if (pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH) stale.push_back(e.path());
    }
    // Removed after the listing, so that the folder does not change under the iterator.
    for (const fs::path& p : stale) fs::remove(p, ec);
  }
}

std::vector<fs::path> loop_files(const fs::path& c) {
  const std::string stem = c.filename().string();
  std::vector<fs::path> files;
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(folder_of(c), ec)) {
    struct stat st;
    // lstat looks at the link itself, so a link to nothing is still listed.
    if (!loop_file(e.path().filename().string(), stem) || ::lstat(e.path().c_str(), &st) != 0) continue;
    if (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) files.push_back(c.parent_path() / e.path().filename());
  }
  std::sort(files.begin(), files.end());
  return files;
}

void refuse_linked_case_files(const std::vector<fs::path>& cases) {
  for (const fs::path& c : cases) {
    std::error_code ec;
    const fs::path folder = fs::weakly_canonical(fs::absolute(folder_of(c)), ec);
    for (const fs::path& f : loop_files(c)) {
      struct stat st;
      if (::lstat(f.c_str(), &st) != 0) continue;
      const std::string refused = "the case file " + f.string() + " is ";
      const std::string why = ": the job writes no case file through a link; put the file itself in its place or "
                              "remove it, and submit the deck again";
      if (S_ISREG(st.st_mode) && st.st_nlink > 1)
        throw Failure{refused + "a hard link, another name of a file that has " + std::to_string(st.st_nlink) +
                      " names" + why};
      if (!S_ISLNK(st.st_mode)) continue;
      struct stat target;
      const fs::path to = fs::weakly_canonical(fs::absolute(f), ec);
      // A link passes only if it resolves to a regular file in the folder. Where resolving fails,
      // the message shows the link's own text instead.
      if (ec || ::stat(f.c_str(), &target) != 0 || !S_ISREG(target.st_mode) || !inside(to, folder))
        throw Failure{refused + "a link to " + (ec ? fs::read_symlink(f, ec).string() : to.string()) +
                      ", outside its case folder" + why};
    }
  }
}

int move_case_files(const std::vector<fs::path>& cases, const fs::path& folder) {
  int moved = 0;
  for (const fs::path& c : cases) {
    // A case folder within the deck's folder keeps its path; one outside
    // it goes by its absolute path, so that nothing leaves `folder`.
    const fs::path relative = c.parent_path().lexically_normal();
    std::error_code ec;
    // Normalising comes first, so "a/../../b" is seen as "../b" and counts as outside. An empty
    // path, from a bare case name, is within.
    const bool within = relative.is_relative() && (relative.empty() || *relative.begin() != "..");
    const fs::path to =
        folder / (within ? relative : fs::weakly_canonical(fs::absolute(folder_of(c)), ec).relative_path());
    for (const fs::path& f : loop_files(c)) {
      move_file(f, to / f.filename());
      ++moved;
    }
  }
  return moved;
}

std::string case_file_digests(const std::vector<fs::path>& cases) {
  std::string s;
  // "unreadable -" fills both the digest and the size column, so the path stays third.
  for (const fs::path& c : cases)
    for (const fs::path& f : loop_files(c)) s += digest_of(f).value_or("unreadable -") + " " + f.string() + "\n";
  return s;
}

}  // namespace job
