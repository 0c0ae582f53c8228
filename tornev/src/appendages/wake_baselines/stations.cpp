// What every baseline builder shares: its failure line, a foil's face
// means, the station indices and their renumbering, and the append that
// keeps to the room.
#include <string>

#include "shared/messages.hpp"
#include "appendages/wake_baselines/baselines.hpp"

namespace tornev::baselines {

namespace {

// iconst 76 to 83 in order.
constexpr std::int32_t IConst::*kCarried[8] = {&IConst::ikwbxle,  &IConst::ikwbxte,  &IConst::ikwbfrle,
                                               &IConst::ikwbfrte, &IConst::ikwbklle, &IConst::ikwbklte,
                                               &IConst::ikwbrdle, &IConst::ikwbrdte};

}  // namespace

Step fail_case(State& t, std::string_view routine, std::string_view text) {
  return case_failed(t.out, "(4a)", t.case_name(), ": error in ", routine, ": " + std::string(text));
}

Vec3 FoilFaces::mean(int i, int j) const {
  const ConstGrid &a = face(1), &b = face(2);
  return {0.5f * (a.x(i, j) + b.x(i, j)), 0.5f * (a.y(i, j) + b.y(i, j)), 0.5f * (a.z(i, j) + b.z(i, j))};
}

StationIndices StationIndices::of(const IConst& c) {
  StationIndices s;
  for (int k = 1; k <= 8; ++k) s.v(k) = c.*kCarried[k - 1];
  return s;
}

void StationIndices::put(IConst& c) const {
  for (int k = 1; k <= 8; ++k) c.*kCarried[k - 1] = v(k);
}

void StationIndices::shift(int from, int by) {
  for (int k = 1; k <= 8; ++k)
    if (v(k) != 0 && v(k) >= from) v(k) += by;
}

void Baseline::append(Vec3 p) {
  if (n >= room) {
    overflowed = true;
    return;
  }
  ++n;
  put(n, p);
}

void Baseline::append(Vec3 p, float ek, float rk) {
  append(p);
  if (!overflowed) e(n) = ek, r(n) = rk;
}

}  // namespace tornev::baselines
