// The sample yacht as a design: a plausible 10 m boat whose weights float it
// at its design waterline, whose foils hang from inside the canoe body on
// their hinge lines, and whose written networks carry the volumes the
// design data give.
#include <gtest/gtest.h>

#include <cmath>

#include "sample_boats.hpp"
#include "yacht_parts.hpp"

namespace boats::test {
namespace {

double metres(double ft) { return ft / kFt; }
double kilograms(double lbf) { return lbf / 2.20462262; }

// Depth of the written hull's keel line at x, by linear interpolation.
double keel_line_depth(const Network& hull, double x) {
  const int jc = (hull.jmax() + 1) / 2;
  for (int i = 1; i < hull.imax(); ++i)
    if (x >= hull.x(i, jc) && x <= hull.x(i + 1, jc)) {
      const double t = (x - hull.x(i, jc)) / (hull.x(i + 1, jc) - hull.x(i, jc));
      return hull.y(i, jc) + t * (hull.y(i + 1, jc) - hull.y(i, jc));
    }
  return -1e30;  // no hull there
}

struct Range {
  const char* what;
  double value, low, high;
};

TEST(Yacht, APlausibleTenMetreBoat) {
  const YachtData& d = sample_yacht().data;
  const double ballast = d.weights.keel.w + d.weights.bulb.w + d.weights.wing.w;
  const Range ranges[] = {
      {"loa (m)", metres(d.loa), 9.9, 10.1},
      {"lwl (m)", metres(d.lwl), 8.5, 9.8},
      {"boa (m)", metres(d.boa), 3.1, 3.3},
      {"bwl (m)", metres(d.bwl), 2.3, 2.8},
      {"canoe-body draught (m)", metres(d.canoe_draught), 0.4, 0.55},
      {"draught (m)", metres(d.draught), 1.9, 2.1},
      {"displacement (kg)", kilograms(d.displacement), 4000.0, 5000.0},
      {"ballast ratio", ballast / d.displacement, 0.30, 0.45},
      {"lcb aft of the waterline's fore end (it runs to the transom), of lwl",
       (d.boat.centroid.x - (d.loa - d.lwl)) / d.lwl, 0.50, 0.56},
      {"centre of gravity below the waterline (m)", metres(d.centre_of_gravity.y), 0.1, 0.8},
      {"metacentric height (m)", metres(d.metacentric_height), 1.0, 2.5},
      {"canoe-body block coefficient", d.canoe_body.volume / (d.lwl * d.bwl * d.canoe_draught), 0.33, 0.45},
  };
  for (const Range& r : ranges) {
    EXPECT_GE(r.value, r.low) << r.what;
    EXPECT_LE(r.value, r.high) << r.what;
  }
}

TEST(Yacht, WeightsFloatItLevelAtTheDesignWaterline) {
  const YachtData& d = sample_yacht().data;
  EXPECT_NEAR(d.displacement, d.fluid.density * d.fluid.grav * d.boat.volume, 1e-9 * d.displacement);
  const Weights& r = d.weights;
  const Weight* records[] = {&r.hull, &r.keel, &r.bulb, &r.wing, &r.rudr, &r.frud};
  double w = 0.0;
  Vec3 m;
  for (const Weight* k : records) {
    EXPECT_GT(k->w, 0.0);
    EXPECT_EQ(k->centre.z, 0.0);
    w += k->w;
    m = m + k->w * k->centre;
  }
  EXPECT_NEAR(w, d.displacement, 1e-9 * w);
  EXPECT_NEAR(m.x / w, d.boat.centroid.x, 1e-9 * d.loa);  // over the centre of buoyancy: no trim
  EXPECT_NEAR(m.y / w, d.centre_of_gravity.y, 1e-9 * d.draught);
  EXPECT_EQ(d.centre_of_gravity.x, d.boat.centroid.x);
  // Each appendage weighs its volume of its material.
  const YachtDesign design;
  EXPECT_NEAR(r.bulb.w, design.lead * d.bulb.volume, 1e-9 * r.bulb.w);
  EXPECT_NEAR(r.keel.w, design.keel_steel * d.keel.exposed.volume, 1e-9 * r.keel.w);
  // The components' volumes make up the boat's.
  const double parts = d.canoe_body.volume + d.keel.exposed.volume + d.bulb.volume + d.wings.volume +
                       d.rudr.exposed.volume + d.frud.exposed.volume;
  EXPECT_NEAR(parts, d.boat.volume, 1e-9 * d.boat.volume);
}

TEST(Yacht, WrittenHullCarriesTheCanoeBody) {
  const YachtData& d = sample_yacht().data;
  const Hydrostatics f = facet_hydrostatics(yacht_network("yacht.hull"), 0.0);
  EXPECT_NEAR(f.volume, d.canoe_body.volume, 0.02 * d.canoe_body.volume);
  EXPECT_NEAR(f.buoyancy.x, d.canoe_body.buoyancy.x, 0.005 * d.loa);
  EXPECT_NEAR(f.buoyancy.y, d.canoe_body.buoyancy.y, 0.02 * d.canoe_draught);
  EXPECT_NEAR(f.waterplane_area, d.canoe_body.waterplane_area, 0.02 * d.canoe_body.waterplane_area);
  EXPECT_NEAR(f.wetted_area, d.canoe_body.wetted_area, 0.02 * d.canoe_body.wetted_area);
}

TEST(Yacht, WrittenBulbEnclosesItsVolume) {
  // Closed over its keel slit by the panels from the last j-line back to
  // the first; the wing roots' slits are panels of the network.
  const Network& b = yacht_network("yacht.bulb");
  Network closed("closed bulb", b.imax(), b.jmax() + 1);
  for (int j = 1; j <= b.jmax() + 1; ++j)
    for (int i = 1; i <= b.imax(); ++i) closed.set(i, j, b.point(i, j <= b.jmax() ? j : 1));
  const YachtData& d = sample_yacht().data;
  const Hydrostatics f = facet_hydrostatics(closed, -1000.0);
  EXPECT_NEAR(f.volume, d.bulb.volume, 0.02 * d.bulb.volume);
  EXPECT_NEAR(f.buoyancy.x, d.bulb.centroid.x, 0.01 * YachtDesign().bulb_length);
  EXPECT_NEAR(f.buoyancy.y, d.bulb.centroid.y, 0.01 * YachtDesign().bulb_diameter);
}

TEST(Yacht, RudderMeshesCarryTheirFoilsVolumes) {
  // A rudder is closed but at its horizontal root section; cut at that
  // depth, the faceting gives the whole foil's volume.
  const YachtDesign design;
  const Bulb bulb(design);
  const YachtFoils foils = yacht_foils(design, YachtSizes(), bulb);
  const std::pair<const char*, const RuledFoil*> rudders[] = {{"yacht.rudr", &foils.rudder},
                                                              {"yacht.frud", &foils.forward_rudder}};
  for (const auto& [file, foil] : rudders) {
    SCOPED_TRACE(file);
    const Network& n = yacht_network(file);
    const double whole = foil_volume(*foil, nullptr).volume;
    EXPECT_NEAR(facet_hydrostatics(n, n.y(1, 1)).volume, whole, 0.03 * whole);
  }
  // Outside the canoe body less is left, but most of it.
  const YachtData& d = sample_yacht().data;
  const double rudder = foil_volume(foils.rudder, nullptr).volume;
  EXPECT_LT(d.rudr.exposed.volume, rudder);
  EXPECT_GT(d.rudr.exposed.volume, 0.8 * rudder);
}

// The junction search of the preprocessor: the bulb station whose top
// point lies nearest each end of the keel's tip chord, and for each wing
// root the bulb edge (i, j)-(i, j+1) with the least sum of distances to each
// end of the root chord, the first found winning a tie.
TEST(Yacht, JunctionSearchFindsTheSlits) {
  const Network& b = yacht_network("yacht.bulb");
  const Network& k = yacht_network("yacht.keel");
  const Network& w = yacht_network("yacht.wing");
  const BulbJunction& junction = sample_yacht().data.junction;
  auto nearest_top = [&](Vec3 p) {
    int best = 0;
    double d = 1e30;
    for (int i = 1; i <= b.imax(); ++i) {
      const double e = length(0.5 * (b.point(i, 1) + b.point(i, b.jmax())) - p);
      if (e < d) {
        d = e;
        best = i;
      }
    }
    return best;
  };
  const int mk = (k.imax() + 1) / 2, tip = k.jmax();
  EXPECT_EQ(nearest_top(k.point(mk, tip)), junction.keel_le);
  EXPECT_EQ(nearest_top(0.5 * (k.point(1, tip) + k.point(k.imax(), tip))), junction.keel_te);

  struct Edge {
    int i = 0, j = 0;
  };
  auto nearest_edge = [&](Vec3 p, int j1, int j2) {
    Edge best;
    double d = 1e30;
    for (int j = j1; j <= j2; ++j)
      for (int i = 1; i <= b.imax(); ++i) {
        const double e = length(b.point(i, j + 1) - p) + length(b.point(i, j) - p);
        if (e < d) {
          d = e;
          best = {i, j};
        }
      }
    return best;
  };
  const int mw = (w.imax() + 1) / 2, jc = (b.jmax() + 1) / 2;
  for (int side : {1, 2}) {
    SCOPED_TRACE(side);
    const int r = side == 2 ? w.jmax() / 2 + 1 : w.jmax() / 2;
    const int j1 = side == 2 ? 1 : jc, j2 = side == 2 ? jc - 1 : b.jmax() - 1;
    const Edge le = nearest_edge(w.point(mw, r), j1, j2);
    const Edge te = nearest_edge(0.5 * (w.point(1, r) + w.point(w.imax(), r)), j1, j2);
    EXPECT_EQ(le.i, junction.wing_le);
    EXPECT_EQ(te.i, junction.wing_te);
    EXPECT_EQ(side == 2 ? (le.j + te.j) / 2 : b.jmax() - (le.j + te.j) / 2, junction.wing_line);
  }
}

class YachtFoilData : public ::testing::TestWithParam<const char*> {
 protected:
  const FoilData& data() const {
    const YachtData& d = sample_yacht().data;
    const std::string f = GetParam();
    return f == "yacht.keel" ? d.keel : f == "yacht.rudr" ? d.rudr : d.frud;
  }
};

TEST_P(YachtFoilData, RootsInsideTheCanoeBodyTipsOutside) {
  const Network& hull = yacht_network("yacht.hull");
  const Network& f = yacht_network(GetParam());
  for (int i = 1; i <= f.imax(); ++i) {
    EXPECT_LT(f.y(i, 1), keel_line_depth(hull, f.x(i, 1))) << i;
    EXPECT_GT(f.y(i, f.jmax()), keel_line_depth(hull, f.x(i, f.jmax())) + 0.5) << i;
    EXPECT_LT(f.x(i, 1), hull.x(hull.imax(), 1)) << i;
  }
}

TEST_P(YachtFoilData, HingeLineRunsDownTheQuarterChord) {
  const Network& f = yacht_network(GetParam());
  const HingeLine& h = data().hinge;
  const int m = (f.imax() + 1) / 2;
  for (const auto& [p, j] : {std::pair{h.p1, 1}, std::pair{h.p2, f.jmax()}}) {
    SCOPED_TRACE(j);
    const double le = f.x(m, j), te = f.x(1, j);
    EXPECT_NEAR(p.x, le + 0.25 * (te - le), 1e-4);
    EXPECT_NEAR(p.y, f.y(m, j), 0.02);  // the keel's tip section follows the bulb
    EXPECT_EQ(p.z, 0.0);
  }
  EXPECT_GT(h.p2.y, h.p1.y);  // pointing down
  EXPECT_EQ(h.type, 10);
  // The line crosses the hull: its root end lies inside.
  const Network& hull = yacht_network("yacht.hull");
  EXPECT_LT(h.p1.y, keel_line_depth(hull, h.p1.x));
  EXPECT_GT(h.p2.y, keel_line_depth(hull, h.p2.x));
}

TEST_P(YachtFoilData, CantLineIsTheRootChordOnTheKeelLine) {
  const FoilData& d = data();
  const Network& hull = yacht_network("yacht.hull");
  const Network& f = yacht_network(GetParam());
  const int m = (f.imax() + 1) / 2;
  EXPECT_EQ(d.cant, 0.0);
  for (const auto& [p, i] : {std::pair{d.root_le, m}, std::pair{d.root_te, 1}}) {
    SCOPED_TRACE(i);
    // On the keel line (to the faceting's chord height)...
    EXPECT_NEAR(p.y, keel_line_depth(hull, p.x), 0.01);
    EXPECT_EQ(p.z, 0.0);
    // ...and on the foil's leading or trailing edge line.
    const double t = (p.y - f.y(i, 1)) / (f.y(i, f.jmax()) - f.y(i, 1));
    EXPECT_GT(t, 0.0);
    EXPECT_LT(t, 0.5);
    EXPECT_NEAR(p.x, f.x(i, 1) + t * (f.x(i, f.jmax()) - f.x(i, 1)), 0.05);
  }
  EXPECT_GT(d.root_te.x - d.root_le.x, 0.5 * (f.x(1, 1) - f.x(m, 1)));
  EXPECT_GT(d.exposed.volume, 0.0);
}

INSTANTIATE_TEST_SUITE_P(Foils, YachtFoilData, ::testing::Values("yacht.keel", "yacht.rudr", "yacht.frud"));

TEST(YachtSizes, NetworksFollowTheSizes) {
  YachtSizes n;
  n.hull_i = 31;
  n.hull_j = 15;
  n.foil_chord = 9;
  n.keel_span = 7;
  n.bulb_nose = 5;
  n.bulb_tail = 6;
  n.bulb_quarter = 3;
  n.wing_span = 4;
  n.rudder_chord = 11;
  n.rudder_span = 7;
  n.forward_chord = 9;
  n.forward_span = 5;
  const Yacht y = make_yacht({}, n);
  const std::pair<const char*, std::pair<int, int>> expected[] = {
      {"yacht.hull", {31, 15}}, {"yacht.keel", {17, 7}},  {"yacht.bulb", {18, 15}},
      {"yacht.wing", {17, 8}},  {"yacht.rudr", {21, 7}},  {"yacht.frud", {17, 5}}};
  ASSERT_EQ(y.files.size(), 6u);
  for (std::size_t k = 0; k < 6; ++k) {
    EXPECT_EQ(y.files[k].name, expected[k].first);
    EXPECT_EQ(y.files[k].network.imax(), expected[k].second.first) << expected[k].first;
    EXPECT_EQ(y.files[k].network.jmax(), expected[k].second.second) << expected[k].first;
  }
  // The design data do not depend on the written sizes, but for the
  // rudders' tip closures.
  EXPECT_NEAR(y.data.boat.volume, sample_yacht().data.boat.volume, 1e-3 * y.data.boat.volume);
  EXPECT_EQ(y.data.junction.keel_le, 5);
  EXPECT_EQ(y.data.junction.keel_te, 13);
  EXPECT_EQ(y.data.junction.wing_line, 4);
}

TEST(YachtSizes, SizesThatCannotMakeTheNetworksAreRefused) {
  const std::function<void(YachtSizes&)> bad[] = {
      [](YachtSizes& n) { n.hull_j = 20; },      [](YachtSizes& n) { n.hull_j = 3; },
      [](YachtSizes& n) { n.hull_i = 2; },       [](YachtSizes& n) { n.foil_chord = 2; },
      [](YachtSizes& n) { n.rudder_span = 2; },  [](YachtSizes& n) { n.wing_span = 2; },
      [](YachtSizes& n) { n.keel_span = 1; },    [](YachtSizes& n) { n.bulb_quarter = 1; },
      [](YachtSizes& n) { n.bulb_nose = 2; },    [](YachtSizes& n) { n.forward_chord = 2; },
  };
  for (std::size_t k = 0; k < std::size(bad); ++k) {
    YachtSizes n;
    bad[k](n);
    EXPECT_THROW(make_yacht({}, n), std::invalid_argument) << k;
  }
}

}  // namespace
}  // namespace boats::test
