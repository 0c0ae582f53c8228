// A case with a free surface of iofs by jofs points, its current and prev
// sets laid out in the work array, a case folder of its own and the texts
// of the surface files the read-backs take: plot files as the solver
// writes them and free-surface files as pxxout writes them.
#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "phases.hpp"
#include "readback/kernels.hpp"
#include "shared/records.hpp"
#include "support/run.hpp"
#include "work_words.hpp"

namespace tornev::test {

// A point of a surface file: grid and elevation (or, in a plot file, the
// pressure coefficient).
struct SurfacePoint {
  float x = 0, y = 0, z = 0, e = 0;
};
using PointOf = std::function<SurfacePoint(int i, int j)>;

// A zone of a plot file as the solver writes it: the two-line header, then
// x, y, z at five decimals, u, v, w and cp.
inline std::string plot_zone(const std::string& title, int ni, int nj, const PointOf& p) {
  std::string s = shared::fmt("(3a,/,a,i3,a,i3)", "ZONE T=\"", title, "\",", "I=", ni, ", J=", nj);
  for (int j = 1; j <= nj; ++j)
    for (int i = 1; i <= ni; ++i) {
      const SurfacePoint q = p(i, j);
      s += shared::fmt("(3f10.5,4f10.5)", q.x, q.y, q.z, 1.0f, 0.0f, 0.0f, q.e);
    }
  return s;
}

inline std::string plot_file(const std::vector<std::string>& zones) {
  std::string s = "TITLE = \"test case\"\nVARIABLES = x, y, z, u, v, w, cp\n";
  for (const std::string& z : zones) s += z;
  return s + "TEXT X=0.05, Y=0.90,\nT=\"test case\"\n";
}

// A zone of a free-surface file: the zone line, the count line and a
// record per point of the eight values (the last four copies of the
// first).
inline std::string pxx_zone(const std::string& title, int ni, int nj, const PointOf& p) {
  std::string s = "ZONE T=\"" + title + "\",\n" + shared::fmt("(a,i3,a,i3)", "I=", ni, ", J=", nj);
  for (int j = 1; j <= nj; ++j)
    for (int i = 1; i <= ni; ++i) {
      const SurfacePoint q = p(i, j);
      s += shared::fmt("(1p8e16.8)", q.x, q.y, q.z, q.e, q.x, q.y, q.z, q.e);
    }
  return s;
}

inline std::string pxx_file(const std::vector<std::string>& zones) {
  std::string s = "TITLE = \"test case\"\nVARIABLES = xsurf, ysurf, zsurf, pnsurf, xsmth, ysmth, zsmth, pnsmth\n";
  for (const std::string& z : zones) s += z;
  return s;
}

// The free-surface grid of a side around a hull: i from the aft
// centreplane (i = 1) round to the forward one (i = iofs), j outward from
// the waterline, on half-ellipses about the origin; side 1 the mirror
// image of side 2.
inline SurfacePoint ring(int iofs, int jofs, int i, int j, int side) {
  const float pi = std::acos(-1.0f);
  const float th = pi * static_cast<float>(i - 1) / static_cast<float>(iofs - 1);
  const float r = 1.0f + 2.0f * static_cast<float>(j - 1) / static_cast<float>(jofs - 1);
  const float z = 0.4f * r * std::sin(th);
  return {5.0f * r * std::cos(th), 0.0f, side == 2 ? z : 0.0f - z, 0.0f};
}

struct SurfaceCase {
  std::istringstream deck;
  std::ostringstream out;
  std::unique_ptr<State> state = std::make_unique<State>(deck, out);
  State& t = *state;
  Words words{t};
  TempDir dir{"readback"};

  SurfaceCase(int iofs, int jofs, int nsides = 2) {
    t.charvs.casnam.assign("c15");
    t.charvs.outdir.assign(dir.path().string());
    t.charvs.rstdir.assign("none");
    t.charvs.ctitle.assign("test case");
    t.isizes.iofs = iofs;
    t.isizes.jofs = jofs;
    t.iconst.nsides = t.iconst.nside = nsides;
    t.iconst.itmode = 1;
    t.rconst.xlboat = 10.0f;
    t.rconst.grav = 32.174f;
    t.rconst.uboat = 6.0f;
    using namespace ptr;
    for (Pointer p : {mxfs, myfs, mzfs, mpnfs, mxofs, myofs, mzofs, mpofs, mxfsprev, myfsprev, mzfsprev, mpnfsprev,
                      mxofsprev, myofsprev, mzofsprev, mpofsprev})
      words.place(p, static_cast<std::int64_t>(iofs) * jofs);
    words.floor();
    t.iconst.nwtop = t.iconst.nwmax = t.iconst.nwbase;
  }

  SurfaceArrays now() { return current_surface(t); }
  SurfaceArrays previous() { return previous_surface(t); }
  SurfaceSide side(const SurfaceArrays& a, int s) { return side_of(a, a.po, s); }

  // Every array of the set filled from a function of the point.
  void fill(const SurfaceArrays& a, const std::function<SurfacePoint(int i, int j, int s)>& p) {
    for (int s = 1; s <= 2; ++s)
      for (int j = 1; j <= t.isizes.jofs; ++j)
        for (int i = 1; i <= t.isizes.iofs; ++i) {
          const SurfacePoint q = p(i, j, s);
          a.x(i, j, s) = a.xo(i, j, s) = q.x;
          a.y(i, j, s) = a.yo(i, j, s) = q.y;
          a.z(i, j, s) = a.zo(i, j, s) = q.z;
          a.pn(i, j, s) = a.po(i, j, s) = q.e;
        }
  }
  // The set filled with 'value' in every word (a mark that a call left it).
  void mark(const SurfaceArrays& a, float value) {
    fill(a, [&](int, int, int) { return SurfacePoint{value, value, value, value}; });
  }
  void write(const std::string& name, const std::string& text) const { dir.write(name, text); }
  // The lines printed since the last call.
  std::vector<std::string> printed() {
    t.out.flush();
    const std::string s = out.str();
    out.str("");
    return lines_of(s);
  }
};

}  // namespace tornev::test
