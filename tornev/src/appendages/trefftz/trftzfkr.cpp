// The Trefftz-plane edge lines of the foils: the stretched transverse
// coordinates of each span station's leading- and trailing-edge point, the
// mean of the two faces' points, in up and plain form.
#include <optional>
#include <vector>

#include "appendages/trefftz/trefftz.hpp"

namespace tornev::trefftz {

namespace {

// The face means at chordwise index i into x, y, z.
void edge_means(shared::ConstGrid a, shared::ConstGrid b, int i, std::vector<float>& x, std::vector<float>& y,
                std::vector<float>& z) {
  for (int j = 1; j <= a.jmax; ++j) {
    const auto k = static_cast<std::size_t>(j - 1);
    x[k] = (a.x(i, j) + b.x(i, j)) * 0.5f;
    y[k] = (a.y(i, j) + b.y(i, j)) * 0.5f;
    z[k] = (a.z(i, j) + b.z(i, j)) * 0.5f;
  }
}

// One foil set mapped with its cant and a bulb flag of its own (none: the
// flag as it stands); cantcr goes back to 0 after the call, failed or not,
// and a flag switched for the call back to lbulbi.
struct Mapping {
  const Appendage& foil;
  StationSetNames set;
  std::optional<bool Logics::*> bulb;
};

Step map_set(State& t, const Mapping& m) {
  const int jo = t.isizes.*m.foil.jo;
  t.rcants.cantcr = (t.rcants.*m.foil.placement).cant;
  if (m.bulb) t.logics.lbulb = *m.bulb == nullptr ? false : t.logics.**m.bulb;
  const StationArrays a = station_arrays(t, m.set, m.foil);
  const Step s = treftz(t, face_grid(t, m.foil, 1, jo), face_grid(t, m.foil, 2, jo), a.leup, a.le, a.teup, a.te);
  if (m.bulb) t.logics.lbulb = t.logics.lbulbi;
  t.rcants.cantcr = 0.0f;
  return s;
}

}  // namespace

Step treftz(State& t, shared::ConstGrid face1, shared::ConstGrid face2, Stations rleup, Stations rle,
                 Stations rteup, Stations rte) {
  const int jo = face1.jmax;
  const auto n = static_cast<std::size_t>(jo > 0 ? jo : 0);
  std::vector<float> x(n), y(n), z(n);
  auto v = [jo](std::vector<float>& a) { return shared::View1<const float>(a.data(), jo); };
  edge_means(face1, face2, 1, x, y, z);
  if (maps::yppofxy(t, v(x), v(y), v(z), rleup, rle, jo) != Step::done) return Step::failed;
  edge_means(face1, face2, face1.imax, x, y, z);
  return maps::yppofxy(t, v(x), v(y), v(z), rteup, rte, jo);
}

Step trftzfkr(State& t) {
  t.out.line("subroutine trftzfkr:");
  const Logics& l = t.logics;
  // The forward rudder bends onto the bulb only in line with the keel and
  // a bulb, the rudder only with the keel in line with it and a bulb; the
  // keel's lines with the bulb flag in use and without a bulb (nullptr).
  const Mapping mappings[] = {
      {kFrudFoil, station_set(kFrudFoil), &Logics::lfrklb},
      {kKeelFoil, station_set(kKeelFoil), std::nullopt},
      {kKeelFoil, kNoblSet, nullptr},
      {kRudrFoil, station_set(kRudrFoil), &Logics::lklrdb},
  };
  for (const Mapping& m : mappings)
    if (l.*m.foil.present && map_set(t, m) == Step::failed) return Step::failed;
  for (const Mapping& m : mappings) {
    if (!(l.*m.foil.present)) continue;
    const StationArrays a = station_arrays(t, m.set, m.foil);
    print_stations(t, "subroutine trftzfkr", m.set.heading(), a.leup, a.le, a.teup, a.te, t.isizes.*m.foil.jo);
  }
  return Step::done;
}

}  // namespace tornev::trefftz
