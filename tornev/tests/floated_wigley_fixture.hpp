// The Wigley hull of length 10 read from its network file, floated upright
// at its design waterline and cut there, with the free-surface grid that
// the edges build around it (Froude number 0.3 in feet and seconds; the
// surface 1.5 lengths aft, 1 ahead, 0.8 out) and the hull grid's waterline
// row on the cut waterline, as the hull paneling leaves it: the state as
// the free-surface paneling finds it in a data set.
#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "boats/wigley.hpp"
#include "hullcut_fixture.hpp"
#include "phases.hpp"

namespace tornev::test {

struct FloatedWigley : Floating {
  // The grid of the edges, before the paneling: x, y, z of both sides.
  std::vector<float> edges;
  // The elevation at each grid point (i, j) of side k; flat water if unset.
  std::function<float(int i, int j, int k)> elevation;

  FloatedWigley(int iofs, int jofs) {
    hull(boats::wigley_network({}, 41, 21), iofs);
    t.iconst.nside = 2;
    t.logics.lsurf = true;
    t.isizes.iofs = iofs, t.isizes.jofs = jofs;
    RConst& r = t.rconst;
    r.xrp = 5.0f;
    r.xfwdfs = -10.0f, r.xaftfs = 15.0f, r.zoutfs = 8.0f;
    r.xlboat = 10.0f;
    r.grav = 32.174f;
    r.uboat = 0.3f * std::sqrt(r.grav * r.xlboat);
    for (int a = 1; a <= 2; ++a)
      for (int b = 1; b <= 2; ++b) {
        t.rclust.dsifs(a, b) = 1.0f / static_cast<float>(iofs - 1);
        t.rclust.dsjfs(a, b) = 1.0f / static_cast<float>(jofs - 1);
      }
    t.charvs.casnam.assign("wigley");
  }

  // Floated, cut and the edges built; the hull grid's waterline row on the
  // waterline. False with the output when the cut failed.
  ::testing::AssertionResult cut() {
    shared::Attitude at;
    at.xrp = t.rconst.xrp;
    float_at(at);
    const ISizes& s = t.isizes;
    if (elevation)
      for (int k = 1; k <= 2; ++k)
        for (int j = 1; j <= s.jofs; ++j)
          for (int i = 1; i <= s.iofs; ++i) grid(ptr::mpnfs)(i, j, k) = elevation(i, j, k);
    if (cutnet(t, "wigley").hull == Step::failed) return ::testing::AssertionFailure() << output();
    for (int k = 1; k <= 2; ++k) {
      auto row = hull_y(k);
      for (int i = 1; i <= s.iohl; ++i) row(i, 1) = t.reals(ptr::mywl.side(1), s.iohl, 2)(i, k);
    }
    edges.clear();
    for (Pointer p : {ptr::mxfs, ptr::myfs, ptr::mzfs}) {
      const auto g = grid(p);
      for (int k = 1; k <= 2; ++k)
        for (int j = 1; j <= s.jofs; ++j)
          for (int i = 1; i <= s.iofs; ++i) edges.push_back(g(i, j, k));
    }
    return ::testing::AssertionSuccess();
  }

  // What panfs printed; paneled holds how it ended.
  std::string panel() {
    const std::size_t before = output().size();
    paneled = panfs(t);
    return output().substr(before);
  }
  Step paneled = Step::failed;

  shared::View<float, 3> grid(Pointer p) { return t.reals(p.side(1), t.isizes.iofs, t.isizes.jofs, 2); }
  shared::View2<float> hull_y(int k) { return t.reals(ptr::myhl.side(k), t.isizes.iohl, t.isizes.johl); }
  // Coordinate c (0 x, 1 y, 2 z) of point (i, j) of side k as the edges left it.
  float edge(int c, int i, int j, int k) const {
    const ISizes& s = t.isizes;
    const std::size_t n = static_cast<std::size_t>(s.iofs * s.jofs);
    return edges[static_cast<std::size_t>(c) * 2 * n + static_cast<std::size_t>(k - 1) * n +
                 static_cast<std::size_t>((j - 1) * s.iofs + i - 1)];
  }
};

}  // namespace tornev::test
