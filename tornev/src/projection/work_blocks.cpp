// The combined mesh, the grids it is built from and the foils' root lists
// as views of the blocks the work-array layout reserves for them.
#include "projection/projection.hpp"
#include "state.hpp"

namespace tornev::projection {

CombinedMesh combined_mesh(State& t) {
  const int ni = t.isizes.iohlfs, nj = t.isizes.johlfs;
  CombinedMesh m;
  m.ni = ni, m.nj = nj;
  if (ni < 2 || nj < 2) return m;  // no layout for a mesh
  const auto points = [&](int q) { return t.reals(ptr::mhlfs.member(q), ni, nj); };
  const auto cells = [&](int q) { return t.reals(ptr::mhlfs.member(q), ni - 1, nj - 1); };
  const auto marks = [&](int q) { return t.ints(ptr::mhlfs.member(q), ni - 1, nj - 1); };
  m.xhlfs = points(1), m.yhlfs = points(2), m.zhlfs = points(3);
  m.xchlfs = cells(4), m.ychlfs = cells(5), m.zchlfs = cells(6);
  m.xnhlfs = cells(7), m.ynhlfs = cells(8), m.znhlfs = cells(9);
  m.xnphlfs = points(10), m.ynphlfs = points(11), m.znphlfs = points(12);
  m.dnhlfs = points(13), m.wkhlfs = points(14);
  m.ifhlfs = marks(15);
  m.areahlfs = cells(16);
  m.imii = marks(17), m.imjj = marks(18), m.ipii = marks(19), m.ipjj = marks(20);
  m.jmii = marks(21), m.jmjj = marks(22), m.jpii = marks(23), m.jpjj = marks(24);
  return m;
}

MeshInputs mesh_inputs(State& t) {
  const ISizes& s = t.isizes;
  MeshInputs in;
  if (t.logics.lsurf) {
    in.xfsg = t.reals(ptr::mxfs.side(1), s.iofs, s.jofs, 2);
    in.yfsg = t.reals(ptr::myfs.side(1), s.iofs, s.jofs, 2);
    in.zfsg = t.reals(ptr::mzfs.side(1), s.iofs, s.jofs, 2);
  }
  if (t.logics.lhull) {
    in.xhlg = t.reals(ptr::mxhl.side(1), s.iohl, s.johl, 2);
    in.yhlg = t.reals(ptr::myhl.side(1), s.iohl, s.johl, 2);
    in.zhlg = t.reals(ptr::mzhl.side(1), s.iohl, s.johl, 2);
  }
  return in;
}

namespace {

// The pointers of one foil's block: its panel grid, the first of its ten
// root lists and its four grid-index lists; its counts, and the deck's
// span count, which lays out its grid (face 2 that many rows after face 1,
// whatever span count the Trefftz-plane alignment leaves).
struct FoilPointers {
  Pointer x, y, z, roots, uhl, vhl, ufs, vfs;
  std::int32_t ISizes::*io;
  std::int32_t ISizes::*jo;
  std::int32_t ISizes::*jo_deck;
};

FoilRoots roots_of(State& t, const FoilPointers& p) {
  FoilRoots f;
  const int io = t.isizes.*p.io, jo = t.isizes.*p.jo, laid = t.isizes.*p.jo_deck;
  f.npt = io, f.nflg = jo;
  f.xflg = t.reals(p.x.side(1), io, laid, 2);
  f.yflg = t.reals(p.y.side(1), io, laid, 2);
  f.zflg = t.reals(p.z.side(1), io, laid, 2);
  const auto list = [&](int q) { return t.reals(p.roots.member(q, 1), io, 2); };
  f.xpt = list(1), f.ypt = list(2), f.zpt = list(3);
  f.iprj = t.ints(p.roots.member(4, 1), io, 2);
  f.dprj = list(5), f.xprj = list(6), f.yprj = list(7), f.zprj = list(8), f.uprj = list(9), f.vprj = list(10);
  f.uprjhl = t.reals(p.uhl.side(1), io, 2), f.vprjhl = t.reals(p.vhl.side(1), io, 2);
  f.uprjfs = t.reals(p.ufs.side(1), io, 2), f.vprjfs = t.reals(p.vfs.side(1), io, 2);
  return f;
}

}  // namespace

std::array<FoilRoots, 3> foil_roots(State& t) {
  const FoilPointers pointers[] = {
      {ptr::mxfr, ptr::myfr, ptr::mzfr, ptr::mrtfr, ptr::muprjfrhl, ptr::mvprjfrhl, ptr::muprjfrfs, ptr::mvprjfrfs,
       &ISizes::iofr, &ISizes::jofr, &ISizes::jofrin},
      {ptr::mxkl, ptr::mykl, ptr::mzkl, ptr::mrtkl, ptr::muprjklhl, ptr::mvprjklhl, ptr::muprjklfs, ptr::mvprjklfs,
       &ISizes::iokl, &ISizes::jokl, &ISizes::joklin},
      {ptr::mxrd, ptr::myrd, ptr::mzrd, ptr::mrtrd, ptr::muprjrdhl, ptr::mvprjrdhl, ptr::muprjrdfs, ptr::mvprjrdfs,
       &ISizes::iord, &ISizes::jord, &ISizes::jordin},
  };
  std::array<FoilRoots, 3> f;
  for (std::size_t k = 0; k < f.size(); ++k)
    if (t.logics.*kFoils[k].present) f[k] = roots_of(t, pointers[k]);
  return f;
}

}  // namespace tornev::projection
