// Every stop of the central stencils: its message lines and a non-zero
// status, from tables set up to provoke it.
#include <gtest/gtest.h>

#include <functional>

#include "stencils_fixture.hpp"

namespace vaskor::test {
namespace {

// Provokes stops in centralv by spoiling the tables of a small flat plate. The test builds a fresh
// plate for each table row, lets the row change the finished geometry, edge or coupling tables,
// and then runs build(), which must return status 1 and end its output with the row's lines. A new
// case per row keeps one row's changes out of the next.
struct StencilErrorCase {
  const char* name;
  // 1 makes the plate a free surface, 2 a configuration network; the same change can stop at a
  // different check for each.
  int ntype;
  std::function<void(StencilCase&)> setup;
  std::vector<std::string> lines;  // the last lines of the output
};

// Replaces only the third axis in ant, so the other two no longer match it. With (0.7071, 0,
// -0.7071), taking the normal part out of both x and z leaves (0.5, 0, 0.5), hence two parallel
// tangents.
void set_normal(StencilCase& c, int k, float x, float y, float z) {
  c.s.pans.ant(k, 1, 3) = x;
  c.s.pans.ant(k, 2, 3) = y;
  c.s.pans.ant(k, 3, 3) = z;
}

// Panel 6 is (2, 2) of the 4 by 3 unit plate. An edge on side 3 of panel 6
// is the edge point of panel 2 below it (no backward neighbour), one on
// side 2 that of panel 5 before it.
const StencilErrorCase kStencilErrorCases[] = {
    {"two xsi edge points", 2,
     [](StencilCase& c) {
       c.s.tvbc.edgison(6, 4) = 1;
       c.s.tvbc.edgison(6, 2) = 1;
     },
     {"error in centrald computing edge stencil for panel      6",
      "more than one panel transverse b.c. edge point in xsi stencil"}},
    {"two zeta edge points", 2,
     [](StencilCase& c) {
       c.s.tvbc.edgison(6, 1) = 1;
       c.s.tvbc.edgison(6, 3) = 1;
     },
     {"error in centrald computing edge stencil for panel      6",
      "more than one panel transverse b.c. edge point in zet stencil"}},
    {"own edge and the far side of the backward neighbour", 2,
     [](StencilCase& c) {
       // Panel 8 ends its row, so its xsi stencil reaches back over panel 7 and meets that panel's
       // side 4 besides its own side 2.
       c.s.tvbc.edgison(8, 2) = 1;
       c.s.tvbc.edgison(7, 4) = 1;
     },
     {"error in centrald computing edge stencil for panel      8",
      "more than one panel transverse b.c. edge point in xsi stencil"}},
    {"stencil past nddmax", 2, [](StencilCase& c) { c.s.ddpq.nddmax = 2; },
     {"error in centrald, computing stencil for panel      1, nddp > nddmax"}},
    {"edge point past nddmax", 2,
     [](StencilCase& c) {
       // Panel 2 has three zeta points, which just fit; the edge entry would be the fourth.
       c.s.ddpq.nddmax = 3;
       c.s.tvbc.edgison(6, 3) = 1;
     },
     {"error in centrald, adding edge point to stencil for panel      2, nddq + 1 > nddmax"}},
    {"terms past ndbmax", 2,
     [](StencilCase& c) {
       // The lists must be sized first: build() then skips its own sizing and the lowered limit
       // stands. Panel 1 needs three terms, one per point.
       c.terms();
       c.s.ddpq.ndbmax = 2;
     },
     {"error in centrald, computing stencil for panel      1, ndbp > ndbmax"}},
    {"edge entry past ndbmax", 2,
     [](StencilCase& c) {
       c.s.tvbc.edgpts = 1;
       c.s.tvbc.edgison(6, 2) = 1;
       c.terms();
       // Three terms fit for panel 5, so only its edge entry goes past the limit.
       c.s.ddpq.ndbmax = 3;
     },
     {"error in centrald, adding edge point to stencil for panel      5, ndbp + 1 > ndbmax"}},
    {"coupling on no panel", 2,
     [](StencilCase& c) {
       // Panel 2 is in the xsi stencil of panel 1, so panel 1 is the first to meet the bad
       // coupling.
       c.s.pdub.npd(2) = 2;
       c.s.pdub.kpd(2, 2) = 0;
     },
     {"error in centrald, computing stencil for panel      1, kdbp =     0"}},
    {"wake jump on no panel", 2,
     [](StencilCase& c) {
       // Side 1 faces the zeta direction, which is why the message names kdbq and not kdbp.
       c.s.wakjmp.nwj(6, 1) = 1;
       c.s.wakjmp.kwj(1, 6, 1) = 0;
     },
     {"error in centrald, computing stencil for panel      6, kdbq =     0"}},
    {"coincident stencil points", 2,
     [](StencilCase& c) {
       // Half-lengths of zero put the centres of panels 1 and 2 at the same xsi abscissa.
       c.s.pans.smp(1) = 0.0f;
       c.s.pans.smp(2) = 0.0f;
     },
     {"error in centrald, coincident xsi stencil points for panel      1"}},
    {"free-surface panels of zero length", 1,
     [](StencilCase& c) {
       c.s.pans.smp(1) = 0.0f;
       c.s.pans.smp(2) = 0.0f;
     },
     {"error in centralv, panels of zero length at side of panel      1"}},
    {"free-surface normal of zero length", 1, [](StencilCase& c) { set_normal(c, 1, 0, 0, 0); },
     {"error in centrald, denn=0 for panel      1"}},
    {"free-surface tangent along the normal", 1, [](StencilCase& c) { set_normal(c, 1, 1, 0, 0); },
     {"error in centrald, zero xsi tangent for panel     1"}},
    {"free-surface tangents parallel in the panel plane", 1,
     [](StencilCase& c) { set_normal(c, 1, 0.70710677f, 0, -0.70710677f); },
     {"error in centrald, denom=0 for panel     1"}},
    {"configuration normal in the panel plane", 2,
     [](StencilCase& c) {
       // The first axis lies in the panel plane, so as a normal it has no part across the panel.
       set_normal(c, 6, c.s.pans.ant(6, 1, 1), c.s.pans.ant(6, 2, 1), c.s.pans.ant(6, 3, 1));
     },
     {"error in centrald, denom=0 for panel     6"}},
    {"configuration xsi line along the second axis", 2,
     [](StencilCase& c) { c.s.pans.xe(6, 2) = -c.s.pans.xe(6, 3); },
     {"error in centrald, a=0 for panel     6"}},
};

TEST(StencilsErrors, EachStopPrintsItsMessage) {
  for (const auto& e : kStencilErrorCases) {
    StencilCase c(stencil_deck({grid(e.ntype, "plate", 5, 4, [](int i, int j) {
      return Point{1.0 * i, 0.0, 1.0 * j};
    })}));
    e.setup(c);
    EXPECT_EQ(c.build(), 1) << e.name;
    const auto lines = lines_of(c.text());
    // Also keeps the unsigned subtraction below from wrapping when the output is too short.
    ASSERT_GE(lines.size(), e.lines.size()) << e.name;
    for (size_t i = 0; i < e.lines.size(); ++i)
      EXPECT_EQ(lines[lines.size() - e.lines.size() + i], e.lines[i]) << e.name;
  }
}

}  // namespace
}  // namespace vaskor::test
