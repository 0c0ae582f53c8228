// A keel wake baseline placed by a test into arrays already laid out
// (ikwbmx words each): its stations, and its up and dn parts split at the
// stern crossing xs, the up part its stations up to xs and then xs, the dn
// part xs and then the stations beyond; xstnfs := xs.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "state.hpp"

namespace tornev::test {

// The baseline at a station: y, z, wave elevation e and depth r below it
// (y = e + r, as the transverse maps expect).
struct BaselineStation {
  float y = 0, z = 0, e = 0, r = 0;
};

inline void place_keel_baseline(State& t, const std::vector<float>& stations, float xs,
                                const std::function<BaselineStation(float x)>& at) {
  ISizes& n = t.isizes;
  auto a = [&](Pointer p) { return t.reals(p.side(1), n.ikwbmx); };
  auto put = [&](Pointer x, Pointer y, Pointer z, Pointer e, Pointer r, std::int32_t& count, float s) {
    const BaselineStation b = at(s);
    ++count;
    a(x)(count) = s, a(y)(count) = b.y, a(z)(count) = b.z, a(e)(count) = b.e, a(r)(count) = b.r;
  };
  n.nkwb = n.nkwbup = n.nkwbdn = 0;
  for (float x : stations) put(ptr::mxkwb, ptr::mykwb, ptr::mzkwb, ptr::mekwb, ptr::mrkwb, n.nkwb, x);
  for (float x : stations)
    if (x <= xs) put(ptr::mxkwbup, ptr::mykwbup, ptr::mzkwbup, ptr::mekwbup, ptr::mrkwbup, n.nkwbup, x);
  put(ptr::mxkwbup, ptr::mykwbup, ptr::mzkwbup, ptr::mekwbup, ptr::mrkwbup, n.nkwbup, xs);
  put(ptr::mxkwbdn, ptr::mykwbdn, ptr::mzkwbdn, ptr::mekwbdn, ptr::mrkwbdn, n.nkwbdn, xs);
  for (float x : stations)
    if (x > xs) put(ptr::mxkwbdn, ptr::mykwbdn, ptr::mzkwbdn, ptr::mekwbdn, ptr::mrkwbdn, n.nkwbdn, x);
  t.rwtrln.xstnfs() = xs;
}

}  // namespace tornev::test
