// The blocked iterative solve: forward block Gauss-Seidel sweeps in double
// precision with the inverted diagonal blocks, each followed by the
// combination of the latest iterates whose residual is orthogonal to the
// earlier residuals of the window. Equation k of the system is column k of
// amat, so every row sum below runs down one contiguous column.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "matrix/matrix.hpp"
#include "shared/lapack.hpp"
#include "shared/timers.hpp"
#include "shared/messages.hpp"

namespace vaskor::matrix {

namespace {

using D1 = A1<double>;
using D2 = A2<double>;

// The CPU-time sums of the timing table.
struct Times {
  float setup = 0, invert = 0, modify = 0, update = 0, next = 0, residual = 0;
  float acc_matrix = 0, acc_solve = 0, acc_apply = 0, iterations = 0;
};

// Adds the time since `mark` to `sum` and moves the mark.
void lap(float& sum, float& mark) {
  const float now = shared::timers();
  sum += now - mark;
  mark = now;
}

struct Block {
  int k1 = 0, k2 = 0;
  int size() const { return k2 - k1 + 1; }
};

struct Solve {
  State& s;
  int n = 0;
  int icall = 0;
  int mxiter = 0;
  std::vector<Block> blocks;
  D1 f, t, c, a;
  D2 x, r;       // (n, mxiter) iterates and residuals, circular
  D2 g;          // (mxiter, mxiter) acceleration matrix
  D1 gv;         // (mxiter) acceleration right-hand side
  A1<int> gpiv;  // (mxiter)
  Times times;

  explicit Solve(State& st) : s(st) {
    n = s.fsbcwl.ksing;
    icall = s.matrix.icall;
    mxiter = s.matrix.mxiter;
    for (int b = 1; b <= s.matrix.nblock(icall); ++b)
      blocks.push_back({s.matrix.kbl1(b, icall), s.matrix.kbl2(b, icall)});
    for (D1* v : {&f, &t, &c, &a}) v->allocate(n);
    x.allocate(n, mxiter);
    r.allocate(n, mxiter);
    g.allocate(mxiter, mxiter);
    gv.allocate(mxiter);
    gpiv.allocate(mxiter);
    for (int k = 1; k <= n; ++k) f(k) = s.pointers.xrhs(k);
  }

  int col(int i) const { return i % mxiter == 0 ? mxiter : i % mxiter; }

  // Sum over l = l1..l2 of M(k, l) X(l, j).
  double row_sum(int k, int l1, int l2, int j) const {
    const auto& amat = s.pointers.amat;
    double sum = 0.0;
    for (int l = l1; l <= l2; ++l) sum += static_cast<double>(amat(l, k)) * x(l, j);
    return sum;
  }

  // The carried right-hand side of block b from iterate j: f less the
  // part of each equation in later blocks.
  void carry(const Block& b, int j) {
    for (int k = b.k1; k <= b.k2; ++k) t(k) = f(k) - row_sum(k, b.k2 + 1, n, j);
  }
};

void print_blocks(State& s, int icall) {
  const auto& m = s.matrix;
  s.out.line();
  s.out.line("  nblk  kp1  kp2 kpsz  kb1  kb2 kbsz xtra");
  for (int b = 1; b <= m.nblock(icall); ++b) {
    const int kpsz = m.kpbl2(b, icall) - m.kpbl1(b, icall) + 1;
    const int kbsz = m.kbl2(b, icall) - m.kbl1(b, icall) + 1;
    s.out.write("(1x,8i5)", b, m.kpbl1(b, icall), m.kpbl2(b, icall), kpsz, m.kbl1(b, icall),
                m.kbl2(b, icall), kbsz, kbsz - kpsz);
  }
}

[[noreturn]] void singular_block(State& s, int b, int info) {
  s.out.line();
  shared::stop_with(s.out, "(a,i5,a,i8)", " error in icbgsi, singular diagonal block", b, ", info=", info);
}

// The inverses of the diagonal blocks, packed block after block in dinv.
void invert_blocks(Solve& v) {
  State& s = v.s;
  int side = s.matrix.iblsz(v.icall);
  for (const Block& b : v.blocks) side = std::max(side, b.size());
  side = std::max(side, 1);
  D2 d;
  d.allocate(side, side);
  D1 work;
  work.allocate(side);
  A1<int> piv;
  piv.allocate(side);
  auto& dinv = s.pointers.dinv;
  const auto& amat = s.pointers.amat;
  std::int64_t pos = 1;
  for (std::size_t bi = 0; bi < v.blocks.size(); ++bi) {
    const Block& b = v.blocks[bi];
    const int m = b.size();
    if (m <= 0) continue;
    for (int j = 1; j <= m; ++j)
      for (int i = 1; i <= m; ++i) d(i, j) = amat(b.k1 + j - 1, b.k1 + i - 1);
    int info = shared::lapack::dgetrf(m, m, d.at(1, 1), side, piv.at(1));
    if (info == 0) info = shared::lapack::dgetri(m, d.at(1, 1), side, piv.at(1), work.at(1), side);
    if (info != 0) singular_block(s, static_cast<int>(bi) + 1, info);
    for (int j = 1; j <= m; ++j)
      for (int i = 1; i <= m; ++i) dinv(pos++) = d(i, j);
  }
}

// One forward sweep into iterate j, then the carried right-hand sides and
// the residuals of the new iterate.
void sweep(Solve& v, int j) {
  State& s = v.s;
  const auto& dinv = s.pointers.dinv;
  float mark = shared::timers();
  std::int64_t pos = 1;
  for (const Block& b : v.blocks) {
    const int m = b.size();
    for (int k = b.k1; k <= b.k2; ++k) v.a(k) = v.c(k) - v.row_sum(k, 1, b.k1 - 1, j);
    lap(v.times.modify, mark);
    for (int k = b.k1; k <= b.k2; ++k) v.x(k, j) = 0.0;
    for (int q = 1; q <= m; ++q) {
      const double aq = v.a(b.k1 + q - 1);
      for (int i = 1; i <= m; ++i) v.x(b.k1 + i - 1, j) += dinv(pos++) * aq;
    }
    lap(v.times.update, mark);
  }
  for (const Block& b : v.blocks) {
    v.carry(b, j);
    lap(v.times.next, mark);
    for (int k = b.k1; k <= b.k2; ++k) v.r(k, j) = v.t(k) - v.c(k);
    lap(v.times.residual, mark);
  }
}

// The combination of the iterates i0..it whose coefficients sum to 1 and
// whose residual is orthogonal to the residuals of i0..it-1; it replaces
// iterate it (column j).
void accelerate(Solve& v, int it, int j) {
  const int nacc = std::min(it + 1, v.mxiter);
  const int i0 = it + 1 - nacc;
  float mark = shared::timers();
  for (int rr = 1; rr <= nacc - 1; ++rr) {
    const int cr = v.col(i0 + rr - 1);
    for (int q = 1; q <= nacc; ++q) {
      const int cq = v.col(i0 + q - 1);
      double sum = 0.0;
      for (int k = 1; k <= v.n; ++k) sum += v.r(k, cr) * v.r(k, cq);
      v.g(rr, q) = sum;
    }
    v.gv(rr) = 0.0;
  }
  for (int q = 1; q <= nacc; ++q) v.g(nacc, q) = 1.0;
  v.gv(nacc) = 1.0;
  lap(v.times.acc_matrix, mark);
  // Residuals of the window that are linearly dependent (a residual that
  // is exactly zero, as for a zero right-hand side) make the system
  // singular: the swept iterate then stands alone.
  if (shared::lapack::dgetrf(nacc, nacc, v.g.at(1, 1), v.mxiter, v.gpiv.at(1)) == 0) {
    static_cast<void>(shared::lapack::dgetrs('N', nacc, 1, v.g.at(1, 1), v.mxiter, v.gpiv.at(1),
                                             v.gv.at(1), v.mxiter));
  } else {
    for (int q = 1; q < nacc; ++q) v.gv(q) = 0.0;
    v.gv(nacc) = 1.0;
  }
  lap(v.times.acc_solve, mark);
  for (D2* store : {&v.x, &v.r}) {
    D2& z = *store;
    const double last = v.gv(nacc);
    for (int k = 1; k <= v.n; ++k) z(k, j) = last * z(k, j);
    for (int rr = 1; rr <= nacc - 1; ++rr) {
      const int cr = v.col(i0 + rr - 1);
      const double alpha = v.gv(rr);
      for (int k = 1; k <= v.n; ++k) z(k, j) += alpha * z(k, cr);
    }
  }
  for (const Block& b : v.blocks) v.carry(b, j);
  lap(v.times.acc_apply, mark);
}

void banner(State& s, const char* message) {
  const char* stars = " ************************************************";
  s.out.write("(/,a,//,a,//,a,/)", stars, message, stars);
}

void timing_table(State& s, const Times& t) {
  s.out.line();
  s.out.line(" blocked guass-siedel iterative solve : timing information");
  s.out.line();
  s.out.write("(a,f10.3)", "    initial setup                      ", t.setup);
  s.out.line();
  s.out.write("(a,f10.3)", "    invert blocks                      ", t.invert);
  s.out.line();
  s.out.write("(a,f10.3)", "       modify rhs            ", t.modify);
  s.out.write("(a,f10.3)", "       update x              ", t.update);
  s.out.write("(a,f10.3)", "       compute next rhs      ", t.next);
  s.out.write("(a,f10.3)", "       compute residual      ", t.residual);
  s.out.write("(a,f10.3)", "       acceleration matrix   ", t.acc_matrix);
  s.out.write("(a,f10.3)", "       acceleration solve    ", t.acc_solve);
  s.out.write("(a,f10.3)", "       acceleration apply    ", t.acc_apply);
  s.out.line();
  s.out.write("(a,f10.3)", "    iterations                         ", t.iterations);
  s.out.flush();
}

// Relative maximum and rms residual of iterate j, in single precision. A
// residual that is not a number makes the maximum not a number.
std::pair<float, float> residual_norms(const Solve& v, int j, float rmax) {
  float big = 0.0f, squares = 0.0f;
  for (int k = 1; k <= v.n; ++k) {
    const float rk = std::abs(static_cast<float>(v.r(k, j)));
    if (std::isnan(rk) || rk > big) big = std::isnan(big) ? big : rk;
    squares += rk * rk;
  }
  return {big / rmax, std::sqrt(squares / static_cast<float>(v.n)) / rmax};
}

}  // namespace

int icbgsi(State& s) {
  int ierr = 0;
  s.out.line();
  s.out.line(" icbgsi: lapack to invert and accelerate");
  const int icall = s.matrix.icall;
  if (s.matrix.itermx(icall) == 0) s.matrix.itermx(icall) = s.matrix.mxiter;
  print_blocks(s, icall);
  Solve v(s);
  float mark = shared::timers();

  float rmax = 1.0e-6f;
  for (int k = 1; k <= v.n; ++k) rmax = std::max(rmax, std::abs(s.pointers.xrhs(k)));
  s.out.line();
  s.out.write("(a,e16.8)", " rmax= ", rmax);
  s.out.line();
  const int j0 = v.col(0);
  for (int k = 1; k <= v.n; ++k) v.x(k, j0) = 0.0;
  for (const Block& b : v.blocks) {
    v.carry(b, j0);
    for (int k = b.k1; k <= b.k2; ++k) v.r(k, j0) = v.t(k);
  }
  lap(v.times.setup, mark);
  invert_blocks(v);
  lap(v.times.invert, mark);

  const float start = mark;
  int it = 0;
  int j = j0;
  for (;;) {
    ++it;
    j = v.col(it);
    for (int k = 1; k <= v.n; ++k) v.c(k) = v.t(k);
    sweep(v, j);
    accelerate(v, it, j);
    const auto [maxres, rms] = residual_norms(v, j, rmax);
    s.out.write("(a,i5,a,e16.8,a,e16.8)", "      iteration", it, " max residual", maxres,
                " rms residual", rms);
    s.out.flush();
    if (!std::isfinite(maxres) || maxres > 1.0e9f) {
      banner(s, " solution is diverging");
      ierr = 1;
      break;
    }
    if (maxres > s.matrix.solres(icall)) {
      if (it < s.matrix.itermx(icall)) continue;
      banner(s, " solution did not converge to specified tolerance");
      ierr = 1;
      break;
    }
    break;
  }
  if (ierr == 0)
    for (int k = 1; k <= v.n; ++k) s.pointers.xrhs(k) = static_cast<float>(v.x(k, j));
  v.times.iterations = shared::timers() - start;
  timing_table(s, v.times);
  return ierr;
}

}  // namespace vaskor::matrix
