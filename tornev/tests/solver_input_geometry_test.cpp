// The geometry section of the solver input on hand-filled cases: every
// network's points as the grids hold them at the decimals of the boat
// length (the starboard pieces ascending, the port pieces of the free
// surface and hull with i falling, of the bulb with j falling, a foil of a
// two-sided run as one section round its leading edge, the bulb-base wakes
// on the bulb wakes' points), the header record's columns and the names
// cut to their stems.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "solver_input_checks.hpp"

namespace tornev {
namespace {

using test::Config;
using test::HandCase;
using test::Parsed;

using Point = test::NetPoint;
using test::by_name;
using test::expect_network;

// Point (i, j) of side s of a per-side grid.
std::function<Point(int, int, int)> grid(HandCase& h, Pointer x, Pointer y, Pointer z, int imax, int jmax) {
  const auto gx = h.grid(x, imax, jmax), gy = h.grid(y, imax, jmax), gz = h.grid(z, imax, jmax);
  return [=](int i, int j, int s) { return Point{gx(i, j, s), gy(i, j, s), gz(i, j, s)}; };
}

TEST(NetworkCoordinates, EveryPieceOfATwoSidedCaseInItsOrder) {
  HandCase h;
  const Parsed p = test::parse(h.write());
  ASSERT_FALSE(h.failed()) << h.printed();
  const ISizes& s = h.t.isizes;
  const int io = s.iofs, jo = s.jofs;
  const auto fs = grid(h, ptr::mxfs, ptr::myfs, ptr::mzfs, io, jo);
  expect_network(p, "free-surface star", io, jo, [&](int i, int j) { return fs(i, j, 2); });
  expect_network(p, "free-surface port", io, jo, [&](int i, int j) { return fs(io + 1 - i, j, 1); });
  const auto hl = grid(h, ptr::mxhl, ptr::myhl, ptr::mzhl, s.iohl, s.johl);
  expect_network(p, "hull of the test star", s.iohl, s.johl, [&](int i, int j) { return hl(i, j, 2); });
  expect_network(p, "hull of the test port", s.iohl, s.johl, [&](int i, int j) { return hl(s.iohl + 1 - i, j, 1); });

  // The keel as one section: the port face from its trailing edge forward,
  // the mean of the two leading-edge points, the starboard face aft.
  const int k = s.iokl;
  const auto kl = grid(h, ptr::mxkl, ptr::mykl, ptr::mzkl, k, s.jokl);
  expect_network(p, "keel of the test", 2 * k - 1, s.jokl, [&](int i, int j) {
    if (i < k) return kl(k + 1 - i, j, 1);
    if (i > k) return kl(i - k + 1, j, 2);
    const Point a = kl(1, j, 1), b = kl(1, j, 2);
    return Point{0.5f * (a.x + b.x), 0.5f * (a.y + b.y), 0.5f * (a.z + b.z)};
  });

  // The bulb's four pieces: star top and bot with j rising, port bot and
  // top with j falling.
  const int top = s.jobls(1), rows = s.jobl, bot = rows - top;
  const auto bl = grid(h, ptr::mxbl, ptr::mybl, ptr::mzbl, s.iobl, rows);
  expect_network(p, "bulb of the test star top", s.iobl, top, [&](int i, int j) { return bl(i, j, 2); });
  expect_network(p, "bulb of the test star bot", s.iobl, bot, [&](int i, int j) { return bl(i, top + j, 2); });
  expect_network(p, "bulb of the test port bot", s.iobl, bot, [&](int i, int j) { return bl(i, rows + 1 - j, 1); });
  expect_network(p, "bulb of the test port top", s.iobl, top, [&](int i, int j) { return bl(i, top + 1 - j, 1); });
  const auto wg = grid(h, ptr::mxwg, ptr::mywg, ptr::mzwg, s.iowg, s.jowg);
  expect_network(p, "wing of the test port", s.iowg, s.jowg, [&](int i, int j) { return wg(i, s.jowg + 1 - j, 1); });

  // Each bulb-base wake on the points of its bulb wake.
  const auto nets = by_name(p);
  for (const char* piece : {"star top", "star bot", "port bot", "port top"}) {
    const std::string bulb = std::string("bulb wake ") + piece, base = std::string("bulb base wake ") + piece;
    ASSERT_TRUE(nets.count(bulb) && nets.count(base)) << piece;
    EXPECT_EQ(nets.at(base)->header.substr(0, 20), nets.at(bulb)->header.substr(0, 20)) << piece;
    EXPECT_EQ(nets.at(base)->points, nets.at(bulb)->points) << piece;
  }
}

// One-sided: the starboard pieces alone, each foil its starboard face.
TEST(NetworkCoordinates, AOneSidedCaseListsTheStarboardPiecesAlone) {
  Config c;
  c.nside = 1;
  HandCase h(c);
  const Parsed p = test::parse(h.write());
  ASSERT_FALSE(h.failed()) << h.printed();
  std::vector<std::string> names;
  for (const Parsed::Net& n : p.nets) names.push_back(n.header.substr(20));
  EXPECT_EQ(names, (std::vector<std::string>{
                       "free-surface star", "hull of the test star", "forward rudder of the test star",
                       "keel of the test star", "rudder of the test star", "bulb of the test star top",
                       "bulb of the test star bot", "bulb base star top", "bulb base star bot", "wing of the test star",
                       "bulb wake star top", "bulb wake star bot", "bulb base wake star top",
                       "bulb base wake star bot", "wing wake star"}));
  const ISizes& s = h.t.isizes;
  const auto kl = grid(h, ptr::mxkl, ptr::mykl, ptr::mzkl, s.iokl, s.jokl);
  expect_network(p, "keel of the test star", s.iokl, s.jokl, [&](int i, int j) { return kl(i, j, 2); });
}

TEST(NetworkCoordinates, DecimalsOfTheBoatLength) {
  for (const auto& [ndlen, d] : {std::pair{-1, 0}, {0, 0}, {3, 3}, {5, 5}, {9, 6}}) {
    Config c = test::bare();
    c.surf = c.hull = true;
    HandCase h(c);
    h.t.lforms.ndlen = ndlen;
    const Parsed p = test::parse(h.write());
    ASSERT_FALSE(h.failed()) << h.printed();
    const ISizes& s = h.t.isizes;
    const auto hl = grid(h, ptr::mxhl, ptr::myhl, ptr::mzhl, s.iohl, s.johl);
    expect_network(
        p, "hull of the test star", s.iohl, s.johl, [&](int i, int j) { return hl(i, j, 2); }, d);
  }
}

// "(2i5,10x,a)": the counts right-aligned in columns 1 to 10, the name
// from column 21, at most 60 characters.
TEST(NetworkCoordinates, HeaderRecordsAndNamesCutToTheirStems) {
  {
    Config c = test::bare();
    c.surf = true, c.iofs = 17, c.jofs = 9, c.nside = 1;
    HandCase h(c);
    EXPECT_EQ(test::parse(h.write()).nets.at(0).header, "   17    9          free-surface star");
  }
  const std::string long_name(60, 'n');
  struct Case {
    const char* name;
    int nside;
    int kind;  // the netnam slot given the long name
    std::vector<std::string> names;
  } cases[] = {
      {"hull", 2, kHull, {long_name.substr(0, 55) + " port", long_name.substr(0, 55) + " star"}},
      {"keel, two-sided", 2, kKeel, {long_name}},
      {"keel, one-sided", 1, kKeel, {long_name.substr(0, 55) + " star"}},
      {"bulb", 1, kBulb, {long_name.substr(0, 51) + " star top", long_name.substr(0, 51) + " star bot"}},
  };
  for (const Case& k : cases) {
    Config c = test::bare();
    c.nside = k.nside;
    c.hull = k.kind == kHull, c.keel = k.kind == kKeel, c.bulb = k.kind == kBulb;
    c.base = false, c.wakes = false;
    HandCase h(c);
    h.t.charvs.netnam(k.kind).assign(long_name);
    const Parsed p = test::parse(h.write());
    ASSERT_FALSE(h.failed()) << k.name << ": " << h.printed();
    std::vector<std::string> names;
    for (const Parsed::Net& n : p.nets) names.push_back(n.header.substr(20));
    EXPECT_EQ(names, k.names) << k.name;
  }
  // A blank hull name leaves the suffixes alone.
  Config c = test::bare();
  c.hull = true;
  HandCase h(c);
  h.t.charvs.netnam(kHull).assign("");
  const Parsed p = test::parse(h.write());
  ASSERT_EQ(p.nets.size(), 2u);
  EXPECT_EQ(p.nets[0].header.substr(10), std::string(10, ' ') + " port");
  EXPECT_EQ(p.nets[1].header.substr(10), std::string(10, ' ') + " star");
}

}  // namespace
}  // namespace tornev
