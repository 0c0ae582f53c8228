// A state for the Trefftz-plane steps with arrays placed by the test: a
// keel wake baseline split at its stern crossing, in flat water at a depth
// of its own, optionally a bulb line with its references, and foils whose
// databases, grids and surface parameters lie in wake axes as the wake block
// leaves them.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "appendage_fixture.hpp"
#include "keel_baseline_fixture.hpp"
#include "shared/surface.hpp"
#include "appendages/trefftz/trefftz.hpp"

namespace tornev::test {

struct TrefftzRig : Rig {
  // A straight keel wake baseline at depth r below flat water from x0 to
  // x1, n stations, split at the stern crossing xs into its up part (to
  // xs) and dn part (from xs), both of depth r.
  void baseline(float r, float x0, float x1, float xs, int n = 7) {
    ISizes& s = t.isizes;
    s.ikwbmx = 2 * n + 2;
    for (Pointer p : {ptr::mxkwb, ptr::mykwb, ptr::mzkwb, ptr::mrkwb, ptr::mekwb, ptr::mxkwbup, ptr::mykwbup,
                      ptr::mzkwbup, ptr::mrkwbup, ptr::mekwbup, ptr::mxkwbdn, ptr::mykwbdn, ptr::mzkwbdn,
                      ptr::mrkwbdn, ptr::mekwbdn})
      words.place(p, s.ikwbmx);
    std::vector<float> stations;
    for (int k = 1; k <= n; ++k) stations.push_back(x0 + (x1 - x0) * static_cast<float>(k - 1) / static_cast<float>(n - 1));
    place_keel_baseline(t, stations, xs, [r](float) { return BaselineStation{.y = r, .z = 0.0f, .e = 0.0f, .r = r}; });
    t.rconst.grav = 32.174f;
    t.rconst.uboat = 6.0f;
  }

  // A foil from its wrapped database (2m - 1 by ji, in wake axes), its grid
  // io by jo per face with even parameters, as the foil grids leave them:
  // (u, v) of the whole database, face 1 on i = m .. 1, face 2 on m .. ii.
  void foil(const Appendage& f, const boats::Network& db, int io, int jo,
            std::initializer_list<trefftz::StationSetNames> sets) {
    t.logics.*f.present = true;
    ISizes& s = t.isizes;
    const int ii = db.imax(), ji = db.jmax(), m = (ii + 1) / 2;
    s.*f.ii = ii, s.*f.ji = ji, s.*f.io = io, s.*f.jo = jo, s.*f.jo_deck = jo;
    t.layout.*f.span = jo;
    sides({f.faces.wake.x, f.faces.wake.y, f.faces.wake.z}, m, ji);
    sides({f.grid.wake.x, f.grid.wake.y, f.grid.wake.z, f.grid.u, f.grid.v}, io, jo);
    for (const trefftz::StationSetNames& set : sets)
      for (int k = 0; k < 6; ++k) words.place(Pointer{set.first.first + k}, jo);
    const trefftz::WakeAxesFoil a = trefftz::wake_axes_foil(t, f);
    for (int side = 1; side <= 2; ++side) {
      const Triple& w = f.faces.wake;
      const auto fx = t.reals(w.x.side(side), m, ji), fy = t.reals(w.y.side(side), m, ji),
                 fz = t.reals(w.z.side(side), m, ji);
      for (int j = 1; j <= ji; ++j)
        for (int k = 1; k <= m; ++k) {
          const int i = side == 1 ? m + 1 - k : m - 1 + k;
          fx(k, j) = db.x(i, j), fy(k, j) = db.y(i, j), fz(k, j) = db.z(i, j);
        }
      const shared::Grid g = trefftz::face_grid(t, f, side, jo);
      const shared::UV uv = trefftz::face_params(t, f, side, jo);
      for (int j = 1; j <= jo; ++j)
        for (int i = 1; i <= io; ++i) {
          const float uf = 1.0f + static_cast<float>((i - 1) * (m - 1)) / static_cast<float>(io - 1);
          const float v = 1.0f + static_cast<float>((j - 1) * (ji - 1)) / static_cast<float>(jo - 1);
          uv.u(i, j) = side == 1 ? static_cast<float>(m + 1) - uf : static_cast<float>(m - 1) + uf;
          uv.v(i, j) = v;
          const shared::Point p = shared::xyzuv(a.database(side), uf, v);
          g.x(i, j) = p.x, g.y(i, j) = p.y, g.z(i, j) = p.z;
        }
    }
  }

  trefftz::StationArrays set(const trefftz::StationSetNames& s, const Appendage& f) {
    return trefftz::station_arrays(t, s, f);
  }
};

}  // namespace tornev::test
