// The forces-and-moments file of a case as text: its head, and one record
// per pass, each laid out by the option ifm on its own first line (the
// layout rule of shared/fm_layout.hpp). The writer and the reader of the
// preprocessor both walk a file through here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "state.hpp"

namespace tornev {

struct FmRecord {
  float attitude[7]{};  // uboat, heel, alp, dkeel, drudr, sink, trim
  int ifm = 0;          // the layout of this record
  float areas[6]{};     // swethl swetkl swetbl swetbb swetrd swetwg
  float lengths[6]{};   // xwethl, swetfr, 0, wcrew, xcrew, wxcrew
  float sail[6]{}, stat[6]{};
  float comp[6][6]{};   // hull, keel, bulb, wing, rudr, frud (when ifm asks)
  float viscous[6]{}, pressure[6]{}, waterline[6]{};
  int lines = 0;        // lines of the record read
};

// How the walk through the file ended.
enum class FmEnd {
  complete,  // at the first line of a record
  partial,   // the text ended inside a record (the record is `partial`)
  bad,       // a line that is not what the layout puts there, or a head cut short
};

struct FmFile {
  int head_ifm = 0;                // the ifm the file was created under
  std::vector<FmRecord> records;   // the complete records
  FmRecord partial;                // the record the text ended in
  FmEnd end = FmEnd::complete;
};

// A line of six values as a force set, and back.
inline ForceSet as_set(const float v[6]) { return {v[0], v[1], v[2], v[3], v[4], v[5]}; }

// Walks the text of a file.
FmFile read_fm(std::string_view text);

// The text of the file at path, read only when it is a regular file and no
// longer than the most records a case can hold (one a pass of a full
// ITERATION table, and one more), so that a pipe is never waited on and a
// device never read without end. missing: nothing of that name (a dangling
// link included); refused: something else, with the reason, to follow the
// path in a message.
struct FmText {
  enum Status { missing, ok, refused };
  Status status = missing;
  std::string text;
  std::string reason;
};
FmText read_fm_text(const std::string& path);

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
