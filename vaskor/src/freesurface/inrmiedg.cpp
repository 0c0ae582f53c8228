// The free-surface shape the later steps see: the normal treatment reads
// the smoothed set, the edge conditions of the pressure stencils the
// computed set. A negative normal option of the Froude regime replaces the
// smoothed set by the computed surface, a positive edge option the computed
// set by the smoothed surface; both take the sets as they came, so together
// they exchange the two.
#include "freesurface/freesurface.hpp"
#include "phases.hpp"

namespace vaskor {

namespace {

// The members of one shape set of the previous free surface.
struct ShapeSet {
  R2 x, y, z, ycp;
  R1 ennx, enny, ennz;
};

ShapeSet computed(const mod_pans& p) {
  return {p.xfs, p.yfs, p.zfs, p.ycpfs, p.ennxfs, p.ennyfs, p.ennzfs};
}

ShapeSet smoothed(const mod_pans& p) {
  return {p.xsm, p.ysm, p.zsm, p.ycpsm, p.ennxsm, p.ennysm, p.ennzsm};
}

// The set's members for panels 1..kpfs from the saved values v.
void assign(R2& x, R2& y, R2& z, R2& ycp, R1& ennx, R1& enny, R1& ennz, const ShapeSet& v,
            int kpfs) {
  for (int c = 1; c <= 4; ++c)
    for (int k = 1; k <= kpfs; ++k) {
      x(k, c) = v.x(k, c);
      y(k, c) = v.y(k, c);
      z(k, c) = v.z(k, c);
      ycp(k, c) = v.ycp(k, c);
    }
  for (int k = 1; k <= kpfs; ++k) {
    ennx(k) = v.ennx(k);
    enny(k) = v.enny(k);
    ennz(k) = v.ennz(k);
  }
}

}  // namespace

void inrmiedg(State& s) {
  auto& p = s.pans;
  const ShapeSet fs = computed(p);
  const ShapeSet sm = smoothed(p);
  const bool zero = freesurface::zero_regime(s);
  const int normal = zero ? p.inrmzero : p.inrmfrsq;
  const int edge = zero ? p.iedgzero : p.iedgfrsq;
  const int kpfs = s.nets.kpfs;
  if (normal < 0) assign(p.xsm, p.ysm, p.zsm, p.ycpsm, p.ennxsm, p.ennysm, p.ennzsm, fs, kpfs);
  if (edge > 0) assign(p.xfs, p.yfs, p.zfs, p.ycpfs, p.ennxfs, p.ennyfs, p.ennzfs, sm, kpfs);
}

}  // namespace vaskor
