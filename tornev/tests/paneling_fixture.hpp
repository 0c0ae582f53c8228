// A free surface to panel: the two sides around the waterline of an
// upright Wigley hull (length 10, i from the stern round to the bow), built
// by the free-surface edges from the waterline on the hull i-lines, with
// the hull grid's waterline row and the waterline's database parameters
// that the paneling reads, laid out in a test's work array.
#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "boats/wigley.hpp"
#include "phases.hpp"
#include "work_words.hpp"

namespace tornev::test {

struct PanelingCase {
  std::istringstream deck;
  std::ostringstream out;
  std::unique_ptr<State> state = std::make_unique<State>(deck, out);
  State& t = *state;
  Words words{t};
  boats::WigleyHull hull;

  // The case's references: a boat of length 10 at Froude number 0.3 in
  // feet and seconds; the free surface 1.5 lengths aft, 1 ahead, 1 out.
  PanelingCase(int iofs, int jofs) {
    t.charvs.casnam.assign("case1");
    ISizes& s = t.isizes;
    s.iofs = s.iohl = iofs;
    s.jofs = jofs;
    s.johl = 5;
    s.iihl = iofs;
    RConst& r = t.rconst;
    r.xlboat = 10.0f;
    r.grav = 32.174f;
    r.uboat = 0.3f * std::sqrt(r.grav * r.xlboat);
    r.xrp = 5.0f;
    r.xfwdfs = -10.0f;
    r.xaftfs = 15.0f;
    r.zoutfs = 10.0f;
    t.rclust.dsifs(1, 2) = t.rclust.dsifs(2, 2) = 1.0f / static_cast<float>(iofs - 1);
    for (int a = 1; a <= 2; ++a)
      for (int b = 1; b <= 2; ++b) t.rclust.dsjfs(a, b) = 1.0f / static_cast<float>(jofs - 1);
    t.logics.lsurf = t.logics.lhull = t.logics.tran = true;
    t.iconst.nside = 2;
  }

  // The arrays, the waterline of the hull on its i-lines (with the hull
  // grid's first row on it) and the elevation; nothing else placed until
  // floor() is called.
  void lay_out(const std::function<float(int i, int j, int k)>& elevation = {}) {
    ISizes& s = t.isizes;
    for (Pointer p : {ptr::mxfs, ptr::myfs, ptr::mzfs, ptr::mpnfs}) words.place(p, s.iofs * s.jofs);
    for (Pointer p : {ptr::mtofsrd, ptr::mtofsfr}) words.place(p, s.jofs);
    for (Pointer p : {ptr::mxwl, ptr::mywl, ptr::mzwl}) words.place(p, s.iohl);
    for (Pointer p : {ptr::mxswl, ptr::metwl}) words.place(p, s.iohl);
    for (Pointer p : {ptr::mxhl, ptr::myhl, ptr::mzhl}) words.place(p, s.iohl * s.johl);
    for (Pointer p : {ptr::mxcrdb, ptr::mycrdb, ptr::mzcrdb, ptr::mxcfdb, ptr::mycfdb, ptr::mzcfdb}) words.place(p, 1);
    for (int k = 1; k <= 2; ++k)
      for (int i = 1; i <= s.iohl; ++i) {
        const double x = hull.length * (i - 1) / (s.iohl - 1);
        wl(ptr::mxwl)(i, k) = static_cast<float>(x);
        wl(ptr::mywl)(i, k) = 0.0f;
        wl(ptr::mzwl)(i, k) = static_cast<float>((k == 1 ? -1.0 : 1.0) * boats::wigley_half_breadth(hull, x, 0.0));
        wl(ptr::mxswl)(i, k) = static_cast<float>(i);
        wl(ptr::metwl)(i, k) = 1.0f;
        hull_row(k)(i, 1) = 0.0f;
      }
    for (int k = 1; k <= 2; ++k)
      for (int j = 1; j <= s.jofs; ++j)
        for (int i = 1; i <= s.iofs; ++i) grid(ptr::mpnfs)(i, j, k) = elevation ? elevation(i, j, k) : 0.0f;
  }
  // The scratch floor above everything placed.
  void floor() { words.floor(); }
  // The grid of the edges around the waterline; "" when they built it.
  std::string edges() {
    fsedge(t);
    return printed();
  }

  shared::View<float, 3> grid(Pointer p) { return t.reals(p.side(1), t.isizes.iofs, t.isizes.jofs, 2); }
  shared::View2<float> wl(Pointer p) { return t.reals(p.side(1), t.isizes.iohl, 2); }
  shared::View2<float> hull_row(int k) { return t.reals(ptr::myhl.side(k), t.isizes.iohl, t.isizes.johl); }
  float x(int i, int j, int k) { return grid(ptr::mxfs)(i, j, k); }
  float y(int i, int j, int k) { return grid(ptr::myfs)(i, j, k); }
  float z(int i, int j, int k) { return grid(ptr::mzfs)(i, j, k); }

  // What was printed since the last call.
  std::string printed() {
    t.out.flush();
    std::string s = out.str();
    out.str("");
    return s;
  }
};

}  // namespace tornev::test
