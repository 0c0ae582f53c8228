// The member of the hull integration family with friction law 4: the
// laminar flat-plate line of Blasius at low local Reynolds numbers, the
// plateau 0.00293 in a middle range, the turbulent line of Prandtl and
// Schlichting above it.
#pragma once

#include "floating/hull_integration/trimhl.hpp"

namespace tornev {

// Law 4: 1.328 / Re^0.5 below relam, 0.455 / (log10 Re)^2.58 above returb,
// 0.00293 between them and at both bounds. The bounds are where the two
// lines reach the plateau, formed when the law is made: relam =
// 453.2423^2 (about 2.054e5), returb = 10^(155.2901^(1/2.58)) (about
// 1.169e7).
class BoundedLaw final : public FrictionLaw {
 public:
  BoundedLaw();
  float cf(float re) const override;
  float relam() const { return relam_; }
  float returb() const { return returb_; }

 private:
  float relam_, returb_;
};

// The integration of trimhl0 with the local friction of law 4, the local
// Reynolds number measured along x from xwlmin, the leading end of the
// wetted hull.
[[nodiscard]] HullIntegral trimhl4(State& t, shared::ConstGrid grid, const TrimPolygon& polygon,
                                  const shared::Point& ref, Sweeps& sweeps, float xwlmin);

}  // namespace tornev
