// Whether the free-surface shape has converged between two passes: how far
// the newly generated grid lies from the read-back's, and optionally how
// much the previous result's elevations changed, against a tolerance that
// scales with the boat length and the Froude number.
#include <cmath>
#include <string>

#include "verdicts.hpp"
#include "phases.hpp"

namespace tornev {

namespace {

// The largest magnitude of a measure and its first place in scan order.
struct Largest {
  float value = 0.0f;
  int side = 0, i = 0, j = 0;
  void offer(float v, int s, int ii, int jj) {
    if (std::abs(v) > std::abs(value)) value = v, side = s, i = ii, j = jj;
  }
};

struct Measures {
  float yfsrms = 0, pfsrms = 0, georms = 0;
  Largest yfsmax, pfsmax, geomax;
  bool elevations = false;  // the elevation-change measure was taken (ityyfs >= 1)
};

Measures measure(State& t, const SurfaceArrays& now, const SurfaceArrays& previous) {
  const int ni = t.isizes.iofs, nj = t.isizes.jofs;
  Measures m;
  m.elevations = t.iconst.ityyfs >= 1;
  float sy = 0, sp = 0, sg = 0;
  std::int32_t& s = t.iconst.iside;
  for (s = 1; s <= t.iconst.nside; ++s)
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) {
        const float dy = now.y(i, j, s) - now.yo(i, j, s);
        sy += dy * dy;
        m.yfsmax.offer(dy, s, i, j);
        if (m.elevations) {
          const float dp = previous.pn(i, j, s) - previous.po(i, j, s);
          sp += dp * dp;
          m.pfsmax.offer(dp, s, i, j);
        }
        const float dx = now.x(i, j, s) - now.xo(i, j, s), dz = now.z(i, j, s) - now.zo(i, j, s);
        const float dg = std::sqrt(dz * dz + dy * dy + dx * dx);
        sg += dg * dg;
        m.geomax.offer(dg, s, i, j);
      }
  const float n = static_cast<float>(ni * t.iconst.nside * nj);
  m.yfsrms = std::sqrt(sy / n);
  if (m.elevations) m.pfsrms = std::sqrt(sp / n);
  m.georms = std::sqrt(sg / n);
  return m;
}

void print(State& t, const Measures& m) {
  const auto line = [&](const char* rms, float r, const char* max, const Largest& l) {
    t.out.write("(a,a,e13.5,a,e13.5,a,i5,a,i5,a,i5)", t.case_name(), rms, r, max, l.value, kAtSide, l.side, kAtI,
                l.i, kAtJ, l.j);
  };
  line(kYfsrms.data(), m.yfsrms, kYfsmax.data(), m.yfsmax);
  if (m.elevations) line(": pfsrms=", m.pfsrms, " pfsmax=", m.pfsmax);
  line(": georms=", m.georms, " geomax=", m.geomax);
}

// The length scaling of a tolerance by its selector: 1 by the boat length,
// 2 by the boat length and, above a Froude number of 0.0099, 0.5 Fr^2.
float scaled(float v, int selector, float xlboat, float fr) {
  if (selector == 1 || selector == 2) v = v * xlboat;
  if (selector == 2 && fr > 0.0099f) v = (v * 0.5f) * (fr * fr);
  return v;
}

}  // namespace

Outcome tstfsf(State& t, const SurfaceArrays& now, const SurfaceArrays& previous) {
  const RConst& r = t.rconst;
  const IConst& c = t.iconst;
  const float fr = froude_number(r);
  const float damping = std::pow(std::tanh(fr), c.nside == 1 ? 4.0f : 2.0f);
  const float dyomeg = std::abs(r.omegay) / (std::abs(r.omgfny) * damping + 1.0f);
  const float dymaxy = scaled(std::abs(r.dymaxy) / (std::abs(r.dymfny) * damping + 1.0f), c.itolfs, r.xlboat, fr);

  const Measures m = measure(t, now, previous);
  print(t, m);

  const float term = scaled(std::abs(r.tolyfs), std::abs(c.ityyfs), r.xlboat, fr);
  const float measured = r.tolyfs < 0.0f ? m.yfsrms : std::abs(m.yfsmax.value);
  const bool damped = dyomeg > 1.0e-6f;
  const bool converged = damped ? measured < term * dyomeg && measured < dyomeg * dymaxy : measured < term;
  // Without a read-back surface the measures compare the new grid with
  // nothing: the first pass of a case is never converged.
  if (r.tolyfs >= 0.0f && damped) {
    t.out.write("(a)", "    tolyfs    ityyfs    xlboat        fr      term    dymaxy    dyomeg");
    t.out.write("(f10.6,i10,f10.5,f10.6,f10.6,f10.6,f10.6)", r.tolyfs, c.ityyfs, r.xlboat, fr, term, dymaxy, dyomeg);
  }
  return converged && c.ioldfs != 0 ? Outcome::converged : Outcome::open;
}

}  // namespace tornev
