// Flow-aligned composition of the copied central and the upwind velocity
// lists of a free-surface panel, on hand-filled lists of a flat panel whose
// xsi line runs along x and zeta line along z.
#include <gtest/gtest.h>

#include <cmath>

#include "freesurface/upwind_stages.hpp"
#include "upwind_fixture.hpp"

namespace vaskor::test {
namespace {

struct G {
  float x, y, z;
};

// One entry with gradient weights g in each of the four lists of panel k:
// copy xsi, upwind xsi, copy zeta, upwind zeta.
void one_entry_each(State& s, int k, G g) {
  for (StencilSet* st : {&s.ddpqc.p, &s.ddpqu.p, &s.ddpqc.q, &s.ddpqu.q}) {
    st->ndb(k) = 1;
    st->kdb(1, k) = k;
    st->db(1, k) = 99.0f;  // not read: t comes from the gradient weights
    st->dbx(1, k) = g.x;
    st->dby(1, k) = g.y;
    st->dbz(1, k) = g.z;
  }
}

void expect_g(const StencilSet& st, int m, int k, G want, const char* what) {
  EXPECT_NEAR(st.dbx(m, k), want.x, 1e-6) << what;
  EXPECT_NEAR(st.dby(m, k), want.y, 1e-6) << what;
  EXPECT_NEAR(st.dbz(m, k), want.z, 1e-6) << what;
  EXPECT_EQ(st.db(m, k), 99.0f) << what << ": derivative weight unchanged";
}

struct FlowCase {
  float ubar, wbar;
  G copy_p, up_p, copy_q, up_q;  // results for gradient weights (2, 3, -1)
};

// With G_xsi = x and G_zeta = z, t is the x part of the entry in the xsi
// lists (2) and the z part in the zeta lists (-1). Flow along +x or -x:
// the upwind xsi list keeps t G_xsi and the copied zeta list t G_zeta, the
// other two vanish. Flow at 45 degrees: s = (1, 0, 1)/sqrt2, n = (-1, 0, 1)/sqrt2,
// alpha = beta = delta = 1/sqrt2, gamma = -1/sqrt2.
TEST(UpwindCompose, StreamwiseFromUpwindAndCrossStreamFromCentral) {
  const float h = 0.5f;
  const FlowCase cases[] = {
      {1.0f, 0.0f, {0, 0, 0}, {2, 0, 0}, {0, 0, -1}, {0, 0, 0}},
      {-1.0f, 0.0f, {0, 0, 0}, {2, 0, 0}, {0, 0, -1}, {0, 0, 0}},
      {1.0f, 1.0f, {2 * h, 0, -2 * h}, {2 * h, 0, 2 * h}, {h, 0, -h}, {-h, 0, -h}},
      {-1.0f, -1.0f, {2 * h, 0, -2 * h}, {2 * h, 0, 2 * h}, {h, 0, -h}, {-h, 0, -h}},
  };
  for (const auto& fc : cases) {
    UpwindCase u(upwind_deck({flat_surface(4, 4)}));
    ASSERT_EQ(u.built, 0);
    const int k = u.panel(1, 2, 2);
    u.flow(fc.ubar, fc.wbar);
    one_entry_each(u.s, k, {2.0f, 3.0f, -1.0f});
    freesurface::upwind_compose(u.s, k);
    expect_g(u.s.ddpqc.p, 1, k, fc.copy_p, "copy xsi");
    expect_g(u.s.ddpqu.p, 1, k, fc.up_p, "upwind xsi");
    expect_g(u.s.ddpqc.q, 1, k, fc.copy_q, "copy zeta");
    expect_g(u.s.ddpqu.q, 1, k, fc.up_q, "upwind zeta");
  }
}

// Edge entries behind the counts are rewritten only when edge points are on
// and the list has an edge point.
TEST(UpwindCompose, EdgeEntriesOnlyWithEdgePoints) {
  for (bool edgpts : {false, true}) {
    UpwindCase u(upwind_deck({flat_surface(4, 4)}));
    ASSERT_EQ(u.built, 0);
    auto& s = u.s;
    const int k = u.panel(1, 2, 2);
    u.flow(1.0f, 0.0f);
    one_entry_each(s, k, {2.0f, 3.0f, -1.0f});
    s.tvbc.edgpts = edgpts;
    s.tvbc.kpedgpc(k) = k;  // the copy xsi list has an edge point
    s.ddpqc.p.dbx(2, k) = 5.0f;
    s.ddpqc.p.dby(2, k) = 1.0f;
    s.ddpqu.p.dbx(2, k) = 7.0f;  // the upwind xsi list has none
    freesurface::upwind_compose(s, k);
    EXPECT_EQ(s.ddpqc.p.dbx(2, k), edgpts ? 0.0f : 5.0f);
    EXPECT_EQ(s.ddpqc.p.dby(2, k), edgpts ? 0.0f : 1.0f);
    EXPECT_EQ(s.ddpqu.p.dbx(2, k), 7.0f);
  }
}

// A panel with nothing to rewrite is left alone, even where its geometry
// would not allow a composition.
TEST(UpwindCompose, EmptyListsChangeNothing) {
  UpwindCase u(upwind_deck({flat_surface(4, 4)}));
  ASSERT_EQ(u.built, 0);
  auto& s = u.s;
  const int k = u.panel(1, 2, 2);
  for (StencilSet* st : {&s.ddpqc.p, &s.ddpqu.p, &s.ddpqc.q, &s.ddpqu.q}) {
    st->ndb(k) = 0;
    st->dbx(1, k) = 4.0f;
  }
  s.pans.xsix(k) = s.pans.xsiy(k) = s.pans.xsiz(k) = 0.0f;
  freesurface::upwind_compose(s, k);
  EXPECT_EQ(s.ddpqc.p.dbx(1, k), 4.0f);
  EXPECT_EQ(s.ddpqu.q.dbx(1, k), 4.0f);
}

}  // namespace
}  // namespace vaskor::test
