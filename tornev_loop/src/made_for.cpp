#include "made_for.hpp"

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

}  // namespace job
