// The forces-and-moments file of a case as text, read: its head, and one
// record per pass, each laid out by the option ifm on its own first line
// (the layout rule of fm_layout.hpp). tornev reads a case's file back
// through here before it writes the next record
// (tornev/src/solver_files/casefiles/openfm.cpp and closfm.cpp), and the
// job program of the outer loop reads the records the passes left
// (tornev_loop/src/results.cpp), so that both take the file alike.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace shared::fm {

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

// Walks the text of a file.
FmFile read_fm(std::string_view text);

// The most records a case's file can hold: one a pass of a full ITERATION
// table of tornev's deck (9999 rows), and one more.
inline constexpr std::size_t kMostRecords = 9999 + 1;

// The text of the file at path, read only when it is a regular file and no
// longer than kMostRecords records, so that a pipe is never waited on and
// a device never read without end. missing: nothing of that name (a
// dangling link included); refused: something else, with the reason, to
// follow the path in a message.
struct FmText {
  enum Status { missing, ok, refused };
  Status status = missing;
  std::string text;
  std::string reason;
};
FmText read_fm_text(const std::string& path);

}  // namespace shared::fm
