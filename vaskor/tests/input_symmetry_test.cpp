// Networks against the image planes: a network of an input with images on
// that reaches across the symmetry plane y = ysym or the ground plane z = 0
// overlaps its own image, and the geometry reading names it with the point
// farthest across and the count of such points.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/deck.hpp"
#include "support/run_case.hpp"

namespace vaskor::test {
namespace {

// A plate of 3 by 3 points in a plane y = const from z = 0 outward, panels
// of diagonal sqrt(2); `move` shifts points of it.
Network plate_at_y(const std::string& name, double y, const std::function<void(Network&)>& move = {}) {
  Network n = grid(2, name, 3, 3, [y](int i, int j) { return Point{1.0 * i, y, 1.0 * (j - 1)}; });
  if (move) move(n);
  return n;
}

struct SymmetryCase {
  const char* name;
  std::function<void(Deck&)> make;
  std::vector<std::string> warnings;  // the symchk lines, in order
};

void PrintTo(const SymmetryCase& c, std::ostream* os) { *os << c.name; }

class ImagePlanes : public testing::TestWithParam<SymmetryCase> {};

TEST_P(ImagePlanes, NameTheNetworksThatReachAcross) {
  const SymmetryCase& c = GetParam();
  Deck d;
  c.make(d);
  TempDir dir;
  const CaseResult r = run_in_process(d.text(), dir);
  std::vector<std::string> found;
  for (const std::string& l : lines_of(r.output))
    if (l.rfind(" warning in symchk", 0) == 0) found.push_back(l);
  EXPECT_EQ(found, c.warnings) << r.output;
}

const SymmetryCase kSymmetryCases[] = {
    // A half model's second plate with two points past the centreplane,
    // the farthest of them named.
    {"GroundPlaneCrossed",
     [](Deck& d) {
       d.iigpr = 1;
       d.networks = {plate_at_y("inner", 0.0), plate_at_y("outer", 1.0, [](Network& n) {
                       n.at(2, 1).z = -0.1;
                       n.at(3, 1).z = -0.25;
                     })};
     },
     {" warning in symchk: network    2 outer:     2 points on the far side of the ground plane z = 0, the farthest "
      "point i=    3 j=    1 by  2.5000E-01; the network overlaps its own image"}},
    // Across by less than a thousandth of the panels' size: rounding.
    {"WithinTheTolerance",
     [](Deck& d) {
       d.iigpr = 1;
       d.networks = {plate_at_y("plate", 0.0, [](Network& n) { n.at(2, 1).z = -1.0e-3; })};
     },
     {}},
    // The model of the other half: every point at z <= 0.
    {"OtherHalfModelled",
     [](Deck& d) {
       d.iigpr = 1;
       d.networks = {plate_at_y("plate", 0.0, [](Network& n) {
         for (Point& p : n.points) p.z = -p.z;
       })};
     },
     {}},
    // Below the symmetry plane y = 0.5, one corner above it.
    {"SymmetryPlaneCrossed",
     [](Deck& d) {
       d.iisym = -1;
       d.ysym = 0.5;
       d.networks = {plate_at_y("body", 1.0, [](Network& n) {
         for (int j = 1; j <= 3; ++j) n.at(1, j).y = 0.5;
         n.at(1, 3).y = 0.3;
       })};
     },
     {" warning in symchk: network    1 body:     1 points on the far side of the symmetry plane y = ysym, the "
      "farthest point i=    1 j=    3 by  2.0000E-01; the network overlaps its own image"}},
    // Without images nothing is mirrored, and nothing overlaps.
    {"NoImages",
     [](Deck& d) {
       d.networks = {plate_at_y("plate", 0.0, [](Network& n) { n.at(2, 1).z = -0.5; })};
     },
     {}},
};

INSTANTIATE_TEST_SUITE_P(Symchk, ImagePlanes, testing::ValuesIn(kSymmetryCases),
                         [](const testing::TestParamInfo<SymmetryCase>& i) {
                           return std::string(i.param.name);
                         });

}  // namespace
}  // namespace vaskor::test
