// First-derivative weights of a one-sided stencil whose far end lies on a
// waterline edge: the last point moved onto the edge, the derivatives at
// the first point of the nested leading Lagrange interpolants averaged, and
// in the second mode a power-basis fit through all points with the unmoved
// last point appended, solved by an LU inversion.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "freesurface/freesurface.hpp"
#include "shared/lapack.hpp"

namespace vaskor::freesurface {

namespace {

// The fit has at most limup2 <= 5 nodes; the matrix keeps a leading
// dimension of 6 and the inversion a work area of 36.
constexpr int kFitLead = 6;
constexpr int kFitWork = 36;

void clear(R1& w, int n) {
  const std::int64_t last = std::min<std::int64_t>(n, w.extent(1));
  for (std::int64_t i = 1; i <= last; ++i) w(i) = 0.0f;
}

// Adds to w(1..m) the derivatives at x(1) of the Lagrange basis polynomials
// over the nodes x(1..m). False when two nodes coincide.
bool add_lagrange(const R1& x, R1& w, int m) {
  for (int i = 1; i <= m; ++i) {
    float numerator = 0.0f;
    for (int j = 1; j <= m; ++j) {
      if (j == i) continue;
      float product = 1.0f;
      for (int l = 1; l <= m; ++l)
        if (l != i && l != j) product = product * (x(1) - x(l));
      numerator = numerator + product;
    }
    float denominator = 1.0f;
    for (int j = 1; j <= m; ++j)
      if (j != i) denominator = denominator * (x(i) - x(j));
    if (denominator == 0.0f) return false;
    w(i) = w(i) + numerator / denominator;
  }
  return true;
}

// h^p for a small non-negative integer power.
float power(float h, int p) {
  float r = 1.0f;
  for (int i = 1; i <= p; ++i) r = r * h;
  return r;
}

// Adds to w(1..nf) the derivative at x(1) of the polynomial of degree
// nf - 1 through the nodes x(1..nf-1) and c, from the inverse of the
// power-basis matrix. Gives the fit's status.
PolyFit add_power_fit(const R1& x, R1& w, int nf, float c) {
  R2 a;
  I1 ipiv;
  R1 work;
  a.allocate(kFitLead, kFitLead);
  ipiv.allocate(kFitLead);
  work.allocate(kFitWork);
  for (int r = 1; r <= nf; ++r) {
    const float h = r < nf ? x(r) : c;
    a(r, 1) = 1.0f;
    for (int col = 2; col <= nf; ++col) a(r, col) = power(h, col - 1);
  }
  PolyFit fit{FitStatus::made, nf, 0, nullptr};
  fit.info = shared::lapack::sgetrf(nf, nf, a.at(1, 1), kFitLead, ipiv.at(1));
  if (fit.info != 0) return {FitStatus::singular, 0, fit.info, "sgetrf"};
  fit.info = shared::lapack::sgetri(nf, a.at(1, 1), kFitLead, ipiv.at(1), work.at(1), kFitWork);
  if (fit.info != 0) return {FitStatus::singular, 0, fit.info, "sgetri"};
  for (int i = 1; i <= nf; ++i)
    for (int j = 0; j <= nf - 2; ++j)
      w(i) = w(i) + static_cast<float>(j + 1) * a(j + 2, i) * power(x(1), j);
  return fit;
}

PolyFit fit_weights(R1& x, R1& w, int n, int nf, int limup1, float c) {
  const int e = std::min(n, limup1);
  const int last = nf <= n ? n : n - 1;
  for (int m = e; m <= last; ++m)
    if (!add_lagrange(x, w, m)) return {FitStatus::singular, 0, 0, nullptr};
  PolyFit fit{FitStatus::made, nf, 0, nullptr};
  if (nf > n) fit = add_power_fit(x, w, nf, c);
  if (fit.status != FitStatus::made) return fit;
  const int d = n - e + 1;
  for (int i = 1; i <= nf; ++i) w(i) = w(i) * (1.0f / static_cast<float>(d));
  for (int i = 1; i <= nf; ++i)
    if (!std::isfinite(w(i))) return {FitStatus::singular, 0, 0, nullptr};
  return fit;
}

}  // namespace

PolyFit polytr(R1& x, R1& w, int n, int limup1, int limup2, float xedge, bool lfitn, bool lfitn1) {
  if (n < 2 || n > limup2 || (!lfitn && !lfitn1)) {
    clear(w, n + 1);
    return {};
  }
  const int nf = lfitn ? n : std::min(n + 1, limup2);
  for (int i = 1; i <= nf; ++i) w(i) = 0.0f;
  const float c = x(n);
  x(n) = xedge;
  const PolyFit fit = fit_weights(x, w, n, nf, limup1, c);
  x(n) = c;
  if (fit.status != FitStatus::made) clear(w, n + 1);
  return fit;
}

}  // namespace vaskor::freesurface
