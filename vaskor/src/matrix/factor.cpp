// The LU factorisation of the dense system with partial pivoting, right-
// looking in blocks of kFactorBlock columns: LAPACK factors the panel of a
// block (its columns from the diagonal down), then each tile of as many
// columns to its right takes the panel's row interchanges, its rows of U
// (a triangular solve) and the update of the rows below by the panel's L
// columns (one matrix product). The tiles are fixed by the matrix's order
// alone, and every tile takes the same calls in the same order whichever
// thread makes them, so the factors are the same bytes on any number of
// threads (a BLAS call's digits depend on the shape it is given, so the
// shapes never follow the thread count). The interchanges of later panels
// reach the columns of L at the end. Factors, pivots and status are those
// of LAPACK's getrf in layout and meaning; its digits differ from one
// getrf call's, whose blocks follow the library's own cache sizes.
//
// The steps are tasks that wait on what they read (threads/tasks.hpp), not
// rounds that all threads end together: a tile's update by panel b waits
// for that panel and for the tile's update by panel b - 1 alone, and a
// panel for its own tile's last update. Of the tasks ready at once, the
// one with the longest chain of work ahead goes first (ranking below), so
// each panel is factored soon after its tile is up to date while the other
// threads update the tiles further right: no thread waits at the end of a
// step for the one that factors the next panel, and the last steps, of few
// tiles, overlap the ones before them.
//
// A matrix of more rows than columns (the leading columns of a system that
// the solve of matrix/shared_solve.cpp factors once for two systems) takes
// the same steps: its panels run to the last row, and its factors are those
// of getrf on the tall matrix. That solve's other columns first take their
// update from the factors made before (TileSteps, tasks of their own
// before the factorisation's).
#include <algorithm>
#include <cstddef>
#include <stdexcept>

#include <omp.h>

#include "matrix/matrix.hpp"
#include "shared/lapack.hpp"
#include "threads/tasks.hpp"

namespace vaskor::matrix {

namespace {

// The rows by n matrix a (leading dimension lda) and its pivots, in blocks
// of kFactorBlock columns numbered from 1.
struct Blocks {
  float* a;
  int lda, rows, n;
  int* ipiv;

  float* at(int i, int j) const {
    return a + (i - 1) + static_cast<std::ptrdiff_t>(j - 1) * lda;
  }
  int count() const { return (n + kFactorBlock - 1) / kFactorBlock; }
  int first(int b) const { return (b - 1) * kFactorBlock + 1; }
  int width(int b) const { return std::min(kFactorBlock, n - first(b) + 1); }
};

// Factors the panel of block b and makes its pivots rows of the whole
// matrix; the first zero pivot as a column of the whole matrix, 0 for none.
int factor_panel(const Blocks& m, int b) {
  const int j = m.first(b), w = m.width(b);
  const int info = shared::lapack::sgetrf(m.rows - j + 1, w, m.at(j, j), m.lda, m.ipiv + (j - 1));
  for (int i = j; i < j + w; ++i) m.ipiv[i - 1] += j - 1;
  return info > 0 ? info + j - 1 : 0;
}

// Tile t (a block to the right of block b) after the panel of block b.
void update(const Blocks& m, int b, int t) {
  const int j = m.first(b), w = m.width(b);
  const int c = m.first(t), cw = m.width(t);
  shared::lapack::slaswp(cw, m.at(1, c), m.lda, j, j + w - 1, m.ipiv);
  shared::lapack::strsm_lower_unit(w, cw, m.at(j, j), m.lda, m.at(j, c), m.lda);
  const int below = m.rows - (j + w) + 1;
  if (below > 0)
    shared::lapack::sgemm_subtract(below, cw, w, m.at(j + w, j), m.lda, m.at(j, c), m.lda,
                                   m.at(j + w, c), m.lda);
}

// The tasks of a factorisation of `blocks` tiles, each taking `before`
// steps of its own first: step s of tile t is task (s - 1) * blocks + t;
// then, tile by tile, a tile's updates by the panels left of it in order
// and its own panel (update(b, t) and panel(t) below). A task's successors
// have higher numbers.
struct Plan {
  int blocks, before;

  int steps() const { return before * blocks; }
  int tasks() const { return steps() + blocks * (blocks + 1) / 2; }
  int step(int s, int t) const { return (s - 1) * blocks + t; }
  int update(int b, int t) const { return steps() + (t - 1) * t / 2 + b; }
  int panel(int t) const { return update(t, t); }
  // The first task of tile t's own factorisation steps.
  int reached(int t) const { return t == 1 ? panel(1) : update(1, t); }

  // What task `id` is: a step before (tile, step s >= 1), an update of
  // the tile by the panel of block b < tile, or its panel (b == tile).
  struct Task {
    bool before;
    int tile, s;
  };
  Task task(int id) const {
    if (id <= steps()) return {true, (id - 1) % blocks + 1, (id - 1) / blocks + 1};
    int t = 1;
    while (update(t, t) < id) ++t;
    return {false, t, id - update(1, t) + 1};
  }

  template <class Add>
  void successors(int id, Add add) const {
    const Task k = task(id);
    if (k.before) {
      add(k.s < before ? step(k.s + 1, k.tile) : reached(k.tile));
    } else if (k.s == k.tile) {
      for (int t = k.tile + 1; t <= blocks; ++t) add(update(k.tile, t));
    } else {
      add(update(k.s + 1, k.tile));
    }
  }

  // The multiply-adds of task id, roughly: a panel's rows times its width
  // squared, an update's rows below times both widths, a step before as an
  // update of the tile by a block of all the rows.
  double cost(const Blocks& m, int id) const {
    const Task k = task(id);
    const double w = m.width(k.tile);
    if (k.before) return m.rows * double(kFactorBlock) * w;
    const double rows = m.rows - m.first(k.s) + 1, bw = m.width(k.s);
    return k.s == k.tile ? rows * w * w : rows * bw * w;
  }
};

// The order in which the tasks go when several are ready; order(r) is the
// task of rank r. On one thread, the steps before in their numbers' order,
// then the factorisation step by step as a right-looking one goes: the
// panel of block b, the update of the tile next to it and that tile's
// panel, then the other tiles by panel b. On several, the longest chain of
// work still ahead of a task (its cost and its successors' longest) first,
// ties by number: that keeps the panels ahead of the updates that wait on
// them and starts the long chains of the rightmost tiles early, so that
// the last steps, of few tiles, do not leave threads without work.
A1<int> ranking(const Blocks& m, const Plan& plan, int team) {
  const int n = plan.tasks();
  A1<double> key;
  key.allocate(n);
  if (team == 1) {
    for (int id = 1; id <= n; ++id) {
      const Plan::Task k = plan.task(id);
      const int b = k.s == k.tile ? k.tile - 1 : k.s;  // the step a task belongs to
      const int place = k.s == k.tile ? 1 : k.tile == k.s + 1 ? 0 : 2;
      key(id) = -(k.before ? id : plan.steps() + (b * 3.0 + place) * plan.blocks + k.tile);
    }
  } else {
    for (int id = n; id >= 1; --id) {
      double longest = 0.0;
      plan.successors(id, [&](int u) { longest = std::max(longest, key(u)); });
      key(id) = plan.cost(m, id) + longest;
    }
  }
  A1<int> order;
  order.allocate(n);
  for (int r = 1; r <= n; ++r) order(r) = r;
  std::stable_sort(order.data(), order.data() + n, [&](int a, int b) { return key(a) > key(b); });
  return order;
}

}  // namespace

int factor(int threads, int n, float* a, int lda, int* ipiv) { return factor(threads, n, n, a, lda, ipiv); }

int factor(int threads, int rows, int n, float* a, int lda, int* ipiv, const TileSteps& before) {
  if (n < 0 || rows < n || lda < std::max(1, rows) || before.count < 0)
    throw std::invalid_argument("factor: illegal order or leading dimension");
  if (n == 0) return 0;
  const Blocks m{a, lda, rows, n, ipiv};
  const Plan plan{m.count(), before.count};
  // The zero pivot that each panel found (0: none).
  A1<int> zero;
  zero.allocate(plan.blocks);
  const int team = shared::lapack::calls_may_overlap() ? std::clamp(threads, 1, plan.blocks) : 1;
  // The tasks run by rank; rank_of(id) is the rank of task id.
  const A1<int> order = ranking(m, plan, team);
  A1<int> rank_of;
  rank_of.allocate(plan.tasks());
  for (int r = 1; r <= plan.tasks(); ++r) rank_of(order(r)) = r;
  threads::run_tasks(
      team, plan.tasks(),
      [&](int r, auto add) { plan.successors(order(r), [&](int id) { add(rank_of(id)); }); },
      [&](int r) {
        const Plan::Task k = plan.task(order(r));
        if (k.before)
          before.step(m.first(k.tile), m.width(k.tile), k.s);
        else if (k.s == k.tile)
          zero(k.tile) = factor_panel(m, k.tile);
        else
          update(m, k.s, k.tile);
      });
  // The interchanges of the panels right of each block on its L columns.
#pragma omp parallel for num_threads(team) schedule(dynamic, 1) if (team > 1)
  for (int t = 1; t < plan.blocks; ++t)
    shared::lapack::slaswp(m.width(t), m.at(1, m.first(t)), lda, m.first(t + 1), n, ipiv);
  for (int b = 1; b <= plan.blocks; ++b)
    if (zero(b) != 0) return zero(b);
  return 0;
}

}  // namespace vaskor::matrix
