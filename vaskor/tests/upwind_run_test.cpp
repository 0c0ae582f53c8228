// The upwndv run: the copy of the central stencils of the free-surface
// panels and of the edge points of every body panel, the seeded and emptied
// upwind stencils, the option lines and run time, and the listings column
// for column on a small grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shared/records.hpp"
#include "upwind_fixture.hpp"

namespace vaskor::test {
namespace {

// A free surface of 5 by 3 panels and a hull plate of 2 by 2 panels, with
// an edge on side 2 of surface panel (3, 2) and of hull panel (1, 1), edge
// points on, so that central lists carry edge entries.
UpwindCase surface_and_hull() {
  return UpwindCase(upwind_deck({flat_surface(6, 4), grid(2, "hull", 3, 3,
                                                          [](int i, int j) {
                                                            return Point{1.0 * i, 1.0 * j, 5.0};
                                                          })}),
                    [](State& s) {
                      s.tvbc.edgpts = 1;
                      for (int k : {8, 16}) {
                        s.tvbc.edgison(k, 2) = 1;
                        s.tvbc.wtsum(k, 2) = 0.5f;
                      }
                    });
}

// The copy and upwind sets hold the lists of the free-surface panels alone.
void expect_free_surface_only(const State& s) {
  for (const StencilSet* st : {&s.ddpqc.p, &s.ddpqc.q, &s.ddpqu.p, &s.ddpqu.q}) {
    EXPECT_EQ(st->ndb.extent(1), s.nets.kpfs);
    EXPECT_EQ(st->kdb.extent(2), s.nets.kpfs);
  }
}

// Entries 1..n of one family pair are equal.
template <class A>
void expect_entries(const A& a, const A& b, int n, int k, const char* what) {
  for (int m = 1; m <= n; ++m)
    EXPECT_EQ(a(m, k), b(m, k)) << what << " entry " << m << " panel " << k;
}

// The point list and the counts, panels and derivative weights of the
// velocity list, edge entries included; with gradients, the x, y, z
// weights of the velocity list too.
void expect_copy(const StencilSet& c, const StencilSet& t, const I1& kp, const I1& ns,
                 const I1& kpt, const I1& nst, bool edgpts, int k, bool gradients) {
  ASSERT_EQ(t.ndd(k), c.ndd(k)) << k;
  ASSERT_EQ(t.ndb(k), c.ndb(k)) << k;
  EXPECT_EQ(kpt(k), kp(k)) << k;
  EXPECT_EQ(nst(k), ns(k)) << k;
  const int e = edgpts && kp(k) != 0 ? 1 : 0;
  const int nd = c.ndd(k) + e;
  const int nb = c.ndb(k) + e;
  expect_entries(c.kdd, t.kdd, nd, k, "kdd");
  expect_entries(c.dd, t.dd, nd, k, "dd");
  expect_entries(c.ddx, t.ddx, nd, k, "ddx");
  expect_entries(c.ddy, t.ddy, nd, k, "ddy");
  expect_entries(c.ddz, t.ddz, nd, k, "ddz");
  expect_entries(c.kdb, t.kdb, nb, k, "kdb");
  expect_entries(c.db, t.db, nb, k, "db");
  if (!gradients) return;
  expect_entries(c.dbx, t.dbx, nb, k, "dbx");
  expect_entries(c.dby, t.dby, nb, k, "dby");
  expect_entries(c.dbz, t.dbz, nb, k, "dbz");
}

const char* const kOptionLines[] = {
    "upwndv: edgpts=         T",   "upwndv: edgcps=         F",    "upwndv: edgcpv=         F",
    "upwndv: allow2pt=         F", "upwndv: allupwind=         F", "upwndv: upvcfg=         F",
    "upwndv: scheme=         F",   "upwndv: cfgupv=   0.00000",
};

// Without upwinding the copy set equals the central set on the free
// surface, the hull panels' edge points are copied, the upwind set is empty
// (its old entries stay behind counts of 0) and every body panel's upwind
// edge point cleared, and the run prints its option lines and run time
// only, even with the listings asked for.
TEST(UpwindRun, WithoutUpwindingTheCopyEqualsTheCentralSet) {
  UpwindCase u = surface_and_hull();
  ASSERT_EQ(u.built, 0) << u.text();
  auto& s = u.s;
  auto& tv = s.tvbc;
  ASSERT_NE(tv.kpedgp(8), 0);
  ASSERT_NE(tv.kpedgp(16), 0);
  s.option.iupvwl = 0;
  s.print.ivls = 1;
  u.flow(1.0f, 1.0f);
  s.ddpqu.p.ndb(8) = 3;
  s.ddpqu.p.kdb(1, 8) = 77;
  ASSERT_EQ(u.run(), 0) << u.text();
  expect_free_surface_only(s);
  for (int k = 1; k <= s.nets.nsing; ++k) {
    for (const I1* a : {&tv.kpedgpu, &tv.nsedgpu, &tv.kpedgqu, &tv.nsedgqu})
      EXPECT_EQ((*a)(k), 0) << k;
    if (k > s.nets.kpfs) {
      EXPECT_EQ(tv.kpedgpc(k), tv.kpedgp(k)) << k;
      EXPECT_EQ(tv.nsedgqc(k), tv.nsedgq(k)) << k;
      continue;
    }
    expect_copy(s.ddpq.p, s.ddpqc.p, tv.kpedgp, tv.nsedgp, tv.kpedgpc, tv.nsedgpc, true, k, true);
    expect_copy(s.ddpq.q, s.ddpqc.q, tv.kpedgq, tv.nsedgq, tv.kpedgqc, tv.nsedgqc, true, k, true);
    for (const I1* a : {&s.ddpqu.p.ndd, &s.ddpqu.p.ndb, &s.ddpqu.q.ndd, &s.ddpqu.q.ndb})
      EXPECT_EQ((*a)(k), 0) << k;
  }
  EXPECT_NE(tv.kpedgpc(16), 0);
  EXPECT_EQ(s.ddpqu.p.kdb(1, 8), 77);
  std::vector<std::string> want(std::begin(kOptionLines), std::end(kOptionLines));
  want.push_back(" upwndv run time = <t>");
  EXPECT_EQ(lines_of(mask_times(u.text())), want);
}

// With upwinding the configuration panels keep their central edge points in
// the copy set and none in the upwind set; the free-surface panels keep the
// copied panels and derivative weights (only their gradient weights are
// composed), and a direction left as seeded keeps what the upwind set held
// behind it.
TEST(UpwindRun, WithUpwindingConfigurationPanelsAreEmptied) {
  UpwindCase u = surface_and_hull();
  ASSERT_EQ(u.built, 0) << u.text();
  auto& s = u.s;
  auto& tv = s.tvbc;
  s.option.iupvwl = 1;
  u.flow(0.0f, 1.0f);  // xsi stencils stay seeded
  const int held = s.ddpq.p.ndd(3) + 2;
  s.ddpqu.p.kdd(held, 3) = 55;
  ASSERT_EQ(u.run(), 0) << u.text();
  expect_free_surface_only(s);
  for (int k = 1; k <= s.nets.nsing; ++k) {
    if (k >= s.nets.kpcfg1) {
      EXPECT_EQ(tv.kpedgpc(k), tv.kpedgp(k)) << k;
      EXPECT_EQ(tv.nsedgpc(k), tv.nsedgp(k)) << k;
      EXPECT_EQ(tv.kpedgqc(k), tv.kpedgq(k)) << k;
      EXPECT_EQ(tv.kpedgpu(k) + tv.nsedgpu(k) + tv.kpedgqu(k) + tv.nsedgqu(k), 0) << k;
      continue;
    }
    expect_copy(s.ddpq.p, s.ddpqc.p, tv.kpedgp, tv.nsedgp, tv.kpedgpc, tv.nsedgpc, true, k, false);
    expect_copy(s.ddpq.q, s.ddpqc.q, tv.kpedgq, tv.nsedgq, tv.kpedgqc, tv.nsedgqc, true, k, false);
    expect_copy(s.ddpq.p, s.ddpqu.p, tv.kpedgp, tv.nsedgp, tv.kpedgpu, tv.nsedgpu, true, k, false);
  }
  EXPECT_NE(tv.kpedgpc(16), 0);
  EXPECT_EQ(s.ddpqu.p.kdd(held, 3), 55);
  EXPECT_EQ(s.nets.kpcfg1, 16);
  const auto lines = lines_of(mask_times(u.text()));
  ASSERT_EQ(lines.size(), 9u) << u.text();
  EXPECT_EQ(lines[8], " upwndv run time = <t>");
}

// Three by two unit panels, flow along +x, edge points on, an edge on side
// 4 of panel 2 with weight 0.5; the central lists of panel 2 are set by
// hand, with room for their edge entries, and it alone has central edge
// points.
TEST(UpwindRun, ListingsColumnForColumn) {
  UpwindCase u(upwind_deck({flat_surface(4, 3)}), [](State& s) { s.term_room = 4; });
  ASSERT_EQ(u.built, 0) << u.text();
  auto& s = u.s;
  auto& tv = s.tvbc;
  s.option.iupvwl = 1;
  s.print.ivls = 1;
  tv.edgpts = 1;
  for (int k = 1; k <= s.nets.nsing; ++k) tv.kpedgp(k) = tv.kpedgq(k) = 0;
  tv.kpedgp(2) = 2;
  tv.nsedgp(2) = 4;
  tv.edgison(2, 4) = 1;
  tv.wtsum(2, 4) = 0.5f;
  auto& p = s.ddpq.p;
  p.ndb(2) = 2;
  p.kdb(1, 2) = 1;
  p.db(1, 2) = -6.0f;
  p.kdb(2, 2) = 3;
  p.db(2, 2) = 6.0f;
  p.db(3, 2) = 1.25f;
  auto& q = s.ddpq.q;
  q.ndb(2) = 1;
  q.kdb(1, 2) = 5;
  q.db(1, 2) = 2.5f;
  q.db(2, 2) = 0.75f;
  u.flow(1.0f, 0.0f);
  ASSERT_EQ(u.run(), 0) << u.text();

  std::vector<std::string> want(std::begin(kOptionLines), std::end(kOptionLines));
  const std::vector<std::string> initial = {
      "",
      "upwndv initial output: panels with nonzero kpedgp",
      "       k      ubar nvlpan4  edgison4 nvlpan2  edgison2  kpedgp",
      "       2   1.00000       1         T       3         F       2",
      "",
      "upwndv initial output: panels with nonzero kpedgq",
      "       k      wbar nvlpan1  edgison1 nvlpan3  edgison3  kpedgq",
  };
  want.insert(want.end(), initial.begin(), initial.end());
  struct Set {
    std::string suffix, p_heading, q_heading, q_edge;
  };
  // Without a zeta edge point no edge entry is copied: the copy and upwind
  // edge rows show what those sets held there.
  const Set sets[] = {
      {"", "      kdbp       dbp", "      kdbq       dbq", "         0   0.75000"},
      {"c", "     kdbpc      dbpc", "     kdbqc      dbqc", "         0   0.00000"},
      {"u", "     kdbpu      dbpu", "     kdbqu      dbqu", "         0   0.00000"}};
  for (const auto& set : sets) {
    const std::vector<std::string> block = {"initial kpedgp" + set.suffix + "(k)=    2",
                                            "initial ndbp" + set.suffix + "(k)=    2",
                                            set.p_heading,
                                            "         1  -6.00000",
                                            "         3   6.00000",
                                            "         2   1.25000"};
    want.insert(want.end(), block.begin(), block.end());
  }
  for (const auto& set : sets) {
    const std::vector<std::string> block = {"initial kpedgq" + set.suffix + "(k)=    0",
                                            "initial ndbq" + set.suffix + "(k)=    1",
                                            set.q_heading, "         5   2.50000", set.q_edge};
    want.insert(want.end(), block.begin(), block.end());
  }
  // Panel 2: k and panel 1 at -1, the edge at -1/2: 0.5 (1, -1) + 0.5 (2, -2)
  // and the edge slot 0.5 (-2). Panel 3 meets the edge on its upstream walk
  // at -3/2: 0.5 (1.5, -2, 0.5) + 0.5 (5/3, -3) and the edge slot 0.5 (4/3).
  const std::vector<std::string> results = {
      "final ndbpu(k)=    2", "     kdbpu      dbpu", "         2  18.84956",
      "         1  -6.28319", "         2 -12.56637", "final ndbpu(k)=    3",
      "     kdbpu      dbpu", "         3  19.89675", "         2 -31.41593",
      "         1   3.14159", "         2   8.37758",
  };
  want.insert(want.end(), results.begin(), results.end());
  for (const char* stage : {"interim", "final"}) {
    const std::string st = stage;
    const std::vector<std::string> table = {
        "",
        "upwndv " + st + " output: panels with nonzero kpedgp/kpedgpc/kpedgpu",
        "       k      ubar nvlpan4  edgison4 nvlpan2  edgison2  kpedgp kpedgpc kpedgpu",
        "       2   1.00000       1         T       3         F       2       2       2",
        "       3   1.00000       2         F       0         F       0       0       2",
        "",
        "upwndv " + st + " output: panels with nonzero kpedgq/kpedgqc/kpedgqu",
        "       k      wbar nvlpan1  edgison1 nvlpan3  edgison3  kpedgq kpedgqc kpedgqu",
    };
    want.insert(want.end(), table.begin(), table.end());
  }
  want.push_back(" upwndv run time = <t>");
  EXPECT_EQ(lines_of(mask_times(u.text())), want);
}

// Copying without edge points: the edge points are still copied, the entry
// behind the counts is not.
TEST(UpwindRun, WithoutEdgePointsNoEdgeEntryIsCopied) {
  UpwindCase u = surface_and_hull();
  ASSERT_EQ(u.built, 0) << u.text();
  auto& s = u.s;
  auto& tv = s.tvbc;
  const int k = 8;
  ASSERT_EQ(tv.kpedgp(k), k);
  const int m = s.ddpq.p.ndb(k) + 1;
  ASSERT_NE(s.ddpq.p.db(m, k), 0.0f);
  tv.edgpts = 0;
  s.option.iupvwl = 0;
  ASSERT_EQ(u.run(), 0) << u.text();
  EXPECT_EQ(tv.kpedgpc(k), k);
  EXPECT_EQ(tv.nsedgpc(k), 2);
  EXPECT_EQ(s.ddpqc.p.db(m, k), 0.0f);
  EXPECT_EQ(s.ddpqc.p.dd(s.ddpq.p.ndd(k) + 1, k), 0.0f);
}

// The initial listing of a hull panel with a central edge point: the copy
// block repeats its central list, which the copy set does not hold for it,
// and the upwind block is empty, its edge slot a zero.
TEST(UpwindRun, ListingOfAHullPanel) {
  UpwindCase u = surface_and_hull();
  ASSERT_EQ(u.built, 0) << u.text();
  auto& s = u.s;
  const int k = 16;
  ASSERT_GT(k, s.nets.kpfs);
  ASSERT_EQ(s.tvbc.kpedgp(k), k);
  s.option.iupvwl = 1;
  s.print.ivls = 1;
  u.flow(1.0f, 0.0f);
  ASSERT_EQ(u.run(), 0) << u.text();
  const auto lines = lines_of(u.text());
  const auto at = std::find(lines.begin(), lines.end(), "initial kpedgp(k)=   16");
  ASSERT_NE(at, lines.end()) << u.text();
  const auto& c = s.ddpq.p;
  const auto row = [](int panel, float w) {
    std::string r = shared::fmt("(i10,f10.5)", panel, w);
    r.pop_back();  // the record's newline
    return r;
  };
  std::vector<std::string> rows;
  for (int m = 1; m <= c.ndb(k); ++m) rows.push_back(row(c.kdb(m, k), c.db(m, k)));
  rows.push_back(row(k, c.db(c.ndb(k) + 1, k)));
  std::string count = shared::fmt("(a,i5)", "(k)=", c.ndb(k));
  count.pop_back();
  std::vector<std::string> want = {"initial kpedgp(k)=   16", "initial ndbp" + count,
                                   "      kdbp       dbp"};
  want.insert(want.end(), rows.begin(), rows.end());
  want.insert(want.end(), {"initial kpedgpc(k)=   16", "initial ndbpc" + count,
                           "     kdbpc      dbpc"});
  want.insert(want.end(), rows.begin(), rows.end());
  want.insert(want.end(), {"initial kpedgpu(k)=    0", "initial ndbpu(k)=    0",
                           "     kdbpu      dbpu", "         0   0.00000"});
  ASSERT_GE(lines.end() - at, static_cast<std::ptrdiff_t>(want.size()));
  EXPECT_EQ(std::vector<std::string>(at, at + static_cast<std::ptrdiff_t>(want.size())), want);
}

// In a whole run with a free surface, after the first solution: the
// option lines, the empty listings of a surface without edges and the run
// time, once.
TEST(UpwindRun, InAWholeRun) {
  Deck d = upwind_deck({flat_surface(6, 4), grid(2, "hull", 4, 4, [](int i, int j) {
                          return Point{1.0 * i, 1.0 + 0.5 * j, 2.0 + 0.3 * i};
                        })});
  d.iupvwl = 1;
  d.ivls = 1;
  TempDir dir;
  const CaseResult r = run_in_process(d.text(), dir);
  ASSERT_EQ(r.status, 0) << r.output;
  const auto lines = lines_of(mask_times(r.output));
  const auto first = std::find(lines.begin(), lines.end(), "upwndv: edgpts=         F");
  ASSERT_NE(first, lines.end()) << r.output;
  std::vector<std::string> want(std::begin(kOptionLines), std::end(kOptionLines));
  want[0] = "upwndv: edgpts=         F";
  for (const char* stage : {"initial", "interim", "final"}) {
    const std::string st = stage;
    const bool initial = st == "initial";
    const std::vector<std::string> table = {
        "",
        "upwndv " + st + " output: panels with nonzero kpedgp" +
            (initial ? "" : "/kpedgpc/kpedgpu"),
        "       k      ubar nvlpan4  edgison4 nvlpan2  edgison2  kpedgp" +
            std::string(initial ? "" : " kpedgpc kpedgpu"),
        "",
        "upwndv " + st + " output: panels with nonzero kpedgq" +
            (initial ? "" : "/kpedgqc/kpedgqu"),
        "       k      wbar nvlpan1  edgison1 nvlpan3  edgison3  kpedgq" +
            std::string(initial ? "" : " kpedgqc kpedgqu"),
    };
    want.insert(want.end(), table.begin(), table.end());
  }
  want.push_back(" upwndv run time = <t>");
  ASSERT_GE(lines.end() - first, static_cast<std::ptrdiff_t>(want.size()));
  EXPECT_EQ(std::vector<std::string>(first, first + static_cast<std::ptrdiff_t>(want.size())),
            want);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), " upwndv run time = <t>"), 1);
}

}  // namespace
}  // namespace vaskor::test
