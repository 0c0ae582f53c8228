// The root polyline of a foil and the panel stencil of each root point. The
// roots of the two faces are joined into one polyline around the section;
// on each of its segments the value of a foil-panel quantity at the root
// is extrapolated linearly in span from the two panels above the segment
// (along the broken line from the segment's middle through the first
// panel's centre, the edge between the two panels and the second panel's
// centre); the segment stencils are then spread to the points by linear
// interpolation in arc length between the two segment middles that bracket
// each point (extrapolation at the two trailing-edge points).
#include <cmath>
#include <span>
#include <vector>

#include "solver_files/solver_input/foil_roots.hpp"
#include "shared/arc.hpp"
#include "shared/vec3.hpp"

namespace tornev::foil_roots {

bool RootStencil::allocate(int n) {
  const int m = n < 1 ? 1 : n;
  return xroot.allocate(m) && yroot.allocate(m) && zroot.allocate(m) && sroot.allocate(m) && npanrt.allocate(m) &&
         netprt.allocate(4, m) && ipanrt.allocate(4, m) && jpanrt.allocate(4, m) && wpanrt.allocate(4, m);
}

namespace {

using shared::distance;
using shared::Vec3;

Vec3 at(const shared::ConstGrid& g, int i, int j) { return {g.x(i, j), g.y(i, j), g.z(i, j)}; }

// The two entries of a segment's stencil: the panel in row 1 and row 2.
struct SegmentStencil {
  int net = 0, col = 0;
  float w = 0;  // of row 2; row 1 takes 1 - w
};

}  // namespace

std::string loadfoil(const FoilGrid& f, bool two_sided, RootStencil& s) {
  const int io = f.io;
  if (io < 2) return "io = " + std::to_string(io) + ", fewer than 2 root stations";
  if (f.jo < 3) return "jo = " + std::to_string(f.jo) + ", fewer than 3 span stations";
  const int nr = 2 * io - 1;

  // The polyline: port trailing edge forward to the leading edge (face 2's
  // point), then aft along the starboard face.
  for (int i = 1; i <= io; ++i) {
    const Vec3 p1 = at(f.face1, i, 1), p2 = at(f.face2, i, 1);
    s.xroot(io + 1 - i) = p1.x, s.yroot(io + 1 - i) = p1.y, s.zroot(io + 1 - i) = p1.z;
    s.xroot(io - 1 + i) = p2.x, s.yroot(io - 1 + i) = p2.y, s.zroot(io - 1 + i) = p2.z;
  }
  const auto span = [nr](shared::Array<float, 1>& a) { return std::span<float>(a.data(), static_cast<std::size_t>(nr)); };
  shared::arc3(span(s.xroot), span(s.yroot), span(s.zroot), span(s.sroot));

  std::vector<Vec3> mid(static_cast<std::size_t>(nr));  // 1-based: mid[k], k = 1 .. nr - 1
  std::vector<float> smid(static_cast<std::size_t>(nr));
  for (int k = 1; k <= nr - 1; ++k) {
    mid[k] = {0.5f * (s.xroot(k) + s.xroot(k + 1)), 0.5f * (s.yroot(k) + s.yroot(k + 1)),
              0.5f * (s.zroot(k) + s.zroot(k + 1))};
    smid[k] = 0.5f * (s.sroot(k) + s.sroot(k + 1));
  }

  std::vector<SegmentStencil> seg(static_cast<std::size_t>(nr));
  for (int i = 1; i <= io - 1; ++i)
    for (int face = 1; face <= 2; ++face) {
      const shared::ConstGrid& g = face == 1 ? f.face1 : f.face2;
      const int k = face == 1 ? io - i : io - 1 + i;
      const auto quarter = [&](int j) {
        const Vec3 a = at(g, i, j), b = at(g, i + 1, j), c = at(g, i, j + 1), d = at(g, i + 1, j + 1);
        return 0.25f * (a + b + c + d);
      };
      const Vec3 c1 = quarter(1), c2 = quarter(2), a = at(g, i, 2), b = at(g, i + 1, 2);
      const Vec3 e = 0.5f * (a + b);
      const float d1 = distance(c1, mid[k]), d2 = distance(e, c1), d3 = distance(c2, e);
      const float s1 = d1, s3 = d1 + d2 + d3;
      if (s3 - s1 == 0.0f)
        return "the first panel row of face " + std::to_string(face) + " is collapsed at station " + std::to_string(i);
      SegmentStencil& st = seg[k];
      st.w = (0.0f - s1) / (s3 - s1);
      st.net = two_sided || face == 2 ? f.netfoil : -f.netfoil;
      st.col = two_sided ? k : i;
    }

  for (int p = 1; p <= nr; ++p) {
    const int ka = p == 1 ? 1 : (p == nr ? nr - 2 : p - 1);
    const int kb = ka + 1;
    const float span_ab = smid[kb] - smid[ka];
    if (span_ab == 0.0f)
      return "root segments " + std::to_string(ka) + " and " + std::to_string(kb) + " are both of zero length";
    const float fr = (s.sroot(p) - smid[ka]) / span_ab;
    const SegmentStencil* both[2] = {&seg[ka], &seg[kb]};
    const float share[2] = {1.0f - fr, fr};
    for (int h = 0; h < 2; ++h)
      for (int row = 1; row <= 2; ++row) {
        const int l = 2 * h + row;
        s.netprt(l, p) = both[h]->net;
        s.ipanrt(l, p) = both[h]->col;
        s.jpanrt(l, p) = row;
        s.wpanrt(l, p) = (row == 1 ? 1.0f - both[h]->w : both[h]->w) * share[h];
      }
    s.npanrt(p) = 4;
  }
  return {};
}

}  // namespace tornev::foil_roots
