// The free-surface sources in the system of the second solution, and after
// it: substitution of an ordinary source by its relation into every
// equation, the near-vertical source kept as an unknown with its relation
// as its equation; the sources evaluated from the solved doublets, saved
// after the solution vector of dub2 and read back on a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "phases.hpp"
#include "shared/stop.hpp"
#include "support/run_case.hpp"

namespace vaskor {
namespace {

// Three body panels: 1 an ordinary free-surface panel, 2 a near-vertical
// one, 3 a configuration panel with a known doublet, a source unknown and
// an edge doublet on its side 2. Unknowns of the second solution: mu1 = 1,
// mu2 = 2, sigma2 = 3, sigma3 = 4, mu3e(2) = 5.
struct System {
  std::istringstream in;
  std::ostringstream out;
  State s{in, out};

  System() {
    s.threads = test::test_threads();
    auto& n = s.nets;
    n.nsing = 3;
    n.kpfs = 2;
    auto& f = s.fsbcwl;
    f.ksing = f.ksingd = 5;
    f.ildub.allocate(3, 2);
    f.ilsig.allocate(3, 2);
    f.ildube.allocate(3, 4, 2);
    f.isvert.allocate(3, 2);
    s.transm.istran.allocate(3, 2);
    f.ildub(1, 2) = 1;
    f.ildub(2, 2) = 2;
    f.ilsig(2, 2) = 3;
    f.ilsig(3, 2) = 4;
    f.ildube(3, 2, 2) = 5;
    f.isvert(2, 2) = 1;

    auto& mp = s.pointers;
    mp.kpckmx = 4;
    mp.asig.allocate(3, 3);
    mp.amat.allocate(5, 5);
    mp.xrhs.allocate(5);
    for (R1* a : {&mp.alit, &mp.alit0}) a->allocate(3);
    mp.nlit.allocate(3);
    mp.nlite.allocate(3);
    mp.klit.allocate(4, 3);
    mp.blit.allocate(4, 3);
    mp.klite.allocate(4, 3);
    mp.nslite.allocate(4, 3);
    mp.blite.allocate(4, 3);
    for (int v = 1; v <= 3; ++v)
      for (int k = 1; k <= 3; ++k) mp.asig(k, v) = 0.1f * k + 0.01f * v;
    for (int r = 1; r <= 5; ++r) {
      mp.xrhs(r) = static_cast<float>(r);
      for (int c = 1; c <= 5; ++c) mp.amat(c, r) = 10.0f * c + r;
    }
    // sigma1 = 0.5 + 2 mu1 + 3 mu3 + 4 mu3e(2) + 9 mu1e(3), the last edge no unknown
    relation(1, -1.0f, 0.5f, {{1, 2.0f}, {3, 3.0f}}, {{3, 2, 4.0f}, {1, 3, 9.0f}});
    // 0.7 sigma2 - 0.25 + mu1 - mu2 + 0.5 mu3 + 2 mu3e(2) = 0
    relation(2, 0.7f, -0.25f, {{1, 1.0f}, {2, -1.0f}, {3, 0.5f}}, {{3, 2, 2.0f}});
    s.sing.dub2.allocate(3);
    s.sing.dub2(3) = 10.0f;
  }

  struct Term {
    int panel;
    float b;
  };
  struct EdgeTerm {
    int panel, side;
    float b;
  };
  void relation(int k, float a0, float a, std::initializer_list<Term> t,
                std::initializer_list<EdgeTerm> e) {
    auto& mp = s.pointers;
    mp.alit0(k) = a0;
    mp.alit(k) = a;
    int j = 0;
    for (const Term& x : t) {
      ++j;
      mp.klit(j, k) = x.panel;
      mp.blit(j, k) = x.b;
    }
    mp.nlit(k) = j;
    j = 0;
    for (const EdgeTerm& x : e) {
      ++j;
      mp.klite(j, k) = x.panel;
      mp.nslite(j, k) = x.side;
      mp.blite(j, k) = x.b;
    }
    mp.nlite(k) = j;
  }
};

TEST(FreeSurfaceMatrix, SubstitutesTheSourcesThroughTheirRelations) {
  System m;
  m.s.pointers.asig(1, 3) = 0.0f;
  m.s.pointers.asig(2, 3) = 0.0f;
  const R2 before = m.s.pointers.amat;
  const R1 rhs = m.s.pointers.xrhs;
  fsfmat(m.s);
  const auto& mp = m.s.pointers;
  // Equations 1 and 2: the doublet equations of panels 1 and 2.
  for (int v = 1; v <= 2; ++v) {
    const float a1 = mp.asig(1, v), a2 = mp.asig(2, v);
    const int r = v;
    EXPECT_FLOAT_EQ(mp.amat(1, r), before(1, r) + a1 * 2.0f) << v;
    EXPECT_FLOAT_EQ(mp.amat(2, r), before(2, r)) << v;
    EXPECT_FLOAT_EQ(mp.amat(3, r), before(3, r) + a2) << "the near-vertical source's column";
    EXPECT_FLOAT_EQ(mp.amat(4, r), before(4, r));
    EXPECT_FLOAT_EQ(mp.amat(5, r), before(5, r) + 4.0f * a1);
    EXPECT_FLOAT_EQ(mp.xrhs(r), rhs(r) - (a1 * 3.0f * 10.0f + a1 * 0.5f))
        << "the known doublet and the constant go to the right-hand side";
  }
  // Equation 3: the relation of the near-vertical panel alone.
  EXPECT_FLOAT_EQ(mp.xrhs(3), 0.25f - 0.5f * 10.0f);
  EXPECT_FLOAT_EQ(mp.amat(1, 3), 1.0f);
  EXPECT_FLOAT_EQ(mp.amat(2, 3), -1.0f);
  EXPECT_FLOAT_EQ(mp.amat(3, 3), 0.7f);
  EXPECT_FLOAT_EQ(mp.amat(4, 3), 0.0f);
  EXPECT_FLOAT_EQ(mp.amat(5, 3), 2.0f);
  // Equation 4 (panel 3) sees no free-surface source; equation 5 is no
  // panel's and keeps what it held.
  for (int r : {4, 5}) {
    for (int c = 1; c <= 5; ++c) EXPECT_EQ(mp.amat(c, r), before(c, r)) << r << "," << c;
    EXPECT_EQ(mp.xrhs(r), rhs(r));
  }
  EXPECT_EQ(m.out.str().substr(0, 19), " fsfmat run time = ");
}

TEST(FreeSurfaceMatrix, WithoutNearVerticalPanelsNoEquationIsReplaced) {
  System m;
  m.s.fsbcwl.isvert(2, 2) = 0;
  m.s.fsbcwl.ilsig(2, 2) = 0;
  m.relation(2, -1.0f, 1.0f, {{2, 1.0f}}, {});
  const R2 before = m.s.pointers.amat;
  fsfmat(m.s);
  const auto& mp = m.s.pointers;
  for (int v = 1; v <= 3; ++v) {
    const int r = v == 3 ? 4 : v;
    EXPECT_FLOAT_EQ(mp.amat(2, r), before(2, r) + mp.asig(2, v) * 1.0f);
    EXPECT_FLOAT_EQ(mp.amat(3, r), before(3, r));
  }
}

// Many equations: 75 body panels, the first 50 on the free surface (every
// seventh near-vertical, every eleventh a transom panel), every ninth body
// panel with a known doublet and a source unknown, edge doublets on some
// sides; relations of up to six doublet and two edge terms. Every equation
// gains exactly the sums of its own substitution, term after term in the
// order of the free-surface panels and of their relations, and the
// equation of a source unknown is its relation alone.
TEST(FreeSurfaceMatrix, ManyEquationsGainTheirOwnSumsInOrder) {
  std::istringstream in;
  std::ostringstream out;
  State s{in, out};
  s.threads = test::test_threads();
  const int nsing = 75, kpfs = 50, terms = 6;
  s.nets.nsing = nsing;
  s.nets.kpfs = kpfs;
  auto& f = s.fsbcwl;
  auto& mp = s.pointers;
  f.ildub.allocate(nsing, 2);
  f.ilsig.allocate(nsing, 2);
  f.ildube.allocate(nsing, 4, 2);
  f.isvert.allocate(nsing, 2);
  s.transm.istran.allocate(nsing, 2);
  const auto unknown_source = [&](int v) {
    return v <= kpfs && (f.isvert(v, 2) != 0 || s.transm.istran(v, 2) != 0);
  };
  int n = 0;
  for (int v = 1; v <= nsing; ++v) {
    if (v <= kpfs) {
      f.isvert(v, 2) = v % 7 == 0;
      s.transm.istran(v, 2) = v % 11 == 0;
    }
    if (v % 9 != 0) f.ildub(v, 2) = ++n;
    if (v % 9 == 0 || unknown_source(v)) f.ilsig(v, 2) = ++n;
    if (v % 5 == 0) f.ildube(v, 1 + v % 4, 2) = ++n;
  }
  f.ksing = f.ksingd = n;
  mp.kpckmx = terms;
  mp.asig.allocate(nsing, nsing);
  mp.amat.allocate(n, n);
  mp.xrhs.allocate(n);
  for (R1* a : {&mp.alit, &mp.alit0}) a->allocate(nsing);
  for (I1* a : {&mp.nlit, &mp.nlite}) a->allocate(nsing);
  for (I2* a : {&mp.klit, &mp.klite, &mp.nslite}) a->allocate(terms, nsing);
  for (R2* a : {&mp.blit, &mp.blite}) a->allocate(terms, nsing);
  s.sing.dub2.allocate(nsing);
  unsigned seed = 12345;
  const auto next = [&] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 8) % 1000);
  };
  const auto real = [&] { return 0.001f * static_cast<float>(next()) - 0.5f; };
  for (int v = 1; v <= nsing; ++v) {
    s.sing.dub2(v) = real();
    for (int k = 1; k <= nsing; ++k) mp.asig(k, v) = real();
  }
  for (int r = 1; r <= n; ++r) {
    mp.xrhs(r) = real();
    for (int c = 1; c <= n; ++c) mp.amat(c, r) = real();
  }
  for (int k = 1; k <= kpfs; ++k) {
    mp.alit(k) = real();
    mp.alit0(k) = unknown_source(k) ? real() : -1.0f;
    mp.nlit(k) = 1 + next() % terms;
    for (int j = 1; j <= mp.nlit(k); ++j) {
      mp.klit(j, k) = 1 + next() % nsing;
      mp.blit(j, k) = real();
    }
    mp.nlite(k) = 0;
    for (int m = 5; m <= nsing && mp.nlite(k) < 2; m += 5)
      if (next() % 4 == 0) {
        const int j = ++mp.nlite(k);
        mp.klite(j, k) = m;
        mp.nslite(j, k) = 1 + m % 4;
        mp.blite(j, k) = real();
      }
  }

  // The substitution one equation at a time.
  R2 amat = mp.amat;
  R1 xrhs = mp.xrhs;
  R1 w;
  w.allocate(n);
  for (int v = 1; v <= nsing; ++v) {
    const int r = f.ildub(v, 2) != 0 ? f.ildub(v, 2) : f.ilsig(v, 2);
    w.fill(0.0f);
    float known = 0.0f;
    for (int k = 1; k <= kpfs; ++k) {
      const float a = mp.asig(k, v);
      if (unknown_source(k)) {
        w(f.ilsig(k, 2)) = w(f.ilsig(k, 2)) + a;
        continue;
      }
      for (int j = 1; j <= mp.nlit(k); ++j) {
        const int m = mp.klit(j, k), c = f.ildub(m, 2);
        if (c >= 1)
          w(c) = w(c) + a * mp.blit(j, k);
        else
          known = known + a * mp.blit(j, k) * s.sing.dub2(m);
      }
      for (int j = 1; j <= mp.nlite(k); ++j) {
        const int c = f.ildube(mp.klite(j, k), mp.nslite(j, k), 2);
        w(c) = w(c) + mp.blite(j, k) * a;
      }
      known = known + a * mp.alit(k);
    }
    for (int c = 1; c <= n; ++c) amat(c, r) = amat(c, r) + w(c);
    xrhs(r) = xrhs(r) - known;
    if (!unknown_source(v)) continue;
    const int r2 = f.ilsig(v, 2);
    xrhs(r2) = 0.0f - mp.alit(v);
    for (int c = 1; c <= n; ++c) amat(c, r2) = 0.0f;
    for (int j = 1; j <= mp.nlit(v); ++j) {
      const int m = mp.klit(j, v), c = f.ildub(m, 2);
      if (c < 1)
        xrhs(r2) = xrhs(r2) - mp.blit(j, v) * s.sing.dub2(m);
      else
        amat(c, r2) = amat(c, r2) + mp.blit(j, v);
    }
    for (int j = 1; j <= mp.nlite(v); ++j) {
      const int c = f.ildube(mp.klite(j, v), mp.nslite(j, v), 2);
      amat(c, r2) = amat(c, r2) + mp.blite(j, v);
    }
    amat(r2, r2) = amat(r2, r2) + mp.alit0(v);
  }

  fsfmat(s);
  for (int r = 1; r <= n; ++r) {
    EXPECT_EQ(mp.xrhs(r), xrhs(r)) << "equation " << r;
    for (int c = 1; c <= n; ++c)
      ASSERT_EQ(mp.amat(c, r), amat(c, r)) << "equation " << r << ", unknown " << c;
  }
}

// ---------------------------------------------------------------- sources

struct Sources : System {
  test::TempDir dir;

  Sources() {
    s.workdir = dir.path().string();
    s.const_.eps = 1.0e-6f;
    s.case_.uboat = 2.0f;
    s.sing.dub2(1) = 1.5f;
    s.sing.dub2(2) = -2.0f;
    s.sing.dub2e.allocate(3, 4);
    s.sing.dub2e(3, 2) = 0.25f;
    s.sing.dub2e(1, 3) = 100.0f;
    s.sing.sig2.allocate(3);
    s.sing.sig2(2) = 0.125f;  // the solve's value of the near-vertical source
  }

  int run() {
    try {
      fsfsor(s);
    } catch (const shared::Stop& stop) {
      return stop.status;
    }
    return 0;
  }
};

constexpr float kSigma1 = 0.5f + 1.5f * 2.0f + 10.0f * 3.0f + 0.25f * 4.0f + 100.0f * 9.0f;

TEST(FreeSurfaceSources, EvaluatedFromTheSolvedDoublets) {
  Sources m;
  m.s.matrix.iread(2) = 0;
  ASSERT_EQ(m.run(), 0);
  EXPECT_FLOAT_EQ(m.s.sing.sig2(1), kSigma1);
  EXPECT_EQ(m.s.sing.sig2(2), 0.125f) << "a near-vertical source is the solve's";
  EXPECT_FALSE(std::filesystem::exists(m.dir.file("dub2")));
  EXPECT_EQ(m.out.str().substr(0, 19), " fsfsor run time = ");
}

// Saved after the solution vector: ksing = 7 takes two lines, the sources
// start on the third; whatever followed the solution vector is replaced.
TEST(FreeSurfaceSources, SavedAfterTheSolutionVector) {
  for (int ksing : {7, 5}) {
    Sources m;
    m.s.matrix.iread(2) = 1;
    m.s.fsbcwl.ksing = ksing;
    std::string solution;
    for (int i = 1; i <= ksing; ++i) {
      solution += shared::fmt("(e16.8)", 0.5f * i);
      solution.pop_back();
      if (i % 5 == 0 || i == ksing) solution += "\n";
    }
    m.dir.write("dub2", solution + "  old section line\n  another\n");
    ASSERT_EQ(m.run(), 0) << m.out.str();
    const std::string want = solution + shared::fmt("(5e16.8)", kSigma1, 0.125f);
    EXPECT_EQ(m.dir.read("dub2"), want) << ksing;
  }
}

TEST(FreeSurfaceSources, ReadBackOnARestartWithoutEvaluating) {
  Sources m;
  m.s.matrix.iread(2) = -1;
  m.dir.write("dub2", shared::fmt("(5e16.8)", 1.f, 2.f, 3.f, 4.f, 5.f) +
                          shared::fmt("(5e16.8)", -7.5f, 0.375f) + "  ignored\n");
  ASSERT_EQ(m.run(), 0) << m.out.str();
  EXPECT_EQ(m.s.sing.sig2(1), -7.5f);
  EXPECT_EQ(m.s.sing.sig2(2), 0.375f);
}

// A restart whose dub2 is missing or short stops with the file's name and
// leaves no file behind.
TEST(FreeSurfaceSources, MissingOrShortFileStopsARestart) {
  struct Bad {
    const char* text;  // nullptr: no file
    const char* message;
  };
  const Bad cases[] = {
      {nullptr, " not found"},
      {"  0.10000000E+01  0.20000000E+01\n", " holds 2 of the 5 values of the solution vector"},
      {"  0.10000000E+01  0.20000000E+01  0.30000000E+01  0.40000000E+01  0.50000000E+01\n",
       " holds 0 of the 2 free-surface source values after its solution vector"},
      {"  0.10000000E+01  0.20000000E+01  0.30000000E+01  0.40000000E+01  0.50000000E+01\n"
       "  0.10000000E+01\n",
       " holds 1 of the 2 free-surface source values after its solution vector"},
  };
  for (const Bad& b : cases) {
    Sources m;
    m.s.matrix.iread(2) = -1;
    if (b.text != nullptr) m.dir.write("dub2", b.text);
    EXPECT_NE(m.run(), 0);
    const std::string want =
        "\n error in fsfsor, solution file " + m.dir.file("dub2") + b.message + "\n";
    EXPECT_EQ(m.out.str(), want);
    EXPECT_EQ(std::filesystem::exists(m.dir.file("dub2")), b.text != nullptr);
  }
}

}  // namespace
}  // namespace vaskor
