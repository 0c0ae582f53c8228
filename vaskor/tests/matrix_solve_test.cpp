// The solve of a system: direct and blocked iterative solves agree, a failed
// iterative solve falls back to the direct one, a non-finite residual counts
// as divergence, the solution file round trip, the second solution taken
// over from the first when its system is not built anew, the debug tables,
// the stops for singular systems and unreadable solution files, and the
// renumbering of a system for the second solution.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "matrix/matrix.hpp"
#include "matrix_model.hpp"
#include "shared/records.hpp"

namespace vaskor::test {
namespace {

// A coarse sphere (128 panels) and a plate of seven panels.
Network coarse_sphere() { return unit_sphere(9, 17); }
Network plate7() { return flat_network(2, "plate", 8, 2, {0, 0, 0}, {1, 0, 0.3}, {0, 1, 0}); }

Deck with_method(Network n, int imeth, int nblok = 0, int itermx = 0, double solres = 0) {
  Deck d = deck_of({n});
  d.solve1 = {imeth, 0, 0, 0, nblok, itermx, solres, {}};
  return d;
}

std::vector<float> doublets(const State& s) {
  std::vector<float> v;
  for (int k = 1; k <= s.nets.nsing; ++k) v.push_back(s.sing.dub1(k));
  return v;
}

std::vector<float> rhs(const State& s) {
  std::vector<float> v;
  for (int k = 1; k <= s.fsbcwl.ksing; ++k) v.push_back(s.pointers.xrhs(k));
  return v;
}

int occurrences(const std::string& text, const std::string& what) {
  int n = 0;
  for (auto p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

bool has(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

TEST(MatrixSolve, DirectAndIterativeSolvesAgree) {
  MatrixCase direct(with_method(coarse_sphere(), 1));
  ASSERT_TRUE(direct.influence() && direct.assemble(1) && direct.solve()) << direct.text();
  EXPECT_EQ(direct.s.genmat.ifact, 1);
  EXPECT_EQ(rhs(direct.s), doublets(direct.s)) << "after the direct solve xrhs is the solution";
  EXPECT_TRUE(has(direct.text(), "\n incore: lapack to solve matrix\n"));

  MatrixCase iter(with_method(coarse_sphere(), 4, 4, 0, 1.0e-6));
  ASSERT_TRUE(iter.influence() && iter.assemble(1));
  const std::vector<float> b = rhs(iter.s);
  ASSERT_TRUE(iter.solve()) << iter.text();
  const std::string t = iter.text();
  EXPECT_TRUE(has(t, " icbgsi: lapack to invert and accelerate"));
  EXPECT_TRUE(has(t, "\n  nblk  kp1  kp2 kpsz  kb1  kb2 kbsz xtra\n     1    1   32   32    1   32   32    0\n")) << t;
  EXPECT_TRUE(has(t, "      iteration    1 max residual"));
  EXPECT_FALSE(has(t, "using direct matrix solver"));
  EXPECT_EQ(iter.s.genmat.ifact, 0);
  EXPECT_EQ(rhs(iter.s), b) << "after the iterative solve xrhs is the right-hand side again";

  const std::vector<float> x = doublets(direct.s), y = doublets(iter.s);
  float big = 0;
  for (float v : x) big = std::max(big, std::abs(v));
  for (std::size_t k = 0; k < x.size(); ++k) EXPECT_NEAR(y[k], x[k], 2e-5 * big) << "panel " << k + 1;
}

// The blocked iterative solve deals its blocks' inverses, their rows and
// the window's products out to the run's threads: the iterates, the
// residuals printed and the solution are the same bytes on one thread and
// on three; a singular block among several is named as one thread names
// it, the first of them.
TEST(MatrixSolve, TheIterativeSolveIsTheSameOnOneThreadAndOnThree) {
  const auto run = [](int threads, bool spoil) {
    MatrixCase c(with_method(coarse_sphere(), 4, 4, 0, 1.0e-6));
    c.s.threads = threads;
    EXPECT_TRUE(c.influence() && c.assemble(1)) << c.text();
    if (spoil)
      for (int e : {40, 100})
        for (int u = 1; u <= c.s.fsbcwl.ksing; ++u) c.s.pointers.amat(u, e) = 0.0f;
    const bool solved = c.solve();
    return std::tuple{solved, doublets(c.s), c.text()};
  };
  const auto [solved1, x1, text1] = run(1, false);
  const auto [solved3, x3, text3] = run(3, false);
  ASSERT_TRUE(solved1) << text1;
  ASSERT_TRUE(solved3) << text3;
  EXPECT_EQ(x1, x3);
  const auto iterations = [](const std::string& t) {
    std::string lines;
    for (auto p = t.find("      iteration"); p != std::string::npos; p = t.find("      iteration", p + 1))
      lines += t.substr(p, t.find('\n', p) - p + 1);
    return lines;
  };
  EXPECT_NE(iterations(text1), "");
  EXPECT_EQ(iterations(text1), iterations(text3));

  const auto [failed1, y1, stop1] = run(1, true);
  const auto [failed3, y3, stop3] = run(3, true);
  EXPECT_FALSE(failed1);
  EXPECT_FALSE(failed3);
  EXPECT_TRUE(has(stop1, " error in icbgsi, singular diagonal block    2, info=")) << stop1;
  EXPECT_TRUE(has(stop3, " error in icbgsi, singular diagonal block    2, info=")) << stop3;
}

// An iteration limit the tolerance cannot be met in: the non-convergence
// banner, then the direct solve of the restored right-hand side, announced
// with the direct method and its sign; the method is back afterwards.
TEST(MatrixSolve, FailedIterativeSolveFallsBackToTheDirectResult) {
  MatrixCase direct(with_method(coarse_sphere(), 1));
  ASSERT_TRUE(direct.influence() && direct.assemble(1) && direct.solve());
  struct Row {
    int card;
    const char* line;
    bool debug;
  };
  for (const Row& r : {Row{4, " using direct matrix solver     3", false},
                       Row{-4, " using direct matrix solver    -3", true}}) {
    MatrixCase c(with_method(coarse_sphere(), r.card, 4, 2, 1.0e-11));
    ASSERT_TRUE(c.influence() && c.assemble(1) && c.solve()) << c.text();
    const std::string t = c.text();
    EXPECT_EQ(occurrences(t, "      iteration"), 2);
    EXPECT_TRUE(has(t, "\n\n ************************************************\n\n"
                       " solution did not converge to specified tolerance\n\n"
                       " ************************************************\n\n"));
    EXPECT_TRUE(has(t, "\n" + std::string(r.line) + "\n\n incore: lapack to solve matrix\n"));
    EXPECT_EQ(has(t, " call sgetrf(ksing,ksingd,amat,lda,ipvt,info)"), r.debug);
    EXPECT_EQ(doublets(c.s), doublets(direct.s));
    EXPECT_EQ(c.s.matrix.imeth(1), r.card < 0 ? -6 : 6);
    EXPECT_EQ(c.s.matrix.itermx(1), 2);
  }
}

// A residual that is not a number diverges: the banner and the direct
// fall-back, never a converged iterate.
TEST(MatrixSolve, NonFiniteResidualCountsAsDivergence) {
  MatrixCase c(with_method(coarse_sphere(), 4, 4, 0, 1.0e-6));
  ASSERT_TRUE(c.influence() && c.assemble(1));
  c.s.pointers.xrhs(3) = std::numeric_limits<float>::quiet_NaN();
  ASSERT_TRUE(c.solve()) << c.text();
  const std::string t = c.text();
  EXPECT_EQ(occurrences(t, "      iteration"), 1);
  EXPECT_TRUE(has(t, "      iteration    1 max residual             NaN rms residual             NaN\n"))
      << t;
  EXPECT_TRUE(has(t, " solution is diverging\n"));
  EXPECT_TRUE(has(t, " using direct matrix solver     3\n"));
  EXPECT_EQ(c.s.genmat.ifact, 1);
}

// A right-hand side so large that the sum of squared residuals overflows
// single precision: the rms residual is printed as infinite, but only the
// relative maximum residual decides, and the solve converges.
TEST(MatrixSolve, OverflowingRmsResidualIsNoDivergence) {
  MatrixCase direct(with_method(coarse_sphere(), 1));
  ASSERT_TRUE(direct.influence() && direct.assemble(1) && direct.solve());
  MatrixCase c(with_method(coarse_sphere(), 4, 4, 0, 1.0e-6));
  ASSERT_TRUE(c.influence() && c.assemble(1));
  const float scale = 1.0e22f;
  for (int k = 1; k <= c.s.fsbcwl.ksing; ++k) c.s.pointers.xrhs(k) *= scale;
  ASSERT_TRUE(c.solve()) << c.text();
  const std::string t = c.text();
  EXPECT_TRUE(has(t, " rms residual        Infinity\n")) << t;
  EXPECT_FALSE(has(t, "diverging")) << t;
  EXPECT_FALSE(has(t, "using direct matrix solver")) << t;
  const std::vector<float> x = doublets(direct.s), y = doublets(c.s);
  float big = 0;
  for (float v : x) big = std::max(big, std::abs(v));
  for (std::size_t k = 0; k < x.size(); ++k)
    EXPECT_NEAR(y[k] / scale, x[k], 2e-5 * big) << "panel " << k + 1;
}

// The first iterations leave a default limit of mxiter behind; a single
// block solves in one sweep with a zero residual.
TEST(MatrixSolve, SingleBlockConvergesInOneIteration) {
  MatrixCase c(with_method(plate7(), 4, 1, 0, 1.0e-6));
  ASSERT_TRUE(c.influence() && c.assemble(1) && c.solve()) << c.text();
  const std::string t = c.text();
  EXPECT_EQ(occurrences(t, "      iteration"), 1);
  EXPECT_TRUE(has(t, "      iteration    1 max residual  0.00000000E+00 rms residual  0.00000000E+00\n")) << t;
  EXPECT_EQ(c.s.matrix.itermx(1), c.s.matrix.mxiter);
  EXPECT_TRUE(has(t, "\n blocked guass-siedel iterative solve : timing information\n"));
}

// A plate along the onset flow has a zero right-hand side: the first
// residual is zero, the window's system singular, and the swept iterate
// (zero) is the solution without a fall-back.
TEST(MatrixSolve, ZeroRightHandSideConvergesAtOnce) {
  MatrixCase c(
      with_method(flat_network(2, "plate", 8, 2, {0, 0, 0}, {1, 0, 0}, {0, 1, 0.2}), 4, 2, 0, 1.0e-6));
  ASSERT_TRUE(c.influence() && c.assemble(1) && c.solve()) << c.text();
  const std::string t = c.text();
  EXPECT_TRUE(has(t, " rmax=   0.10000000E-05\n"));
  EXPECT_TRUE(has(t, "      iteration    1 max residual  0.00000000E+00 rms residual  0.00000000E+00\n"));
  EXPECT_FALSE(has(t, "using direct matrix solver"));
  for (float v : doublets(c.s)) EXPECT_EQ(v, 0.0f);
}

TEST(MatrixSolve, SolutionFileRoundTrip) {
  Deck d = with_method(plate7(), 1);
  d.iread1 = 1;
  MatrixCase w(d);
  ASSERT_TRUE(w.influence() && w.assemble(1) && w.solve()) << w.text();
  EXPECT_TRUE(has(w.text(), "\n\n write new solution for icall=    1\n"));
  const std::string file = w.dir.read("dub1");
  const std::vector<std::string> lines = lines_of(file);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].size(), 80u);
  EXPECT_EQ(lines[1].size(), 32u);
  const std::vector<float> x = doublets(w.s);
  EXPECT_EQ(file, shared::format_records("(5e16.8)", shared::FList(x)));

  d.iread1 = -1;
  MatrixCase r(d);
  r.dir.write("dub1", file);
  ASSERT_TRUE(r.influence() && r.assemble(1));
  const std::vector<float> b = rhs(r.s);
  ASSERT_TRUE(r.solve()) << r.text();
  EXPECT_TRUE(has(r.text(), "\n\n reading old solution for icall=    1\n"));
  EXPECT_FALSE(has(r.text(), "incore"));
  const std::vector<float> y = doublets(r.s);
  for (std::size_t k = 0; k < x.size(); ++k) {
    EXPECT_EQ(shared::fmt("(e16.8)", y[k]), shared::fmt("(e16.8)", x[k]));
    EXPECT_NEAR(y[k], x[k], 1e-7 * std::abs(x[k]));
  }
  EXPECT_EQ(rhs(r.s), b) << "a read solution leaves the system unfactored";
}

// Without a new system for the second solution (no free-surface network at
// any speed, or a speed not above eps) the second solve takes over the
// first solution instead of solving on the factors the first one left.
TEST(MatrixSolve, SecondSolutionWithoutNewSystemTakesOverTheFirst) {
  for (const double speed : {2.0, -1.0, 0.0}) {
    Deck d = with_method(coarse_sphere(), 1);
    d.uboat = speed < 0 ? 0.0 : speed;
    d.iread2 = 1;
    MatrixCase c(d);
    if (speed < 0) c.s.case_.uboat = c.s.const_.eps;
    ASSERT_TRUE(c.influence() && c.assemble(1) && c.solve());
    const std::string first = c.text();
    c.s.matrix.icall = 2;
    c.s.fsbcwl.ksing = c.s.fsbcwl.ksingc(2);
    ASSERT_TRUE(c.solve()) << c.text();
    const std::string second = c.text().substr(first.size());
    EXPECT_TRUE(has(second, "\n setting solution for icall=2 to solution for icall=1\n")) << speed;
    EXPECT_FALSE(has(second, "incore")) << speed;
    for (int k = 1; k <= c.s.nets.nsing; ++k) {
      ASSERT_EQ(c.s.sing.dub2(k), c.s.sing.dub1(k)) << "panel " << k;
      ASSERT_EQ(c.s.sing.dub(k, 2), c.s.sing.dub1(k));
    }
    EXPECT_EQ(c.dir.read("dub2"), shared::format_records("(5e16.8)", shared::FList(doublets(c.s))));
  }
}

TEST(MatrixSolve, NegativeMethodPrintsTheDebugTables) {
  MatrixCase c(with_method(plate7(), -1));
  ASSERT_TRUE(c.influence() && c.assemble(1) && c.solve()) << c.text();
  const std::string t = c.text();
  EXPECT_TRUE(has(t, "\n matrix singularity assignements for icall=    1\n\n"
                     "          k    isvert    istran     ildub     ilsig   ant(k,2,3)  ayn(k)/4*pi\n\n"
                     "          1         0         0         1         0"));
  EXPECT_TRUE(has(t, "\n          k        ns    ildube\n"));
  EXPECT_TRUE(has(t, "\n incore: lapack to solve matrix\n\n"
                     " call sgetrf(ksing,ksingd,amat,lda,ipvt,info)\n"
                     " ksing,ksingd,lda=\n"
                     "           7           7           7\n\n"
                     " return from sgetrf, info=\n"
                     "           0\n\n"
                     " call sgetrs('T',ksing,nrhs,amat,lda,ipvt,xrhs,ldb,info)\n"
                     " ksing,nrhs,lda,ldb=\n"
                     "           7           1           7           7\n\n"
                     " return from sgetrs, info=\n"
                     "           0\n"))
      << t;
  EXPECT_FALSE(has(t, "ipvt(k)")) << "the pivots are listed only for a singular matrix";
}

// ---------------------------------------------------------------- stops

struct SolveFailure {
  const char* what;
  int imeth, nblok, iread;
  const char* file;  // dub1 to put in the case folder (nullptr: none)
  void (*spoil)(State&);
  std::string message;  // what the output holds; "@" stands for the case folder
};

// An equation whose coefficients are all zero: an exact zero pivot for
// any elimination order.
void zero_equation(State& s) {
  for (int u = 1; u <= s.fsbcwl.ksing; ++u) s.pointers.amat(u, 2) = 0.0f;
}
void nothing(State&) {}
void unknown_method(State& s) { s.matrix.imeth(1) = 100; }

TEST(MatrixSolve, FailuresStopWithAMessage) {
  const std::string five = "  0.10000000E+00  0.20000000E+00  0.30000000E+00  0.40000000E+00  0.50000000E+00\n";
  const std::string six = five + "  0.60000000E+00\n";
  const std::string bad = five + "  0.60000000E+00      0.7x00E+00\n";
  const SolveFailure cases[] = {
      {"singular matrix, direct solve", 1, 0, 0, nullptr, zero_equation,
       " error in incore, the system of icall= 1 is singular: sgetrf info="},
      {"singular diagonal block", 4, 1, 0, nullptr, zero_equation,
       " error in icbgsi, singular diagonal block    1, info="},
      {"missing solution file", 1, 0, -1, nullptr, nothing, " error in solver, solution file @/dub1 not found"},
      {"method without a solve", 1, 0, 0, nullptr, unknown_method,
       " error in solver, no solution method for imeth=   100"},
      {"solution file short in its last record", 1, 0, -1, six.c_str(), nothing,
       " error in solver, solution file @/dub1 holds 6 of the 7 values of the solution"},
      {"solution file without its last record", 1, 0, -1, five.c_str(), nothing,
       " error in solver, solution file @/dub1 holds 5 of the 7 values of the solution"},
      {"unreadable solution file", 1, 0, -1, bad.c_str(), nothing,
       " error in solver, cannot read solution file: @/dub1, line 2:"},
  };
  for (const SolveFailure& f : cases) {
    Deck d = with_method(plate7(), f.imeth, f.nblok);
    d.iread1 = f.iread;
    MatrixCase c(d);
    if (f.file != nullptr) c.dir.write("dub1", f.file);
    ASSERT_TRUE(c.influence() && c.assemble(1)) << f.what;
    f.spoil(c.s);
    EXPECT_FALSE(c.solve()) << f.what;
    EXPECT_EQ(c.status, 1) << f.what;
    std::string message = f.message;
    if (const auto at = message.find('@'); at != std::string::npos)
      message.replace(at, 1, c.dir.path().string());
    EXPECT_TRUE(has(c.text(), message)) << f.what << "\n" << c.text();
    EXPECT_FALSE(std::filesystem::exists(c.dir.path() / "dub1") && f.iread < 0 && f.file == nullptr)
        << "reading never creates the file";
  }
}

TEST(MatrixSolve, MissingSolutionFileEndsTheRunWithAnError) {
  Deck d = with_method(plate7(), 1);
  d.iread1 = -1;
  TempDir dir;
  const CaseResult r = run_in_process(d.text(), dir);
  EXPECT_NE(r.status, 0);
  EXPECT_TRUE(has(r.output, " error in solver, solution file " + dir.file("dub1") + " not found\n"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "dub1"));
}

TEST(MatrixSolve, EquationWithoutItsUnknownStops) {
  MatrixCase c(with_method(plate7(), 1));
  ASSERT_TRUE(c.influence());
  c.s.fsbcwl.ildub(3, 1) = 0;
  EXPECT_FALSE(c.assemble(1));
  EXPECT_EQ(c.status, 1);
  EXPECT_TRUE(has(c.text(), " error in regen1, no unknown for a term of panel     3\n"));
}

// ---------------------------------------------------------------- premat2

// Three panels; in solution 2 panel 2 gains a source unknown after its
// doublet. Its equation and coefficient are cleared, the others move to
// their new numbers.
TEST(MatrixSolve, RenumberingForTheSecondSolution) {
  std::istringstream in;
  std::ostringstream out;
  State s(in, out);
  s.nets.nsing = 3;
  auto& f = s.fsbcwl;
  f.ildub.allocate(3, 2);
  f.ilsig.allocate(3, 2);
  f.ildube.allocate(3, 4, 2);
  s.tvbc.edgison.allocate(3, 4);
  for (int k = 1; k <= 3; ++k) f.ildub(k, 1) = k;
  f.ildub(1, 2) = 1;
  f.ildub(2, 2) = 2;
  f.ilsig(2, 2) = 3;
  f.ildub(3, 2) = 4;
  f.ksingc(1) = 3;
  f.ksingc(2) = 4;
  auto& amat = s.pointers.amat;
  amat.allocate(4, 4);
  s.pointers.xrhs.allocate(4);
  for (int e = 1; e <= 4; ++e) {
    for (int u = 1; u <= 4; ++u) amat(u, e) = u <= 3 && e <= 3 ? static_cast<float>(10 * u + e) : 99.0f;
    s.pointers.xrhs(e) = e <= 3 ? static_cast<float>(e) : 99.0f;
  }
  matrix::premat2(s);
  const float want[4][4] = {{11, 12, 0, 13}, {21, 22, 0, 23}, {0, 0, 0, 0}, {31, 32, 0, 33}};
  for (int u = 1; u <= 4; ++u)
    for (int e = 1; e <= 4; ++e) EXPECT_EQ(amat(u, e), want[u - 1][e - 1]) << u << " " << e;
  const float xr[4] = {1, 2, 0, 3};
  for (int e = 1; e <= 4; ++e) EXPECT_EQ(s.pointers.xrhs(e), xr[e - 1]);
  EXPECT_TRUE(has(out.str(), "\n premat2 run time = "));
}

}  // namespace
}  // namespace vaskor::test
