// The database network file: one component network per file. Record 1
// holds imax and jmax in columns 1 to 10 ("(2i5)"), for the hull the
// freeboard j-line in columns 11 to 15, and the description in columns 21
// to 80; then imax*jmax points follow in free format, x, y, z of each, i
// fastest. The layout reads the counts of record 1, the network reading the
// whole file.
#pragma once

#include <cstdint>
#include <string>

#include "shared/records.hpp"
#include "state.hpp"

namespace tornev {

// The path of the component's file, the network folder joined to its file
// name; also left in the scratch slot pathnm.
std::string network_path(State& t, NetType k);

// The file read whole. A file that is missing or cannot be read stops the
// run with a message naming the path; nothing is created.
shared::RecordReader open_network(State& t, const std::string& path);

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

// The counts of the component's file as the layout reads them: the path
// built into pathnm, the file opened, record 1 read with "(2i5)".
NetworkCounts read_size_card(State& t, NetType k);

}  // namespace tornev
