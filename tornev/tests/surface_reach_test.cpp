// Free-surface extents whose ellipse about the centre of gravity does not
// reach beyond the hull are refused by the pass, naming card 6 and the
// least that serves, before it writes any case file, case list or run
// script; a whole number written without its point ("1" boat length, which
// its field's implied decimals read as 0.0001) is refused by the deck
// reader before that. The bare Wigley hull of the bundled example, its bow
// at x = 0 and stern at 10, its centre of gravity at 5 and its half-breadth
// 0.5, in its first pass.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/wigley_surface.hpp"

namespace tornev::test {
namespace {

namespace fs = std::filesystem;

WigleySurface iterated(int nsides) {
  WigleySurface w;
  w.nsides = nsides;
  w.iofs = 21, w.jofs = 7, w.johl = 9;
  w.itmode = 2;
  return w;
}

TEST(SurfaceReach, ExtentsShortOfTheHullAreRefusedBeforeAnyCaseFile) {
  const struct {
    int nsides;
    const char *ifsxlb, *forward, *aft, *out, *heel;
    std::vector<std::string> lines;  // in this order in the output, the last one last
  } cases[] = {
      // 0.0001 L ahead; the bow is 0.5 L ahead.
      {1, "1", "0.0001", "1.5", "0.8", "0.",
       {" error ... GENERAL card 6 value 1 (xfwdfs): the free surface reaches 0.0001 boat lengths forward of the "
        "centre of gravity, not beyond the hull, which reaches 0.5000 boat lengths; give more than 0.5000"}},
      // "1" without its point: refused as the number it is read as.
      {1, "1", "1", "1.5", "0.8", "0.",
       {" error ... GENERAL card 6 value 1 (xfwdfs) (deck line 13): 1 is read as 0.0001 (a real written without a "
        "decimal point takes 4 implied decimals): write 1. for 1, or 0.0001 for what is read now"}},
      // Heeled on both sides, 0.0002 L out against a half-breadth of
      // 0.05 L.
      {2, "1", "1.5", "1.5", "0.0002", "20.",
       {" error ... GENERAL card 6 value 3 (zoutfs): the free surface reaches 0.0002 boat lengths outward of the "
        "centre of gravity, not beyond the hull, which reaches 0.0500 boat lengths; give more than 0.0500"}},
      // In the deck's length unit, written with their points: 3 feet aft
      // and 0.4 out fall short of the stern 5 feet aft and the side 0.5 out.
      {1, "0", "15.", "3.", "0.4", "0.",
       {" error ... GENERAL card 6 value 2 (xaftfs): the free surface reaches 3.0000 aft of the centre of gravity, "
        "not beyond the hull, which reaches 5.0000; give more than 5.0000",
        " error ... GENERAL card 6 value 3 (zoutfs): the free surface reaches 0.4000 outward of the centre of "
        "gravity, not beyond the hull, which reaches 0.5000; give more than 0.5000"}},
  };
  for (const auto& c : cases) {
    WigleyFolder f(iterated(c.nsides));
    f.deck.cards[2][1] = c.ifsxlb;
    f.deck.cards[6][0] = c.forward, f.deck.cards[6][1] = c.aft, f.deck.cards[6][2] = c.out;
    f.deck.cases.back() = fields({"5.381", c.heel, "0.", "0.", "0.", "0.", "0."});
    const Result r = f.tornev(1);
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_EQ(in_order(lines_of(r.output), c.lines), "") << r.output;
    EXPECT_EQ(lines_of(r.output).back(), c.lines.back()) << r.output;
    EXPECT_TRUE(fs::is_empty(f.dir.path() / "cases")) << c.out;
    EXPECT_TRUE(fs::is_empty(f.scratch())) << c.out;
  }
}

// Reals that read as written are taken and the pass goes on: numbers
// written with a point, zeros written without one, and whole numbers in
// fields that take no decimals (GENERAL card 17's f10.0).
TEST(SurfaceReach, RealsThatReadAsWrittenAreTaken) {
  WigleyFolder f(iterated(1));
  f.deck.cards[22][2] = "1.";      // f10.3
  f.deck.cards[17][2] = "7";       // f10.0: 7, as written
  f.deck.cards[20][5] = "0";       // zero
  f.deck.cases.back() = fields({"5.381", "0.", "0", "0.", "-0", "0.", "15.e-1"});
  const Result r = f.tornev(1);
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output.find("implied decimals"), std::string::npos) << r.output;
  EXPECT_TRUE(fs::exists(f.dir.path() / "cases" / "wigley.g01")) << r.output;
}

}  // namespace
}  // namespace tornev::test
