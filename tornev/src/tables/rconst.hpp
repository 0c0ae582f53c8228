// The real table: reference quantities, fluid, free-surface domain, hinge
// lines and iteration parameters of the deck, the attitude of the current
// data set, and the force sets and wetted areas of the hydrostatics and
// viscous strips. 253 single-precision slots, all 0 at start; the number
// beside each name is its slot.
#pragma once

#include <cmath>
#include <cstddef>

#include "tables/slots.hpp"

namespace tornev {

// A hinge line: one end and the other.
struct HingeLine {
  float x1, y1, z1, x2, y2, z2;
};

// A force set: three forces and three moments about the reference point.
// The set cfxst ... cmzst is rconst.st.cfx ... rconst.st.cmz.
struct ForceSet {
  float cfx, cfy, cfz, cmx, cmy, cmz;
};

// The skin-friction data of the STRIPPING section, per component in the
// order hull, keel, bulb, base, rudr, frud, wing.
struct Stripping {
  Small<float, 7> cf;    // skin-friction coefficient (law 0)
  Small<float, 7> ff;    // form factor (law 0)
  Small<float, 7> tonc;  // thickness ratio
};

struct RConst {
  float xcg, ycg, zcg;  // 1-3: centre of gravity of the weight set in use; moment centre
  float sref;           // 4: reference area
  float cref;           // 5: reference length
  float bref;           // 6: reference length
  float xlboat;         // 7: boat length
  float xrp, yrp, zrp;  // 8-10: reference point of the attitude
  float xfwdfs;         // 11: forward extent of the free surface (stored negative)
  float xaftfs;         // 12: aft extent
  float zoutfs;         // 13: half-width
  float grav;           // 14
  float density;        // 15
  float viscosity;      // 16
  float disp;           // 17: displacement of the current waterline or data set
  HingeLine hngfr0;     // 18-23: forward-rudder hinge line as read
  HingeLine hngfr;      // 24-29: in use
  HingeLine hngkl0;     // 30-35: keel hinge line as read
  HingeLine hngkl;      // 36-41: in use
  HingeLine hngrd0;     // 42-47: rudder hinge line as read
  HingeLine hngrd;      // 48-53: in use
  Small<float, 2> solres;  // 54, 55: residual tolerances of the two solutions
  float tolyfs;         // 56: free-surface shape tolerance
  float dymaxy;         // 57: limit of the elevation change per update
  float omegay;         // 58: relaxation of the elevation update
  float wfltfs;         // 59: neighbour weight of the elevation filter
  float omgfny;         // 60: Froude damping of omegay
  float dymfny;         // 61: Froude damping of dymaxy
  float tslpfs;         // 62: tangent of the largest free-surface slope
  float xautowl;        // 63: copied to the solver input
  float tolsnk;         // 64: sink tolerance
  float toltrm;         // 65: trim tolerance, degrees
  float omegas;         // 66: relaxation of the sink update
  float omegat;         // 67: relaxation of the trim update
  float omgfns;         // 68: Froude damping of omegas
  float omgfnt;         // 69: Froude damping of omegat
  float xcesl, ycesl, zcesl;  // 70-72: point of application of the sail force
  float uboat;          // 73: boat speed
  float heel;           // 74: degrees
  float alp;            // 75: yaw angle, degrees
  float dfrud;          // 76: forward-rudder deflection
  float dkeel;          // 77: keel deflection
  float drudr;          // 78: rudder deflection
  float sink;           // 79: sinkage at the reference point, positive down
  float trim;           // 80: degrees
  float trmfix;         // 81: imposed trim
  float scalfr, chdsfr;  // 82, 83: root thinning of the forward rudder
  float scalkl, chdskl;  // 84, 85: of the keel
  float scalrd, chdsrd;  // 86, 87: of the rudder
  float xdatum, ydatum, zdatum;  // 88-90: datum point of the moment transfer
  ForceSet sl;          // 91-96: sail forces
  ForceSet st;          // 97-102: hydrostatic totals
  ForceSet cf;          // 103-108: viscous totals
  ForceSet dy;          // 109-114: pressure loads of the previous solver run
  ForceSet wl;          // 115-120: waterline integral of the previous solver run
  ForceSet fsthl;       // 121-126: hydrostatics of the hull with its transom
  ForceSet fsttr;       // 127-132: of the hull transom patch
  ForceSet fstkl;       // 133-138: of the keel
  ForceSet fstbl;       // 139-144: of the bulb with its base
  ForceSet fstbb;       // 145-150: of the bulb base
  ForceSet fstwg;       // 151-156: of the wing
  ForceSet fstrd;       // 157-162: of the rudder
  ForceSet fstfr;       // 163-168: of the forward rudder
  ForceSet vhl;         // 169-174: viscous set of the hull
  ForceSet fvstr;       // 175-180: unit-friction set of the transom patch
  ForceSet vkl;         // 181-186: viscous set of the keel
  ForceSet vbl;         // 187-192: of the bulb, base added
  ForceSet fvsbb;       // 193-198: unit-friction set of the bulb base
  ForceSet vwg;         // 199-204: viscous set of the wing
  ForceSet vrd;         // 205-210: of the rudder
  ForceSet vfr;         // 211-216: of the forward rudder
  float swethl;         // 217: wetted area of the hull with the transom patch
  float swettr;         // 218: of the transom patch
  float swetkl;         // 219: of the keel
  float swetbl;         // 220: of the bulb with its base
  float swetbb;         // 221: of the bulb base
  float swetrd;         // 222: of the rudder
  float swetfr;         // 223: of the forward rudder
  float swetwg;         // 224: of the wing
  float xwethl;         // 225: wetted length of the hull
  float xwetkl;         // 226
  float xwetbl;         // 227: wetted length of the bulb
  float xwetbb;         // 228
  float xwetrd;         // 229
  float xwetfr;         // 230
  float xwetwg;         // 231
  Stripping strip;      // 232-252: cf, ff, tonc
  float swet;           // 253: total wetted area
};

static_assert(sizeof(RConst) == 4 * 253);
TORNEV_SLOT(RConst, xcg, 1);
TORNEV_SLOT(RConst, ycg, 2);
TORNEV_SLOT(RConst, zcg, 3);
TORNEV_SLOT(RConst, sref, 4);
TORNEV_SLOT(RConst, cref, 5);
TORNEV_SLOT(RConst, bref, 6);
TORNEV_SLOT(RConst, xlboat, 7);
TORNEV_SLOT(RConst, xrp, 8);
TORNEV_SLOT(RConst, yrp, 9);
TORNEV_SLOT(RConst, zrp, 10);
TORNEV_SLOT(RConst, xfwdfs, 11);
TORNEV_SLOT(RConst, xaftfs, 12);
TORNEV_SLOT(RConst, zoutfs, 13);
TORNEV_SLOT(RConst, grav, 14);
TORNEV_SLOT(RConst, density, 15);
TORNEV_SLOT(RConst, viscosity, 16);
TORNEV_SLOT(RConst, disp, 17);
TORNEV_SLOT(RConst, hngfr0, 18);
TORNEV_SLOT(RConst, hngfr, 24);
TORNEV_SLOT(RConst, hngkl0, 30);
TORNEV_SLOT(RConst, hngkl, 36);
TORNEV_SLOT(RConst, hngrd0, 42);
TORNEV_SLOT(RConst, hngrd, 48);
TORNEV_SLOT(RConst, solres, 54);
TORNEV_SLOT(RConst, tolyfs, 56);
TORNEV_SLOT(RConst, dymaxy, 57);
TORNEV_SLOT(RConst, omegay, 58);
TORNEV_SLOT(RConst, wfltfs, 59);
TORNEV_SLOT(RConst, omgfny, 60);
TORNEV_SLOT(RConst, dymfny, 61);
TORNEV_SLOT(RConst, tslpfs, 62);
TORNEV_SLOT(RConst, xautowl, 63);
TORNEV_SLOT(RConst, tolsnk, 64);
TORNEV_SLOT(RConst, toltrm, 65);
TORNEV_SLOT(RConst, omegas, 66);
TORNEV_SLOT(RConst, omegat, 67);
TORNEV_SLOT(RConst, omgfns, 68);
TORNEV_SLOT(RConst, omgfnt, 69);
TORNEV_SLOT(RConst, xcesl, 70);
TORNEV_SLOT(RConst, ycesl, 71);
TORNEV_SLOT(RConst, zcesl, 72);
TORNEV_SLOT(RConst, uboat, 73);
TORNEV_SLOT(RConst, heel, 74);
TORNEV_SLOT(RConst, alp, 75);
TORNEV_SLOT(RConst, dfrud, 76);
TORNEV_SLOT(RConst, dkeel, 77);
TORNEV_SLOT(RConst, drudr, 78);
TORNEV_SLOT(RConst, sink, 79);
TORNEV_SLOT(RConst, trim, 80);
TORNEV_SLOT(RConst, trmfix, 81);
TORNEV_SLOT(RConst, scalfr, 82);
TORNEV_SLOT(RConst, chdsfr, 83);
TORNEV_SLOT(RConst, scalkl, 84);
TORNEV_SLOT(RConst, chdskl, 85);
TORNEV_SLOT(RConst, scalrd, 86);
TORNEV_SLOT(RConst, chdsrd, 87);
TORNEV_SLOT(RConst, xdatum, 88);
TORNEV_SLOT(RConst, ydatum, 89);
TORNEV_SLOT(RConst, zdatum, 90);
TORNEV_SLOT(RConst, sl, 91);
TORNEV_SLOT(RConst, st, 97);
TORNEV_SLOT(RConst, cf, 103);
TORNEV_SLOT(RConst, dy, 109);
TORNEV_SLOT(RConst, wl, 115);
TORNEV_SLOT(RConst, fsthl, 121);
TORNEV_SLOT(RConst, fsttr, 127);
TORNEV_SLOT(RConst, fstkl, 133);
TORNEV_SLOT(RConst, fstbl, 139);
TORNEV_SLOT(RConst, fstbb, 145);
TORNEV_SLOT(RConst, fstwg, 151);
TORNEV_SLOT(RConst, fstrd, 157);
TORNEV_SLOT(RConst, fstfr, 163);
TORNEV_SLOT(RConst, vhl, 169);
TORNEV_SLOT(RConst, fvstr, 175);
TORNEV_SLOT(RConst, vkl, 181);
TORNEV_SLOT(RConst, vbl, 187);
TORNEV_SLOT(RConst, fvsbb, 193);
TORNEV_SLOT(RConst, vwg, 199);
TORNEV_SLOT(RConst, vrd, 205);
TORNEV_SLOT(RConst, vfr, 211);
TORNEV_SLOT(RConst, swethl, 217);
TORNEV_SLOT(RConst, swettr, 218);
TORNEV_SLOT(RConst, swetkl, 219);
TORNEV_SLOT(RConst, swetbl, 220);
TORNEV_SLOT(RConst, swetbb, 221);
TORNEV_SLOT(RConst, swetrd, 222);
TORNEV_SLOT(RConst, swetfr, 223);
TORNEV_SLOT(RConst, swetwg, 224);
TORNEV_SLOT(RConst, xwethl, 225);
TORNEV_SLOT(RConst, xwetkl, 226);
TORNEV_SLOT(RConst, xwetbl, 227);
TORNEV_SLOT(RConst, xwetbb, 228);
TORNEV_SLOT(RConst, xwetrd, 229);
TORNEV_SLOT(RConst, xwetfr, 230);
TORNEV_SLOT(RConst, xwetwg, 231);
TORNEV_SLOT(RConst, strip, 232);
TORNEV_SLOT(RConst, swet, 253);

// The case's Froude number uboat / sqrt(grav xlboat); 1000000 when the
// gravity or the boat length is not positive, which has none.
inline float froude_number(const RConst& r) {
  return r.grav > 0.0f && r.xlboat > 0.0f ? r.uboat / std::sqrt(r.grav * r.xlboat) : 1000000.0f;
}

}  // namespace tornev
