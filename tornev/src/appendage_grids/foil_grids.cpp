// The names of the three foils' grids and their arrays as views.
#include "appendage_grids/appendage_grids.hpp"

namespace tornev::appendage {

namespace p = ptr;

// Pointers to members pick a foil's flag, sizes and other values out of the State's records, and
// layout pointers name its arrays; foil_grids resolves an entry against a State, so one routine
// serves all three foils. Entries are positional: two neighbours of the same type swapped still
// compile but address the wrong data.
const FoilGridNames kFrudGrid{"frud",       &Logics::lfrud, p::mxcfdb,      p::mycfdb,      p::mzcfdb,
                              &ISizes::iifr, &ISizes::jifr, &ISizes::iofr,  &ISizes::jofr,  &RClust::dsifr,
                              &RClust::dsjfr, &RConst::swetfr, p::mxfrt,    p::myfrt,       p::mzfrt,
                              p::mufr,       p::mvfr,       p::mxfr,        p::myfr,        p::mzfr};

const FoilGridNames kKeelGrid{"keel",       &Logics::lkeel, p::mxckdb,      p::myckdb,      p::mzckdb,
                              &ISizes::iikl, &ISizes::jikl, &ISizes::iokl,  &ISizes::jokl,  &RClust::dsikl,
                              &RClust::dsjkl, &RConst::swetkl, p::mxklt,    p::myklt,       p::mzklt,
                              p::mukl,       p::mvkl,       p::mxkl,        p::mykl,        p::mzkl};

const FoilGridNames kRudrGrid{"rudr",       &Logics::lrudr, p::mxcrdb,      p::mycrdb,      p::mzcrdb,
                              &ISizes::iird, &ISizes::jird, &ISizes::iord,  &ISizes::jord,  &RClust::dsird,
                              &RClust::dsjrd, &RConst::swetrd, p::mxrdt,    p::myrdt,       p::mzrdt,
                              p::murd,       p::mvrd,       p::mxrd,        p::myrd,        p::mzrd};

// The extents are read at the call, so views taken before a change of the foil's sizes keep the
// old shape and must be made again.
FoilGrids foil_grids(State& t, const FoilGridNames& f) {
  const ISizes& s = t.isizes;
  const int ii = s.*f.ii, ji = s.*f.ji, io = s.*f.io, jo = s.*f.jo;
  // No third extent: one database wraps both faces. With ii = 65 the leading edge is i = 33, face
  // 1 lying on 33 .. 1 and face 2 on 33 .. 65.
  const auto db = [&](Pointer a) { return t.reals(a.side(1), ii, ji); };
  // Side 1's pointer spans both faces because face 2 follows directly: with io = 33 and jo = 21,
  // face 2 starts 693 reals in, where slab(2) finds it.
  const auto grid = [&](Pointer a) { return t.reals(a.side(1), io, jo, 2); };
  return {{db(f.xdb), db(f.ydb), db(f.zdb), ii, ji},
          grid(f.xt),
          grid(f.yt),
          grid(f.zt),
          grid(f.u),
          grid(f.v),
          grid(f.x),
          grid(f.y),
          grid(f.z),
          io,
          jo};
}

}  // namespace tornev::appendage
