// The inverse transverse maps: the stretched transverse coordinate of a
// point in the up or the dn map, the carry of a coordinate from one map
// into the other at the stern crossing, and the driver over the points of
// a line.
#include <cmath>

#include "appendages/transverse_maps/regula_falsi.hpp"
#include "appendages/transverse_maps/station.hpp"

namespace tornev::maps {

namespace {

using detail::BaselineAt;
using detail::BulbAt;

// Below the keel wake baseline and above the bulb line the coordinate is
// searched with the forward map of the branch: the q whose point, turned
// back out of the cant plane, has the point's y.
Step bulb_search(const MapContext& c, const Branch& b, const std::string& name, float x, float y,
                      float& ypp) {
  // The search's tolerances are relative to Pt; a Pa out of order with it
  // fails the forward map inside.
  const float pt = b.pt;
  if (!(pt > 0.0f)) return detail::bulb_references(c, b, name, "y", y);
  // f(q): the forward map's y at q less y; false when the map failed.
  auto f = [&](float q, float& fq, float& yq) {
    float zq = 0.0f;
    if (detail::forward(c, b, x, q, yq, zq) != Step::done) return false;
    decant(c.axis, c.cantcr, x, yq, zq);
    fq = yq - y;
    return true;
  };
  FalsiPoint e1{.p = -0.001f * pt}, e2{.p = 1.001f * pt};
  if (!f(e1.p, e1.h, e1.y) || !f(e2.p, e2.h, e2.y)) return Step::failed;
  if (e1.h * e2.h > 0.0f) {
    c.report.out.line(name + ": error, f1*f2.gt.0.0");
    return Step::failed;
  }
  if (std::abs(e1.h / pt) < 1.0e-6f && std::abs(e2.h / pt) < 1.0e-6f) {
    ypp = (e1.p + e2.p) / 2.0f;
    return Step::done;
  }
  FalsiPoint trial;
  const Falsi r = regula_falsi(e1, e2, trial, f, [pt](const FalsiPoint& s, const FalsiPoint& a, const FalsiPoint& q) {
    return std::abs(s.h / pt) <= 1.0e-6f || std::abs((s.p - a.p) / pt) <= 1.0e-6f ||
           std::abs((s.p - q.p) / pt) <= 1.0e-6f;
  });
  if (r == Falsi::failed) return Step::failed;
  if (r == Falsi::found) {
    ypp = trial.p;
    return Step::done;
  }
  detail::error_line(c, ": error, no solution found for ypp in " + name);
  c.report.out.write("(a,3f10.5)", "ypp1,y1,f1=", e1.p, e1.y, e1.h);
  c.report.out.write("(a,3f10.5)", "ypp2,y2,f2=", e2.p, e2.y, e2.h);
  c.report.out.write("(a,3f10.5)", "ypp,ynew,fnew=", trial.p, trial.y, trial.h);
  return Step::failed;
}

Step inverse(const MapContext& c, const Branch& b, float x, float yin, float zin, float& ypp) {
  const std::string name = detail::routine("yppofxy", b);
  if (b.n < 1) return detail::no_baseline(c, name);
  float y = yin, z = zin;
  decant(c.axis, c.cantcr, x, y, z);
  const BaselineAt s = detail::baseline_at(b, x);
  float result = 0.0f;
  if (!c.lbulb || y <= s.yb) {
    const Decay dk = decay(c.flow, s.e);
    const float ch = c.flow.ch;
    float dp = 0.0f;
    if (y > s.e) {
      float p = 0.0f;
      if (wave_depth(c.report, dk, y * ch, "yp", name, p) != Step::done) return Step::failed;
      dp = p / ch;
    } else {
      dp = y - s.e;
    }
    float d0 = 0.0f;
    if (detail::baseline_depth(c, s, dk, "rp", name, d0) != Step::done) return Step::failed;
    result = dp <= d0 || d0 < 0.0f ? dp - d0 : std::sqrt(dp * dp - d0 * d0);
  } else {
    if (c.bulb.n < 1) return detail::no_bulb_line(c, name);
    const BulbAt bl = detail::bulb_at(c, x);
    if (y >= bl.y) {
      result = b.pt + (y - bl.y);
    } else if (bulb_search(c, b, name, x, y, result) != Step::done) {
      return Step::failed;
    }
  }
  ypp = result;
  return Step::done;
}

}  // namespace

Step yppofxyup(const MapContext& c, float x, float y, float z, float& ypp) { return inverse(c, c.up, x, y, z, ypp); }

Step yppofxydn(const MapContext& c, float x, float y, float z, float& ypp) { return inverse(c, c.dn, x, y, z, ypp); }

Step yppupdn(const MapContext& c, float& yppup, float& yppdn, int idir) {
  float y = 0.0f, z = 0.0f;
  if (idir == -1) {
    if (yofxyppup(c, c.xstnfs, y, z, yppup) != Step::done) return Step::failed;
    return yppofxydn(c, c.xstnfs, y, z, yppdn);
  }
  if (idir == 1) {
    if (yofxyppdn(c, c.xstnfs, y, z, yppdn) != Step::done) return Step::failed;
    return yppofxyup(c, c.xstnfs, y, z, yppup);
  }
  return Step::done;
}

Step yppofxy(const MapContext& c, View1<const float> x, View1<const float> y, View1<const float> z,
                  View1<float> yppup, View1<float> yppdn, int n) {
  for (int k = 1; k <= n; ++k) {
    if (x(k) <= c.xstnfs) {
      if (yppofxyup(c, x(k), y(k), z(k), yppup(k)) != Step::done) return Step::failed;
      if (yppupdn(c, yppup(k), yppdn(k), -1) != Step::done) return Step::failed;
    } else {
      if (yppofxydn(c, x(k), y(k), z(k), yppdn(k)) != Step::done) return Step::failed;
      if (yppupdn(c, yppup(k), yppdn(k), 1) != Step::done) return Step::failed;
    }
  }
  return Step::done;
}

Step yppofxy(State& t, View1<const float> x, View1<const float> y, View1<const float> z, View1<float> yppup,
                  View1<float> yppdn, int n) {
  return yppofxy(map_context(t), x, y, z, yppup, yppdn, n);
}

Step yppupdn(State& t, float& yppup, float& yppdn, int idir) { return yppupdn(map_context(t), yppup, yppdn, idir); }

}  // namespace tornev::maps
