// The combined mesh, the grids it is built from and the foils' root lists
// as views of the blocks the work-array layout reserves for them.
#include "appendages/projection/projection.hpp"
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

// One foil's block: its panel grid, its ten root lists and its four
// grid-index lists; its counts, and the deck's span count, which lays out
// its grid (face 2 that many rows after face 1, whatever span count the
// Trefftz-plane alignment leaves).
FoilRoots roots_of(State& t, const Appendage& a) {
  FoilRoots f;
  const int io = t.isizes.*a.io, jo = t.isizes.*a.jo, laid = t.isizes.*a.jo_deck;
  const Triple& g = a.grid.global;
  const JunctionSlots& j = a.junction;
  f.npt = io, f.nflg = jo;
  f.xflg = t.reals(g.x.side(1), io, laid, 2);
  f.yflg = t.reals(g.y.side(1), io, laid, 2);
  f.zflg = t.reals(g.z.side(1), io, laid, 2);
  const auto list = [&](int q) { return t.reals(j.roots.member(q, 1), io, 2); };
  f.xpt = list(1), f.ypt = list(2), f.zpt = list(3);
  f.iprj = t.ints(j.roots.member(4, 1), io, 2);
  f.dprj = list(5), f.xprj = list(6), f.yprj = list(7), f.zprj = list(8), f.uprj = list(9), f.vprj = list(10);
  f.uprjhl = t.reals(j.uprjhl.side(1), io, 2), f.vprjhl = t.reals(j.vprjhl.side(1), io, 2);
  f.uprjfs = t.reals(j.uprjfs.side(1), io, 2), f.vprjfs = t.reals(j.vprjfs.side(1), io, 2);
  return f;
}

}  // namespace

std::array<FoilRoots, kFoilCount> foil_roots(State& t) {
  std::array<FoilRoots, kFoilCount> f;
  for (const Appendage& a : kFoils)
    if (t.logics.*a.present) f[static_cast<std::size_t>(a.index)] = roots_of(t, a);
  return f;
}

}  // namespace tornev::projection
