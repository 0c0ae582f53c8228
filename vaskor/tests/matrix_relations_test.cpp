// The singularity relations of relation panels (built from the stencil
// term lists, evaluated after a solve, their capacity and denominator
// stops), the boundary values and known strengths of each panel class, the
// equations of the system, and a sphere half of whose panels carry a
// prescribed potential.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "matrix/matrix.hpp"
#include "matrix_model.hpp"

namespace vaskor::test {
namespace {

// A flat plate of 3 by 3 unit panels in the plane z = 0, normals +z;
// panel 5 is the middle one.
Network nine_panel_plate(int ntype = 2) {
  return flat_network(ntype, "plate", 4, 4, {0, 0, 0}, {1, 0, 0}, {0, 1, 0});
}

struct RelationTerm {
  int panel;
  float x, y, z;
};

// Replaces a direction's term list of panel k.
void set_relation_list(StencilSet& st, int k, const std::vector<RelationTerm>& terms) {
  st.ndb(k) = static_cast<int>(terms.size());
  for (std::size_t j = 0; j < terms.size(); ++j) {
    const int m = static_cast<int>(j) + 1;
    st.kdb(m, k) = terms[j].panel;
    st.dbx(m, k) = terms[j].x;
    st.dby(m, k) = terms[j].y;
    st.dbz(m, k) = terms[j].z;
  }
}

void set_edge_entry(StencilSet& st, int k, float x, float y, float z) {
  const int e = st.ndb(k) + 1;
  st.dbx(e, k) = x;
  st.dby(e, k) = y;
  st.dbz(e, k) = z;
}

// Panel 5 turned by a hinge (code 1), its normal increment e. The term
// lists have room for the lists the tests set by hand.
MatrixCase hinged_plate(float ex, float ey, float ez, bool edges = false) {
  Deck d = deck_of({nine_panel_plate()});
  d.iedgpts = edges ? 1 : 0;
  return MatrixCase(d, [=](State& s) {
    s.term_room = 8;
    s.transp.ivnrm(5) = 1;
    s.transp.enn2x(5) = ex;
    s.transp.enn2y(5) = ey;
    s.transp.enn2z(5) = ez;
  });
}

// The relation of panel 5 in single precision as its definition gives it:
// direction m = n + e, factor c = -1 / (4 pi (1 + n.e)).
struct Expected {
  float mx, my, mz, c;
  float term(const RelationTerm& t) const { return c * (mx * t.x + my * t.y + mz * t.z); }
};

Expected expected_relation(const State& s, float ex, float ey, float ez) {
  const auto& a = s.pans.ant;
  const float nx = a(5, 1, 3), ny = a(5, 2, 3), nz = a(5, 3, 3);
  const float d = 1.0f + (nx * ex + ny * ey + nz * ez);
  return {nx + ex, ny + ey, nz + ez, -1.0f / (s.const_.fourpi * d)};
}

TEST(MatrixRelations, TermsAreMergedAndSortedByPanel) {
  MatrixCase c = hinged_plate(0.2f, 0.0f, -0.1f);
  ASSERT_EQ(c.status, 0) << c.text();
  const std::vector<RelationTerm> p = {{7, 0.5f, 0.1f, 0.0f}, {2, -1.5f, 0.2f, 0.3f}, {7, 0.25f, 0.0f, 0.7f}};
  const std::vector<RelationTerm> q = {{2, 0.0f, 1.0f, -0.4f}, {4, 2.0f, 0.0f, 0.0f}, {9, 1.0f, 0.0f, 0.0f},
                                       {9, -1.0f, 0.0f, 0.0f}};
  set_relation_list(c.s.ddpq.p, 5, p);
  set_relation_list(c.s.ddpq.q, 5, q);
  ASSERT_TRUE(c.step([&] { rotater(c.s, 0); }));
  const Expected e = expected_relation(c.s, 0.2f, 0.0f, -0.1f);
  const auto& m = c.s.pointers;
  ASSERT_EQ(m.nlit(5), 4);
  EXPECT_EQ(m.nlite(5), 0);
  const int panels[4] = {2, 4, 7, 9};
  const float coef[4] = {e.term(p[1]) + e.term(q[0]), e.term(q[1]), e.term(p[0]) + e.term(p[2]),
                         e.term(q[2]) + e.term(q[3])};
  for (int j = 1; j <= 4; ++j) {
    EXPECT_EQ(m.klit(j, 5), panels[j - 1]);
    EXPECT_EQ(m.blit(j, 5), coef[j - 1]);
  }
  EXPECT_EQ(m.blit(4, 5), 0.0f) << "a cancelling pair stays as a term";
  EXPECT_EQ(m.klit(5, 5), 0);
  EXPECT_EQ(m.alit0(5), -1.0f);
  const auto& cs = c.s.case_;
  EXPECT_EQ(m.alit(5), e.c * (cs.uinf * e.mx + cs.vinf * e.my + cs.winf * e.mz));
  for (int k : {1, 4, 6, 9}) {
    EXPECT_EQ(m.nlit(k), 0);
    EXPECT_EQ(m.alit(k), 0.0f);
    EXPECT_EQ(m.alit0(k), 0.0f);
  }
  EXPECT_NE(c.text().find(" rotater: kpmax=       4\n rotater: kemax=       0\n"), std::string::npos);
}

TEST(MatrixRelations, EdgeTermsBySideThenPanelOnlyWithEdgePoints) {
  for (const bool edges : {true, false}) {
    MatrixCase c = hinged_plate(0.0f, 0.0f, 0.0f, edges);
    ASSERT_EQ(c.status, 0) << c.text();
    auto& tv = c.s.tvbc;
    set_relation_list(c.s.ddpq.p, 5, {{5, 1.0f, 0.0f, 0.0f}});
    set_relation_list(c.s.ddpq.q, 5, {{5, 0.0f, 1.0f, 0.0f}});
    tv.kpedgp(5) = 6;
    tv.nsedgp(5) = 4;
    tv.kpedgq(5) = 3;
    tv.nsedgq(5) = 1;
    set_edge_entry(c.s.ddpq.p, 5, 0.0f, 0.0f, 2.0f);
    set_edge_entry(c.s.ddpq.q, 5, 0.0f, 0.0f, 3.0f);
    ASSERT_TRUE(c.step([&] { rotater(c.s, 0); }));
    const auto& m = c.s.pointers;
    const float f = -1.0f / c.s.const_.fourpi;
    if (!edges) {
      EXPECT_EQ(m.nlite(5), 0);
      continue;
    }
    ASSERT_EQ(m.nlite(5), 2);
    EXPECT_EQ(m.klite(1, 5), 3);
    EXPECT_EQ(m.nslite(1, 5), 1);
    EXPECT_EQ(m.blite(1, 5), f * 3.0f);
    EXPECT_EQ(m.klite(2, 5), 6);
    EXPECT_EQ(m.nslite(2, 5), 4);
    EXPECT_EQ(m.blite(2, 5), f * 2.0f);
  }
}

struct RelationStopCase {
  const char* what;
  float ez;                 // normal increment of panel 5
  int kpckmx;               // capacity of a term list
  std::vector<RelationTerm> terms;  // its xsi list
  bool edges;               // two edge doublets, one per direction
  const char* message;
};

TEST(MatrixRelations, CapacityAndDenominatorStops) {
  const std::vector<RelationTerm> three = {{1, 1, 0, 1}, {2, 1, 0, 1}, {3, 1, 0, 1}};
  const RelationStopCase cases[] = {
      {"doublet terms", 0.0f, 2, three, false, " error in rotater, kp>kpckmx, kp=     3"},
      {"edge terms", 0.0f, 1, {}, true, " error in rotater, ke>kpckmx, ke=     2"},
      {"direction tangent to the panel", -1.0f, 144, three, true,
       " error in rotater, zero denominator, direction of no flow tangent to panel     5"},
  };
  for (const auto& sc : cases) {
    MatrixCase c = hinged_plate(0.0f, 0.0f, sc.ez, true);
    ASSERT_EQ(c.status, 0) << c.text();
    c.s.pointers.kpckmx = sc.kpckmx;
    set_relation_list(c.s.ddpq.p, 5, sc.terms);
    set_relation_list(c.s.ddpq.q, 5, {});
    auto& tv = c.s.tvbc;
    tv.kpedgp(5) = sc.edges ? 2 : 0;
    tv.nsedgp(5) = 1;
    tv.kpedgq(5) = sc.edges ? 4 : 0;
    tv.nsedgq(5) = 2;
    EXPECT_FALSE(c.step([&] { rotater(c.s, 0); })) << sc.what;
    EXPECT_EQ(c.status, 1) << sc.what;
    EXPECT_NE(c.text().find(std::string(sc.message) + "\n"), std::string::npos) << c.text();
  }
}

TEST(MatrixRelations, EvaluationGivesSourceAndNormalVelocity) {
  MatrixCase c = hinged_plate(0.1f, 0.0f, 0.0f, true);
  ASSERT_EQ(c.status, 0) << c.text();
  set_relation_list(c.s.ddpq.p, 5, {{4, 1.0f, 0.2f, 0.0f}, {6, -1.0f, 0.0f, 0.5f}});
  set_relation_list(c.s.ddpq.q, 5, {{2, 0.0f, 1.0f, 0.0f}});
  c.s.tvbc.kpedgp(5) = 6;
  c.s.tvbc.nsedgp(5) = 4;
  set_edge_entry(c.s.ddpq.p, 5, 0.7f, 0.0f, 0.1f);
  c.s.tvbc.kpedgq(5) = 0;
  ASSERT_TRUE(c.step([&] { rotater(c.s, 0); }));
  auto& g = c.s.sing;
  const auto& m = c.s.pointers;
  for (int k = 1; k <= 9; ++k) {
    g.dub1(k) = 0.1f * static_cast<float>(k);
    g.dub2(k) = -0.2f * static_cast<float>(k);
    g.sig1(k) = 9.0f;
    g.sig2(k) = 8.0f;
    for (int ns = 1; ns <= 4; ++ns) {
      g.dub1e(k, ns) = 0.01f * static_cast<float>(k + ns);
      g.dub2e(k, ns) = -0.03f * static_cast<float>(k + ns);
    }
  }
  const auto& a = c.s.pans.ant;
  const auto& cs = c.s.case_;
  for (const int mode : {1, 2}) {
    const R1& dub = mode == 1 ? g.dub1 : g.dub2;
    const R2& dube = mode == 1 ? g.dub1e : g.dub2e;
    ASSERT_TRUE(c.step([&] { rotater(c.s, mode); }));
    float v = m.alit(5);
    for (int j = 1; j <= m.nlit(5); ++j) v = v + m.blit(j, 5) * dub(m.klit(j, 5));
    for (int j = 1; j <= m.nlite(5); ++j) v = v + m.blite(j, 5) * dube(m.klite(j, 5), m.nslite(j, 5));
    const R1& sig = mode == 1 ? g.sig1 : g.sig2;
    EXPECT_EQ(sig(5), v);
    EXPECT_EQ(g.sig(5, mode), v);
    EXPECT_EQ(c.s.bc.vnrm(5), cs.uinf * a(5, 1, 3) + cs.vinf * a(5, 2, 3) + cs.winf * a(5, 3, 3) +
                                  c.s.const_.fourpi * v);
    EXPECT_EQ(sig(4), mode == 1 ? 9.0f : 8.0f) << "no relation panel keeps its source";
  }
  // A free-surface panel whose source is an unknown of the solve (a
  // near-vertical panel in the second solution) keeps the solved source and
  // its normal velocity follows from it; a configuration relation panel
  // with a source unknown (a hinged panel of type 3) takes its relation.
  const float related = g.sig2(5);
  c.s.fsbcwl.ilsig(5, 2) = 1;
  g.sig2(5) = 0.375f;
  ASSERT_TRUE(c.step([&] { rotater(c.s, 2); }));
  EXPECT_EQ(g.sig2(5), related);
  c.s.nets.kpfs = 5;
  g.sig2(5) = 0.375f;
  ASSERT_TRUE(c.step([&] { rotater(c.s, 2); }));
  EXPECT_EQ(g.sig2(5), 0.375f);
  EXPECT_EQ(g.sig(5, 2), 0.375f);
  EXPECT_EQ(c.s.bc.vnrm(5), cs.uinf * a(5, 1, 3) + cs.vinf * a(5, 2, 3) + cs.winf * a(5, 3, 3) +
                                c.s.const_.fourpi * 0.375f);
  c.s.nets.kpfs = 0;
  c.s.fsbcwl.ilsig(5, 2) = 0;
  // Any other mode changes nothing and prints nothing.
  const std::string before = c.out.str();
  const float sig5 = g.sig1(5);
  ASSERT_TRUE(c.step([&] { rotater(c.s, 3); }));
  EXPECT_EQ(c.out.str(), before);
  EXPECT_EQ(g.sig1(5), sig5);
}

// ---------------------------------------------------------------- regen1

float onset_potential(const State& s, int k) {
  const auto& c = s.case_;
  return c.uinf * s.pans.xc(k) + c.vinf * s.pans.yc(k) + c.winf * s.pans.zc(k);
}
float onset_normal(const State& s, int k) {
  const auto& c = s.case_;
  const auto& a = s.pans.ant;
  return c.uinf * a(k, 1, 3) + c.vinf * a(k, 2, 3) + c.winf * a(k, 3, 3);
}

// A plate of type 2 (panels 1 to 4) and one of type 3 (panels 5, 6) in an
// oblique onset flow: panel 1 with a prescribed normal velocity, 2 hinged
// with code 1, 3 with code -1 and its own onset flow, 5 with a prescribed
// potential, 6 of type 3 hinged with code 1.
struct ClassCase {
  MatrixCase c;
  ClassCase()
      : c(deck(), [](State& s) {
          s.transp.ivnrm(2) = 1;
          s.transp.ivnrm(3) = -1;
          s.transp.uinfk(3) = 0.6f;
          s.transp.vinfk(3) = 0.0f;
          s.transp.winfk(3) = 0.8f;
          s.transp.ivnrm(6) = 1;
        }) {}
  static Deck deck() {
    Deck d = deck_of({flat_network(2, "cfg2", 3, 3, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}),
                      flat_network(3, "cfg3", 3, 2, {0, 0, 2}, {1, 0, 0}, {0, 1, 0.5})});
    d.alp = 20.0;
    d.bet = 10.0;
    d.vnormal = {{1, 1, 1, 1, 1, 0.3, 0}};
    d.ptotal = {{2, 1, 1, 1, 1, 0.7}};
    return d;
  }
};

TEST(MatrixRelations, BoundaryValuesOfEachPanelClass) {
  ClassCase cc;
  MatrixCase& c = cc.c;
  ASSERT_EQ(c.status, 0) << c.text();
  ASSERT_TRUE(c.influence());
  ASSERT_TRUE(c.assemble(1));
  const State& s = c.s;
  const auto& bc = s.bc;
  const auto& g = s.sing;
  const float fourpi = s.const_.fourpi;
  ASSERT_EQ(bc.vnrmspec(1), 0.3f);
  EXPECT_EQ(bc.vnrm(1), 0.3f);
  EXPECT_EQ(g.sig(1, 1), (0.3f - onset_normal(s, 1)) / fourpi);
  EXPECT_EQ(bc.vnrm(4), 0.0f);
  EXPECT_EQ(g.sig(4, 1), (0.0f - onset_normal(s, 4)) / fourpi);
  EXPECT_EQ(g.sig(2, 1), s.pointers.alit(2));
  EXPECT_EQ(bc.vnrm(2), onset_normal(s, 2) + fourpi * s.pointers.alit(2));
  const auto& a = s.pans.ant;
  const float vnk = 0.6f * a(3, 1, 3) + 0.0f * a(3, 2, 3) + 0.8f * a(3, 3, 3);
  EXPECT_EQ(g.sig(3, 1), 0.0f - (1.0f / (4.0f * s.const_.pi)) * vnk);
  EXPECT_NEAR(bc.vnrm(3), 0.0f, 1e-6);
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(g.dub(k, 1), 0.0f);
    EXPECT_EQ(bc.ptot(k), onset_potential(s, k));
    EXPECT_EQ(bc.ptotspec(k), onset_potential(s, k));
  }
  ASSERT_EQ(bc.ptotspec(5), 0.7f);
  EXPECT_EQ(bc.ptot(5), 0.7f);
  EXPECT_EQ(g.dub(5, 1), (0.7f - onset_potential(s, 5)) / fourpi);
  EXPECT_EQ(g.sig(5, 1), 0.0f);
  EXPECT_EQ(bc.vnrm(5), onset_normal(s, 5));
  EXPECT_EQ(bc.vnrmspec(5), onset_normal(s, 5));
  EXPECT_EQ(g.sig(6, 1), s.pointers.alit(6));
  EXPECT_EQ(g.dub(6, 1), (bc.ptotspec(6) - onset_potential(s, 6)) / fourpi);
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(g.sig(k, 2), g.sig(k, 1));
    EXPECT_EQ(g.dub(k, 2), g.dub(k, 1));
    for (int ns = 1; ns <= 4; ++ns) EXPECT_EQ(g.dube(k, ns, 1), 0.0f);
  }
}

// Every equation of the system against its definition, summed in double:
// the influences of all body singularities at the panel's control point,
// the relation panels' sources through their relations, known strengths
// on the right-hand side; the equation held in the column of its unknown.
TEST(MatrixRelations, EquationsHoldTheInfluencesOfAllSingularities) {
  ClassCase cc;
  MatrixCase& c = cc.c;
  ASSERT_TRUE(c.influence());
  ASSERT_TRUE(c.assemble(1));
  const State& s = c.s;
  const auto& f = s.fsbcwl;
  const auto& mp = s.pointers;
  const auto& g = s.sing;
  const int n = f.ksing;
  ASSERT_EQ(n, 6);
  for (int kp = 1; kp <= 6; ++kp) {
    const bool type3 = kp >= 5;
    const int e = type3 ? f.ilsig(kp, 1) : f.ildub(kp, 1);
    std::vector<double> row(static_cast<std::size_t>(n + 1), 0.0);
    double rhs = 0;
    for (int j = 1; j <= 6; ++j) {
      if (j <= 4) {
        row[static_cast<std::size_t>(f.ildub(j, 1))] += mp.adub(j, kp);
        rhs -= static_cast<double>(g.sig(j, 1)) * mp.asig(j, kp);
      } else {
        row[static_cast<std::size_t>(f.ilsig(j, 1))] += mp.asig(j, kp);
        rhs -= static_cast<double>(g.dub(j, 1)) * mp.adub(j, kp);
      }
    }
    for (int kk : {2, 6})
      for (int l = 1; l <= mp.nlit(kk); ++l) {
        const int j = mp.klit(l, kk);
        const double t = static_cast<double>(mp.blit(l, kk)) * mp.asig(kk, kp);
        if (f.ildub(j, 1) != 0)
          row[static_cast<std::size_t>(f.ildub(j, 1))] += t;
        else
          rhs -= t * g.dub(j, 1);
      }
    for (int u = 1; u <= n; ++u)
      EXPECT_NEAR(mp.amat(u, e), row[static_cast<std::size_t>(u)], 1e-5) << "equation " << e;
    EXPECT_NEAR(mp.xrhs(e), rhs, 1e-5) << "equation " << e;
  }
  EXPECT_GT(mp.nlit(6), 0) << "the type-3 relation has doublet terms";
}

// A sphere in a uniform stream, one half with doublet unknowns (type 2,
// zero normal velocity), the other with source unknowns (type 3) under the
// exact surface potential 1.5 x: the doublets come out as the perturbation
// potential 0.5 x / 4 pi, the sources as the ones that cancel the onset
// normal flow, -n_x / 4 pi.
TEST(MatrixRelations, SphereWithPrescribedPotentialOnOneHalf) {
  const int ni = 13, nj = 13;
  const double pi = std::numbers::pi;
  const auto half = [&](int ntype, const std::string& name, double phi0) {
    return grid(ntype, name, ni, nj, [=](int i, int j) {
      const double theta = pi * (i - 1) / (ni - 1);
      const double phi = phi0 + pi * (j - 1) / (nj - 1);
      return Point{-std::cos(theta), std::sin(theta) * std::cos(phi), -std::sin(theta) * std::sin(phi)};
    });
  };
  Deck d = deck_of({half(2, "doublets", 0.0), half(3, "sources", pi)});
  const Network& s3 = d.networks[1];
  for (int j = 1; j < nj; ++j)
    for (int i = 1; i < ni; ++i) {
      double x = 0;
      for (const auto& [di, dj] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 1}})
        x += 0.25 * s3.points[static_cast<std::size_t>((j - 1 + dj) * ni + (i - 1 + di))].x;
      d.ptotal.push_back({2, static_cast<double>(i), static_cast<double>(i), static_cast<double>(j),
                          static_cast<double>(j), 1.5 * x});
    }
  MatrixCase c(d);
  ASSERT_EQ(c.status, 0) << c.text();
  ASSERT_TRUE(c.influence() && c.assemble(1) && c.solve()) << c.text();
  const State& s = c.s;
  const int half_panels = (ni - 1) * (nj - 1);
  double dub_err = 0, sig_err = 0;
  for (int k = 1; k <= half_panels; ++k)
    dub_err = std::max(dub_err, std::abs(s.sing.dub1(k) - 0.5 * s.pans.xc(k) / (4 * pi)));
  for (int k = half_panels + 1; k <= 2 * half_panels; ++k) {
    sig_err = std::max(sig_err, std::abs(s.sing.sig1(k) + s.pans.ant(k, 1, 3) / (4 * pi)));
    EXPECT_EQ(s.sing.dub1(k), s.sing.dub(k, 1)) << "a known doublet stays";
  }
  EXPECT_LT(dub_err, 0.015 * 0.5 / (4 * pi));
  EXPECT_LT(sig_err, 0.03 / (4 * pi));
}

}  // namespace
}  // namespace vaskor::test
