// A free surface around the waterline of an upright Wigley hull of length
// 10 (i from the stern round to the bow), laid out in a test's work array
// with its elevation, and plate rudders behind the stern or ahead of the
// bow: what the free-surface edges work on.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "boats/wigley.hpp"
#include "phases.hpp"
#include "work_words.hpp"

namespace tornev::test {

// A plate rudder: n stations around a thin section (trailing edge at
// stations 1 and n, the leading edge in the middle) from x = le to x = te,
// face 1 at z = -thick/2, by span rows from y = root down to y = tip.
struct Plate {
  float le = 11.0f, te = 12.0f, thick = 0.02f, root = -0.5f, tip = 1.0f;
  int n = 7, span = 4;
};

struct FreeSurface {
  std::istringstream deck;
  std::ostringstream out;
  std::unique_ptr<State> state = std::make_unique<State>(deck, out);
  State& t = *state;
  Words words{t};
  boats::WigleyHull hull;

  FreeSurface(int iofs = 41, int jofs = 11) {
    t.charvs.casnam.assign("case1");
    ISizes& s = t.isizes;
    s.iofs = s.iohl = iofs;
    s.jofs = jofs;
    RConst& r = t.rconst;
    r.xlboat = 10.0f;
    r.xrp = 5.0f;
    r.xfwdfs = -10.0f;
    r.xaftfs = 15.0f;
    r.zoutfs = 10.0f;
    t.rclust.dsifs(1, 2) = t.rclust.dsifs(2, 2) = 1.0f / static_cast<float>(iofs - 1);
    for (int a = 1; a <= 2; ++a)
      for (int b = 1; b <= 2; ++b) t.rclust.dsjfs(a, b) = 1.0f / static_cast<float>(jofs - 1);
    t.logics.lsurf = t.logics.lhull = true;
  }

  // The arrays into the work array (and what `more` places after them),
  // the waterline of the floated Wigley hull on the hull i-lines and an
  // elevation.
  void lay_out(const std::function<float(int i, int j, int k)>& elevation = {}, const std::function<void()>& more = {}) {
    ISizes& s = t.isizes;
    for (Pointer p : {ptr::mxfs, ptr::myfs, ptr::mzfs, ptr::mpnfs}) words.place(p, s.iofs * s.jofs);
    for (Pointer p : {ptr::mtofsrd, ptr::mtofsfr}) words.place(p, s.jofs);
    for (Pointer p : {ptr::mxwl, ptr::mywl, ptr::mzwl}) words.place(p, s.iohl);
    for (Pointer p : {ptr::mxcrdb, ptr::mycrdb, ptr::mzcrdb}) words.place(p, std::max(1, s.iird * s.jird));
    for (Pointer p : {ptr::mxcfdb, ptr::mycfdb, ptr::mzcfdb}) words.place(p, std::max(1, s.iifr * s.jifr));
    if (more) more();
    words.floor();
    for (int k = 1; k <= 2; ++k)
      for (int i = 1; i <= s.iohl; ++i) {
        const double x = hull.length * (i - 1) / (s.iohl - 1);
        wl(ptr::mxwl)(i, k) = static_cast<float>(x);
        wl(ptr::mywl)(i, k) = 0.0f;
        wl(ptr::mzwl)(i, k) = static_cast<float>((k == 1 ? -1.0 : 1.0) * boats::wigley_half_breadth(hull, x, 0.0));
      }
    for (int k = 1; k <= 2; ++k)
      for (int j = 1; j <= s.jofs; ++j)
        for (int i = 1; i <= s.iofs; ++i) grid(ptr::mpnfs)(i, j, k) = elevation ? elevation(i, j, k) : 0.0f;
  }

  // A rudder (aft) or forward rudder as a plate, before lay_out.
  void rudder(bool aft, const Plate& p) {
    (aft ? t.logics.lrudr : t.logics.lfrud) = true;
    (aft ? t.isizes.iird : t.isizes.iifr) = p.n;
    (aft ? t.isizes.jird : t.isizes.jifr) = p.span;
    plates_.push_back({aft, p});
  }
  // A forward rudder of chord 1 clear ahead of the bow, its trailing edge
  // at x = -1.
  Plate forward_rudder_ahead_of_the_bow() {
    Plate p;
    p.le = -2.0f;
    p.te = -1.0f;
    rudder(false, p);
    return p;
  }
  void place_rudders() {
    for (const auto& [aft, p] : plates_) {
      auto at = [&](Pointer q) { return t.reals(q.side(1), p.n, p.span); };
      const Pointer x = aft ? ptr::mxcrdb : ptr::mxcfdb, y = aft ? ptr::mycrdb : ptr::mycfdb,
                    z = aft ? ptr::mzcrdb : ptr::mzcfdb;
      const int m = (p.n + 1) / 2;
      for (int r = 1; r <= p.span; ++r)
        for (int i = 1; i <= p.n; ++i) {
          const float c = static_cast<float>(std::abs(i - m)) / static_cast<float>(m - 1);  // 0 at the leading edge
          at(x)(i, r) = p.le + c * (p.te - p.le);
          at(y)(i, r) = p.root + (p.tip - p.root) * static_cast<float>(r - 1) / static_cast<float>(p.span - 1);
          at(z)(i, r) = (i < m ? -0.5f : i > m ? 0.5f : 0.0f) * p.thick * (c < 1.0f ? 1.0f : 0.0f);
        }
    }
  }

  shared::View<float, 3> grid(Pointer p) { return t.reals(p.side(1), t.isizes.iofs, t.isizes.jofs, 2); }
  shared::View2<float> wl(Pointer p) { return t.reals(p.side(1), t.isizes.iohl, 2); }
  shared::View2<float> stations(bool aft) { return t.reals((aft ? ptr::mtofsrd : ptr::mtofsfr).side(1), t.isizes.jofs, 2); }
  float x(int i, int j, int k) { return grid(ptr::mxfs)(i, j, k); }
  float y(int i, int j, int k) { return grid(ptr::myfs)(i, j, k); }
  float z(int i, int j, int k) { return grid(ptr::mzfs)(i, j, k); }

  // The edges built, as fsedge ends: failed when the geometry admits no grid.
  Step run() {
    place_rudders();
    if (after_placing) after_placing(*this);
    return fsedge(t);
  }
  std::function<void(FreeSurface&)> after_placing;
  std::string output() {
    t.out.flush();
    return out.str();
  }

 private:
  std::vector<std::pair<bool, Plate>> plates_;
};

}  // namespace tornev::test
