// The skin-friction laws 0 to 8 and the form-factor laws 0 to 4 of the
// stripping data, strip by strip.
#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "shared/intrp.hpp"
#include "floating/viscous/viscous.hpp"

namespace tornev::viscous {

namespace {

float laminar(float re) { return 1.328f / std::pow(re, 0.5f); }
// Needs re above 1, since a negative logarithm has no real power 2.58; the callers keep re at 10
// or more.
float turbulent(float re) { return 0.455f / std::pow(std::log10(re), 2.58f); }

// Law 7: the friction table, log10 cf against log10 Re.
struct FrictionTable {
  std::array<float, 16> log_re{}, log_cf{};
  FrictionTable() {
    constexpr float re[16] = {1010.0f,  4006.7f,  7003.3f,   10000.0f,   10000.0f,   59000.0f,   100000.0f, 300000.0f,
                              500000.0f, 1.0e6f, 2.0e6f, 3.0e6f, 1.0e7f, 39667000.0f, 69333000.0f, 99000000.0f};
    constexpr float cf[16] = {0.046094f, 0.024039f, 0.018621f, 0.015877f, 0.015877f, 0.0075486f,
                              0.00608f,  0.00385f,  0.00355f,  0.00336f,  0.00325f,  0.00317f,
                              0.0032227f, 0.002608f, 0.0024049f, 0.0022867f};
    for (std::size_t k = 0; k < 16; ++k) {
      log_re[k] = std::log10(re[k]);
      log_cf[k] = std::log10(cf[k]);
    }
  }
};

float tabulated(float re) {
  // Built on the first call and shared by later ones, so the logarithms are taken once.
  static const FrictionTable table;
  const float x = std::log10(re);
  float y = 0.0f;
  shared::intrp1(table.log_re, table.log_cf, std::span<const float>(&x, 1), std::span<float>(&y, 1));
  return std::pow(10.0f, y);
}

// The end of the laminar and the start of the turbulent range of laws 5
// and 6 at the thickness ratio t (t >= 0): the Reynolds numbers themselves
// linear in t between the knots.
struct Transition {
  float re1, re2;
};
Transition transition(float t) {
  constexpr float knot[10] = {0.0f, 0.06f, 0.12f, 0.2f, 0.25f, 0.37f, 0.5f, 0.66f, 1.0f, 2.0f};
  constexpr float e1[10] = {4.6f, 4.7f, 4.8f, 4.9f, 5.0f, 5.1f, 5.2f, 5.3f, 5.5f, 5.75f};
  constexpr float e2[10] = {5.5f, 5.6f, 5.7f, 5.7f, 5.7f, 5.7f, 5.7f, 5.7f, 5.8f, 5.9f};
  if (!(t > 0.0f)) return {std::pow(10.0f, e1[0]), std::pow(10.0f, e2[0])};
  if (t >= 2.0f) return {std::pow(10.0f, e1[9]), std::pow(10.0f, e2[9])};
  // With t below 2, the last knot, the search stops inside the table. For t = 0.09, k = 1 and f =
  // 0.5, so re1 lies midway between 10^4.7 and 10^4.8, about 56600.
  int k = 0;
  while (knot[k + 1] <= t) ++k;
  const float f = (t - knot[k]) / (knot[k + 1] - knot[k]);
  const auto between = [&](const float* e) {
    const float a = std::pow(10.0f, e[k]), b = std::pow(10.0f, e[k + 1]);
    return a + (b - a) * f;
  };
  return {between(e1), between(e2)};
}

// The turbulent form factor of law 5 or 6.
float turbulent_form(int jcf, float t) {
  const float t4 = t * t * t * t;
  return jcf == 5 ? (1.0f + 2.0f * t) + 60.0f * t4 : (1.0f + 1.2f * t) + 70.0f * t4;
}

// Laws 5 and 6 for a strip within the bounds.
Coefficients transitional(int jcf, float re, float t) {
  const Transition tr = transition(t);
  Coefficients c;
  float cflam = 0, cdlam = 0;
  if (re < tr.re2) {
    // Capping at re1 freezes the laminar end of the blend once re enters the transition range.
    cflam = laminar(std::min(re, tr.re1));
    cdlam = 0.5f * (t * t) + (1.0f + t) * cflam;
    if (re <= tr.re1) return {cflam, cdlam / cflam, cdlam};
  }
  // The floor holds the turbulent coefficient at about 0.0030 for every re below 1.0e7, the whole
  // transition range included.
  const float cfturb = turbulent(std::max(re, 1.0e7f));
  const float ffturb = turbulent_form(jcf, t);
  const float cdturb = cfturb * ffturb;
  if (re >= tr.re2) return {cfturb, ffturb, cdturb};
  // f runs from 0 at re1 to 1 at re2, so the log-log blend meets the laminar and turbulent
  // branches at its ends. cf and cd are blended separately, and ff follows as their ratio.
  const float f = (std::log(re) - std::log(tr.re1)) / (std::log(tr.re2) - std::log(tr.re1));
  c.cf = std::exp(std::log(cflam) + f * (std::log(cfturb) - std::log(cflam)));
  c.cd = std::exp(std::log(cdlam) + f * (std::log(cdturb) - std::log(cdlam)));
  c.ff = c.cd / c.cf;
  return c;
}

float friction(int jcf, float re) {
  switch (jcf) {
    case 1:
      return laminar(re);
    case 2:
      // The floor keeps the logarithm at 1 or more, so cf never exceeds 0.455.
      return turbulent(std::max(re, 10.0f));
    case 3: {
      // a, about 1614, is chosen so that both branches give the laminar value, about 0.00188, at
      // Re = 5.0e5.
      const float a = 5.0e5f * (turbulent(5.0e5f) - laminar(5.0e5f));
      return re < 5.0e5f ? laminar(re) : turbulent(re) - a / re;
    }
    case 4: {
      // Below Re = 10 the laminar line lies above the turbulent one wherever
      // that is defined, so the turbulent line is not formed there.
      const float lower = std::max(laminar(re), 0.00293f);
      return re > 10.0f ? std::min(turbulent(re), lower) : lower;
    }
    case 7:
      return tabulated(re);
    case 8: {
      // The floor keeps l at 1 or more, away from the zero at Re = 100, and so limits cf to 0.075.
      const float l = std::log10(std::max(re, 1000.0f)) - 2.0f;
      return 0.075f / (l * l);
    }
    default:
      return 0.0f;
  }
}

float form_factor(const Laws& laws, float cf, float t) {
  switch (laws.jff) {
    case 0:
      return laws.ffin;
    case 1:
      // Multiplied by cf this gives a drag of (1 + t) cf + 0.5 t^2, the laminar drag of laws 5 and
      // 6. A zero cf drops the last term to avoid the division.
      return cf > 0.0f ? (1.0f + t) + 0.5f * (t * t) / cf : 1.0f + t;
    case 2:
      return (1.0f + 2.0f * t) + 60.0f * (t * t * t * t);
    case 3:
      return (1.0f + 1.2f * t) + 70.0f * (t * t * t * t);
    case 4:
      return (1.0f + 1.5f * std::pow(t, 1.5f)) + 7.0f * (t * t * t);
    default:
      return 1.0f;
  }
}

}  // namespace

// Law 0 takes cfin without needing a Reynolds number. The other laws form one only when density,
// speed, viscosity and wetted length are all large enough, and otherwise leave cf at zero. Laws 5
// and 6 supply their own form factor, so jff has no effect under them.
Coefficients skin_friction(const Flow& flow, const Laws& laws, float xwet, float tonc) {
  const float t = tonc > 0.0f ? tonc : 0.0f;
  const bool transition_law = laws.jcf == 5 || laws.jcf == 6;
  float cf = 0.0f;
  if (laws.jcf == 0) {
    cf = laws.cfin;
  } else if (!(flow.density < 1.0e-6f || flow.uboat < 1.0e-6f || flow.viscosity < 1.0e-9f || xwet < 1.0e-6f)) {
    const float re = flow.density * flow.uboat * xwet / flow.viscosity;
    if (transition_law) {
      const Coefficients c = transitional(laws.jcf, re, t);
      return {c.cf, c.ff, c.cf * c.ff};
    }
    cf = friction(laws.jcf, re);
  } else if (transition_law) {
    return {0.0f, turbulent_form(laws.jcf, t), 0.0f};
  }
  const float ff = form_factor(laws, cf, t);
  return {cf, ff, cf * ff};
}

void skinfric(const Flow& flow, const Laws& laws, const Strips& s, int nstrip) {
  for (int i = 1; i <= nstrip; ++i) {
    const Coefficients c = skin_friction(flow, laws, s.xwet(i), s.tonc(i));
    s.cf(i) = c.cf;
    s.ff(i) = c.ff;
    s.cd(i) = c.cd;
  }
}

}  // namespace tornev::viscous
