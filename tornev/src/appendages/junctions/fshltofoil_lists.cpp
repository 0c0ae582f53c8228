// The segment lists of the foil-root edge conditions: for every point of a
// hull or surface grid line on the centreplane, the position on the root
// of one foil of the boundary point that is that grid point, -1.0 where
// the root does not reach it (or the foil is absent).
#include "appendages/junctions/junction.hpp"

namespace tornev::junctions {

namespace {

namespace p = ptr;

enum class Col { ihl, jhl, ifs, jfs };

// A list: the grid line of the points whose `test` index equals `equals`,
// numbered by their `index` index, 1 to `length`; from the root of foil
// `foil`.
struct SegmentList {
  Pointer list;
  Col test;
  Bound equals;
  Col index;
  Bound length;
  int foil;
};

// clang-format off
const SegmentList kLists[9] = {
    {p::msgfrsf, Col::ifs, Bound::iofs, Col::jfs, Bound::jofs, 0},  // forward cut
    {p::msgfrhf, Col::ihl, Bound::one, Col::jhl, Bound::johl, 0},   // forward stem
    {p::msgfrhb, Col::jhl, Bound::johl, Col::ihl, Bound::iohl, 0},  // bottom centreline
    {p::msgklhf, Col::ihl, Bound::one, Col::jhl, Bound::johl, 1},
    {p::msgklhb, Col::jhl, Bound::johl, Col::ihl, Bound::iohl, 1},
    {p::msgklha, Col::ihl, Bound::iohl, Col::jhl, Bound::johl, 1},  // aft stem
    {p::msgrdhb, Col::jhl, Bound::johl, Col::ihl, Bound::iohl, 2},
    {p::msgrdha, Col::ihl, Bound::iohl, Col::jhl, Bound::johl, 2},
    {p::msgrdsa, Col::ifs, Bound::one, Col::jfs, Bound::jofs, 2},   // aft cut
};
// clang-format on

int size(Bound b, const ISizes& s) {
  switch (b) {
    case Bound::one: return 1;
    case Bound::iofs: return s.iofs;
    case Bound::jofs: return s.jofs;
    case Bound::iohl: return s.iohl;
    case Bound::johl: return s.johl;
    default: return 0;
  }
}

shared::View1<float> column(const BoundaryLists& b, Col c) {
  switch (c) {
    case Col::ihl: return b.ihl;
    case Col::jhl: return b.jhl;
    case Col::ifs: return b.ifs;
    case Col::jfs: break;
  }
  return b.jfs;
}

}  // namespace

void segment_lists(const Junction& j) {
  State& t = j.t;
  const ISizes& s = t.isizes;
  for (const SegmentList& e : kLists) {
    const bool surf = e.test == Col::ifs;
    if (!(surf ? t.logics.lsurf : t.logics.lhull)) continue;
    const int n = size(e.length, s), equals = size(e.equals, s);
    for (int side = 1; side <= 2; ++side) {
      const shared::View1<float> list = t.reals(e.list.side(side), n);
      for (int k = 1; k <= n; ++k) list(k) = -1.0f;
      const BoundaryLists b = j.boundary(side);
      const shared::View1<float> test = column(b, e.test), index = column(b, e.index);
      const shared::View1<float> u = j.on_root(side, *kRoots[e.foil]);
      for (int ij = 1; ij <= j.points(); ++ij) {
        const int k = static_cast<int>(index(ij));
        if (static_cast<int>(test(ij)) == equals && k >= 1 && k <= n) list(k) = u(ij);
      }
    }
  }
}

}  // namespace tornev::junctions
