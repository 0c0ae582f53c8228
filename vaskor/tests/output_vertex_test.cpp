// Corner values: the extrapolation of each panel's centre values to its
// corners and the weighted mean over the panels around every grid point,
// on flat grids where the answers follow by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "output/output.hpp"
#include "output_fixture.hpp"
#include "phases.hpp"

namespace vaskor::test {
namespace {

using outfix::flat;
using outfix::OutputModel;

// Six linear fields, one per quantity, with different gradients.
std::vector<OutputModel::Field> linear_fields() {
  std::vector<OutputModel::Field> f;
  for (int q = 0; q < 6; ++q)
    f.push_back([q](float x, float, float z) { return 0.5f * q - 1.0f + (0.3f + 0.2f * q) * x - (0.7f - 0.1f * q) * z; });
  return f;
}

const R2& corner_array(const State& s, int q) {
  const R2* a[6] = {&s.post.dbc, &s.post.sgc, &s.post.uuc, &s.post.vuc, &s.post.wuc, &s.post.puc};
  return *a[q];
}
const R2& estimate_array(const output::CornerEstimates& e, int q) {
  const R2* a[6] = {&e.dbx, &e.sgx, &e.uux, &e.vux, &e.wux, &e.pux};
  return *a[q];
}

// On a flat grid of equal parallelograms a linear field is reproduced
// exactly at every corner of every panel, at free edges and network corners
// too, by the estimates and by their means.
TEST(OutputVertex, LinearFieldOnParallelogramsIsExact) {
  for (double shear : {0.0, 0.4}) {
    OutputModel m({flat(1, "free-surface star", 5, 4, 1.0, 0.5, shear)});
    m.link_inside();
    const auto f = linear_fields();
    m.fill_solution2(f);
    output::CornerEstimates e;
    e.allocate(m.s.nets.nsing);
    output::extrapolate_corners(m.s, e);
    output::average_corners(m.s, e);
    for (int k = 1; k <= m.s.nets.nsing; ++k)
      for (int c = 1; c <= 4; ++c)
        for (int q = 0; q < 6; ++q) {
          const float want = f[q](m.s.pans.x(k, c), 0.0f, m.s.pans.z(k, c));
          EXPECT_NEAR(estimate_array(e, q)(k, c), want, 2e-5) << "shear " << shear << " panel " << k << " corner " << c;
          EXPECT_NEAR(corner_array(m.s, q)(k, c), want, 2e-5) << "shear " << shear << " panel " << k << " corner " << c;
        }
  }
}

// Without a free-surface network the first solution is copied over the
// second and the corner values follow it; with one, the second solution is
// left alone.
TEST(OutputVertex, SolutionChoice) {
  for (int ntype : {1, 2}) {
    OutputModel m({flat(ntype, "net", 3, 3)});
    m.link_inside();
    m.s.files.itec = 1;
    const auto one = [](float x, float, float) { return 1.0f + x; };
    const auto two = [](float x, float, float) { return 5.0f - x; };
    for (R1* a : {&m.s.sing.dub1, &m.s.sing.sig1, &m.s.pqnvel.u1u, &m.s.pqnvel.v1u, &m.s.pqnvel.w1u, &m.s.post.cp1u}) m.fill(*a, one);
    for (R1* a : {&m.s.sing.dub2, &m.s.sing.sig2, &m.s.pqnvel.u2u, &m.s.pqnvel.v2u, &m.s.pqnvel.w2u, &m.s.post.cp2u}) m.fill(*a, two);
    vertex(m.s);
    const bool copied = ntype != 1;
    for (int k = 1; k <= 4; ++k) {
      const float x = m.s.pans.xc(k);
      for (const R1* a : {&m.s.sing.dub2, &m.s.sing.sig2, &m.s.pqnvel.u2u, &m.s.pqnvel.v2u, &m.s.pqnvel.w2u, &m.s.post.cp2u})
        EXPECT_FLOAT_EQ((*a)(k), copied ? 1.0f + x : 5.0f - x);
      for (int q = 0; q < 6; ++q) {
        const float xc = m.s.pans.x(k, 3);
        EXPECT_NEAR(corner_array(m.s, q)(k, 3), copied ? 1.0f + xc : 5.0f - xc, 1e-5);
      }
    }
    EXPECT_NE(m.text().find(" vertex run time = "), std::string::npos);
  }
}

struct EstimateCase {
  const char* what;
  int nj;          // grid points along j (one panel along i)
  bool slope_j;    // neighbours along j
};

// A network one panel wide has no slope across it; an isolated panel keeps
// its centre value at every corner.
TEST(OutputVertex, DirectionsWithoutNeighbours) {
  const EstimateCase cases[] = {{"one panel wide", 4, true}, {"isolated panel", 2, false}};
  for (const auto& t : cases) {
    OutputModel m({flat(2, "net", 2, t.nj)});
    m.link_inside();
    const auto f = [](float x, float, float z) { return 2.0f + 3.0f * x + 5.0f * z; };
    m.fill_solution2({f, f, f, f, f, f});
    output::CornerEstimates e;
    e.allocate(m.s.nets.nsing);
    output::extrapolate_corners(m.s, e);
    for (int k = 1; k <= m.s.nets.nsing; ++k)
      for (int c = 1; c <= 4; ++c) {
        // The change along i (3 x) never enters; the one along j only with
        // neighbours along j.
        const float dz = t.slope_j ? m.s.pans.z(k, c) - m.s.pans.zc(k) : 0.0f;
        const float want = f(m.s.pans.xc(k), 0, m.s.pans.zc(k)) + 5.0f * dz;
        EXPECT_NEAR(e.dbx(k, c), want, 1e-5) << t.what << " panel " << k << " corner " << c;
        EXPECT_NEAR(e.pux(k, c), want, 1e-5) << t.what << " panel " << k << " corner " << c;
      }
  }
}

// Two panels side by side along i: panel 1 and panel 2 share panel 1's
// side 2. A wake jump on that side enters the doublet estimate only.
TEST(OutputVertex, WakeJumpEntersTheDoubletOnly) {
  OutputModel m({flat(2, "net", 3, 2)});
  m.link_inside();
  for (int k = 1; k <= 2; ++k) {
    m.s.sing.dub2(k) = static_cast<float>(k);
    m.s.sing.sig2(k) = static_cast<float>(k);
  }
  m.jump(1, 2, 2, 2.0f * m.s.const_.fourpi);  // J = 2 * dub2(2) = 4
  output::CornerEstimates e;
  e.allocate(2);
  output::extrapolate_corners(m.s, e);
  // Across side 2 of panel 1: D = 1, central slope (2 + 4 - 1) = 5 for the
  // doublet and (2 - 1) = 1 for the source; half a panel to the mid-point.
  EXPECT_FLOAT_EQ(e.dbx(1, 2), 1.0f + 5.0f * 0.5f);
  EXPECT_FLOAT_EQ(e.sgx(1, 2), 1.0f + 1.0f * 0.5f);
  // Panel 2 sees no jump across its side 4 and extrapolates through panel 1
  // at its free side 2.
  EXPECT_FLOAT_EQ(e.dbx(2, 2), 2.0f + 1.0f * 0.5f);
}

// Three panels in a row (i = 1..3); the middle panel's side 2 carries a
// transverse edge condition with weight w. A quadratic field tells the
// central slope (to panel 3) from the backward one (from panel 1).
TEST(OutputVertex, TransverseEdgeBlendsTheSlopes) {
  struct Case {
    float w;
    bool behind;
    float slope;  // expected slope across side 2 of panel 2
  };
  // Centres at x = 0.5, 1.5, 2.5; q = x^2: 0.25, 2.25, 6.25.
  const Case cases[] = {{0.0f, true, 4.0f}, {1.0f, true, 2.0f}, {0.25f, true, 3.5f}, {1.0f, false, 4.0f}};
  for (const auto& t : cases) {
    OutputModel m({flat(2, "net", 4, 2)});
    m.link_inside();
    if (!t.behind) m.link(2, 4, 0, 0);
    m.fill(m.s.sing.dub2, [](float x, float, float) { return x * x; });
    m.s.tvbc.edgison(2, 2) = 1;
    m.s.tvbc.wtsum(2, 2) = t.w;
    output::CornerEstimates e;
    e.allocate(3);
    output::extrapolate_corners(m.s, e);
    // Corner 2 of panel 2 lies on sides 1 (free) and 2.
    EXPECT_FLOAT_EQ(e.dbx(2, 2), 2.25f + t.slope * 0.5f) << "w " << t.w << " behind " << t.behind;
  }
}

// An image neighbour (negative matching side) is used through the absolute
// value of its side: panel 1 of a column of two is mirrored onto itself
// across its side 1, so the field's slope across that side is zero there,
// not the slope from panel 2 behind it. The walks stop at the image.
TEST(OutputVertex, ImageNeighbour) {
  OutputModel m({flat(2, "net", 2, 3)});
  m.link_inside();
  m.link(1, 1, 1, -1);
  // No free surface: the first solution is the one used.
  m.fill(m.s.sing.dub1, [](float, float, float z) { return z; });  // 0.5 and 1.5
  vertex(m.s);
  EXPECT_FLOAT_EQ(m.s.post.dbc(1, 1), 0.5f);
  EXPECT_FLOAT_EQ(m.s.post.dbc(1, 2), 0.5f);
  EXPECT_FLOAT_EQ(m.s.post.dbc(1, 3), 1.0f);
}

// ------------------------------------------------------------ averaging

// Estimates of the panels given directly: panel k has value v(k) at every
// corner for every quantity, so each corner value tells which panels counted
// and with what weight.
struct Ring {
  OutputModel m;
  output::CornerEstimates e;
  explicit Ring(std::vector<Network> nets) : m(std::move(nets)) { e.allocate(m.s.nets.nsing); }
  void values(const std::vector<float>& v) {
    for (int k = 1; k <= m.s.nets.nsing; ++k)
      for (int c = 1; c <= 4; ++c)
        for (R2* a : {&e.dbx, &e.sgx, &e.uux, &e.vux, &e.wux, &e.pux}) (*a)(k, c) = v[k - 1];
  }
  void average() { output::average_corners(m.s, e); }
};

// A 2 by 2 grid of panels: 1 = (1,1), 2 = (2,1), 3 = (1,2), 4 = (2,2). The
// middle grid point is corner 3 of panel 1, 4 of panel 2, 2 of panel 3 and
// 1 of panel 4.
struct Middle {
  int panel, corner;
};
constexpr Middle kMiddle[4] = {{1, 3}, {2, 4}, {3, 2}, {4, 1}};

TEST(OutputVertexAverage, InteriorEdgeAndCornerPoints) {
  Ring r({flat(2, "net", 3, 3)});
  r.m.link_inside();
  r.values({1, 2, 4, 8});
  r.average();
  const auto& dbc = r.m.s.post.dbc;
  for (const auto& x : kMiddle) EXPECT_FLOAT_EQ(dbc(x.panel, x.corner), 15.0f / 4.0f);
  // Free edge between panels 1 and 2 (grid point (2,1)): corner 2 of 1, 1 of 2.
  EXPECT_FLOAT_EQ(dbc(1, 2), 1.5f);
  EXPECT_FLOAT_EQ(dbc(2, 1), 1.5f);
  // Network corners keep their own estimates.
  EXPECT_FLOAT_EQ(dbc(1, 1), 1.0f);
  EXPECT_FLOAT_EQ(dbc(4, 3), 8.0f);
  EXPECT_FLOAT_EQ(r.m.s.post.puc(3, 2), 15.0f / 4.0f);
}

// Transverse edges through the middle point: one full edge (1.0 on both
// sides) still lets every panel count through the other walk; a line of two
// such edges splits the ring into its two halves.
TEST(OutputVertexAverage, TransverseEdgesAroundAPoint) {
  struct Edge {
    int k, side, p, t;
  };
  // Panel 1 | panel 2 across side 2 of 1; panel 3 | panel 4 across side 2 of 3.
  const Edge e12{1, 2, 2, 4}, e34{3, 2, 4, 4};
  struct Case {
    std::vector<Edge> edges;
    float want[4];  // at the middle corner of panels 1 to 4
  };
  const Case cases[] = {{{e12}, {3.75f, 3.75f, 3.75f, 3.75f}}, {{e12, e34}, {2.5f, 5.0f, 2.5f, 5.0f}}};
  for (const auto& t : cases) {
    Ring r({flat(2, "net", 3, 3)});
    r.m.link_inside();
    for (const Edge& x : t.edges) {
      r.m.s.tvbc.wtsum(x.k, x.side) = 1.0f;
      r.m.s.tvbc.wtsum(x.p, x.t) = 1.0f;
    }
    r.values({1, 2, 4, 8});
    r.average();
    for (int q = 0; q < 4; ++q)
      EXPECT_FLOAT_EQ(r.m.s.post.dbc(kMiddle[q].panel, kMiddle[q].corner), t.want[q]) << t.edges.size() << " edges, panel " << q + 1;
  }
}

// The middle point seen from panel 1 (corner 3): the forward walk goes 1, 3
// (across side 3 of 1), 4, 2; the backward walk 1, 2, 4, 3. A wake jump J on
// side 3 of panel 1 shifts the forward offsets of 3, 4 and 2 by J; a half
// edge weight between 3 and 4 (1.0 on panel 4's side only) halves the
// forward weights of 4 and 2 and the backward weight of 3.
TEST(OutputVertexAverage, WakeJumpsAndUnequalWeights) {
  Ring r({flat(2, "net", 3, 3)});
  r.m.link_inside();
  r.values({1, 2, 4, 8});
  r.m.s.sing.dub2.fill(0.0f);
  r.m.s.sing.dub2(2) = 3.0f;
  r.m.jump(1, 3, 2, r.m.s.const_.fourpi);  // J = dub2(2) = 3
  r.m.s.tvbc.wtsum(4, 4) = 1.0f;           // panel 4's side toward panel 3
  r.average();
  // Panel 3: a = 1, b = 0.5, offsets 3 and 0: (0.5*4 + 1*(4 + 3))/1.5 = 6.
  // Panel 4: a = 0.5, b = 1: (1*8 + 0.5*(8 + 3))/1.5 = 9. Panel 2 likewise
  // (1*2 + 0.5*(2 + 3))/1.5 = 3. Each counts with weight 1.
  EXPECT_NEAR(r.m.s.post.dbc(1, 3), (1.0f + 6.0f + 9.0f + 3.0f) / 4.0f, 1e-5);
  EXPECT_NEAR(r.m.s.post.sgc(1, 3), 15.0f / 4.0f, 1e-6);
}

// A grid point on a free edge between panels 1 and 2 of a row, with a wake
// jump J on side 2 of panel 1: from panel 1 the jump shifts panel 2's
// doublet estimate, from panel 2 nothing is crossed that carries one. Panel
// 2's own corner there is done first (corner 1 before corner 2), so weights
// left over from it would make panel 2 count as met by both walks.
TEST(OutputVertexAverage, WakeJumpAtAFreeEdge) {
  Ring r({flat(2, "net", 3, 2)});
  r.m.link_inside();
  r.values({1, 2});
  r.m.s.sing.dub2(2) = 4.0f;
  r.m.jump(1, 2, 2, r.m.s.const_.fourpi);  // J = 4
  r.average();
  EXPECT_FLOAT_EQ(r.m.s.post.dbc(1, 2), (1.0f + 2.0f + 4.0f) / 2.0f);
  EXPECT_FLOAT_EQ(r.m.s.post.dbc(2, 1), (2.0f + 1.0f) / 2.0f);
  EXPECT_FLOAT_EQ(r.m.s.post.sgc(1, 2), 1.5f);
}

// Two networks tied at an abutment: network 1's side 2 at i = 2 meets
// network 2's side 4 at i = 1; the grid points on the seam average over
// both networks.
TEST(OutputVertexAverage, AbutmentOfTwoNetworks) {
  Ring r({flat(2, "left", 2, 3), flat(2, "right", 2, 3, 1.0, 1.0, 0.0, 1.0)});
  r.m.link_inside();
  r.m.join(1, 2, 3, 4);
  r.m.join(2, 2, 4, 4);
  r.values({1, 2, 4, 8});
  r.average();
  // The seam's middle point: corner 3 of panel 1, 2 of 2, 4 of 3 and 1 of 4.
  for (const auto& x : {Middle{1, 3}, Middle{2, 2}, Middle{3, 4}, Middle{4, 1}})
    EXPECT_FLOAT_EQ(r.m.s.post.dbc(x.panel, x.corner), 15.0f / 4.0f) << "panel " << x.panel;
}

// Three single-panel networks meeting at one point like the faces at a
// cube's corner: corner 3 of panel 1, 2 of panel 2 and 1 of panel 3. Both
// walks go once round the ring of three.
TEST(OutputVertexAverage, RingOfThreePanels) {
  Ring r({flat(2, "a", 2, 2), flat(2, "b", 2, 2), flat(2, "c", 2, 2)});
  r.m.join(1, 3, 2, 1);
  r.m.join(2, 2, 3, 4);
  r.m.join(3, 1, 1, 2);
  r.values({1, 2, 4});
  r.average();
  for (const auto& x : {Middle{1, 3}, Middle{2, 2}, Middle{3, 1}})
    EXPECT_FLOAT_EQ(r.m.s.post.dbc(x.panel, x.corner), 7.0f / 3.0f) << "panel " << x.panel;
  EXPECT_FLOAT_EQ(r.m.s.post.dbc(1, 1), 1.0f);
}

// A network without panels (lpan < ipan) gets no corner values and does
// not disturb the next one.
TEST(OutputVertexAverage, EmptyNetwork) {
  Ring r({flat(2, "empty", 1, 3), flat(2, "net", 3, 2)});
  ASSERT_LT(r.m.s.nets.lpan(1), r.m.s.nets.ipan(1));
  r.m.link_inside();
  r.values({1, 3});
  r.average();
  EXPECT_FLOAT_EQ(r.m.s.post.dbc(1, 2), 2.0f);
  EXPECT_FLOAT_EQ(r.m.s.post.dbc(2, 1), 2.0f);
}

// A neighbour table that leads a walk round in a circle that misses its
// starting panel ends the walk with a warning; one that points outside the
// body panels is a free edge with a warning.
TEST(OutputVertexAverage, MalformedNeighbourTables) {
  {
    Ring r({flat(2, "net", 4, 2)});
    r.m.link(1, 1, 2, 3);  // forward from corner 1 of panel 1: 2 (corner 4),
    r.m.link(2, 4, 3, 2);  // then 3 (corner 3),
    r.m.link(3, 3, 2, 3);  // then 2 (corner 4) again
    r.values({1, 2, 4});
    r.average();
    EXPECT_FLOAT_EQ(r.m.s.post.dbc(1, 1), 7.0f / 3.0f);
    EXPECT_NE(r.m.text().find(" warning in vertex: the neighbours round corner 1 of panel       1 do not close; walk ended"), std::string::npos)
        << r.m.text();
  }
  {
    OutputModel m({flat(2, "net", 3, 2)});
    m.link_inside();
    m.link(1, 1, 99, 3);
    m.link(2, 1, 1, 7);
    m.fill(m.s.sing.dub1, [](float x, float, float) { return x; });
    vertex(m.s);
    EXPECT_NE(m.text().find(" warning in vertex: side 1 of panel       1 has an invalid neighbour entry      99       3; taken as a free edge"), std::string::npos)
        << m.text();
    EXPECT_NE(m.text().find(" of panel       2 has an invalid neighbour entry       1       7"), std::string::npos);
    EXPECT_NEAR(m.s.post.dbc(1, 2), 1.0f, 1e-6);
  }
}

// Coincident centres across a side give no slope there, with a warning,
// and the corner values stay finite.
TEST(OutputVertex, ZeroCentreDistanceIsGuarded) {
  OutputModel m({flat(2, "net", 3, 2)});
  m.link_inside();
  m.s.pans.smp.fill(0.0f);  // both panels' p medians zero: D = 0 across side 2
  m.fill(m.s.sing.dub1, [](float x, float, float) { return x; });
  vertex(m.s);
  EXPECT_NE(m.text().find(" warning in vertex: zero centre distance across side 2 of panel       1 to panel       2, slope taken as 0.0"),
            std::string::npos)
      << m.text();
  for (int k = 1; k <= 2; ++k)
    for (int c = 1; c <= 4; ++c) EXPECT_TRUE(std::isfinite(m.s.post.dbc(k, c)));
}

}  // namespace
}  // namespace vaskor::test
