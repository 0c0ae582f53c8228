// The one integration of the hull integration family: the strips between
// every piece of a trimming polygon and an edge of the polygon's range of
// grid cells, each a bilinear quadrilateral integrated by the two-point
// Gauss-Legendre rule in both parameters, summed per strip direction in
// double precision. The members differ only in the friction an element
// (a Gauss point) adds, which a small policy supplies.
#pragma once

#include <string_view>

#include "floating/hull_integration/trimhl.hpp"

namespace tornev::hull {

struct Vec {
  double x = 0, y = 0, z = 0;
};

inline Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec operator*(double s, Vec a) { return {s * a.x, s * a.y, s * a.z}; }

// m += r x f, each component in the order (ry fz + mx) - rz fy.
inline void add_moment(Vec& m, const Vec& r, const Vec& f) {
  m.x = (r.y * f.z + m.x) - r.z * f.y;
  m.y = (r.z * f.x + m.y) - r.x * f.z;
  m.z = (r.x * f.y + m.z) - r.y * f.x;
}

// The sums of one strip direction.
struct Sums {
  Vec force, moment;                 // pressure force and its moment
  Vec friction, friction_moment;     // friction force (local laws only) and its moment
  double area = 0;                   // signed wetted area
};

// One integration element, a Gauss point: its place, its lever about the
// reference point and its signed share of the area.
struct Element {
  Vec c, r;
  double a;
};

// The yawed inflow direction (cos alp, 0, sin alp) in single precision.
struct Inflow {
  float cosy = 1, siny = 0;
};
Inflow inflow(const State& t);

// trimhl0: every element adds the moment of its signed area along the
// inflow; the friction force is the wetted area along the inflow.
struct UnitFriction {
  static constexpr bool kFrictionForce = false;
  Inflow d;

  Step admissible(State&, std::string_view) const { return Step::done; }

  void element(Sums& s, const Element& e) const {
    const Vec f{e.a * static_cast<double>(d.cosy), e.a * 0.0, e.a * static_cast<double>(d.siny)};
    add_moment(s.friction_moment, e.r, f);
  }
};

// The members with a local law: an element behind the threshold adds
// cf * area along the inflow and its moment.
struct LocalFriction {
  static constexpr bool kFrictionForce = true;
  Inflow d;
  const FrictionLaw* law = nullptr;
  double xlead = 0;
  float threshold = 0;     // 1.0e-6 xlboat
  float rho_u = 0;         // density uboat
  float viscosity = 0;

  // The fluid data the Reynolds number and the laws divide by: failed,
  // after the case's error line, when one is not positive.
  Step admissible(State& t, std::string_view name) const;
  void element(Sums& s, const Element& e) const;
};

// The thirteen results of the polygon's region, each the mean over the
// strip directions switched on; name is the member's name in the messages
// of a refused integration, which returns Step::failed after its message,
// with zeros.
template <class Friction>
HullIntegral integrate(State& t, std::string_view name, shared::ConstGrid grid, const TrimPolygon& polygon,
                   const shared::Point& ref, Sweeps& sweeps, const Friction& friction);

extern template HullIntegral integrate<UnitFriction>(State&, std::string_view, shared::ConstGrid,
                                                     const TrimPolygon&, const shared::Point&, Sweeps&,
                                                     const UnitFriction&);
extern template HullIntegral integrate<LocalFriction>(State&, std::string_view, shared::ConstGrid,
                                                      const TrimPolygon&, const shared::Point&, Sweeps&,
                                                      const LocalFriction&);

}  // namespace tornev::hull
