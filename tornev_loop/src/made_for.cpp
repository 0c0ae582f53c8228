/*
 * Turns a deck's state into lines of text and compares two such texts, the recorded one and the
 * one of now. Files are read only while the text is built; the comparisons work on the lines
 * alone. Line order matters: the deck comes first, so its change is reported before any other, and
 * the outside and row lines come last, so that an older record's text can be a prefix.
 */
#include "made_for.hpp"

#include <algorithm>

#include "files.hpp"

namespace job {

namespace {

// An unreadable file still fills the digest and size words, so path_of_line finds the path after
// three blanks.
std::string digest_line(const char* kind, const fs::path& p, const std::string& shown) {
  return std::string(kind) + " " + digest_of(p).value_or("unreadable -") + " " + shown + "\n";
}

// The path of a "deck" or "input" line, after its digest and size.
std::string path_of_line(const std::string& line) {
  // Stops at the third blank, so a path may hold blanks itself: "input ab 12 my net" gives "my
  // net".
  std::size_t at = 0;
  for (int word = 0; word < 3 && at != std::string::npos; ++word) at = line.find(' ', at + (word > 0 ? 1 : 0));
  return at == std::string::npos ? line : line.substr(at + 1);
}

std::string kind_of(const std::string& line) { return line.substr(0, line.find(' ')); }

}  // namespace

std::string made_for_text(const fs::path& deck, const DeckFacts& facts) {
  std::string s = digest_line("deck", deck, deck.string());
  for (const fs::path& p : facts.inputs) s += digest_line("input", p, p.string());
  for (const DeckCase& c : facts.cases) s += "case " + c.path.string() + "\n";
  s += "outside " + facts.outside_rows + "\n";
  for (const std::string& row : facts.rows) s += "row " + row + "\n";
  return s;
}

bool made_for_now(const std::string& was, const std::string& now) {
  if (was == now) return true;
  const std::vector<std::string> lines = lines_of(was);
  const bool kept_rows =
      std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return kind_of(l) == "outside"; });
  // With an outside line in the record, a prefix match would mean added rows, which rows_added
  // counts.
  return !kept_rows && now.starts_with(was);
}

std::optional<int> rows_added(const std::string& was, const std::string& now) {
  // Each text apart: its rows, and its other lines less the deck's own
  // digest, which the rows are part of.
  struct Parts {
    std::vector<std::string> rows, others;
    bool outside = false;
  };
  const auto parts = [](const std::string& text) {
    Parts p;
    for (const std::string& l : lines_of(text)) {
      const std::string kind = kind_of(l);
      if (kind == "row") p.rows.push_back(l);
      else if (kind != "deck") p.others.push_back(l);
      p.outside = p.outside || kind == "outside";
    }
    return p;
  };
  const Parts a = parts(was), b = parts(now);
  // Without an outside line in both, an edit elsewhere in the deck would go unseen, its digest
  // being left out. Three rows grown to five give 2; unchanged rows give 0.
  if (!a.outside || !b.outside || a.others != b.others || a.rows.empty() || a.rows.size() > b.rows.size() ||
      !std::equal(a.rows.begin(), a.rows.end(), b.rows.begin()))
    return std::nullopt;
  return static_cast<int>(b.rows.size() - a.rows.size());
}

std::string what_changed(const std::string& was, const std::string& now) {
  const std::vector<std::string> a = lines_of(was), b = lines_of(now);
  for (std::size_t k = 0; k < a.size() && k < b.size(); ++k) {
    if (a[k] == b[k]) continue;
    if (kind_of(a[k]) == "deck" || kind_of(b[k]) == "deck") return "the deck";
    if (kind_of(a[k]) == "input" && kind_of(b[k]) == "input" && path_of_line(a[k]) == path_of_line(b[k]))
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
