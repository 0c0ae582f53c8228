// The sample sailing yacht: a 10 m cruiser-racer with a flared canoe body,
// a plumb-raked stem and an immersed transom, a fin keel carrying a lead
// bulb with a pair of wings under the keel's tip chord, a spade rudder and
// a forward rudder, all foils of the NACA four-digit symmetric section with
// a closed trailing edge. At the default design: loa 10.00 m, lwl 9.43 m,
// boa 3.20 m, bwl 2.55 m, canoe-body draught 0.46 m, draught 2.00 m,
// displacement about 4640 kg with 38 % of it ballast, GM about 1.76 m.
//
// Units: feet, seconds, slugs and pounds (force), the solver's default
// gravity 32.174 ft/s^2; the fluid is sea water at 15 C. The design values
// below are written in metres times kFt.
//
// Networks (the orientation the preprocessor reads):
//   hull   i from the stem line (i = 1, in the centreplane) to the transom
//          (i = imax, in the plane x = loa); j from the starboard deck edge
//          (j = 1, the freeboard line of the file) over the keel line
//          (j = (jmax+1)/2) to the port deck edge.
//   keel, rudr, frud
//          i around the section from the port trailing edge over the leading
//          edge (i = (imax+1)/2) to the starboard trailing edge, j from the
//          root (j = 1, a horizontal section inside the canoe body, which
//          the placement cuts at the hull surface) to the tip. The keel's tip
//          lies on the bulb; the rudders' tip sections close to a line.
//   bulb   i from the nose (a point) to the tail (a point), j around the
//          section from the top centreline over starboard, the bottom
//          (j = (jmax+1)/2) and port back to the top: jmax = 4q + 3 with q
//          intervals on each quarter. Lines 1 and jmax part along the keel's
//          tip chord to take the keel's tip section; the line pairs
//          (q+1, q+2) and (jmax-q-1, jmax-q) part along the same stations to
//          take the wing roots' upper and lower faces. Each pair meets at the
//          leading- and trailing-edge stations, exactly at the foils' points.
//   wing   i around the section from the lower trailing edge over the
//          leading edge to the upper one; j from the port tip over the port
//          root (j = jmax/2) and the starboard root to the starboard tip,
//          the tips closed to a line.
//
// The deck data (YachtData):
//   GENERAL card 5  xcg ycg zcg (the centre of gravity), sref (the canoe
//                   body's wetted area), cref = xlboat (lwl), bref (bwl);
//   GENERAL card 6  grav, density, viscosity (sea water in these units: card
//                   6 has no defaults) and disp (the displacement, lbf);
//   GENERAL cards 7-9  the hinge lines of frud, keel and rudr: each foil's
//                   quarter-chord line from its root section down to its tip
//                   section (a rudder's stock), hinge type 10 (the whole foil
//                   turns, by transpiration);
//   NETWORK lines   the cant angles (0: fixed keel and rudders), with the
//                   root chord at the hull about which a cant would turn;
//   WEIGHTS         the hull, keel, bulb, wing, rudr and frud records.
// The weights float the boat level at its design waterline y = 0: they add
// up to the displacement and their centre of gravity lies above the centre
// of buoyancy. An appendage weighs its volume outside the canoe body of its
// material, at its centroid; the hull record (structure, rig and fit-out)
// takes the rest of the displacement, at the x that balances the boat.
#pragma once

#include <vector>

#include "boats/hydrostatics.hpp"
#include "boats/network.hpp"

namespace boats {

inline constexpr double kFt = 1.0 / 0.3048;  // feet in a metre

// A foil between a root section (horizontal, at root_y) and a tip section.
struct FoilPlanform {
  double root_le_x, root_y, root_chord;
  double tip_le_x, tip_y, tip_chord;  // tip_y is not used for the keel, whose tip lies on the bulb
  double thickness;                   // thickness-to-chord ratio of the section
};

struct YachtDesign {
  // Canoe body. The stations s run from 0 at the stem to 1 at the transom.
  double loa = 10.00 * kFt;             // stem head (x = 0) to transom
  double forefoot_x = 0.60 * kFt;       // where the stem meets the keel line
  double forefoot_depth = 0.05 * kFt;   // below the design waterline
  double canoe_draught = 0.46 * kFt;    // deepest point of the keel line
  double deepest_station = 0.45;
  double transom_depth = 0.03 * kFt;    // the transom's lowest point, just immersed
  double run_exponent = 1.8;            // shape of the keel line aft of its deepest point
  double max_beam = 3.20 * kFt;         // at the deck edge
  double widest_station = 0.60;
  double transom_beam = 2.70 * kFt;
  double freeboard_bow = 1.05 * kFt;
  double freeboard_stern = 0.80 * kFt;
  double sheer_spring = 0.06 * kFt;     // dip of the deck edge amidships below its chord
  double section_exponent_bow = 1.6;    // superellipse exponent of the sections: 2 elliptic,
  double section_exponent_stern = 2.7;  // less a V, more a flat-floored U
  // Bulb: a body of revolution of four-digit thickness profile.
  double bulb_nose_x = 4.85 * kFt;
  double bulb_length = 2.10 * kFt;
  double bulb_diameter = 0.35 * kFt;
  double draught = 2.00 * kFt;          // the bulb's lowest point
  // Fin keel; its tip chord is the bulb's slit and the wings' root chord.
  FoilPlanform keel{5.27 * kFt, 0.30 * kFt, 0.80 * kFt, 5.47 * kFt, 0.0, 0.55 * kFt, 0.12};
  // Wings: tip chord, span from the bulb's side, sweep of the leading edge
  // (x offset of the tip), section thickness.
  double wing_tip_chord = 0.30 * kFt;
  double wing_span = 0.55 * kFt;
  double wing_sweep = 0.20 * kFt;
  double wing_thickness = 0.10;
  FoilPlanform rudder{8.85 * kFt, 0.00 * kFt, 0.42 * kFt, 9.05 * kFt, 1.42 * kFt, 0.28 * kFt, 0.12};
  FoilPlanform forward_rudder{2.60 * kFt, 0.25 * kFt, 0.40 * kFt, 2.68 * kFt, 1.28 * kFt,
                              0.30 * kFt, 0.12};
  double hinge_chord = 0.25;            // chord fraction of the hinge lines
  // Specific weights (lbf/ft^3 from kg/m^3) and the hull record's height.
  double lead = 11340.0 * kLbfPerKgM3();
  double keel_steel = 7850.0 * kLbfPerKgM3();
  double rudder_blade = 1800.0 * kLbfPerKgM3();  // laminate blade with its stock
  double hull_vcg = -0.30 * kFt;        // structure, rig and fit-out above the waterline

  static constexpr double kLbfPerKgM3() { return 2.20462262 * 0.3048 * 0.3048 * 0.3048; }
};

struct YachtSizes {
  int hull_i = 41, hull_j = 21;  // hull_j odd
  int foil_chord = 13;           // points from leading to trailing edge of the keel and wings
  int keel_span = 11;
  int bulb_nose = 8, bulb_tail = 12;  // bulb stations from the nose to the keel's leading edge and
                                      // from its trailing edge to the tail, both ends counted
  int bulb_quarter = 6;          // girth intervals of each quarter of the bulb's section
  int wing_span = 5;             // points of each wing, root to tip
  int rudder_chord = 13, rudder_span = 11;
  int forward_chord = 11, forward_span = 9;
};

struct Fluid {
  double grav = 32.174;         // ft/s^2
  double density = 1.9905;      // slug/ft^3, sea water
  double viscosity = 2.546e-5;  // lbf s/ft^2 (kinematic 1.279e-5 ft^2/s)
};

// A WEIGHTS record: the weight (lbf) and its centre.
struct Weight {
  double w = 0.0;
  Vec3 centre;
};

// The WEIGHTS records by their keys.
struct Weights {
  Weight hull, keel, bulb, wing, rudr, frud;
};

// GENERAL cards 7-9: the two ends x1 y1 z1 and x2 y2 z2 and the hinge type.
struct HingeLine {
  Vec3 p1, p2;
  int type = 10;
};

struct Solid {
  double volume = 0.0;
  Vec3 centroid;
};

struct FoilData {
  HingeLine hinge;   // root end first, so the line points down
  double cant = 0.0; // NETWORK line cant angle, degrees
  // Where the foil's leading and trailing edges meet the canoe body's keel
  // line: the root edges once the placement has cut the foil at the hull,
  // so the cant line.
  Vec3 root_le, root_te;
  Solid exposed;     // the part outside the canoe body
};

// Where the foils meet the bulb network: the stations of the keel tip's
// leading and trailing edges (the top lines part strictly between them),
// the same for the wing roots on both sides, and the upper line of each
// side's wing-root pair counted from the top line (the pairs are
// (wing_line, wing_line + 1) to starboard and (jmax - wing_line,
// jmax + 1 - wing_line) to port).
struct BulbJunction {
  int keel_le = 0, keel_te = 0, wing_le = 0, wing_te = 0, wing_line = 0;
};

struct YachtData {
  // Principal dimensions at the design waterline.
  double loa = 0.0, lwl = 0.0, boa = 0.0, bwl = 0.0;
  double canoe_draught = 0.0, draught = 0.0;
  double freeboard_bow = 0.0, freeboard_stern = 0.0;
  Fluid fluid;
  // Canoe body alone, and the whole boat (canoe body and appendages).
  Hydrostatics canoe_body;
  Solid boat;
  double displacement = 0.0;  // density * grav * volume, lbf: GENERAL card 6 "disp"
  // WEIGHTS records and their centre of gravity (GENERAL card 5 xcg, ycg, zcg).
  Weights weights;
  Vec3 centre_of_gravity;
  double metacentric_height = 0.0;  // GM upright: BM less the height of G above B
  FoilData frud, keel, rudr;        // by their NETWORK types
  Solid bulb, wings;                // the wings together
  BulbJunction junction;
  // GENERAL card 5 references: xlboat = cref = lwl, bref = bwl, sref = the
  // canoe body's wetted area.
  double xlboat = 0.0, sref = 0.0, cref = 0.0, bref = 0.0;
};

struct Yacht {
  std::vector<NetworkFile> files;  // yacht.hull, yacht.keel, yacht.bulb, yacht.wing, yacht.rudr, yacht.frud
  YachtData data;
};

// The yacht's networks and deck data. Throws std::invalid_argument for
// sizes that cannot make the networks (counts below their minimum, an even
// hull girth count).
Yacht make_yacht(const YachtDesign& d = {}, const YachtSizes& n = {});

}  // namespace boats
