// End-to-end connectivity on small solver inputs read by the input reader
// and paneled by the panel geometry: a flat-plate wing with one wake, two
// abutting networks with a strut joined by a user entry, a free surface
// beside a fin with its wake and transverse edge groups, and a one-sided
// case with ground-plane images. The printed tables are checked column
// for column, the tables the searches leave against values worked out by
// hand, and bad entries for their stop.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "connectivity_model.hpp"
#include "phases.hpp"
#include "support/deck.hpp"
#include "support/run_case.hpp"

namespace vaskor::test {
namespace {

// A State read from the input and taken through the connectivity phases,
// as the run driver does, to look at what they leave.
struct Prepared {
  // The state is built on these two streams, so they are declared before it: members are destroyed
  // in reverse order, and the state goes first.
  std::istringstream in;
  std::ostringstream out;
  std::unique_ptr<State> s;
};

// Runs the phases directly, without the run driver, and stops after tvwaks, so the tests see the
// tables as the connectivity phases leave them; anything from a later phase has to be checked in
// the printed output of run_in_process. The result is held by pointer because the state was given
// references into this object's streams, whose addresses must not change on return.
std::unique_ptr<Prepared> prepare_case(const std::string& text, const TempDir& dir) {
  auto p = std::make_unique<Prepared>();
  p->in.str(text);
  p->s = std::make_unique<State>(p->in, p->out);
  State& s = *p->s;
  s.workdir = dir.path().string();
  size_and_allocate(s);
  read_case(s);
  panels(s);
  // A deck without free-surface panels, such as the flat plate, skips this phase.
  if (s.nets.kpfs > 0) pxxfs(s);
  // The order matters: each phase works on the tables left by those before it. The printed
  // sections show it, with the neighbour and wake tables coming out before the card groups of
  // tvnabs change them and tvwaks rewrites the wake jumps of the same sides.
  for (auto phase : {setnvl, setngp, gprsym, wkshed, wkjump, setpdb, setout, tvnabs, tvwaks})
    phase(s);
  return p;
}

// The output from the line after the one holding `after` to the line
// holding `until`, both run-time lines, with the times blanked.
std::string section(const std::string& output, const std::string& after, const std::string& until) {
  // The times are masked before the search, so the returned text can be compared whole although
  // run times differ from run to run.
  const std::string masked = mask_times(output);
  const auto a = masked.find(after);
  // A missing marker comes back as readable text instead of an exception, so the comparison in the
  // test fails and shows which line was not printed.
  if (a == std::string::npos) return "(no " + after + ")";
  const auto from = masked.find('\n', a) + 1;
  // The search starts behind the first marker, so an earlier occurrence of the second one cannot
  // end the section too soon. The section includes the whole line holding the second marker, which
  // is why the expected texts end with a run-time line.
  const auto u = masked.find(until, from);
  if (u == std::string::npos) return "(no " + until + ")";
  return masked.substr(from, masked.find('\n', u) + 1 - from);
}

// Two heading lines because each listed panel takes two rows, its neighbours before and after wake
// shedding. An entry such as 2( 4) reads as panel 2, met at its side 4, and 0( 0) as no neighbour.
const char* const kShedHeadings =
    "  panel      side1       side2       side3       side4     before wake shedding\n"
    "             side1       side2       side3       side4     after wake shedding\n";

// Here ni and nj count points, not panels, and p is called with indices from 1: 3 by 3 points give
// 2 by 2 panels. The decks below give their wakes class 0 and their bodies class 1 or 2.
Network net(int ntype, int klas, const std::string& name, int ni, int nj,
            const std::function<Point(int, int)>& p) {
  Network n = grid(ntype, name, ni, nj, p);
  n.klas = klas;
  return n;
}

// ---------------------------------------------------------------- wing

// A flat plate of 2 by 2 panels (chord 0 to 1, span 0 to 2) and its wake:
// each wake column is shed by the plate's trailing-edge panel alone. A
// coplanar entry couples every plate panel with the wake column of its
// own column.
Deck flat_plate_wing() {
  // Panels are numbered with i running fastest, so panels 1 and 2 lie along the chord at span 0 to
  // 1, and panels 3 and 4 beside them. Side 2 faces larger i and side 4 smaller i, side 3 larger j
  // and side 1 smaller j. The trailing edge at x = 1 is therefore side 2 of panels 2 and 4.
  Deck d;
  d.iwkshd = 1;
  d.iwkjmp = 1;
  d.ivls = 1;
  d.ishd = 1;
  d.networks.push_back(net(2, 1, "plate", 3, 3, [](int i, int j) {
    return Point{0.5 * (i - 1), 0, double(j - 1)};
  }));
  d.networks.push_back(net(11, 0, "wake", 3, 3, [](int i, int j) {
    return Point{1.0 + (i - 1), 0, double(j - 1)};
  }));
  // The fields are the network, its i and j ranges, the wake network, its column range and the
  // factor. The two plate columns are paired with wake columns 1 and 2 in order, which gives the
  // two printed rows: panels 1 to 2 with shedding panel 2, panels 3 to 4 with shedding panel 4.
  d.coplanar = {{1, 1, 2, 1, 2, 2, 1, 2, 1.0}};
  return d;
}

TEST(ConnectivityCases, FlatPlateWingWithOneWake) {
  TempDir dir;
  const auto r = run_in_process(flat_plate_wing().text(), dir);
  EXPECT_EQ(r.status, 0);
  // The weight column is the factor times 4 pi: -1.0 gives -12.5664. The lower shedding panels are
  // 0 because a flat plate has one panel at its trailing edge, so each wake column yields one jump
  // row, not two. The column npd is one more than the number of rows a panel gets, here 2 for one
  // row.
  EXPECT_EQ(section(r.output, " setpdb run time", " setout run time"),
            std::string() +
                "\n"
                " panel velocity nabors on network    1\n"
                "\n" +
                kShedHeadings +
                "\n"
                "      1      0( 0)       2( 4)       3( 1)       0( 0) \n"
                "             0( 0)       2( 4)       3( 1)       0( 0) \n"
                "      2      0( 0)       0( 0)       4( 1)       1( 2) \n"
                "             0( 0)       0( 0)       4( 1)       1( 2) \n"
                "      3      1( 3)       4( 4)       0( 0)       0( 0) \n"
                "             1( 3)       4( 4)       0( 0)       0( 0) \n"
                "      4      2( 3)       0( 0)       0( 0)       3( 2) \n"
                "             2( 3)       0( 0)       0( 0)       3( 2) \n"
                "\n"
                " wake shedding panels for wake network    2\n"
                "\n"
                "     jw  kwpu kwpus  kwpl kwpls\n"
                "\n"
                "      1     2     2     0     0\n"
                "      2     4     2     0     0\n"
                "\n"
                " panel edge wake jump info\n"
                "\n"
                "     k   ns  nwj  kwj       rwj       wwj\n"
                "\n"
                " coplanar wake panel jumps\n"
                "\n"
                "     n   i1   i2   j1   j2      k1      k2  npd     kpd       rpd       wpd\n"
                "\n"
                "     1    1    2    1    1       1       2    2       2  -1.00000  -12.5664\n"
                "     1    1    2    2    2       3       4    2       4  -1.00000  -12.5664\n"
                "\n"
                " setout run time = <t>\n");

  // The same input goes through the phases a second time, because the in-process run hands back
  // its output and status but the checks below need the tables themselves.
  const auto p = prepare_case(flat_plate_wing().text(), dir);
  const State& s = *p->s;
  // The first index is the wake column and the second the wake's network number, so (1, 2) is the
  // column 1 whose printed row names panel 2.
  EXPECT_EQ(s.bc.kwpu(1, 2), 2);
  EXPECT_EQ(s.bc.kwpu(2, 2), 4);
  EXPECT_EQ(s.bc.kwpl(1, 2), 0);
  // neighbour positions: the control points of the panels across
  EXPECT_FLOAT_EQ(s.plpplq.xnab(1, 2), 0.75f);
  // Side 3 of panel 1 leads to panel 3, which spans z from 1 to 2, so the centre is at 1.5. In the
  // same way side 2 leads to panel 2, with x from 0.5 to 1 and its centre at 0.75.
  EXPECT_FLOAT_EQ(s.plpplq.znab(1, 3), 1.5f);
  // Both factors are 1 for an ordinary neighbour; the one-sided case below shows wgpr turn to -1
  // for a ground-plane image.
  EXPECT_EQ(s.plpplq.vsym(1, 2), 1.0f);
  EXPECT_EQ(s.plpplq.wgpr(1, 2), 1.0f);
}

// ------------------------------------------------------- abutting networks

// Two plates of one class that meet along x = 3 (3 by 3 panels each, 1 by
// 1) and a strut of another class below the first plate's edge z = 0 that
// only a card-19 entry joins to it; the second plate prints every row.
Deck abutting() {
  // The plates hold panels 1 to 9 and 10 to 18, the strut 19 to 21. Panels 3, 6 and 9 end at x =
  // 3, where 10, 13 and 16 begin, and the search must find that seam without any entry.
  Deck d;
  d.ivls = 1;
  d.networks.push_back(net(2, 1, "forebody", 4, 4, [](int i, int j) {
    return Point{double(i - 1), 0, double(j - 1)};
  }));
  Network aft = net(2, 1, "afterbody", 4, 4, [](int i, int j) {
    return Point{3.0 + (i - 1), 0, double(j - 1)};
  });
  // With the setting of the first plate, its listing leaves out panel 5, whose four neighbours all
  // lie inside the network. This network lists its matching middle panel 14 as well, so the two
  // forms of the table are both covered.
  aft.jvls = 2;
  d.networks.push_back(aft);
  // The strut's i runs against x, so panel 19 lies at x from 2 to 3 and panel 21 at x from 0 to 1.
  d.networks.push_back(net(2, 2, "strut", 4, 2, [](int i, int j) {
    return Point{3.0 - (i - 1), -double(j - 1), 0};
  }));
  // The second i range is given as 3 to 1 because the strut runs the other way: panel 1 meets 21,
  // panel 2 meets 20 and panel 3 meets 19. A range of 1 to 3 would join panels at opposite ends of
  // the edge.
  d.vnabor = {{1, 1, 3, 1, 1, 1, 3, 3, 1, 1, 1, 1}};
  return d;
}

TEST(ConnectivityCases, TwoAbuttingNetworks) {
  TempDir dir;
  const auto r = run_in_process(abutting().text(), dir);
  EXPECT_EQ(r.status, 0);
  // The user entry works in one direction: panels 1 to 3 show the strut on side 1, while side 1 of
  // panels 19 to 21 stays 0( 0). The seam found by the search works both ways, as 3 to 10( 4) and
  // 10 to 3( 2) show. With no wake in the deck, both rows of each panel agree.
  EXPECT_EQ(section(r.output, " setpdb run time", " setout run time"),
            std::string() +
                "\n"
                " panel velocity nabors on network    1\n"
                "\n" +
                kShedHeadings +
                "\n"
                "      1     21( 1)       2( 4)       4( 1)       0( 0) \n"
                "            21( 1)       2( 4)       4( 1)       0( 0) \n"
                "      2     20( 1)       3( 4)       5( 1)       1( 2) \n"
                "            20( 1)       3( 4)       5( 1)       1( 2) \n"
                "      3     19( 1)      10( 4)       6( 1)       2( 2) \n"
                "            19( 1)      10( 4)       6( 1)       2( 2) \n"
                "      4      1( 3)       5( 4)       7( 1)       0( 0) \n"
                "             1( 3)       5( 4)       7( 1)       0( 0) \n"
                "      6      3( 3)      13( 4)       9( 1)       5( 2) \n"
                "             3( 3)      13( 4)       9( 1)       5( 2) \n"
                "      7      4( 3)       8( 4)       0( 0)       0( 0) \n"
                "             4( 3)       8( 4)       0( 0)       0( 0) \n"
                "      8      5( 3)       9( 4)       0( 0)       7( 2) \n"
                "             5( 3)       9( 4)       0( 0)       7( 2) \n"
                "      9      6( 3)      16( 4)       0( 0)       8( 2) \n"
                "             6( 3)      16( 4)       0( 0)       8( 2) \n"
                "\n"
                " panel velocity nabors on network    2\n"
                "\n" +
                kShedHeadings +
                "\n"
                "     10      0( 0)      11( 4)      13( 1)       3( 2) \n"
                "             0( 0)      11( 4)      13( 1)       3( 2) \n"
                "     11      0( 0)      12( 4)      14( 1)      10( 2) \n"
                "             0( 0)      12( 4)      14( 1)      10( 2) \n"
                "     12      0( 0)       0( 0)      15( 1)      11( 2) \n"
                "             0( 0)       0( 0)      15( 1)      11( 2) \n"
                "     13     10( 3)      14( 4)      16( 1)       6( 2) \n"
                "            10( 3)      14( 4)      16( 1)       6( 2) \n"
                "     14     11( 3)      15( 4)      17( 1)      13( 2) \n"
                "            11( 3)      15( 4)      17( 1)      13( 2) \n"
                "     15     12( 3)       0( 0)      18( 1)      14( 2) \n"
                "            12( 3)       0( 0)      18( 1)      14( 2) \n"
                "     16     13( 3)      17( 4)       0( 0)       9( 2) \n"
                "            13( 3)      17( 4)       0( 0)       9( 2) \n"
                "     17     14( 3)      18( 4)       0( 0)      16( 2) \n"
                "            14( 3)      18( 4)       0( 0)      16( 2) \n"
                "     18     15( 3)       0( 0)       0( 0)      17( 2) \n"
                "            15( 3)       0( 0)       0( 0)      17( 2) \n"
                "\n"
                " panel velocity nabors on network    3\n"
                "\n" +
                kShedHeadings +
                "\n"
                "     19      0( 0)      20( 4)       0( 0)       0( 0) \n"
                "             0( 0)      20( 4)       0( 0)       0( 0) \n"
                "     20      0( 0)      21( 4)       0( 0)      19( 2) \n"
                "             0( 0)      21( 4)       0( 0)      19( 2) \n"
                "     21      0( 0)       0( 0)       0( 0)      20( 2) \n"
                "             0( 0)       0( 0)       0( 0)      20( 2) \n"
                "\n"
                "\n"
                " setout run time = <t>\n");
}

// --------------------------------------------------------- free surface

// Two free-surface networks behind a fin that meet along z = 0 (panels
// 1-2 and 3-4), the fin (5-8) and its wake (9-10) whose top edge runs
// along that seam; a coplanar entry on the starboard network and three
// transverse edge groups, two of them on the seam side of panel 1.
Deck free_surface_beside_fin() {
  // In this deck side 3 of panels 1 and 2 and side 1 of panels 3 and 4 lie on the seam. The card
  // groups below name panels by network, i and j, so reordering the networks would change which
  // panels they mean as well as the numbers in the expected tables.
  Deck d;
  d.iwkshd = 1;
  d.iwkjmp = 1;
  d.ivls = 1;
  d.ishd = 1;
  d.networks.push_back(net(1, 1, "fs port", 3, 2, [](int i, int j) {
    return Point{1.0 + (i - 1), 0, -1.0 + (j - 1)};
  }));
  d.networks.push_back(net(1, 1, "fs starboard", 3, 2, [](int i, int j) {
    return Point{1.0 + (i - 1), 0, double(j - 1)};
  }));
  // The section is a closed loop that starts and ends at the trailing edge x = 1. Panel 5 lies
  // there on the side of negative z and panel 8 on the side of positive z, so the wake column has
  // two shedding panels, side 2 of panel 8 and side 4 of panel 5.
  d.networks.push_back(net(2, 2, "fin", 5, 2, [](int i, int j) {
    const double xs[5] = {1, 0.5, 0, 0.5, 1};
    const double zs[5] = {0, -0.05, 0, 0.05, 0};
    return Point{xs[i - 1], double(j - 1), zs[i - 1]};
  }));
  d.networks.push_back(net(11, 0, "fin wake", 3, 2, [](int i, int j) {
    return Point{1.0 + (i - 1), double(j - 1), 0};
  }));
  d.coplanar = {{2, 1, 2, 1, 1, 4, 1, 1, 0.5}};
  // Ties side 4 of panel 3, which has no neighbour of its own, to side 2 of panel 8. The weights
  // 0.6 on panel 8 and 0.4 on panel 5 add up to the printed sum 1.00000, and the wake factor 0.5
  // gives jumps of 0.5 and -0.5.
  EdgeGroup g1;
  g1.edge = {2, 1, 1, 4};
  g1.nabor = {3, 4, 1, 2};
  g1.weights = {{3, 4, 1, 0.6, ""}, {3, 1, 1, 0.4, ""}};
  g1.wakes = {{4, 1, 0.5}};
  // A group with an edge and nothing else cuts that side loose: panel 1 loses neighbour 3( 1) and
  // both of its wake jumps.
  EdgeGroup g2;
  g2.edge = {1, 1, 1, 3};
  // Names the side that the group before has just cleared, so the result depends on the groups
  // being taken in order. It restores neighbour 3( 1) with weight 0.25. The minus sign on wake
  // network 4 reverses the jumps: panel 8 gets -1 and panel 5 gets +1, where a positive number
  // gives the upper panel the positive sign.
  EdgeGroup g3;
  g3.edge = {1, 1, 1, 3};
  g3.nabor = {2, 1, 1, 1};
  g3.weights = {{2, 1, 1, 0.25, ""}};
  g3.wakes = {{-4, 1, 1.0}};
  d.edges = {g1, g2, g3};
  return d;
}

TEST(ConnectivityCases, FreeSurfaceBesideABody) {
  TempDir dir;
  const auto r = run_in_process(free_surface_beside_fin().text(), dir);
  EXPECT_EQ(r.status, 0);
  // The neighbour tables at the head of this section are passed over; the comparison begins at the
  // wake tables, which are what this deck adds.
  const std::string setout_tables = section(r.output, " setpdb run time", " setout run time");
  const auto tail = [&](const std::string& from) {
    const auto a = setout_tables.find(from);
    return a == std::string::npos ? std::string("(none)") : setout_tables.substr(a);
  };
  // The two sides of the seam see the wake with opposite signs: side 3 of panel 1 has +1 for panel
  // 8 and -1 for panel 5, side 1 of panel 3 the reverse. The coplanar factor 0.5 gives 0.5 times 4
  // pi, 6.2832, with the minus on the upper shedding panel. Panels 3 and 4 share one wake column
  // and so print as one range.
  EXPECT_EQ(tail(" wake shedding panels"),
            " wake shedding panels for wake network    4\n"
            "\n"
            "     jw  kwpu kwpus  kwpl kwpls\n"
            "\n"
            "      1     8     2     5     4\n"
            "\n"
            " panel edge wake jump info\n"
            "\n"
            "     k   ns  nwj  kwj       rwj       wwj\n"
            "\n"
            "     1    3    1    8   1.00000   12.5664\n"
            "     1    3    2    5  -1.00000  -12.5664\n"
            "     2    3    1    8   1.00000   12.5664\n"
            "     2    3    2    5  -1.00000  -12.5664\n"
            "     3    1    1    8  -1.00000  -12.5664\n"
            "     3    1    2    5   1.00000   12.5664\n"
            "     4    1    1    8  -1.00000  -12.5664\n"
            "     4    1    2    5   1.00000   12.5664\n"
            "\n"
            " coplanar wake panel jumps\n"
            "\n"
            "     n   i1   i2   j1   j2      k1      k2  npd     kpd       rpd       wpd\n"
            "\n"
            "     2    1    2    1    1       3       4    3       8  -0.50000   -6.2832\n"
            "     2    1    2    1    1       3       4    3       5   0.50000    6.2832\n"
            "\n"
            " setout run time = <t>\n");
  // Each group prints three lines, the last being the neighbour it leaves. The second group finds
  // 3( 1) and leaves 0( 0), which is what the third then starts from. The weight list follows the
  // panel number rather than the card order, and panel 1 appears once, with the 0.25 of the third
  // group.
  EXPECT_EQ(section(r.output, " setout run time", " tvnabs run time"),
            std::string(kGroupHeadings) +
            "      2      1      1      3( 4)      0( 0)\n"
            "                                      0( 0)\n"
            "                                      8( 2)\n"
            "      1      1      1      1( 3)      3( 1)\n"
            "                                      3( 1)\n"
            "                                      0( 0)\n"
            "      1      1      1      1( 3)      0( 0)\n"
            "                                      0( 0)\n"
            "                                      3( 1)\n"
            "\n"
            "final panel edge weights\n"
            "         k        ns     wtsum\n"
            "         1         3   0.25000\n"
            "         3         4   1.00000\n"
            "\n"
            " tvnabs run time = <t>\n");
  // The blocks follow the order of the groups, and the before table of the third is empty because
  // the second removed the two jumps that the automatic search had put there.
  EXPECT_EQ(section(r.output, " tvnabs run time", " tvwaks run time"),
            "\n"
            " final panel edge wake jump info\n"
            "     k   ns  nwj  kwj       rwj       wwj     before tvwaks\n"
            "     3    4    0\n"
            "     k   ns  nwj  kwj       rwj       wwj     after tvwaks\n"
            "     3    4    1    8   0.50000    6.2832\n"
            "     3    4    2    5  -0.50000   -6.2832\n"
            "\n"
            " final panel edge wake jump info\n"
            "     k   ns  nwj  kwj       rwj       wwj     before tvwaks\n"
            "     1    3    1    8   1.00000   12.5664\n"
            "     1    3    2    5  -1.00000  -12.5664\n"
            "     k   ns  nwj  kwj       rwj       wwj     after tvwaks\n"
            "     1    3    0\n"
            "\n"
            " final panel edge wake jump info\n"
            "     k   ns  nwj  kwj       rwj       wwj     before tvwaks\n"
            "     1    3    0\n"
            "     k   ns  nwj  kwj       rwj       wwj     after tvwaks\n"
            "     1    3    1    8  -1.00000  -12.5664\n"
            "     1    3    2    5   1.00000   12.5664\n"
            "\n"
            " tvwaks run time = <t>\n");
  // This summary is printed after the phases that prepare_case runs, so it can be checked only in
  // the full output. It is looked for within the section, which leaves other lines around it free
  // to change.
  const std::string tvtest = section(r.output, " set_vel run time", " tvtest run time");
  EXPECT_NE(tvtest.find("\n"
                        "summary of wtsum data\n"
                        "\n"
                        "NETWORK fs port\n"
                        "    n    i    j    k   ns     wtsum\n"
                        "    1    1    1    1    3   0.25000\n"
                        "NETWORK fs starboard\n"
                        "    n    i    j    k   ns     wtsum\n"
                        "    2    1    1    3    4   1.00000\n"),
            std::string::npos)
      << tvtest;

  const auto p = prepare_case(free_surface_beside_fin().text(), dir);
  const State& s = *p->s;
  // Side 3 of panel 1 was cut by the second group and joined again by the third, so the final
  // tables must hold panel 3 with its centre at x = 1.5.
  EXPECT_EQ(s.nabors.nvlpan(1, 3), 3);
  EXPECT_EQ(s.nabors.nvlsid(1, 3), 1);
  EXPECT_FLOAT_EQ(s.plpplq.xnab(1, 3), 1.5f);
  // The position moves with the neighbour given by the first group: panel 8 spans x from 0.5 to 1,
  // hence 0.75.
  EXPECT_FLOAT_EQ(s.plpplq.xnab(3, 4), 0.75f);
  EXPECT_EQ(s.nabors.ngppan(3, 4), 8);
  // At the trailing edge panels 8 and 5 touch, but the wake leaves between them. The table in use
  // therefore has no neighbour there, while mvlpan still names panel 5.
  EXPECT_EQ(s.nabors.nvlpan(8, 2), 0);
  EXPECT_EQ(s.nabors.mvlpan(8, 2), 5);
  // The second index is the group and the first the line in it: panels 8 and 5 are the two
  // weighted panels of the first group, in card order.
  EXPECT_EQ(s.inputs.kpedgin(1, 1), 8);
  EXPECT_EQ(s.inputs.kpedgin(2, 1), 5);
  // Two groups name side 3 of panel 1; the later one, number 3, must be the one recorded.
  EXPECT_EQ(s.inputs.nedginkn(1, 3), 3);
  EXPECT_TRUE(s.tvbc.edgison(3, 4));
  // Two coplanar jumps, from panels 8 and 5, give 3 by the same count that gives 2 for a single
  // jump on the flat plate.
  EXPECT_EQ(s.pdub.npd(3), 3);
}

// ------------------------------------------------------------ one side

// A one-sided run: the starboard free surface (panels 1-2) and a plate
// wing below it (3-4) with their edges on the centreplane z = 0, and the
// wing's wake; with the ground-plane images on, the centreplane sides are
// their own images. A transverse edge group in the form the preprocessor
// writes for a one-sided run ties the centreplane side of panel 1 to its
// own image, to the image of wing panel 3 and to the wing's wake column;
// the stencils take the edge point of that side.
Deck one_sided() {
  // Both bodies start at z = 0, so side 1 of panels 1 to 4 lies on the centreplane. The wing has a
  // single sheet, so its wake column has one shedding panel, side 2 of panel 4.
  Deck d;
  d.iigpr = 1;
  d.iwkshd = 1;
  d.ivls = 1;
  Network fs = net(1, 1, "fs starboard", 3, 2, [](int i, int j) {
    return Point{1.0 + (i - 1), 0, double(j - 1)};
  });
  fs.jshd = 1;
  d.iedgpts = 1;
  d.networks.push_back(fs);
  d.networks.push_back(net(2, 2, "wing", 3, 2, [](int i, int j) {
    return Point{0.5 * (i - 1), 0.5, double(j - 1)};
  }));
  d.networks.push_back(net(11, 0, "wing wake", 3, 2, [](int i, int j) {
    return Point{1.0 + (i - 1), 0.5, double(j - 1)};
  }));
  // Signs mark images here: side -1 of the neighbour makes panel 1 its own image, and network -2
  // in the panel line means the image of panel 3. The wake network keeps its positive sign, so its
  // jump is +0.5.
  EdgeGroup g;
  g.edge = {1, 1, 1, 1};
  g.nabor = {1, 1, 1, -1};
  g.weights = {{-2, 1, 1, 1.0, ""}};
  g.wakes = {{3, 1, 0.5}};
  d.edges = {g};
  return d;
}

TEST(ConnectivityCases, OneSidedWithGroundPlaneImages) {
  TempDir dir;
  const auto r = run_in_process(one_sided().text(), dir);
  EXPECT_EQ(r.status, 0);
  // An image neighbour is printed with side -1 and the letter z, the axis that is mirrored. Sides
  // away from the centreplane, such as side 2 of panel 1, keep their ordinary neighbours.
  EXPECT_EQ(section(r.output, " setpdb run time", " setout run time"),
            std::string() +
                "\n"
                " panel velocity nabors on network    1\n"
                "\n" +
                kShedHeadings +
                "\n"
                "      1      1(-1)z      2( 4)       0( 0)       0( 0) \n"
                "             1(-1)z      2( 4)       0( 0)       0( 0) \n"
                "      2      2(-1)z      0( 0)       0( 0)       1( 2) \n"
                "             2(-1)z      0( 0)       0( 0)       1( 2) \n"
                "\n"
                " panel velocity nabors on network    2\n"
                "\n" +
                kShedHeadings +
                "\n"
                "      3      3(-1)z      4( 4)       0( 0)       0( 0) \n"
                "             3(-1)z      4( 4)       0( 0)       0( 0) \n"
                "      4      4(-1)z      0( 0)       0( 0)       3( 2) \n"
                "             4(-1)z      0( 0)       0( 0)       3( 2) \n"
                "\n"
                "\n"
                " setout run time = <t>\n");

  const auto p = prepare_case(one_sided().text(), dir);
  const State& s = *p->s;
  const auto& pl = s.plpplq;
  // The image of panel 1 is its own centre (1.5, 0, 0.5) with z reversed, so x and y stay and z
  // becomes -0.5. For panel 3 the height y = 0.5 is kept in the same way, which shows that the
  // mirror acts on z alone.
  EXPECT_FLOAT_EQ(pl.xnab(1, 1), 1.5f);
  EXPECT_FLOAT_EQ(pl.ynab(1, 1), 0.0f);
  EXPECT_FLOAT_EQ(pl.znab(1, 1), -0.5f);
  EXPECT_EQ(pl.vsym(1, 1), 1.0f);
  EXPECT_EQ(pl.wgpr(1, 1), -1.0f);
  EXPECT_FLOAT_EQ(pl.xnab(3, 1), 0.25f);
  EXPECT_FLOAT_EQ(pl.ynab(3, 1), 0.5f);
  EXPECT_FLOAT_EQ(pl.znab(3, 1), -0.5f);
  EXPECT_EQ(pl.wgpr(3, 1), -1.0f);
  // An ordinary neighbour of the same panel keeps its positive z and the factor 1, so the image
  // treatment must stay limited to side 1.
  EXPECT_FLOAT_EQ(pl.znab(1, 2), 0.5f);
  EXPECT_EQ(pl.wgpr(1, 2), 1.0f);
  EXPECT_EQ(s.bc.kwpu(1, 3), 4);
  EXPECT_EQ(s.bc.kwpus(1, 3), 2);

  // the group: the image neighbour stays, the panel line stands for the
  // ground-plane image of wing panel 3, the wake column gives one entry
  EXPECT_EQ(section(r.output, " setout run time", " tvnabs run time"),
            std::string(kGroupHeadings) +
            "      1      1      1      1( 1)      1(-1)\n"
            "                                      1(-1)\n"
            "                                      1(-1)\n"
            "\n"
            "final panel edge weights\n"
            "         k        ns     wtsum\n"
            "         1         1   1.00000\n"
            "\n"
            " tvnabs run time = <t>\n");
  EXPECT_EQ(section(r.output, " tvnabs run time", " tvwaks run time"),
            "\n"
            " final panel edge wake jump info\n"
            "     k   ns  nwj  kwj       rwj       wwj     before tvwaks\n"
            "     1    1    0\n"
            "     k   ns  nwj  kwj       rwj       wwj     after tvwaks\n"
            "     1    1    1    4   0.50000    6.2832\n"
            "\n"
            " tvwaks run time = <t>\n");
  // the stencil of panel 1 along zeta takes the midpoint of that side
  const std::string tvtest = section(r.output, " centralv run time", " tvtest run time");
  EXPECT_EQ(tvtest,
            "\n"
            "summary of wtsum data\n"
            "\n"
            "NETWORK fs starboard\n"
            "    n    i    j    k   ns     wtsum\n"
            "    1    1    1    1    1   1.00000\n"
            "\n"
            "summary of kpedgq/nsedgq data\n"
            "\n"
            "NETWORK fs starboard\n"
            "    n    i    j    k    kpedgq    nsedgq\n"
            "    1    1    1    1         1         1\n"
            "\n"
            " tvtest run time = <t>\n");
  // The minus of network -2 does not reach the stored panel number: the line holds panel 3, and
  // the image is carried by the ground-plane factor -1, with the other symmetry factor left at 1.
  EXPECT_TRUE(s.tvbc.edgison(1, 1));
  EXPECT_EQ(s.inputs.kpedgin(1, 1), 3);
  EXPECT_EQ(s.inputs.kpvsyme(1, 1), 1);
  EXPECT_EQ(s.inputs.kpwgpre(1, 1), -1);
  EXPECT_FLOAT_EQ(pl.znab(1, 1), -0.5f);  // still the mirrored centre
  EXPECT_EQ(pl.wgpr(1, 1), -1.0f);
}

// ------------------------------------------------------------ bad input

// Bad entries through the whole program: the message ends the output
// before the closing lines of the run, and the status is not 0.
TEST(ConnectivityCases, BadEntriesStopTheRun) {
  // Each case changes a fresh flat-plate deck through spoil, and want is the complete text
  // expected after the last run-time line, so an extra line there fails the test as surely as a
  // wrong message.
  struct Case {
    const char* name;
    std::function<void(Deck&)> spoil;
    std::string want;
  };
  const Case cases[] = {
      {"card 19 block",
       [](Deck& d) {
         // The first half names side 1 of a block on the plate and the second half is all zeros,
         // so there is no partner to join. The message repeats both halves and the number of the
         // record.
         d.vnabor = {{1, 1, 2, 1, 2, 1, 0, 0, 0, 0, 0, 0}};
       },
       "\n ****************************************\n\n"
       "\n error in setnvl:\n inconsistent user specified nabor info\n"
       "   n1n n1i1 n1i2 n1j1 n1j2  n1s\n     1    1    2    1    2    1\n"
       "   n2n n2i1 n2i2 n2j1 n2j2  n2s\n     0    0    0    0    0    0\n"
       " card 19, record    1\n"},
      {"card 29 panel line outside the bodies",
       [](Deck& d) {
         // The edge itself is valid; the panel line asks for i = 3 on a plate whose 3 points along
         // i give 2 panels. The message therefore has to name the line within the group, not just
         // the group.
         EdgeGroup g;
         g.edge = {1, 1, 1, 1};
         g.weights = {{1, 3, 1, 1.0, ""}};
         d.edges = {g};
       },
       " error in tvnabs, panel/nabor specification not valid\n"
       " card 29, group    1, panel line    1:    1    3    1\n"},
      {"card 21 on the plate",
       [](Deck& d) {
         // The entry gives network 1, the plate of type 2, where the wake of type 11 is network 2.
         // Its upper and lower shedding panels are left at zero, and the message prints all three
         // parts.
         d.iwkshd = 0;
         d.shedding = {{1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
       },
       "\n error in wkshed:\n inconsistent user specified shedding panels\n"
       "    nw nwj1 nwj2\n     1    1    1\n"
       "    nu nui1 nui2 nuj1 nuj2  nus     0    0    0    0    0    0\n"
       "    nl nli1 nli2 nlj1 nlj2  nls     0    0    0    0    0    0\n"
       " card 21, record    1\n"},
  };
  for (const Case& c : cases) {
    Deck d = flat_plate_wing();
    // Both print settings are switched off again, since these cases compare just the end of the
    // output and the tables play no part.
    d.ivls = 0;
    d.ishd = 0;
    c.spoil(d);
    TempDir dir;
    const auto r = run_in_process(d.text(), dir);
    EXPECT_NE(r.status, 0) << c.name;
    const std::string masked = mask_times(r.output);
    // The last run-time line belongs to the phase that finished before the one that stopped. The
    // text searched for is 16 characters long with its newline, so adding 16 lands on the first
    // character printed after it.
    const auto at = masked.rfind(" run time = <t>\n");
    EXPECT_EQ(masked.substr(at + 16), c.want) << c.name << "\n" << r.output;
  }
  // the built program ends with the same non-zero status
  Deck d = flat_plate_wing();
  // The card 19 entry of the first case is used again. The message is already checked in process,
  // so here the exit status is enough.
  d.vnabor = {{1, 1, 2, 1, 2, 1, 0, 0, 0, 0, 0, 0}};
  TempDir dir;
  EXPECT_NE(run_program(d.text(), dir).status, 0);
}

}  // namespace
}  // namespace vaskor::test
