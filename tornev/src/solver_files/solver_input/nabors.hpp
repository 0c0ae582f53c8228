// The abutment list (card 19) as its tables: rows of condition, first edge
// and second edge, in the order they are written.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "solver_files/solver_input/tables.hpp"

namespace tornev::solver_input {

// A second edge: another run, the first run's mirror image (side negated),
// or no neighbour.
enum class Form { pair, mirror, free };

struct AbutRow {
  const char* id;
  // Rows of one block with a group: only the first group of the block that
  // holds is written (block 0: every row stands alone).
  int block;
  Pred group;
  Pred pred;
  Sides sides;
  Run first;
  Form form;
  Run second;
};

// One table and the flag it needs (always for the foil rows).
struct AbutTable {
  const char* name;
  std::span<const AbutRow> rows;
};

// A to H in order; C is written once per foil present, with D in place of
// its first row for the keel and E after the rudder's.
std::vector<AbutTable> abutment_tables();

// A row in the notation of the tables: "id | condition | first | second".
std::string text(const AbutRow& r);

}  // namespace tornev::solver_input
