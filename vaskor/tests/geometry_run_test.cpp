// The panel-geometry phases inside whole solver runs: the stops of bad
// user lists and hinge lines end the program with a non-zero status, and
// the previous free surface is taken from the case folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shared/records.hpp"
#include "support/deck.hpp"
#include "support/run_case.hpp"

namespace vaskor::test {
namespace {

// A free-surface network of 2 by 1 panels in y = 0 and a hull network of
// 2 by 2 panels in z = 0.
Deck small_deck() {
  // The 3 by 2 points give the free surface two panels in i and one in j, and the 3 by 3 points
  // give the hull two each way. The bounds in the messages below follow from these counts.
  Deck d;
  d.networks = {grid(1, "free surface", 3, 2,
                     [](int i, int j) {
                       return Point{i - 1.0, 0, j - 1.0};
                     }),
                grid(2, "hull", 3, 3, [](int i, int j) {
                  return Point{i - 1.0, j - 2.0, 0};
                })};
  return d;
}

// The block has to appear as consecutive lines in the given order, so a message with another line
// inside it does not match.
bool contains(const std::vector<std::string>& lines, const std::vector<std::string>& block) {
  return std::search(lines.begin(), lines.end(), block.begin(), block.end()) != lines.end();
}

// Each case starts from the sound deck and bend changes it in place; message is the block that the
// output must then hold.
struct BadRun {
  const char* name;
  void (*bend)(Deck&);
  std::vector<std::string> message;
};

TEST(GeometryRun, StopsEndTheProgramWithAFailure) {
  // Each case breaks one rule. The damping record asks for j = 1 to 2 where the free surface has a
  // single panel in j, hence "outside 1..1". The waterline record names side 5 of a four-sided
  // panel. The hinge line has both end points at (1, 1, 1), so it has no direction to turn about,
  // and the normal-velocity record is there to refer to it.
  const std::vector<BadRun> cases = {
      {"damping past the last column",
       [](Deck& d) {
         d.damping = {{1, 1, 2, 1, 2, 3}};
       },
       {" error in panels:", " inconsistent user specified free-surface damping",
        "   npkdmp   i1dmp   i2dmp   j1dmp   j2dmp   kdmpd",
        "        1       1       2       1       2       3",
        " card 15, record 1: j2dmp = 2 outside 1..1"}},
      {"waterline side 5",
       [](Deck& d) {
         d.wlint = {{2, 1, 2, 1, 1, 5, 0.5, 1}};
       },
       {" error in panels:", " inconsistent waterline panel specifications",
        "    ntwls   i1wls   i2wls   j1wls   j2wls   nswls    xwlint    mwltyp",
        "        2       1       2       1       1       5   0.50000         1",
        " card 24, record 1: nswls = 5 outside 1..4"}},
      {"zero-length hinge line",
       [](Deck& d) {
         d.vnormal = {{2, 1, 1, 1, 1, 5, 1}};
         d.hinges = {{1, 1, 1, 1, 1, 1, 1}};
       },
       {"", " error in hinged:", " zero hinge line length for hine line     1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh deck for each case, so that the fault of one does not carry over into the next.
    Deck d = small_deck();
    c.bend(d);
    TempDir dir;
    const CaseResult r = run_program(d.text(), dir);
    // The status is checked apart from the text, since a run could print the message and still end
    // normally.
    EXPECT_NE(r.status, 0);
    EXPECT_TRUE(contains(lines_of(r.output), c.message)) << r.output;
  }
}

// A flat previous surface at ycp = -0.25 for the free-surface network.
TEST(GeometryRun, PreviousFreeSurfaceFromTheCaseFolder) {
  // The deck has one free-surface network, so one zone is enough. It needs one point more than
  // panels each way: 3 by 2 points for 2 by 1 panels.
  std::string file =
      "TITLE = \"case\"\nVARIABLES = xsurf, ysurf, zsurf, pnsurf, xsmth, ysmth, zsmth, pnsmth\n";
  file += "ZONE T=\"free-surface star\",\n" + shared::fmt("(a,i3,a,i3)", "I=", 3, ", J=", 2);
  for (int j = 1; j <= 2; ++j)
    for (int i = 1; i <= 3; ++i) {
      // The same x and z as the network's points, written with i fastest, one point a line.
      const float x = i - 1.0f, z = j - 1.0f;
      file += shared::fmt("(1p8e16.8)", x, 0.f, z, -0.25f, x, 0.f, z, -0.25f);
    }
  TempDir dir;
  dir.write("pxxfs", file);
  const CaseResult r = run_in_process(small_deck().text(), dir);
  const auto lines = lines_of(r.output);
  EXPECT_TRUE(
      contains(lines, {" input smoothed, computed free-surface pressure file pxxfs",
                       " input next zone free-surface star", "allocating memory",
                       "allocated memory", "finished reading coordinates", "arrays loaded"}))
      << r.output;
  // The block above would also be found if a later failure undid the loaded zone, so the absence
  // of the fallback line is checked as well.
  EXPECT_EQ(std::count(lines.begin(), lines.end(),
                       " warning in pxxfs: setting pxxfs arrays to panel arrays"),
            0);
}

// The new folder holds no pxxfs. The run has to warn exactly once and must not print the opening
// line, which belongs to a file that was found.
TEST(GeometryRun, NoPreviousFreeSurfaceFile) {
  TempDir dir;
  const CaseResult r = run_in_process(small_deck().text(), dir);
  const auto lines = lines_of(r.output);
  EXPECT_EQ(std::count(lines.begin(), lines.end(),
                       " warning in pxxfs: setting pxxfs arrays to panel arrays"),
            1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(),
                       " input smoothed, computed free-surface pressure file pxxfs"),
            0);
}

}  // namespace
}  // namespace vaskor::test
