// The database network file: one component network per file. Record 1
// holds imax and jmax in columns 1 to 10 ("(2i5)"), for the hull the
// freeboard j-line in columns 11 to 15, and the description in columns 21
// to 80; then imax*jmax points follow in free format, x, y, z of each, i
// fastest. The layout reads the counts of record 1, the network reading the
// points as well.
//
// A file is read only as far as its counts need: record 1, and for the
// points a bounded amount of text after it (kCharactersPerValue for each
// value). Anything but a regular file (a device such as /dev/zero, a pipe)
// is refused, so that a file that never ends is never read into memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "shared/records.hpp"
#include "state.hpp"

namespace tornev {

// The longest record 1 looked for: the fields end in column 80.
constexpr std::size_t kLongestFirstRecord = 4096;
// The room given to each value of the points (blanks, line ends and
// digits), beyond which the points are not looked for.
constexpr std::size_t kCharactersPerValue = 128;

// The path of the component's file, the network folder joined to its file
// name; also left in the scratch slot pathnm.
std::string network_path(State& t, NetType k);

// Record 1 of the file alone. A file that is missing, cannot be read or is
// not a regular file, and a first record without a line end within
// kLongestFirstRecord characters, stop the run with a message naming the
// path; nothing is created.
shared::RecordReader first_record(State& t, const std::string& path);

struct NetworkCounts {
  std::int32_t imax = 0, jmax = 0;
};

// The counts of record 1 read with the edit string given ("(2i5)" for the
// layout, "(2i5,10x,a)" with the description for the reading). An empty
// file, a record 1 whose columns 1 to 10 do not read as two integers, or a
// count below 1 stops the run with a message naming the path.
NetworkCounts read_counts(State& t, shared::RecordReader& r, const std::string& path);
NetworkCounts read_counts(State& t, shared::RecordReader& r, const std::string& path,
                          shared::FixedString<60>& description);

// The imax*jmax points of the file after record 1, x, y, z of each, i
// fastest. A file whose points end early (at its end, or at a "/" or a
// null value), whose points are not within the text the counts allow, or
// with a coordinate that is not a finite number of magnitude at most the
// solver's bound stops the run with a message naming the path and the
// point.
std::vector<float> read_points(State& t, const std::string& path, NetworkCounts n);

// The counts of the component's file as the layout reads them: the path
// built into pathnm, record 1 read with "(2i5)".
NetworkCounts read_size_card(State& t, NetType k);

}  // namespace tornev
