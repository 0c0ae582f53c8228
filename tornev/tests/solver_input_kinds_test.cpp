// The network numbers of a case and the network table: the numbers, types,
// components and classes of every kind under the flags and sizes of the
// case, the span-load fields, and the record forms of body and wake.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "solver_files/solver_input/kinds.hpp"
#include "solver_input_fixture.hpp"

namespace tornev {
namespace {

using test::Config;
using test::HandCase;

// "slot:number(komp,klas)" of every network, in number order; a wake's
// class is blank ("-").
std::string numbering(State& t) {
  std::ostringstream os;
  solver_input::Writer w(t, os);
  solver_input::number_networks(t);
  std::string s;
  for (const auto& n : w.networks()) {
    EXPECT_EQ(solver_input::netnum(t, n.slot), n.number);
    s += std::to_string(n.slot) + ":" + std::to_string(n.number) + "(" + std::to_string(n.komp) + "," +
         (n.wake() ? std::string("-") : std::to_string(n.klas)) + ") ";
  }
  return s;
}

TEST(Numbering, TwoSidedWithEveryKindAndTheForwardRudderInLineWithADeeperRudder) {
  Config c;
  c.frrd = true;
  c.jofr = 6;  // deeper than the rudder (jord 4): its wake has an outboard part
  HandCase h(c);
  EXPECT_EQ(numbering(h.t),
            "111:1(1,1) 112:2(1,1) 113:3(2,1) 114:4(2,1) 115:5(3,2) 116:6(4,3) 117:7(5,4) "
            "118:8(6,5) 119:9(6,5) 120:10(6,5) 121:11(6,5) 122:12(6,6) 123:13(6,6) 124:14(6,6) 125:15(6,6) "
            "126:16(7,7) 127:17(8,8) 128:18(0,-) 129:19(1,-) 130:20(1,-) 132:21(1,-) "
            "133:22(1,-) 134:23(1,-) 135:24(1,-) 136:25(1,-) 137:26(1,-) 138:27(1,-) 139:28(1,-) 140:29(1,-) "
            "141:30(1,-) 142:31(1,-) ");
  for (int s = 111; s <= 142; ++s)
    if (s != 131) {
      EXPECT_NE(solver_input::netnum(h.t, s), 0) << s;
    }
  EXPECT_EQ(solver_input::netnum(h.t, 131), 0);
}

TEST(Numbering, AHullOfAnotherColumnCountThanTheFreeSurfaceHasAClassOfItsOwn) {
  Config c;
  c.frrd = true;
  c.jofr = 6;
  HandCase h(c);
  h.t.isizes.iohl = 11;
  const std::string s = numbering(h.t);
  EXPECT_NE(s.find("113:3(2,2) 114:4(2,2) 115:5(3,3) 116:6(4,4) 117:7(5,5) 118:8(6,6)"), std::string::npos) << s;
  EXPECT_NE(s.find("122:12(6,7)"), std::string::npos) << s;
  EXPECT_NE(s.find("126:16(7,8) 127:17(8,9)"), std::string::npos) << s;
}

TEST(Numbering, OneSidedHasNoPortPieceAndNoForwardRudderKeelOrRudderWake) {
  Config c;
  c.nside = 1;
  c.frud = false;
  HandCase h(c);
  h.t.logics.lklwk = h.t.logics.lrdwk = true;  // set, and still not numbered
  EXPECT_EQ(numbering(h.t),
            "111:1(1,1) 114:2(2,1) 116:3(3,2) 117:4(4,3) 118:5(5,4) 119:6(5,4) 122:7(5,5) 123:8(5,5) "
            "127:9(6,6) 133:10(1,-) 134:11(1,-) 137:12(1,-) 138:13(1,-) 142:14(1,-) ");
}

TEST(Numbering, WithoutAFreeSurfaceTheHullComesFirstInComponentAndClassOne) {
  Config c;
  c.surf = false;
  HandCase h(c);
  EXPECT_EQ(numbering(h.t).substr(0, 22), "113:1(1,1) 114:2(1,1) ");
}

TEST(Numbering, ForeignWakePiecesFollowTheInLineFlags) {
  struct Case {
    const char* name;
    bool frkl, frrd, klrd;
    int jofr, jokl;
    const char* wakes;
  } cases[] = {
      {"frud in line with the keel: one frud wake, komp 0, whatever the spans", true, false, false, 6, 4,
       "128:18(0,-) 130:19(1,-) 132:20(1,-) "},
      {"frud in line with a rudder as deep: no outboard part", false, true, false, 4, 4,
       "128:18(0,-) 130:19(1,-) 132:20(1,-) "},
      {"keel in line with a shallower rudder: its outboard part follows it", false, false, true, 4, 6,
       "128:18(1,-) 130:19(0,-) 131:20(1,-) 132:21(1,-) "},
  };
  for (const Case& k : cases) {
    Config c;
    c.frkl = k.frkl, c.frrd = k.frrd, c.klrd = k.klrd, c.jofr = k.jofr, c.jokl = k.jokl;
    HandCase h(c);
    const std::string s = numbering(h.t);
    EXPECT_NE(s.find(k.wakes), std::string::npos) << k.name << "\n" << s;
  }
}

TEST(NetworkTable, SpanLoadFlagsAndTheTwoRecordForms) {
  Config c;
  c.nside = 1;
  c.frud = c.rudr = c.wing = false;
  HandCase h(c);
  h.t.liftco.lifthl = -3;
  h.t.liftco.liftkl = 2;
  h.t.liftco.liftbl = 4;  // not for its base
  const test::Parsed p = test::parse(h.write());
  EXPECT_EQ(p.headings.at(14), "ntype komp klas jcrn jpnt jvls jgps jshd juvw span strp");
  EXPECT_EQ(p.cards.at(14), (std::vector<std::string>{
                                "    1    1    1    0    0    0    0    0    0    0    0   surf star",
                                "    2    2    1    0    0    0    0    0    0    3    0   hull star",
                                "    2    3    2    0    0    0    0    0    0    2    2   keel",
                                "    2    4    3    0    0    0    0    0    0    4    4   bulb star top",
                                "    2    4    3    0    0    0    0    0    0    4    4   bulb star bot",
                                "    3    4    4    0    0    0    0    0    0    0    0   base star top",
                                "    3    4    4    0    0    0    0    0    0    0    0   base star bot",
                                "   11    1         0    0    0    0    0    0    0    0   bulb wake star top",
                                "   11    1         0    0    0    0    0    0    0    0   bulb wake star bot",
                                "   12    1         0    0    0    0    0    0    0    0   base wake star top",
                                "   12    1         0    0    0    0    0    0    0    0   base wake star bot",
                            }));
  EXPECT_EQ(p.cards.at(13)[0], "   11    0    0    0   0.50000");
}

TEST(NetworkTable, ACaseWithoutNetworksHasTheHeadingAlone) {
  Config c;
  c.surf = c.hull = c.frud = c.keel = c.rudr = c.bulb = c.wing = false;
  HandCase h(c);
  const test::Parsed p = test::parse(h.write());
  EXPECT_EQ(p.cards.at(13)[0].substr(0, 5), "    0");
  EXPECT_EQ(p.cards.count(14), 0u);
  EXPECT_EQ(p.lines.back(), "network x,y,z coordinates");
}

// The lines of the geometry section's network of the test boat that its
// header names, its header first, up to the next such network's header.
std::vector<std::string> geometry_block(const std::string& text, const std::string& name) {
  std::istringstream in(text);
  std::vector<std::string> lines;
  std::string l;
  while (std::getline(in, l)) {
    const bool header = l.size() > 20 && l.find("of the test") != std::string::npos;
    if (!lines.empty() && header) break;
    if (!lines.empty() || (header && l.substr(20) == name)) lines.push_back(l);
  }
  return lines;
}

// A two-sided foil whose span count the Trefftz-plane alignment lowered
// keeps its second face where the layout put it, the deck's span count of
// rows after the first: its section is the first rows of the full one.
TEST(Geometry, AFoilWithALoweredSpanCountIsWrittenFromBothFacesWhereTheLayoutPutThem) {
  HandCase h;
  const std::vector<std::string> full = geometry_block(h.write(), "forward rudder of the test");
  h.t.isizes.jofr = 3;
  const std::vector<std::string> lowered = geometry_block(h.write(), "forward rudder of the test");
  ASSERT_FALSE(h.failed()) << h.printed();
  ASSERT_EQ(full.size(), 1u + 9u * 4u);
  ASSERT_EQ(lowered.size(), 1u + 9u * 3u);
  EXPECT_EQ(lowered[0], "    9    3          forward rudder of the test");
  for (std::size_t k = 1; k < lowered.size(); ++k) EXPECT_EQ(lowered[k], full[k]) << "line " << k;
}

}  // namespace
}  // namespace tornev
