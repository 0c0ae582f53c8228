// The centre-of-gravity shift of the waterlines, the free-surface save and
// restore around a solve, the canted-foil checks, and data sets end to end
// that keep or lose their own files only.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>

#include "driver/dataset.hpp"
#include "driver/waterlines.hpp"
#include "phases.hpp"
#include "shared/stop.hpp"
#include "support/deck.hpp"
#include "support/run.hpp"

namespace tornev::test {
namespace {

// Members are built in the order written and destroyed in reverse, so both streams exist before
// the State that is given them and outlive it. The deck stream is empty; each test sets the fields
// it needs by hand.
struct ShiftFixture {
  std::istringstream deck;
  std::ostringstream out;
  std::unique_ptr<State> t = std::make_unique<State>(deck, out);
  std::string printed() {
    // Flushed first, so text still held in the State's output reaches the string before it is
    // compared.
    t->out.flush();
    return out.str();
  }
};

// A waterline evaluation left this static set at this trim.
CentreShift shift(ShiftFixture& f, ForceSet st, float trim, bool x = true, bool z = true) {
  State& t = *f.t;
  t.charvs.casnam.assign("dwl");
  t.rconst.xlboat = 10.0f;
  t.rconst.trim = trim;
  t.rconst.st = st;
  t.rconst.xrp = 2.0f;
  t.rconst.yrp = 0.5f;
  ::tornev::WaterlineRecord rec{};
  const WaterlineSettings w{WaterlineKind::design, rec, 0, x, z};
  // The centre starts at the reference point set above (2, 0.5), so the shift found comes from the
  // static set and the trim, not from an offset between the two points.
  const Vec3 c{2.0f, 0.5f, 0.0f};
  return centre_shift(t, w, c, placed(t, c));
}

// The second entry of the set is the vertical force and the last three are moments. The shifts are
// 50 / -100 = -0.5 along x and 20 / 100 = 0.2 along z, and the moments they give, rz = -50 and rx
// = -20, cancel the static ones exactly.
TEST(CentreShift, AtZeroTrimOnePassPutsTheCentreAboveTheBuoyancy) {
  ShiftFixture f;
  const CentreShift s = shift(f, {0.0f, -100.0f, 0.0f, 20.0f, 0.0f, 50.0f}, 0.0f);
  EXPECT_EQ(s.ax, -0.5f);
  EXPECT_EQ(s.az, 0.2f);
  EXPECT_EQ(s.rz + 50.0f, 0.0f);
  EXPECT_EQ(s.rx + 20.0f, 0.0f);
}

TEST(CentreShift, AtATrimThePassesSettle) {
  ShiftFixture f;
  const CentreShift s = shift(f, {3.0f, -100.0f, 0.0f, 0.0f, 0.0f, 50.0f}, 4.0f, true, false);
  // The moment left over is scaled by force times boat length, 100 * 10 = 1000, so the bound of
  // 5e-7 allows about 0.0005 against a moment of 50.
  EXPECT_LE(std::fabs((s.rz + 50.0f) / (100.0f * 10.0f)), 5e-7f);
  EXPECT_EQ(s.az, 0.0f);
}

// The vertical force is zero here too, yet no stop is thrown: a zero force is refused only when
// there is a moment to balance, as the 1.0 in the refusal test below.
TEST(CentreShift, NothingToBalanceNeedsNoPass) {
  ShiftFixture f;
  const CentreShift s = shift(f, {}, 2.0f);
  EXPECT_EQ(s.ax, 0.0f);
  EXPECT_EQ(s.az, 0.0f);
}

// Gives the status carried by a Stop, or 0 when the shift returned normally; the shift itself is
// dropped.
int stop_status(ShiftFixture& f, ForceSet st, float trim) {
  try {
    shift(f, st, trim);
  } catch (const shared::Stop& s) {
    return s.status;
  }
  return 0;
}

// The shift is a moment divided by this force, so a force of -1e-9 must be refused like an exact
// zero: a moment of 1 would ask for a shift of 1e9.
TEST(CentreShift, AVerticalForceNearZeroIsRefused) {
  ShiftFixture f;
  EXPECT_EQ(stop_status(f, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f}, 0.0f), 1);
  EXPECT_EQ(f.printed(),
            "dwl: error ... static vertical force cfyst=  0.00000E+00 cannot balance the hydrostatic moments\n");
  ShiftFixture g;
  EXPECT_EQ(stop_status(g, {0.0f, -1e-9f, 0.0f, 0.0f, 0.0f, 1.0f}, 0.0f), 1);
}

TEST(CentreShift, PassesThatDoNotSettleStop) {
  ShiftFixture f;
  // A large fore-and-aft force at a steep trim makes every shift overshoot.
  EXPECT_EQ(stop_status(f, {1000.0f, -100.0f, 0.0f, 0.0f, 0.0f, 10.0f}, 30.0f), 1);
  EXPECT_EQ(f.printed(), "dwl: error ... centre of gravity not balanced after 100 passes\n");
}

// ------------------------------------------------------------ the save block

struct Surface : ShiftFixture {
  // Lays out two sets of elevations, each side n = iofs * jofs words. For 20 by 20, mpofs starts
  // at words 1 and 401 and mpnfs at 2001 and 2401, which leaves a gap between the sets.
  Surface(int iofs, int jofs, int nwbase) {
    State& s = *t;
    s.isizes.iofs = iofs;
    s.isizes.jofs = jofs;
    s.iconst.nwbase = nwbase;
    const int n = iofs * jofs;
    int word = 1;
    for (int side = 1; side <= 2; ++side) {
      s.ipoint(ptr::mpofs.side(side)) = word;
      s.ipoint(ptr::mpnfs.side(side)) = word + 5 * n;  // the sides need not be neighbours
      word += n;
    }
    // Each word gets its own value, a multiple of 0.25 that a float holds exactly, so a block
    // copied to or from the wrong place shows up.
    for (int w = 1; w <= 10 * n; ++w) s.work.reals(w, 1)(1) = 0.25f * static_cast<float>(w) - 3.0f;
  }
};

// Four blocks of 400 words go above the floor of 5000: mpofs for sides 1 and 2 from 5001, then
// mpnfs from 5801, ending at 6600. Points are stored with i running fastest, so (3, 4) is 3 * 20 +
// 2 = 62 words into its block.
TEST(FreeSurfaceSave, TheBlockLiesAboveTheFloorAndComesBackBitForBit) {
  Surface f(20, 20, 5000);
  State& t = *f.t;
  std::int32_t mpofsv = 0, mpnfsv = 0;
  savpfs(t, mpofsv, mpnfsv);
  EXPECT_EQ(mpofsv, 5001);
  EXPECT_EQ(mpnfsv, 5801);
  EXPECT_EQ(t.iconst.nwtop, 6600);
  EXPECT_EQ(t.iconst.nwmax, 6600);
  EXPECT_EQ(t.iconst.iside, 3);
  // Side 2 of the current elevations, point (3, 4), sits in the fourth block.
  EXPECT_EQ(t.work.reals(mpnfsv + 400 + 3 * 20 + 2, 1)(1), t.reals(ptr::mpnfs.side(2), 20, 20)(3, 4));
  // The copy spans all 4000 filled words, gaps included, so a restore that writes outside the four
  // blocks fails as well.
  std::vector<float> before(4000);
  std::memcpy(before.data(), t.work.reals(1, 4000).data(), 4000 * 4);
  // A trial attitude changes the elevations of both sides.
  for (int side = 1; side <= 2; ++side)
    for (Pointer p : {ptr::mpofs, ptr::mpnfs}) {
      auto e = t.reals(p.side(side), 20, 20);
      for (int j = 1; j <= 20; ++j)
        for (int i = 1; i <= 20; ++i) e(i, j) = 99.0f;
    }
  setpfs(t, mpofsv, mpnfsv);
  EXPECT_EQ(std::memcmp(before.data(), t.work.reals(1, 4000).data(), 4000 * 4), 0);
  EXPECT_EQ(t.iconst.iside, 3);
}

// A 10 by 10 surface needs 4 * 100 = 400 words. A floor of nwdim - 400 ends exactly on nwdim; one
// word higher needs nwdim + 1, which nwmax must still record although the save stops.
TEST(FreeSurfaceSave, TheLastWordOfTheWorkArrayFitsAndOneMoreStops) {
  Surface fits(10, 10, nwdim - 400);
  std::int32_t o = 0, n = 0;
  savpfs(*fits.t, o, n);
  EXPECT_EQ(fits.t->iconst.nwtop, nwdim);
  Surface over(10, 10, nwdim - 399);
  over.t->charvs.casnam.assign("mwl");
  try {
    savpfs(*over.t, o, n);
    FAIL() << "no stop";
  } catch (const shared::Stop& s) {
    EXPECT_EQ(s.status, 3);
  }
  EXPECT_EQ(over.t->iconst.nwmax, nwdim + 1);
  EXPECT_EQ(over.printed(), " mwl: not enough memory to save free-surface elevations\n");
}

// ------------------------------------------------------------ canted foils

TEST(CantedFoils, AForwardRudderAheadOfTheHullWaterlineAbandonsTheCase) {
  ShiftFixture f;
  State& t = *f.t;
  t.charvs.casnam.assign("run1");
  t.logics.lhull = t.logics.lfrud = t.logics.lrudr = true;
  t.isizes.iifr = 5;
  t.isizes.jifr = 3;
  t.isizes.iird = 5;
  t.isizes.jird = 3;
  t.isizes.iohl = 4;
  // The three blocks hold 15, 15 and 8 words, so starts 100 apart keep them from overlapping.
  t.ipoint(ptr::mxtfdb.side(1)) = 100;
  t.ipoint(ptr::mxtrdb.side(1)) = 200;
  t.ipoint(ptr::mxwl.side(1)) = 300;
  auto wl = t.reals(ptr::mxwl.side(1), 4, 2);
  // The hull's ends are means of the two columns: (1.0 + 1.5) / 2 = 1.25 forward and (9.0 + 9.5) /
  // 2 = 9.25 aft. The rudder's trailing edge is likewise the mean of its first and last points,
  // (9.0 + 9.2) / 2 = 9.1.
  wl(1, 1) = 1.0f, wl(1, 2) = 1.5f, wl(4, 1) = 9.0f, wl(4, 2) = 9.5f;
  auto rd = t.reals(ptr::mxtrdb.side(1), 5, 3);
  rd(1, 1) = 9.0f, rd(5, 1) = 9.2f;
  // Point 3 of 5, midway round the section, is the leading edge that is compared with the hull's
  // 1.25.
  t.reals(ptr::mxtfdb.side(1), 5, 3)(3, 1) = 2.0f;
  t.rcants.rudr.cant = 2.0f;
  EXPECT_EQ(canted_foils_within_hull(t), Step::done);  // forward rudder not canted
  t.rcants.frud.cant = 0.5f;
  EXPECT_EQ(canted_foils_within_hull(t), Step::done);
  t.reals(ptr::mxtfdb.side(1), 5, 3)(3, 1) = 1.0f;
  EXPECT_EQ(canted_foils_within_hull(t), Step::failed);
  // Two lines come from each of the last two calls. The first call printed nothing, although the
  // rudder was already canted, because the forward rudder's cant was still zero.
  EXPECT_EQ(f.printed(),
            "run1: OK ... canted rudrte<=hullte (   9.10000<=   9.25000)\n"
            "run1: OK ... canted frudle>=hullle (   2.00000>=   1.25000)\n"
            "run1: OK ... canted rudrte<=hullte (   9.10000<=   9.25000)\n"
            "run1: error ... canted frudle<hullle (   1.00000<   1.25000)\n");
}

// ------------------------------------------------------------ data sets

TEST(DataSets, ASolverInputThatCannotBeCreatedAbandonsOnlyItsCase) {
  Deck d;
  d.set(21, 1, "1");
  d.add_case("run1", {"0.0"});
  // The blank case sits between the two others, so the run must get past both a failed case and a
  // skipped one to reach run2.
  d.add_case("");
  d.add_case("run2", {"2.0"});
  TempDir dir("tornev");
  // A folder where run1's solver input would be put in place.
  std::filesystem::create_directories(dir.path() / "cases" / "run1.g00");
  const Result r = run_tornev(d.text(), dir);
  ASSERT_EQ(r.status, 0) << r.output;
  const std::string out = mask_times(r.output);
  // Without a hull nothing floats: the case keeps its attitude.
  EXPECT_NE(out.find("run1: froude number fr=   0.00000\n"
                     "run1: fixed sink and trim =     0.0000   0.00000\n"
                     " freeto run time =      <t>\n"
                     "run1: sink and trim unconverged, data set created\n"
                     "run1: new .gxx file is cases/run1.g00\n"
                     "run1: error writing .gxx file cases/run1.g00: Is a directory\n"
                     " notice ... blank case line, its data set is skipped\n"
                     "run2: froude number fr=   0.11150\n"),
            std::string::npos)
      << out;
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "cases" / "run1.g00"));
  EXPECT_TRUE(dir.exists("cases/run2.g00"));
}

// A speed that does not fit its field of the solver input fails its case
// alone: its older file stays as it was, no temporary is left, and the next
// data set is written.
TEST(DataSets, AValueThatDoesNotFitItsFieldAbandonsOnlyItsCase) {
  Deck d;
  // In f10.5 this speed would be 12000.00000, 11 characters for a field of 10.
  d.add_case("run1", {"12000."});
  d.add_case("run2", {"2.0"});
  TempDir dir("tornev");
  std::filesystem::create_directory(dir.path() / "cases");
  dir.write("cases/run1.g00", "older\n");
  const Result r = run_tornev(d.text(), dir);
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("run1: error ... card 3, field uboat = 1.20000E+04 does not fit f10.5, no .gxx file "
                          "written\n"),
            std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("run2: froude number fr="), std::string::npos) << r.output;
  EXPECT_EQ(dir.read("cases/run1.g00"), "older\n");
  EXPECT_TRUE(dir.exists("cases/run2.g00"));
  // Two entries are the older run1.g00 and the new run2.g00; a temporary left behind would make
  // three.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path() / "cases"),
                          std::filesystem::directory_iterator{}),
            2);
}

TEST(DataSets, AForcesAndMomentsFileThatCannotBeWrittenKeepsTheCaseOutOfTheRunScript) {
  Deck d;
  d.set(2, 7, "2");
  d.set(3, 2, "1");
  d.add_case("run1");
  d.add_case("run2");
  TempDir dir("tornev");
  std::filesystem::create_directories(dir.path() / "cases");
  std::filesystem::create_directories(dir.path() / "scratch");
  // The link points into a folder that does not exist, so creating the file through it fails with
  // "No such file or directory" while the cases folder itself stays writable.
  std::filesystem::create_symlink("nowhere/run1.fm", dir.path() / "cases" / "run1.fm");
  const Result r = run_tornev(d.text(), dir,
                              {{"TMPDIR", (dir.path() / "scratch").string()}, {"ITERAC", "1"}, {"IFORCE", "0"}});
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("run1: error creating .fm file is cases/run1.fm: No such file or directory\n"),
            std::string::npos)
      << r.output;
  // The failed case must be missing from both the list of cases and the script, while the run
  // still ends with status 0 and keeps run2.
  EXPECT_EQ(read_file(dir.path() / "scratch" / "tornev.data"), "run2\n");
  EXPECT_EQ(read_file(dir.path() / "scratch" / "vaskor.exec").find("run1"), std::string::npos);
}

}  // namespace
}  // namespace tornev::test
