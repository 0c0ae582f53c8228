// The built tornev on the sample yacht's data set with a free surface, a
// case at 6 knots heeled 10 degrees: the roots of forward rudder, keel
// and rudder projected onto the centreplane boundary of hull and free
// surface in wake axes, and tied to the combined boundary.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "support/run.hpp"
#include "yacht_pass_fixture.hpp"

namespace tornev::test {
namespace {

// One end's row of the foiltohlfs table: three positions on the boundary
// pieces, three grid indices.
struct EndRow {
  double v[3] = {};
  int index[3] = {};
};

EndRow end_row(const std::string& line) {
  EndRow r;
  std::istringstream in(line);
  in >> r.v[0] >> r.v[1] >> r.v[2] >> r.index[0] >> r.index[1] >> r.index[2];
  EXPECT_TRUE(in) << line;
  return r;
}

TEST(YachtJunctionsRun, EveryFoilRootIsTiedToTheCentreplaneBoundary) {
  const Result& r = yacht_run1();
  const std::vector<std::string> out = lines_of(r.output);

  // The ends' table: for every end one index, on the piece its position
  // names, the grid point next to that position; the other two absent.
  const auto table = std::find(out.begin(), out.end(), "subroutine foiltohlfs:");
  ASSERT_NE(table, out.end()) << r.output;
  ASSERT_GE(out.end() - table, 14) << r.output;
  const char* const headings[] = {
      "   vfsfwdfrle   vhlfwdfrle   uhlbotfrle   jfsfwdfrle   jhlfwdfrle   ihlbotfrle",
      "   vfsfwdfrte   vhlfwdfrte   uhlbotfrte   jfsfwdfrte   jhlfwdfrte   ihlbotfrte",
      "   vhlfwdklle   uhlbotklle   vhlaftklle   jhlfwdklle   ihlbotklle   jhlaftklle",
      "   vhlfwdklte   uhlbotklte   vhlaftklte   jhlfwdklte   ihlbotklte   jhlaftklte",
      "   uhlbotrdle   vhlaftrdle   vfsaftrdle   ihlbotrdle   jhlaftrdle   jfsaftrdle",
      "   uhlbotrdte   vhlaftrdte   vfsaftrdte   ihlbotrdte   jhlaftrdte   jfsaftrdte"};
  // Every end lies on the piece of the middle column: the forward rudder
  // on the hull's forward profile (down to the forefoot, where the hull
  // grid turns into its bottom row), the keel on the bottom, the rudder on
  // the after profile (up from the knuckle where the bottom row ends).
  const int piece = 1;
  const int length[] = {11, 11, 31, 31, 11, 11};  // johl or iohl
  for (int e = 0; e < 6; ++e) {
    EXPECT_EQ(table[1 + 2 * e], headings[e]) << e;
    const EndRow row = end_row(table[2 + 2 * e]);
    for (int c = 0; c < 3; ++c) {
      if (c == piece) {
        EXPECT_GE(row.v[c], 1.0) << e;
        EXPECT_LE(row.v[c], length[e]) << e;
        EXPECT_NE(row.index[c], 0) << e;
        EXPECT_LT(std::abs(row.index[c] - row.v[c]), 1.0) << e;
      } else {
        EXPECT_EQ(row.v[c], -1.0) << e << " " << c;
        EXPECT_EQ(row.index[c], 0) << e << " " << c;
      }
    }
  }

  // The combined boundary's layout: both free-surface cuts of jofs points
  // around the hull's profile, forward column, bottom row, after column.
  EXPECT_EQ(table[13], "subroutine fshltofoil:");
  const char* const layout[] = {"",
                                "iofs=   31 jofs=    9",
                                "iohl=   31 johl=   11",
                                "ijfshl=   67",
                                "ijfs1=    1 ijfs2=    9 ijfs3=   59 ijfs4=   67",
                                "ijhl1=    9 ijhl2=   19 ijhl3=   49 ijhl4=   59",
                                ""};
  ASSERT_GE(out.end() - table, 14 + static_cast<std::ptrdiff_t>(std::size(layout))) << r.output;
  for (std::size_t k = 0; k < std::size(layout); ++k) EXPECT_EQ(table[14 + static_cast<std::ptrdiff_t>(k)], layout[k]) << k;
  const auto after = [&](const std::string& line) { return std::find(table, out.end(), line) != out.end(); };
  EXPECT_TRUE(after("frud is adjacent to hull fwd")) << r.output;
  EXPECT_TRUE(after("keel is adjacent to hull bot")) << r.output;
  EXPECT_TRUE(after("rudr is adjacent to hull aft")) << r.output;

  // No warning or error up to the solver input (YachtAppendagesRun checks
  // the run's end: the trailing wakes built and the file written).
  const std::string before(r.output.substr(0, r.output.find("run1: new .gxx file")));
  EXPECT_EQ(before.find("warning"), std::string::npos) << r.output;
  EXPECT_EQ(before.find("error"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace tornev::test
