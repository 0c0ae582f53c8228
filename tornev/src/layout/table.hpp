// The work-array layout as data. The layout is a sequence of groups; a
// group is a preparing step (reading a size card, halving a count, setting
// a bound) followed by rows. A row is an array line of the overflow report
// naming the arrays it prints, with the words each array takes and the
// condition under which it is laid out, or a blank or size line of the
// report. The rows stand in the order of the report; the arrays of a group
// are handed out in the order of their rows' hand-out ranks (rows of equal
// rank in table order), name by name and side 1 before side 2 of each name.
// The same table thus hands out the words and prints the report.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "state.hpp"

namespace tornev::layout {

// A size rule: the words each array of a row takes. Counted in 64 bits, so
// that a layout too large for the work array cannot wrap into a small one.
using Rule = std::function<std::int64_t(const State&)>;
// A condition on the flags, options and sizes of the run.
using Cond = std::function<bool(const State&)>;
// The numbers of a size line.
using Numbers = std::function<std::vector<std::int64_t>(const State&)>;

// One array name of a row, or member q of a numbered family.
struct Name {
  Pointer p;
  int q = 1;
  Name(Pointer name) : p(name) {}  // NOLINT: implicit on purpose
  Name(Pointer family, int member) : p(family), q(member) {}
};

struct Row {
  enum Kind { Arrays, Blank, Sizes };
  Kind kind = Arrays;
  std::string label;        // printed padded (or cut) to width
  int width = 40;
  std::string format;       // edit string of the report line
  std::vector<Name> names;  // arrays of the line, in label order
  Rule words;               // words of each array
  Cond when;                // laid out (a blank or size line: printed) when
  Cond shown;               // array lines: printed when; unset: as when
  int rank = 0;             // place in the hand-out among the group's rows
  bool zero = false;        // pointers set to 0: no array, no words
  bool quiet = false;       // handed out, never printed
  bool with_next = false;   // its side lines alternate with those of the next row
  bool side_in_label = false;  // the label names side (1) or (2) in place of an iside field
  Numbers values;            // size lines
};

struct Group {
  Cond when;                              // laid out and reported when
  std::function<void(State&)> prepare;    // runs first, whatever when says
  std::vector<Row> rows;
  bool wakes = false;                     // above the permanent layout
  std::int64_t LayoutRecord::*total = nullptr;  // records the group's words here
};

// Conditions used throughout.
bool always(const State&);

// A count widened for word arithmetic.
constexpr std::int64_t w64(std::int32_t v) { return v; }

// Row builders. An array line prints its pointers after the label; one of
// per-side names prints the side first, a line for side 1 then side 2.
Row arrays(std::string label, std::string format, std::vector<Name> names, Rule words,
           Cond when = always, int rank = 0);
// Arrays handed out and never printed.
Row quiet(std::vector<Name> names, Rule words, Cond when = always, int rank = 0);
Row blank(Cond when = always);
// A size line, label width 20.
Row sizes(std::string label, std::string format, Numbers values, Cond when = always);

// A row changed in one respect.
Row width(Row r, int w);
Row shown(Row r, Cond c);
Row with_next(Row r);
Row side_in_label(Row r);

// Conditions composed.
Cond both(Cond a, Cond b);

// The whole layout in the order of the steps: free surface, hull, keel,
// bulb, bulb base, rudder, forward rudder, cut-hull boundary, wing, then the
// Trefftz-plane, baseline, wave-line, junction and wake groups.
const std::vector<Group>& groups();

// The groups of each area (layout/*_groups.cpp).
void add_surface_hull(std::vector<Group>& g);
void add_cut_hull(std::vector<Group>& g);
void add_keel_bulb(std::vector<Group>& g);
void add_rudders(std::vector<Group>& g);
void add_wing(std::vector<Group>& g);
void add_wakes(std::vector<Group>& g);

// Runs a layout over the groups: hands out words with one bump counter and
// keeps the pointers in 64 bits until the whole layout is known to fit.
class Layout {
 public:
  explicit Layout(State& t);

  // Prepares and hands out one group.
  void place(const Group& g);
  // The counter: the last word handed out.
  std::int64_t top() const { return next_; }
  // The end of the permanent layout (the counter before the first wake group).
  std::int64_t permanent() const { return permanent_ ? perm_ : next_; }
  // The pointer of a slot as laid out so far.
  std::int64_t where(int slot) const { return where_[static_cast<std::size_t>(slot)]; }
  // Writes the pointers into the pointer table.
  void commit() const;
  // Prints the report lines of the groups.
  void report(const std::vector<Group>& groups) const;

 private:
  void print(const Row& r, const Row* next) const;
  void print_side(const Row& r, int side) const;

  State& t_;
  std::vector<std::int64_t> where_;  // index = slot
  std::int64_t next_ = 0;
  std::int64_t perm_ = 0;
  bool permanent_ = false;
};

}  // namespace tornev::layout
