/*
 * Builds the sample yacht from a design and a set of grid sizes. The sizes are checked first; then
 * the canoe body, bulb and foils are set up once, and both the networks to be written and the
 * volumes come from these same shapes. One YachtData fills up in stages: dimensions, the solids of
 * the parts, their sum for the whole boat, and the weights, which need that sum.
 */
#include <algorithm>
#include <stdexcept>
#include <string>

#include "shared/records.hpp"
#include "yacht_parts.hpp"

namespace boats {

namespace {

void check_sizes(const YachtSizes& n) {
  auto need = [](bool ok, const char* what) {
    if (!ok) throw std::invalid_argument(std::string("yacht sizes: ") + what);
  };
  need(n.hull_i >= 3 && n.hull_j >= 5 && n.hull_j % 2 == 1, "the hull needs imax >= 3 and an odd jmax >= 5");
  need(n.foil_chord >= 3 && n.rudder_chord >= 3 && n.forward_chord >= 3,
       "a foil section needs at least 3 points from leading to trailing edge");
  need(n.keel_span >= 2, "the keel needs at least 2 span points");
  // The taper of a closed tip starts at the next-to-last span fraction. With 2 points that is the
  // root's 0, and the whole foil would thin out; with 3 it is sin(pi/4) = 0.707.
  need(n.rudder_span >= 3 && n.forward_span >= 3 && n.wing_span >= 3,
       "a foil with a closed tip needs at least 3 span points");
  need(n.bulb_nose >= 3 && n.bulb_tail >= 3, "the bulb needs at least 3 stations ahead of and behind the keel");
  need(n.bulb_quarter >= 2, "the bulb needs at least 2 girth intervals a quarter");
}

// "NACA 0012" for the thickness ratio 0.12.
std::string naca(double t) {
  // The added half rounds to the nearest percent: 0.29 * 100 falls just short of 29 in binary, and
  // the cast alone would give 28.
  const std::string s = shared::fmt("(a,i2.2)", "NACA 00", static_cast<int>(t * 100.0 + 0.5));
  return s.substr(0, s.size() - 1);
}

// The hinge line runs down the given chord fraction from the root section
// to the tip section.
FoilData foil_data(const RuledFoil& f, const CanoeBody& body, double chord) {
  FoilData r;
  r.hinge = {f.chord_point(chord, 0.0), f.chord_point(chord, 1.0), 10};
  // Where the keel line slopes, the two edges leave the hull at different depths, so each gets its
  // own span fraction. The hinge starts at the root section even inside the hull.
  r.root_le = f.chord_point(0.0, span_at_hull(f, body, 0.0));
  r.root_te = f.chord_point(1.0, span_at_hull(f, body, 1.0));
  r.exposed = foil_volume(f, &body);
  return r;
}

Weight weight(double specific, const Solid& s) { return {specific * s.volume, s.centroid}; }

void principal_dimensions(const YachtDesign& d, const CanoeBody& body, YachtData& y) {
  y.loa = d.loa;
  y.lwl = body.waterline_stern_x() - body.waterline_bow_x();
  y.boa = d.max_beam;
  double bwl = 0.0;
  for (int k = 0; k <= 2000; ++k) bwl = std::max(bwl, 2.0 * body.waterline_half_breadth(k / 2000.0));
  y.bwl = bwl;
  y.canoe_draught = d.canoe_draught;
  y.draught = d.draught;
  y.freeboard_bow = d.freeboard_bow;
  y.freeboard_stern = d.freeboard_stern;
}

// The boat floats at y = 0 with its centre of gravity over its centre of
// buoyancy: the hull record takes what the appendages leave of the
// displacement, at the x that balances them.
void weights(const YachtDesign& d, YachtData& y) {
  y.displacement = y.fluid.density * y.fluid.grav * y.boat.volume;
  Weights& r = y.weights;
  r.keel = weight(d.keel_steel, y.keel.exposed);
  r.bulb = weight(d.lead, y.bulb);
  r.wing = weight(d.lead, y.wings);
  r.rudr = weight(d.rudder_blade, y.rudr.exposed);
  r.frud = weight(d.rudder_blade, y.frud.exposed);
  double w = 0.0, mx = 0.0, my = 0.0;
  for (const Weight* a : {&r.keel, &r.bulb, &r.wing, &r.rudr, &r.frud}) {
    w += a->w;
    mx += a->w * a->centre.x;
    my += a->w * a->centre.y;
  }
  r.hull.w = y.displacement - w;
  // With a displacement of 100 at x = 5 and appendages of 40 with moment 220, the hull weighs 60
  // at x = (500 - 220) / 60 = 4.67. The appendages must weigh less than the displacement.
  r.hull.centre = {(y.displacement * y.boat.centroid.x - mx) / r.hull.w, d.hull_vcg, 0.0};
  y.centre_of_gravity = {y.boat.centroid.x, (my + r.hull.w * d.hull_vcg) / y.displacement, 0.0};
  const double bm = y.canoe_body.waterplane_inertia / y.boat.volume;
  // y grows downwards, so a centre of gravity below the centre of buoyancy adds height: bm = 2.0,
  // buoyancy at 0.6 and gravity at 0.9 give 2.3.
  y.metacentric_height = bm - (y.boat.centroid.y - y.centre_of_gravity.y);
}

}  // namespace

Yacht make_yacht(const YachtDesign& d, const YachtSizes& n) {
  check_sizes(n);
  const CanoeBody body(d);
  const Bulb bulb(d);
  const YachtFoils foils = yacht_foils(d, n, bulb);

  Yacht yacht;
  Network hull = body.network(n.hull_i, n.hull_j);
  yacht.files.push_back({"yacht.hull", std::move(hull)});
  yacht.files.push_back({"yacht.keel", foil_network("yacht fin keel " + naca(d.keel.thickness), foils.keel)});
  yacht.files.push_back({"yacht.bulb", bulb_network(n, bulb, foils)});
  yacht.files.push_back({"yacht.wing", wing_network("yacht wings " + naca(d.wing_thickness), foils.wing)});
  yacht.files.push_back({"yacht.rudr", foil_network("yacht rudder " + naca(d.rudder.thickness), foils.rudder)});
  yacht.files.push_back(
      {"yacht.frud", foil_network("yacht forward rudder " + naca(d.forward_rudder.thickness), foils.forward_rudder)});

  YachtData& y = yacht.data;
  principal_dimensions(d, body, y);
  // The canoe body's hydrostatics on a fine faceting of the same surface.
  y.canoe_body = facet_hydrostatics(body.network(401, 201), 0.0);
  y.canoe_body.buoyancy.z = 0.0;  // the faceting's diagonals leave it a rounding off the centreplane
  y.frud = foil_data(foils.forward_rudder, body, d.hinge_chord);
  y.keel = foil_data(foils.keel, body, d.hinge_chord);
  y.rudr = foil_data(foils.rudder, body, d.hinge_chord);
  y.bulb = bulb.volume();
  const Solid wing = foil_volume(foils.wing, nullptr);
  // The foil is the starboard wing alone; its mirror image doubles the volume and cancels the
  // centroid's offset in z.
  y.wings = {2.0 * wing.volume, {wing.centroid.x, wing.centroid.y, 0.0}};
  // The keel and rudders count only with their exposed solids, since the canoe body's volume
  // already holds their roots.
  const Solid parts[] = {{y.canoe_body.volume, y.canoe_body.buoyancy}, y.frud.exposed, y.keel.exposed, y.rudr.exposed,
                         y.bulb, y.wings};
  Vec3 moment;
  for (const Solid& p : parts) {
    y.boat.volume += p.volume;
    moment = moment + p.volume * p.centroid;
  }
  y.boat.centroid = (1.0 / y.boat.volume) * moment;
  y.junction = bulb_junction(n);
  weights(d, y);
  y.xlboat = y.cref = y.lwl;
  y.bref = y.bwl;
  y.sref = y.canoe_body.wetted_area;
  return yacht;
}

}  // namespace boats
