/*
 * Two loops over views the caller owns: an in-place four-neighbour smoothing sweep, and a
 * one-based copy between separate views.
 */
#include "work_bench_baseline.hpp"

void sweep_baseline(shared::View2<float> x, int ni, int nj) {
  for (int j = 2; j < nj; ++j)
    for (int i = 2; i < ni; ++i) x(i, j) = 0.25f * (x(i - 1, j) + x(i + 1, j) + x(i, j - 1) + x(i, j + 1));
}

// The four sub-blocks of the save block, element by element.
void copy_baseline(shared::View1<const float> from, shared::View1<float> to, int iofs, int jofs) {
  const int n = iofs * jofs;
  // Block b starts after b * n elements: for 121 by 61 points, n = 7381 and block 1 covers 7382 to
  // 14762.
  for (int b = 0; b < 4; ++b)
    for (int j = 1; j <= jofs; ++j)
      for (int i = 1; i <= iofs; ++i) to(b * n + (j - 1) * iofs + i) = from(b * n + (j - 1) * iofs + i);
}
