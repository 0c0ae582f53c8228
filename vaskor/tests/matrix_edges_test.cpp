// The panel-edge doublet equations and their check: an edge whose adjacent
// surface is a second plate (after the solve both sides of the edge
// condition agree in the check table), an edge without adjacent weights
// (the derivative along the grid line vanishes, the edge takes the panel's
// own velocity), the sides without edge doublets, and the stops for a
// missing group, a zero edge diagonal and a term without its unknown.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "matrix_model.hpp"

namespace vaskor::test {
namespace {

// Plate a: 4 by 3 panels in the plane z = 0 tilted against the flow; its
// panel (4, 2) has an edge on side 2, its boundary at x = 4. Plate b: the
// adjacent surface, 2 by 2 panels standing at x = 4.
Deck edge_deck(bool weighted) {
  Deck d = deck_of({flat_network(2, "a", 5, 4, {0, 0, 0}, {1, 0, 0.2}, {0, 1, 0}),
                    flat_network(2, "b", 3, 3, {4.2, 0.5, 0.8}, {0, 1, 0}, {0, 0, 1})});
  d.iedgpts = 1;
  EdgeGroup g;
  g.edge = {1, 4, 2, 2};
  if (weighted) g.weights = {{2, 1, 1, 0.75, ""}, {2, 2, 1, 0.25, ""}};
  d.edges = {g};
  return d;
}

constexpr int kEdgePanel = 8;  // panel (4, 2) of plate a

// The numbers of a table line.
std::vector<double> table_numbers(const std::string& line) {
  std::istringstream in(line);
  std::vector<double> v;
  for (double x; in >> x;) v.push_back(x);
  return v;
}

std::vector<std::string> lines_after(const std::string& text, const std::string& heading) {
  std::vector<std::string> out;
  const auto all = lines_of(text);
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i] == heading)
      for (std::size_t j = i + 1; j < all.size() && !all[j].empty(); ++j) out.push_back(all[j]);
  return out;
}

const std::string kCheckHeading =
    "    k   ns  phix-adj  phiy-adj  phiz-adj  phie-adj  phie-edg   cpe-adj";

TEST(MatrixEdges, SolvedEdgeConditionHoldsInTheCheck) {
  MatrixCase c(edge_deck(true));
  ASSERT_EQ(c.status, 0) << c.text();
  const auto& f = c.s.fsbcwl;
  ASSERT_EQ(c.s.tvbc.edgison(kEdgePanel, 2), 1);
  const int ieq = f.ildube(kEdgePanel, 2, 1);
  ASSERT_GT(ieq, 0);
  ASSERT_TRUE(c.first_solution()) << c.text();
  ASSERT_TRUE(c.step([&] { edgchk(c.s); }));
  const std::string t = c.text();
  EXPECT_NE(t.find("\n edgchk: final check on edge doublet results\n\n" + kCheckHeading + "\n"),
            std::string::npos);
  const auto rows = lines_after(t, kCheckHeading);
  ASSERT_EQ(rows.size(), 1u) << t;
  const auto v = table_numbers(rows[0]);
  ASSERT_EQ(v.size(), 8u);
  EXPECT_EQ(v[0], kEdgePanel);
  EXPECT_EQ(v[1], 2);
  EXPECT_NEAR(v[5], v[6], 2e-5) << rows[0];
  EXPECT_GT(std::abs(v[6]), 1e-3) << "a derivative that says something";
  // The edge velocity is the adjacent mean perturbation plus the own onset
  // flow, its pressure coefficient that of the first solution.
  const auto& tv = c.s.tvbc;
  const float u = tv.u1e(kEdgePanel, 2), vv = tv.v1e(kEdgePanel, 2), w = tv.w1e(kEdgePanel, 2);
  EXPECT_NEAR(u - c.s.transp.uinfk(kEdgePanel), v[2], 1e-5);
  EXPECT_NEAR(vv - c.s.transp.vinfk(kEdgePanel), v[3], 1e-5);
  EXPECT_EQ(tv.cp1e(kEdgePanel, 2), 1.0f - (u * u + vv * vv + w * w));
  EXPECT_EQ(tv.u1e(kEdgePanel, 1), 1.0e6f);
  EXPECT_EQ(tv.cp1e(1, 3), 1.0e6f);
}

TEST(MatrixEdges, EdgeWithoutAdjacentWeightsHasAZeroDerivative) {
  MatrixCase c(edge_deck(false));
  ASSERT_EQ(c.status, 0) << c.text();
  const int ieq = c.s.fsbcwl.ildube(kEdgePanel, 2, 1);
  ASSERT_GT(ieq, 0);
  ASSERT_TRUE(c.influence() && c.assemble(1));
  const auto& mp = c.s.pointers;
  EXPECT_NEAR(mp.amat(ieq, ieq), -c.s.const_.twopi, 1e-5);
  EXPECT_EQ(mp.xrhs(ieq), 0.0f);
  // The equation: the edge stencil on its doublets, scaled by -2 pi / D.
  const auto& pe = c.s.ddpq.pe;
  const float diag = pe.dbe(pe.ndbe(kEdgePanel) + 1, kEdgePanel);
  const float scale = 0.0f - c.s.const_.twopi / diag;
  for (int j = 1; j <= pe.ndbe(kEdgePanel); ++j) {
    const int u = c.s.fsbcwl.ildub(pe.kdbe(j, kEdgePanel), 1);
    EXPECT_NEAR(mp.amat(u, ieq), pe.dbe(j, kEdgePanel) * scale, 1e-5);
  }
  ASSERT_TRUE(c.solve() && c.step([&] {
    rotater(c.s, 1);
    velocity(c.s);
    edgchk(c.s);
  })) << c.text();
  // Edge point value from the solution: the stencil derivative vanishes.
  double phi = diag * c.s.sing.dub1e(kEdgePanel, 2);
  for (int j = 1; j <= pe.ndbe(kEdgePanel); ++j)
    phi += pe.dbe(j, kEdgePanel) * c.s.sing.dub1(pe.kdbe(j, kEdgePanel));
  EXPECT_NEAR(phi, 0.0, 1e-5);
  EXPECT_TRUE(lines_after(c.text(), kCheckHeading).empty());
  const auto& tv = c.s.tvbc;
  EXPECT_EQ(tv.u1e(kEdgePanel, 2), c.s.pqnvel.u1u(kEdgePanel));
  EXPECT_EQ(tv.w1e(kEdgePanel, 2), c.s.pqnvel.w1u(kEdgePanel));
}

struct EdgeStop {
  const char* what;
  void (*spoil)(State&);
  const char* message;
};

TEST(MatrixEdges, InconsistentEdgeDataStops) {
  const EdgeStop cases[] = {
      {"no group for a weighted side", [](State& s) { s.inputs.nedginkn(kEdgePanel, 2) = 0; },
       " error in edgmat, adjacent surface velocity stencil not found\n"},
      {"edge stencil without its own weight",
       [](State& s) { s.ddpq.pe.dbe(s.ddpq.pe.ndbe(kEdgePanel) + 1, kEdgePanel) = 0.0f; },
       " error in edgmat, zero denominator, edge stencil without weight on its own edge doublet, "
       "panel     8\n"},
      {"edge stencil whose own weight has no finite reciprocal",
       [](State& s) { s.ddpq.pe.dbe(s.ddpq.pe.ndbe(kEdgePanel) + 1, kEdgePanel) = 1.0e-40f; },
       " error in edgmat, zero denominator, edge stencil without weight on its own edge doublet, "
       "panel     8\n"},
      {"edge term on a side without an edge doublet",
       [](State& s) {
         s.tvbc.kpedgp(13) = 14;
         s.tvbc.nsedgp(13) = 3;
       },
       " error in edgmat, no unknown for the edge doublet of panel    14 side 3\n"},
  };
  for (const EdgeStop& e : cases) {
    MatrixCase c(edge_deck(true));
    ASSERT_EQ(c.status, 0) << c.text();
    ASSERT_TRUE(c.influence());
    e.spoil(c.s);
    EXPECT_FALSE(c.assemble(1)) << e.what;
    EXPECT_EQ(c.status, 1) << e.what;
    EXPECT_NE(c.text().find(e.message), std::string::npos) << e.what << "\n" << c.text();
  }
}

}  // namespace
}  // namespace vaskor::test
