// The arrays of a foil's grids as views.
#include "appendages/appendage_grids/appendage_grids.hpp"

namespace tornev::appendage {

// Resolves the descriptor's member pointers against the state's sizes, shaping database arrays ii
// by ji and grid arrays io by jo by 2, the last index being the face. The initialiser is
// positional: swapping two same-shaped entries would still compile.
FoilGrids foil_grids(State& t, const Appendage& f) {
  const ISizes& s = t.isizes;
  const int ii = s.*f.ii, ji = s.*f.ji, io = s.*f.io, jo = s.*f.jo;
  const auto db = [&](Pointer a) { return t.reals(a.side(1), ii, ji); };
  const auto grid = [&](Pointer a) { return t.reals(a.side(1), io, jo, 2); };
  const Triple& d = f.db.current;
  const GridSlots& g = f.grid;
  return {{db(d.x), db(d.y), db(d.z), ii, ji},
          grid(g.generated.x),
          grid(g.generated.y),
          grid(g.generated.z),
          grid(g.u),
          grid(g.v),
          grid(g.global.x),
          grid(g.global.y),
          grid(g.global.z),
          io,
          jo};
}

}  // namespace tornev::appendage
