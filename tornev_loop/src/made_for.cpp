#include "made_for.hpp"

#include <cctype>
#include <cstring>
#include <system_error>

#include "files.hpp"

namespace job {

namespace {

std::string digest_line(const char* kind, const fs::path& p, const std::string& shown) {
  return std::string(kind) + " " + digest_of(p).value_or("unreadable -") + " " + shown + "\n";
}

// The path of a "deck" or "input" line, after its digest and size.
std::string path_of_line(const std::string& line) {
  std::size_t at = 0;
  for (int word = 0; word < 3 && at != std::string::npos; ++word) at = line.find(' ', at + (word > 0 ? 1 : 0));
  return at == std::string::npos ? line : line.substr(at + 1);
}

// Whether the file name is the case's stem, a kind letter the loop writes
// and a two-digit pass suffix, or the stem and ".fm".
bool loop_file(const std::string& name, const std::string& stem) {
  if (name == stem + ".fm") return true;
  if (name.size() != stem.size() + 4 || name.compare(0, stem.size() + 1, stem + ".") != 0) return false;
  const char kind = name[stem.size() + 1];
  return std::strchr("gptzndvl", kind) != nullptr && std::isdigit(static_cast<unsigned char>(name[stem.size() + 2])) &&
         std::isdigit(static_cast<unsigned char>(name[stem.size() + 3]));
}

}  // namespace

std::string made_for_text(const fs::path& deck, const DeckFacts& facts) {
  std::string s = digest_line("deck", deck, deck.string());
  for (const fs::path& p : facts.inputs) s += digest_line("input", p, p.string());
  for (const DeckCase& c : facts.cases) s += "case " + c.path.string() + "\n";
  return s;
}

std::string what_changed(const std::string& was, const std::string& now) {
  const std::vector<std::string> a = lines_of(was), b = lines_of(now);
  const auto kind = [](const std::string& l) { return l.substr(0, l.find(' ')); };
  for (std::size_t k = 0; k < a.size() && k < b.size(); ++k) {
    if (a[k] == b[k]) continue;
    if (kind(a[k]) == "deck" || kind(b[k]) == "deck") return "the deck";
    if (kind(a[k]) == "input" && kind(b[k]) == "input" && path_of_line(a[k]) == path_of_line(b[k]))
      return "the file " + path_of_line(b[k]);
    break;
  }
  return "the files the deck reads";
}

std::vector<fs::path> case_paths(const std::string& made_for) {
  std::vector<fs::path> paths;
  for (const std::string& l : lines_of(made_for))
    if (l.rfind("case ", 0) == 0) paths.emplace_back(l.substr(5));
  return paths;
}

int move_case_files(const std::vector<fs::path>& cases, const fs::path& folder) {
  int moved = 0;
  for (const fs::path& c : cases) {
    const fs::path from = c.parent_path().empty() ? fs::path(".") : c.parent_path();
    const fs::path to = folder / c.parent_path().relative_path();
    const std::string stem = c.filename().string();
    std::error_code ec;
    std::vector<fs::path> files;
    for (const fs::directory_entry& e : fs::directory_iterator(from, ec))
      if (loop_file(e.path().filename().string(), stem) && e.is_regular_file(ec)) files.push_back(e.path());
    for (const fs::path& f : files) {
      move_file(f, to / f.filename());
      ++moved;
    }
  }
  return moved;
}

}  // namespace job
