// Foil-root junction data filled from the junction indices of a hand-made
// case, as the junction step would give them for a root that runs straight
// along the centreplane boundary: each end in the middle of its edge (the
// leading edge in the edge that starts at its index, the trailing edge in
// the one that ends at its index), the root stations spread evenly along
// the boundary between them. The boundary is taken as one path through the
// five zones, one unit per grid edge: the free-surface centreline ahead
// (j from jofs down to 1), the forward stem (j up), the bottom (i up), the
// aft stem (j down), the free-surface centreline astern (j up).
#pragma once

#include <algorithm>

#include "state.hpp"

namespace tornev::test {

struct HandZone {
  bool descending;
  int points;  // along the zone's grid line
  int before;  // path position of its first point in walking order
};

struct HandFoil {
  bool Logics::*present;
  std::int32_t ISizes::*io;
  int first_zone, topol;
  Pointer lists[3];
  Pointer uprjhl, vprjhl, uprjfs, vprjfs;
};

// clang-format off
inline const HandFoil kHandFoils[3] = {
  {&Logics::lfrud, &ISizes::iofr, 1, jfsfwdfrle, {ptr::msgfrsf, ptr::msgfrhf, ptr::msgfrhb},
   ptr::muprjfrhl, ptr::mvprjfrhl, ptr::muprjfrfs, ptr::mvprjfrfs},
  {&Logics::lkeel, &ISizes::iokl, 2, jhlfwdklle, {ptr::msgklhf, ptr::msgklhb, ptr::msgklha},
   ptr::muprjklhl, ptr::mvprjklhl, ptr::muprjklfs, ptr::mvprjklfs},
  {&Logics::lrudr, &ISizes::iord, 3, ihlbotrdle, {ptr::msgrdhb, ptr::msgrdha, ptr::msgrdsa},
   ptr::muprjrdhl, ptr::mvprjrdhl, ptr::muprjrdfs, ptr::mvprjrdfs},
};
// clang-format on

inline void hand_junctions(State& t) {
  const ISizes& s = t.isizes;
  const int jofs = t.logics.lsurf ? s.jofs : 1, johl = t.logics.lhull ? s.johl : 1, iohl = t.logics.lhull ? s.iohl : 1;
  HandZone z[5];
  z[0] = {true, jofs, 0};
  z[1] = {false, johl, z[0].before + jofs - 1};
  z[2] = {false, iohl, z[1].before + johl - 1};
  z[3] = {true, johl, z[2].before + iohl - 1};
  z[4] = {false, jofs, z[3].before + johl - 1};
  const auto path = [&](int zone, float m) {
    const HandZone& h = z[zone - 1];
    return static_cast<float>(h.before) + (h.descending ? static_cast<float>(h.points) - m : m - 1.0f);
  };
  const auto index = [&](int zone, float p) {
    const HandZone& h = z[zone - 1];
    const float d = p - static_cast<float>(h.before);
    return h.descending ? static_cast<float>(h.points) - d : d + 1.0f;
  };
  const auto exists = [&](int zone) { return zone == 1 || zone == 5 ? t.logics.lsurf : t.logics.lhull; };
  for (const HandFoil& f : kHandFoils) {
    const int io = s.*f.io;
    if (!(t.logics.*f.present) || io < 2 || !(t.logics.lhull || t.logics.lsurf)) continue;
    float ple = -1.0f, pte = -1.0f;
    for (int k = 0; k < 3; ++k) {
      const int zone = f.first_zone + k;
      const bool down = z[zone - 1].descending;
      const int le = t.itopol(f.topol + k), te = t.itopol(f.topol + 3 + k);
      t.rtopol(f.topol + k) = le > 0 ? static_cast<float>(le) + (down ? -0.5f : 0.5f) : -1.0f;
      t.rtopol(f.topol + 3 + k) = te > 0 ? static_cast<float>(te) + (down ? 0.5f : -0.5f) : -1.0f;
      if (le > 0 && ple < 0.0f) ple = path(zone, static_cast<float>(le)) + 0.5f;
      if (te > 0) pte = path(zone, static_cast<float>(te)) - 0.5f;
    }
    for (int side = 1; side <= 2; ++side) {
      for (int k = 0; k < 3; ++k) {
        const int zone = f.first_zone + k;
        if (!exists(zone)) continue;
        const int n = z[zone - 1].points;
        auto list = t.reals(f.lists[k].side(side), n);
        for (int m = 1; m <= n; ++m) {
          const float p = path(zone, static_cast<float>(m));
          list(m) = ple >= 0.0f && pte > ple && p >= ple && p <= pte
                        ? 1.0f + static_cast<float>(io - 1) * (p - ple) / (pte - ple)
                        : -1.0f;
        }
      }
      auto uhl = t.reals(f.uprjhl.side(side), io), vhl = t.reals(f.vprjhl.side(side), io),
           ufs = t.reals(f.uprjfs.side(side), io), vfs = t.reals(f.vprjfs.side(side), io);
      for (int i = 1; i <= io; ++i) {
        const float p = ple + (pte - ple) * static_cast<float>(i - 1) / static_cast<float>(io - 1);
        // The zone the station lies on, among the foil's, and its grid
        // coordinate there.
        int on = f.first_zone;
        for (int k = 1; k < 3; ++k)
          if (p >= static_cast<float>(z[f.first_zone + k - 1].before)) on = f.first_zone + k;
        const float c = index(on, p);
        uhl(i) = on == 3 ? c : -1.0f;
        vhl(i) = on == 2 || on == 4 ? c : -1.0f;
        ufs(i) = -1.0f;
        vfs(i) = on == 1 || on == 5 ? c : -1.0f;
      }
    }
  }
}

// The junction arrays of a hand-made case in its work array.
template <class Place>
void place_junctions(const State& t, Place place) {
  const ISizes& s = t.isizes;
  for (Pointer p : {ptr::msgfrsf, ptr::msgrdsa}) place(p, s.jofs);
  for (Pointer p : {ptr::msgfrhf, ptr::msgklhf, ptr::msgklha, ptr::msgrdha}) place(p, s.johl);
  for (Pointer p : {ptr::msgfrhb, ptr::msgklhb, ptr::msgrdhb}) place(p, s.iohl);
  for (Pointer p : {ptr::muprjfrhl, ptr::mvprjfrhl, ptr::muprjfrfs, ptr::mvprjfrfs}) place(p, s.iofr);
  for (Pointer p : {ptr::muprjklhl, ptr::mvprjklhl, ptr::muprjklfs, ptr::mvprjklfs}) place(p, s.iokl);
  for (Pointer p : {ptr::muprjrdhl, ptr::mvprjrdhl, ptr::muprjrdfs, ptr::mvprjrdfs}) place(p, s.iord);
}

}  // namespace tornev::test
