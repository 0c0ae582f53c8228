// The edge groups of card 29 on a small hand-made case: a hull of 5 by 4
// points (bottom centreline at x = 0, 3, 6, 9, 12), a free surface of 5 by
// 3, and a flat-plate keel of 5 by 3 points whose junction data are filled
// by hand. The groups are held against values worked out by hand from the
// plate's stencil (1.5 on the first panel row, -0.5 on the second; 0.75,
// -0.25 for each of the two segments at an inner root point).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "solver_files/solver_input/kinds.hpp"
#include "solver_input_fixture.hpp"
#include "support/temp_dir.hpp"

namespace tornev {
namespace {

using solver_input::netnum;
using test::Config;
using test::HandCase;
using test::ints;
using test::Parsed;

std::string foil(int n, int i, int j, float w) {
  char b[16];
  std::snprintf(b, sizeof b, "%10.6f", static_cast<double>(w));
  return ints({n, i, j}) + b;
}
std::string wake(int n, float w) {
  char b[16];
  std::snprintf(b, sizeof b, "%10.5f", static_cast<double>(w));
  return ints({n, 1}) + b;
}
std::string row(int index, float a, float b, float c, float d) {
  char s[64];
  std::snprintf(s, sizeof s, "%10d%10.5f%10.5f%10.5f%10.5f", index, static_cast<double>(a), static_cast<double>(b),
                static_cast<double>(c), static_cast<double>(d));
  return s;
}

struct Group {
  std::string edge, nabor;
  std::vector<std::string> foil, wakes;
};

void expect_groups(const Parsed& p, const std::vector<Group>& want, const std::string& what) {
  ASSERT_EQ(p.groups.size(), want.size()) << what;
  for (std::size_t g = 0; g < want.size(); ++g) {
    EXPECT_EQ(p.groups[g].edge, want[g].edge) << what << " group " << g + 1;
    EXPECT_EQ(p.groups[g].nabor, want[g].nabor) << what << " group " << g + 1;
    EXPECT_EQ(p.groups[g].foil, want[g].foil) << what << " group " << g + 1;
    EXPECT_EQ(p.groups[g].wakes, want[g].wakes) << what << " group " << g + 1;
  }
}

// The zone tables printed after a progress line.
std::vector<std::string> table(const std::string& printed, const std::string& progress) {
  std::vector<std::string> rows;
  const auto lines = shared::testing::lines_of(printed);
  auto it = std::find(lines.begin(), lines.end(), progress);
  if (it == lines.end()) return rows;
  for (++it; it != lines.end() && it->find(" for ") == std::string::npos; ++it) rows.push_back(*it);
  return rows;
}

// The small case: forward rudder (on no zone, in line with the keel unless
// a cant difference is given) and keel.
struct Small {
  HandCase h;

  explicit Small(int nside, bool frkl = true, float dcant1 = 0.0f, int jokl = 3) : h(config(nside, frkl, jokl)) {
    h.derive_junctions = false;
    h.t.rcants.dcant(1) = dcant1;
    for (int k = 1; k <= 18; ++k) h.t.itopol(k) = 0, h.t.rtopol(k) = -1.0f;
    plate(1.5f, 7.5f);
    // Every list off the root, every projection nowhere, until set.
    for (int side = 1; side <= 2; ++side) {
      for (Pointer p : {ptr::msgklhf, ptr::msgklha}) fill(p.side(side), 4, -1.0f);
      fill(ptr::msgklhb.side(side), 5, -1.0f);
      for (Pointer p : {ptr::muprjklhl, ptr::mvprjklhl, ptr::muprjklfs, ptr::mvprjklfs}) fill(p.side(side), 5, -1.0f);
    }
  }

  static Config config(int nside, bool frkl, int jokl) {
    Config c = test::bare();
    c.nside = nside;
    c.surf = c.hull = c.frud = c.keel = true;
    c.frkl = frkl;
    c.iohl = 5, c.johl = 4, c.iofs = 5, c.jofs = 3;
    c.iokl = 5, c.jokl = jokl, c.iofr = 5, c.jofr = 4;
    c.xlboat = 12.0f;
    return c;
  }

  void fill(Slot s, int n, float v) {
    auto a = h.t.reals(s, n);
    for (int k = 1; k <= n; ++k) a(k) = v;
  }
  void set(Slot s, std::initializer_list<float> v) {
    auto a = h.t.reals(s, static_cast<int>(v.size()));
    int k = 1;
    for (float x : v) a(k++) = x;
  }

  // A flat plate in the centreplane from its root on the bottom (y = 0.6)
  // down, leading edge at xle.
  void plate(float xle, float xte) {
    const int jo = h.t.isizes.jokl;
    for (int side = 1; side <= 2; ++side) {
      auto x = h.t.reals(ptr::mxkl.side(side), 5, jo), y = h.t.reals(ptr::mykl.side(side), 5, jo),
           z = h.t.reals(ptr::mzkl.side(side), 5, jo);
      for (int j = 1; j <= jo; ++j)
        for (int i = 1; i <= 5; ++i) {
          x(i, j) = xle + (xte - xle) * static_cast<float>(i - 1) / 4.0f;
          y(i, j) = 0.6f + 0.5f * static_cast<float>(j - 1);
          z(i, j) = 0.0f;
        }
    }
  }

  // The keel's root along the bottom: its ends on the bottom, the
  // boundary points' root stations and the stations' columns on the hull.
  void bottom(int ijle, float rjle, int ijte, float rjte, std::initializer_list<float> list,
              std::initializer_list<float> u) {
    h.t.itopol(ihlbotklle) = ijle, h.t.rtopol(uhlbotklle) = rjle;
    h.t.itopol(ihlbotklte) = ijte, h.t.rtopol(uhlbotklte) = rjte;
    for (int side = 1; side <= 2; ++side) {
      set(ptr::msgklhb.side(side), list);
      set(ptr::muprjklhl.side(side), u);
    }
  }

  // The plate from x = 1.5 to 7.5 with its leading edge half way along
  // bottom edge 1 (x 0 to 3) and its trailing edge half way along edge 3
  // (x 6 to 9): bottom points 2 and 3 at stations 2 and 4.
  void along_the_bottom() { bottom(1, 1.5f, 4, 3.5f, {-1, 2, 4, -1, -1}, {1.5f, 2, 2.5f, 3, 3.5f}); }

  Parsed write() {
    const std::string file = h.write();
    EXPECT_FALSE(h.failed()) << h.printed();
    return test::parse(file);
  }

  int n(int slot) const { return netnum(h.t, slot); }
};

// Port groups, then starboard groups, of the root along the bottom without
// the jump: the leading-edge edge, an inner edge, the trailing-edge edge.
TEST(RootEdgeGroups, AlongTheBottomWithoutTheJump) {
  Small s(2);
  s.along_the_bottom();
  const Parsed p = s.write();
  const int hp = s.n(113), hs = s.n(114), k = s.n(116), fw = s.n(128), kw = s.n(130);
  const std::string none = ints({0, 0, 0, 0});
  expect_groups(
      p,
      {
          // port: the leading edge's edge (port column iohl - 1 = 4), its
          // starboard panel across; the in-line forward rudder's wake.
          {ints({hp, 4, 3, 3}), ints({hs, 1, 3, 3}),
           {foil(k, 3, 1, 0.1875f), foil(k, 4, 1, 0.375f), foil(k, 5, 1, 0.1875f), foil(k, 3, 2, -0.0625f),
            foil(k, 4, 2, -0.125f), foil(k, 5, 2, -0.0625f)},
           {wake(-fw, 1.0f)}},
          // an inner edge: no neighbour, the full weights, no wake.
          {ints({hp, 3, 3, 3}), none,
           {foil(k, 1, 1, 0.1875f), foil(k, 2, 1, 0.5625f), foil(k, 3, 1, 0.5625f), foil(k, 4, 1, 0.1875f),
            foil(k, 5, 1, 0.0f), foil(k, 1, 2, -0.0625f), foil(k, 2, 2, -0.1875f), foil(k, 3, 2, -0.1875f),
            foil(k, 4, 2, -0.0625f), foil(k, 5, 2, 0.0f)},
           {}},
          // the trailing edge's edge: the port trailing-edge point's
          // extrapolated stencil; the keel's own wake.
          {ints({hp, 2, 3, 3}), ints({hs, 3, 3, 3}),
           {foil(k, 1, 1, 0.75f), foil(k, 2, 1, 0.0f), foil(k, 3, 1, 0.0f), foil(k, 1, 2, -0.25f),
            foil(k, 2, 2, 0.0f), foil(k, 3, 2, 0.0f)},
           {wake(-kw, 1.0f)}},
          // starboard: the same edges, records traded, the wakes positive.
          {ints({hs, 1, 3, 3}), ints({hp, 4, 3, 3}),
           {foil(k, 4, 1, 0.1875f), foil(k, 5, 1, 0.375f), foil(k, 6, 1, 0.1875f), foil(k, 7, 1, 0.0f),
            foil(k, 4, 2, -0.0625f), foil(k, 5, 2, -0.125f), foil(k, 6, 2, -0.0625f), foil(k, 7, 2, 0.0f)},
           {wake(fw, 1.0f)}},
          {ints({hs, 2, 3, 3}), none,
           {foil(k, 5, 1, 0.1875f), foil(k, 6, 1, 0.5625f), foil(k, 7, 1, 0.5625f), foil(k, 8, 1, 0.1875f),
            foil(k, 5, 2, -0.0625f), foil(k, 6, 2, -0.1875f), foil(k, 7, 2, -0.1875f), foil(k, 8, 2, -0.0625f)},
           {}},
          {ints({hs, 3, 3, 3}), ints({hp, 2, 3, 3}),
           {foil(k, 7, 1, 0.0f), foil(k, 8, 1, 0.75f), foil(k, 7, 2, 0.0f), foil(k, 8, 2, -0.25f)},
           {wake(kw, 1.0f)}},
      },
      "jump 0");
  // The tables: zone 3 prints iohl - ii on the port side, ii on the
  // starboard side; the last column is the sum of the three before it
  // (the leading edge's wake takes (0.5 + 1.0e-6)/(0.5 + 2.0e-6) of what
  // the foil leaves).
  const std::string heading = "   iihlbot    xlamle    xlamte     wtsum     total";
  const float w = (0.5f + 1.0e-6f) / (0.5f + 2.0e-6f);
  EXPECT_EQ(table(s.h.printed(), "tofoilport for keel:"),
            (std::vector<std::string>{heading, row(4, 0.5f * w, 0, 0.5f, 0.5f + 0.5f * w), row(3, 0, 0, 1, 1),
                                      row(2, 0, 0.5f * w, 0.5f, 0.5f + 0.5f * w)}));
  EXPECT_EQ(table(s.h.printed(), "tofoilstar for keel:"),
            (std::vector<std::string>{heading, row(1, 0.5f * w, 0, 0.5f, 0.5f + 0.5f * w), row(2, 0, 0, 1, 1),
                                      row(3, 0, 0.5f * w, 0.5f, 0.5f + 0.5f * w)}));
}

// With the whole jump every edge names its neighbour, every marked foil
// panel is written at 0.000000, and the wakes take the edge by the
// overlap and the mean chordwise load: (1 - fmean)(lamb - lama) + lama
// for the upstream wake, the rest for the foil's own. Over x 0..3 the
// overlap is lama 0.5, chord 0 .. 0.25 (fmean 0.413497); over 3..6 the
// whole edge, 0.25 .. 0.75 (0.804499); over 6..9, lamb 0.5, 0.75 .. 1
// (0.977506). The port wake records carry the same weights, negated
// networks. A jump option 2 whose panels exceed frac·chord is the same.
TEST(RootEdgeGroups, TheWholeJumpAndAJumpCappedAtOne) {
  for (int jump : {1, 2}) {
    Small s(2);
    s.along_the_bottom();
    s.h.t.foilopts.jumpkl = jump;
    s.h.t.foilopts.frackl = 1.0e-3f;
    const Parsed p = s.write();
    const int hp = s.n(113), hs = s.n(114), fw = s.n(128), kw = s.n(130);
    ASSERT_EQ(p.groups.size(), 6u) << jump;
    const float le[3] = {0.793252f, 0.195501f, 0.011247f}, te[3] = {0.206748f, 0.804499f, 0.988753f};
    for (int g = 0; g < 3; ++g) {
      const Parsed::Group &port = p.groups[static_cast<std::size_t>(g)], &star = p.groups[static_cast<std::size_t>(g + 3)];
      EXPECT_EQ(port.nabor, ints({hs, g + 1, 3, 3})) << jump << " " << g;
      EXPECT_EQ(star.nabor, ints({hp, 4 - g, 3, 3})) << jump << " " << g;
      for (const std::string& r : port.foil) EXPECT_EQ(r.substr(15), "  0.000000") << r;
      for (const std::string& r : star.foil) EXPECT_EQ(r.substr(15), "  0.000000") << r;
      EXPECT_EQ(port.wakes, (std::vector<std::string>{wake(-fw, le[g]), wake(-kw, te[g])})) << jump << " " << g;
      EXPECT_EQ(star.wakes, (std::vector<std::string>{wake(fw, le[g]), wake(kw, te[g])})) << jump << " " << g;
    }
    EXPECT_EQ(table(s.h.printed(), "tofoilstar for keel:")[1], row(1, 0.793252f, 0.206748f, 0.0f, 1.0f)) << jump;
    EXPECT_EQ(table(s.h.printed(), "tofoilstar for keel:")[3], row(3, 0.011247f, 0.988753f, 0.0f, 1.0f)) << jump;
  }
}

// A leading edge on a grid point makes the edge wholly ahead of it the
// leading edge's edge (offle 1), a trailing edge on one the edge wholly
// behind it (offte 1): their foil weights are 0, their wake weights
// (1 + 1.0e-6)/(1 + 2.0e-6).
TEST(RootEdgeGroups, EndsOnGridPoints) {
  Small s(2);
  s.plate(3.0f, 9.0f);
  s.bottom(1, 2.0f, 5, 4.0f, {-1, 1, 3, 5, -1}, {2, 2.5f, 3, 3.5f, 4});
  const Parsed p = s.write();
  ASSERT_EQ(p.groups.size(), 8u);
  const int fw = s.n(128), kw = s.n(130);
  const float w = (1.0f + 1.0e-6f) / (1.0f + 2.0e-6f);
  for (int g : {0, 3, 4, 7}) {
    float sum = 0;
    for (const std::string& r : p.groups[static_cast<std::size_t>(g)].foil) sum += std::stof(r.substr(15));
    EXPECT_EQ(sum, 0.0f) << g;
  }
  EXPECT_EQ(p.groups[0].wakes, std::vector<std::string>{wake(-fw, w)});
  EXPECT_EQ(p.groups[3].wakes, std::vector<std::string>{wake(-kw, w)});
  EXPECT_EQ(p.groups[4].wakes, std::vector<std::string>{wake(fw, w)});
  EXPECT_EQ(p.groups[7].wakes, std::vector<std::string>{wake(kw, w)});
  // The two inner edges carry the whole root.
  for (int g : {1, 2, 5, 6}) {
    float sum = 0;
    for (const std::string& r : p.groups[static_cast<std::size_t>(g)].foil) sum += std::stof(r.substr(15));
    EXPECT_NEAR(sum, 1.0f, 1e-5f) << g;
  }
}

// Both ends in one edge (x 3 to 6, root 3.75 to 5.25): both wakes, each
// by its offset, and the foil's half of the edge spread over the whole
// starboard face.
TEST(RootEdgeGroups, LeadingAndTrailingEdgeInOneEdge) {
  Small s(2);
  s.plate(3.75f, 5.25f);
  s.bottom(2, 2.25f, 3, 2.75f, {-1, -1, -1, -1, -1}, {2.25f, 2.375f, 2.5f, 2.625f, 2.75f});
  const Parsed p = s.write();
  const int hp = s.n(113), hs = s.n(114), k = s.n(116), fw = s.n(128), kw = s.n(130);
  ASSERT_EQ(p.groups.size(), 2u);
  const float w = (0.25f + 1.0e-6f) / (0.5f + 2.0e-6f);
  EXPECT_EQ(p.groups[1].edge, ints({hs, 2, 3, 3}));
  EXPECT_EQ(p.groups[1].nabor, ints({hp, 3, 3, 3}));
  EXPECT_EQ(p.groups[1].foil,
            (std::vector<std::string>{foil(k, 4, 1, 0.046875f), foil(k, 5, 1, 0.140625f), foil(k, 6, 1, 0.1875f),
                                      foil(k, 7, 1, 0.140625f), foil(k, 8, 1, 0.234375f), foil(k, 4, 2, -0.015625f),
                                      foil(k, 5, 2, -0.046875f), foil(k, 6, 2, -0.0625f), foil(k, 7, 2, -0.046875f),
                                      foil(k, 8, 2, -0.078125f)}));
  EXPECT_EQ(p.groups[1].wakes, (std::vector<std::string>{wake(fw, w), wake(kw, w)}));
  EXPECT_EQ(p.groups[0].wakes, (std::vector<std::string>{wake(-fw, w), wake(-kw, w)}));
  EXPECT_EQ(table(s.h.printed(), "tofoilstar for keel:")[1], row(2, 0.5f * w, 0.5f * w, 0.5f, 0.5f + w));
}

// A forward rudder not in line with the keel: its wake passes every tied
// edge of both sides whole, and the forward rudder itself is tied to the
// side its cant difference names, its column 1 first on the port side,
// its column iofr first on the starboard side.
TEST(RootEdgeGroups, AnUpstreamFoilNotInLine) {
  for (float dcant : {1.0f, -1.0f}) {
    Small s(2, false, dcant);
    s.along_the_bottom();
    const Parsed p = s.write();
    const int f = s.n(115), fw = s.n(128), kw = s.n(130);
    ASSERT_EQ(p.groups.size(), 6u);
    for (int g = 0; g < 6; ++g) {
      const bool port = g < 3;
      const Parsed::Group& q = p.groups[static_cast<std::size_t>(g)];
      const std::vector<std::string> tail(q.foil.end() - std::min<std::ptrdiff_t>(2, q.foil.size()), q.foil.end());
      const bool tied = (dcant > 0.0f) == port;
      if (tied)
        EXPECT_EQ(tail, (std::vector<std::string>{foil(f, port ? 1 : 5, 1, 1.0f), foil(f, port ? 5 : 1, 1, -1.0f)}))
            << dcant << " " << g;
      else
        EXPECT_NE(Parsed::field(tail.back(), 1), f) << dcant << " " << g;
      const int sign = port ? -1 : 1;
      const std::vector<std::string> wakes[3] = {{wake(sign * fw, 1.0f)}, {}, {wake(sign * kw, 1.0f), wake(sign * fw, 1.0f)}};
      EXPECT_EQ(q.wakes, wakes[g % 3]) << dcant << " " << g;
    }
  }
}

// A one-sided run: the starboard edges alone, each neighbour the edge's own
// panel with its side negated, the port face's panels as the image of the
// foil (the leading-edge point's stencil reaches it: -keel, 1, 1 and
// -keel, 1, 2 at the head of each row), no upstream foil and no wake; the
// table prints 0 for both wakes and the foil's sum twice.
TEST(RootEdgeGroups, OneSidedTheImage) {
  for (int nside : {1, 3}) {
    Small s(nside);
    s.along_the_bottom();
    const Parsed p = s.write();
    const int hs = s.n(114), k = s.n(116);
    ASSERT_EQ(p.groups.size(), 3u) << nside;
    EXPECT_EQ(p.groups[0].edge, ints({hs, 1, 3, 3}));
    EXPECT_EQ(p.groups[0].nabor, ints({hs, 1, 3, -3}));
    EXPECT_EQ(p.groups[0].foil,
              (std::vector<std::string>{foil(-k, 1, 1, 0.1875f), foil(k, 1, 1, 0.375f), foil(k, 2, 1, 0.1875f),
                                        foil(k, 3, 1, 0.0f), foil(-k, 1, 2, -0.0625f), foil(k, 1, 2, -0.125f),
                                        foil(k, 2, 2, -0.0625f), foil(k, 3, 2, 0.0f)}));
    EXPECT_EQ(p.groups[1].nabor, ints({0, 0, 0, 0}));
    EXPECT_EQ(p.groups[2].nabor, ints({hs, 3, 3, -3}));
    for (const Parsed::Group& g : p.groups) EXPECT_TRUE(g.wakes.empty());
    EXPECT_EQ(table(s.h.printed(), "tofoilstar for keel:"),
              (std::vector<std::string>{"   iihlbot    xlamle    xlamte     wtsum     total", row(1, 0, 0, 0.5f, 0.5f),
                                        row(2, 0, 0, 1, 1), row(3, 0, 0, 0.5f, 0.5f)}))
        << nside;
  }
}

// The root from the bottom up the aft stem: the stem's edges trade sides 2
// and 4 between the two calls; one-sided, their neighbour is side -2. On
// the vertical stem (one x̄) the mean load is the load at the point: with
// the whole jump the keel's wake takes f(0.5) of each stem edge.
TEST(RootEdgeGroups, UpTheAftStem) {
  const auto stem = [](Small& s) {
    s.plate(7.5f, 13.5f);
    s.h.t.itopol(ihlbotklle) = 3, s.h.t.rtopol(uhlbotklle) = 3.5f;
    s.h.t.itopol(jhlaftklte) = 2, s.h.t.rtopol(vhlaftklte) = 2.5f;
    s.h.t.foilopts.jumpkl = 1;
    for (int side = 1; side <= 2; ++side) {
      s.set(ptr::msgklhb.side(side), {-1, -1, -1, 2, 3});
      s.set(ptr::msgklha.side(side), {-1, -1, 4, 3});
      s.set(ptr::muprjklhl.side(side), {3.5f, 4, 5, 5, 5});
      s.set(ptr::mvprjklhl.side(side), {4, 4, 4, 3, 2.5f});
    }
  };
  const float pi = std::acos(-1.0f);
  const float f = (std::sqrt(0.75f) + pi / 2.0f + std::asin(0.5f)) / pi;
  {
    Small s(2);
    stem(s);
    const Parsed p = s.write();
    const int hp = s.n(113), hs = s.n(114), kw = s.n(130);
    ASSERT_EQ(p.groups.size(), 8u);
    // Port: bottom edges 3, 4, then stem edges 3, 2.
    EXPECT_EQ(p.groups[2].edge, ints({hp, 1, 3, 4}));
    EXPECT_EQ(p.groups[2].nabor, ints({hs, 4, 3, 2}));
    EXPECT_EQ(p.groups[3].edge, ints({hp, 1, 2, 4}));
    EXPECT_EQ(p.groups[6].edge, ints({hs, 4, 3, 2}));
    EXPECT_EQ(p.groups[6].nabor, ints({hp, 1, 3, 4}));
    EXPECT_EQ(p.groups[6].wakes.back(), wake(kw, f));
    EXPECT_EQ(p.groups[2].wakes.back(), wake(-kw, f));
    const std::vector<std::string> rows = table(s.h.printed(), "tofoilstar for keel:");
    ASSERT_EQ(rows.size(), 6u) << s.h.printed();
    EXPECT_EQ(rows[0], "   iihlbot    xlamle    xlamte     wtsum     total");
    EXPECT_EQ(rows[3], "   jjhlaft    xlamle    xlamte     wtsum     total");
    EXPECT_EQ(rows[4], row(3, 1 - f, f, 0, 1));
    EXPECT_EQ(rows[5], row(2, 1 - f, f, 0, 1));
  }
  Small s(1);
  stem(s);
  const Parsed p = s.write();
  const int hs = s.n(114);
  ASSERT_EQ(p.groups.size(), 4u);
  EXPECT_EQ(p.groups[2].nabor, ints({hs, 4, 3, -2}));
  EXPECT_EQ(p.groups[2].nabor.substr(15), "   -2");
}

// A data set without foils, or whose foils touch neither hull nor free
// surface, writes the frame alone and prints nothing; one with foils
// prints a progress line before each call: three per foil two-sided, two
// one-sided.
TEST(RootEdgeGroups, TheFrameAloneAndTheProgressLines) {
  for (bool foils : {false, true}) {
    // Hull and free surface without foils; foils without either.
    Config c = test::bare();
    c.keel = c.rudr = foils;
    c.hull = c.surf = !foils;
    HandCase h(c);
    const Parsed p = test::parse(h.write());
    EXPECT_EQ(p.cards.at(29), std::vector<std::string>{"    0    0    0    0"});
    EXPECT_EQ(h.printed(), "");
  }
  for (int nside : {1, 2}) {
    Small s(nside);
    s.along_the_bottom();
    s.write();
    std::vector<std::string> progress;
    for (const std::string& l : shared::testing::lines_of(s.h.printed()))
      if (l.find(" for ") != std::string::npos) progress.push_back(l);
    const std::vector<std::string> two = {"loadfoil for frud:",   "tofoilport for frud:", "tofoilstar for frud:",
                                          "loadfoil for keel:",   "tofoilport for keel:", "tofoilstar for keel:"};
    const std::vector<std::string> one = {"loadfoil for frud:", "tofoilstar for frud:", "loadfoil for keel:",
                                          "tofoilstar for keel:"};
    EXPECT_EQ(progress, nside == 2 ? two : one);
  }
}

// ---------------------------------------------------------------- failures

struct Failure {
  const char* name;
  std::function<void(Small&)> change;
  std::string lines;  // printed after the keel's walk began
  int jokl = 3;
};

void PrintTo(const Failure& f, std::ostream* os) { *os << f.name; }

class RootEdgeFailures : public ::testing::TestWithParam<Failure> {};

// Each fails the case: its message, the case-failure line, no solver input.
TEST_P(RootEdgeFailures, FailTheCaseWithTheirMessage) {
  const Failure& f = GetParam();
  Small s(2, true, 0.0f, f.jokl);
  s.along_the_bottom();
  f.change(s);
  const std::string file = s.h.write();
  EXPECT_TRUE(s.h.failed());
  const std::string printed = s.h.printed();
  const std::size_t at = printed.find("loadfoil for keel:\n");
  ASSERT_NE(at, std::string::npos) << printed;
  const std::string after = printed.substr(at);
  EXPECT_NE(after.find(f.lines), std::string::npos) << after;
  const std::string ending = ", no .gxx file written\n";
  EXPECT_EQ(after.substr(after.size() - ending.size()), ending) << after;
  EXPECT_EQ(file.find("network x,y,z coordinates"), std::string::npos);
}

const Failure kFailures[] = {
    {"TrailingEdgeOnNoZone",
     [](Small& s) {
       // The walk runs along the bottom and up the aft stem on stations it
       // can read, and finds the trailing edge on neither.
       s.h.t.itopol(ihlbotklte) = 0, s.h.t.rtopol(uhlbotklte) = -1.0f;
       for (int side = 1; side <= 2; ++side) {
         s.set(ptr::msgklhb.side(side), {-1, 2, 4, 4.5f, 5});
         s.set(ptr::msgklha.side(side), {5, 5, 5, 5});
       }
     },
     "   jjhlaft    xlamle    xlamte     wtsum     total\n"
     "         3   0.00000   0.00000   0.00000   0.00000\n"
     "         2   0.00000   0.00000   0.00000   0.00000\n"
     "         1   0.00000   0.00000   0.00000   0.00000\n"
     "error in tofoilport: could not locate foil te\n"
     "case1: error ... the keel trailing edge lies on none of its boundary zones, no .gxx file written\n"},
    {"FewerThanThreeSpanStations", [](Small&) {},
     "loadfoil for keel:\ncase1: error ... the keel root: jo = 2, fewer than 3 span stations (loadfoil), no .gxx "
     "file written\n",
     2},
    {"ACollapsedFirstPanelRow",
     [](Small& s) {
       for (int side = 1; side <= 2; ++side) {
         auto y = s.h.t.reals(ptr::mykl.side(side), 5, 3);
         for (int i = 1; i <= 5; ++i) y(i, 2) = y(i, 3) = y(i, 1);
       }
     },
     "the keel root: the first panel row of face 1 is collapsed at station 1 (loadfoil)"},
    {"LeadingAndTrailingEdgeAtOneX",
     [](Small& s) {
       // A root across the flow.
       for (int side = 1; side <= 2; ++side) {
         auto x = s.h.t.reals(ptr::mxkl.side(side), 5, 3), z = s.h.t.reals(ptr::mzkl.side(side), 5, 3);
         for (int j = 1; j <= 3; ++j)
           for (int i = 1; i <= 5; ++i) x(i, j) = 4.0f, z(i, j) = 0.5f * static_cast<float>(i - 1);
       }
     },
     "case1: error ... the keel root has its leading and trailing edges at one x, 4.000000, no .gxx file written\n"},
    {"AListValueOffTheRoot", [](Small& s) { s.set(ptr::msgklhb.side(1), {-1, -1, 4, -1, -1}); },
     "case1: error ... the keel boundary-point list of iihlbot at point 2 holds -1.000000, not a root station "
     "from 1 to 5, no .gxx file written\n"},
    {"AListValueBeyondTheTrailingEdge", [](Small& s) { s.set(ptr::msgklhb.side(2), {-1, 2, 5.5f, -1, -1}); },
     "the keel boundary-point list of iihlbot at point 3 holds 5.500000, not a root station from 1 to 5"},
    {"ALeadingEdgeIndexAboveTheAftStem",
     [](Small& s) { s.h.t.itopol(ihlbotklle) = 0, s.h.t.itopol(jhlaftklle) = 6, s.h.t.rtopol(vhlaftklle) = 5.5f; },
     "case1: error ... the keel leading edge's index 6 on jjhlaft leaves its line of 4 points, no .gxx file "
     "written\n"},
    {"ATrailingEdgeIndexBeyondTheBottom", [](Small& s) { s.h.t.itopol(ihlbotklte) = 6; },
     "case1: error ... the keel trailing edge's index 6 on iihlbot leaves its line of 5 points, no .gxx file "
     "written\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, RootEdgeFailures, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// A forward rudder and a keel each in line with the rudder but not with
// each other are refused before the solver input is opened.
TEST(RootEdgeFailures, ForwardRudderAndKeelInLineWithTheRudderOnly) {
  HandCase h;
  State& t = h.t;
  t.logics.lfrkl = false, t.logics.lfrrd = true, t.logics.lklrd = true;
  t.rcants.dcant(1) = 0.015f, t.rcants.dcant(2) = 0.008f, t.rcants.dcant(3) = -0.007f;
  EXPECT_EQ(inline_foils_agree(t), Step::failed);
  EXPECT_EQ(h.printed(),
            "case1: error, forward rudder and keel each in line with the rudder but not with each other, cant "
            "differences keel-frud, rudr-frud, rudr-keel =   0.01500   0.00800  -0.00700\n");
  HandCase g;
  g.t.logics.lfrkl = true, g.t.logics.lklrd = true;
  EXPECT_EQ(inline_foils_agree(g.t), Step::done);
  g.t.logics.lfrkl = false, g.t.logics.lfrrd = true, g.t.logics.lkeel = false;  // no keel: the bulb in line
  EXPECT_EQ(inline_foils_agree(g.t), Step::done);
}

}  // namespace
}  // namespace tornev
