// The trailing-wake step on the rig's flat water: which builder each foil
// gets from the foils' alignment, the wake flags and column count it sets,
// and every way it fails the case: the first failure ends the step with
// one message and the failed step, lbulb and cantcr put back, and a data set after
// it runs as if nothing had failed.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "phases.hpp"
#include "wakes_fixture.hpp"

namespace tornev::test {
namespace {

using trailing::BuilderFn;

// The five builders expected of the choice, in the order frud, keel, rudr, bulb, wing. The null
// defaults stand for "no builder", so a row of the table may stop early: {nullptr, wakekeel} asks
// for a keel wake and for nothing in the other four slots.
struct Chosen {
  BuilderFn frud = nullptr, keel = nullptr, rudr = nullptr, bulb = nullptr, wing = nullptr;
};

// Compares slot by slot with EXPECT, not ASSERT, so one run reports every slot that differs. A
// null slot is compared too, which catches a builder chosen for a foil that should have none.
void expect_plan(const trailing::Plan& p, const Chosen& want) {
  EXPECT_EQ(p.frud, want.frud);
  EXPECT_EQ(p.keel, want.keel);
  EXPECT_EQ(p.rudr, want.rudr);
  EXPECT_EQ(p.bulb, want.bulb);
  EXPECT_EQ(p.wing, want.wing);
}

// The starting point for most tests below: forward rudder, keel and rudder present, with the rest
// of the setup at its defaults. It is returned by value, so a test can change its copy without
// touching another's.
WakeSetup all_three() {
  WakeSetup s;
  s.frud.present = s.keel.present = s.rudr.present = true;
  return s;
}

// ---------------------------------------------------------------- the choice

TEST(WakesChoice, OneBuilderPerFoilByTheFoilsAlignment) {
  struct Case {
    const char* name;
    // Changes the input before the rig is built from it, so the rig's tables follow from the
    // change.
    std::function<void(WakeSetup&)> setup;
    std::function<void(State&)> after;  // on the tables the wake baselines left
    Chosen want;
  };
  using namespace trailing;
  // Stands in for "no change". The loop calls after for each row without testing it, and calling
  // an empty std::function would throw.
  const auto none = [](State&) {};
  // The foil names in a builder show which foils the choice took as in line. With the keel canted
  // by 15 degrees, for instance, forward rudder and rudder still agree with each other, so the
  // forward rudder gets wakefrudrudr while the keel falls back to wakekeel. The rows that write
  // dcant use entry 1 for keel against forward rudder, 2 for forward rudder against rudder and 3
  // for rudder against keel; one of them is negative, so the size of the difference must count and
  // not its sign.
  const Case cases[] = {
      {"all in line", [](WakeSetup&) {}, none, {wakefrudkeel, wakekeelrudr, wakerudr}},
      {"all in line with a bulb and wing", [](WakeSetup& s) { s.bulb = s.wing = true; }, none,
       {wakefrudbulb, wakebulbrudr, wakerudr, wakebulb, wakewing}},
      {"a wing without a bulb", [](WakeSetup& s) { s.wing = true; }, [](State& t) { t.logics.lwing = true; },
       {wakefrudkeel, wakekeelrudr, wakerudr}},
      {"the forward rudder alone", [](WakeSetup& s) { s.keel.present = s.rudr.present = false; }, none, {wakefrud}},
      {"the keel alone", [](WakeSetup& s) { s.frud.present = s.rudr.present = false; }, none, {nullptr, wakekeel}},
      {"the rudder alone", [](WakeSetup& s) { s.frud.present = s.keel.present = false; }, none,
       {nullptr, nullptr, wakerudr}},
      {"keel canted", [](WakeSetup& s) { s.keel.cant = 15.0f; }, none, {wakefrudrudr, wakekeel, wakerudr}},
      {"rudder canted", [](WakeSetup& s) { s.rudr.cant = 4.0f; }, none, {wakefrudkeel, wakekeel, wakerudr}},
      {"forward rudder canted", [](WakeSetup& s) { s.frud.cant = 3.0f; }, none, {wakefrud, wakekeelrudr, wakerudr}},
      {"keel canted, bulb", [](WakeSetup& s) { s.keel.cant = 15.0f, s.bulb = true; }, none,
       {wakefrudrudr, wakekeel, wakerudr, wakebulb}},
      // A difference of exactly the tolerance is not in line; neither is
      // one that is not a number.
      {"keel off the forward rudder by the tolerance", [](WakeSetup& s) { s.keel.cant = s.rudr.cant = 0.01f; },
       [](State& t) { t.rcants.dcant(1) = t.rcants.tolcnt; }, {wakefrud, wakekeelrudr, wakerudr}},
      {"rudder off the keel by the tolerance", [](WakeSetup& s) { s.frud.present = false; },
       [](State& t) { t.rcants.dcant(3) = -t.rcants.tolcnt; }, {nullptr, wakekeel, wakerudr}},
      {"keel and forward rudder differ by no number", [](WakeSetup& s) { s.rudr.present = false; },
       [](State& t) { t.rcants.dcant(1) = std::numeric_limits<float>::quiet_NaN(); }, {wakefrud, wakekeel}},
      {"forward rudder and rudder differ by no number", [](WakeSetup& s) { s.keel.present = false; },
       [](State& t) { t.rcants.dcant(2) = std::numeric_limits<float>::quiet_NaN(); }, {wakefrud, nullptr, wakerudr}},
      // The bulb's in-line flags decide before the cants.
      {"forward rudder in line with keel and bulb first", [](WakeSetup& s) { s.bulb = true; },
       [](State& t) { t.rcants.dcant(1) = 1.0f; }, {wakefrudbulb, wakebulbrudr, wakerudr, wakebulb}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Taken anew for each row, so that a foil removed or canted by one row does not carry over
    // into the next.
    WakeSetup s = all_three();
    c.setup(s);
    WakeRig r(s);
    // Has to come after the rig is built, since it overwrites values in the finished tables, and
    // before choose reads them.
    c.after(r.t);
    expect_plan(trailing::choose(r.t), c.want);
  }
}

// ---------------------------------------------------------------- the step

struct StepRun {
  WakeRig r;
  std::string out;
  Step step = Step::failed;
  // Does the whole run in the constructor: builds the rig, applies change to its tables, discards
  // the text printed so far, then runs the step and keeps its result and text. The discard lets
  // tests compare out with the step's exact lines. The rig stays available in r for looking at the
  // networks afterwards.
  explicit StepRun(const WakeSetup& s, const std::function<void(State&)>& change = [](State&) {}) : r(s) {
    change(r.t);
    (void)r.printed();
    step = wakes(r.t);
    // Reading the text also empties it, so a later printed() on the same rig returns only what was
    // written after the step.
    out = r.printed();
  }
};

TEST(WakesStep, RunsTheBuildersInOrderAndSetsTheFlags) {
  WakeSetup s = all_three();
  // Gives the three foils different station counts, 4 and 3 beside the keel's 5, so that the
  // column count expected below, 5, can only match the keel's, the largest of them.
  s.frud.jo = 4, s.frud.span = 1.5f;
  s.rudr.jo = 3, s.rudr.span = 1.0f;
  StepRun w(s, [](State& t) {
    // The count and the flags start out wrong on purpose: zero columns, and wakes claimed for
    // foils that get none here. The checks below then pass only if the step writes these values
    // itself and does not merely leave them alone.
    t.isizes.jofrklrd = 0;
    t.logics.lhlwk = true;
    t.logics.lblwk = t.logics.lwgwk = true;
  });
  // Comparing the full text fixes the order of the builders and also shows that no bulb or wing
  // builder ran.
  EXPECT_EQ(w.out,
            "wakefrudkeel: frud wake to keel le\n"
            "wakekeelrudr: keel wake to rudr le (no bulb)\n"
            "wakerudr: rudr wake to downstream\n");
  const State& t = w.r.t;
  EXPECT_EQ(w.step, Step::done);
  EXPECT_EQ(t.isizes.jofrklrd, 5);
  EXPECT_TRUE(t.logics.lfrwk && t.logics.lklwk && t.logics.lrdwk);
  EXPECT_FALSE(t.logics.lhlwk || t.logics.lblwk || t.logics.lwgwk);
  EXPECT_EQ(t.rcants.cantcr, 0.0f);
}

// With one side the three wake flags stay false, yet the keel's network must still be filled; the
// flags alone therefore do not tell whether a network was written.
TEST(WakesStep, OneSidedBuildsTheNetworksUnflagged) {
  WakeSetup s = all_three();
  s.nsides = 1;
  StepRun w(s);
  EXPECT_EQ(w.step, Step::done);
  EXPECT_FALSE(w.r.t.logics.lfrwk || w.r.t.logics.lklwk || w.r.t.logics.lrdwk);
  // The row of the keel's trailing edge: its chordwise points take consecutive stations from the
  // leading edge, so 7 points from station 11 end at 11 + 7 - 1 = 17. The wake starts there, hence
  // the comparison with the keel's xte.
  const int klte = kKlle + s.keel.io - 1;
  EXPECT_TRUE(shared::finite(w.r.keel_wake(klte, 1)));
  EXPECT_FLOAT_EQ(w.r.keel_wake(klte, 1).x, s.keel.xte);
}

TEST(WakesStep, AWingWithoutABulbHasNoWake) {
  WakeSetup s = all_three();
  // Sets the flag directly in the tables, so the step meets a wing that is switched on while the
  // setup has no bulb.
  StepRun w(s, [](State& t) { t.logics.lwing = true; });
  EXPECT_EQ(w.out.find("wakewing"), std::string::npos) << w.out;
  EXPECT_FALSE(w.r.t.logics.lwgwk);
  EXPECT_EQ(w.step, Step::done);
}

// Each failure: the one line it prints, the failed step, no builder after it, and
// the same rig repaired runs the step through as a fresh one does.
struct Fault {
  const char* name;
  std::function<void(WakeSetup&)> setup;
  // Both act on the tables of a rig already built. mends must undo exactly what breaks did,
  // because the repaired rig is then compared with one that was never broken.
  std::function<void(State&)> breaks, mends;
  std::string line;  // the step's whole output
};

// Runs the step twice on one rig, first broken and then mended, so anything the failed run left
// behind would show up in the second. The reference is a new rig from the same setup, and both the
// text and the keel wake must agree with it.
void expect_fault(const Fault& f) {
  SCOPED_TRACE(f.name);
  WakeSetup s = all_three();
  f.setup(s);
  WakeRig r(s);
  f.breaks(r.t);
  (void)r.printed();
  const Step step = wakes(r.t);
  EXPECT_EQ(r.printed(), f.line);
  EXPECT_EQ(step, Step::failed);
  EXPECT_EQ(r.t.rcants.cantcr, 0.0f);
  // Compared with lbulbi and not with a constant, since some faults are set up with a bulb and
  // others without.
  EXPECT_EQ(r.t.logics.lbulb, r.t.logics.lbulbi);

  f.mends(r.t);
  const Step mended = wakes(r.t);
  const std::string again = r.printed();
  EXPECT_EQ(mended, Step::done) << again;
  WakeRig fresh(s);
  (void)fresh.printed();
  EXPECT_EQ(wakes(fresh.t), Step::done);
  EXPECT_EQ(again, fresh.printed());
  for (int j = 1; j <= r.cols(); ++j)
    for (int i = 1; i <= r.rows(); ++i) {
      // Exact equality is intended, without a tolerance: both rigs do the same arithmetic on the
      // same input. A NaN in either point also fails here, because it does not equal itself.
      const Vec3 a = r.keel_wake(i, j), b = fresh.keel_wake(i, j);
      EXPECT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z) << i << ", " << j;
    }
}

TEST(WakesStep, EachFailureEndsTheStepWithItsLine) {
  const auto same = [](WakeSetup&) {};
  const std::string e = " case1: error in wakes ... ";
  // None of the expected texts holds a builder's heading, so these faults must be caught before
  // the first builder starts. The numbers are picked to break one rule at a time. Keel root
  // stations 11 to 16 hold 6 points where 7 are needed; rudder stations 27 to 31 do hold the 5
  // points but run past station 29. Limits are tried at equality as well: a bulb tail on the last
  // station, 29, and a nose on the keel's leading edge, 11, are both refused.
  const Fault faults[] = {
      {"a hull with its own wake", same, [](State& t) { t.logics.lhwak = true; },
       [](State& t) { t.logics.lhwak = false; },
       e + "a hull given with its own wake (hwak) has no room for foil or bulb wakes\n"},
      {"a span above the layout", same, [](State& t) { t.layout.jokl = 4; }, [](State& t) { t.layout.jokl = 5; },
       " case1: error ... span count jokl =    5 exceeds the    4 the work array was laid out for\n"},
      {"a baseline beyond its bound", same, [](State& t) { t.isizes.nkwb = t.isizes.ikwbmx + 1; },
       [](State& t) { t.isizes.nkwb = kNkwb; },
       e + "keel wake baseline of nkwb = 35 stations exceeds its bound ikwbmx = 34\n"},
      {"a keel root off its chord", same, [](State& t) { t.iconst.ikwbklte = 16; },
       [](State& t) { t.iconst.ikwbklte = 17; },
       e + "keel root stations ikwbklle, ikwbklte = 11, 16 do not hold its iokl = 7 chordwise points on the keel "
           "wake baseline of nkwb = 29 stations\n"},
      {"a rudder root past the baseline", same, [](State& t) { t.iconst.ikwbrdle = 27, t.iconst.ikwbrdte = 31; },
       [](State& t) { t.iconst.ikwbrdle = 21, t.iconst.ikwbrdte = 25; },
       e + "rudder root stations ikwbrdle, ikwbrdte = 27, 31 do not hold its iord = 5 chordwise points on the "
           "keel wake baseline of nkwb = 29 stations\n"},
      {"a forward rudder longer than the keel it ends on",
       [](WakeSetup& s) { s.frud.jo = 5, s.frud.span = 2.0f, s.rudr.present = false; },
       [](State& t) { t.isizes.jokl = 4; }, [](State& t) { t.isizes.jokl = 5; },
       e + "a forward rudder of jofr = 5 span stations ends on a keel of jokl = 4\n"},
      {"a rudder of one span station behind a longer forward rudder",
       [](WakeSetup& s) { s.keel.cant = 15.0f; }, [](State& t) { t.isizes.jord = 1; },
       [](State& t) { t.isizes.jord = 3; },
       e + "a rudder of jord = 1 span station has no station spacing to carry beyond its tip (jofr = 3)\n"},
      {"a bulb in line without a keel", [](WakeSetup& s) { s.bulb = true; },
       [](State& t) { t.logics.lkeel = false; }, [](State& t) { t.logics.lkeel = true; },
       e + "a bulb in line with the forward rudder or the rudder has no keel to carry its sheet\n"},
      {"a bulb's tail past the baseline", [](WakeSetup& s) { s.bulb = true; },
       [](State& t) { t.iconst.ibwblst = 29; }, [](State& t) { t.iconst.ibwblst = 19; },
       e + "bulb stations ibwbfst, ibwblst = 10, 29 do not lie on a bulb wake baseline of nbwb = 29 stations "
           "shared with the keel wake baseline of nkwb = 29\n"},
      {"a bulb's tail ahead of the keel's trailing edge", [](WakeSetup& s) { s.bulb = true; },
       [](State& t) { t.iconst.ibwblst = 16; }, [](State& t) { t.iconst.ibwblst = 19; },
       e + "the bulb's tail ibwblst = 16 lies ahead of the keel's trailing edge ikwbklte = 17\n"},
      {"a bulb's nose behind the keel's leading edge", [](WakeSetup& s) { s.bulb = true; },
       [](State& t) { t.iconst.ibwbfst = 11; }, [](State& t) { t.iconst.ibwbfst = 10; },
       e + "the bulb's nose ibwbfst = 11 does not lie ahead of the keel's leading edge ikwbklle = 11\n"},
      {"a bulb's rudder stretch longer than the rudder's chord",
       [](WakeSetup& s) { s.bulb = true, s.rudr.jo = 5, s.rudr.span = 2.3f; },
       [](State& t) { t.iconst.ibwbrdte = 26; }, [](State& t) { t.iconst.ibwbrdte = 25; },
       e + "the bulb wakes' rudder stretch ibwbrdle, ibwbrdte = 21, 26 exceeds the rudder's iord = 5 chordwise "
           "points\n"},
      {"a wing root's trailing edge off the bulb", [](WakeSetup& s) { s.bulb = s.wing = true; },
       [](State& t) { t.iconst.ibwgte(2) = 11; }, [](State& t) { t.iconst.ibwgte(2) = 8; },
       e + "the wing root's trailing edge of side 2 at bulb station ibwgte = 11 lies outside 2 to iobl = 10\n"},
  };
  for (const Fault& f : faults) expect_fault(f);
}

// A map that fails stops its builder at once and the step with it: its own
// lines, then the builder's, and no later builder runs.
TEST(WakesStep, TheFirstFailedMapEndsTheStep) {
  WakeSetup s = all_three();
  WakeRig r(s);
  const int dn = r.t.isizes.nkwbdn;
  // The step's checks ahead of the builders let this zero through, so the failure comes up inside
  // wakefrudkeel, after its heading is printed. The missing heading of wakekeelrudr shows that the
  // step went no further.
  r.t.isizes.nkwbdn = 0;
  (void)r.printed();
  EXPECT_EQ(wakes(r.t), Step::failed);
  EXPECT_EQ(r.printed(), "wakefrudkeel: frud wake to keel le\ncase1: error, no keel wake baseline in yofxyppdn\n");
  EXPECT_EQ(r.t.rcants.cantcr, 0.0f);
  // Only this one value is restored; the second run succeeds only if the failed one left nothing
  // else disturbed.
  r.t.isizes.nkwbdn = dn;
  EXPECT_EQ(wakes(r.t), Step::done) << r.printed();
}

// A division the geometry leaves open fails the case in the builder.
TEST(WakesStep, AnOpenDivisionFailsTheCaseInItsBuilder) {
  struct Case {
    const char* name;
    std::function<void(WakeSetup&)> setup;
    std::string line;
  };
  // The first row makes the keel's chord zero, so the thickness, 0.05 of the chord, is zero too;
  // the 3 degree cant keeps the forward rudder out of line and so selects wakefrud. In the second
  // row the first and last depths are both 0, which puts root and tip at the same coordinate
  // although the station between them differs.
  const Case cases[] = {
      {"a forward rudder past a keel of no chord",
       [](WakeSetup& s) { s.frud.cant = 3.0f, s.rudr.present = false, s.keel.xte = s.keel.xle; },
       "wakefrud: frud wake to downstream\nkeel thickness / keel chord =    0.05000\nkeel thickness =    0.00000\n"
       " case1: error in wakefrud ... keel root section of no chord gives no thickness\n"},
      {"a rudder whose tip lies on its root's line",
       [](WakeSetup& s) { s.frud.present = s.keel.present = false, s.rudr.depths = {0.0f, 0.5f, 0.0f}; },
       "wakerudr: rudr wake to downstream\n case1: error in wakerudr ... rudder trailing-edge coordinates equal at "
       "root and tip\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WakeSetup s = all_three();
    c.setup(s);
    StepRun w(s);
    // Only the start of the text is compared, so lines that follow the builder's message do not
    // matter here.
    EXPECT_EQ(w.out.substr(0, c.line.size()), c.line) << w.out;
    EXPECT_EQ(w.step, Step::failed);
  }
}

// A point that is not a number in a foil's grid fails the case at the
// first map it reaches; one that a network would still hold fails it at
// the end of the step.
TEST(WakesStep, ANetworkPointThatIsNotFiniteFailsTheCase) {
  WakeSetup s;
  s.rudr.present = true;
  StepRun w(s, [](State& t) {
    const ISizes& n = t.isizes;
    // Puts an infinite x on the trailing edge, the last chordwise point, at span station 2 of both
    // sides before the step runs.
    for (int side = 1; side <= 2; ++side)
      t.reals(ptr::mxrdw.side(side), n.iord, n.jord)(n.iord, 2) = std::numeric_limits<float>::infinity();
  });
  // rfind with position 0 matches only at the very start, so this asks whether the text begins
  // with these words and leaves the rest of the message open.
  EXPECT_EQ(w.out.rfind("wakerudr: rudr wake to downstream\ncase1: error, ", 0), 0u) << w.out;
  EXPECT_EQ(w.step, Step::failed) << w.out;

  StepRun ok(s);
  ASSERT_EQ(ok.step, Step::done) << ok.out;
  // Spoils a network after a good run, which the maps can no longer notice, and then calls the
  // final check by itself. The plan is chosen again because the check takes it as an argument.
  ok.r.t.reals(ptr::myrw.side(1), ok.r.rows(), ok.r.cols())(26, 2) = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(trailing::check_finite(ok.r.t, trailing::choose(ok.r.t)), Step::failed);
  EXPECT_EQ(ok.r.printed(), " case1: error in wakes ... rudr wake network point (26, 2) is not a finite number\n");
}

// The wing wakes' rows must fit their networks: the case fails before
// anything of them is written.
TEST(WakesStep, WingWakeRowsBeyondTheNetworksFailTheCase) {
  WakeSetup s;
  s.keel.present = true;
  s.bulb = s.wing = true;
  WakeRig r(s);
  // Keel, bulb, wing is the order needed here, as the wing sheets follow the middle of the bulb
  // wake, which in turn follows the keel wake.
  ASSERT_EQ(r.run(trailing::wakekeel), Step::done) << r.printed();
  ASSERT_EQ(r.run(trailing::wakebulb), Step::done) << r.printed();
  const ISizes& n = r.t.isizes;
  // Fills the wing networks with a marker value, so that a point written before the failure would
  // stand out at the end.
  for (int side = 1; side <= 2; ++side)
    for (Pointer p : {ptr::mxww, ptr::myww, ptr::mzww}) {
      auto g = r.t.reals(p.side(side), n.ibwbmx, n.jowg);
      for (int j = 1; j <= n.jowg; ++j)
        for (int i = 1; i <= n.ibwbmx; ++i) g(i, j) = 7.0f;
    }
  // Moves the bulb's tail station ahead of its nose to make the row count too large. The bulb's 10
  // stations from station 10 reach row 19, and the stations behind the tail add 29 - 5 = 24,
  // giving 43 rows against room for 34. With the tail at 19 the sum would be 19 + 10 = 29, which
  // fits.
  r.t.iconst.ibwblst = 5;
  // Starts from a known false, so the check after the run shows that the failed builder did not
  // raise the flag.
  r.t.logics.lwgwk = false;
  (void)r.printed();
  EXPECT_EQ(r.run(trailing::wakewing), Step::failed);
  EXPECT_EQ(r.printed(), "wakewing: wing wakes to downstream\n case1: not enough memory to create wing wake "
                         "baselines of 43 rows in networks of 34\n");
  EXPECT_FALSE(r.t.logics.lwgwk);
  for (int side = 1; side <= 2; ++side)
    for (int j = 1; j <= n.jowg; ++j)
      for (int i = 1; i <= n.ibwbmx; ++i) EXPECT_EQ(r.wing_wake(side, i, j).x, 7.0f) << side << ", " << i << ", " << j;
}

}  // namespace
}  // namespace tornev::test
