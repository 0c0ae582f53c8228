// The reference points of the bulb builders' corrections and the
// inverse-distance blend between two of them.
#include "appendages/wakes/wakes.hpp"

namespace tornev::trailing {

Reference reference(const Builder& w, Vec3 p, float up, float dn) {
  Vec3 m{p.x, 0.0f, 0.0f};
  w.map(p.x, up, dn, m.y, m.z);
  return {m, {0.0f, p.y - m.y, p.z - m.z}};
}

Reference reference(const Builder& w, Vec3 p) {
  float up = 0.0f, dn = 0.0f;
  w.locate(p, up, dn);
  return reference(w, p, up, dn);
}

Vec3 blend(Vec3 p, const Reference& a, const Reference& c) {
  const float da = shared::distance(p, a.mapped) + 1.0e-6f;
  const float dc = shared::distance(p, c.mapped) + 1.0e-6f;
  const float d = da + dc;
  return {(a.corr.x * dc + c.corr.x * da) / d, (a.corr.y * dc + c.corr.y * da) / d,
          (a.corr.z * dc + c.corr.z * da) / d};
}

}  // namespace tornev::trailing
