// The hull search database, once per run after the hull has been read,
// extended and closed: the centroid, unit normal and area of every panel,
// a unit normal at every point, the bow line made one line of both halves,
// the panel across each side of every panel, and the mean edge length of
// the grid. The later placements, cuts and projections read them.
#include <cmath>

#include "floating/networks/networks.hpp"
#include "shared/messages.hpp"

namespace tornev {

namespace {

namespace p = ptr;

// Each point's normal: the plain mean of the unit normals of the panels
// around it, a panel without area counting with its zero normal.
void point_normals(const HullSearch& h, int ni, int nj) {
  const auto& n = h.panels;
  auto put = [&](int i, int j, float f, auto... panels) {
    h.snx(i, j) = f * (n.xn(panels.first, panels.second) + ...);
    h.sny(i, j) = f * (n.yn(panels.first, panels.second) + ...);
    h.snz(i, j) = f * (n.zn(panels.first, panels.second) + ...);
  };
  using P = std::pair<int, int>;
  for (int j = 1; j <= nj; ++j)
    for (int i = 1; i <= ni; ++i) {
      const bool ilo = i == 1, ihi = i == ni, jlo = j == 1, jhi = j == nj;
      if (ilo && jlo)
        put(i, j, 1.0f, P{1, 1});
      else if (ihi && jlo)
        put(i, j, 1.0f, P{ni - 1, 1});
      else if (ilo && jhi)
        put(i, j, 1.0f, P{1, nj - 1});
      else if (ihi && jhi)
        put(i, j, 1.0f, P{ni - 1, nj - 1});
      else if (jlo)
        put(i, j, 0.5f, P{i - 1, 1}, P{i, 1});
      else if (jhi)
        put(i, j, 0.5f, P{i - 1, nj - 1}, P{i, nj - 1});
      else if (ilo)
        put(i, j, 0.5f, P{1, j - 1}, P{1, j});
      else if (ihi)
        put(i, j, 0.5f, P{ni - 1, j - 1}, P{ni - 1, j});
      else
        put(i, j, 0.25f, P{i - 1, j - 1}, P{i, j - 1}, P{i - 1, j}, P{i, j});
    }
}

// The two halves' points of the bow line, and their normals, take their
// means; the keel line's bow point keeps its own.
void close_bow(const HullSearch& h, int nj) {
  const shared::Grid& g = h.points;
  const int jc = (nj + 1) / 2;
  for (int j = 1; j <= jc - 1; ++j) {
    const int m = nj + 1 - j;
    for (auto* a : {&g.x, &g.y, &g.z, &h.snx, &h.sny, &h.snz}) {
      const float v = 0.5f * ((*a)(1, j) + (*a)(1, m));
      (*a)(1, j) = v;
      (*a)(1, m) = v;
    }
  }
}

void normalise(State& t, const HullSearch& h, int ni, int nj) {
  for (int j = 1; j <= nj; ++j)
    for (int i = 1; i <= ni; ++i) {
      const float sx = h.snx(i, j), sy = h.sny(i, j), sz = h.snz(i, j);
      const float length = std::sqrt(sx * sx + sy * sy + sz * sz);
      if (!(length > 0.0f))
        shared::stop_with(t.out, "(a,2i5)", "error: hull mesh point normal is zero at i , j = ", i, j);
      const float f = 1.0f / length;
      h.snx(i, j) = sx * f;
      h.sny(i, j) = sy * f;
      h.snz(i, j) = sz * f;
    }
}

// The panel across each side; none at the grid's edges, except that a bow
// panel looks across the bow at its mirror on the other half.
void links(const HullSearch& h, int ni, int nj) {
  const int np = ni - 1, mp = nj - 1;
  for (int j = 1; j <= mp; ++j)
    for (int i = 1; i <= np; ++i) {
      h.imni(i, j) = i - 1;
      h.imnj(i, j) = j;
      h.imxi(i, j) = i + 1;
      h.imxj(i, j) = j;
      h.jmni(i, j) = i;
      h.jmnj(i, j) = j - 1;
      h.jmxi(i, j) = i;
      h.jmxj(i, j) = j + 1;
    }
  for (int j = 1; j <= mp; ++j) {
    h.imni(1, j) = h.imnj(1, j) = 0;
    h.imxi(np, j) = h.imxj(np, j) = 0;
  }
  for (int i = 1; i <= np; ++i) {
    h.jmni(i, 1) = h.jmnj(i, 1) = 0;
    h.jmxi(i, mp) = h.jmxj(i, mp) = 0;
  }
  const int jc = (nj + 1) / 2;
  for (int j = 1; j <= jc - 1; ++j) {
    h.imni(1, j) = 1;
    h.imnj(1, j) = nj - j;
    h.imni(1, nj - j) = 1;
    h.imnj(1, nj - j) = j;
  }
}

float mean_edge(const shared::Grid& g, int ni, int nj) {
  auto length = [&](int i1, int j1, int i2, int j2) {
    const float dx = g.x(i2, j2) - g.x(i1, j1), dy = g.y(i2, j2) - g.y(i1, j1), dz = g.z(i2, j2) - g.z(i1, j1);
    return std::sqrt(dx * dx + dy * dy + dz * dz);
  };
  float sum = 0;
  for (int j = 1; j <= nj; ++j)
    for (int i = 1; i <= ni - 1; ++i) sum += length(i, j, i + 1, j);
  for (int j = 1; j <= nj - 1; ++j)
    for (int i = 1; i <= ni; ++i) sum += length(i, j, i, j + 1);
  return sum / static_cast<float>(nj * (ni - 1) + (nj - 1) * ni);
}

}  // namespace

HullSearch hull_search(State& t, int idim, int jdim, int ni, int nj) {
  auto points = [&](Pointer a) { return t.reals(a.side(1), idim, jdim); };
  auto panels = [&](Pointer a) { return t.reals(a.side(1), idim - 1, jdim - 1); };
  auto links = [&](Pointer a) { return t.ints(a.side(1), idim - 1, jdim - 1); };
  return {{points(p::mxihdb), points(p::myihdb), points(p::mzihdb), ni, nj},
          points(p::msnxi),
          points(p::msnyi),
          points(p::msnzi),
          points(p::msdsn),
          links(p::msimni),
          links(p::msimnj),
          links(p::msimxi),
          links(p::msimxj),
          links(p::msjmni),
          links(p::msjmnj),
          links(p::msjmxi),
          links(p::msjmxj),
          {panels(p::mhxci), panels(p::mhyci), panels(p::mhzci), panels(p::mhxni), panels(p::mhyni),
           panels(p::mhzni), panels(p::mharea)}};
}

void loadh1(State& t, const HullSearch& h) {
  const int ni = h.points.imax, nj = h.points.jmax;
  shared::netnrm(h.points, h.panels, &t.out.stream());
  point_normals(h, ni, nj);
  close_bow(h, nj);
  normalise(t, h, ni, nj);
  links(h, ni, nj);
  const float dsn = mean_edge(h.points, ni, nj);
  for (int j = 1; j <= nj; ++j)
    for (int i = 1; i <= ni; ++i) h.dsn(i, j) = dsn;
}

}  // namespace tornev
