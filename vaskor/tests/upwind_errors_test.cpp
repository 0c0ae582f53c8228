// The error stops of upwndv, one row each: full point and velocity lists
// and no slot for an edge entry (with the capacities lowered so that a
// small grid reaches them), a second edge point in one direction,
// coincident stencil points, and panel geometry or flow that would give the
// flow-aligned composition non-finite weights.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "upwind_fixture.hpp"

namespace vaskor::test {
namespace {

// Four by four unit panels: panel (i, j) is i + 4 (j - 1).
constexpr int panel(int i, int j) { return i + 4 * (j - 1); }

// Flags one side of panel k as an edge with a weight sum of 0.5. In the table below, sides 2 and 4
// act on the xsi stencil, sides 1 and 3 on the zeta stencil.
void edge(State& s, int k, int side) {
  s.tvbc.edgison(k, side) = 1;
  s.tvbc.wtsum(k, side) = 0.5f;
}

// One row of the table: ubar and wbar are set on every panel, then setup spoils the State, and
// lines is what upwndv must print after its option lines.
struct UpwindErrorCase {
  const char* name;
  float ubar, wbar;
  std::function<void(State&)> setup;
  std::vector<std::string> lines;
};

// The messages are compared in full, blanks included; kSecond differs from the others in having no
// comma after upwndv.
const char* const kComputing = "error in upwndv, computing stencil for panel ";
const char* const kAdding = "error in upwndv, adding edge point to stencil for panel ";
const char* const kSecond = "error in upwndv computing edge stencil for panel ";
const char* const kComposing = "error in upwndv, composing flow-aligned stencils for panel ";

// Right-aligns k in six columns, so panel 6 gives five blanks and "6". A number of more than six
// digits would make the unsigned subtraction wrap.
std::string at(const char* text, int k, const std::string& tail = "") {
  std::string n = std::to_string(k);
  return text + std::string(6 - n.size(), ' ') + n + tail;
}

class UpwindErrors : public ::testing::TestWithParam<UpwindErrorCase> {};

// The central stencils are built on the untouched grid first, so the stop can only come from
// upwndv. setup runs after flow(), which would otherwise overwrite a flow value that a row sets.
TEST_P(UpwindErrors, StopsWithItsMessage) {
  const UpwindErrorCase& e = GetParam();
  UpwindCase u(upwind_deck({flat_surface(5, 5)}));
  ASSERT_EQ(u.built, 0) << u.text();
  u.s.option.iupvwl = 1;
  u.flow(e.ubar, e.wbar);
  e.setup(u.s);
  EXPECT_EQ(u.run(), 1) << u.text();
  const auto lines = lines_of(u.text());
  // This has to be an ASSERT: with fewer than eight lines, begin() + 8 below would lie past the
  // end.
  ASSERT_EQ(lines.size(), 8 + e.lines.size()) << u.text();
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 8, lines.end()), e.lines)
      << "the option lines, then the message and no run time";
}

// Goes into wbar of panel 6 alone in the last row, so the earlier panels still pass.
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// Flow (1, 0) aims a row at the xsi lists and (0, 1) at the zeta lists. A capacity of 2 is already
// too small for panel 1, whereas 3 holds the plain stencil and fails only when an edge point is
// added.
const UpwindErrorCase kUpwindErrorCases[] = {
    {"XsiPointListFull",
     1,
     0,
     [](State& s) { s.ddpqu.nddmaxu = 2; },
     {at(kComputing, 1, ", nddpu > nddmax")}},
    {"SecondXsiEdge",
     1,
     0,
     [](State& s) {
       // Either edge alone would be accepted; the pair on opposite sides of panel 6 is what the
       // message reports.
       edge(s, panel(2, 2), 2);
       edge(s, panel(2, 2), 4);
     },
     {at(kSecond, panel(2, 2)), "more than one panel transverse b.c. edge point in xsi stencil"}},
    {"NoXsiPointSlotForTheEdge",
     1,
     0,
     [](State& s) {
       // The three points fit exactly and the edge point would be the fourth. The edge sits on
       // panel 2, but the stop names panel 3, the next one along the flow.
       s.ddpqu.nddmaxu = 3;
       s.tvbc.edgpts = 1;
       edge(s, 2, 4);
     },
     {at(kAdding, 3, ", nddpu + 1 > nddmax")}},
    {"XsiVelocityListFull",
     1,
     0,
     [](State& s) { s.ddpqu.ndbmaxu = 2; },
     {at(kComputing, 1, ", ndbpu > ndbmax")}},
    {"NoXsiVelocitySlotForTheEdge",
     1,
     0,
     [](State& s) {
       // Only the velocity list is lowered here; the point list keeps its capacity, so its own
       // check, tested above, does not stop the run first.
       s.ddpqu.ndbmaxu = 3;
       s.tvbc.edgpts = 1;
       edge(s, 2, 4);
     },
     {at(kAdding, 3, ", ndbpu + 1 > ndbmax")}},
    {"ZetaPointListFull",
     0,
     1,
     [](State& s) { s.ddpqu.nddmaxu = 2; },
     {at(kComputing, 1, ", nddqu > nddmax")}},
    {"SecondZetaEdge",
     0,
     1,
     [](State& s) {
       edge(s, panel(2, 2), 1);
       edge(s, panel(2, 2), 3);
     },
     {at(kSecond, panel(2, 2)), "more than one panel transverse b.c. edge point in zet stencil"}},
    {"NoZetaPointSlotForTheEdge",
     0,
     1,
     [](State& s) {
       // The same along zeta: the edge is on panel 5 and the stop names panel 9, one row further
       // on.
       s.ddpqu.nddmaxu = 3;
       s.tvbc.edgpts = 1;
       edge(s, panel(1, 2), 1);
     },
     {at(kAdding, panel(1, 3), ", nddqu + 1 > nddmax")}},
    {"ZetaVelocityListFull",
     0,
     1,
     [](State& s) { s.ddpqu.ndbmaxu = 2; },
     {at(kComputing, 1, ", ndbqu > ndbmax")}},
    {"NoZetaVelocitySlotForTheEdge",
     0,
     1,
     [](State& s) {
       s.ddpqu.ndbmaxu = 3;
       s.tvbc.edgpts = 1;
       edge(s, panel(1, 2), 1);
     },
     {at(kAdding, panel(1, 3), ", ndbqu + 1 > ndbmax")}},
    {"CoincidentPoints",
     1,
     0,
     [](State& s) {
       // The panels are one unit apart, half from each side of their common face, so both halves
       // must be zero for points 1 and 2 to coincide.
       s.vel.xsip(1) = 0.0f;
       s.vel.xsim(2) = 0.0f;
     },
     {at(kComputing, 1, ", points of the xsi stencil coincide")}},
    {"NoExtentAlongXsi",
     1,
     0,
     [](State& s) {
       // Both coordinates go to zero, so no length along xsi is left.
       for (int c : {2, 3}) s.pans.xe(6, c) = s.pans.ye(6, c) = 0.0f;
     },
     {at(kComposing, 6), "the panel has no extent along xsi"}},
    {"XsiAcrossTheFirstAxis",
     1,
     0,
     [](State& s) {
       // Here ye stays at 0.5: xsi keeps a length, but none of it lies along the first axis, which
       // gives a different message from the row above.
       s.pans.xe(6, 2) = s.pans.xe(6, 3) = 0.0f;
       s.pans.ye(6, 2) = s.pans.ye(6, 3) = 0.5f;
     },
     {at(kComposing, 6), "the xsi direction of the panel lies across its first axis"}},
    {"ZeroXsiGradient",
     1,
     0,
     [](State& s) { s.pans.xsix(6) = s.pans.xsiy(6) = s.pans.xsiz(6) = 0.0f; },
     {at(kComposing, 6), "the gradient of xsi is zero"}},
    {"ZeroZetaGradient",
     1,
     0,
     [](State& s) { s.pans.zetx(6) = s.pans.zety(6) = s.pans.zetz(6) = 0.0f; },
     {at(kComposing, 6), "the gradient of zeta is zero"}},
    {"FlowNotFinite",
     1,
     0,
     [](State& s) { s.vel.wbar(6) = kNaN; },
     {at(kComposing, 6), "the flow direction or a weight of the panel is not finite"}},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// UpwindErrorCase; a failure then shows the row's name instead of the bytes of the struct.
void PrintTo(const UpwindErrorCase& c, std::ostream* os) { *os << c.name; }

// The row names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, UpwindErrors, ::testing::ValuesIn(kUpwindErrorCases),
                         [](const ::testing::TestParamInfo<UpwindErrorCase>& i) { return i.param.name; });

}  // namespace
}  // namespace vaskor::test
