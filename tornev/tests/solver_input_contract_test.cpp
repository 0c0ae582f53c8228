// The solver input against the solver's own reader: hand-filled
// configurations (one- and two-sided; hull and free surface; the three
// foils in and out of line; bulb with base; wing; every wake) written by
// the preprocessor's writers and read by the solver's reading, list and
// connectivity phases, which must take each file without an error or a
// warning and read every record written; every abutment pair is listed
// from both of its sides.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>
#include <tuple>

#include "shared/stop.hpp"
#include "solver_input_checks.hpp"
#include "support/temp_dir.hpp"

namespace tornev {
namespace {

using shared::testing::TempDir;
using test::complaints;
using test::Config;
using test::HandCase;
using test::Parsed;
using test::read_by_solver;
using test::Reading;

// The panel pairs of the abutment records: (network, i, j, side) of the
// first run's k-th panel against the second run's k-th.
using Side = std::tuple<int, int, int, int>;
std::set<std::pair<Side, Side>> abutments(const Parsed& p) {
  std::set<std::pair<Side, Side>> pairs;
  for (const std::string& r : p.cards.at(19)) {
    int f[12];
    for (int k = 0; k < 12; ++k) f[k] = Parsed::field(r, k + 1);
    if (f[6] == 0 || (f[6] == f[0] && f[11] == -f[5])) continue;  // free or mirror
    const int na = std::max(std::abs(f[2] - f[1]), std::abs(f[4] - f[3])) + 1;
    const int nb = std::max(std::abs(f[8] - f[7]), std::abs(f[10] - f[9])) + 1;
    EXPECT_EQ(na, nb) << r;
    const auto step = [](int a, int b) { return b > a ? 1 : (b < a ? -1 : 0); };
    for (int k = 0; k < na; ++k) {
      const Side a{f[0], f[1] + k * step(f[1], f[2]), f[3] + k * step(f[3], f[4]), f[5]};
      const Side b{f[6], f[7] + k * step(f[7], f[8]), f[9] + k * step(f[9], f[10]), f[11]};
      pairs.insert({a, b});
    }
  }
  return pairs;
}

struct Contract {
  const char* name;
  Config config;
};

Config with(std::function<void(Config&)> change) {
  Config c;
  change(c);
  return c;
}

const Contract kContracts[] = {
    {"TwoSidedEverythingOutOfLine", {}},
    {"OneSidedEverything", with([](Config& c) { c.nside = 1; })},
    {"ForwardRudderInLineWithTheKeel", with([](Config& c) { c.frkl = true; })},
    {"ForwardRudderAndKeelInLineWithADeeperRudderSpan",
     with([](Config& c) { c.frrd = c.klrd = true, c.jofr = 6, c.jokl = 6; })},
    {"KeelInLineWithARudderDeeperThanItUnderTheBulbWakes", with([](Config& c) { c.klrd = true, c.jord = 6; })},
    {"HullWithoutFreeSurface", with([](Config& c) { c.surf = false; })},
    {"HullWithoutFreeSurfaceOneSided", with([](Config& c) { c.surf = false, c.nside = 1; })},
    {"KeelAndRudderThroughTheFreeSurfaceWithoutHull",
     with([](Config& c) { c.hull = c.frud = false, c.iokl = 9, c.bulb = false, c.wing = false; })},
    {"KeelAndRudderThroughTheFreeSurfaceOneSided",
     with([](Config& c) { c.hull = c.frud = false, c.iokl = 9, c.bulb = false, c.wing = false, c.nside = 1; })},
    {"BulbUnderTheFreeSurfaceAlone",
     with([](Config& c) { c.hull = c.frud = c.keel = c.rudr = false, c.wing = false; })},
    {"BulbUnderTheFreeSurfaceAloneOneSided",
     with([](Config& c) { c.hull = c.frud = c.keel = c.rudr = false, c.wing = false, c.nside = 1; })},
    {"DeflectedFoilsHingedAndTranspiredWithWaterlineLists", with([](Config& c) {
       c.deflection[0] = 3.0f, c.hinge_type[0] = 11;   // the whole forward rudder about its hinge line
       c.deflection[1] = -2.0f, c.hinge_type[1] = 20;  // the keel's flap, transpired
       c.deflection[2] = 5.0f, c.hinge_type[2] = 21;   // the rudder's flap, hinged
       c.iwltyp1 = 1, c.iwltyp2 = -2, c.transom = true;
     })},
    {"BulbSegmentsOfOnePointAndAWingToTheTail",
     with([](Config& c) { c.iobls[0] = 1, c.iobls[1] = 1, c.iobls[2] = 4, c.ibwgle = 1, c.ibwgte = 4; })},
    {"BulbTailSegmentOfOnePointOneSided", with([](Config& c) {
       c.iobls[0] = 1, c.iobls[1] = 4, c.iobls[2] = 1, c.ibwgle = 2, c.ibwgte = 3, c.nside = 1, c.frkl = true;
     })},
    {"BulbKeelSegmentOfOnePoint", with([](Config& c) { c.iobls[0] = 3, c.iobls[1] = 1, c.iobls[2] = 3; })},
};

class SolverReads : public ::testing::TestWithParam<Contract> {};

TEST_P(SolverReads, EveryRecordWithoutAnErrorOrWarning) {
  HandCase c(GetParam().config);
  std::string file;
  try {
    file = c.write();
  } catch (const shared::Stop&) {
    FAIL() << c.printed();
  }
  ASSERT_FALSE(c.failed()) << c.printed();
  const Parsed p = test::parse(file);
  const Reading r = read_by_solver(file);
  ASSERT_EQ(r.status, 0) << r.output.substr(r.output.size() > 3000 ? r.output.size() - 3000 : 0) << "\n" << file;
  EXPECT_EQ(complaints(r.output), std::vector<std::string>{}) << file;

  // What the solver read, list by list, is what was written.
  const auto count = [&](int card) { return static_cast<int>(p.cards.count(card) ? p.cards.at(card).size() : 0); };
  char expected[200];
  std::snprintf(expected, sizeof expected, " records read:%6d%6d%6d%6d%6d%6d%6d%6d%6d%6d%6d%6d%6d%6d", count(14),
                count(15), count(16), count(17), count(18), count(19), count(20), count(21), count(22), count(23),
                count(24), count(25), 0, static_cast<int>(p.groups.size()));
  EXPECT_NE(r.output.find(expected), std::string::npos) << expected << "\n" << r.output;
  EXPECT_EQ(static_cast<int>(p.nets.size()), count(14));
  // A foil whose root meets the hull or the free surface has its root edges.
  const Config& g = GetParam().config;
  if ((g.frud || g.keel || g.rudr) && (g.hull || g.surf)) {
    EXPECT_GT(p.groups.size(), 0u);
  }

  const auto pairs = abutments(p);
  for (const auto& [a, b] : pairs)
    EXPECT_TRUE(pairs.count({b, a})) << "no reverse of the pair " << std::get<0>(a) << " " << std::get<1>(a)
                                            << " " << std::get<2>(a) << " " << std::get<3>(a);
}

INSTANTIATE_TEST_SUITE_P(Configurations, SolverReads, ::testing::ValuesIn(kContracts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tornev
