// The connectivity printout and the transverse edge groups on States filled
// directly: the tables of setout, tvnabs, tvwaks and tvtest column for
// column, and the neighbours, weights and wake jumps the groups leave.
#include <gtest/gtest.h>

#include <string>

#include "connectivity_model.hpp"
#include "phases.hpp"
#include "support/run_case.hpp"

namespace vaskor::test {
namespace {

// The fin case through the coplanar wakes, with the search options on and
// one coplanar entry on the starboard free surface.
Model fin_model() {
  // The expected numbers below rest on the panel count of this case: panels 1 and 2 lie on network
  // 1, 3 and 4 on network 2, 5 to 8 on the fin as network 3, and network 4 is the wake.
  Model m(fin_case());
  // The shedding search finds fin panels 8 (upper) and 5 (lower), and the jump search then writes
  // these two panels into the lists of the sides along the wake's edge.
  m.s().option.iwkshd = 1;
  m.s().option.iwkjmp = 1;
  // The entry reads network 2, rows 1 to 2, column 1 to 1, wake network 4, wake columns 1 to 1,
  // then the factor. It couples panels 3 and 4 to the shedding panels with -0.5 for the upper
  // panel 8 and +0.5 for the lower panel 5.
  m.card23({{{2, 1, 2, 1, 1, 4, 1, 1}, 0.5f}});
  return m;
}

// Runs the phases in the order they depend on each other. The neighbours must stand before wkshed,
// which cuts them at the shedding sides, and wkjump and setpdb come after it because their entries
// name the shedding panels it finds.
void connectivity(Model& m) {
  setnvl(m.s());
  setngp(m.s());
  gprsym(m.s());
  wkshed(m.s());
  wkjump(m.s());
  setpdb(m.s());
}

// Each panel takes two lines under these headings, its neighbours before and after the shedding
// cut. A cell such as 2( 4) means panel 2, met at its side 4. The pressure gradient table has the
// same headings.
const char* const kVelocityHeadings =
    "  panel      side1       side2       side3       side4     before wake shedding\n"
    "             side1       side2       side3       side4     after wake shedding\n";

TEST(ConnectivityPrintout, AllTablesOfTheFinCase) {
  Model m = fin_model();
  // ivls asks for the velocity neighbours of the networks and ishd for the wake tables, so neither
  // has to be set network by network.
  m.s().print.ivls = 1;
  m.s().print.ishd = 1;
  connectivity(m);
  // Drops whatever the phases before have written, so that the comparison covers setout alone.
  m.clear_output();
  setout(m.s());
  // The cut shows at panels 5 and 8: side 4 of panel 5 goes from 8( 2) to 0( 0), and side 2 of
  // panel 8 from 5( 4) to 0( 0). The last column of the jump tables is the factor times 4 pi, so
  // 1.0 gives 12.5664 and 0.5 gives 6.2832. The coplanar count npd is 3 because the panel's
  // coupling to itself is counted with the two wake entries.
  const std::string want =
      std::string() +
      "\n"
      " panel velocity nabors on network    1\n"
      "\n" +
      kVelocityHeadings +
      "\n"
      "      1      0( 0)       2( 4)       3( 1)       0( 0) \n"
      "             0( 0)       2( 4)       3( 1)       0( 0) \n"
      "      2      0( 0)       0( 0)       4( 1)       1( 2) \n"
      "             0( 0)       0( 0)       4( 1)       1( 2) \n"
      "\n"
      " panel velocity nabors on network    2\n"
      "\n" +
      kVelocityHeadings +
      "\n"
      "      3      1( 3)       4( 4)       0( 0)       0( 0) \n"
      "             1( 3)       4( 4)       0( 0)       0( 0) \n"
      "      4      2( 3)       0( 0)       0( 0)       3( 2) \n"
      "             2( 3)       0( 0)       0( 0)       3( 2) \n"
      "\n"
      " panel velocity nabors on network    3\n"
      "\n" +
      kVelocityHeadings +
      "\n"
      "      5      0( 0)       6( 4)       0( 0)       8( 2) \n"
      "             0( 0)       6( 4)       0( 0)       0( 0) \n"
      "      6      0( 0)       7( 4)       0( 0)       5( 2) \n"
      "             0( 0)       7( 4)       0( 0)       5( 2) \n"
      "      7      0( 0)       8( 4)       0( 0)       6( 2) \n"
      "             0( 0)       8( 4)       0( 0)       6( 2) \n"
      "      8      0( 0)       5( 4)       0( 0)       7( 2) \n"
      "             0( 0)       0( 0)       0( 0)       7( 2) \n"
      "\n"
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
      " setout run time = <t>\n";
  // The run time differs from run to run, so it is masked before the texts are compared.
  EXPECT_EQ(mask_times(m.output()), want);
}

// Options all 0: the run-time line alone. The shedding table of one wake
// network alone when only its own option asks.
TEST(ConnectivityPrintout, OptionsSelectTables) {
  Model m = fin_model();
  connectivity(m);
  m.clear_output();
  setout(m.s());
  EXPECT_EQ(mask_times(m.output()), " setout run time = <t>\n");

  // The index is the network number, here the wake. The edge jump and coplanar tables do not come
  // with this option, although the lists behind them are filled.
  m.s().print.jshed(4) = 1;
  // Output accumulates in the model, so the first run-time line has to go before setout is called
  // again.
  m.clear_output();
  setout(m.s());
  EXPECT_EQ(mask_times(m.output()),
            "\n"
            " wake shedding panels for wake network    4\n"
            "\n"
            "     jw  kwpu kwpus  kwpl kwpls\n"
            "\n"
            "      1     8     2     5     4\n"
            "\n"
            "\n"
            " setout run time = <t>\n");
}

// An inner column shows its first and last rows unless the option is 2;
// the pressure-gradient table follows the velocity table; image sides
// carry the plane marker.
TEST(ConnectivityPrintout, RowStepAndImageMarkers) {
  for (int option : {1, 2}) {
    // 4 by 4 points make 3 by 3 panels, numbered along the rows first: column 1 holds panels 1 to
    // 3, column 2 panels 4 to 6, column 3 panels 7 to 9. Side 1 of the first column lies on z = 0.
    Model m({plate(2, 1, "p", 4, 4, {0, 0, 0}, {1, 0, 0}, {0, 0, 1})});
    // With this set, a side on z = 0 has the panel's own image as its neighbour, printed as the
    // panel's number with a negative side: 1(-1)z for side 1 of panel 1.
    m.s().caselg.lgpr = true;
    m.s().print.jngps(1) = option;
    setnvl(m.s());
    setngp(m.s());
    // No wake network exists here, so nothing is cut and both lines of each panel agree.
    wkshed(m.s());
    m.clear_output();
    setout(m.s());
    std::string rows =
        "      1      1(-1)z      2( 4)       4( 1)       0( 0) \n"
        "             1(-1)z      2( 4)       4( 1)       0( 0) \n"
        "      2      2(-1)z      3( 4)       5( 1)       1( 2) \n"
        "             2(-1)z      3( 4)       5( 1)       1( 2) \n"
        "      3      3(-1)z      0( 0)       6( 1)       2( 2) \n"
        "             3(-1)z      0( 0)       6( 1)       2( 2) \n"
        "      4      1( 3)       5( 4)       7( 1)       0( 0) \n"
        "             1( 3)       5( 4)       7( 1)       0( 0) \n";
    // Column 2 is the only inner column. Option 1 shows its panels 4 and 6 and skips 5, while the
    // outer columns show all their rows under both options.
    if (option == 2)
      rows +=
          "      5      2( 3)       6( 4)       8( 1)       4( 2) \n"
          "             2( 3)       6( 4)       8( 1)       4( 2) \n";
    rows +=
        "      6      3( 3)       0( 0)       9( 1)       5( 2) \n"
        "             3( 3)       0( 0)       9( 1)       5( 2) \n"
        "      7      4( 3)       8( 4)       0( 0)       0( 0) \n"
        "             4( 3)       8( 4)       0( 0)       0( 0) \n"
        "      8      5( 3)       9( 4)       0( 0)       7( 2) \n"
        "             5( 3)       9( 4)       0( 0)       7( 2) \n"
        "      9      6( 3)       0( 0)       0( 0)       8( 2) \n"
        "             6( 3)       0( 0)       0( 0)       8( 2) \n";
    EXPECT_EQ(mask_times(m.output()), std::string("\n") +
                                          " panel pressure gradient nabors on network    1\n"
                                          "\n" +
                                          kVelocityHeadings + "\n" + rows +
                                          "\n"
                                          "\n"
                                          " setout run time = <t>\n")
        << option;
  }
}

// Transverse edge groups on the fin case: a group with a neighbour, panel
// lines and a wake line; two groups on the seam side, the second one's
// neighbour and wake lines standing and the weights adding up.
std::vector<GroupSpec> fin_groups() {
  // A group gives its own side (network, row, column, side), the neighbour in the same form, panel
  // lines with a weight, and wake lines with wake, column and factor. The first is side 4 of panel
  // 3 with side 2 of panel 8 as neighbour, and its weights 0.6 and 0.4 add up to 1. The other two
  // share side 3 of panel 1, so their order matters: the second empties the side and the third
  // fills it again.
  return {{{2, 1, 1, 4}, {3, 4, 1, 2}, {{3, 4, 1, 0.6f}, {3, 1, 1, 0.4f}}, {{4, 1, 0.5f}}},
          {{1, 1, 1, 3}, {0, 0, 0, 0}, {}, {}},
          {{1, 1, 1, 3}, {2, 1, 1, 1}, {{2, 1, 1, 0.25f}}, {{-4, 1, 1.0f}}}};
}

// tvnabs has to run after connectivity, since the groups overwrite neighbours which the earlier
// phases have set.
TEST(ConnectivityEdgeGroups, NeighboursWeightsAndPrintout) {
  Model m = fin_model();
  m.groups(fin_groups());
  m.s().print.ivls = 1;
  connectivity(m);
  m.clear_output();
  tvnabs(m.s());
  const auto& s = m.s();
  // The group writes both the velocity and the pressure gradient neighbour of its side.
  EXPECT_EQ(s.nabors.nvlpan(3, 4), 8);
  EXPECT_EQ(s.nabors.ngpsid(3, 4), 2);
  EXPECT_EQ(s.nabors.nvlpan(1, 3), 3);
  EXPECT_EQ(s.nabors.nvlsid(1, 3), 1);
  EXPECT_EQ(s.nabors.nvlpan(3, 1), 1);  // the neighbour's own side is left alone
  // The side keeps the number of the last group that names it: 3 here, not 2.
  EXPECT_EQ(s.inputs.nedginkn(1, 3), 3);
  EXPECT_EQ(s.inputs.nedginkn(3, 4), 1);
  // The first index is the panel line within the group, the second the group. Fin rows 4 and 1
  // become panels 8 and 5.
  EXPECT_EQ(s.inputs.kpedgin(1, 1), 8);
  EXPECT_EQ(s.inputs.kpedgin(2, 1), 5);
  EXPECT_EQ(s.inputs.kpedgin(1, 3), 3);
  EXPECT_FLOAT_EQ(s.tvbc.wtsum(3, 4), 1.0f);
  // The second group has no panel lines and adds nothing, so the sum is the 0.25 of the third.
  EXPECT_FLOAT_EQ(s.tvbc.wtsum(1, 3), 0.25f);
  EXPECT_TRUE(s.tvbc.edgison(1, 3));
  EXPECT_FALSE(s.tvbc.edgison(3, 1));
  // The first two lines of a group show what its side held when the group was reached, the last
  // what the group leaves. The third group therefore starts from 0( 0), the state left by the
  // second, and not from the 3( 1) of the search.
  EXPECT_EQ(mask_times(m.output()),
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
}

// A group's wake lines do not add to the list of its side but take its place, and a group without
// wake lines leaves the list empty.
TEST(ConnectivityEdgeGroups, WakeLinesReplaceTheJumpLists) {
  Model m = fin_model();
  m.groups(fin_groups());
  m.s().print.ishd = 1;
  connectivity(m);
  tvnabs(m.s());
  m.clear_output();
  tvwaks(m.s());
  const auto& w = m.s().wakjmp;
  // The search had given this side +1 for panel 8 and -1 for panel 5. The second group empties the
  // list, and the third refills it from wake -4, whose negative number turns the signs round: -1
  // for the upper panel, +1 for the lower.
  EXPECT_EQ(w.nwj(1, 3), 2);
  EXPECT_EQ(w.kwj(1, 1, 3), 8);
  EXPECT_EQ(w.rwj(1, 1, 3), -1.0f);
  EXPECT_EQ(w.kwj(2, 1, 3), 5);
  EXPECT_EQ(w.rwj(2, 1, 3), 1.0f);
  EXPECT_EQ(w.nwj(2, 3), 2);  // sides without a group keep their jumps
  // Groups are printed in input order, each with the list before and after it. Side 4 of panel 3
  // had no jumps, and its factor 0.5 on a positive wake gives +0.5 for panel 8 and -0.5 for panel
  // 5.
  EXPECT_EQ(mask_times(m.output()),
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
}

// The stencils read the neighbour's position from the side: a group's
// neighbour replaces the position of the one before, an image neighbour
// is mirrored, and a side left without a neighbour gets the defined values.
TEST(ConnectivityEdgeGroups, NeighbourPositionFollowsTheGroup) {
  Model m = fin_model();
  m.groups({{{2, 1, 1, 4}, {3, 4, 1, 2}, {}, {}}, {{1, 1, 1, 3}, {0, 0, 0, 0}, {}, {}}});
  connectivity(m);
  // Checked before tvnabs runs, so that the zero expected further down is known to come from the
  // group and not from a position that was never set.
  ASSERT_FLOAT_EQ(m.s().plpplq.xnab(1, 3), 1.5f);  // panel 3 across the seam
  tvnabs(m.s());
  const auto& pl = m.s().plpplq;
  EXPECT_FLOAT_EQ(pl.xnab(3, 4), 0.75f);  // centre of fin panel 8
  EXPECT_FLOAT_EQ(pl.ynab(3, 4), 0.5f);
  EXPECT_FLOAT_EQ(pl.znab(3, 4), 0.025f);
  EXPECT_EQ(pl.vsym(3, 4), 1.0f);
  // Without a neighbour the position is 0 and the factor 1, the same factor an ordinary neighbour
  // has.
  EXPECT_EQ(pl.xnab(1, 3), 0.0f);
  EXPECT_EQ(pl.wgpr(1, 3), 1.0f);

  // The plate lies level at z = 0.5, away from the mirror plane, so its side 4 has an image
  // neighbour only through the group.
  Model g({plate(2, 1, "p", 3, 2, {0, 0, 0.5f}, {0, 1, 0}, {1, 0, 0})});
  g.s().caselg.lgpr = true;
  // The negative side number names the image: panel 1 is its own neighbour, mirrored in z from 0.5
  // to -0.5, with the factor -1.
  g.groups({{{1, 1, 1, 4}, {1, 1, 1, -4}, {}, {}}});
  connectivity(g);
  tvnabs(g.s());
  EXPECT_FLOAT_EQ(g.s().plpplq.znab(1, 4), -0.5f);
  EXPECT_EQ(g.s().plpplq.wgpr(1, 4), -1.0f);
}

// A group whose wake line drops entries clears their slots too.
TEST(ConnectivityEdgeGroups, DroppedEntriesAreCleared) {
  Model m = fin_model();
  m.groups({{{1, 1, 1, 3}, {0, 0, 0, 0}, {}, {}}});
  connectivity(m);
  // The search must have left two entries here, or the cleared slots below would prove nothing.
  ASSERT_EQ(m.s().wakjmp.nwj(1, 3), 2);
  tvnabs(m.s());
  tvwaks(m.s());
  const auto& w = m.s().wakjmp;
  EXPECT_EQ(w.nwj(1, 3), 0);
  // The count alone does not show the clearing: slots 1 and 2 held panels 8 and 5 and must be back
  // at zero in all three tables.
  for (int l = 1; l <= 6; ++l) {
    EXPECT_EQ(w.kwj(l, 1, 3), 0);
    EXPECT_EQ(w.rwj(l, 1, 3), 0.0f);
    EXPECT_EQ(w.wwj(l, 1, 3), 0.0f);
  }
}

// Printing asked for one network only: its group alone is shown, the
// weights table lists every marked side.
TEST(ConnectivityEdgeGroups, PrintingOneNetworkOnly) {
  Model m = fin_model();
  m.groups(fin_groups());
  // The network that counts is that of the group's own side. The first group lies on network 2 and
  // is shown, though its neighbour is on network 3. The groups on network 1 are left out, yet
  // their weight sum stays in the table below.
  m.s().print.jnvls(2) = 1;
  connectivity(m);
  m.clear_output();
  tvnabs(m.s());
  EXPECT_EQ(mask_times(m.output()),
            std::string(kGroupHeadings) +
            "      2      1      1      3( 4)      0( 0)\n"
            "                                      0( 0)\n"
            "                                      8( 2)\n"
            "\n"
            "final panel edge weights\n"
            "         k        ns     wtsum\n"
            "         1         3   0.25000\n"
            "         3         4   1.00000\n"
            "\n"
            " tvnabs run time = <t>\n");
}

// With no groups the headings are left out too, even though both print options are on.
TEST(ConnectivityEdgeGroups, NoGroupsPrintOnlyRunTimes) {
  Model m = fin_model();
  m.s().print.ivls = 1;
  m.s().print.ishd = 1;
  connectivity(m);
  m.clear_output();
  tvnabs(m.s());
  tvwaks(m.s());
  tvtest(m.s(), 2);
  EXPECT_EQ(mask_times(m.output()),
            " tvnabs run time = <t>\n"
            " tvwaks run time = <t>\n"
            " tvtest run time = <t>\n");
  // Panels 1 to 8 are those of the two free-surface networks and the fin.
  for (int k = 1; k <= 8; ++k)
    for (int s = 1; s <= 4; ++s) {
      EXPECT_FALSE(m.s().tvbc.edgison(k, s));
      EXPECT_EQ(m.s().tvbc.wtsum(k, s), 0.0f);
    }
}

// The test summaries: weight sums, and the edge points of the central
// stencils along xsi and zeta; an empty line after the third only when it
// printed rows.
TEST(ConnectivityEdgeGroups, TransverseConditionSummaries) {
  for (bool zeta : {false, true}) {
    Model m = fin_model();
    m.groups(fin_groups());
    connectivity(m);
    tvnabs(m.s());
    // These entries are set by hand, after tvnabs, to give the summary a known row. Panel 3 is row
    // 1, column 1 of network 2, which is how it is listed.
    m.s().tvbc.kpedgp(3) = 3;
    m.s().tvbc.nsedgp(3) = 4;
    if (zeta) {
      // Panel 8 is row 4 of the fin, so the third table gets a single row under the fin's name.
      m.s().tvbc.kpedgq(8) = 8;
      m.s().tvbc.nsedgq(8) = 1;
    }
    m.clear_output();
    tvtest(m.s(), 2);
    // Rows stand under the name of their network, and a network without rows gets no heading: the
    // fin is missing from the weights.
    std::string want =
        "\n"
        "summary of wtsum data\n"
        "\n"
        "NETWORK fs port\n"
        "    n    i    j    k   ns     wtsum\n"
        "    1    1    1    1    3   0.25000\n"
        "NETWORK fs starboard\n"
        "    n    i    j    k   ns     wtsum\n"
        "    2    1    1    3    4   1.00000\n"
        "\n"
        "summary of kpedgp/nsedgp data\n"
        "\n"
        "NETWORK fs starboard\n"
        "    n    i    j    k    kpedgp    nsedgp\n"
        "    2    1    1    3         3         4\n";
    // When the third table has no rows, its title goes as well as the empty line at its end.
    if (zeta)
      want +=
          "\n"
          "summary of kpedgq/nsedgq data\n"
          "\n"
          "NETWORK fin\n"
          "    n    i    j    k    kpedgq    nsedgq\n"
          "    3    4    1    8         8         1\n"
          "\n";
    want += " tvtest run time = <t>\n";
    EXPECT_EQ(mask_times(m.output()), want) << zeta;
  }
}

}  // namespace
}  // namespace vaskor::test
