// The reference grid of a free-surface side, whose control functions
// (fixed) start the inner row's: every i-line a cubic Hermite curve in the
// horizontal plane between its inner-row and outer-row points, leaving and
// reaching them at the target angles, its points placed along it by arc
// length so that its end cells have the target spacings, each at the
// height of the input point.
#include <cmath>
#include <span>
#include <vector>

#include "surface/freesurface_paneling/paneling.hpp"
#include "shared/arc.hpp"
#include "shared/intrp.hpp"
#include "shared/vink.hpp"

namespace tornev::fspanel {

namespace {

// The direction angle of the grid lines leaving each point of row j: the
// row's tangent in the plane (x, sgn z) turned by the target angle; a
// tangent of no length in plan gives 0, the transverse direction outward.
void directions(const shared::ConstGrid& g, int j, float sgn, shared::View1<const float> angfs,
                std::vector<float>& angle2d) {
  const int n = g.imax;
  for (int i = 1; i <= n; ++i) {
    float xxi = 0, zxi = 0;
    if (i == 1) {
      xxi = g.x(2, j) - g.x(1, j), zxi = g.z(2, j) - g.z(1, j);
    } else if (i == n) {
      xxi = g.x(n, j) - g.x(n - 1, j), zxi = g.z(n, j) - g.z(n - 1, j);
    } else {
      xxi = 0.5f * (g.x(i + 1, j) - g.x(i - 1, j)), zxi = 0.5f * (g.z(i + 1, j) - g.z(i - 1, j));
    }
    angle2d[static_cast<std::size_t>(i)] = xxi == 0.0f && zxi == 0.0f ? 0.0f : std::atan2(xxi, sgn * zxi) + angfs(i);
  }
}

// The Hermite curve of one line in plan.
struct Curve {
  float x1, z1, x2, z2, dx1, dz1, dx2, dz2;
  float x(float u) const { return at(u, x1, x2, dx1, dx2); }
  float z(float u) const { return at(u, z1, z2, dz1, dz2); }
  static float at(float u, float a, float b, float da, float db) {
    return a + da * u + (3.0f * (b - a) - 2.0f * da - db) * u * u + (2.0f * (a - b) + da + db) * u * u * u;
  }
};

// One line's points and their arc-length fractions.
struct Line {
  std::vector<float> u, x, y, z, c, w, g, unew;
  explicit Line(int n)
      : u(static_cast<std::size_t>(n)),
        x(u.size()),
        y(u.size()),
        z(u.size()),
        c(u.size()),
        w(u.size()),
        g(u.size()),
        unew(u.size()) {}
  // The points of the curve at the parameters u, from index `from`, and
  // the fractions of the polyline's length; returns that length.
  float place(const Curve& k, std::size_t from) {
    for (std::size_t m = from; m < u.size(); ++m) x[m] = k.x(u[m]), z[m] = k.z(u[m]);
    shared::arc3(x, y, z, c);
    const float total = c.back();
    shared::arcn(c);
    return total;
  }
};

}  // namespace

void inout(shared::ConstGrid g, int side, shared::Grid reference, shared::ConstEdgeParams e,
           shared::View2<const float> angfs, shared::View2<const float> dsio) {
  const int ni = g.imax, nj = g.jmax;
  const float sgn = static_cast<float>(2 * side - 3);
  std::vector<float> a1(static_cast<std::size_t>(ni) + 1), a2(a1.size());
  directions(g, 1, sgn, angfs.column(1), a1);
  directions(g, nj, sgn, angfs.column(2), a2);

  // The base distributions: the aft and forward edges' blended across the
  // grid by the transfinite interpolation of the edge parameters.
  shared::Array<float, 2> ss, tt;
  ss.allocate(ni, nj);
  tt.allocate(ni, nj);
  for (int i = 1; i <= ni; ++i) ss(i, 1) = e.sss(i, 1), ss(i, nj) = e.sss(i, 2);
  for (int j = 1; j <= nj; ++j) tt(1, j) = e.ttt(j, 1), tt(ni, j) = e.ttt(j, 2);
  shared::pptfi({ss.view(), tt.view()}, e, ni, nj);
  std::vector<float> eta(static_cast<std::size_t>(nj)), tb(eta.size());
  for (int j = 1; j <= nj; ++j) eta[static_cast<std::size_t>(j - 1)] = static_cast<float>(j - 1) / static_cast<float>(nj - 1);

  Line l(nj);
  const std::size_t last = static_cast<std::size_t>(nj - 1);
  for (int i = 1; i <= ni; ++i) {
    const auto copy_input = [&] {
      for (int j = 1; j <= nj; ++j)
        reference.x(i, j) = g.x(i, j), reference.y(i, j) = g.y(i, j), reference.z(i, j) = g.z(i, j);
    };
    Curve k{g.x(i, 1), g.z(i, 1), g.x(i, nj), g.z(i, nj), 0, 0, 0, 0};
    const float len = std::sqrt((k.z2 - k.z1) * (k.z2 - k.z1) + (k.x2 - k.x1) * (k.x2 - k.x1));
    const float b1 = a1[static_cast<std::size_t>(i)], b2 = a2[static_cast<std::size_t>(i)];
    k.dx1 = 0.75f * len * std::sin(b1), k.dz1 = 0.75f * len * sgn * std::cos(b1);
    k.dx2 = 0.75f * len * std::sin(b2), k.dz2 = 0.75f * len * sgn * std::cos(b2);
    for (int j = 1; j <= nj; ++j) {
      const auto m = static_cast<std::size_t>(j - 1);
      tb[m] = tt(i, j);
      l.u[m] = tb[m];
      l.y[m] = g.y(i, j);
    }
    float total = l.place(k, 0);
    const float first = tb[1] - tb[0], end = tb[last] - tb[last - 1];
    // A line without length, or a base distribution with an empty end
    // interval, would ask for infinite end cells: the line stays as given.
    if (!(len > 0.0f) || !(total > 0.0f) || first == 0.0f || end == 0.0f) {
      copy_input();
      continue;
    }
    for (int pass = 1; pass <= nj; ++pass) {
      const float f1 = (dsio(i, 1) / total) / (first * static_cast<float>(nj - 1));
      const float f2 = (dsio(i, 2) / total) / (static_cast<float>(nj - 1) * end);
      shared::vinkiter(l.w, 0.0f, 1.0f, f1, f2, shared::kTwoSided);
      shared::intrp1(eta, tb, l.w, l.g);
      total = l.place(k, 1);
      bool done = true;
      for (std::size_t m = 1; m < last; ++m) done = done && std::abs(l.c[m] - l.g[m]) <= 1.0e-6f;
      if (done) break;
      const std::span<const float> targets(l.g.data() + 1, last - 1);
      shared::intrp1(l.c, l.u, targets, std::span<float>(l.unew.data() + 1, last - 1));
      for (std::size_t m = 1; m < last; ++m) l.u[m] = l.unew[m];
    }
    for (int j = 1; j <= nj; ++j) {
      const auto m = static_cast<std::size_t>(j - 1);
      reference.x(i, j) = l.x[m], reference.y(i, j) = l.y[m], reference.z(i, j) = l.z[m];
    }
  }
}

}  // namespace tornev::fspanel
