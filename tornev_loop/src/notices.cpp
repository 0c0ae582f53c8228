#include "notices.hpp"

#include <algorithm>
#include <cctype>
#include <map>

#include "shared/verdicts.hpp"
#include "files.hpp"

namespace job {

namespace {

// Whether the text begins with a message word, as a word.
bool begins_with_message_word(std::string_view s) {
  for (std::string_view w : shared::verdicts::kMessageWords)
    if (s.substr(0, w.size()) == w && (s.size() == w.size() || !std::isalpha(static_cast<unsigned char>(s[w.size()]))))
      return true;
  return false;
}

std::string_view without_leading_blanks(std::string_view s) {
  const std::size_t first = s.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view() : s.substr(first);
}

bool is_number_start(std::string_view s, std::size_t k) {
  const auto c = static_cast<unsigned char>(s[k]);
  const bool digit = std::isdigit(c) != 0 ||
                     ((s[k] == '.' || s[k] == '-' || s[k] == '+') && k + 1 < s.size() &&
                      std::isdigit(static_cast<unsigned char>(s[k + 1])) != 0);
  if (!digit) return false;
  if (k == 0) return true;
  const auto before = static_cast<unsigned char>(s[k - 1]);
  return std::isalnum(before) == 0 && s[k - 1] != '_';
}

// A number from k on: digits, a point, an exponent, and the sign of each.
std::size_t number_end(std::string_view s, std::size_t k) {
  if (s[k] == '-' || s[k] == '+') ++k;
  bool exponent = false;
  for (; k < s.size(); ++k) {
    const char c = s[k];
    if (std::isdigit(static_cast<unsigned char>(c)) != 0 || c == '.') continue;
    if (!exponent && (c == 'E' || c == 'e') && k + 1 < s.size() &&
        (std::isdigit(static_cast<unsigned char>(s[k + 1])) != 0 || s[k + 1] == '-' || s[k + 1] == '+')) {
      exponent = true;
      if (s[k + 1] == '-' || s[k + 1] == '+') ++k;
      continue;
    }
    break;
  }
  return k;
}

// The words after which tornev's warnings and notices name a place, not a
// figure: a card of the deck and a value of it, a deck line ("GENERAL card
// 6 value 1 (xfwdfs) (deck line 15)", "NETWORK hull line value 3") and a
// case ("case 2, attitude card value 2 (heel)"). Their other figures are
// measured (the transom's wet corner points and its immersion, a
// re-gridding's damping and iterations), count the passes, or index a grid
// built again at every attitude.
constexpr std::string_view kPlaceWords[] = {"card", "value", "line", "case"};

// The length of the place that begins at k: the word after a place word
// and its blanks, up to the punctuation that ends it, or 0.
std::size_t place_at(std::string_view s, std::size_t k) {
  if (k == 0 || s[k - 1] != ' ') return 0;
  const std::size_t last = s.find_last_not_of(' ', k - 1);
  if (last == std::string_view::npos) return 0;
  const std::string_view before = s.substr(0, last + 1);
  for (std::string_view w : kPlaceWords) {
    if (!before.ends_with(w)) continue;
    const std::size_t start = before.size() - w.size();
    if (start == 0 || (std::isalnum(static_cast<unsigned char>(before[start - 1])) == 0 && before[start - 1] != '_'))
      return std::min(s.find_first_of(" ,:;()", k), s.size()) - k;
  }
  return 0;
}

}  // namespace

std::string notice_shape(std::string_view text) {
  std::string shape;
  std::size_t k = 0;
  // A case's notice begins with its name: the name is no figure.
  const std::size_t colon = text.find(": ");
  if (colon != std::string_view::npos && colon > 0 && text.substr(0, colon).find(' ') == std::string_view::npos) {
    shape = std::string(text.substr(0, colon + 2));
    k = colon + 2;
  }
  while (k < text.size()) {
    if (text[k] == ' ') {
      if (shape.empty() || shape.back() != ' ') shape += ' ';
      ++k;
    } else if (const std::size_t place = place_at(text, k); place > 0) {
      shape += text.substr(k, place);
      k += place;
    } else if (is_number_start(text, k)) {
      shape += '#';
      k = number_end(text, k);
    } else {
      shape += text[k++];
    }
  }
  return shape;
}

bool is_notice(std::string_view line) {
  const std::string_view s = without_leading_blanks(line);
  if (begins_with_message_word(s)) return true;
  // "<case>: warning ...": a name of one word, then ": ".
  const std::size_t colon = s.find(": ");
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
    const auto [where, is_new] = at.emplace(notice_shape(text), notices.size());
    if (is_new) notices.push_back({text, pass, 0, text, pass, false});
    Notice& n = notices[where->second];
    ++n.count;
    n.last = text;
    n.varied = n.varied || text != n.text;
  }
  return notices;
}

std::vector<Notice> notices_up_to(const Record& r, int last) {
  std::vector<Notice> all;
  std::map<std::string, std::size_t> at;
  for (int k = 1; k <= last; ++k) {
    const std::optional<std::string> out = read_if_there(r.file(Record::tornev_out(k)));
    if (!out) continue;
    for (Notice& n : notices_of(*out, k)) {
      const auto [where, is_new] = at.emplace(notice_shape(n.text), all.size());
      if (is_new) {
        all.push_back(std::move(n));
        continue;
      }
      Notice& seen = all[where->second];
      seen.count += n.count;
      seen.varied = seen.varied || n.varied || n.text != seen.text;
      seen.last = n.last;
      seen.last_pass = n.last_pass;
    }
  }
  return all;
}

std::string notice_line(const Notice& n) {
  if (n.count <= 1) return n.text;
  const std::string times = std::to_string(n.count) + " times";
  if (!n.varied) return n.text + " (" + times + ")";
  // A last line that is the first's would only repeat it.
  if (n.last_pass == n.pass || n.last == n.text) return n.text + " (" + times + ", with other figures)";
  return n.text + " (" + times + "; in pass " + std::to_string(n.last_pass) + ": " + n.last + ")";
}

}  // namespace job
