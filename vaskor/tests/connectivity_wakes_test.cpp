// Wake shedding panels, wake jumps and coplanar-wake couplings on States
// filled directly: the automatic searches with their clean-up, the user
// lists of cards 21 to 23, and the cuts of the shedding sides.
#include <gtest/gtest.h>

#include <array>
#include <numbers>

#include "connectivity_model.hpp"
#include "phases.hpp"
#include "shared/stop.hpp"

namespace vaskor::test {
namespace {

constexpr float kFourPiFloat = 4.0f * std::numbers::pi_v<float>;

Nab kept(Model& m, int k, int s) { return {m.s().nabors.mvlpan(k, s), m.s().nabors.mvlsid(k, s)}; }

// kwpu, kwpus, kwpl, kwpls of column jw of wake network nw
std::array<int, 4> shed(Model& m, int jw, int nw) {
  const auto& bc = m.s().bc;
  return {bc.kwpu(jw, nw), bc.kwpus(jw, nw), bc.kwpl(jw, nw), bc.kwpls(jw, nw)};
}

struct Jump {
  int k;
  float r;
};
std::vector<Jump> jumps(Model& m, int k, int s) {
  const auto& w = m.s().wakjmp;
  std::vector<Jump> v;
  for (int l = 1; l <= w.nwj(k, s); ++l) {
    v.push_back({w.kwj(l, k, s), w.rwj(l, k, s)});
    EXPECT_FLOAT_EQ(w.wwj(l, k, s), kFourPiFloat * w.rwj(l, k, s));
  }
  for (int l = w.nwj(k, s) + 1; l <= w.nwjmax; ++l) {
    EXPECT_EQ(w.kwj(l, k, s), 0);
    EXPECT_EQ(w.rwj(l, k, s), 0.0f);
  }
  return v;
}

void expect_jumps(Model& m, int k, int s, const std::vector<Jump>& want) {
  const auto got = jumps(m, k, s);
  ASSERT_EQ(got.size(), want.size()) << "k=" << k << " s=" << s;
  for (std::size_t l = 0; l < want.size(); ++l) {
    EXPECT_EQ(got[l].k, want[l].k) << "k=" << k << " s=" << s << " l=" << l;
    EXPECT_EQ(got[l].r, want[l].r) << "k=" << k << " s=" << s << " l=" << l;
  }
}

void through_shedding(Model& m) {
  setnvl(m.s());
  setngp(m.s());
  gprsym(m.s());
  wkshed(m.s());
}

// The fin's trailing-edge panels shed the wake: the side running from Q1
// to Q4 is the upper one. Their common sides lose their neighbours; the
// kept tables still show them.
TEST(ConnectivityWakes, AutomaticSheddingOfAClosedSection) {
  Model m(fin_case());
  m.s().option.iwkshd = 1;
  through_shedding(m);
  EXPECT_EQ(shed(m, 1, 4), (std::array<int, 4>{8, 2, 5, 4}));
  EXPECT_EQ(vl(m, 8, 2), (Nab{0, 0}));
  EXPECT_EQ(vl(m, 5, 4), (Nab{0, 0}));
  EXPECT_EQ(m.s().nabors.ngppan(8, 2), 0);
  EXPECT_EQ(kept(m, 8, 2), (Nab{5, 4}));
  EXPECT_EQ(kept(m, 5, 4), (Nab{8, 2}));
  EXPECT_EQ(m.s().nabors.mgppan(5, 4), 8);
  EXPECT_EQ(vl(m, 1, 3), (Nab{3, 1}));  // other sides keep theirs
}

// A wake shed from a single surface (a flat plate) gets its upper panel
// only and passes the final check; a card names columns 5 to 3 with an
// upper range walked along a row, which the search leaves alone.
TEST(ConnectivityWakes, SingleSurfaceAndUserList) {
  Model m({plate(2, 1, "plate", 3, 6, {0, 0, 0}, {0.5f, 0, 0}, {0, 0, 1}),
           plate(11, 0, "wake", 2, 6, {1, 0, 0}, {1, 0, 0}, {0, 0, 1})});
  m.s().option.iwkshd = 1;
  m.card21({{2, 5, 3, 1, 1, 1, 2, 4, 1, 0, 0, 0, 0, 0, 0}});
  through_shedding(m);
  EXPECT_EQ(shed(m, 1, 2), (std::array<int, 4>{2, 2, 0, 0}));
  EXPECT_EQ(shed(m, 2, 2), (std::array<int, 4>{4, 2, 0, 0}));
  EXPECT_EQ(shed(m, 5, 2), (std::array<int, 4>{3, 1, 0, 0}));
  EXPECT_EQ(shed(m, 4, 2), (std::array<int, 4>{5, 1, 0, 0}));
  EXPECT_EQ(shed(m, 3, 2), (std::array<int, 4>{7, 1, 0, 0}));
  EXPECT_EQ(vl(m, 3, 1), (Nab{0, 0}));
  EXPECT_EQ(kept(m, 3, 1), (Nab{1, 3}));
  EXPECT_EQ(vl(m, 1, 3), (Nab{3, 1}));  // the panel across keeps its side
}

// Without the search a card alone sets the columns, upper and lower.
TEST(ConnectivityWakes, UserListAlone) {
  Model m(fin_case());
  m.card21({{4, 1, 1, 3, 4, 4, 1, 1, 2, 3, 1, 1, 1, 1, 4}});
  through_shedding(m);
  EXPECT_EQ(shed(m, 1, 4), (std::array<int, 4>{8, 2, 5, 4}));
  EXPECT_EQ(vl(m, 8, 2), (Nab{0, 0}));
}

// A trailing edge shed by two wakes of opposite orientation: each side is
// the upper panel of one column and the lower panel of the other; the
// clean-up keeps it as upper only.
TEST(ConnectivityWakes, CleanUpKeepsUpperPanelsOnly) {
  Model m({wing("wing", 1, 2, 0.0f, 1.0f, 0.1f),
           plate(11, 0, "wake a", 3, 2, {1, 0, 0}, {1, 0, 0}, {0, 0, 1}),
           plate(11, 0, "wake b", 3, 2, {1, 0, 1}, {1, 0, 0}, {0, 0, -1})});
  m.s().option.iwkshd = 1;
  through_shedding(m);
  EXPECT_EQ(shed(m, 1, 2), (std::array<int, 4>{4, 2, 0, 0}));
  EXPECT_EQ(shed(m, 1, 3), (std::array<int, 4>{1, 4, 0, 0}));
  EXPECT_EQ(vl(m, 1, 4), (Nab{0, 0}));
  EXPECT_EQ(vl(m, 4, 2), (Nab{0, 0}));
}

// The wake's top edge runs along the seam of the two free-surface
// networks: the side running against it gets (kwpu, +1), (kwpl, -1), the
// side running with it the opposite factors.
TEST(ConnectivityWakes, AutomaticWakeJumps) {
  Model m(fin_case());
  m.s().option.iwkshd = 1;
  m.s().option.iwkjmp = 1;
  through_shedding(m);
  wkjump(m.s());
  expect_jumps(m, 1, 3, {{8, 1.0f}, {5, -1.0f}});
  expect_jumps(m, 2, 3, {{8, 1.0f}, {5, -1.0f}});
  expect_jumps(m, 3, 1, {{8, -1.0f}, {5, 1.0f}});
  expect_jumps(m, 4, 1, {{8, -1.0f}, {5, 1.0f}});
  for (int k = 5; k <= 8; ++k)
    for (int s = 1; s <= 4; ++s) expect_jumps(m, k, s, {});
}

// Card 22: an entry without a wake keeps the search off its sides; an
// entry with a negative wake and factor 0.5 on one column for a two-panel
// range; an entry over a searched side keeps the search off it; entries
// only add.
TEST(ConnectivityWakes, UserWakeJumps) {
  Model m(fin_case());
  m.s().option.iwkshd = 1;
  m.s().option.iwkjmp = 1;
  m.card22({{{2, 2, 2, 1, 1, 1, 0, 0, 0}, 0.0f},
            {{2, 1, 2, 1, 1, 3, -4, 1, 1}, 0.5f},
            {{1, 1, 1, 1, 1, 3, 4, 1, 1}, 1.0f},
            {{2, 1, 1, 1, 1, 3, 4, 1, 1}, 1.0f}});
  through_shedding(m);
  wkjump(m.s());
  expect_jumps(m, 4, 1, {});
  expect_jumps(m, 3, 1, {{8, -1.0f}, {5, 1.0f}});
  expect_jumps(m, 3, 3, {{8, -0.5f}, {5, 0.5f}, {8, 1.0f}, {5, -1.0f}});
  expect_jumps(m, 4, 3, {{8, -0.5f}, {5, 0.5f}});
  expect_jumps(m, 1, 3, {{8, 1.0f}, {5, -1.0f}});
  expect_jumps(m, 2, 3, {{8, 1.0f}, {5, -1.0f}});
}

// Without either option and lists, everything is empty and every panel
// holds its self coupling.
TEST(ConnectivityWakes, EmptyListsAndSelfCouplings) {
  Model m(fin_case());
  m.card21({{4, 1, 1, 3, 4, 4, 1, 1, 2, 3, 1, 1, 1, 1, 4}});
  through_shedding(m);
  wkjump(m.s());
  setpdb(m.s());
  for (int k = 1; k <= 8; ++k) {
    for (int s = 1; s <= 4; ++s) expect_jumps(m, k, s, {});
    EXPECT_EQ(m.s().pdub.npd(k), 1);
    EXPECT_EQ(m.s().pdub.kpd(1, k), k);
    EXPECT_EQ(m.s().pdub.rpd(1, k), 1.0f);
    EXPECT_FLOAT_EQ(m.s().pdub.wpd(1, k), kFourPiFloat);
    EXPECT_EQ(m.s().pdub.kpd(2, k), 0);
  }
}

// Panels of size 1 (smp = smq = 0.5): a body side offset by d from the
// wake side has the distance ratios d, and 0.001 is not accepted, neither
// by the shedding search (a plate shedding a wake from its side 2) nor by
// the wake-jump search (a plate along the wake's free edge 1).
TEST(ConnectivityWakes, SheddingAndJumpTolerancesAreStrict) {
  struct Case {
    float offset;
    bool found;
  };
  for (const Case c : {Case{0.0f, true}, Case{0.00099f, true}, Case{0.001f, false}}) {
    SCOPED_TRACE(c.offset);
    Model shed_model({plate(2, 1, "plate", 2, 2, {0, c.offset, 0}, {1, 0, 0}, {0, 0, 1}),
                      plate(11, 0, "wake", 2, 2, {1, 0, 0}, {1, 0, 0}, {0, 0, 1})});
    shed_model.s().option.iwkshd = 1;
    bool stopped = false;
    try {
      through_shedding(shed_model);
    } catch (const shared::Stop&) {
      stopped = true;
    }
    EXPECT_EQ(stopped, !c.found);
    EXPECT_EQ(shed(shed_model, 1, 2)[0], c.found ? 1 : 0);

    Model jump_model({plate(2, 1, "plate", 2, 2, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}),
                      plate(2, 2, "side", 2, 2, {1, -1, c.offset}, {1, 0, 0}, {0, 1, 0}),
                      plate(11, 0, "wake", 2, 2, {1, 0, 0}, {1, 0, 0}, {0, 0, 1})});
    jump_model.s().option.iwkshd = 1;
    jump_model.s().option.iwkjmp = 1;
    through_shedding(jump_model);
    wkjump(jump_model.s());
    expect_jumps(jump_model, 2, 3, c.found ? std::vector<Jump>{{1, 1.0f}} : std::vector<Jump>{});
  }
}

// Every table a search fills starts from nothing, whatever it held before
// the call: a card without its lower half leaves the lower shedding panel
// 0, the search finds no wake jump where the old lists had some, every
// panel holds its self coupling alone, sides without a neighbour get no
// position and the factors of an ordinary one, and no side stays marked
// as a transverse edge.
TEST(ConnectivityWakes, TablesAreClearedOnEntry) {
  Model m(fin_case());
  State& s = m.s();
  m.card21({{4, 1, 1, 3, 4, 4, 1, 1, 2, 0, 0, 0, 0, 0, 0}});
  for (I2* a : {&s.bc.kwpu, &s.bc.kwpl, &s.bc.kwpus, &s.bc.kwpls}) a->fill(7);
  s.wakjmp.nwj.fill(3);
  s.wakjmp.kwj.fill(9);
  s.wakjmp.rwj.fill(2.5f);
  s.wakjmp.wwj.fill(2.5f);
  s.pdub.npd.fill(3);
  s.pdub.kpd.fill(9);
  s.pdub.rpd.fill(2.5f);
  s.pdub.wpd.fill(2.5f);
  for (R2* a : {&s.plpplq.xnab, &s.plpplq.ynab, &s.plpplq.znab, &s.plpplq.vsym, &s.plpplq.wgpr})
    a->fill(-9.5f);
  s.tvbc.edgison.fill(1);
  s.tvbc.wtsum.fill(2.5f);
  s.inputs.nedginkn.fill(7);
  through_shedding(m);
  wkjump(s);
  setpdb(s);
  tvnabs(s);
  tvwaks(s);
  EXPECT_EQ(shed(m, 1, 4), (std::array<int, 4>{8, 2, 0, 0}));
  for (int k = 1; k <= 8; ++k) {
    EXPECT_EQ(s.pdub.npd(k), 1) << k;
    EXPECT_EQ(s.pdub.kpd(1, k), k) << k;
    for (int c = 2; c <= 3; ++c) {
      EXPECT_EQ(s.pdub.kpd(c, k), 0) << k;
      EXPECT_EQ(s.pdub.rpd(c, k), 0.0f) << k;
      EXPECT_EQ(s.pdub.wpd(c, k), 0.0f) << k;
    }
    for (int side = 1; side <= 4; ++side) {
      expect_jumps(m, k, side, {});
      EXPECT_FALSE(s.tvbc.edgison(k, side)) << k;
      EXPECT_EQ(s.tvbc.wtsum(k, side), 0.0f) << k;
      EXPECT_EQ(s.inputs.nedginkn(k, side), 0) << k;
    }
  }
  // fin panel 5, side 1: the fin's top edge, no neighbour of its class
  EXPECT_EQ(vl(m, 5, 1), (Nab{0, 0}));
  EXPECT_EQ(s.plpplq.xnab(5, 1), 0.0f);
  EXPECT_EQ(s.plpplq.znab(5, 1), 0.0f);
  EXPECT_EQ(s.plpplq.vsym(5, 1), 1.0f);
  EXPECT_EQ(s.plpplq.wgpr(5, 1), 1.0f);
  // an ordinary neighbour: its control point and the factors 1
  EXPECT_FLOAT_EQ(s.plpplq.xnab(1, 3), 1.5f);
  EXPECT_EQ(s.plpplq.vsym(1, 3), 1.0f);
}

// A wing of 5 columns (panels 1-20) with a wake of 5 columns: column jw is
// shed by panel 4 jw (upper) and 4 jw - 3 (lower).
Model five_column_wing() {
  Model m({wing("wing", 1, 6, 0.0f, 1.0f, 0.1f),
           plate(11, 0, "wake", 2, 6, {1, 0, 0}, {1, 0, 0}, {0, 0, 1})});
  m.s().option.iwkshd = 1;
  return m;
}

struct Coupling {
  int k;
  float r;
};
void expect_couplings(Model& m, int k, const std::vector<Coupling>& want) {
  const auto& pd = m.s().pdub;
  ASSERT_EQ(pd.npd(k), static_cast<int>(want.size()) + 1) << k;
  for (std::size_t c = 0; c < want.size(); ++c) {
    const int mm = static_cast<int>(c) + 2;
    EXPECT_EQ(pd.kpd(mm, k), want[c].k) << k;
    EXPECT_EQ(pd.rpd(mm, k), want[c].r) << k;
    EXPECT_FLOAT_EQ(pd.wpd(mm, k), kFourPiFloat * want[c].r) << k;
  }
}

TEST(ConnectivityWakes, CoplanarColumnsPairWithWakeColumns) {
  Model m = five_column_wing();
  m.card23({{{1, 1, 4, 2, 3, 2, 4, 5}, 1.0f}});
  through_shedding(m);
  setpdb(m.s());
  for (int k = 5; k <= 8; ++k) expect_couplings(m, k, {{16, -1.0f}, {13, 1.0f}});
  for (int k = 9; k <= 12; ++k) expect_couplings(m, k, {{20, -1.0f}, {17, 1.0f}});
  expect_couplings(m, 1, {});
  expect_couplings(m, 13, {});
}

TEST(ConnectivityWakes, CoplanarRowsPairWithWakeColumns) {
  Model m = five_column_wing();
  m.card23({{{-1, 1, 2, 2, 3, -2, 4, 5}, 0.5f}});
  through_shedding(m);
  setpdb(m.s());
  expect_couplings(m, 5, {{16, 0.5f}, {13, -0.5f}});
  expect_couplings(m, 9, {{16, 0.5f}, {13, -0.5f}});
  expect_couplings(m, 6, {{20, 0.5f}, {17, -0.5f}});
  expect_couplings(m, 10, {{20, 0.5f}, {17, -0.5f}});
  expect_couplings(m, 7, {});
}

TEST(ConnectivityWakes, CoplanarRangeGivenBackwards) {
  Model m = five_column_wing();
  m.card23({{{1, 1, 1, 4, 2, 2, 1, 3}, 1.0f}});
  through_shedding(m);
  setpdb(m.s());
  expect_couplings(m, 13, {{4, -1.0f}, {1, 1.0f}});
  expect_couplings(m, 9, {{8, -1.0f}, {5, 1.0f}});
  expect_couplings(m, 5, {{12, -1.0f}, {9, 1.0f}});
}

}  // namespace
}  // namespace vaskor::test
