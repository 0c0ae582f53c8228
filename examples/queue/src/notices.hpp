// tornev's warnings and notices, read from its output of each pass that
// the record keeps: every line that begins with one of the message words
// that tornev/src/driver/verdicts.hpp names (after a case's name and ": ",
// or after blanks). The job shows each distinct one once, with the pass it
// first came in, on its screen after that pass and in its summary; a line
// that a pass printed several times (the transom's wet corner points, a
// trial attitude each) is one line with its count.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "record.hpp"

namespace job {

struct Notice {
  std::string text;  // as tornev printed it, less its leading blanks
  int pass = 0;      // the pass it first came in
  int count = 0;     // how often that pass printed it
};

// Whether a line of tornev's output is a warning or a notice.
bool is_notice(std::string_view line);

// The notices of one pass's output, each distinct line once, in the order
// they first came, with its count.
std::vector<Notice> notices_of(const std::string& output, int pass);

// The distinct notices of passes 1 to `last` in the record, each with the
// pass it first came in, in the order they came.
std::vector<Notice> notices_up_to(const Record& r, int last);

// A notice as the job shows it: its text, and "(N times)" after it when
// its pass printed it more than once.
std::string notice_line(const Notice& n);

}  // namespace job
