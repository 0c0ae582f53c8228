// A preprocessor state with its networks read as the pass reads them, for
// the placement and cutting tests: a hull from a generator and foils from
// point functions, or the whole sample yacht; and a few geometric helpers.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "boats/barge.hpp"
#include "boats/yacht.hpp"
#include "networks_fixture.hpp"
#include "floating/placement/foils.hpp"
#include "shared/surface.hpp"

namespace tornev::test {

// A flat plate of ii stations around its section (both faces in the plane
// z = z0) and ji sections from y = y0 down to y1, its chord along x from
// xle to xte.
struct Plate {
  int ii = 5, ji = 5;
  float xle = 4.0f, xte = 6.0f, y0 = 0.3f, y1 = 1.5f, z0 = 0.0f;

  Point operator()(int i, int j) const {
    const int m = (ii + 1) / 2;
    const float f = static_cast<float>(std::abs(i - m)) / static_cast<float>(m - 1);
    const float s = static_cast<float>(j - 1) / static_cast<float>(ji - 1);
    return {xle + f * (xte - xle), y0 + s * (y1 - y0), z0};
  }
};

// The distance of the root point of station i of a placed foil from the
// hull surface at the surface indices its root record holds.
inline float off_hull(State& t, const Appendage& f, int i) {
  const placement::FoilArrays a = placement::foil_arrays(t, f);
  const int side = i <= a.m ? 1 : 2, k = i <= a.m ? a.m + 1 - i : i - a.m + 1;
  const shared::Point h = shared::xyzuv(placement::hull_database(t), a.root.xsit(k, side), a.root.etat(k, side));
  return std::hypot(a.placed.x(i, 1) - h.x, a.placed.y(i, 1) - h.y, a.placed.z(i, 1) - h.z);
}

struct Placed : Fixture {
  // The barge of the boats library moved across by zc, and a keel plate.
  Placed(const Plate& keel, float zc) : Placed(keel.ii, keel.ji, keel, zc) {}

  // The barge moved across by zc, and a keel of ii by ji points.
  Placed(int ii, int ji, const PointAt& keel, float zc) {
    boats::Network hull = boats::barge_network({}, 21, 11);
    for (int j = 1; j <= hull.jmax(); ++j)
      for (int i = 1; i <= hull.imax(); ++i) hull.z(i, j) += zc;
    network(kHull, hull);
    network(kKeel, ii, ji, keel);
    ISizes& s = t.isizes;
    s.iohl = 21, s.johl = 11, s.iokl = 5, s.jokl = 5;
    read();
    out.str("");
  }

  // The sample yacht, its networks in the folder and read.
  explicit Placed(const boats::Yacht& yacht) {
    const std::pair<const char*, NetType> files[] = {{"yacht.hull", kHull}, {"yacht.keel", kKeel},
                                                     {"yacht.bulb", kBulb}, {"yacht.wing", kWing},
                                                     {"yacht.rudr", kRudr}, {"yacht.frud", kFrud}};
    for (const auto& f : yacht.files)
      for (auto [name, k] : files)
        if (f.name == name) network(k, f.network);
    ISizes& s = t.isizes;
    s.iohl = 31, s.johl = 11, s.iokl = 11, s.jokl = 9, s.iord = 9, s.jord = 7, s.iofr = 7, s.jofr = 5;
    s.iobl = 21, s.jobl = 11, s.iobb = 3, s.jobb = 11, s.iowg = 13, s.jowg = 5;
    t.rconst.xlboat = static_cast<float>(yacht.data.xlboat);
    const boats::YachtData& d = yacht.data;
    int k = 0;
    for (HingeLine* h : {&t.rconst.hngfr0, &t.rconst.hngkl0, &t.rconst.hngrd0}) {
      const boats::HingeLine& g = (k == 0 ? d.frud : k == 1 ? d.keel : d.rudr).hinge;
      *h = {float(g.p1.x), float(g.p1.y), float(g.p1.z), float(g.p2.x), float(g.p2.y), float(g.p2.z)};
      ++k;
    }
    read();
    out.str("");
  }

  float off_hull(const Appendage& f, int i) { return test::off_hull(t, f, i); }
};

// The yacht with its three foils placed on the hull.
struct PlacedYacht : Placed {
  PlacedYacht() : Placed(boats::make_yacht()) {
    for (const char* f : {"frud", "keel", "rudr"}) {
      EXPECT_EQ(setapp(t, f, 0), Step::done) << f << "\n" << output();
    }
    out.str("");
  }
};

}  // namespace tornev::test
