// A free surface to panel: the two sides around the waterline of an
// upright Wigley hull (length 10, i from the stern round to the bow), built
// by the free-surface edges from the waterline on the hull i-lines, with
// the hull grid's waterline row and the waterline's database parameters
// that the paneling reads, laid out in a test's work array.
#pragma once

#include <cmath>
#include <functional>
#include <string>

#include "surface_edges_fixture.hpp"

namespace tornev::test {

struct PanelingCase : FreeSurface {
  // The case's references: a boat of length 10 at Froude number 0.3 in
  // feet and seconds; the free surface 1.5 lengths aft, 1 ahead, 1 out.
  PanelingCase(int iofs, int jofs) : FreeSurface(iofs, jofs) {
    ISizes& s = t.isizes;
    s.johl = 5;
    s.iihl = iofs;
    RConst& r = t.rconst;
    r.grav = 32.174f;
    r.uboat = 0.3f * std::sqrt(r.grav * r.xlboat);
    t.logics.tran = true;
    t.iconst.nside = 2;
  }

  // The arrays, the waterline of the hull on its i-lines (the hull grid's
  // first row at 0, its database parameters the i-line's index and the
  // first j-line) and the elevation, with the scratch floor above them.
  void lay_out(const std::function<float(int i, int j, int k)>& elevation = {}) {
    const ISizes& s = t.isizes;
    FreeSurface::lay_out(elevation, [&] {
      for (Pointer p : {ptr::mxswl, ptr::metwl}) words.place(p, s.iohl);
      for (Pointer p : {ptr::mxhl, ptr::myhl, ptr::mzhl}) words.place(p, s.iohl * s.johl);
    });
    for (int k = 1; k <= 2; ++k)
      for (int i = 1; i <= s.iohl; ++i) {
        wl(ptr::mxswl)(i, k) = static_cast<float>(i);
        wl(ptr::metwl)(i, k) = 1.0f;
        hull_row(k)(i, 1) = 0.0f;
      }
  }
  // The grid of the edges around the waterline; "" when they built it.
  std::string edges() {
    const Step built = fsedge(t);
    const std::string said = printed();
    return built == Step::done ? said : said + "(the edges failed)";
  }

  shared::View2<float> hull_row(int k) { return t.reals(ptr::myhl.side(k), t.isizes.iohl, t.isizes.johl); }

  // What was printed since the last call.
  std::string printed() {
    t.out.flush();
    std::string s = out.str();
    out.str("");
    return s;
  }
};

}  // namespace tornev::test
