// Hydrostatic quantities of a hull below a horizontal waterplane y = y0
// (y positive down, so the immersed part is y >= y0), and their integration
// over a faceted network.
#pragma once

#include "boats/network.hpp"
#include "boats/vec3.hpp"

namespace boats {

struct Hydrostatics {
  double volume = 0.0;              // displaced volume
  Vec3 buoyancy;                    // centre of buoyancy
  double waterplane_area = 0.0;     // area of the hull's section by the waterplane
  double waterplane_inertia = 0.0;  // its second moment about the centreplane z = 0
  double wetted_area = 0.0;         // area of the hull surface below the waterplane
};

// The quantities of a whole-girth hull network (both sides, j around the
// girth, outward panel normals as the database orientation gives them),
// each panel split into the triangles (i,j)-(i+1,j)-(i+1,j+1) and
// (i,j)-(i+1,j+1)-(i,j+1) and clipped at the waterplane. The volume and
// its moments come from the divergence theorem with fields that vanish on
// the waterplane and on vertical planes, so a network open at a stern
// section in a vertical plane x = const (a transom) needs no cap there.
Hydrostatics facet_hydrostatics(const shared::ConstGrid& hull, double y0 = 0.0);
inline Hydrostatics facet_hydrostatics(const Network& hull, double y0 = 0.0) {
  return facet_hydrostatics(hull.grid(), y0);
}

}  // namespace boats
