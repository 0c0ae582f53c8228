// A foil cut into chordwise sections at evenly spaced stations along its
// span, in the frame of the yawed inflow rolled into the foil's mean plane:
// the stations, chords, thickness ratios and perimeter ratios of the
// sections and the spanwise station of every panel centroid.
#include <algorithm>
#include <cmath>

#include "shared/vec3.hpp"
#include "floating/viscous/viscous.hpp"

namespace tornev::viscous {

namespace {

using shared::Vec3;

Vec3 mean(Vec3 a, Vec3 b) { return (a + b) / 2.0f; }

Vec3 point(const shared::ConstGrid& g, int i, int j) { return {g.x(i, j), g.y(i, j), g.z(i, j)}; }

// The rotation into the local frame: X along the inflow d, Y along the span
// axis, Z normal to the mean plane.
struct Frame {
  float ca, sa;  // the inflow direction (ca, 0, sa)
  float cp, sp;  // the roll angle of the mean plane about it

  void apply(float x, float y, float z, float& xl, float& yl, float& zl) const {
    const float u = -x * sa + z * ca;  // along the horizontal normal to the inflow
    const float v = y;                 // down
    xl = x * ca + z * sa;
    yl = u * sp + v * cp;
    zl = u * cp - v * sp;
  }
};

// The frame: the inflow and the mean plane of rows 2 and nj - 1.
Frame frame(const shared::ConstGrid& p, float alp) {
  const float pi = std::acos(-1.0f);
  const float a = pi * alp / 180.0f;
  Frame f{std::cos(a), std::sin(a), 1.0f, 0.0f};
  const int ni = p.imax, nj = p.jmax, m = (ni + 1) / 2;
  const Vec3 lea = point(p, m, 2), tea = mean(point(p, 1, 2), point(p, ni, 2));
  const Vec3 leb = point(p, m, nj - 1), teb = mean(point(p, 1, nj - 1), point(p, ni, nj - 1));
  Vec3 n = cross(teb - lea, leb - tea);
  const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
  // A plane of no normal (the two diagonals in line) is taken unrolled.
  if (length > 0.0f) n = {n.x / length, n.y / length, n.z / length};
  const float along_en = -n.x * f.sa + n.z * f.ca;
  const float phi = length > 0.0f ? std::atan2(-n.y, along_en) : 0.0f;
  f.cp = std::cos(phi);
  f.sp = std::sin(phi);
  return f;
}

// The section's points turned about its quarter chord so that the
// least-squares chord line runs along X with the trailing edge downstream.
void chord_frame(shared::View1<float> xs, shared::View1<float> zs, int ni) {
  const int m = (ni + 1) / 2;
  const float nf = static_cast<float>(ni);
  float sx = 0, sz = 0, sxx = 0, sxz = 0;
  for (int i = 1; i <= ni; ++i) {
    sx = sx + xs(i);
    sz = sz + zs(i);
    sxx = sxx + xs(i) * xs(i);
    sxz = sxz + xs(i) * zs(i);
  }
  const float det = nf * sxx - sx * sx;
  float b = 0.0f, c0 = sz / nf;
  // Points of one x (to the rounding of the sums) have no fitted slope: the
  // line is taken along X through their mean z.
  if (det > 1.0e-6f * (nf * sxx)) {
    b = (nf * sxz - sx * sz) / det;
    c0 = (sz * sxx - sxz * sx) / det;
  }
  const auto project = [&](float x, float z, float& xp, float& zp) {
    if (std::fabs(b) > 1e-6f) {
      xp = (x + b * z - b * c0) / (1.0f + b * b);
      zp = (c0 + b * x + b * b * z) / (1.0f + b * b);
    } else {
      xp = x;
      zp = c0 + b * x;
    }
  };
  const float xl = xs(m), zl = zs(m);
  const float xt = (xs(1) + xs(ni)) / 2.0f, zt = (zs(1) + zs(ni)) / 2.0f;
  float xlp, zlp, xtp, ztp;
  project(xl, zl, xlp, zlp);
  project(xt, zt, xtp, ztp);
  const float xq = 0.75f * xlp + 0.25f * xtp, zq = 0.75f * zlp + 0.25f * ztp;
  const float theta = xt >= xl ? std::atan2(-b, 1.0f) : std::atan2(b, -1.0f);
  const float c = std::cos(theta), s = std::sin(theta);
  for (int i = 1; i <= ni; ++i) {
    const float dx = xs(i) - xq, dz = zs(i) - zq;
    xs(i) = xq + dx * c - dz * s;
    zs(i) = zq + dx * s + dz * c;
  }
}

// One turned section's chord, thickness ratio and perimeter
// ratio. The thickness of each pair of points is measured normal to the
// camber line; its sign says on which side of the camber line the faces
// run, which the pairs' majority decides, so that a section numbered the
// other way round keeps its thickness.
void properties(shared::View1<const float> xs, shared::View1<const float> zs, int ni, float& chord, float& tonc,
                float& sw2c) {
  const int m = (ni + 1) / 2;
  chord = std::fabs((xs(1) + xs(ni)) / 2.0f - xs(m));
  const auto cx = [&](int l) { return (xs(m - l) + xs(m + l)) / 2.0f; };
  const auto cz = [&](int l) { return (zs(m - l) + zs(m + l)) / 2.0f; };
  float up = 0.0f, down = 0.0f, sum = 0.0f;
  for (int l = 1; l <= m - 2; ++l) {
    const float h0 = cx(l) - cx(l - 1), h1 = cx(l + 1) - cx(l);
    float slope = 0.0f;
    if (h0 != 0.0f && h1 != 0.0f && h0 + h1 != 0.0f)
      slope = -h1 / (h0 * (h0 + h1)) * cz(l - 1) + (h1 - h0) / (h0 * h1) * cz(l) + h0 / (h1 * (h0 + h1)) * cz(l + 1);
    const float psi = std::atan(slope);
    const float tl = (zs(m + l) - zs(m - l)) * std::cos(psi) - (xs(m + l) - xs(m - l)) * std::sin(psi);
    up = std::max(up, tl);
    down = std::max(down, -tl);
    sum = sum + tl;
  }
  const float tmax = sum < 0.0f ? down : up;
  float p = 0.0f;
  for (int i = 1; i <= ni - 1; ++i) {
    const float dx = xs(i + 1) - xs(i), dz = zs(i + 1) - zs(i);
    p = p + std::sqrt(dx * dx + dz * dz);
  }
  if (chord != 0.0f) {
    tonc = tmax / chord;
    sw2c = p / (2.0f * chord);
  } else {
    tonc = 0.0f;
    sw2c = p;
  }
}

// The stations, evenly spaced from the lowest to the highest coordinate
// of the end rows across the span.
void place_stations(const FoilSections& s, int ni, int nj, int nsec) {
  const auto& y = s.local.y;
  float ymin = y(1, 1), ymax = y(1, nj);
  for (int i = 2; i <= ni; ++i) {
    ymin = std::min({ymin, y(i, 1), y(i, nj)});
    ymax = std::max({ymax, y(i, 1), y(i, nj)});
  }
  for (int k = 1; k <= nsec; ++k)
    s.ysp(k) = ymin + (static_cast<float>(k - 1) / static_cast<float>(nsec - 1)) * (ymax - ymin);
}

// Each i-line cut at the stations into xsec and zsec, its bracket moving
// up only.
void cut_at_stations(const FoilSections& s, int ni, int nj, int nsec) {
  const auto& y = s.local.y;
  for (int i = 1; i <= ni; ++i) {
    int jb = 2;
    for (int k = 1; k <= nsec; ++k) {
      int j = jb;
      while (j < nj && y(i, j) < s.ysp(k)) ++j;
      jb = j;
      const float dy = y(i, j) - y(i, j - 1);
      const float t = dy != 0.0f ? (s.ysp(k) - y(i, j - 1)) / dy : 0.0f;
      s.xsec(i, k) = s.local.x(i, j - 1) + t * (s.local.x(i, j) - s.local.x(i, j - 1));
      s.zsec(i, k) = s.local.z(i, j - 1) + t * (s.local.z(i, j) - s.local.z(i, j - 1));
    }
  }
}

}  // namespace

void foilsect(shared::ConstGrid foil, const shared::ConstGrid& centroids, float alp, const FoilSections& s, int nsec) {
  const int ni = foil.imax, nj = foil.jmax;
  const Frame f = frame(foil, alp);
  for (int j = 1; j <= nj; ++j)
    for (int i = 1; i <= ni; ++i)
      f.apply(foil.x(i, j), foil.y(i, j), foil.z(i, j), s.local.x(i, j), s.local.y(i, j), s.local.z(i, j));
  for (int j = 1; j <= centroids.jmax; ++j)
    for (int i = 1; i <= centroids.imax; ++i)
      f.apply(centroids.x(i, j), centroids.y(i, j), centroids.z(i, j), s.xcp(i, j), s.ycp(i, j), s.zcp(i, j));
  place_stations(s, ni, nj, nsec);
  cut_at_stations(s, ni, nj, nsec);
  for (int k = 1; k <= nsec; ++k) {
    const auto xs = s.xsec.column(k), zs = s.zsec.column(k);
    chord_frame(xs, zs, ni);
    properties(xs, zs, ni, s.chord(k), s.tonc(k), s.sw2c(k));
  }
}

}  // namespace tornev::viscous
