// A state for the trailing-wake builders with arrays placed by the test, in
// wake axes: flat water at y = 0 with the keel wake baseline on it, along x
// at z = 0, so that the transverse maps give a point of coordinate r in
// the cant plane c at y = r·cos c, z = r·sin c; forward rudder, keel and
// rudder hanging from their roots on the baseline, each a plate of
// constant thickness in its own cant plane; the bulb wake baseline below
// the keel's tip with a bulb of revolution on it and a wing at its side.
//
// Baseline stations (29, the foil roots one to one):
//   1-2     x = 0, 0.5
//   3-7     forward rudder root, x = 1 .. 2
//   8-10    x = 2.5, 3, 3.5 (10: the bulb's nose)
//   11-17   keel root, x = 4 .. 6
//   18-20   x = 6.5, 7 (19: the bulb's tail), 7.5
//   21-25   rudder root, x = 8 .. 9
//   26-29   x = 9.5, 10, 11, 12
#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "appendage_fixture.hpp"
#include "keel_baseline_fixture.hpp"
#include "shared/vec3.hpp"
#include "appendages/trefftz/trefftz.hpp"
#include "appendages/wakes/wakes.hpp"

namespace tornev::test {

using shared::Vec3;

// A foil: root chord on the baseline from xle to xte in io points, jo span
// stations from the root to the tip at depth `span` along its cant plane
// (evenly, or at the depths given), the tip moved aft by sweep, the mean
// surface moved off the plane by shift times the span fraction, half of it
// at the leading edge and all at the trailing edge (so that its edges lie
// off the plane the maps place their Trefftz coordinates in); faces at ±thick·chord/2 across the plane at the
// inner chord points, closed at its edges.
struct PlateFoil {
  bool present = false;
  int io = 5, jo = 3;
  float xle = 0, xte = 1;
  float span = 1.0f, sweep = 0.0f, thick = 0.1f, cant = 0.0f;
  Vec3 shift{};
  std::vector<float> depths;  // of the span stations; evenly spaced when empty

  float depth(int j) const {
    if (!depths.empty()) return depths[static_cast<std::size_t>(j - 1)];
    return span * static_cast<float>(j - 1) / static_cast<float>(jo - 1);
  }
  float x(int i, int j) const {
    const float u = static_cast<float>(i - 1) / static_cast<float>(io - 1);
    return xle + u * (xte - xle) + sweep * depth(j) / span;
  }
  // The mean point and face f's point at (i, j).
  Vec3 mean(int i, int j) const {
    const float c = kPi * cant / 180.0f, r = depth(j);
    const float u = (0.5f + 0.5f * static_cast<float>(i - 1) / static_cast<float>(io - 1)) * r / span;
    return Vec3{x(i, j), r * std::cos(c), r * std::sin(c)} + u * shift;
  }
  Vec3 face(int f, int i, int j) const {
    const float c = kPi * cant / 180.0f;
    const float h = i == 1 || i == io ? 0.0f : 0.5f * thick * (xte - xle);
    const float side = f == 1 ? -h : h;
    const Vec3 m = mean(i, j);
    return {m.x, m.y - side * std::sin(c), m.z + side * std::cos(c)};
  }
};

inline PlateFoil plate_foil(int io, int jo, float xle, float xte, float span) {
  PlateFoil f;
  f.io = io, f.jo = jo, f.xle = xle, f.xte = xte, f.span = span;
  return f;
}

struct WakeSetup {
  PlateFoil frud = plate_foil(5, 3, 1.0f, 2.0f, 1.0f);
  PlateFoil keel = plate_foil(7, 5, 4.0f, 6.0f, 2.0f);
  PlateFoil rudr = plate_foil(5, 3, 8.0f, 9.0f, 1.0f);
  bool bulb = false, wing = false, base = false;
  float tail = 0.0f;    // the bulb's tail radius: 0 closes it to a point
  int nose = 10, last = 19;  // baseline stations of the bulb's nose and tail
  int ibwgte = 8;       // bulb station of the wing root's trailing edge, both sides
  int jowg = 3;
  float wing_span = 1.0f;
  int nsides = 2;
};

inline const std::vector<float> kStations = {0.0f, 0.5f, 1.0f, 1.25f, 1.5f, 1.75f, 2.0f, 2.5f, 3.0f, 3.5f,
                                             4.0f, 4.0f + 1.0f / 3.0f, 4.0f + 2.0f / 3.0f, 5.0f, 5.0f + 1.0f / 3.0f,
                                             5.0f + 2.0f / 3.0f, 6.0f, 6.5f, 7.0f, 7.5f, 8.0f, 8.25f, 8.5f, 8.75f,
                                             9.0f, 9.5f, 10.0f, 11.0f, 12.0f};
constexpr int kFrle = 3, kKlle = 11, kRdle = 21, kNkwb = 29;
constexpr float kBulbRadius = 0.3f;

struct WakeRig : Rig {
  WakeSetup setup;
  std::optional<maps::MapContext> maps;
  std::optional<trailing::Job> job;

  explicit WakeRig(const WakeSetup& s) : setup(s) { build(); }

  // The baseline's depth of the bulb wake baseline, below the keel's tip.
  float bulb_depth() const { return setup.keel.span + 0.3f; }
  Vec3 baseline(int k) const { return {kStations[static_cast<std::size_t>(k - 1)], 0.0f, 0.0f}; }
  Vec3 bulb_line(int k) const {
    const float c = kPi * setup.keel.cant / 180.0f, d = bulb_depth();
    return {kStations[static_cast<std::size_t>(k - 1)], d * std::cos(c), d * std::sin(c)};
  }

  // A network point.
  Vec3 at(Pointer x, Pointer y, Pointer z, int side, int ni, int nj, int i, int j) {
    return {t.reals(x.side(side), ni, nj)(i, j), t.reals(y.side(side), ni, nj)(i, j),
            t.reals(z.side(side), ni, nj)(i, j)};
  }
  Vec3 frud_wake(int i, int j) { return at(ptr::mxfw, ptr::myfw, ptr::mzfw, 1, rows(), cols(), i, j); }
  Vec3 keel_wake(int i, int j) { return at(ptr::mxkw, ptr::mykw, ptr::mzkw, 1, rows(), cols(), i, j); }
  Vec3 rudr_wake(int i, int j) { return at(ptr::mxrw, ptr::myrw, ptr::mzrw, 1, rows(), cols(), i, j); }
  Vec3 bulb_wake(int s, int i, int j) {
    return at(ptr::mxbw, ptr::mybw, ptr::mzbw, s, t.isizes.ibwbmx, t.isizes.jobl, i, j);
  }
  Vec3 wing_wake(int s, int i, int j) {
    return at(ptr::mxww, ptr::myww, ptr::mzww, s, t.isizes.ibwbmx, t.isizes.jowg, i, j);
  }
  int rows() const { return t.isizes.ikwbmx; }
  int cols() const { return t.isizes.jofrklrd; }

  // The builder run on the rig's own map context.
  Step run(trailing::BuilderFn b) {
    maps.emplace(maps::map_context(t));
    maps->lbulb = false;  // the analytic map, whatever bulb the builder works with
    job.emplace(trailing::Job{t, *maps});
    return trailing::run(*job, b);
  }

  // The bulb's point at station i and girth column j of side s: a body of
  // revolution hanging from its top line, the bulb wake baseline, column 1
  // on top and the seam between columns 3 and 4 at its side.
  Vec3 bulb_point(int s, int i, int j) const {
    const int n = setup.last - setup.nose + 1;
    const float u = static_cast<float>(i - 1) / static_cast<float>(n - 1);
    const float r = 2.6f * kBulbRadius * std::sqrt(u) * (1.0f - u) + setup.tail * u;
    const int q = j <= 3 ? j - 1 : j - 2;  // 0..4 around the girth, 2 at the seam
    const float phi = kPi * static_cast<float>(q) / 4.0f;
    const float c = kPi * setup.keel.cant / 180.0f;
    const Vec3 up{0.0f, -std::cos(c), -std::sin(c)};
    const Vec3 axis = bulb_line(setup.nose + i - 1) - r * up;
    const float sign = s == 1 ? -1.0f : 1.0f;
    const Vec3 out{0.0f, -std::sin(c) * sign, std::cos(c) * sign};
    return axis + (r * std::cos(phi)) * up + (r * std::sin(phi)) * out;
  }
  // The wing's trailing edge at span station j of side s: from the bulb's
  // seam at station ibwgte straight out, its two surface points 0.01 above
  // and below.
  Vec3 wing_te(int s, int j) const {
    const Vec3 root = 0.5f * (bulb_point(s, setup.ibwgte, 3) + bulb_point(s, setup.ibwgte, 4));
    const float sign = s == 1 ? -1.0f : 1.0f;
    if (setup.jowg == 1) return root;
    return root + Vec3{0.0f, 0.0f, sign * setup.wing_span * static_cast<float>(j - 1) / static_cast<float>(setup.jowg - 1)};
  }

 private:
  void foil(const PlateFoil& f, const Appendage& names, const trefftz::StationSetNames& set,
            std::int32_t IConst::*le, std::int32_t IConst::*te, int first) {
    ISizes& s = t.isizes;
    t.logics.*names.present = f.present;
    if (!f.present) return;
    s.*names.io = f.io, s.*names.jo = f.jo, s.*names.jo_deck = f.jo;
    t.layout.*names.span = f.jo;
    (t.rcants.*names.placement).cant = f.cant;
    t.iconst.*le = first, t.iconst.*te = first + f.io - 1;
    for (Pointer p : {names.grid.wake.x, names.grid.wake.y, names.grid.wake.z}) words.place(p, static_cast<std::int64_t>(f.io) * f.jo);
    for (int side = 1; side <= 2; ++side) {
      const shared::Grid g = trefftz::face_grid(t, names, side, f.jo);
      for (int j = 1; j <= f.jo; ++j)
        for (int i = 1; i <= f.io; ++i) {
          const Vec3 p = f.face(side, i, j);
          g.x(i, j) = p.x, g.y(i, j) = p.y, g.z(i, j) = p.z;
        }
    }
    for (int k = 0; k < 6; ++k) words.place(Pointer{set.first.first + k}, f.jo);
    const trefftz::StationArrays a = trefftz::station_arrays(t, set, names);
    for (int j = 1; j <= f.jo; ++j)
      a.le(j) = a.te(j) = a.leup(j) = a.teup(j) = a.w(j) = a.wup(j) = f.depth(j);
  }

  void build() {
    const WakeSetup& u = setup;
    ISizes& s = t.isizes;
    IConst& c = t.iconst;
    Logics& l = t.logics;
    t.rconst.xlboat = 10.0f, t.rconst.grav = 32.174f, t.rconst.uboat = 6.0f, t.rconst.heel = 0.0f;
    c.nsides = u.nsides;
    s.ikwbmx = s.ibwbmx = kNkwb + 5;
    foil(u.frud, kFrudFoil, trefftz::station_set(kFrudFoil), &IConst::ikwbfrle, &IConst::ikwbfrte, kFrle);
    foil(u.keel, kKeelFoil, trefftz::station_set(kKeelFoil), &IConst::ikwbklle, &IConst::ikwbklte, kKlle);
    foil(u.rudr, kRudrFoil, trefftz::station_set(kRudrFoil), &IConst::ikwbrdle, &IConst::ikwbrdte, kRdle);
    t.layout.jspan = std::max({s.jofr, s.jokl, s.jord});
    s.jofrklrd = t.layout.jspan;

    for (Pointer p : {ptr::mxkwb, ptr::mykwb, ptr::mzkwb, ptr::mrkwb, ptr::mekwb, ptr::mxkwbup, ptr::mykwbup,
                      ptr::mzkwbup, ptr::mrkwbup, ptr::mekwbup, ptr::mxkwbdn, ptr::mykwbdn, ptr::mzkwbdn,
                      ptr::mrkwbdn, ptr::mekwbdn})
      words.place(p, s.ikwbmx);
    place_keel_baseline(t, kStations, 7.25f, [](float) { return BaselineStation{}; });
    for (Pointer p : {ptr::mxkw, ptr::mykw, ptr::mzkw, ptr::mxfw, ptr::myfw, ptr::mzfw, ptr::mxrw, ptr::myrw,
                      ptr::mzrw})
      words.place(p, static_cast<std::int64_t>(s.ikwbmx) * t.layout.jspan);

    l.lbulb = l.lbulbi = u.bulb;
    l.lwing = u.wing;
    l.lbase = u.base;
    l.lkeel = u.keel.present;
    if (u.bulb) {
      for (Pointer p : {ptr::mxbwb, ptr::mybwb, ptr::mzbwb, ptr::mbbwb}) words.place(p, s.ibwbmx);
      s.nbwb = kNkwb;
      for (int k = 1; k <= kNkwb; ++k) {
        const Vec3 b = bulb_line(k);
        t.reals(ptr::mxbwb.side(1), s.ibwbmx)(k) = b.x, t.reals(ptr::mybwb.side(1), s.ibwbmx)(k) = b.y;
        t.reals(ptr::mzbwb.side(1), s.ibwbmx)(k) = b.z, t.reals(ptr::mbbwb.side(1), s.ibwbmx)(k) = kBulbRadius;
      }
      // The bulb maps' references: the tip streamline's coordinate at the
      // bulb line's depth, the axis's half a depth below it.
      t.rwtrln.yppbwb(1) = t.rwtrln.yppbwb(2) = bulb_depth();
      t.rwtrln.yppbwb(3) = t.rwtrln.yppbwb(4) = bulb_depth() + kBulbRadius;
      c.ibwbfst = u.nose, c.ibwblst = u.last;
      c.ibwbfrle = c.ikwbfrle, c.ibwbfrte = c.ikwbfrte, c.ibwbklle = c.ikwbklle, c.ibwbklte = c.ikwbklte;
      c.ibwbrdle = c.ikwbrdle, c.ibwbrdte = c.ikwbrdte;
      s.iobl = u.last - u.nose + 1, s.jobl = 6, s.jobls(1) = 3, s.jobls(2) = 3;
      for (Pointer p : {ptr::mxblw, ptr::myblw, ptr::mzblw}) words.place(p, static_cast<std::int64_t>(s.iobl) * s.jobl);
      for (int side = 1; side <= 2; ++side)
        for (int j = 1; j <= s.jobl; ++j)
          for (int i = 1; i <= s.iobl; ++i) {
            const Vec3 p = bulb_point(side, i, j);
            t.reals(ptr::mxblw.side(side), s.iobl, s.jobl)(i, j) = p.x;
            t.reals(ptr::myblw.side(side), s.iobl, s.jobl)(i, j) = p.y;
            t.reals(ptr::mzblw.side(side), s.iobl, s.jobl)(i, j) = p.z;
          }
      for (Pointer p : {ptr::mxbw, ptr::mybw, ptr::mzbw}) words.place(p, static_cast<std::int64_t>(s.ibwbmx) * s.jobl);
      if (u.wing) {
        s.iowg = 5, s.jowg = s.jowgin = u.jowg;
        c.ibwgte(1) = c.ibwgte(2) = u.ibwgte;
        for (Pointer p : {ptr::mxwgw, ptr::mywgw, ptr::mzwgw}) words.place(p, static_cast<std::int64_t>(s.iowg) * s.jowg);
        for (int side = 1; side <= 2; ++side)
          for (int j = 1; j <= s.jowg; ++j)
            for (int i = 1; i <= s.iowg; ++i) {
              const Vec3 te = wing_te(side, j);
              const float dy = i == 1 ? 0.01f : (i == s.iowg ? -0.01f : 0.0f);
              const float dx = i == 1 || i == s.iowg ? 0.0f : -0.5f;
              t.reals(ptr::mxwgw.side(side), s.iowg, s.jowg)(i, j) = te.x + dx;
              t.reals(ptr::mywgw.side(side), s.iowg, s.jowg)(i, j) = te.y + dy;
              t.reals(ptr::mzwgw.side(side), s.iowg, s.jowg)(i, j) = te.z;
            }
        for (Pointer p : {ptr::mxww, ptr::myww, ptr::mzww}) words.place(p, static_cast<std::int64_t>(s.ibwbmx) * s.jowg);
      }
    }
    // The in-line flags and cant differences as the wake baselines' driver
    // sets them.
    auto& r = t.rcants;
    r.tolcnt = 0.01f;
    r.dcant(1) = u.frud.present && u.keel.present ? u.keel.cant - u.frud.cant : 0.0f;
    r.dcant(2) = u.frud.present && u.rudr.present ? u.rudr.cant - u.frud.cant : 0.0f;
    r.dcant(3) = u.keel.present && u.rudr.present ? u.rudr.cant - u.keel.cant : 0.0f;
    l.lfrkl = u.frud.present && (u.keel.present || u.bulb) && std::abs(r.dcant(1)) < r.tolcnt;
    l.lfrrd = u.frud.present && u.rudr.present && std::abs(r.dcant(2)) < r.tolcnt && !l.lfrkl;
    l.lklrd = (u.keel.present || u.bulb) && u.rudr.present && std::abs(r.dcant(3)) < r.tolcnt;
    l.lfrklb = l.lfrkl && u.bulb;
    l.lklrdb = l.lklrd && u.bulb;
    floor();
  }
};

}  // namespace tornev::test
