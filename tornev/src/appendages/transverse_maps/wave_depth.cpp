// The wave-decay solve of the transverse maps: the undisturbed depth p at
// which the wave-following depth p + A·E(p) reaches a given value.
#include <algorithm>
#include <cmath>
#include <string>

#include "appendages/transverse_maps/maps.hpp"
#include "appendages/transverse_maps/regula_falsi.hpp"

namespace tornev::maps {

float Decay::e(float q) const { return std::exp(std::max(-k * q / l, -75.0f)); }

float Decay::g(float p) const { return p + a * e(p); }

// F = max(U²/(L·g), 1.0e-6), K0 = 1/F; A = ch·e and
// K = min(1/max(2·|A|/L, 1.0e-6), K0): the wave number g/U², reduced where
// needed so that the map stays monotonic.
Decay decay(const Flow& f, float e) {
  const float froude = std::max(f.uboat * f.uboat / (f.xlboat * f.grav), 1.0e-6f);
  const float k0 = 1.0f / froude;
  const float a = f.ch * e;
  const float k = std::min(1.0f / std::max(2.0f * std::abs(a) / f.xlboat, 1.0e-6f), k0);
  return {a, k, f.xlboat};
}

Step wave_depth(const Report& report, const Decay& d, float bv, std::string_view what, std::string_view routine,
                     float& p) {
  // The bracket: the depth lies between bv - A and bv.
  FalsiPoint lo{.p = d.a > 0.0f ? bv - d.a : bv};
  FalsiPoint hi{.p = d.a > 0.0f ? bv : bv - d.a};
  lo.y = d.g(lo.p), lo.h = lo.y - bv;
  hi.y = d.g(hi.p), hi.h = hi.y - bv;
  const float l = d.l;
  if (std::abs(lo.h) / l < 1.0e-6f && std::abs(hi.h) / l < 1.0e-6f) {
    p = (lo.y + hi.y) / 2.0f;
    return Step::done;
  }
  // The failure lines show the ends' first values of g.
  const float y1 = lo.y, y2 = hi.y;
  FalsiPoint trial;
  const Falsi f = regula_falsi(
      lo, hi, trial,
      [&](float q, float& h, float& y) {
        y = d.g(q);
        h = y - bv;
        return true;
      },
      [l](const FalsiPoint& s, const FalsiPoint& a, const FalsiPoint& b) {
        return std::abs(s.h) / l <= 1.0e-6f || std::abs(s.p - a.p) <= 1.0e-6f || std::abs(s.p - b.p) <= 1.0e-6f;
      });
  if (f == Falsi::found) {
    p = trial.p;
    return Step::done;
  }
  report.out.line(std::string(report.casnam) + ": error, no solution found for " + std::string(what) + " in " +
                  std::string(routine));
  report.out.write("(a,3f10.5)", "yp1wav,y1wav,val1wav=", lo.p, y1, lo.h);
  report.out.write("(a,3f10.5)", "yp2wav,y2wav,val2wav=", hi.p, y2, hi.h);
  report.out.write("(a,3f10.5)", "ypwav,ynwav,valwav=", trial.p, trial.y, trial.h);
  return Step::failed;
}

}  // namespace tornev::maps
