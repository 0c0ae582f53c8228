// The deck head: the keyword scan and its order rules, and the checks and
// defaults at the end of the head. The section readers are in the files
// named after their sections.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "floating/deck/deck.hpp"
#include "phases.hpp"
#include "shared/lenchr.hpp"
#include "shared/messages.hpp"

namespace tornev {

namespace deck {

namespace {

// Scans the deck head: a line is matched to a section keyword, and that section's reader takes
// over the deck until its section ends. A reader returns the keyword it stopped on, or none, and
// torinp then reads another line to find the next one. The tables are cleared before the scan,
// dispatch checks order and repetition through Seen and the iteration row count, and end_of_head
// makes the checks that need the whole head. The helpers in deck also serve the section readers,
// which check their values and recognise keyword lines with them. A refusal prints one message and
// ends the run, so the code after it relies on not being reached.
struct Keyword {
  std::string_view upper;
  Section section;
};
// Upper case only, since matches derives the lower-case form. A new section needs an entry here,
// its name in kSections and a case in dispatch; its name must fit the 10 columns that keyword
// looks at.
constexpr Keyword kKeywords[] = {
    {"GENERAL", Section::general},     {"NETWORK", Section::network},
    {"WEIGHTS", Section::weights},     {"STRIPPING", Section::stripping},
    {"ITERATION", Section::iteration}, {"DATASET", Section::dataset},
};

// An empty view counts as blank, so a line that ends right after its keyword matches; a tab does
// not count as blank.
bool all_blank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

// The two cases are tracked apart so that mixed case fails: in "General" the G rules out lower
// case and the e rules out upper case.
bool matches(std::string_view head, std::string_view upper) {
  // Guards the indexing below against a line shorter than the keyword.
  if (head.substr(0, upper.size()).size() < upper.size()) return false;
  bool up = true, low = true;
  for (std::size_t i = 0; i < upper.size(); ++i) {
    up = up && head[i] == upper[i];
    low = low && head[i] == static_cast<char>(std::tolower(static_cast<unsigned char>(upper[i])));
  }
  // Only the rest of the ten columns has to be blank: "WEIGHTS1" fails here, while text from
  // column 11 on was already cut off by keyword.
  return (up || low) && all_blank(head.substr(upper.size()));
}

// The keywords in their order, for the refusals.
constexpr std::string_view kSections = "GENERAL, NETWORK, WEIGHTS, STRIPPING, ITERATION, DATASET";

// The cast to unsigned char matters, as toupper is undefined for a negative char other than EOF.
std::string upper(std::string_view s) {
  std::string u(s);
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

// The edits that turn a into b: a letter changed, added or dropped, or two
// neighbours swapped, each one edit.
std::size_t edits(std::string_view a, std::string_view b) {
  // d[i][j] holds the edits between the first i letters of a and the first j of b; the extra row
  // and column stand for the empty prefix.
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i)
    for (std::size_t j = 1; j <= b.size(); ++j) {
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
      // A swap goes back two letters on both sides, so "GENEARL" is 1 edit from "GENERAL" rather
      // than 2 changed letters.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  return d[a.size()][b.size()];
}

// The first word of a line and the column it starts in (0: none).
std::string_view first_word(std::string_view line, std::size_t& column) {
  const std::size_t a = line.find_first_not_of(' ');
  if (a == std::string_view::npos) {
    column = 0;
    return {};
  }
  column = a + 1;
  // When no blank follows the word, find gives npos and the count is huge; substr then cuts it at
  // the end of the line.
  return line.substr(a, line.find(' ', a) - a);
}

// The text of a real field with a decimal point put where the reading
// without one puts it, `shift` digits left of the end of its mantissa: the
// number that the field is read as, written so that it reads the same with
// its point. An exponent ("1e-30", or the sign-only "1-30") takes the shift
// and the mantissa keeps its digits.
std::string with_point(const std::string& field, int shift) {
  // The search starts at the second character so that a leading sign is not taken for the start of
  // an exponent.
  const std::size_t end = field.find_first_of("eEdDqQ+-", 1);
  std::string sign, digits = field.substr(0, end);
  // The sign is set aside so that padding zeros go between it and the digits: "-5" with shift 2
  // becomes "-0.05".
  if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) {
    sign = digits.substr(0, 1);
    digits.erase(0, 1);
  }
  if (end != std::string::npos) {
    std::size_t at = end;
    // An exponent letter is stepped over but a bare sign is kept, as it belongs to the number:
    // "1-30" with shift 5 gives -30 - 5 and so "1.e-35".
    if (std::string_view("eEdDqQ").find(field[at]) != std::string_view::npos) ++at;
    const long exponent = std::stol(field.substr(at)) - shift;
    return sign + digits + ".e" + std::to_string(exponent);
  }
  const auto d = static_cast<std::size_t>(shift);
  // Pads until one digit is left before the point: "5" with shift 2 becomes "005" and then "0.05".
  // "123" needs no padding and gives "1.23".
  if (digits.size() <= d) digits.insert(0, d + 1 - digits.size(), '0');
  return sign + digits.substr(0, digits.size() - d) + "." + digits.substr(digits.size() - d);
}

}  // namespace

// Gives none for a blank or unknown line without stopping, so a section reader can test each line
// for the start of the next section.
Section keyword(std::string_view line) {
  const std::string_view head = line.substr(0, 10);
  for (const Keyword& k : kKeywords)
    if (matches(head, k.upper)) return k.section;
  return Section::none;
}

// Finds a misspelt or misplaced keyword among record lines, so that the caller can refuse it
// through no_keyword with a fitting message. The line must be a single word of letters.
bool meant_as_keyword(std::string_view line) {
  std::size_t column = 0;
  const std::string_view word = first_word(line, column);
  // The empty test has to come first: column is 0 then, and column - 1 would wrap round.
  if (word.empty() || line.find_first_not_of(' ', column - 1 + word.size()) != std::string_view::npos) return false;
  for (const char c : word)
    if (!std::isalpha(static_cast<unsigned char>(c))) return false;
  // Case is ignored, and an exact word counts too, with 0 edits: that is how a keyword indented or
  // in mixed case is caught.
  for (const Keyword& k : kKeywords)
    if (edits(upper(word), k.upper) <= 2) return true;
  return false;
}

// Expects a line that keyword has turned down. The refusals go from the narrowest to the general
// one, and each ends the run, so the order decides which message is seen.
void no_keyword(State& t, std::string_view line) {
  std::size_t column = 0;
  const std::string_view word = first_word(line, column);
  const std::string at = " error ... deck line " + std::to_string(t.in.line_number()) + ": ";
  if (word.empty())
    shared::stop_with_line(t.out,
                           at + "a blank line is no section keyword; the sections are " + std::string(kSections));
  const std::string read = std::string(word) + (column > 1 ? " from column " + std::to_string(column) : "");
  // The right word in the wrong form, such as "General", an indented "GENERAL" or "GENERAL 5", is
  // told how to stand instead of being called unknown.
  for (const Keyword& k : kKeywords)
    if (upper(word) == k.upper)
      shared::stop_with_line(t.out, at + read +
                                        " is no section keyword as written: a keyword stands alone in columns 1 to "
                                        "10, in upper or in lower case throughout");
  shared::stop_with_line(t.out, at + read + " is no section keyword; the sections are " + std::string(kSections));
}

// The path is returned as a string of its own, so it does not depend on the record it was read
// from. A path of exactly `limit` characters is accepted.
std::string path_line(State& t, std::string_view what, int limit) {
  const std::string_view line = t.in.next_record();
  const int n = shared::lenchr(line);
  if (n > limit)
    shared::stop_with_line(t.out, " error ... " + std::string(what) + " is longer than " + std::to_string(limit) +
                                      " characters: " + std::string(line.substr(0, static_cast<std::size_t>(n))));
  return std::string(line.substr(0, static_cast<std::size_t>(n)));
}

// Refuses infinities and NaN. `places` gives the numbers to report when the values are not
// consecutive on the line: with {2, 5} the second value is reported as 5. Values beyond its end
// are reported by their own position.
void require_finite(State& t, std::span<const float> values, std::string_view where,
                    std::initializer_list<int> places) {
  for (std::size_t k = 0; k < values.size(); ++k) {
    if (std::isfinite(values[k])) continue;
    const int place = k < places.size() ? places.begin()[k] : static_cast<int>(k + 1);
    shared::stop_with_line(t.out, " error ... " + std::string(where) + " value " + std::to_string(place) +
                                      " is not a finite number (deck line " + std::to_string(t.in.line_number()) + ")");
  }
}

// The bound is the largest length to the power of the scale, and a value equal to it passes. A NaN
// passes as well, because its comparison is false, so finiteness needs require_finite. `first` is
// the number reported for the first value.
void require_scale(State& t, std::initializer_list<float> values, std::string_view where, Scale scale, int first) {
  const int power = scale == Scale::length ? 1 : (scale == Scale::area ? 2 : 3);
  float bound = 1.0f;
  for (int k = 0; k < power; ++k) bound *= kLargestLength;
  const char* kind = scale == Scale::length ? "length" : (scale == Scale::area ? "area" : "volume");
  // A number written with fmt, without its blanks.
  const auto number = [](std::string_view f, float v) {
    const std::string s = shared::fmt(f, v);
    // The newline is trimmed too, since fmt ends its text with one and it would split the message.
    const std::size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(" \n");
    return s.substr(a, b + 1 - a);
  };
  int k = first;
  for (const float v : values) {
    if (std::fabs(v) > bound)
      shared::stop_with_line(t.out, " error ... " + std::string(where) + " value " + std::to_string(k) + " = " +
                                        number("(1pe13.5)", v) + " is beyond the largest " + kind + ", " +
                                        number("(1pe8.1)", bound) + " (deck line " +
                                        std::to_string(t.in.line_number()) + ")");
    ++k;
  }
}

// Returns at once when no field was read with implied decimals. Otherwise only the first is
// reported, as the run ends there. `names` may be shorter than the record or hold empty entries;
// the value then goes by its number alone.
void refuse_implied(State& t, std::span<const shared::RecordReader::Implied> fields, std::string_view where, int line,
                    std::span<const std::string_view> names) {
  if (fields.empty()) return;
  const shared::RecordReader::Implied& f = fields.front();
  const std::size_t k = static_cast<std::size_t>(f.item - 1);
  std::string name = std::string(where) + " value " + std::to_string(f.item);
  if (k < names.size() && !names[k].empty()) name += " (" + std::string(names[k]) + ")";
  // Blanks within a field are passed over by the reading.
  std::string field;
  for (const char c : f.field)
    if (c != ' ') field += c;
  // The two ways to write the field: "125" with 2 implied decimals is taken as "1.25", while its
  // digits as they stand mean "125.".
  const std::string taken = with_point(field, f.decimals);
  const std::string meant = with_point(field, 0);
  const bool exponent = field.find_first_of("eEdDqQ+-", 1) != std::string::npos;
  const std::string decimals =
      std::to_string(f.decimals) + (f.decimals == 1 ? " implied decimal" : " implied decimals");
  shared::stop_with_line(t.out, " error ... " + name + " (deck line " + std::to_string(line) + "): " + field +
                                    " is read as " + taken + " (a real written without a decimal point takes " +
                                    decimals + (exponent ? ", with an exponent too" : "") + "): write " + meant +
                                    " for " + field + ", or " + taken + " for what is read now");
}

// The DATASET head: the case folder and the restart folder, each after a
// heading line, and two more heading lines.
void dataset_head(State& t) {
  t.in.skip(1);
  t.charvs.outdir.assign(path_line(t, "case folder"));
  t.in.skip(1);
  t.charvs.rstdir.assign(path_line(t, "restart folder"));
  t.in.skip(2);
}

}  // namespace deck

namespace {

using deck::Section;

// Sections may be left out and the record lines fill only the keys they name, so whatever is not
// cleared here would keep its earlier value.
void clear_deck_tables(State& t) {
  auto& c = t.iconst;
  for (std::int32_t* law : {&c.jcfhl, &c.jcfkl, &c.jcfbl, &c.jcfbase, &c.jcfrd, &c.jcffr, &c.jcfwg, &c.jffhl,
                            &c.jffkl, &c.jffbl, &c.jffbase, &c.jffrd, &c.jfffr, &c.jffwg})
    *law = 0;
  t.iwght = {};
  // Must be 0 before the scan, because dispatch takes a positive row count as an ITERATION section
  // already read.
  t.iterate.nrows = 0;
  t.rconst.strip = {};
  t.rwght.hull = t.rwght.keel = t.rwght.bulb = t.rwght.wing = t.rwght.rudr = t.rwght.frud = {};
  t.rwght.mwlt = t.rwght.sail = t.rwght.ball = t.rwght.othr = t.rwght.swlt = {};
  t.rwght.wcrew = t.rwght.xcrew = t.rwght.ycrew = t.rwght.zcrew = t.rwght.crewmn = t.rwght.crewmx = 0.0f;
}

// WEIGHTS and STRIPPING have no flag, as they may repeat and come in any place before DATASET;
// ITERATION is tracked by its row count.
struct Seen {
  bool general = false, network = false, dataset = false;
};

[[noreturn]] void order_error(State& t, std::string_view text) { shared::stop_with_line(t.out, text); }

// Reads the section and returns the keyword it ended on (none: the scan
// reads on; dataset: the head is complete).
Section dispatch(State& t, Section s, Seen& seen) {
  // Each order check comes before the reader is called, so a misplaced section stops the run
  // before any of its lines are read.
  switch (s) {
    case Section::general:
      if (seen.general) order_error(t, " error ... more than one GENERAL section in input data");
      seen.general = true;
      deck::general(t);
      return Section::none;
    case Section::network:
      if (seen.network) order_error(t, " error ... more than one NETWORK section in input data");
      if (!seen.general) order_error(t, " error ... NETWORK section preceeds GENERAL section");
      seen.network = true;
      return deck::network(t);
    case Section::weights:
      return deck::weights(t);
    case Section::stripping:
      return deck::stripping(t);
    case Section::iteration:
      if (t.iterate.nrows > 0) order_error(t, " error ... more than one ITERATION section in input data");
      return deck::iteration(t);
    case Section::dataset:
      if (!seen.general) order_error(t, " error ... DATASET section preceeds GENERAL section");
      if (!seen.network) order_error(t, " error ... DATASET section preceeds NETWORK section");
      seen.dataset = true;
      deck::dataset_head(t);
      return Section::dataset;
    // torinp stops on a line without a keyword before it gets here, so this case only completes
    // the switch.
    case Section::none:
      break;
  }
  return Section::none;
}

// A short hinge line is extended downward by 0.2 boat lengths.
void extend_hinge(State& t, HingeLine& as_read, HingeLine& in_use, std::string_view foil) {
  const float dx = as_read.x2 - as_read.x1, dy = as_read.y2 - as_read.y1, dz = as_read.z2 - as_read.z1;
  const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
  const float xlboat = t.rconst.xlboat;
  // With a boat length of 10, a hinge shorter than 0.0025 is extended and its y2 set 2.0 beyond
  // y1; x2 and z2 stay as read.
  if (length >= 0.00025f * xlboat) return;
  as_read.y2 = as_read.y1 + 0.2f * xlboat;
  // The line in use is extended from its own y1, which may differ from the one read; the test
  // above looks only at the line as read.
  in_use.y2 = in_use.y1 + 0.2f * xlboat;
  t.out.line("warning: extending " + std::string(foil) + " hinge line down so dy = xlboat*0.2");
}

// Call it once per deck, since it raises jobl and jobb each time.
void end_of_head(State& t, const Seen& seen) {
  t.isizes.jobl += 1;
  t.isizes.jobb += 1;
  if (!seen.general) shared::stop_with_line(t.out, " error ... no GENERAL section");
  if (!seen.network) shared::stop_with_line(t.out, " error ... no NETWORK section");
  // Without the surface a DATASET section is optional, but any nonzero nonlin is refused, negative
  // ones included.
  if (!t.logics.lsurf) {
    if (t.iconst.nonlin != 0) shared::stop_with_line(t.out, " error ... .not.surf and nonlin > 0");
  } else if (!seen.dataset) {
    shared::stop_with_line(t.out, " error ... no DATASET section");
  }
  // The surface iteration turns pressures into elevations over 2g and
  // steps the elevations by tanh(d/A) with A from dymaxy: neither can be
  // formed from these.
  if (t.logics.lsurf && t.iconst.nonlin >= 1) {
    // Written as a negated comparison so that a NaN is refused along with zero and negative
    // values.
    if (!(t.rconst.grav > 0.0f)) shared::stop_with_line(t.out, " error ... surf, nonlin > 0 and grav <= 0.0");
    if (t.iconst.ityyfs != 0 && t.rconst.dymaxy == 0.0f)
      shared::stop_with_line(t.out, " error ... surf, nonlin > 0, ityyfs != 0 and dymaxy = 0.0");
  }
  auto& r = t.rconst;
  for (const Appendage& f : kFoils)
    if (t.logics.*f.present) extend_hinge(t, r.*f.hinge_read, r.*f.hinge, f.word);
}

}  // namespace

void torinp(State& t) {
  clear_deck_tables(t);
  Seen seen;
  Section next = Section::none;
  // `next` carries the keyword a section ended on, whose line is already consumed. A new line is
  // read only when it is none; reading one regardless would lose that section.
  while (next != Section::dataset) {
    if (next == Section::none) {
      // A deck that ends without DATASET is not refused here; end_of_head decides whether the
      // section was needed.
      if (t.in.at_end()) break;
      const std::string_view line = t.in.next_record();
      next = deck::keyword(line);
      if (next == Section::none) deck::no_keyword(t, line);
    }
    next = dispatch(t, next, seen);
  }
  end_of_head(t, seen);
}

}  // namespace tornev
