/*
 * Picks the warnings and notices out of tornev's output and reduces repeats in two stages. Within
 * one pass, equal lines become one notice with a count; across passes, only the first pass's
 * notice of a text is kept. Lines are compared without their leading blanks, so indentation does
 * not make two notices of one.
 */
#include "notices.hpp"

#include <cctype>
#include <map>
#include <set>

#include "driver/verdicts.hpp"
#include "files.hpp"

namespace job {

namespace {

// Whether the text begins with a message word, as a word.
bool begins_with_message_word(std::string_view s) {
  // The character after the word must not be a letter: with the word "warning", "warning:" matches
  // and "warnings" does not.
  for (std::string_view w : tornev::kMessageWords)
    if (s.substr(0, w.size()) == w && (s.size() == w.size() || !std::isalpha(static_cast<unsigned char>(s[w.size()]))))
      return true;
  return false;
}

std::string_view without_leading_blanks(std::string_view s) {
  const std::size_t first = s.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view() : s.substr(first);
}

}  // namespace

bool is_notice(std::string_view line) {
  const std::string_view s = without_leading_blanks(line);
  if (begins_with_message_word(s)) return true;
  // "<case>: warning ...": a name of one word, then ": ".
  const std::size_t colon = s.find(": ");
  // Only the first ": " counts, and a blank before it rules the line out, so ordinary prose with a
  // colon is not taken for a case name.
  if (colon == std::string_view::npos || colon == 0 || s.substr(0, colon).find(' ') != std::string_view::npos)
    return false;
  return begins_with_message_word(s.substr(colon + 2));
}

std::vector<Notice> notices_of(const std::string& output, int pass) {
  std::vector<Notice> notices;
  std::map<std::string, std::size_t> at;
  for (const std::string& line : lines_of(output)) {
    if (!is_notice(line)) continue;
    const std::string text(without_leading_blanks(line));
    // The map holds indices, which stay valid as the vector grows; emplace leaves an earlier entry
    // alone and returns it, so the count below goes to the first notice of that text.
    const auto [where, is_new] = at.emplace(text, notices.size());
    if (is_new) notices.push_back({text, pass, 0});
    ++notices[where->second].count;
  }
  return notices;
}

std::vector<Notice> notices_up_to(const Record& r, int last) {
  std::vector<Notice> all;
  std::set<std::string> seen;
  // A text seen twice in pass 1 and five times in pass 2 stays at pass 1 with count 2. A pass
  // without recorded output is skipped.
  for (int k = 1; k <= last; ++k) {
    const std::optional<std::string> out = read_if_there(r.file(Record::tornev_out(k)));
    if (!out) continue;
    for (Notice& n : notices_of(*out, k))
      if (seen.insert(n.text).second) all.push_back(std::move(n));
  }
  return all;
}

std::string notice_line(const Notice& n) {
  return n.count > 1 ? n.text + " (" + std::to_string(n.count) + " times)" : n.text;
}

}  // namespace job
