// Every boundary point matched to the roots: a point between a foil's
// leading- and trailing-edge running coordinates is projected onto the
// polyline of the root points' feet, and the same fraction of the nearest
// root segment itself (whose points need not lie on the boundary) gives
// its chordwise root index, i + 0.5 + t on segment i.
#include "appendages/junctions/junction.hpp"
#include "appendages/junctions/segments.hpp"

namespace tornev::junctions {

namespace {

void locate(const Junction& j, const JunctionFoil& f, int side) {
  const int io = j.t.isizes.*f.foil.io;
  const FaceArrays a = face_arrays(j.t, f, side);
  const std::vector<Segment> feet = segments_of(a.x, a.y, a.z, io);
  const std::vector<Segment> root = segments_of(a.grid.x.column(1), a.grid.y.column(1), a.grid.z.column(1), io);
  const float le = a.s(1), te = a.s(io);
  const BoundaryLists b = j.boundary(side);
  const shared::View1<float> u = j.on_root(side, f);
  for (int ij = 1; ij <= j.points(); ++ij) {
    const float at_ij = static_cast<float>(ij);
    if (!(le <= at_ij && at_ij <= te)) continue;
    const Vec3 p{b.x(ij), b.y(ij), b.z(ij)};
    Nearest best;
    for (std::size_t i = 0; i < feet.size(); ++i) {
      const float t = parameter(feet[i], p);
      if (best.take(shared::distance(p, at(root[i], t)))) u(ij) = (static_cast<float>(i + 1) + 0.5f) + t;
    }
  }
}

}  // namespace

void locate_roots(const Junction& j) {
  for (int side = 1; side <= 2; ++side) {
    for (const JunctionFoil* f : kRoots) {
      const shared::View1<float> u = j.on_root(side, *f);
      for (int ij = 1; ij <= j.points(); ++ij) u(ij) = -1.0f;
    }
    for (const JunctionFoil* f : kRoots)
      if (j.present(*f) && j.t.isizes.*f->foil.io >= 1) locate(j, *f, side);
  }
}

}  // namespace tornev::junctions
