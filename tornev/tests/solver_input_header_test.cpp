// The header of the solver input (title, cards 2 to 13) and the layout of
// the whole file: decimals from the boat length, the moment centre and the
// datum at the attitude, the fields the tables give, the forms that keep a
// small tolerance and any coefficient, every heading, the case that a
// value it cannot write fails, a file that cannot be written whole, and a
// record that names no network.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <memory>

#include "shared/records.hpp"
#include "shared/replaced_file.hpp"
#include "shared/stop.hpp"
#include "solver_input_fixture.hpp"
#include "support/file_size_limit.hpp"
#include "support/temp_dir.hpp"

namespace tornev {
namespace {

using test::Config;
using test::HandCase;
using test::Parsed;
using test::bare;

float field10(const std::string& record, int k) { return std::stof(record.substr(static_cast<std::size_t>(10 * (k - 1)), 10)); }

TEST(HeaderCards, DecimalsOfTheBoatLength) {
  // ndlen and ndare as the deck reader makes them from a boat length of 10
  // (4, 4) and of 40 (4, 3); a count of 0 or less gives none, of 6 or
  // more six.
  struct Case {
    int ndlen, ndare;
    const char* card2;
    const char* card3;
    const char* card4;
  } cases[] = {
      {4, 4, "   20.0000   10.0000   10.0000    5.0000    0.1000    0.0000    0.0000",
       "   2.00000   10.0000  32.17400   0.00000   0.00000   0.00000   0.00000",
       "   0.00000    0.0000   0.00000   5.00000   0.10000   0.00000   0.00000   0.00000"},
      {4, 3, "    20.000   10.0000   10.0000    5.0000    0.1000    0.0000    0.0000", nullptr, nullptr},
      {-1, 0, "       20.       10.       10.        5.        0.        0.        0.",
       "   2.00000       10.  32.17400   0.00000   0.00000   0.00000   0.00000",
       "   0.00000        0.   0.00000   5.00000   0.10000   0.00000   0.00000   0.00000"},
      {9, 7, " 20.000000 10.000000 10.000000  5.000000  0.100000  0.000000  0.000000", nullptr, nullptr},
  };
  for (const Case& k : cases) {
    HandCase h(bare());
    h.t.lforms.ndlen = k.ndlen, h.t.lforms.ndare = k.ndare;
    const Parsed p = test::parse(h.write());
    EXPECT_EQ(p.cards.at(2)[0], k.card2) << k.ndlen;
    if (k.card3 != nullptr) {
      EXPECT_EQ(p.cards.at(3)[0], k.card3) << k.ndlen;
    }
    if (k.card4 != nullptr) {
      EXPECT_EQ(p.cards.at(4)[0], k.card4) << k.ndlen;
    }
  }
}

// The moment centre (card 2) and the sink field (card 4) at an attitude,
// against their closed forms.
TEST(HeaderCards, TheMomentCentreAtTheAttitudeInClosedForm) {
  const float pi = std::acos(-1.0f);
  struct Case {
    const char* name;
    float heel, trim, sink;
    float dx, dz;  // of the centre of gravity from the reference point, at its height
    float x, y, z, field;
  } cases[] = {
      {"sink alone", 0, 0, 0.25f, 1.5f, 0.7f, 6.5f, 0.1f + 0.25f, 0.7f, 0.25f},
      {"trim alone", 0, 3.0f, 0, 2.0f, 0, 5.0f + 2.0f * std::cos(3.0f * pi / 180), 0.1f + 2.0f * std::sin(3.0f * pi / 180),
       0.0f, 2.0f * std::sin(3.0f * pi / 180)},
      {"heel alone", 20.0f, 0, 0, 0, 1.2f, 5.0f, 0.1f - 1.2f * std::sin(20.0f * pi / 180), 1.2f * std::cos(20.0f * pi / 180),
       -1.2f * std::sin(20.0f * pi / 180)},
  };
  for (const Case& k : cases) {
    HandCase h(bare());
    RConst& r = h.t.rconst;
    r.heel = k.heel, r.trim = k.trim, r.sink = k.sink;
    r.xcg = r.xrp + k.dx, r.zcg = r.zrp + k.dz;
    const Parsed p = test::parse(h.write());
    const std::string c2 = p.cards.at(2)[0], c4 = p.cards.at(4)[0];
    EXPECT_NEAR(field10(c2, 4), k.x, 1e-4) << k.name;
    EXPECT_NEAR(field10(c2, 5), k.y, 1e-4) << k.name;
    EXPECT_NEAR(field10(c2, 6), k.z, 1e-4) << k.name;
    EXPECT_NEAR(field10(c4, 2), k.field, 1e-4) << k.name;
    // Without a datum point the datum repeats the moment centre, with five
    // decimals.
    EXPECT_NEAR(field10(c4, 4), k.x, 1e-5) << k.name;
    EXPECT_NEAR(field10(c4, 5), k.y, 1e-5) << k.name;
  }
}

TEST(HeaderCards, TheDatumPointOfTheDeckIsPlacedOnlyWithItsForcesOption) {
  for (int ifm : {0, 1, 2, 3, 4, 102, 103, 104}) {
    HandCase h(bare());
    RConst& r = h.t.rconst;
    r.sink = 0.5f;
    r.xdatum = 7.0f, r.ydatum = -1.0f, r.zdatum = 0.25f;
    h.t.iconst.ifm = ifm;
    const std::string c4 = test::parse(h.write()).cards.at(4)[0];
    const bool datum = ifm == 2 || ifm == 4 || ifm == 102 || ifm == 104;
    EXPECT_EQ(c4.substr(30, 30), datum ? "   7.00000  -0.50000   0.25000" : "   5.00000   0.60000   0.00000") << ifm;
  }
}

TEST(HeaderCards, SwitchesOfTheFreeSurfaceAndTheSides) {
  struct Case {
    bool surf;
    int nside;
    bool inotopp;
    const char* card9;
  } cases[] = {
      {true, 2, true, "    0    0    3    2    5  104    1    1    0    0    0    0    0    2"},
      {false, 1, false, "   -1    1    3    2    5  104    1    1    0    0    0    0    0    1"},
  };
  for (const Case& k : cases) {
    Config c = bare();
    c.nside = k.nside;
    c.surf = k.surf;
    HandCase h(c);
    auto& i = h.t.iconst;
    i.leak = 3, i.lup1 = 2, i.lup2 = 5, i.ifm = 104, i.itec = 1, i.iscn = 1, i.ird1 = 1, i.ird2 = 0;
    h.t.surfopts.inotopp = k.inotopp;
    const Parsed p = test::parse(h.write());
    EXPECT_EQ(p.cards.at(9)[0], k.card9);
    EXPECT_EQ(p.cards.at(10)[0], "    0    0    0    1    0");
    EXPECT_EQ(p.cards.at(7)[0].substr(60), k.inotopp ? "         1" : "         0");
  }
}

// The solver reads the tolerance e10.2 and takes one below 1.0e-12 as its
// default, and reads cnorm and cedge f10.5: written in exponent form, a
// tolerance of 1.0e-8 and coefficients beyond 1.0e+9 or below 1.0e-9 arrive
// as given.
TEST(HeaderCards, SmallTolerancesAndAnyCoefficientArriveAsGiven) {
  HandCase h(bare());
  h.t.rconst.solres(1) = 1.0e-8f;
  h.t.rconst.solres(2) = 4.0e-6f;
  h.t.surfopts.cnorm = 2.5e-12f;
  h.t.surfopts.cedge = 3.0e12f;
  auto& c = h.t.iconst.lsol(1);
  c.imth = 3, c.icnd = 1, c.iprm = 0, c.ibsz = 50, c.nblk = 0, c.itmx = 20;
  const Parsed p = test::parse(h.write());
  EXPECT_EQ(p.cards.at(11)[0], "    3    1    0   50    0   20 1.000E-08");
  EXPECT_EQ(p.cards.at(12)[0], "    0    0    0    0    0    0 4.000E-06");
  EXPECT_EQ(p.cards.at(7)[0], "         0         0 2.500E-12         0         0 3.000E+12         0");
  float solres = 0, cnorm = 0, cedge = 0;
  int i[6], n[5];
  shared::RecordReader r(p.cards.at(11)[0] + "\n" + p.cards.at(7)[0] + "\n", "card");
  r.read("(6i5,e10.2)", i[0], i[1], i[2], i[3], i[4], i[5], solres);
  r.read("(2i10,f10.5,2i10,f10.5,i10)", n[0], n[1], cnorm, n[2], n[3], cedge, n[4]);
  EXPECT_FLOAT_EQ(solres, 1.0e-8f);
  EXPECT_FLOAT_EQ(cnorm, 2.5e-12f);
  EXPECT_FLOAT_EQ(cedge, 3.0e12f);
}

TEST(HeaderCards, TitleAndCard13) {
  for (const std::string& title : {std::string(), std::string(60, 't'), std::string("a title   ")}) {
    HandCase h(bare());
    h.t.charvs.ctitle.assign(title);
    const Parsed p = test::parse(h.write());
    const std::size_t end = title.find_last_not_of(' ');
    EXPECT_EQ(p.lines[0], end == std::string::npos ? "" : title.substr(0, end + 1));
  }
}

// Every heading as its list's fields name it, without trailing blanks.
TEST(Layout, EveryHeadingHasItsLength) {
  Config c;
  c.deflection[1] = 2.0f, c.hinge_type[1] = 1;  // a hinge line: card 17
  c.iwltyp1 = 1, c.transom = true;               // cards 24 and 25
  HandCase h(c);
  const Parsed p = test::parse(h.write());
  const std::map<int, std::size_t> lengths = {{2, 70},  {3, 70},  {4, 80},  {5, 28},  {6, 50},  {7, 70},  {8, 50},
                                              {9, 70},  {10, 25}, {11, 40}, {12, 40}, {13, 30}, {14, 55}, {15, 30},
                                              {16, 45}, {17, 66}, {18, 35}, {19, 75}, {20, 60}, {21, 75}, {22, 55},
                                              {23, 50}, {24, 50}, {25, 50}, {27, 30}, {30, 25}};
  for (const auto& [card, length] : lengths) {
    ASSERT_TRUE(p.headings.count(card)) << card;
    const std::string& heading = p.headings.at(card);
    EXPECT_EQ(heading.size(), length) << card << ": " << heading;
    EXPECT_NE(heading.back(), ' ') << card;
  }
  EXPECT_EQ(p.headings.at(28), " nnbc ipbc jpbc nsbc\n nnab inab jnab nsnb     (if nnbc != 0)\n"
                               " nabc iabc jabc rabc     (if nnbc != 0)\n nwbc jwbc rwbc          (if nnbc != 0)\n");
  EXPECT_EQ(p.headings.at(11), p.headings.at(12));
  EXPECT_EQ(p.cards.at(27)[0], "         0         0         0");
  EXPECT_EQ(p.cards.at(29).back(), "    0    0    0    0");
}

// A value that does not fit its field, or is not a finite number, fails the
// case naming the card and the field; nothing more is written (what was
// written is the start of the unchanged case's file) and no file replaces
// the case's.
TEST(Layout, AValueThatCannotBeWrittenFailsTheCaseNamingCardAndField) {
  struct Case {
    const char* name;
    std::function<void(State&)> change;
    std::string message;
  } cases[] = {
      {"a moment centre too far for ten columns", [](State& t) { t.rconst.xcg = 123456.0f; },
       "card 2, field xcg = 1.23456E+05 does not fit f10.4"},
      {"a sink that is not a number", [](State& t) { t.rconst.sink = std::nanf(""); },
       "card 2, field ycg = NaN is not a finite number"},
      {"a leak option of six digits", [](State& t) { t.iconst.leak = 123456; },
       "card 9, field leak = 123456 does not fit i5"},
      {"a speed of ten thousand", [](State& t) { t.rconst.uboat = 12000.0f; },
       "card 3, field uboat = 1.20000E+04 does not fit f10.5"},
      {"a point beyond the solver's bound", [](State& t) { t.reals(ptr::mzfs.side(2), 9, 5)(3, 2) = 2.0e6f; },
       "network 1 (free-surface star) point i=3 j=2: z = 2.00000E+06 is not a finite number of magnitude at most "
       "1.0E+06"},
      {"a point that fills its field", [](State& t) { t.reals(ptr::myhl.side(2), 9, 4)(2, 3) = -1234.5f; },
       "network 4 (hull of the test star) point i=2 j=3: y = -1.23450E+03 fills its field f10.4 and would run into "
       "the one before it"},
      {"more blocks than body panels", [](State& t) { t.iconst.lsol(2).nblk = 100000; },
       "nblok of card 12 = 100000 exceeds the number of body panels nsing = 264"},
      {"a hull named as a free surface", [](State& t) { t.charvs.netnam(kHull).assign("Free-Surface hull"); },
       "network 3 is named \"Free-Surface hull port\"; the next pass would read its zone as the free surface"},
      {"a keel named NET free-surface", [](State& t) { t.charvs.netnam(kKeel).assign("NET FREE-SURFACE keel"); },
       "network 6 is named \"NET FREE-SURFACE keel\"; the next pass would read its zone as the free surface"},
      {"a wake of one station", [](State& t) { t.iconst.ikwbrdte = 8; },
       "network 20 (rudr wake) has 1 by 4 points; the solver needs at least 2 in each direction"},
  };
  const std::string whole = HandCase().write();
  for (const Case& k : cases) {
    HandCase h;
    k.change(h.t);
    const std::string file = h.write();
    EXPECT_TRUE(h.failed()) << k.name;
    // The failure is the last line printed (the foil-root walks print
    // theirs before a failure in the network coordinates).
    const std::string line = "case1: error ... " + k.message + ", no .gxx file written\n";
    const std::string printed = h.printed();
    EXPECT_EQ(printed.substr(printed.size() >= line.size() ? printed.size() - line.size() : 0), line) << k.name;
    EXPECT_EQ(printed.find("error"), printed.rfind("error")) << k.name;
    EXPECT_LT(file.size(), whole.size()) << k.name;
    EXPECT_EQ(whole.compare(0, file.size(), file), 0) << k.name;
  }
  // A space, not a hyphen: not a free-surface name.
  HandCase h;
  h.t.charvs.netnam(kHull).assign("free surface hull");
  h.write();
  EXPECT_FALSE(h.failed()) << h.printed();
}

// The file replaces the case's only when every section is written: a case
// that fails, or a file that cannot be written whole (a file size limit, as
// on a full disk), leaves the older file and no temporary.
TEST(Layout, AFailedCaseLeavesTheOlderFileAndNoTemporary) {
  shared::testing::TempDir dir("gfile");
  const std::string path = dir.file("run1.g00");
  dir.write("run1.g00", "older\n");
  struct Outcome {
    bool open, failed, committed;
    int error;
  };
  const auto write = [&](HandCase& h) {
    solver_input::Writer w(h.t, path);
    const bool open = w.is_open();
    header(h.t);
    networks(h.t);
    clospc(h.t);
    return Outcome{open, w.failed(), w.committed(), w.error()};
  };
  for (const bool full_disk : {false, true}) {
    HandCase h;
    if (!full_disk) h.t.rconst.xcg = 1.0e7f;
    Outcome o{};
    {
      std::unique_ptr<shared::testing::FileSizeLimit> limit;
      if (full_disk) limit = std::make_unique<shared::testing::FileSizeLimit>(256);
      o = write(h);
    }
    EXPECT_TRUE(o.open) << full_disk;
    EXPECT_EQ(o.failed, !full_disk) << full_disk;
    EXPECT_FALSE(o.committed) << full_disk;
    // The file that could not be written whole keeps the errno of its write.
    EXPECT_EQ(o.error, full_disk ? EFBIG : 0) << full_disk;
    EXPECT_EQ(dir.read("run1.g00"), "older\n") << full_disk;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator{}), 1)
        << full_disk;
  }
  HandCase good;
  EXPECT_TRUE(write(good).committed);
  EXPECT_EQ(dir.read("run1.g00").substr(0, 17), "hand-filled case\n");
}

// The solver ends a list at a record whose first field is 0: a record that
// would name network 0 stops the run as an impossible state, and is not
// written as the end of a shorter list.
TEST(Layout, ARecordNamingNetwork0StopsTheRun) {
  HandCase h(bare());
  std::ostringstream os;
  solver_input::Writer w(h.t, os);
  solver_input::List list(w, "wkjump", 22, " heading");
  EXPECT_THROW(list.record({solver_input::I("nnjmp", 0), solver_input::I("i1", 1)}), shared::Stop);
  EXPECT_EQ(h.printed(), " error in wkjump: impossible state: card 22, record 1 names network 0\n");
  w.commit();
  EXPECT_EQ(os.str(), " heading\n");
}

}  // namespace
}  // namespace tornev
