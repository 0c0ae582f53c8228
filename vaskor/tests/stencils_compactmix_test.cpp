// The mixed central and upwind stencils of the free-surface panels: lists
// tidied, copied and upwind terms mixed in with the weight 0 (new panels
// appended with zero coefficients, an edge point taken over), the
// solution-1 velocity recomputed, and the stops of a list that cannot grow
// or whose edge points disagree.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "stencils/stencils.hpp"
#include "stencils_fixture.hpp"

namespace vaskor::test {
namespace {

struct MixTerm {
  int panel;
  float x;  // y and z are 2x and 3x
};

// Sets the list of panel k: its terms and, with edge > 0, the edge entry
// (coefficient edge) of edge point (k, 2).
void set_mix_list(StencilSet& st, I1& kpedg, I1& nsedg, int k, const std::vector<MixTerm>& terms,
                  float edge = 0) {
  st.ndb(k) = static_cast<int>(terms.size());
  int m = 0;
  for (const MixTerm& t : terms) {
    ++m;
    st.kdb(m, k) = t.panel;
    st.dbx(m, k) = t.x;
    st.dby(m, k) = 2 * t.x;
    st.dbz(m, k) = 3 * t.x;
  }
  kpedg(k) = edge > 0 ? k : 0;
  nsedg(k) = edge > 0 ? 2 : 0;
  if (edge > 0) {
    st.dbx(m + 1, k) = edge;
    st.dby(m + 1, k) = 2 * edge;
    st.dbz(m + 1, k) = 3 * edge;
  }
}

std::vector<MixTerm> list_of(const StencilSet& st, int k, int extra = 0) {
  std::vector<MixTerm> v;
  for (int m = 1; m <= st.ndb(k) + extra; ++m) {
    v.push_back({st.kdb(m, k), st.dbx(m, k)});
    EXPECT_EQ(st.dby(m, k), 2 * st.dbx(m, k));
    EXPECT_EQ(st.dbz(m, k), 3 * st.dbx(m, k));
  }
  return v;
}

struct MixCase : StencilCase {
  int k, a, b, c, d;
  MixCase() : StencilCase(stencil_deck({grid(1, "fs", 5, 4, [](int i, int j) {
                return Point{1.0 * i, 0.0, 1.0 * j};
              })})) {
    s.term_room = 39;  // the mixed lists grow into the room of the capacity
    EXPECT_EQ(build(), 0) << text();
    k = panel(1, 2, 2);
    a = k - 1;
    b = k + 1;
    c = panel(1, 1, 1);
    d = panel(1, 4, 3);
    s.tvbc.edgpts = 1;
    out.str("");
  }
  int mix() {
    try {
      stencils::compactmix(s);
    } catch (const shared::Stop& stop) {
      return stop.status;
    }
    return 0;
  }
};

TEST(StencilsCompactmix, TidiesMixesAndRecomputesTheVelocity) {
  MixCase m;
  auto& s = m.s;
  auto& tv = s.tvbc;
  const int k = m.k;
  set_mix_list(s.ddpq.p, tv.kpedgp, tv.nsedgp, k, {{k, 1}, {m.a, 2}, {k, 3}, {m.b, 4}, {m.a, 5}}, 10);
  set_mix_list(s.ddpqc.p, tv.kpedgpc, tv.nsedgpc, k, {{k, 6}, {m.c, 7}}, 8);
  set_mix_list(s.ddpqu.p, tv.kpedgpu, tv.nsedgpu, k, {{m.d, 9}});
  set_mix_list(s.ddpq.q, tv.kpedgq, tv.nsedgq, k, {{k, 0.5f}});
  // The copy of the q list names the edge of side 2 that the central q
  // list lacks: the central list takes the edge point over.
  set_mix_list(s.ddpqc.q, tv.kpedgqc, tv.nsedgqc, k, {{k, 0.25f}}, 4);
  for (int p = 1; p <= s.nets.nsing; ++p) s.sing.dub1(p) = 0.0f;
  s.sing.dub1(m.a) = 1.0f;
  s.sing.dub1(m.b) = 2.0f;
  s.sing.dub1(m.c) = 5.0f;
  s.sing.dub1(m.d) = 5.0f;
  s.sing.dub1e(k, 2) = 0.5f;
  s.sing.sig1(k) = 0.0f;
  ASSERT_EQ(m.mix(), 0) << m.text();

  const auto p = list_of(s.ddpq.p, k, 1);
  const std::vector<MixTerm> want = {{k, 4}, {m.a, 7}, {m.b, 4}, {m.c, 0}, {m.d, 0}, {0, 10}};
  ASSERT_EQ(s.ddpq.p.ndb(k), 5);
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(p[i].x, want[i].x) << i;
    if (want[i].panel == 0) continue;  // the edge entry names no panel
    EXPECT_EQ(p[i].panel, want[i].panel) << i;
  }
  EXPECT_EQ(s.ddpqc.p.ndb(k), 2);
  EXPECT_EQ(s.ddpq.q.ndb(k), 1);
  EXPECT_EQ(tv.kpedgq(k), k);
  EXPECT_EQ(tv.nsedgq(k), 2);
  EXPECT_EQ(s.ddpq.q.dbx(2, k), 0.0f);

  // u = onset + 7 dub(a) + 4 dub(b) + 10 dube(k, 2); v and w twice and
  // three times the sums.
  const auto& t = s.transp;
  EXPECT_FLOAT_EQ(s.pqnvel.u1u(k), t.uinfk(k) + 20.0f);
  EXPECT_FLOAT_EQ(s.pqnvel.v1u(k), t.vinfk(k) + 40.0f);
  EXPECT_FLOAT_EQ(s.pqnvel.w1u(k), t.winfk(k) + 60.0f);
  const auto& pn = s.pans;
  EXPECT_FLOAT_EQ(s.vel.ubar(k), s.pqnvel.u1u(k) * pn.xsix(k) + s.pqnvel.v1u(k) * pn.xsiy(k) +
                                     s.pqnvel.w1u(k) * pn.xsiz(k));
}

struct MixStopCase {
  const char* name;
  int ndbmax;
  std::function<void(MixCase&)> setup;
  const char* message;
};

TEST(StencilsCompactmix, StopsOnAFullListOrDisagreeingEdgePoints) {
  const MixStopCase cases[] = {
      {"central list full", 3,
       [](MixCase& m) {
         auto& tv = m.s.tvbc;
         set_mix_list(m.s.ddpq.p, tv.kpedgp, tv.nsedgp, m.k, {{m.k, 1}, {m.a, 1}, {m.b, 1}});
         set_mix_list(m.s.ddpqc.p, tv.kpedgpc, tv.nsedgpc, m.k, {{m.c, 1}});
       },
       "error expanding mixed central p velocity stencil"},
      {"no room beside the edge entry", 4,
       [](MixCase& m) {
         auto& tv = m.s.tvbc;
         set_mix_list(m.s.ddpq.p, tv.kpedgp, tv.nsedgp, m.k, {{m.k, 1}, {m.a, 1}, {m.b, 1}}, 1);
         set_mix_list(m.s.ddpqu.p, tv.kpedgpu, tv.nsedgpu, m.k, {{m.c, 1}});
       },
       "error expanding mixed upwind p velocity stencil"},
      {"no room for the copied edge entry", 3,
       [](MixCase& m) {
         auto& tv = m.s.tvbc;
         set_mix_list(m.s.ddpq.q, tv.kpedgq, tv.nsedgq, m.k, {{m.k, 1}, {m.a, 1}, {m.b, 1}});
         set_mix_list(m.s.ddpqc.q, tv.kpedgqc, tv.nsedgqc, m.k, {{m.k, 1}}, 1);
       },
       "error expanding mixed central q velocity stencil"},
      {"edge points of different panels", 39,
       [](MixCase& m) {
         auto& tv = m.s.tvbc;
         set_mix_list(m.s.ddpq.q, tv.kpedgq, tv.nsedgq, m.k, {{m.k, 1}}, 1);
         set_mix_list(m.s.ddpqu.q, tv.kpedgqu, tv.nsedgqu, m.k, {{m.k, 1}}, 1);
         tv.kpedgqu(m.k) = m.a;
       },
       "error constructing mixed upwind q velocity stencil"},
  };
  for (const auto& c : cases) {
    MixCase m;
    m.s.ddpq.ndbmax = c.ndbmax;
    c.setup(m);
    EXPECT_EQ(m.mix(), 1) << c.name;
    EXPECT_EQ(m.text(), std::string(c.message) + "\n") << c.name;
  }
}

}  // namespace
}  // namespace vaskor::test
