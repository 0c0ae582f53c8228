// The forces-and-moments file of a case as tornev writes it: the head of a
// new file and the headings it prints, and the force sets of a record read
// back (shared/fm_file.hpp), which the outer loop reads alike. Each record
// is laid out by the option ifm on its own first line (the layout rule of
// shared/fm_layout.hpp).
#pragma once

#include <string>
#include <string_view>

#include "shared/fm_file.hpp"
#include "state.hpp"

namespace tornev {

using shared::fm::FmEnd;
using shared::fm::FmFile;
using shared::fm::FmRecord;
using shared::fm::FmText;
using shared::fm::read_fm;
using shared::fm::read_fm_text;

// A line of six values as a force set, and back.
inline ForceSet as_set(const float v[6]) { return {v[0], v[1], v[2], v[3], v[4], v[5]}; }

// The index (0-based) of the first line of a record laid out by ifm that
// the solver writes.
int first_solver_line(int ifm, int ivisc);

// The head of a new file for the option ifm.
std::string fm_head(int ifm, bool lfrud);

// The heading line of a force set and the names of the lengths line, as
// the head and the console print them: six names right-justified in 13
// columns.
std::string set_heading(std::string_view code);

}  // namespace tornev
