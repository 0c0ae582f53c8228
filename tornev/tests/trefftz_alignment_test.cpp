// The Trefftz-plane station alignment as functions of the station
// coordinates: the keel and rudder tip alignment in its inboard, coincident
// and outboard cases, the forward rudder fitted to the keel, and the
// redistribution of an edge line, on the cases that decide between them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "appendages/trefftz/alignment.hpp"

namespace tornev::test {
namespace {

using trefftz::FrudFit;
using trefftz::TipAlignment;

trefftz::Stations view(std::vector<float>& v) { return trefftz::Stations(v.data(), static_cast<int>(v.size())); }

// n stations from a to b, bunched toward the tip by the power p.
std::vector<float> stations(int n, float a, float b, float p = 1.0f) {
  std::vector<float> s;
  for (int j = 0; j < n; ++j) s.push_back(a + (b - a) * std::pow(static_cast<float>(j) / static_cast<float>(n - 1), p));
  return s;
}

float mid(const std::vector<float>& s, int j) { return (s[static_cast<std::size_t>(j - 1)] + s[static_cast<std::size_t>(j)]) * 0.5f; }
float at(const std::vector<float>& s, int j) { return s[static_cast<std::size_t>(j - 1)]; }

// The fraction of station j of the first n of s between its root and
// station n.
float fraction(const std::vector<float>& s, int j, int n) { return (at(s, j) - at(s, 1)) / (at(s, n) - at(s, 1)); }

TEST(StationSearch, MidpointsCountOnlyWhenStrictlyBeyondAndRisingMeansStrictly) {
  std::vector<float> k = {0, 1, 2, 3, 4, 5, 6, 7, 8};
  // A tip exactly at the midpoint of j and j + 1 gives j + 1.
  for (int j = 1; j <= 7; ++j) EXPECT_EQ(trefftz::first_midpoint_beyond(view(k), 9, mid(k, j)), j + 1) << j;
  EXPECT_EQ(trefftz::first_midpoint_beyond(view(k), 9, mid(k, 8)), 0);
  EXPECT_EQ(trefftz::first_midpoint_beyond(view(k), 1, -5.0f), 0);
  EXPECT_EQ(trefftz::not_rising(view(k), 9), 0);
  std::vector<float> flat = {0, 1, 1, 2};
  EXPECT_EQ(trefftz::not_rising(view(flat), 4), 2);
  std::vector<float> back = {0, 1, 2, 1.5f};
  EXPECT_EQ(trefftz::not_rising(view(back), 4), 3);
  EXPECT_EQ(trefftz::not_rising(view(k), 1), 1);
}

struct TipRow {
  std::string name;
  std::vector<float> keel, rudder;
  TipAlignment::Case kase;
  TipAlignment::Outcome outcome;
  int index, jokl, jord;  // what the alignment gives
};

TEST(TipAlignment, TheCasesAndTheirCounts) {
  const std::vector<float> k9 = stations(9, 0.0f, 8.0f, 1.1f);
  const std::vector<TipRow> rows = {
      // The rudder's tip exactly at the midpoint of keel stations 4 and 5.
      {"inboard at a midpoint", k9, stations(7, 0.1f, mid(k9, 4)), TipAlignment::Case::inboard,
       TipAlignment::Outcome::aligned, 5, 9, 5},
      // Between the midpoints of 4 and 5 and of 5 and 6, with four stations:
      // keel station 4, the deepest the rudder has one for, moves onto its
      // tip and the keel's stations beyond close up.
      {"inboard with fewer stations", k9, stations(4, 0.1f, 0.5f * (mid(k9, 4) + mid(k9, 5))),
       TipAlignment::Case::inboard, TipAlignment::Outcome::aligned, 4, 9, 4},
      // Near the keel's tip with three: keel station 3 moved that far would
      // pass the stations beyond it.
      {"inboard with too few stations to close up", k9, stations(3, 0.1f, at(k9, 8)), TipAlignment::Case::inboard,
       TipAlignment::Outcome::too_few, 8, 9, 3},
      // Above the keel's first midpoint: one rudder station would remain.
      {"inboard to one station", k9, stations(5, 0.0f, 0.4f * at(k9, 2)), TipAlignment::Case::inboard,
       TipAlignment::Outcome::one_station, 1, 9, 5},
      // At the midpoint of the keel's last two stations: no jrudr, and the
      // keel's tip lies at or beyond every rudder midpoint.
      {"coincident", k9, stations(11, -0.2f, mid(k9, 8)), TipAlignment::Case::coincident,
       TipAlignment::Outcome::aligned, 0, 9, 9},
      {"coincident with too few stations", k9, stations(6, -0.2f, 8.0f), TipAlignment::Case::coincident,
       TipAlignment::Outcome::too_few, 9, 9, 6},
      // A rudder of 12 reaching 1.6 keel spans down: mapped onto the keel's
      // 9 stations its sixth lies nearest the keel's tip.
      {"outboard", stations(9, 0.0f, 8.0f), stations(12, 0.0f, 12.8f, 1.05f), TipAlignment::Case::outboard,
       TipAlignment::Outcome::aligned, 6, 6, 9},
      {"outboard with too few stations", k9, stations(8, 0.0f, 14.0f), TipAlignment::Case::outboard,
       TipAlignment::Outcome::too_few, 9, 9, 8},
      // So deep that the keel would keep one station.
      {"outboard to one station", stations(9, 0.0f, 8.0f), stations(12, 0.0f, 200.0f),
       TipAlignment::Case::outboard, TipAlignment::Outcome::one_station, 1, 9, 12},
  };
  for (const TipRow& row : rows) {
    std::vector<float> k = row.keel, r = row.rudder;
    int jokl = static_cast<int>(k.size()), jord = static_cast<int>(r.size());
    const std::vector<float> k0 = k, r0 = r;
    const TipAlignment a = trefftz::align_tips(view(k), jokl, view(r), jord);
    EXPECT_EQ(a.kase, row.kase) << row.name;
    EXPECT_EQ(a.outcome, row.outcome) << row.name;
    EXPECT_EQ(a.index, row.index) << row.name;
    EXPECT_EQ(jokl, row.jokl) << row.name;
    EXPECT_EQ(jord, row.jord) << row.name;
    if (a.outcome == TipAlignment::Outcome::too_few) {
      // A refused alignment writes no station.
      EXPECT_EQ(k, k0) << row.name;
      EXPECT_EQ(r, r0) << row.name;
    }
    if (a.outcome != TipAlignment::Outcome::aligned) continue;
    // Roots and tips kept (a blended tip station lands on the other foil's
    // tip), strictly rising, the rudder at the keel's fractions.
    EXPECT_EQ(at(k, 1), at(k0, 1)) << row.name;
    EXPECT_EQ(at(r, 1), at(r0, 1)) << row.name;
    EXPECT_NEAR(at(r, jord), at(r0, static_cast<int>(r0.size())), 2e-6f) << row.name;
    EXPECT_EQ(trefftz::not_rising(view(k), jokl), 0) << row.name;
    EXPECT_EQ(trefftz::not_rising(view(r), jord), 0) << row.name;
    if (row.kase == TipAlignment::Case::inboard) {
      EXPECT_NEAR(at(k, a.index), at(r0, static_cast<int>(r0.size())), 2e-6f) << row.name;
      EXPECT_EQ(at(k, 9), at(k0, 9)) << row.name;
    } else {
      EXPECT_NEAR(at(k, jokl), at(k0, static_cast<int>(k0.size())), 2e-6f) << row.name;
    }
    const int n = std::min(jokl, jord);
    if (row.kase != TipAlignment::Case::outboard) {
      for (int j = 1; j <= n; ++j) EXPECT_NEAR(fraction(r, j, jord), fraction(k, j, n), 1e-6f) << row.name << " " << j;
    }
    if (row.kase == TipAlignment::Case::outboard) {
      // Rudder station 6 on the keel's tip, the keel at the rudder's
      // fractions up to it, the rudder's outer stations moved smoothly.
      EXPECT_NEAR(at(r, 6), at(k0, 9), 2e-6f);
      for (int j = 1; j <= 6; ++j) EXPECT_NEAR(fraction(k, j, 6), fraction(r, j, 6), 1e-6f) << j;
      EXPECT_EQ(at(r, 9), at(r0, 12));
    }
  }
}

struct FrudRow {
  std::string name;
  std::vector<float> frud;
  FrudFit::Case kase;
  FrudFit::Outcome outcome;
  int index, jofr;
};

TEST(FrudFit, TheForwardRudderFollowsTheKeelsStationsOntoItsOwnSpan) {
  const std::vector<float> k = stations(9, 0.0f, 8.0f, 1.2f);
  const float tip4 = 0.5f * (mid(k, 3) + mid(k, 4));  // between the midpoints of 3, 4 and of 4, 5
  const std::vector<FrudRow> rows = {
      // Three stations for jfrud = 4: too few to follow the keel's.
      {"inboard, three stations", stations(3, 0.05f, tip4), FrudFit::Case::inboard, FrudFit::Outcome::too_few, 4, 3},
      {"inboard, six stations", stations(6, 0.05f, tip4), FrudFit::Case::inboard, FrudFit::Outcome::fitted, 4, 4},
      {"at the midpoint of 3 and 4", stations(6, 0.05f, mid(k, 3)), FrudFit::Case::inboard, FrudFit::Outcome::fitted,
       4, 4},
      {"above the first midpoint", stations(5, 0.0f, 0.3f * at(k, 2)), FrudFit::Case::inboard,
       FrudFit::Outcome::one_station, 1, 5},
      // Its tip alone beyond the keel's: coincident, its tip kept.
      {"coincident", stations(10, 0.0f, 8.1f, 0.5f), FrudFit::Case::coincident, FrudFit::Outcome::fitted, 0, 9},
      {"coincident, too few", stations(7, 0.0f, 8.1f, 0.5f), FrudFit::Case::coincident, FrudFit::Outcome::too_few, 9,
       7},
      // Its last two stations' midpoint beyond the keel's tip.
      {"deeper", stations(9, 0.0f, 9.5f), FrudFit::Case::coincident, FrudFit::Outcome::deeper, 0, 9},
  };
  for (const FrudRow& row : rows) {
    std::vector<float> f = row.frud;
    const std::vector<float> f0 = f;
    int jofr = static_cast<int>(f.size());
    std::vector<float> kk = k;
    const FrudFit fit = trefftz::fit_frud(view(kk), 9, view(f), jofr);
    EXPECT_EQ(fit.kase, row.kase) << row.name;
    EXPECT_EQ(fit.outcome, row.outcome) << row.name;
    EXPECT_EQ(fit.index, row.index) << row.name;
    EXPECT_EQ(jofr, row.jofr) << row.name;
    if (fit.outcome != FrudFit::Outcome::fitted) {
      EXPECT_EQ(f, f0) << row.name;
      continue;
    }
    EXPECT_EQ(at(f, 1), at(f0, 1)) << row.name;
    EXPECT_NEAR(at(f, jofr), at(f0, static_cast<int>(f0.size())), 2e-6f) << row.name;
    // Station j at the fraction of the keel's station j between its root
    // and station jofr.
    for (int j = 1; j <= jofr; ++j) EXPECT_NEAR(fraction(f, j, jofr), fraction(k, j, jofr), 1e-6f) << row.name << j;
  }
}

TEST(Redistribute, AnEdgeLineTakesTheWorkingSetsFractionsOfItsWholeSpan) {
  // Nine edge stations, six working stations: the line's tip stays station
  // nine's value, now at station six.
  std::vector<float> line = stations(9, 0.2f, 3.0f, 1.3f), w = stations(6, 0.0f, 2.0f, 0.8f);
  const std::vector<float> line0 = line;
  for (int j = 1; j <= 6; ++j) line[static_cast<std::size_t>(j - 1)] = trefftz::redistributed(view(line), 9, view(w), 6, j);
  EXPECT_EQ(at(line, 1), at(line0, 1));
  EXPECT_NEAR(at(line, 6), at(line0, 9), 2e-6f);
  for (int j = 1; j <= 6; ++j) EXPECT_NEAR(fraction(line, j, 6), fraction(w, j, 6), 1e-6f) << j;
  for (int j = 7; j <= 9; ++j) EXPECT_EQ(at(line, j), at(line0, j)) << j;
}

}  // namespace
}  // namespace tornev::test
