// tornev's warnings and notices, read from its output of each pass that
// the record keeps: every line that begins with one of the message words
// that shared/verdicts.hpp names (after a case's name and ": ",
// or after blanks). The job shows each distinct one once, with the pass it
// first came in, on its screen after that pass and in its summary. Lines
// that differ only in their figures are one notice (the transom's wet
// corner points of every trial attitude, its immersion in every pass):
// one line with their count, and the last of them where its figures
// differ from the first's. Lines that name another deck line, card, value
// of a card or case are other notices.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "record.hpp"

namespace job {

struct Notice {
  std::string text;  // as tornev first printed it, less its leading blanks
  int pass = 0;      // the pass it first came in
  int count = 0;     // how often it was printed, with any figures
  std::string last;  // the last line of it printed
  int last_pass = 0;  // and its pass
  bool varied = false;  // some of its lines differ from the first in their figures
};

// What a notice is without its figures: the line with every number that
// does not end a word written as one "#" and its blanks as one, so that
// lines differing only in their figures (and the blanks that right-justify
// them) fold into one. The case name before ": " is kept as it stands, and
// so is the word after "card", "value", "line" or "case" (a card, a value
// of it, a deck line, a case's name, whether numbers or not): lines that
// name other places are other notices.
std::string notice_shape(std::string_view text);

// Whether a line of tornev's output is a warning or a notice.
bool is_notice(std::string_view line);

// The notices of one pass's output, each distinct one once, in the order
// they first came, with its count.
std::vector<Notice> notices_of(const std::string& output, int pass);

// The distinct notices of passes 1 to `last` in the record, each with the
// pass it first came in, in the order they came.
std::vector<Notice> notices_up_to(const Record& r, int last);

// A notice as the job shows it: its first text, then, when it was printed
// more than once, "(N times)", "(N times, with other figures)" when its
// lines differ in their figures and it came in one pass only or its last
// line is its first, or "(N times; in pass K: <the last line>)" when it came
// again in later passes and its last line has other figures.
std::string notice_line(const Notice& n);

}  // namespace job
