// The bulb's equivalent diameter: the network re-sampled at common x
// stations, the cross-section area at each, and the diameter of the circle
// of the largest.
#include <algorithm>
#include <cmath>
#include <span>

#include "shared/arc.hpp"
#include "shared/intrp.hpp"
#include "floating/viscous/viscous.hpp"

namespace tornev::viscous {

namespace {

std::span<float> span(const shared::View1<float>& v, int n) { return {v.data(), static_cast<std::size_t>(n)}; }

// The weight of j-line j in the station mean: half at the ends of the
// girth and, with a wing, at the lines on either side of the wing roots.
float line_weight(const State& t, int j, int nj) {
  if (j == 1 || j == nj) return 0.5f;
  if (t.logics.lwing) {
    const auto& ju = t.iconst.jiblu;
    if (j == ju(2) || j == ju(2) + 1 || j == nj - ju(1) || j == nj - ju(1) + 1) return 0.5f;
  }
  return 1.0f;
}

// The x stations: each point's fraction along its own j-line placed on
// the range that every j-line covers, weighted over the j-lines.
void place_stations(const State& t, shared::ConstGrid bulb, const DiameterScratch& s) {
  const int ni = bulb.imax, nj = bulb.jmax;
  const auto& x = bulb.x;
  float xfirst = x(1, 1), xlast = x(ni, 1);
  for (int j = 2; j <= nj; ++j) {
    xfirst = std::max(xfirst, x(1, j));
    xlast = std::min(xlast, x(ni, j));
  }
  for (int i = 1; i <= ni; ++i) {
    float sum = 0.0f, weights = 0.0f;
    for (int j = 1; j <= nj; ++j) {
      const float length = x(ni, j) - x(1, j);
      if (length == 0.0f) continue;
      const float w = line_weight(t, j, nj);
      sum = sum + w * (xfirst + (xlast - xfirst) * (x(i, j) - x(1, j)) / length);
      weights = weights + w;
    }
    s.xsta(i) = weights > 0.0f ? sum / weights
                               : xfirst + (xlast - xfirst) * static_cast<float>(i - 1) / static_cast<float>(std::max(ni - 1, 1));
  }
}

// Every j-line re-sampled at the stations by arc length into xnew, ynew,
// znew.
void resample(shared::ConstGrid bulb, const DiameterScratch& s) {
  const int ni = bulb.imax, nj = bulb.jmax;
  for (int j = 1; j <= nj; ++j) {
    for (int i = 1; i <= ni; ++i) {
      s.xcol(i) = bulb.x(i, j);
      s.ycol(i) = bulb.y(i, j);
      s.zcol(i) = bulb.z(i, j);
    }
    shared::arc3(span(s.xcol, ni), span(s.ycol, ni), span(s.zcol, ni), span(s.scol, ni));
    shared::intrp1(span(s.xcol, ni), span(s.scol, ni), span(s.xsta, ni), span(s.ssta, ni));
    shared::intrp3(span(s.scol, ni), span(s.xcol, ni), span(s.ycol, ni), span(s.zcol, ni), span(s.ssta, ni),
                   span(s.xsta, ni), span(s.ysta, ni), span(s.zsta, ni));
    for (int i = 1; i <= ni; ++i) {
      s.xnew(i, j) = s.xsta(i);
      s.ynew(i, j) = s.ysta(i);
      s.znew(i, j) = s.zsta(i);
    }
  }
}

// The largest area of the re-sampled stations, each polygon closed.
float largest_area(const DiameterScratch& s, int ni, int nj) {
  float amax = 0.0f;
  for (int i = 1; i <= ni; ++i) {
    float sum = 0.0f;
    for (int j = 1; j <= nj; ++j) {
      const int jp = j == 1 ? nj : j - 1;
      sum = sum + (s.znew(i, jp) * s.ynew(i, j) - s.ynew(i, jp) * s.znew(i, j));
    }
    const float a = std::fabs(0.5f * sum);
    if (a > amax) amax = a;
  }
  return amax;
}

}  // namespace

float bldiam(const State& t, shared::ConstGrid bulb, const DiameterScratch& s) {
  place_stations(t, bulb, s);
  resample(bulb, s);
  const float amax = largest_area(s, bulb.imax, bulb.jmax);
  return std::sqrt(4.0f * amax / std::acos(-1.0f));
}

}  // namespace tornev::viscous
