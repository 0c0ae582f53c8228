// The end parameters of the split keel wake baseline: the undisturbed depth
// of the last point of the up part and of the first point of the dn part,
// in the wave-decay measure of the transverse maps.
#include <cmath>
#include <string>

#include "appendages/transverse_maps/regula_falsi.hpp"
#include "appendages/wake_baselines/baselines.hpp"

namespace tornev::baselines {

Step undisturbed_depth(const maps::Report& report, const maps::Flow& flow, float e, float r, std::string_view name,
                        float& p) {
  if (!(e + r > e)) {
    p = r;
    return Step::done;
  }
  const std::string failed = std::string(report.casnam) + ": error, no solution found for " + std::string(name) +
                             " in rpupdn";
  // At a heel of 90 degrees the depth has no measure in the plane of the
  // heel (the level of the wake axes' own test).
  if (!(std::abs(flow.ch) > 1.0e-6f)) {
    report.out.line(failed + ": heel of 90 degrees");
    return Step::failed;
  }
  const maps::Decay dk = maps::decay(flow, e);
  const float target = (e + r) * flow.ch;
  const float l = dk.l;
  maps::FalsiPoint lo{.p = dk.a > 0.0f ? target - dk.a : target};
  maps::FalsiPoint hi{.p = dk.a > 0.0f ? target : target - dk.a};
  lo.y = dk.g(lo.p), lo.h = lo.y - target;
  hi.y = dk.g(hi.p), hi.h = hi.y - target;
  if (std::abs(lo.h) / l < 1.0e-6f && std::abs(hi.h) / l < 1.0e-6f) {
    p = (lo.y + hi.y) / 2.0f / flow.ch;
    return Step::done;
  }
  // The failure lines show the bracket's first mapped values.
  const float y1 = lo.y, y2 = hi.y;
  maps::FalsiPoint trial;
  const maps::Falsi f = maps::regula_falsi(
      lo, hi, trial,
      [&](float q, float& h, float& y) {
        y = dk.g(q);
        h = y - target;
        return true;
      },
      [l](const maps::FalsiPoint& s, const maps::FalsiPoint&, const maps::FalsiPoint&) {
        return std::abs(s.h) / l <= 1.0e-6f;
      });
  if (f == maps::Falsi::found) {
    p = trial.p / flow.ch;
    return Step::done;
  }
  report.out.line(failed);
  report.out.write("(a,3f10.5)", "yp1wav,y1wav,val1wav=", lo.p, y1, lo.h);
  report.out.write("(a,3f10.5)", "yp2wav,y2wav,val2wav=", hi.p, y2, hi.h);
  report.out.write("(a,3f10.5)", "ypwav,ynwav,valwav=", trial.p, trial.y, trial.h);
  return Step::failed;
}

Step rpupdn(State& t, const Baseline& up, const Baseline& dn) {
  const maps::MapContext c = maps::map_context(t);
  float p = 0.0f;
  if (undisturbed_depth(c.report, c.flow, up.e(up.n), up.r(up.n), "rpkwbup", p) != Step::done) return Step::failed;
  t.rwtrln.rpkwbup = p;
  if (undisturbed_depth(c.report, c.flow, dn.e(1), dn.r(1), "rpkwbdn", p) != Step::done) return Step::failed;
  t.rwtrln.rpkwbdn = p;
  return Step::done;
}

}  // namespace tornev::baselines
