// Every error stop of the connectivity phases as a table of bad inputs: the
// inconsistent entries of cards 19 to 23, the invalid transverse edge
// groups of card 29, the full wake-jump and coupling lists, an image side
// without a plane, a wake column without shedding panels and a panel of
// zero size. Each stops with its message and a non-zero status.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "connectivity_model.hpp"
#include "phases.hpp"
#include "shared/stop.hpp"
#include "support/run_case.hpp"

namespace vaskor::test {
namespace {

// A wing of 2 columns (panels 1-8, wake column j shed by 4j and 4j - 3), a
// plate of another class (panels 9-12) and the wing's wake (network 3).
Model with_wake() {
  // The place in this list is the network number the cards use: 1 the wing, 2 the plate, 3 the
  // wake. The wake has 2 by 3 points, so one row of two columns, and column 3 is already out of
  // range. Reordering the list or changing a point count changes the panel numbers written out in
  // the expected messages.
  Model m({wing("wing", 1, 3, 0.0f, 1.0f, 0.1f),
           plate(2, 2, "plate", 3, 3, {0, 0, 10}, {1, 0, 0}, {0, 0, 1}),
           plate(11, 0, "wake", 2, 3, {1, 0, 0}, {1, 0, 0}, {0, 0, 1})});
  // Turns on the search in wkshed, so wake columns that no card 21 record covers still get their
  // shedding panels. Without it, cases aimed at later phases would already stop in wkshed.
  m.s().option.iwkshd = 1;
  return m;
}

// Network 1 is a body here and no wake network exists, so a card 21 or 22 record that names
// network 1 as its wake must be refused.
Model without_wake() {
  return Model({plate(2, 1, "plate", 3, 3, {0, 0, 0}, {1, 0, 0}, {0, 0, 1})});
}

// A panel whose opposite corners coincide (P1 = P3, P2 = P4): smp = smq = 0.
P3 bowtie(int i, int j, P3 a, P3 b) { return (i + j) % 2 == 0 ? a : b; }

// The 2 by 2 points alternate between two positions: (1,1) and (2,2) lie at x = 0, (1,2) and (2,1)
// at x = 1. Each side is then 1 long while both diagonals vanish, which is the combination the
// zero-size message describes.
Model zero_size_body() {
  NetSpec n = plate(2, 1, "bowtie", 2, 2, {0, 0, 0}, {1, 0, 0}, {0, 0, 1});
  // Replaces the point function set up by plate, so the origin and steps passed above no longer
  // shape the panel.
  n.point = [](int i, int j) { return bowtie(i, j, {0, 0, 0}, {1, 0, 0}); };
  return Model({n});
}

// A flat plate (panels 1-2) whose wake has a zero-size panel: the leading
// one (row 1) or the one behind it (row 2).
Model zero_size_wake(int row) {
  // With row + 1 point rows the wake has exactly row panels. The plate holds panels 1 and 2, so
  // the bad one is panel 3 for row 1 and panel 4 for row 2, the numbers the expected messages
  // give.
  NetSpec w = plate(11, 0, "wake", row + 1, 2, {1, 0, 0}, {1, 0, 0}, {0, 0, 1});
  // The first point row is (1,0,0) and (1,0,1), which is the plate's trailing edge, and the second
  // row is the same pair swapped. The leading side thus still lies on the plate although the panel
  // has no size.
  if (row == 1)
    w.point = [](int i, int j) { return bowtie(i, j, {1, 0, 0}, {1, 0, 1}); };
  else
    w.point = [](int i, int j) {
      // Row 1 stays on the trailing edge, and rows 2 and 3 hold the swapped pair at x = 2. The
      // shift to i - 1 makes row 2 start with z = 0, so panel 3 is a plain unit square and only
      // panel 4 collapses.
      if (i == 1) return P3{1, 0, static_cast<float>(j - 1)};
      return bowtie(i - 1, j, {2, 0, 0}, {2, 0, 1});
    };
  // Three point rows with a step of 0.5 put the last one at x = 1, where the wake begins. The two
  // must keep meeting there if either is moved.
  Model m({plate(2, 1, "plate", 3, 2, {0, 0, 0}, {0.5f, 0, 0}, {0, 0, 1}), w});
  m.s().option.iwkshd = 1;
  // Both searches are on because the two variants stop in different phases: row 1 in wkshed, row 2
  // only in wkjump, after wkshed has accepted the sound leading panel.
  m.s().option.iwkjmp = 1;
  return m;
}

// The wing with a wake whose last leading point (j = 3) is folded onto the
// one before it: column 2 has a leading side of zero length and so no
// shedding panels.
Model degenerate_leading_side() {
  NetSpec w = plate(11, 0, "wake", 2, 3, {1, 0, 0}, {1, 0, 0}, {0, 0, 1});
  w.point = [](int i, int j) {
    // Along row 1, z runs 0, 1, 1, and along row 2 it runs 0, 1, 2. Column 2 becomes a triangle
    // that still has a size, so the zero-size stop does not apply and the missing shedding panels
    // are what gets reported.
    const float z = i == 1 && j == 3 ? 1.0f : static_cast<float>(j - 1);
    return P3{static_cast<float>(i), 0, z};
  };
  Model m({wing("wing", 1, 3, 0.0f, 1.0f, 0.1f),
           plate(2, 2, "plate", 3, 3, {0, 0, 10}, {1, 0, 0}, {0, 0, 1}), w});
  // The shedding search is on, yet it is expected to find nothing for column 2. The message
  // therefore ends in 3 2 0 0: network 3, column 2, no upper and no lower panel.
  m.s().option.iwkshd = 1;
  return m;
}

// Runs the phases from the neighbours to the transverse groups until one
// stops; returns the status and leaves the output in the model.
int run(Model& m) {
  try {
    setnvl(m.s());
    setngp(m.s());
    gprsym(m.s());
    wkshed(m.s());
    wkjump(m.s());
    setpdb(m.s());
    setout(m.s());
    // Card 29 is checked in two steps: tvnabs refuses bad edges, neighbours and panel lines, and
    // tvwaks refuses bad wake lines. A wake-line case therefore needs a valid edge to get that
    // far.
    tvnabs(m.s());
    tvwaks(m.s());
  } catch (const shared::Stop& stop) {
    // The status is passed on unchanged. A stop that carried status 0 would look like a full run
    // here, and the test would report it as a failure.
    return stop.status;
  }
  return 0;
}

// The lines after the last run-time line.
std::vector<std::string> message(const std::string& output) {
  const auto lines = lines_of(output);
  // Stays 0 when no run-time line is found, and the whole output is then compared. If the run-time
  // line is the last one, the result is empty.
  std::size_t first = 0;
  for (std::size_t l = 0; l < lines.size(); ++l)
    if (lines[l].find(" run time = ") != std::string::npos) first = l + 1;
  // The cast gives the signed type that iterator arithmetic uses. The braces select the
  // constructor from a range, since the iterators do not convert to strings.
  return {lines.begin() + static_cast<std::ptrdiff_t>(first), lines.end()};
}

// One row of the table. The name only labels a failure, and want must match the output line by
// line, blanks included.
struct BadConnectivity {
  const char* name;
  // A builder instead of a finished model: the model is made when the case is run, and the phases
  // then change it, so no state passes from one case to the next.
  std::function<Model()> make;
  std::vector<std::string> want;
};

using A12 = std::array<int, 12>;
using A15 = std::array<int, 15>;

// A record is two edges of six numbers: network, first and last row, first and last column, side.
// An edge 1 1 2 1 1 1 covers rows 1 to 2 of column 1, two panels, and cannot pair with the single
// panel 2 1 1 1 1 3. The records are captured by value because the builder outlives this call.
std::function<Model()> card19(std::vector<A12> r) {
  return [r] {
    Model m = with_wake();
    m.card19(r);
    return m;
  };
}
// The 15 numbers are the wake network with its first and last column, then six each for the upper
// and lower shedding edge, where six zeros leave that edge out. Wake columns 1 to 2 against the
// one panel 1 4 4 1 1 2 is a count mismatch. With wakes false the model has only a body network.
std::function<Model()> card21(std::vector<A15> r, bool wakes = true) {
  return [r, wakes] {
    Model m = wakes ? with_wake() : without_wake();
    m.card21(r);
    return m;
  };
}
// Six numbers give the body edge and three the wake network with its columns. The counts must
// agree: rows 1 to 4 of one column are four panels and do not fit wake columns 1 to 2.
std::function<Model()> card22(std::vector<Model::Jump> r, bool wakes = true) {
  return [r, wakes] {
    Model m = wakes ? with_wake() : without_wake();
    m.card22(r);
    return m;
  };
}
// Five numbers give the body network, rows and columns, and three the wake network and columns. In
// -1 1 4 1 2 3 1 2 the two body columns equal the two wake columns in number, so the stop has to
// come from the four rows.
std::function<Model()> card23(std::vector<Model::Coplanar> r) {
  return [r] {
    Model m = with_wake();
    m.card23(r);
    return m;
  };
}
// A group is an edge and a neighbour (network, row, column, side each), then panel lines (network,
// row, column) and wake lines (network, column), each with a real value at the end. A neighbour of
// four zeros means none and is accepted, while 0 0 0 1 is refused.
std::function<Model()> card29(std::vector<GroupSpec> g) {
  return [g] {
    Model m = with_wake();
    m.groups(g);
    return m;
  };
}

// Shared by setnvl and setngp, which differ only in the routine name and the card number. The
// record line is passed in whole because one case fails on record 2, after a valid first record.
// Both edge strings stand on lines of their own and so need the extra leading blank before the
// five-wide numbers.
std::vector<std::string> nabor_info(const char* routine, const std::string& first,
                                    const std::string& second, const char* record) {
  return {"",
          std::string(" error in ") + routine + ":",
          " inconsistent user specified nabor info",
          "   n1n n1i1 n1i2 n1j1 n1j2  n1s",
          first,
          "   n2n n2i1 n2i2 n2j1 n2j2  n2s",
          second,
          record};
}

// The wake stands on its own line and needs a leading blank, while upper and lower continue their
// title line, which already ends in one. The record number is fixed, so a case built with this
// must fail on its first record.
std::vector<std::string> shedding_info(const std::string& wake, const std::string& upper,
                                       const std::string& lower) {
  return {"",
          " error in wkshed:",
          " inconsistent user specified shedding panels",
          "    nw nwj1 nwj2",
          wake,
          "    nu nui1 nui2 nuj1 nuj2  nus " + upper,
          "    nl nli1 nli2 nlj1 nlj2  nls " + lower,
          " card 21, record    1"};
}

// This message has no line naming the routine, unlike those of the other cards. It too is fixed to
// record 1.
std::vector<std::string> jump_info(const std::string& body, const std::string& wake) {
  return {"",
          " inconsistent user specified nabor info",
          "   n1n n1i1 n1i2 n1j1 n1j2  n1s",
          body,
          "   nwn nwj1 nwj2",
          wake,
          " card 22, record    1"};
}

std::vector<std::string> coplanar_info(const std::string& entry) {
  return {"",
          " error in setpdb:",
          " inconsistent user specified coplanar wake info",
          "  nncw nni1 nni2 nnj1 nnj2 nwcw nwj1 nwj2",
          entry,
          " card 23, record    1"};
}

// The messages for card 29 begin without a blank line. The detail names the group and, for a panel
// line, its number within the group, so a case with a valid first entry checks that the count is
// right.
std::vector<std::string> group_info(const std::string& detail) {
  return {" error in tvnabs, panel/nabor specification not valid", detail};
}

// A negative network number is not wrong in itself: -3 is accepted for the wake, while -2 is
// refused because network 2 is a body.
std::vector<std::string> wake_line_info(const std::string& detail) {
  return {" error in tvwaks, panel/nabor specification not valid", detail};
}

// Six fields of five characters, the print of an edge left at zero. Callers of nabor_info put a
// blank in front, which takes a std::string because two character pointers cannot be added.
const char* const kZero = "    0    0    0    0    0    0";

// The entries follow the order of the phases. Most change one number of an otherwise valid record,
// so that a single check is met. The list-full cases repeat valid records instead: for card 23 the
// first record fills the three places of panel 2 with panels 2, 4 and 1, where 4 and 1 shed wake
// column 1, and the second finds no room.
std::vector<BadConnectivity> bad_inputs() {
  return {
      // card 19
      {"nabor block", card19({{1, 1, 2, 1, 2, 1, 2, 1, 2, 1, 1, 1}}),
       nabor_info("setnvl", "     1    1    2    1    2    1", "     2    1    2    1    1    1",
                  " card 19, record    1")},
      {"nabor counts differ",
       card19({{1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 3}, {1, 1, 2, 1, 1, 1, 2, 1, 1, 1, 1, 3}}),
       nabor_info("setnvl", "     1    1    2    1    1    1", "     2    1    1    1    1    3",
                  " card 19, record    2")},
      {"nabor side 5", card19({{1, 1, 1, 1, 1, 5, 0, 0, 0, 0, 0, 0}}),
       nabor_info("setnvl", "     1    1    1    1    1    5", std::string(" ") + kZero,
                  " card 19, record    1")},
      {"nabor side 0", card19({{1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0}}),
       nabor_info("setnvl", "     1    1    1    1    1    0", std::string(" ") + kZero,
                  " card 19, record    1")},
      {"nabor row outside", card19({{1, 5, 5, 1, 1, 1, 0, 0, 0, 0, 0, 0}}),
       nabor_info("setnvl", "     1    5    5    1    1    1", std::string(" ") + kZero,
                  " card 19, record    1")},
      {"nabor column outside", card19({{1, 1, 1, 3, 3, 1, 0, 0, 0, 0, 0, 0}}),
       nabor_info("setnvl", "     1    1    1    3    3    1", std::string(" ") + kZero,
                  " card 19, record    1")},
      {"nabor on a wake", card19({{3, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0}}),
       nabor_info("setnvl", "     3    1    1    1    1    1", std::string(" ") + kZero,
                  " card 19, record    1")},
      {"nabor network 0", card19({{0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0}}),
       nabor_info("setnvl", "     0    1    1    1    1    1", std::string(" ") + kZero,
                  " card 19, record    1")},
      {"nabor network beyond the table", card19({{9, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0}}),
       nabor_info("setnvl", "     9    1    1    1    1    1", std::string(" ") + kZero,
                  " card 19, record    1")},
      {"nabor second edge outside", card19({{1, 1, 1, 1, 1, 1, 2, 3, 3, 1, 1, 1}}),
       nabor_info("setnvl", "     1    1    1    1    1    1", "     2    3    3    1    1    1",
                  " card 19, record    1")},
      {"nabor negative side not an image", card19({{1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, -1}}),
       nabor_info("setnvl", "     1    1    1    1    1    1", "     2    1    1    1    1   -1",
                  " card 19, record    1")},
      {"nabor second side 5", card19({{1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 5}}),
       nabor_info("setnvl", "     1    1    1    1    1    1", "     2    1    1    1    1    5",
                  " card 19, record    1")},
      // card 20
      {"gradient block",
       [] {
         Model m = with_wake();
         // Rows 1 to 2 with columns 1 to 2 form a block of four panels, not a line along one side,
         // so they cannot be an edge. The numbers equal the first card 19 case, but here setngp
         // must stop and name card 20.
         m.card20({{1, 1, 2, 1, 2, 1, 2, 1, 2, 1, 1, 1}});
         return m;
       },
       nabor_info("setngp", "     1    1    2    1    2    1", "     2    1    2    1    1    1",
                  " card 20, record    1")},
      // image sides without a plane
      {"velocity image without a plane",
       card19({{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, -1}}),
       {" error in gprsym ...", " panel k=     1, side ns=     1, nvlpan=     1, nvlsid=    -1",
        " but no symmetry or ground plane was specified"}},
      {"gradient image without a plane",
       [] {
         Model m = with_wake();
         // Both edges are side 1 of panel 2, the second with a negative sign, which marks the
         // panel as its own image. setngp accepts that, and the stop comes in gprsym because this
         // model has no plane to reflect in. A negative side on a different panel is refused
         // earlier, as a card 19 case shows.
         m.card20({{1, 2, 2, 1, 1, 1, 1, 2, 2, 1, 1, -1}});
         return m;
       },
       {" error in gprsym ...", " panel k=     2, side ns=     1, ngppan=     2, ngpsid=    -1",
        " but no symmetry or ground plane was specified"}},
      // card 21
      {"shedding from a body network", card21({{1, 1, 1, 1, 4, 4, 1, 1, 2, 0, 0, 0, 0, 0, 0}}),
       shedding_info("     1    1    1", "    1    4    4    1    1    2", kZero)},
      {"shedding column outside", card21({{3, 3, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}),
       shedding_info("     3    3    3", kZero, kZero)},
      {"shedding upper block", card21({{3, 1, 2, 1, 1, 2, 1, 2, 2, 0, 0, 0, 0, 0, 0}}),
       shedding_info("     3    1    2", "    1    1    2    1    2    2", kZero)},
      {"shedding counts differ", card21({{3, 1, 2, 1, 4, 4, 1, 1, 2, 0, 0, 0, 0, 0, 0}}),
       shedding_info("     3    1    2", "    1    4    4    1    1    2", kZero)},
      {"shedding side 5", card21({{3, 1, 1, 1, 4, 4, 1, 1, 5, 0, 0, 0, 0, 0, 0}}),
       shedding_info("     3    1    1", "    1    4    4    1    1    5", kZero)},
      {"shedding lower from a wake", card21({{3, 1, 1, 0, 0, 0, 0, 0, 0, 3, 1, 1, 1, 1, 4}}),
       shedding_info("     3    1    1", kZero, "    3    1    1    1    1    4")},
      {"shedding upper network negative", card21({{3, 1, 1, -1, 4, 4, 1, 1, 2, 0, 0, 0, 0, 0, 0}}),
       shedding_info("     3    1    1", "   -1    4    4    1    1    2", kZero)},
      {"shedding without wake networks",
       card21({{1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}, false),
       shedding_info("     1    1    1", kZero, kZero)},
      {"wake column without shedding panels",
       [] {
         Model m = with_wake();
         // With the search off, card 21 is the only source of shedding panels.
         m.s().option.iwkshd = 0;
         // Covers wake column 1 only, with upper panel 4 and no lower one. The message names
         // column 2, so one shedding panel is enough for a column and having neither is the error.
         m.card21({{3, 1, 1, 1, 4, 4, 1, 1, 2, 0, 0, 0, 0, 0, 0}});
         return m;
       },
       {"", " error in wkshed:", " no wake shedding panels", "    nw   jw kwpu kwpl",
        "     3    2    0    0"}},
      {"wake column with a degenerate leading side",
       degenerate_leading_side,
       {"", " error in wkshed:", " no wake shedding panels", "    nw   jw kwpu kwpl",
        "     3    2    0    0"}},
      // card 22
      {"jump block", card22({{{1, 1, 2, 1, 2, 1, 3, 1, 1}, 1.0f}}),
       jump_info("     1    1    2    1    2    1", "     3    1    1")},
      {"jump counts differ", card22({{{1, 1, 4, 1, 1, 1, 3, 1, 2}, 1.0f}}),
       jump_info("     1    1    4    1    1    1", "     3    1    2")},
      {"jump side 0", card22({{{1, 1, 1, 1, 1, 0, 3, 1, 1}, 1.0f}}),
       jump_info("     1    1    1    1    1    0", "     3    1    1")},
      {"jump body network negative", card22({{{-1, 1, 1, 1, 1, 1, 3, 1, 1}, 1.0f}}),
       jump_info("    -1    1    1    1    1    1", "     3    1    1")},
      {"jump on a body network as wake", card22({{{1, 1, 1, 1, 1, 1, 2, 1, 1}, 1.0f}}),
       jump_info("     1    1    1    1    1    1", "     2    1    1")},
      {"jump wake column outside", card22({{{1, 1, 1, 1, 1, 1, 3, 3, 3}, 1.0f}}),
       jump_info("     1    1    1    1    1    1", "     3    3    3")},
      {"jump without wake networks", card22({{{1, 1, 1, 1, 1, 1, 1, 1, 1}, 1.0f}}, false),
       jump_info("     1    1    1    1    1    1", "     1    1    1")},
      {"too many user wake jumps",
       card22({{{2, 1, 1, 1, 1, 1, 3, 1, 1}, 1.0f},
               {{2, 1, 1, 1, 1, 1, 3, 1, 1}, 1.0f},
               {{2, 1, 1, 1, 1, 1, 3, 1, 1}, 1.0f},
               {{2, 1, 1, 1, 1, 1, 3, 1, 1}, 1.0f}}),
       {" error in wkjump ... too many user wake jumps", " for panel     9, side 1, nwjmax=    6"}},
      {"too many auto wake jumps",
       [] {
         // No card lists a jump here: the shedding panels and the jumps both come from the
         // searches switched on below, so it is the automatic list that overflows, with its own
         // wording.
         Model m(fin_case(4));
         m.s().option.iwkshd = 1;
         m.s().option.iwkjmp = 1;
         return m;
       },
       {" error in wkjump ... too many auto wake jumps", " for panel     1, side 3, nwjmax=    6"}},
      // card 23
      {"coplanar network 0", card23({{{0, 1, 1, 1, 1, 3, 1, 1}, 1.0f}}),
       coplanar_info("     0    1    1    1    1    3    1    1")},
      {"coplanar rows outside", card23({{{1, 1, 5, 1, 1, 3, 1, 1}, 1.0f}}),
       coplanar_info("     1    1    5    1    1    3    1    1")},
      {"coplanar rows and wake columns differ", card23({{{-1, 1, 4, 1, 2, 3, 1, 2}, 1.0f}}),
       coplanar_info("    -1    1    4    1    2    3    1    2")},
      {"coplanar columns and wake columns differ", card23({{{1, 1, 1, 1, 2, 3, 1, 1}, 1.0f}}),
       coplanar_info("     1    1    1    1    2    3    1    1")},
      {"coplanar on a body network as wake", card23({{{1, 1, 1, 1, 1, 2, 1, 1}, 1.0f}}),
       coplanar_info("     1    1    1    1    1    2    1    1")},
      {"coplanar wake column outside", card23({{{1, 1, 1, 1, 1, 3, 3, 3}, 1.0f}}),
       coplanar_info("     1    1    1    1    1    3    3    3")},
      {"coplanar wake network negative of a body", card23({{{1, 1, 1, 1, 1, -2, 1, 1}, 1.0f}}),
       coplanar_info("     1    1    1    1    1   -2    1    1")},
      {"too many coplanar couplings",
       card23({{{1, 2, 2, 1, 1, 3, 1, 1}, 1.0f}, {{1, 2, 2, 1, 1, 3, 1, 1}, 1.0f}}),
       {"", " error in setpdb:", " too many coplanar wake specs on one panel", "",
        "        k     npd     kpd       rpd       wpd",
        "        2       3       2   1.00000   12.5664",
        "        2       3       4  -1.00000  -12.5664",
        "        2       3       1   1.00000   12.5664", "",
        "     nncw    nni1    nni2    nnj1    nnj2    nwcw    nwj1    nwj2",
        "        1       2       2       1       1       3       1       1", "",
        " but npdmax=       3"}},
      // card 29, edges and neighbours
      {"group edge side 0", card29({{{1, 1, 1, 0}, {0, 0, 0, 0}, {}, {}}}),
       group_info(" card 29, group    1: edge    1    1    1    0, nabor    0    0    0    0")},
      {"group edge side 5", card29({{{1, 1, 1, 5}, {0, 0, 0, 0}, {}, {}}}),
       group_info(" card 29, group    1: edge    1    1    1    5, nabor    0    0    0    0")},
      {"group edge side negative", card29({{{1, 1, 1, -1}, {0, 0, 0, 0}, {}, {}}}),
       group_info(" card 29, group    1: edge    1    1    1   -1, nabor    0    0    0    0")},
      {"group edge network 0", card29({{{0, 1, 1, 1}, {0, 0, 0, 0}, {}, {}}}),
       group_info(" card 29, group    1: edge    0    1    1    1, nabor    0    0    0    0")},
      {"group edge on a wake", card29({{{3, 1, 1, 1}, {0, 0, 0, 0}, {}, {}}}),
       group_info(" card 29, group    1: edge    3    1    1    1, nabor    0    0    0    0")},
      {"group edge row outside", card29({{{1, 5, 1, 1}, {0, 0, 0, 0}, {}, {}}}),
       group_info(" card 29, group    1: edge    1    5    1    1, nabor    0    0    0    0")},
      {"group neighbour partly zero", card29({{{1, 1, 1, 1}, {0, 0, 0, 1}, {}, {}}}),
       group_info(" card 29, group    1: edge    1    1    1    1, nabor    0    0    0    1")},
      {"group neighbour side 5", card29({{{1, 1, 1, 1}, {2, 1, 1, 5}, {}, {}}}),
       group_info(" card 29, group    1: edge    1    1    1    1, nabor    2    1    1    5")},
      {"group neighbour on a wake", card29({{{1, 1, 1, 1}, {3, 1, 1, 1}, {}, {}}}),
       group_info(" card 29, group    1: edge    1    1    1    1, nabor    3    1    1    1")},
      {"group second of two",
       card29({{{1, 1, 1, 1}, {0, 0, 0, 0}, {}, {}}, {{2, 3, 1, 1}, {0, 0, 0, 0}, {}, {}}}),
       group_info(" card 29, group    2: edge    2    3    1    1, nabor    0    0    0    0")},
      {"group image neighbour without a plane",
       card29({{{1, 1, 1, 1}, {1, 1, 1, -1}, {}, {}}}),
       {" error in tvnabs ...", " panel k=     1, side ns=     1, nvlpan=     1, nvlsid=    -1",
        " but no symmetry or ground plane was specified"}},
      // card 29, panel lines
      {"group panel line on a wake", card29({{{1, 1, 1, 1}, {0, 0, 0, 0}, {{3, 1, 1, 0.5f}}, {}}}),
       group_info(" card 29, group    1, panel line    1:    3    1    1")},
      {"group panel line row 0",
       card29({{{1, 1, 1, 1}, {0, 0, 0, 0}, {{2, 1, 1, 0.5f}, {2, 0, 1, 0.5f}}, {}}}),
       group_info(" card 29, group    1, panel line    2:    2    0    1")},
      // card 29, wake lines
      {"group wake line on a body", card29({{{1, 1, 1, 1}, {0, 0, 0, 0}, {}, {{1, 1, 0.5f}}}}),
       wake_line_info(" card 29, group    1, wake line    1:    1    1")},
      {"group wake line column outside",
       card29({{{1, 1, 1, 1}, {0, 0, 0, 0}, {}, {{3, 1, 0.5f}, {3, 3, 0.5f}}}}),
       wake_line_info(" card 29, group    1, wake line    2:    3    3")},
      {"group wake line network 0", card29({{{1, 1, 1, 1}, {0, 0, 0, 0}, {}, {{0, 1, 0.5f}}}}),
       wake_line_info(" card 29, group    1, wake line    1:    0    1")},
      {"group wake line negative body", card29({{{1, 1, 1, 1}, {0, 0, 0, 0}, {}, {{-2, 1, 0.5f}}}}),
       wake_line_info(" card 29, group    1, wake line    1:   -2    1")},
      {"too many group wake jumps",
       card29({{{1, 1, 1, 1},
                {0, 0, 0, 0},
                {},
                {{3, 1, 1.0f}, {3, 1, 1.0f}, {3, 1, 1.0f}, {-3, 2, 1.0f}}}}),
       {" error in tvwaks ... too many user wake jumps", " for panel     1, side 1, nwjmax=    6"}},
      // panels of zero size where a search divides by the panel size
      {"zero-size body panel",
       zero_size_body,
       {"", " error in setnvl:",
        " panel     1 has zero size (smp + smq = 0) but a side of non-zero length"}},
      {"zero-size leading wake panel",
       [] { return zero_size_wake(1); },
       {"", " error in wkshed:",
        " panel     3 has zero size (smp + smq = 0) but a side of non-zero length"}},
      {"zero-size wake panel behind",
       [] { return zero_size_wake(2); },
       {"", " error in wkjump:",
        " panel     4 has zero size (smp + smq = 0) but a side of non-zero length"}},
  };
}

// Uses EXPECT and not ASSERT, so one wrong message does not hide the cases after it.
TEST(ConnectivityErrors, EveryBadInputStopsWithItsMessage) {
  for (const BadConnectivity& c : bad_inputs()) {
    // Kept as a local because run changes it and the output is read from it afterwards.
    Model m = c.make();
    const int status = run(m);
    EXPECT_NE(status, 0) << c.name;
    // Prints the whole output on a mismatch, since message has cut off the part that shows how far
    // the phases got.
    EXPECT_EQ(message(m.output()), c.want) << c.name << "\n" << m.output();
  }
}

}  // namespace
}  // namespace vaskor::test
