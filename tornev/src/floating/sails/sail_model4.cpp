// Sail model 4: side and drive force on a grid over boat speed, yaw and
// heel, interpolated by cubic splines in three stages (speed within every
// block, heel across the groups, yaw across the blocks), corrected for the
// rudder and keel deflections and applied at a centre-of-effort height
// tabulated against heel.
#include <array>
#include <cstdio>
#include <span>

#include "floating/sails/sail_angles.hpp"
#include "floating/sails/sails.hpp"
#include "floating/sails/spline.hpp"
#include "shared/messages.hpp"

namespace tornev::sails {

namespace {

// The spline of y against x at u, with three-point slopes at the ends
// (the first one given instead when `first` is set).
float splined(std::span<const float> x, std::span<const float> y, float u, const float* first = nullptr) {
  const std::size_t n = x.size();
  const float yp1 = first != nullptr ? *first : three_point_slope(x[0], y[0], x[1], y[1], x[2], y[2]);
  const float ypn = three_point_slope(x[n - 1], y[n - 1], x[n - 2], y[n - 2], x[n - 3], y[n - 3]);
  return spline(x, y, yp1, ypn, u).value;
}

// Quantities 2 to 7 of every block at the boat speed: V(q, l, k).
struct BlockValues {
  std::array<std::array<std::array<float, nhlmx>, nyawmx>, 8> v{};
  float& operator()(int q, int l, int k) { return v[q][l - 1][k - 1]; }
};

// One block at the boat speed: its speed curve, with a zero-speed point of no
// force before a block that starts above zero speed, each quantity splined
// with slope 0 at the first point.
void at_speed(const Sails& s, int l, int k, float u, BlockValues& out) {
  const int nb = k == 1 && l == 1 ? s.nup : s.nspd;
  std::array<float, nspdmx + 1> x{}, y{};
  const bool zero = s.sgrid(1, l, k, kGridSpeed) > 1e-6f;
  const int n = nb + (zero ? 1 : 0);
  for (int q = kGridHeel; q <= kGridDrive; ++q) {
    int p = 0;
    if (zero) {
      x[0] = 0.0f;
      y[0] = q <= kGridKeel ? s.sgrid(1, l, k, q) : 0.0f;
      p = 1;
    }
    for (int r = 1; r <= nb; ++r, ++p) {
      x[static_cast<std::size_t>(p)] = s.sgrid(r, l, k, kGridSpeed);
      y[static_cast<std::size_t>(p)] = s.sgrid(r, l, k, q);
    }
    const float slope0 = 0.0f;
    out(q, l, k) = splined(std::span<const float>(x.data(), static_cast<std::size_t>(n)),
                           std::span<const float>(y.data(), static_cast<std::size_t>(n)), u, &slope0);
  }
}

}  // namespace

void sail_model4(State& t) {
  const Sails& s = t.sails;
  const RConst& r = t.rconst;
  BlockValues v;
  float f6 = 0, f7 = 0, r4 = 0, r5 = 0;
  at_speed(s, 1, 1, r.uboat, v);
  if (r.heel == 0.0f && r.alp == 0.0f && r.drudr == 0.0f && r.dkeel == 0.0f) {
    f6 = v(kGridSide, 1, 1);
    f7 = v(kGridDrive, 1, 1);
  } else {
    for (int k = 1; k <= s.nheel; ++k)
      for (int l = 1; l <= s.nyaw; ++l)
        if (k > 1 || l > 1) at_speed(s, l, k, r.uboat, v);
    // Heel: H(q, l) for q = 3..7 over the groups at this speed.
    std::array<std::array<float, nyawmx>, 8> h{};
    for (int l = 1; l <= s.nyaw; ++l) {
      std::array<float, nhlmx> x{}, y{};
      for (int k = 1; k <= s.nheel; ++k) x[static_cast<std::size_t>(k - 1)] = v(kGridHeel, l, k);
      for (int q = kGridYaw; q <= kGridDrive; ++q) {
        for (int k = 1; k <= s.nheel; ++k) y[static_cast<std::size_t>(k - 1)] = v(q, l, k);
        const auto n = static_cast<std::size_t>(s.nheel);
        h[static_cast<std::size_t>(q)][static_cast<std::size_t>(l - 1)] =
            splined(std::span<const float>(x.data(), n), std::span<const float>(y.data(), n), r.heel);
      }
    }
    // Yaw: over the blocks, with the yaw of each at this heel as abscissa.
    const auto n = static_cast<std::size_t>(s.nyaw);
    const std::span<const float> yaw(h[kGridYaw].data(), n);
    const auto at_yaw = [&](int q) { return splined(yaw, std::span<const float>(h[static_cast<std::size_t>(q)].data(), n), r.alp); };
    r4 = at_yaw(kGridRudder);
    r5 = at_yaw(kGridKeel);
    f6 = at_yaw(kGridSide);
    f7 = at_yaw(kGridDrive);
  }
  std::array<float, nhtbmx> hx{}, hy{};
  for (int i = 1; i <= s.nhtab; ++i) {
    hx[static_cast<std::size_t>(i - 1)] = s.htab(i, 1);
    hy[static_cast<std::size_t>(i - 1)] = s.htab(i, 3);
  }
  const auto nh = static_cast<std::size_t>(s.nhtab);
  const float yce = splined(std::span<const float>(hx.data(), nh), std::span<const float>(hy.data(), nh), r.heel);
  const float q = dynamic_pressure(r);
  f6 = f6 + q * (s.clin(2) * (r.drudr - r4) + s.clin(3) * (r.dkeel - r5));
  f7 = f7 + q * (s.cquad(2) * (r.drudr * r.drudr - r4 * r4) + s.cquad(3) * (r.dkeel * r.dkeel - r5 * r5) +
                 s.cquad(4) * r.alp * (r.drudr - r4) + s.cquad(5) * r.alp * (r.dkeel - r5) +
                 s.cquad(6) * (r.drudr * r.dkeel - r4 * r5));
  const Angle heel(r.heel);
  ForceSet& f = t.rconst.sl;
  f = {};
  f.cfy = vertical_of_side(t, f6, heel);
  f.cfz = -f6;
  f.cfx = -f7;
  const float ry = (yce - r.ycg) * heel.cos, rz = (yce - r.ycg) * heel.sin;
  f.cmx = ry * f.cfz - rz * f.cfy;
  f.cmy = rz * f.cfx;
  f.cmz = -ry * f.cfx;
}
}  // namespace tornev::sails
