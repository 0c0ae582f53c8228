// Bad solver inputs: every check of the reader prints its message and ends
// the run with a non-zero status, before anything is allocated.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "input/input.hpp"
#include "shared/stop.hpp"
#include "support/deck.hpp"
#include "support/run_case.hpp"

namespace vaskor::test {
namespace {

// Builds small solver decks and runs the program on them to see what the input reader does with
// each. A table row makes its deck text either by changing a valid one-plate Deck before it is
// rendered or by editing the rendered text. The parameterized test then looks for the row's lines
// in the output. One further test runs values right at the accepted limits, and the last calls the
// network counting directly on a State over string streams. The default plate of 3 by 3 points
// gives 2 by 2 panels, the nsing = 4 that several expected messages quote.
Network plate_of(int ntype, int ni = 3, int nj = 3) {
  return grid(ntype, "plate", ni, nj, [](int i, int j) { return Point{1.0 * i, 0.0, 1.0 * j}; });
}

// Replaces line n (1-based) of a text.
std::string with_line(const std::string& text, int n, const std::string& line) {
  auto v = lines_of(text);
  // The index is not checked, so n must lie between 1 and the number of lines in the text.
  v[static_cast<size_t>(n - 1)] = line;
  std::string t;
  for (const auto& l : v) t += l + "\n";
  return t;
}

// One row of the table. The name also becomes the test's suffix, so it must be unique and hold
// only letters, digits and underscores. The input is a function so that its deck is built when the
// test runs, not when the table is initialized.
struct BadInput {
  const char* name;
  std::function<std::string()> input;
  std::vector<std::string> lines;  // consecutive lines the output must hold
};

// The type-2 plate is added before the change runs, so a change may alter networks[0], and a
// network it pushes becomes number 2.
std::string deck_with(const std::function<void(Deck&)>& change) {
  Deck d;
  d.networks.push_back(plate_of(2));
  change(d);
  return d.text();
}

// Lines must match whole and in sequence, so an empty string in the block demands a blank line at
// that place.
bool holds_block(const std::string& output, const std::vector<std::string>& block) {
  auto all = lines_of(output);
  // Adding the block size to i, rather than subtracting it from the unsigned line count, keeps the
  // loop from wrapping when the output is shorter than the block.
  for (size_t i = 0; i + block.size() <= all.size(); ++i) {
    bool ok = true;
    for (size_t k = 0; k < block.size() && ok; ++k) ok = all[i + k] == block[k];
    if (ok) return true;
  }
  return false;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadInput; failures then show the row's name instead of raw bytes.
void PrintTo(const BadInput& c, std::ostream* os) { *os << c.name; }

class InputErrors : public testing::TestWithParam<BadInput> {};

TEST_P(InputErrors, StopWithMessageAndFailureStatus) {
  const BadInput& c = GetParam();
  TempDir dir;
  CaseResult r = run_program(c.input(), dir);
  EXPECT_NE(r.status, 0) << r.output;
  EXPECT_TRUE(holds_block(r.output, c.lines)) << r.output;
  // Nothing is allocated before the reader has passed the whole input.
  EXPECT_EQ(r.output.find(" allocate global arrays"), std::string::npos) << r.output;
}

const BadInput kBadInputs[] = {
    {"iupvbc_positive", [] { return deck_with([](Deck& d) { d.iupvbc = 1; }); },
     {"", " warning: using iupvbc>0 is dangerous because wake",
      " jumps will not be included in upwinded doublet", " gradient in xsi and zeta directions",
      " use iupvbc<0 to force this option", ""}},
    {"inrmzero", [] { return deck_with([](Deck& d) { d.inrmzero = 3; }); },
     {"error in input: inrmzero=    3 ( must have abs(inrmzero) <= 2 )"}},
    {"inrmfrsq", [] { return deck_with([](Deck& d) { d.inrmfrsq = -4; }); },
     {"error in input: inrmfrsq=   -4 ( must have abs(inrmfrsq) <= 3 )"}},
    {"cnorm", [] { return deck_with([](Deck& d) { d.cnorm = -0.5; }); },
     {"error in input: cnorm= -5.00000E-01 ( must have cnorm >= 0.0 )"}},
    {"iedgzero", [] { return deck_with([](Deck& d) { d.iedgzero = 3; }); },
     {"error in input: iedgzero=    3 ( must have abs(iedgzero) <= 2 )"}},
    {"iedgfrsq", [] { return deck_with([](Deck& d) { d.iedgfrsq = 4; }); },
     {"error in input: iedgfrsq=    4 ( must have abs(iedgfrsq) <= 3 )"}},
    {"cedge", [] { return deck_with([](Deck& d) { d.cedge = -1; }); },
     {"error in input: cedge= -1.00000E+00 ( must have cedge >= 0.0 )"}},
    {"ntype4", [] { return deck_with([](Deck& d) { d.networks[0].ntype = 4; }); },
     {"", " error in input0:", " network     1 ntype=4 is invalid in this version of vaskor", ""}},
    {"ntype0", [] { return deck_with([](Deck& d) { d.networks[0].ntype = 0; }); },
     {"", " error in input0:", " network     1 has ntype =     0", ""}},
    {"ntype13", [] { return deck_with([](Deck& d) { d.networks[0].ntype = 13; }); },
     {"", " error in input0:", " network     1 has ntype =    13", ""}},
    {"free_surface_after_body",
     [] { return deck_with([](Deck& d) { d.networks.push_back(plate_of(1)); }); },
     {"", " error in input0:", " free-surface network     2 is out of order", ""}},
    {"body_after_wake",
     [] {
       // Type 11 counts as a wake, so the type 3 behind it breaks the order, and the message names
       // the later network, 2.
       return deck_with([](Deck& d) {
         d.networks[0].ntype = 11;
         d.networks.push_back(plate_of(3));
       });
     },
     {"", " error in input0:", " configuration network     2 is out of order", ""}},
    {"hinge_type",
     [] {
       return deck_with([](Deck& d) {
         // The last field refers to hinge 1, so one hinge record is due; the 3 ending that record
         // is the type that gets rejected.
         d.vnormal = {{1, 1, 1, 1, 1, 5.0, 1}};
         d.hinges = {{0, 0, 0, 1, 0, 0, 3}};
       });
     },
     {"", " error in subroutine input0:", " invalid hinge type specification, ihtype",
      " ihtype=     3, must have 1 <= abs(ihtype) <= 2", ""}},
    {"hinges_missing",
     [] {
       return deck_with([](Deck& d) {
         // The records name hinges 0, 2 and 1. The largest sets nhinge = 2, not the last one or
         // the number of records, while only one hinge record follows.
         d.vnormal = {{1, 1, 1, 1, 1, 5.0, 0}, {1, 1, 1, 2, 2, 5.0, 2}, {1, 2, 2, 1, 1, 5.0, 1}};
         d.hinges = {{0, 0, 0, 1, 0, 0, -2}};
       });
     },
     {"", " error in subroutine input0:", " not all hinge arrays have been specified",
      " n=     1 < nhinge =     2", ""}},
    // Rejections of inputs the solver cannot work with.
    {"one_point_along_i", [] { return deck_with([](Deck& d) { d.networks[0] = plate_of(2, 1, 3); }); },
     {"", " error in ingeo0:",
      " network 1 has 1 by 3 grid points; a network needs at least 2 along i and along j", ""}},
    {"one_point_along_j", [] { return deck_with([](Deck& d) { d.networks[0] = plate_of(2, 4, 1); }); },
     {"", " error in ingeo0:",
      " network 1 has 4 by 1 grid points; a network needs at least 2 along i and along j", ""}},
    {"negative_nnet",
     [] {
       std::string t = deck_with([](Deck&) {});
       return with_line(t, 25, "   -1    0    0    0   0.00000");
     },
     {"", " error in input0:", " nnet of card 13 = -1 is negative", ""}},
    {"negative_list_switch",
     [] {
       std::string t = deck_with([](Deck&) {});
       return with_line(t, 25, "    1   -2    0    0   0.00000");
     },
     {"", " error in input0:",
      " the list switches nwln, ntbc, ntrn of card 13 (-2, 0, 0) must not be negative", ""}},
    {"imeth_too_large", [] { return deck_with([](Deck& d) { d.solve2.imeth = -150; }); },
     {"", " error in input0:",
      " imeth of card 12 = -150 is not a solution method (must have abs(imeth) < 100)", ""}},
    {"block_size_zero",
     [] {
       return deck_with([](Deck& d) {
         d.solve1.nblok = -2;
         // The sizes add up to 4, which equals nsing, so only the zero can be what stops this run.
         d.solve1.blocks = {4, 0};
       });
     },
     {"", " error in ingeo0:", " the block sizes of card 11a must be positive; one is 0", ""}},
    {"block_sizes_sum",
     [] {
       return deck_with([](Deck& d) {
         // Both sizes are positive, but 1 + 2 = 3 falls short of the plate's 4 panels.
         d.solve2.nblok = -2;
         d.solve2.blocks = {1, 2};
       });
     },
     {"", " error in ingeo0:", " the block sizes of card 12a add up to 3, not to nsing = 4", ""}},
    {"nblok_above_nsing", [] { return deck_with([](Deck& d) { d.solve1.nblok = 5; }); },
     {"", " error in ingeo0:",
      " nblok of card 11 = 5 exceeds the number of body panels nsing = 4", ""}},
    // Reading errors: the implementer's message, with the line.
    {"end_of_file",
     [] {
       std::string t = deck_with([](Deck&) {});
       return t.substr(0, t.size() - 40);
     },
     {"", " error in input: standard input, line 56: end of file", ""}},
    {"bad_integer_field",
     [] {
       std::string t = deck_with([](Deck&) {});
       return with_line(t, 25, "    x    0    0    0   0.00000");
     },
     {"", " error in input: standard input, line 25: bad integer field 'x' in columns 1-5", ""}},
    {"missing_list_end",
     [] {
       std::string t = deck_with([](Deck&) {});
       // The heading must occur in the text: if find failed, substr would return the whole valid
       // deck.
       return t.substr(0, t.find("normal velocity"));
     },
     {"", " error in input: standard input, line 30: end of file", ""}},
};

INSTANTIATE_TEST_SUITE_P(Reader, InputErrors, testing::ValuesIn(kBadInputs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InputAccepted, BoundaryValuesPass) {
  // inrmzero -2, cnorm -0.0 and a hinge of type -2 are all accepted.
  TempDir dir;
  CaseResult r = run_program(deck_with([](Deck& d) {
                               d.inrmzero = -2;
                               // Negative zero compares equal to 0.0, so it meets cnorm >= 0.0
                               // although its sign bit is set.
                               d.cnorm = -0.0;
                               d.vnormal = {{1, 1, 1, 1, 1, 5.0, 1}};
                               d.hinges = {{0, 0, 0, 1, 0, 0, -2}};
                             }),
                             dir);
  EXPECT_EQ(r.output.find("error"), std::string::npos) << r.output;
  // The closing run-time line shows that the program went on past the reader to its end.
  EXPECT_NE(r.output.find(" total vaskor run time ="), std::string::npos) << r.output;
}


// The geometry reader counts the network kinds once more, with its own
// origin. The scan has passed the same table already, so these messages
// show only when the two disagree; type 4 is the scan's alone to reject.
TEST(GeometryKinds, MessagesOfTheGeometryReader) {
  // Networks are numbered from 1 in the order of the types; empty lines mean that the sequence is
  // accepted.
  struct Case {
    std::vector<int> types;
    std::vector<std::string> lines;
  } cases[] = {
      {{2, 13}, {"", " error in ingeom:", " network     2 has ntype =    13", ""}},
      {{0}, {"", " error in ingeom:", " network     1 has ntype =     0", ""}},
      {{2, 1}, {"", " error in ingeom:", " free-surface network     2 is out of order", ""}},
      {{1, 12, 3}, {"", " error in ingeom:", " configuration network     3 is out of order", ""}},
      {{1, 4, 11}, {}},
  };
  for (const auto& c : cases) {
    std::istringstream in;
    std::ostringstream out;
    State s(in, out);
    int status = 0;
    // A Stop ends the loop at the first rejected network, so no later type is counted.
    try {
      for (size_t n = 0; n < c.types.size(); ++n)
        input::count_network_kind(s, "ingeom", static_cast<int>(n + 1), c.types[n]);
    } catch (const shared::Stop& stop) {
      status = stop.status;
    }
    // Flushed first so that what the State has written is in the string stream when it is
    // compared.
    s.out.flush();
    // Here the whole output must equal the lines, not merely contain them.
    EXPECT_EQ(lines_of(out.str()), c.lines);
    EXPECT_EQ(status != 0, !c.lines.empty());
    // These counts belong to the one accepted row, {1, 4, 11}: type 1 goes to nfsf, 4 to ncfg and
    // 11 to nwake. Another accepted row would need its own expected counts.
    if (c.lines.empty()) {
      EXPECT_EQ(s.nets.nfsf, 1);
      EXPECT_EQ(s.nets.ncfg, 1);
      EXPECT_EQ(s.nets.nwake, 1);
    }
  }
}

}  // namespace
}  // namespace vaskor::test
