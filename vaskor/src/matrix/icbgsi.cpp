// The blocked iterative solve: forward block Gauss-Seidel sweeps in double
// precision with the inverted diagonal blocks, each followed by the
// combination of the latest iterates whose residual is orthogonal to the
// earlier residuals of the window. Equation k of the system is column k of
// amat, so every row sum below runs down one contiguous column. The rows of
// a block, the diagonal blocks' inverses and the window's products are
// dealt out to the run's threads; each is computed by one thread in the
// order one thread alone computes it, and no sum runs across them, so the
// iterates are the same bytes on any number of threads. The blocks of a
// sweep follow one another, as Gauss-Seidel needs.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "matrix/matrix.hpp"
#include "shared/lapack.hpp"
#include "shared/timers.hpp"
#include "shared/messages.hpp"
#include "threads/threads.hpp"

namespace vaskor::matrix {

namespace {

using D1 = A1<double>;
using D2 = A2<double>;

// Consecutive rows (or products) a thread takes at a time.
constexpr int kRowChunk = 16;
// The rows of a run of the sweep's update: the inverse is read down its
// columns a run's length at a time.
constexpr int kUpdateRows = 64;

// body(k) for k from first to last on the run's threads.
template <class Body>
void each(State& s, int first, int last, Body body) {
  threads::for_entries(
      s, first, last, kRowChunk, [] { return 0; }, [&](int&, int k) { body(k); });
}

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
    each(s, b.k1, b.k2, [&](int k) { t(k) = f(k) - row_sum(k, b.k2 + 1, n, j); });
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

// Where each diagonal block's inverse starts in dinv, packed block after
// block, column after column.
std::vector<std::int64_t> inverse_starts(const Solve& v) {
  std::vector<std::int64_t> start;
  std::int64_t pos = 1;
  for (const Block& b : v.blocks) {
    start.push_back(pos);
    const std::int64_t m = std::max(b.size(), 0);
    pos += m * m;
  }
  return start;
}

// A thread's copy of one diagonal block and LAPACK's work for it.
struct BlockWork {
  D2 d;
  D1 work;
  A1<int> piv;
  int side = 0;
};

// The inverses of the diagonal blocks, packed block after block in dinv,
// each block on one thread.
void invert_blocks(Solve& v) {
  State& s = v.s;
  int side = s.matrix.iblsz(v.icall);
  for (const Block& b : v.blocks) side = std::max(side, b.size());
  side = std::max(side, 1);
  const std::vector<std::int64_t> start = inverse_starts(v);
  auto& dinv = s.pointers.dinv;
  const auto& amat = s.pointers.amat;
  const auto make_work = [side] {
    BlockWork w;
    w.side = side;
    w.d.allocate(side, side);
    w.work.allocate(side);
    w.piv.allocate(side);
    return w;
  };
  const auto invert = [&](BlockWork& w, int bi) {
    const Block& b = v.blocks[static_cast<std::size_t>(bi - 1)];
    const int m = b.size();
    if (m <= 0) return;
    for (int j = 1; j <= m; ++j)
      for (int i = 1; i <= m; ++i) w.d(i, j) = amat(b.k1 + j - 1, b.k1 + i - 1);
    int info = shared::lapack::dgetrf(m, m, w.d.at(1, 1), w.side, w.piv.at(1));
    if (info == 0) info = shared::lapack::dgetri(m, w.d.at(1, 1), w.side, w.piv.at(1), w.work.at(1), w.side);
    if (info != 0) singular_block(s, bi, info);
    std::int64_t pos = start[static_cast<std::size_t>(bi - 1)];
    for (int j = 1; j <= m; ++j)
      for (int i = 1; i <= m; ++i) dinv(pos++) = w.d(i, j);
  };
  threads::for_entries(s, 1, static_cast<int>(v.blocks.size()), 1, make_work, invert, threads::Calls::lapack);
}

// One forward sweep into iterate j, then the carried right-hand sides and
// the residuals of the new iterate.
void sweep(Solve& v, int j) {
  State& s = v.s;
  const auto& dinv = s.pointers.dinv;
  const std::vector<std::int64_t> start = inverse_starts(v);
  float mark = shared::timers();
  for (std::size_t bi = 0; bi < v.blocks.size(); ++bi) {
    const Block& b = v.blocks[bi];
    const int m = b.size();
    each(s, b.k1, b.k2, [&](int k) { v.a(k) = v.c(k) - v.row_sum(k, 1, b.k1 - 1, j); });
    lap(v.times.modify, mark);
    // The inverse times the modified right-hand side, a run of kUpdateRows
    // rows a thread: each row's sum over the columns q in order, the
    // columns taken one after another so that the inverse is read down
    // its columns.
    const std::int64_t base = start[bi];
    const auto update = [&](int run) {
      const int i1 = (run - 1) * kUpdateRows + 1, i2 = std::min(m, run * kUpdateRows);
      for (int i = i1; i <= i2; ++i) v.x(b.k1 + i - 1, j) = 0.0;
      for (int q = 1; q <= m; ++q) {
        const double aq = v.a(b.k1 + q - 1);
        const std::int64_t column = base + static_cast<std::int64_t>(q - 1) * m - 1;
        for (int i = i1; i <= i2; ++i) v.x(b.k1 + i - 1, j) += dinv(column + i) * aq;
      }
    };
    threads::for_entries(
        s, 1, (m + kUpdateRows - 1) / kUpdateRows, 1, [] { return 0; }, [&](int&, int run) { update(run); });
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
  // Each product of two residuals of the window on one thread.
  each(v.s, 1, (nacc - 1) * nacc, [&](int p) {
    const int rr = (p - 1) / nacc + 1, q = (p - 1) % nacc + 1;
    const int cr = v.col(i0 + rr - 1), cq = v.col(i0 + q - 1);
    double sum = 0.0;
    for (int k = 1; k <= v.n; ++k) sum += v.r(k, cr) * v.r(k, cq);
    v.g(rr, q) = sum;
  });
  for (int rr = 1; rr <= nacc - 1; ++rr) v.gv(rr) = 0.0;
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
  // Row k of the combination: the last iterate's share, then each earlier
  // one's in the window's order (the earlier columns are not column j).
  for (D2* store : {&v.x, &v.r}) {
    D2& z = *store;
    const double last = v.gv(nacc);
    each(v.s, 1, v.n, [&](int k) {
      z(k, j) = last * z(k, j);
      for (int rr = 1; rr <= nacc - 1; ++rr) z(k, j) += v.gv(rr) * z(k, v.col(i0 + rr - 1));
    });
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
