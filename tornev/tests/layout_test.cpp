// The work-array layout: the worked pointer values of each group, the
// invariants of the whole layout, the limit of the work array and the
// overflow report.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <set>
#include <string>
#include <vector>

#include "networks_fixture.hpp"

namespace tornev {
namespace {

using test::Fixture;
namespace p = ptr;

// The output from the first line that begins with `from`.
std::string from_line(const std::string& out, const std::string& from) {
  // The newline put in front ties the match to the start of a line, so text on the very first line
  // of `out` is not found. Without a match the result is empty; otherwise it runs from the matched
  // line to the end of the output.
  const auto at = out.find("\n" + from);
  return at == std::string::npos ? std::string() : out.substr(at + 1);
}

// Each free-surface array has 3*4 = 12 words and a name takes two sides, so mxfs(2) is at 1 + 12 =
// 13 and myfs(1) at 1 + 24 = 25. Counting on in steps of 12, mxofs(1) is the seventh array at 73,
// mxfsprev(1) the seventeenth at 193 and mxfsw(1) the thirty-third at 385. The 38 arrays end at
// word 456, and the four of jofs = 4 words after them end at 472.
TEST(Layout, FreeSurfaceOfThreeByFour) {
  Fixture r;
  r.t.logics.lsurf = true;
  r.t.isizes.iofs = 3;
  r.t.isizes.jofs = 4;
  r.lay_out();
  const std::pair<Slot, int> expected[] = {
      {p::mxfs.side(1), 1},       {p::mxfs.side(2), 13},      {p::myfs.side(1), 25},
      {p::mxofs.side(1), 73},     {p::mpnfs.side(2), 181},    {p::mxfsprev.side(1), 193},
      {p::mxfsw.side(1), 385},    {p::mtofsfr.side(1), 457},  {p::mtofsrd.side(2), 469},
      // The wake baselines follow at word 38*12 + 4*4 + 1, 2*jofs + 1 words each.
      {p::mxkwb.side(1), 473},    {p::mekwbdn.side(1), 473 + 14 * 9},
  };
  for (auto [slot, word] : expected) EXPECT_EQ(r.at(slot), word) << slot.k;
  // Fifteen baseline arrays of 9 words behind word 472 give 472 + 135 = 607, the number printed as
  // nwmax below.
  EXPECT_EQ(r.t.iconst.nwperm, 472 + 15 * 9);
  EXPECT_EQ(r.t.iconst.nwwake, r.t.iconst.nwperm);  // no wake component
  EXPECT_EQ(r.t.iconst.nwmax, r.t.iconst.nwperm);
  EXPECT_EQ(r.output(), "\nnwmax =        607 words\n\nnwdim =   16000000 words\n");
}

// A hull card of 5 by 7 behind the free surface of three by four.
struct HullFixture : Fixture {
  // The argument switches the wetting arrays on (1) or off (0) with all other sizes equal, so two
  // of these fixtures can be compared word for word.
  explicit HullFixture(int iwetrd) {
    t.logics.lsurf = true;
    t.isizes.iofs = 3;
    t.isizes.jofs = 4;
    card(kHull, 5, 7);
    t.isizes.iohl = 3;
    t.isizes.johl = 2;
    t.iconst.iwetrd = iwetrd;
    lay_out();
  }
};

// The hull group starts at 473, the word that the baselines take when there is no hull, and the
// baselines move behind it. The chain of constants repeats the group's order, each start being the
// previous one plus the words of the arrays between, so a change to one array moves every later
// expectation.
TEST(Layout, HullGroupsFollowTheFreeSurface) {
  HullFixture r(0);
  // The card's 7 points per station become 27, ten more on each side, which gives P = 135 points
  // and Q = 4*26 = 104 panels. One side holds (27 + 1)/2 = 14, so R = 70, and the hull grid has G
  // = 3*2 = 6. The cut bound is 8*(5 + 27 + 2) = 272.
  const int h = 473, P = 5 * 27, Q = 4 * 26, R = 5 * 14, G = 6, iohl = 3, idcuts = 272;
  EXPECT_EQ(r.t.isizes.idcuts, idcuts);
  EXPECT_EQ(r.t.isizes.jihl, 14);
  // Fourteen point arrays and 22 panel arrays come first: 473 + 14*135 + 22*104 = 4651. The six
  // mxihl arrays take R words each, but the mxfhl arrays take 2*R, hence 12*R for six of them:
  // 4651 + 420 = 5071 and 5071 + 840 = 5911.
  const int mxihl = h + 14 * P + 22 * Q, mxfhl = mxihl + 6 * R, mxhl = mxfhl + 12 * R, muhl = mxhl + 6 * G;
  const int mxhlw = muhl + 8 * G, mpochl = mxhlw + 6 * G, mpohl = mpochl + 4 * 5, mxiwl = mpohl + 4 * iohl;
  // Twelve arrays of idcuts words are six names on two sides. The edge arrays have one entry fewer
  // than the corner arrays, iohl - 1 = 2 instead of 3.
  const int mxwl = mxiwl + 12 * idcuts, mdcorn = mxwl + 12 * iohl, mwcorn = mdcorn + 2 * iohl;
  const int mdedge = mwcorn + 2 * iohl, mwedge = mdedge + 2 * (iohl - 1);
  const std::pair<Slot, int> expected[] = {
      {p::mxihdb.side(1), h},        {p::myihdb.side(1), h + P},     {p::mlsrch.side(1), h + 14 * P},
      {p::mxihl.side(1), mxihl},     {p::mxihl.side(2), mxihl + R},  {p::mxfhl.side(1), mxfhl},
      {p::mxhl.side(1), mxhl},       {p::muhl.side(1), muhl},        {p::mxhlw.side(1), mxhlw},
      {p::mpochl.side(1), mpochl},   {p::mpohl.side(1), mpohl},      {p::mxiwl.side(1), mxiwl},
      {p::mxwl.side(1), mxwl},       {p::mdcorn.side(1), mdcorn},    {p::mwcorn.side(1), mwcorn},
      {p::mdedge.side(1), mdedge},   {p::mwedge.side(1), mwedge},
      // The cut-hull boundary comes next (no foil: idhtrm = idcuts).
      {p::mxhtrm.side(1), mwedge + 2 * (iohl - 1)},
  };
  for (auto [slot, word] : expected) EXPECT_EQ(r.at(slot), word) << slot.k;
  EXPECT_EQ(r.t.isizes.idhtrm, idcuts);
  // With no foil the cut-hull boundary is followed at once by the baselines, so its twelve arrays
  // are the whole distance between the two.
  EXPECT_EQ(r.at(p::mxhtrm.side(1)) + 12 * idcuts, r.at(p::mxkwb.side(1)));
  for (int k : {138, 139, 140}) EXPECT_EQ(r.t.ipoint(k), 1);
  // With iwetrd = 0 the wetting arrays take no words and their pointers read 1. The mxchl to mzchl
  // pointers below read 0 instead, and a later test relies on that difference to skip them.
  for (int k = p::mxdhl.first; k <= p::mttdhl.slot(2); ++k) EXPECT_EQ(r.t.ipoint(k), 1) << k;
  for (int k = p::mxchl.first; k <= p::mzchl.slot(2); ++k) EXPECT_EQ(r.t.ipoint(k), 0) << k;
}

TEST(Layout, WettingArraysOfTheHullLieBehindItsWakeGrid) {
  // The wet run differs from the dry one by iwetrd alone, so each shift of a pointer behind the
  // new block must equal the size of that block, 14*10 = 140 words.
  HullFixture dry(0), wet(1);
  // max(5,3)*min(14,2) = 10 words each, fourteen arrays.
  EXPECT_EQ(wet.at(p::mxdhl.side(1)), wet.at(p::mzhlw.side(2)) + 6);
  // The last of the fourteen arrays starts thirteen arrays behind the first.
  EXPECT_EQ(wet.at(p::mttdhl.side(2)), wet.at(p::mxdhl.side(1)) + 13 * 10);
  EXPECT_EQ(wet.at(p::mpochl.side(1)), dry.at(p::mpochl.side(1)) + 140);
  EXPECT_EQ(wet.t.iconst.nwperm, dry.t.iconst.nwperm + 140);
}

// The card's 21 points per station gain 10 on each side and become 41. The girth of 41 stays in
// layout.hull_girth, while jihl ends as the points of one side, (41 + 1)/2 = 21, which here
// happens to equal the count on the card.
TEST(Layout, HullCardIsEnlargedForTheFreeboard) {
  Fixture r;
  r.card(kHull, 41, 21);
  r.t.isizes.iohl = 3;
  r.t.isizes.johl = 2;
  r.lay_out();
  // The comparison stops just before the number of words, so only the message about the
  // enlargement and its place ahead of the nwmax line are fixed here.
  EXPECT_EQ(r.output().substr(0, 187),
            "\n"
            "increase hull database network jihl by   10 points\n"
            "port and starboard, to provide additional freeboard\n"
            "original iihl x jihl =    41 x    21\n"
            "modified iihl x jihl =    41 x    41\n"
            "\n"
            "nwmax = ");
  // 8*(41 + 41 + 2) = 672 uses the enlarged girth, not the 21 of the card.
  EXPECT_EQ(r.t.isizes.idcuts, 8 * (41 + 41 + 2));
  EXPECT_EQ(r.t.isizes.jihl, 21);
  EXPECT_EQ(r.t.layout.hull_girth, 41);
  // The database arrays have 41 by 41 points.
  EXPECT_EQ(r.at(p::myihdb.side(1)) - r.at(p::mxihdb.side(1)), 41 * 41);
}

// The keel, rudder and forward-rudder groups of the worked examples: a card
// of 5 by 3, grid 3 by 2, no hull; w is the group's first word.
struct FoilCase {
  // Named in the failure trace, so that one loop over all foils still tells which of them failed.
  const char* name;
  NetType k;
  // Except for `wet`, the fields are the first arrays of consecutive blocks in layout order, and
  // `last` is the final array of the group. `wet` lies between `u` and `stations` when it is laid
  // out and reads 1 otherwise. The order must match the initialisers in kFoils, since they are
  // positional.
  Pointer db, panels, face, placed, current, wake_faces, grid_t, grid, grid_w, u, wet, stations, cut, last;
};
// The tests pick rows by index, 0 for the keel, 1 for the rudder and 2 for the forward rudder, so
// the order of the rows matters as well as their contents.
const FoilCase kFoils[] = {
    {"keel", kKeel, p::mxikdb, p::mkxct, p::mxikl, p::mxtkl, p::mxckl, p::mxcklw, p::mxklt, p::mxkl, p::mxklw,
     p::mukl, p::mxdkl, p::mxhk, p::mxhkt, p::mzhkc},
    {"rudder", kRudr, p::mxirdb, p::mrxct, p::mxird, p::mxtrd, p::mxcrd, p::mxcrdw, p::mxrdt, p::mxrd, p::mxrdw,
     p::murd, p::mxdrd, p::mxhr, p::mxhrt, p::mzhrc},
    {"forward rudder", kFrud, p::mxifdb, p::mfxct, p::mxifr, p::mxtfr, p::mxcfr, p::mxcfrw, p::mxfrt, p::mxfr,
     p::mxfrw, p::mufr, p::mxdfr, p::mxhf, p::mxhft, p::mzhfc},
};

struct FoilRun : Fixture {
  // Lays out a single foil with a card of n by 3 and a grid of io by jo; nothing else is present,
  // so the group begins at word 1 and the Trefftz-plane arrays follow it directly.
  FoilRun(const FoilCase& f, int n, int iwetrd = 0, int io = 3, int jo = 2) {
    card(f.k, n, 3);
    ISizes& s = t.isizes;
    // std::tie yields references, so assigning to i and j writes into the size table of the foil
    // chosen. Plain values here would leave the table without a grid.
    auto [i, j] = f.k == kKeel ? std::tie(s.iokl, s.jokl) : f.k == kRudr ? std::tie(s.iord, s.jord)
                                                                          : std::tie(s.iofr, s.jofr);
    i = io;
    j = jo;
    t.iconst.iwetrd = iwetrd;
    lay_out();
  }
};

// The card has 15 points and 8 panels: nine point arrays take 135 words and thirteen panel arrays
// 104, so the faces start at w + 239. Half the card is 3 by 3, and 24 arrays of 9 words lead to w
// + 455. The grid of 3 by 2 needs 22*6 = 132 words up to w + 587, the stations 14*3 = 42 up to w +
// 629 and the cuts 18*3 = 54.
TEST(Layout, FoilGroupsOfTheWorkedExample) {
  for (const FoilCase& f : kFoils) {
    SCOPED_TRACE(f.name);
    FoilRun r(f, 5);
    const int w = 1;
    const std::pair<Pointer, int> expected[] = {
        {f.db, w},           {f.panels, w + 135},  {f.face, w + 239},  {f.placed, w + 293},
        {f.current, w + 347}, {f.wake_faces, w + 401}, {f.grid_t, w + 455}, {f.grid, w + 491},
        {f.grid_w, w + 527}, {f.u, w + 563},       {f.stations, w + 587}, {f.cut, w + 629},
    };
    for (auto [name, word] : expected) EXPECT_EQ(r.at(name.side(1)), word) << name.first;
    EXPECT_EQ(r.at(f.face.side(2)), w + 248);
    // The last array has 3 words, w + 680 to w + 682, so the group takes 683 words in all.
    EXPECT_EQ(r.at(f.last.side(2)), w + 680);
    // FoilRun leaves iwetrd at 0 here, so the wetting pointer keeps 1 and the stations follow the
    // grid arrays directly.
    EXPECT_EQ(r.at(f.wet.side(1)), 1);
  }
}

// The count of 5 on the card is halved to (5 + 1)/2 = 3 per side. Without a hull the cut bound is
// that same 3, and the bounds of the foils that are absent stay 0.
TEST(Layout, FoilSizesLeftInTheSizeTable) {
  FoilRun keel(kFoils[0], 5), rudder(kFoils[1], 5), frud(kFoils[2], 5);
  EXPECT_EQ(keel.t.isizes.iikl, 3);
  EXPECT_EQ(keel.t.isizes.idkcut, 3);
  EXPECT_EQ(keel.t.isizes.idrcut, 0);
  EXPECT_EQ(keel.t.isizes.idfcut, 0);
  EXPECT_EQ(rudder.t.isizes.iird, 3);
  EXPECT_EQ(rudder.t.isizes.idrcut, 3);
  EXPECT_EQ(frud.t.isizes.iifr, 3);
  EXPECT_EQ(frud.t.isizes.idfcut, 3);
  // Without a hull idhtrm is left as it was.
  EXPECT_EQ(keel.t.isizes.idhtrm, 0);
  // The group's words: the first Trefftz-plane array follows it.
  EXPECT_EQ(keel.at(p::mrklle.side(1)), 684);
  EXPECT_EQ(rudder.at(p::mrrdle.side(1)), 684);
  EXPECT_EQ(frud.at(p::mrfrle.side(1)), 684);
}

// The wetting block goes between the grid arrays and the stations. With 6 arrays of 6 words it
// adds 36, which moves the stations from 587 to 623 words behind the start and the first
// Trefftz-plane array from 684 to 720.
TEST(Layout, FoilWettingArrays) {
  FoilRun keel(kFoils[0], 5, 1), rudder(kFoils[1], 5, 1), narrow(kFoils[1], 5, 1, 2, 4);
  // The keel alone in the flow and both rudders: 6 arrays of max(3,3)*min(3,2).
  EXPECT_EQ(keel.at(p::mrklle.side(1)), 720);
  EXPECT_EQ(rudder.at(p::mxdrd.side(1)), 1 + 587);
  EXPECT_EQ(rudder.at(p::mxhr.side(1)), 1 + 623);
  EXPECT_EQ(rudder.at(p::mrrdle.side(1)), 720);
  // Grid 2 by 4: max(3,2)*min(3,4) = 9 words each.
  EXPECT_EQ(narrow.at(p::mxhr.side(1)), narrow.at(p::mxdrd.side(1)) + 54);
}

// The four cases separate the conditions: a keel alone gets the arrays, with a free surface only
// nonlin = 0 lets them in, and a hull keeps them out although iwetrd is 1.
TEST(Layout, KeelWettingArraysNeedAKeelAloneOrAFixedSurface) {
  struct Case {
    bool lsurf, lhull;
    int nonlin;
    bool laid_out;
  } cases[] = {{false, false, 0, true}, {true, false, 0, true}, {true, false, 1, false}, {false, true, 0, false}};
  for (const Case& c : cases) {
    Fixture r;
    r.card(kKeel, 5, 3);
    r.t.isizes.iokl = 3;
    r.t.isizes.jokl = 2;
    r.t.iconst.iwetrd = 1;
    r.t.iconst.nonlin = c.nonlin;
    r.t.logics.lsurf = c.lsurf;
    r.t.isizes.iofs = r.t.isizes.jofs = c.lsurf ? 2 : 0;
    if (c.lhull) {
      r.card(kHull, 3, 3);
      r.t.isizes.iohl = r.t.isizes.johl = 2;
    }
    r.lay_out();
    EXPECT_EQ(r.at(p::mxdkl.side(1)) != 1, c.laid_out) << c.lsurf << c.lhull << c.nonlin;
    // Measures the room between the wake grid and the stations: six wake-grid arrays of 6 words,
    // two further names on two sides of 6 words each, and 36 words when the wetting arrays are
    // there. That is 60 or 96, so a block of the wrong size fails too.
    EXPECT_EQ(r.at(p::mxhk.side(1)) - r.at(p::mxklw.side(1)), 6 * 6 + 2 * 2 * 6 + (c.laid_out ? 36 : 0));
  }
}

// With a hull the cut bound of a foil grows by 8 words per hull station and 8 per hull point of
// one side. For the keel this is 3 + 8*23 + 8*29 = 419, for the rudder below 3 + 8*31 + 8*19 =
// 403.
TEST(Layout, CutBoundsWithAHull) {
  // A hull card of 23 by 37 (girth 57 with the extension, 29 per side).
  Fixture keel;
  keel.card(kHull, 23, 37);
  keel.card(kKeel, 5, 3);
  keel.lay_out();
  EXPECT_EQ(keel.t.isizes.jihl, 29);
  EXPECT_EQ(keel.t.isizes.idkcut, 3 + 184 + 232);
  // A hull of 31 by 17 (19 per side) and a rudder.
  Fixture rudder;
  rudder.card(kHull, 31, 17);
  rudder.card(kRudr, 5, 3);
  rudder.lay_out();
  EXPECT_EQ(rudder.t.isizes.idrcut, 3 + 248 + 152);
  // One name covers two sides of idrcut words, hence twice 403 from mxhrt to myhrt.
  EXPECT_EQ(rudder.at(p::myhrt.side(1)) - rudder.at(p::mxhrt.side(1)), 2 * 403);
  // idhtrm adds the cut bounds of the foils present.
  EXPECT_EQ(rudder.t.isizes.idhtrm, rudder.t.isizes.idcuts + 403);
}

// The halving rounds (4 + 1)/2 down to 2, and no point is added to the card. The group then has
// 108 + 78 + 144 + 132 + 28 + 36 = 526 words, so the next array begins at 527.
TEST(Layout, EvenFoilCountsAreLaidOutAsTheyStand) {
  FoilRun keel(kFoils[0], 4), rudder(kFoils[1], 4);
  EXPECT_EQ(keel.t.isizes.iikl, 2);
  EXPECT_EQ(keel.at(p::mrklle.side(1)), 527);
  EXPECT_EQ(rudder.at(p::mrrdle.side(1)), 527);
  EXPECT_EQ(keel.at(p::myikdb.side(1)) - keel.at(p::mxikdb.side(1)), 12);
  EXPECT_EQ(keel.at(p::mxikl.side(2)) - keel.at(p::mxikl.side(1)), 6);
}

// Both groups have the same sizes, 683 words each, so the second one starts at w + 683 and its
// last 3-word array must end exactly at the last word of the second group.
TEST(Layout, ForwardRudderFollowsTheRudder) {
  Fixture r;
  r.card(kRudr, 5, 3);
  r.card(kFrud, 5, 3);
  r.t.isizes.iord = r.t.isizes.iofr = 3;
  r.t.isizes.jord = r.t.isizes.jofr = 2;
  r.lay_out();
  const int w = 1;
  EXPECT_EQ(r.at(p::mxifdb.side(1)), w + 683);
  EXPECT_EQ(r.at(p::mzhfc.side(2)) + 3 - 1, w + 2 * 683 - 1);
  EXPECT_EQ(r.t.isizes.idfcut, 3);
}

// The bulb card of 4 by 5 gives 240 words of points, 156 of panels, 216 for the half of 3 points
// per station and 132 for the grid, together 744. The wing follows the same pattern but halves its
// second count without adding one, as the two wing cases show.
TEST(Layout, BulbBulbBaseAndWing) {
  Fixture bulb;
  bulb.card(kBulb, 4, 5);
  bulb.t.isizes.iobl = 3;
  bulb.t.isizes.jobl = 2;
  bulb.t.isizes.iobb = 7;
  bulb.t.isizes.jobb = 5;
  // Filled with a value other than 0 beforehand, so the zeros expected below show that the layout
  // itself clears these counts.
  bulb.t.isizes.iibb = bulb.t.isizes.jibb = 9;  // cleared by the layout
  bulb.lay_out();
  EXPECT_EQ(bulb.t.isizes.jibl, 3);
  EXPECT_EQ(bulb.t.isizes.iibb, 0);
  EXPECT_EQ(bulb.t.isizes.jibb, 0);
  EXPECT_EQ(bulb.at(p::mxbbt.side(1)), 1 + 744);
  // The base has no card arrays: with zero counts they take no words, so all their pointers stay
  // on the word where the generated grid begins. Equal pointers are therefore expected here and
  // are no overlap of data.
  const std::int32_t base = bulb.at(p::mxbbt.side(1));
  for (Pointer n : {p::mxibb, p::myibb, p::mzibb, p::mxcbb, p::mycbb, p::mzcbb, p::mxtbb, p::mytbb, p::mztbb})
    for (int s = 1; s <= 2; ++s) EXPECT_EQ(bulb.at(n.side(s)), base) << n.first;
  for (Pointer n : {p::mxibbdb, p::myibbdb, p::mzibbdb}) EXPECT_EQ(bulb.at(n.side(1)), base);
  // The base takes 22*7*5 words; the Trefftz group is empty without foils
  // and the baselines follow.
  EXPECT_EQ(bulb.at(p::mxkwb.side(1)), base + 770);
  for (int k = 326; k <= 331; ++k) EXPECT_EQ(bulb.t.ipoint(k), 1);
  for (int k = 397; k <= 402; ++k) EXPECT_EQ(bulb.t.ipoint(k), 1);

  // Counts of 4 and 5 both give jiwg = 2. The larger card still needs more room for its points and
  // panels, 180 + 104 instead of 144 + 78, which raises the total from 462 to 524 words.
  for (int m : {4, 5}) {
    Fixture wing;
    wing.card(kWing, 3, m);
    wing.t.isizes.iowg = 3;
    wing.t.isizes.jowg = 2;
    wing.lay_out();
    EXPECT_EQ(wing.t.isizes.jiwg, 2);
    EXPECT_EQ(wing.at(p::mxkwb.side(1)), 1 + (m == 4 ? 462 : 524));
    // The word values below belong to the card of 3 by 4; for 3 by 5 only the half count and the
    // total are checked.
    if (m != 4) continue;
    // After 144 words of points and 78 of panels, each step is 36 words: three names on two sides
    // of 3*2 words. The half card and the grid have the same size here.
    const std::pair<Pointer, int> expected[] = {
        {p::mxiwdb, 1},        {p::mwxct, 1 + 144}, {p::mxiwg, 1 + 222}, {p::mxtwg, 1 + 258}, {p::mxcwg, 1 + 294},
        {p::mxwgt, 1 + 330},   {p::mxwg, 1 + 366},  {p::mxwgw, 1 + 402}, {p::muwg, 1 + 438},
    };
    for (auto [name, word] : expected) EXPECT_EQ(wing.at(name.side(1)), word) << name.first;
    EXPECT_EQ(wing.at(p::mxiwg.side(2)), 1 + 228);
    for (int k = 658; k <= 663; ++k) EXPECT_EQ(wing.t.ipoint(k), 1);
  }
}

// A free surface alone with a keel: the lists of the centreplane boundary
// hold both cuts, 2*jofs points, the aft cut's last point of each side
// within its own side's block.
TEST(Layout, JunctionListsOfAFreeSurfaceAloneHoldBothCuts) {
  Fixture t;
  t.t.logics.lsurf = true;
  t.t.isizes.iofs = 3;
  t.t.isizes.jofs = 4;
  t.card(kKeel, 5, 3);
  t.t.isizes.iokl = 3;
  t.t.isizes.jokl = 2;
  t.lay_out();
  // Two cuts of jofs = 4 points make 8. With only one cut's length side 2 would start 4 words
  // behind side 1, and the second cut would run into it.
  EXPECT_EQ(t.t.isizes.ijfshlmx, 8);
  EXPECT_EQ(t.at(p::mijfh.member(1, 2)), t.at(p::mijfh.member(1, 1)) + 8);
  // The lists take 26 blocks of 8 words, and the free-surface segments follow them at once as
  // there is no hull.
  EXPECT_EQ(t.at(p::msgfrsf.side(1)), t.at(p::mijfh.member(1, 1)) + 26 * 8);
}

// Free surface, hull and one keel: the Trefftz-plane, baseline and junction
// groups and the keel wake.
TEST(Layout, TrefftzBaselineJunctionAndWakeGroups) {
  Fixture t;
  t.t.logics.lsurf = true;
  t.t.isizes.iofs = 3;
  t.t.isizes.jofs = 4;
  t.card(kHull, 5, 7);
  t.t.isizes.iohl = 3;
  t.t.isizes.johl = 2;
  t.card(kKeel, 5, 3);
  t.t.isizes.iokl = 3;
  t.t.isizes.jokl = 2;
  t.lay_out();
  const ISizes& s = t.t.isizes;
  // The baseline bound is jofs + 1 = 5, iohl = 3, 2*johl = 4, jofs = 4 and iokl = 3, in sum 19.
  EXPECT_EQ(s.ikwbmx, 5 + 3 + 4 + 4 + 3);
  EXPECT_EQ(s.ibwbmx, s.ikwbmx);
  // The junction grid is 2*3 + 3 = 9 by 4 + 2 + 1 = 7, that is 63 points and 8*6 = 48 panels. The
  // point lists hold 2*4 - 1 = 7 for the free surface, 3 and 4 for the hull, less 3, which makes
  // 11.
  EXPECT_EQ(s.iohlfs, 9);
  EXPECT_EQ(s.johlfs, 7);
  EXPECT_EQ(s.ijfshlmx, 7 + 3 + 4 - 3);
  // idhtrm now includes the cut bound of the keel, so the boundary arrays must be measured with it
  // and not with idcuts alone.
  const int trefftz = t.at(p::mxhtrm.side(1)) + 12 * s.idhtrm;
  EXPECT_EQ(t.at(p::mrklle.side(1)), trefftz);
  // The keel has twelve Trefftz-plane arrays of jokl = 2 words, and this is the twelfth. The
  // rudders are absent and their pointers read 1.
  EXPECT_EQ(t.at(p::mrnbup.side(1)), trefftz + 11 * 2);
  EXPECT_EQ(t.at(p::mrfrle.side(1)), 1);
  EXPECT_EQ(t.at(p::mrrdle.side(1)), 1);
  const int baseline = trefftz + 12 * 2;
  EXPECT_EQ(t.at(p::mxkwb.side(1)), baseline);
  EXPECT_EQ(t.at(p::mxbwb.side(1)), 1);
  const int junction = baseline + 15 * 19;
  EXPECT_EQ(t.at(p::mhlfs.member(1)), junction);
  EXPECT_EQ(t.at(p::mhlfs.member(4)), junction + 3 * 63);
  // Eight arrays of 63 points and sixteen of 48 panels take 504 + 768 = 1272 words before the
  // lists begin.
  EXPECT_EQ(t.at(p::mijfh.member(1, 1)), junction + 8 * 63 + 16 * 48);
  EXPECT_EQ(t.at(p::msgfrsf.side(1)), junction + 8 * 63 + 16 * 48 + 26 * 11);
  // The steps show the segment sizes: 4 words (jofs) on the free surface, 2 (johl) for the hf and
  // ha names and 3 (iohl) for the hb names. Each step starts from side 2, the last array of the
  // name before.
  EXPECT_EQ(t.at(p::msgrdsa.side(1)), t.at(p::msgfrsf.side(2)) + 4);
  EXPECT_EQ(t.at(p::msgfrhf.side(1)), t.at(p::msgrdsa.side(2)) + 4);
  EXPECT_EQ(t.at(p::msgfrhb.side(1)), t.at(p::msgklhf.side(2)) + 2);
  EXPECT_EQ(t.at(p::msgklha.side(1)), t.at(p::msgrdhb.side(2)) + 3);
  EXPECT_EQ(t.at(p::mrtkl.member(1, 1)), t.at(p::msgrdha.side(2)) + 2);
  // The keel's arrays in this group are 28 of iokl = 3 words, and this one is the last of them.
  EXPECT_EQ(t.at(p::mvprjklfs.side(2)), t.at(p::mrtkl.member(1, 1)) + 27 * 3);
  EXPECT_EQ(t.at(p::mrtfr.member(1, 1)), 1);
  // In numbers 504 + 768 + 286 + 16 + 34 + 84 = 1692. The 34 is 4*2 + 6*3 + 4*2 for the segments
  // on the hull.
  EXPECT_EQ(t.t.layout.junction_words, 8 * 63 + 16 * 48 + 26 * 11 + 4 * 4 + 34 + 28 * 3);
  // The junction group ends the permanent layout; the keel wake lies above.
  EXPECT_EQ(t.t.iconst.nwperm, junction + t.t.layout.junction_words - 1);
  EXPECT_EQ(t.at(p::mxkw.side(1)), t.t.iconst.nwperm + 1);
  // The keel wake has three arrays of ikwbmx by jokl, without a second side: 3*19*2 = 114 words.
  // nwperm does not count them, nwwake does.
  EXPECT_EQ(t.t.iconst.nwwake, t.t.iconst.nwperm + 3 * 19 * 2);
  EXPECT_EQ(t.t.iconst.nwmax, t.t.iconst.nwwake);
  for (Pointer n : {p::mxfw, p::mxrw, p::mxbw, p::mxww}) EXPECT_EQ(t.at(n.side(1)), 1);
  // No wave line with a free surface.
  EXPECT_EQ(t.at(p::mxfs.side(1)), 1);
}

// With lhwak set, a single block of three 15 by 2 arrays lies above the permanent words, at mxkw,
// although a keel, a rudder and a bulb are all present. The other wake pointers keep 1.
TEST(Layout, AHullWithItsOwnWakeHasNoOtherWake) {
  Fixture r;
  r.card(kHull, 5, 7);
  r.t.logics.lhwak = true;
  r.t.isizes.iohl = 3;
  r.t.isizes.johl = 2;
  r.card(kKeel, 5, 3);
  r.card(kRudr, 5, 3);
  r.card(kBulb, 4, 5);
  for (auto* n : {&r.t.isizes.iokl, &r.t.isizes.iord, &r.t.isizes.iobl, &r.t.isizes.iobb}) *n = 3;
  for (auto* n : {&r.t.isizes.jokl, &r.t.isizes.jord, &r.t.isizes.jobl, &r.t.isizes.jobb}) *n = 2;
  r.lay_out();
  // The last three terms are iokl, iord and iobl, and the sum is 15. It is also the length used
  // for the wake two lines below.
  EXPECT_EQ(r.t.isizes.ikwbmx, 1 + 3 + 2 + 3 + 3 + 3);
  EXPECT_EQ(r.at(p::mxkw.side(1)), r.t.iconst.nwperm + 1);
  EXPECT_EQ(r.t.iconst.nwwake, r.t.iconst.nwperm + 3 * 15 * 2);
  for (Pointer n : {p::mxfw, p::mxrw, p::mxbw, p::mybw, p::mxww}) EXPECT_EQ(r.at(n.side(1)), 1);
}

// Without a free surface the mxfs, myfs, mzfs and mpnfs pointers serve a wave line of 41 words per
// array, placed behind the baselines. The remaining free-surface pointers are not laid out and
// read 1.
TEST(Layout, AHullWithoutFreeSurfaceHasAWaveLine) {
  Fixture r;
  r.card(kHull, 5, 7);
  r.t.isizes.iohl = 41;
  r.t.isizes.johl = 2;
  r.card(kKeel, 5, 3);
  r.t.isizes.iokl = 3;
  r.t.isizes.jokl = 2;
  r.lay_out();
  const ISizes& s = r.t.isizes;
  EXPECT_EQ(s.ikwbmx, 1 + 41 + 4 + 2 + 3);
  EXPECT_EQ(r.t.layout.iwave, 41);
  // The baseline bound is 51, so the wave line starts 15*51 = 765 words behind mxkwb. Its eight
  // arrays follow in steps of 41, the coordinates on both sides first and mpnfs as the last two.
  const int wave = r.at(p::mxkwb.side(1)) + 15 * s.ikwbmx;
  EXPECT_EQ(r.at(p::mxfs.side(1)), wave);
  EXPECT_EQ(r.at(p::mxfs.side(2)), wave + 41);
  EXPECT_EQ(r.at(p::mpnfs.side(1)), wave + 6 * 41);
  EXPECT_EQ(r.at(p::mpnfs.side(2)), wave + 7 * 41);
  for (Pointer n : {p::mxfsw, p::mxofs, p::mpofs, p::mtofsfr, p::mxfsprev, p::mpofsprev})
    EXPECT_EQ(r.at(n.side(1)), 1) << n.first;
  // The junction group follows, without the free-surface segments.
  EXPECT_EQ(s.ijfshlmx, 1 + 41 + 4 - 3);
  EXPECT_EQ(r.at(p::mhlfs.member(1)), wave + 8 * 41);
  EXPECT_EQ(r.at(p::msgfrsf.side(1)), 1);
  // As no free-surface segments are laid out, the first hull segment stands directly behind the 26
  // lists.
  EXPECT_EQ(r.at(p::msgfrhf.side(1)), r.at(p::mijfh.member(1, 1)) + 26 * s.ijfshlmx);
}

// Runs the same keel and wing with and without a bulb. The wing card alone adds no wake words; the
// bulb brings in its own wake and that of the wing, in this order behind the keel's.
TEST(Layout, WingWakesNeedABulb) {
  for (bool bulb : {false, true}) {
    Fixture r;
    r.card(kKeel, 5, 3);
    r.card(kWing, 3, 4);
    if (bulb) r.card(kBulb, 4, 5);
    r.t.isizes.iokl = r.t.isizes.iowg = r.t.isizes.iobl = r.t.isizes.iobb = 3;
    r.t.isizes.jokl = r.t.isizes.jowg = r.t.isizes.jobl = r.t.isizes.jobb = 2;
    r.lay_out();
    const int k = r.t.isizes.ikwbmx;
    EXPECT_EQ(r.at(p::mxkw.side(1)), r.t.iconst.nwperm + 1);
    if (!bulb) {
      EXPECT_EQ(r.at(p::mxww.side(1)), 1);
      EXPECT_EQ(r.t.iconst.nwwake, r.t.iconst.nwperm + 3 * k * 2);
      continue;
    }
    // The keel wake has three arrays, but bulb and wing have three per side. With k by 2 words in
    // each, the blocks take 6*k, 12*k and 12*k words.
    EXPECT_EQ(r.at(p::mxbw.side(1)), r.t.iconst.nwperm + 1 + 3 * k * 2);
    EXPECT_EQ(r.at(p::mxbw.side(2)), r.at(p::mxbw.side(1)) + k * 2);
    EXPECT_EQ(r.at(p::mxww.side(1)), r.at(p::mxbw.side(1)) + 6 * k * 2);
    EXPECT_EQ(r.t.iconst.nwwake, r.t.iconst.nwperm + 3 * k * 2 + 6 * k * 2 + 6 * k * 2);
  }
}

// The baseline arrays are laid out even for an empty run. Their bound falls to 3, and fifteen
// arrays of 3 words are the whole layout.
TEST(Layout, NothingButTheSmallArraysWithoutComponents) {
  Fixture r;
  r.lay_out();
  EXPECT_EQ(r.t.isizes.ikwbmx, 3);
  EXPECT_EQ(r.t.iconst.nwperm, 45);
  EXPECT_EQ(r.t.iconst.nwwake, 45);
  EXPECT_EQ(r.output(), "\nnwmax =         45 words\n\nnwdim =   16000000 words\n");
}

// The words of each group by its own formula, for a run with every
// component, against the counters and the pointers of the layout.
TEST(Layout, InvariantsOfACompleteLayout) {
  Fixture r;
  ISizes& s = r.t.isizes;
  r.t.logics.lsurf = true;
  s.iofs = 31;
  s.jofs = 11;
  r.card(kHull, 41, 21);
  s.iohl = 31;
  s.johl = 9;
  r.card(kKeel, 31, 15);
  s.iokl = 13;
  s.jokl = 9;
  r.card(kBulb, 25, 33);
  s.iobl = 21;
  s.jobl = 11;
  s.iobb = 3;
  s.jobb = 11;
  r.card(kRudr, 21, 9);
  s.iord = 9;
  s.jord = 7;
  r.card(kFrud, 19, 7);
  s.iofr = 7;
  s.jofr = 5;
  r.card(kWing, 15, 12);
  s.iowg = 11;
  s.jowg = 6;
  r.t.iconst.iwetrd = 1;
  r.lay_out();

  // Words of one foil group including its wetting arrays; n by ji is the card, io by jo the grid.
  // For the worked example of 5 by 3 with a grid of 3 by 2 and a cut bound of 3 it gives 135 + 104
  // + 216 + 132 + 42 + 54 + 36 = 719. The 64-bit arguments keep the products clear of the int
  // range.
  auto foil = [&](std::int64_t n, std::int64_t ji, std::int64_t io, std::int64_t jo, std::int64_t idcut) {
    const std::int64_t h = (n + 1) / 2;
    return 9 * n * ji + 13 * (n - 1) * (ji - 1) + 24 * h * ji + 22 * io * jo + 14 * h + 18 * idcut +
           6 * std::max(h, io) * std::min(ji, jo);
  };
  // Shared by bulb and wing; g is the half count, which the caller passes because the two round
  // differently: 17 for the bulb's 33, 6 for the wing's 12.
  auto body = [](std::int64_t ii, std::int64_t m, std::int64_t g, std::int64_t io, std::int64_t jo) {
    return 12 * ii * m + 13 * (ii - 1) * (m - 1) + 18 * ii * g + 22 * io * jo;
  };
  const std::int64_t F = 41, jihl = 21, idcuts = 8 * (41 + 41 + 2);
  // The terms follow the group's order: points, panels, the half hull, the grid, stations,
  // waterline, edges and cuts. The final 14*41*9 is the wetting block, max(41, 31) by min(21, 9)
  // words for each of fourteen arrays.
  const std::int64_t hull = 14 * 41 * F + 22 * 40 * (F - 1) + 18 * 41 * jihl + 20 * 31 * 9 + 4 * 41 + 20 * 31 +
                            4 * 30 + 12 * idcuts + 14 * 41 * 9;
  // Each bound is the foil's half count, 16, 11 or 10, plus 8*21 + 8*41 = 496 for the hull, which
  // gives 512, 507 and 506.
  const std::int64_t idk = 16 + 8 * 21 + 8 * 41, idr = 11 + 8 * 21 + 8 * 41, idf = 10 + 8 * 21 + 8 * 41;
  EXPECT_EQ(s.idkcut, idk);
  EXPECT_EQ(s.idhtrm, idcuts + idk + idr + idf);
  // The keel's wetting arrays stay out with a hull.
  const std::int64_t keel = foil(31, 15, 13, 9, idk) - 6 * 16 * 9;
  // From the left jofs + 1, iohl, 2*johl, jofs, iofr, iokl, iord and iobl, 122 in all.
  const std::int64_t ikwbmx = 12 + 31 + 18 + 11 + 7 + 13 + 9 + 21;
  EXPECT_EQ(s.ikwbmx, ikwbmx);
  const std::int64_t iohlfs = 2 * 31 + 3, johlfs = 11 + 9 + 1, ijfshlmx = 21 + 31 + 18 - 3;
  const std::int64_t permanent =
      38 * 31 * 11 + 4 * 11 + hull + keel + body(25, 33, 17, 21, 11) + 22 * 3 * 11 + foil(21, 9, 9, 7, idr) +
      foil(19, 7, 7, 5, idf) + 12 * s.idhtrm + body(15, 12, 6, 11, 6) + 6 * 5 + 12 * 9 + 6 * 7 + 15 * ikwbmx +
      4 * ikwbmx + 8 * iohlfs * johlfs + 16 * (iohlfs - 1) * (johlfs - 1) + 26 * ijfshlmx + 4 * 11 +
      (4 * 9 + 6 * 31 + 4 * 9) + 28 * (7 + 13 + 9);
  EXPECT_EQ(r.t.iconst.nwperm, permanent);
  // The three foil wakes share one width, the largest of jofr = 5, jokl = 9 and jord = 7, so each
  // has three arrays of ikwbmx by 9. Bulb and wing have six arrays each with their own widths, 11
  // and 6.
  EXPECT_EQ(r.t.iconst.nwwake - r.t.iconst.nwperm, 3 * 3 * ikwbmx * 9 + 6 * ikwbmx * 11 + 6 * ikwbmx * 6);

  // Every array that is laid out begins at its own word, side 2 of a name
  // right behind side 1, all within the layout; the bulb base's empty
  // arrays share the word of its generated grid, and the pointers of the
  // cut hull's old per-side copies are 0.
  std::map<std::int32_t, std::vector<int>> starts;
  // Groups the slots by the word they point to. The map keeps the words in ascending order, which
  // the check of the sides below depends on.
  for (int k = 1; k <= kPointerSlots; ++k) {
    const std::int32_t w = r.t.ipoint(k);
    if (w == 0) {
      EXPECT_TRUE(k >= p::mxchl.first && k <= p::mzchl.slot(2)) << k;
      continue;
    }
    EXPECT_LE(w, r.t.iconst.nwwake) << k;
    starts[w].push_back(k);
  }
  const std::set<int> unassigned = [] {
    std::set<int> u;
    // The ranges include both ends.
    for (auto [a, b] : p::kUnassigned)
      for (int k = a; k <= b; ++k) u.insert(k);
    return u;
  }();
  // Reading 1: mxfs(1) at word 1, the slots that no name holds and the
  // keel's wetting arrays, which a run with a hull does not lay out.
  std::set<int> ones = unassigned;
  ones.insert(p::mxfs.slot(1));
  for (int k = p::mxdkl.first; k <= p::mzdkl.slot(2); ++k) ones.insert(k);
  // Comparing whole sets works both ways: a named array that was forgotten and still reads 1
  // fails, and so does an unassigned slot that has been given a word.
  EXPECT_EQ(std::set<int>(starts[1].begin(), starts[1].end()), ones);
  for (const auto& [w, slots] : starts) {
    if (slots.size() == 1 || w == 1) continue;
    {
      EXPECT_EQ(w, r.at(p::mxbbt.side(1)));
      // The 22 slots are nine names on two sides, three names with one side and mxbbt(1), whose
      // array really begins there.
      EXPECT_EQ(slots.size(), 22u);
    }
  }
  std::vector<std::int32_t> order;
  for (const auto& e : starts) order.push_back(e.first);
  for (const Pointer& n : p::kAll) {
    if (n.sides != 2) continue;
    for (int q = 1; q <= n.count; ++q) {
      const std::int32_t a = r.at(n.member(q, 1)), b = r.at(n.member(q, 2));
      // Passes over names that are not laid out, mxfs, which begins at word 1, and the empty
      // arrays of the bulb base, whose two sides coincide. mxbbt itself is still checked, as its
      // side 2 lies behind the shared word.
      if (a == 0 || a == 1 || b == r.at(p::mxbbt.side(1))) continue;
      const auto at = std::find(order.begin(), order.end(), a);
      // `at + 1` is read next, so a side 1 that is the last start of all must end the test here.
      ASSERT_NE(at + 1, order.end()) << n.first;
      EXPECT_EQ(*(at + 1), b) << n.first;
    }
  }
}

// Keel-only layouts that need exactly the work array and one word more.
TEST(Layout, TheLimitOfTheWorkArray) {
  Fixture fits;
  fits.card(kKeel, 3, 8);
  fits.t.isizes.iokl = 59;
  fits.t.isizes.jokl = 10694;
  EXPECT_EQ(fits.status_of([&] { fits.lay_out(); }), -1);
  EXPECT_EQ(fits.t.iconst.nwmax, 16'000'000);
  // The wake is the last block: (3 + 59) by 10694 words from mzkw must end on the last word of the
  // work array.
  EXPECT_EQ(fits.at(p::mzkw.side(1)) + (3 + 59) * 10694 - 1, 16'000'000);

  Fixture over;
  over.card(kKeel, 3, 7);
  over.t.isizes.iokl = 25;
  over.t.isizes.jokl = 24766;
  EXPECT_EQ(over.status_of([&] { over.lay_out(); }), 3);
  const std::string out = over.output();
  EXPECT_NE(out.find("nwmax =   16000001 words\n\nnwdim =   16000000 words\n\n"
                     "error: case requires more work array memory than available\n\noriginal iikl,jikl"),
            std::string::npos)
      << out;
  // The report ends with the keel wake; no pointer has been stored.
  EXPECT_EQ(out.substr(out.rfind('\n', out.size() - 2) + 1, 15), "mxkw,mykw,mzkw ");
  EXPECT_EQ(over.at(p::mxikdb.side(1)), 1);
}

// The overflow report of a keel and a wing whose grid alone needs 2.2e9
// words: pointers beyond the range of four-byte integers, no wrapping.
TEST(Layout, OverflowReportOfKeelAndWing) {
  Fixture r;
  r.card(kKeel, 5, 3);
  r.t.isizes.iokl = 3;
  r.t.isizes.jokl = 2;
  r.card(kWing, 3, 4);
  r.t.isizes.iowg = 9999;
  r.t.isizes.jowg = 9999;
  EXPECT_EQ(r.status_of([&] { r.lay_out(); }), 3);
  // The whole output is compared, so blank lines and column positions count as much as the
  // numbers. They can be recomputed: the wing starts at 684 behind the 683 words of the keel, and
  // its grid at 1014 after another 330.
  EXPECT_EQ(r.output(),
            "\n"
            "nwmax = 2199561185 words\n"
            "\n"
            "nwdim =   16000000 words\n"
            "\n"
            "error: case requires more work array memory than available\n"
            "\n"
            "original iikl,jikl      5    3\n"
            "\n"
            "      mxikdb,myikdb,mzikdb                            1        16        31\n"
            "      mxtkdb,mytkdb,mztkdb                           46        61        76\n"
            "      mxckdb,myckdb,mzckdb                           91       106       121\n"
            "\n"
            "orig iikl-1,jikl-1      4    2\n"
            "      mkxct,mkyct,mkzct                             136       144       152\n"
            "      mkxcc,mkycc,mkzcc                             160       168       176\n"
            "      mkxnt,mkynt,mkznt                             184       192       200\n"
            "      mkxnc,mkync,mkznc                             208       216       224\n"
            "      mkarea                                        232\n"
            "\n"
            "modified iikl,jikl      3    3\n"
            "iside,mxikl,myikl,mzikl                          1       240       258       276\n"
            "iside,mxikl,myikl,mzikl                          2       249       267       285\n"
            "iside,mxtkl,mytkl,mztkl                          1       294       312       330\n"
            "iside,mxtkl,mytkl,mztkl                          2       303       321       339\n"
            "iside,mxckl,myckl,mzckl                          1       348       366       384\n"
            "iside,mxckl,myckl,mzckl                          2       357       375       393\n"
            "iside,mxcklw,mycklw,mzcklw                       1       402       420       438\n"
            "iside,mxcklw,mycklw,mzcklw                       2       411       429       447\n"
            "\n"
            "iokl,jokl               3    2\n"
            "iside,mxklt,myklt,mzklt                          1       456       468       480\n"
            "iside,mxklt,myklt,mzklt                          2       462       474       486\n"
            "iside,mxkl,mykl,mzkl                             1       492       504       516\n"
            "iside,mxkl,mykl,mzkl                             2       498       510       522\n"
            "iside,mxklw,myklw,mzklw                          1       528       540       552\n"
            "iside,mxklw,myklw,mzklw                          2       534       546       558\n"
            "\n"
            "iikl                    3\n"
            "iside,mxhk,myhk,mzhk                             1       588       594       600\n"
            "iside,mxhk,myhk,mzhk                             2       591       597       603\n"
            "iside,mfhk                                       1       606\n"
            "iside,mfhk                                       2       609\n"
            "iside,metkhk,mxsihk,metahk                       1       612       618       624\n"
            "iside,metkhk,mxsihk,metahk                       2       615       621       627\n"
            "\n"
            "idkcut                  3\n"
            "iside,mxhkt,myhkt,mzhkt                          1       630       636       642\n"
            "iside,mxhkt,myhkt,mzhkt                          2       633       639       645\n"
            "iside,mxshkt,methkt,mtkl                         1       648       654       660\n"
            "iside,mxshkt,methkt,mtkl                         2       651       657       663\n"
            "iside,mxhkc,myhkc,mzhkc                          1       666       672       678\n"
            "iside,mxhkc,myhkc,mzhkc                          2       669       675       681\n"
            "\n"
            "original iiwg,jiwg      3    4\n"
            "\n"
            "      mxiwdb,myiwdb,mziwdb                          684       696       708\n"
            "      mxtwdb,mytwdb,mztwdb                          720       732       744\n"
            "      mxcwdb,mycwdb,mzcwdb                          756       768       780\n"
            "\n"
            "orig iiwg-1,jiwg-1      2    3\n"
            "      mwxct,mwyct,mwzct                             828       834       840\n"
            "      mwxcc,mwycc,mwzcc                             846       852       858\n"
            "      mwxnt,mwynt,mwznt                             864       870       876\n"
            "      mwxnc,mwync,mwznc                             882       888       894\n"
            "      mwarea                                        900\n"
            "\n"
            "modified iiwg,jiwg      3    2\n"
            "\n"
            "iside,mxiwg,myiwg,mziwg                          1       906       918       930\n"
            "iside,mxiwg,myiwg,mziwg                          2       912       924       936\n"
            "iside,mxtwg,mytwg,mztwg                          1       942       954       966\n"
            "iside,mxtwg,mytwg,mztwg                          2       948       960       972\n"
            "iside,mxcwg,mycwg,mzcwg                          1       978       990      1002\n"
            "iside,mxcwg,mycwg,mzcwg                          2       984       996      1008\n"
            "\n"
            "iowg,jowg            9999 9999\n"
            "\n"
            "iside,mxwgt,mywgt,mzwgt                          1      1014 199961016 399921018\n"
            "iside,mxwgt,mywgt,mzwgt                          2  99981015 299941017 499901019\n"
            "iside,mxwg,mywg,mzwg                             1 599881020 799841022 999801024\n"
            "iside,mxwg,mywg,mzwg                             2 699861021 8998210231099781025\n"
            "iside,mxwgw,mywgw,mzwgw                          1119976102613997210281599681030\n"
            "iside,mxwgw,mywgw,mzwgw                          2129974102714997010291699661031\n"
            "\n"
            "jokl                    2\n"
            "\n"
            "keel treftz plane mrklle,mrklte,mrkl    219956103621995610382199561040\n"
            "kl treftz plane mrklleup,mrklteup,mrklup219956104221995610442199561046\n"
            "\n"
            "jokl                    2\n"
            "\n"
            "keel treftz plane mrnble,mrnbte,mrnb    219956104821995610502199561052\n"
            "nb treftz plane mrnbleup,mrnbteup,mrnbup219956105421995610562199561058\n"
            "\n"
            "ikwbmx                  6\n"
            "\n"
            "keel wake baseline mxkwb,mykwb,mzkwb    219956106021995610662199561072\n"
            "keel wake baseline mrkwb,mekwb          21995610782199561084\n"
            "\n"
            "keel wake baseline mxkwbup,mykwbup,mzkwbup219956109021995610962199561102\n"
            "keel wake baseline mrkwbup,mekwbup        21995611082199561114\n"
            "\n"
            "keel wake baseline mxkwbdn,mykwbdn,mzkwbdn219956112021995611262199561132\n"
            "keel wake baseline mrkwbdn,mekwbdn        21995611382199561144\n"
            "\n"
            "ikwbmx,jofrklrd         6    2\n"
            "\n"
            "mxkw,mykw,mzkw                               219956115021995611622199561174\n"
  );
  // The halved counts are as the layout left them.
  EXPECT_EQ(r.t.isizes.iikl, 3);
  // The report prints the card's count of 4 as the original and this 2 as the modified one.
  EXPECT_EQ(r.t.isizes.jiwg, 2);
  // Side 2 is the last one printed, and the shared index keeps that value.
  EXPECT_EQ(r.t.iconst.iside, 2);
}

// The free-surface, hull and cut-hull sections of the report, the hull with
// its wetting arrays; a wing grid too large for the work array follows.
TEST(Layout, OverflowReportOfFreeSurfaceAndHull) {
  Fixture r;
  r.t.logics.lsurf = true;
  r.t.isizes.iofs = 3;
  r.t.isizes.jofs = 4;
  r.card(kHull, 5, 7);
  r.t.isizes.iohl = 3;
  r.t.isizes.johl = 2;
  // Puts 140 words of wetting arrays at 6031 to 6170, so mpochl stands at 6171 in the expected
  // text and everything behind it is shifted by the same amount.
  r.t.iconst.iwetrd = 1;
  r.card(kWing, 3, 4);
  r.t.isizes.iowg = 9999;
  r.t.isizes.jowg = 9999;
  EXPECT_EQ(r.status_of([&] { r.lay_out(); }), 3);
  // Skips the nwmax and nwdim lines, which depend on the wing as well.
  const std::string report = from_line(r.output(), "error: case requires");
  // The leading newline is the blank line in front of the wing section, so the cut leaves it out
  // of the compared text.
  const std::string wing = "\noriginal iiwg,jiwg";
  EXPECT_EQ(report.substr(0, report.find(wing)),
            "error: case requires more work array memory than available\n"
            "\n"
            "iofs,jofs               3    4\n"
            "\n"
            "iside,mxfs,myfs,mzfs                             1         1        25        49\n"
            "iside,mxfs,myfs,mzfs                             2        13        37        61\n"
            "iside,mxfsw,myfsw,mzfsw                          1       385       409       433\n"
            "iside,mxfsw,myfsw,mzfsw                          2       397       421       445\n"
            "iside,mxofs,myofs,mzofs                          1        73        97       121\n"
            "iside,mxofs,myofs,mzofs                          2        85       109       133\n"
            "iside,mpofs,mpnfs                                1       145       169\n"
            "iside,mpofs,mpnfs                                2       157       181\n"
            "\n"
            "iside,mxfsprev,myfsprev,mzfsprev                 1       193       217       241\n"
            "iside,mpnfsprev                                  1       265\n"
            "iside,mxfsprev,myfsprev,mzfsprev                 2       205       229       253\n"
            "iside,mpnfsprev                                  2       277\n"
            "iside,mxofsprev,myofsprev,mzofsprev              1       289       313       337\n"
            "iside,mpofsprev                                  1       361\n"
            "iside,mxofsprev,myofsprev,mzofsprev              2       301       325       349\n"
            "iside,mpofsprev                                  2       373\n"
            "\n"
            "jofs                    4\n"
            "\n"
            "iside,mtofsfr,mtofsrd                            1       457       465\n"
            "iside,mtofsfr,mtofsrd                            2       461       469\n"
            "\n"
            "original iihl,jihl      5   27\n"
            "\n"
            "      mxihdb,myihdb,mzihdb                          473       608       743\n"
            "      mxchdb,mychdb,mzchdb                          878      1013      1148\n"
            "      msnxi,msnyi,msnzi                            1283      1418      1553\n"
            "      msnx,msny,msnz                               1688      1823      1958\n"
            "      msdsn,msdis                                  2093      2228\n"
            "\n"
            "orig iihl-1,jihl-1      4   26\n"
            "      mlsrch                                       2363\n"
            "      msimni,msimnj,msimxi,msimxj                  2467      2571      2675      2779\n"
            "      msjmni,msjmnj,msjmxi,msjmxj                  2883      2987      3091      3195\n"
            "      mhxci,mhyci,mhzci                            3299      3403      3507\n"
            "      mhxc,mhyc,mhzc                               3611      3715      3819\n"
            "      mhxni,mhyni,mhzni                            3923      4027      4131\n"
            "      mhxn,mhyn,mhzn                               4235      4339      4443\n"
            "      mharea                                       4547\n"
            "\n"
            "modified iihl,jihl      5   14\n"
            "iside,mxihl,myihl,mzihl                          1      4651      4791      4931\n"
            "iside,mxihl,myihl,mzihl                          2      4721      4861      5001\n"
            "iside,mxchl,mychl,mzchl                          1         0         0         0\n"
            "iside,mxchl,mychl,mzchl                          2         0         0         0\n"
            "iside,mxfhl,myfhl,mzfhl                          1      5071      5351      5631\n"
            "iside,mxfhl,myfhl,mzfhl                          2      5211      5491      5771\n"
            "\n"
            "iohl,johl               3    2\n"
            "iside,mxhl,myhl,mzhl                             1      5911      5923      5935\n"
            "iside,mxhl,myhl,mzhl                             2      5917      5929      5941\n"
            "iside,mxhlw,myhlw,mzhlw                          1      5995      6007      6019\n"
            "iside,mxhlw,myhlw,mzhlw                          2      6001      6013      6025\n"
            "iside,muhl,mvhl                                  1      5947      5959\n"
            "iside,muhl,mvhl                                  2      5953      5965\n"
            "iside,msshl,mtthl                                1      5971      5983\n"
            "iside,msshl,mtthl                                2      5977      5989\n"
            "\n"
            "max(iihl,iohl)          5\n"
            "min(jihl,johl)          2\n"
            "iside,mxdhl,mydhl,mzdhl                          1      6031      6051      6071\n"
            "iside,mxdhl,mydhl,mzdhl                          2      6041      6061      6081\n"
            "iside,mudhl,mvdhl                               1      6091      6111\n"
            "iside,mudhl,mvdhl                               2      6101      6121\n"
            "iside,mssdhl,mttdhl                             1      6131      6151\n"
            "iside,mssdhl,mttdhl                             2      6141      6161\n"
            "\n"
            "iihl                    5\n"
            "iside,mpochl,mpnchl                             1      6171      6181\n"
            "iside,mpochl,mpnchl                             2      6176      6186\n"
            "\n"
            "iohl                    3\n"
            "iside,mpohl,mpnhl                                1      6191      6197\n"
            "iside,mpohl,mpnhl                                2      6194      6200\n"
            "\n"
            "idcuts                272\n"
            "iside,mxiwl,myiwl,mziwl,msiwl                    1      6203      6747      7291      7835\n"
            "iside,mxiwl,myiwl,mziwl,msiwl                    2      6475      7019      7563      8107\n"
            "iside,mxsiwl,metiwl                              1      8379      8923\n"
            "iside,mxsiwl,metiwl                              2      8651      9195\n"
            "\n"
            "iohl                    3\n"
            "iside,mxwl,mywl,mzwl,mswl                        1      9467      9473      9479      9485\n"
            "iside,mxwl,mywl,mzwl,mswl                        2      9470      9476      9482      9488\n"
            "iside,mxswl,metwl                                1      9491      9497\n"
            "iside,mxswl,metwl                                2      9494      9500\n"
            "iside,mdcorn,mwcorn                              1      9503      9509\n"
            "iside,mdcorn,mwcorn                              2      9506      9512\n"
            "\n"
            "iohl-1                  2\n"
            "iside,mdedge,mwedge                              1      9515      9519\n"
            "iside,mdedge,mwedge                              2      9517      9521\n"
            "\n"
            "idhtrm                272\n"
            "iside,mxhtrm,myhtrm,mzhtrm                       1      9523     10067     10611\n"
            "iside,mxhtrm,myhtrm,mzhtrm                       2      9795     10339     10883\n"
            "iside,mshtrm,mxshtrm,methtrm                     1     11155     11699     12243\n"
            "iside,mshtrm,mxshtrm,methtrm                     2     11427     11971     12515\n"
  );
  EXPECT_EQ(r.t.isizes.jihl, 14);
}

// The free surface alone asks for 38*99999*99999 words, about 3.8e11. That is too wide for the ten
// columns of the number, which are then filled with asterisks, and the run must still reach the
// report and stop with status 3.
TEST(Layout, CountsFarBeyondTheWorkArrayEndInTheReport) {
  Fixture r;
  r.t.logics.lsurf = true;
  r.t.isizes.iofs = 99999;
  r.t.isizes.jofs = 99999;
  EXPECT_EQ(r.status_of([&] { r.lay_out(); }), 3);
  const std::string out = r.output();
  EXPECT_EQ(out.substr(0, 27), "\nnwmax = ********** words\n\n");
  // Two counts of five digits in five columns each leave no blank between them.
  EXPECT_NE(out.find("error: case requires more work array memory than available\n\niofs,jofs           9999999999\n"),
            std::string::npos);
  // The stored counter is held at the largest four-byte value instead of wrapping to a small or
  // negative number.
  EXPECT_EQ(r.t.iconst.nwmax, 2147483647);
}

}  // namespace
}  // namespace tornev
