// The smaller shared tables: the ITERATION table and the case list of the
// previous pass, the weights with the three waterline records, the
// clustering factors and hull distribution parameters, the edge options
// passed to the solver input, the number formats, the span-load flags, the
// waterline and transom tables and the foil placement records. All 0,
// blank or false at start; the number beside each name is its slot.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tables/charvs.hpp"
#include "tables/slots.hpp"

namespace tornev {

// ------------------------------------------------------------ ITERATION

inline constexpr int kIterRows = 9999;

// Eight columns of 9,999 rows (row k of column c is word (c - 1)*9999 + k)
// and the row count.
struct Iterate {
  Small<float, kIterRows> tolyfs;  // column 1
  Small<float, kIterRows> omegay;  // column 2
  Small<float, kIterRows> tolsnk;  // column 3
  Small<float, kIterRows> omegas;  // column 4
  Small<float, kIterRows> toltrm;  // column 5
  Small<float, kIterRows> omegat;  // column 6
  Small<std::int32_t, kIterRows> iforce;  // column 7
  Small<std::int32_t, kIterRows> nrep;    // column 8: repeat count of the line that made the row
  std::int32_t nrows;                     // word 79,993: the row count
};
static_assert(sizeof(Iterate) == 4 * 79993);
static_assert(offsetof(Iterate, omegay) == 4 * kIterRows * 1);
static_assert(offsetof(Iterate, iforce) == 4 * kIterRows * 6);
static_assert(offsetof(Iterate, nrep) == 4 * kIterRows * 7);
static_assert(offsetof(Iterate, nrows) == slot_offset(79993));

// The case list of the previous pass: at most ncasmx names.
inline constexpr int ncasmx = 100;
using Cautos = Small<Text, ncasmx>;

// ------------------------------------------------------------ WEIGHTS

// A weight and the x, y, z of its centre.
struct Weight {
  float wght, xwght, ywght, zwght;
};

// A waterline record of 25 reals.
struct WaterlineRecord {
  float disp;                     // 1: displacement
  float xcg, ycg, zcg;            // 2-4: centre of gravity
  float xrp, yrp, zrp;            // 5-7: reference point (equal to 2-4)
  float sink;                     // 8: sink at the reference point
  float trim;                     // 9: degrees
  float wcrew;                    // 10: crew weight
  float xcrew, ycrew, zcrew;      // 11-13
  float xcgcan, ycgcan, zcgcan;   // 14-16: centre of gravity after canting
  float sinkcan, trimcan;         // 17, 18: copies of 8, 9
  float xcrewcan;                 // 19: copy of 11
  float xcgset, ycgset, zcgset;   // 20-22: copies of 14-16 made after canting;
  float sinkset, trimset;         // 23, 24: copies of 17, 18; every data set
  float xcrewset;                 // 25: copy of 19; starts from 20-25
};

struct RWght {
  Weight hull;   // 1-4
  Weight keel;   // 5-8
  Weight bulb;   // 9-12
  Weight wing;   // 13-16
  Weight rudr;   // 17-20
  Weight frud;   // 21-24
  Weight mwlt;   // 25-28: total of the measurement waterline
  float wcrew, xcrew, ycrew, zcrew;  // 29-32: crew weight and position
  float crewmn, crewmx;              // 33, 34: forward and aft limits of xcrew
  Weight sail;   // 35-38
  Weight ball;   // 39-42
  Weight othr;   // 43-46
  Weight swlt;   // 47-50: total of the sailing waterline
  WaterlineRecord dwlchr;  // 51-75: design waterline
  WaterlineRecord mwlchr;  // 76-100: measurement waterline
  WaterlineRecord swlchr;  // 101-125: sailing waterline
};

static_assert(sizeof(WaterlineRecord) == 4 * 25);
TORNEV_SLOT(WaterlineRecord, disp, 1);
TORNEV_SLOT(WaterlineRecord, xcg, 2);
TORNEV_SLOT(WaterlineRecord, ycg, 3);
TORNEV_SLOT(WaterlineRecord, zcg, 4);
TORNEV_SLOT(WaterlineRecord, xrp, 5);
TORNEV_SLOT(WaterlineRecord, yrp, 6);
TORNEV_SLOT(WaterlineRecord, zrp, 7);
TORNEV_SLOT(WaterlineRecord, sink, 8);
TORNEV_SLOT(WaterlineRecord, trim, 9);
TORNEV_SLOT(WaterlineRecord, wcrew, 10);
TORNEV_SLOT(WaterlineRecord, xcrew, 11);
TORNEV_SLOT(WaterlineRecord, ycrew, 12);
TORNEV_SLOT(WaterlineRecord, zcrew, 13);
TORNEV_SLOT(WaterlineRecord, xcgcan, 14);
TORNEV_SLOT(WaterlineRecord, ycgcan, 15);
TORNEV_SLOT(WaterlineRecord, zcgcan, 16);
TORNEV_SLOT(WaterlineRecord, sinkcan, 17);
TORNEV_SLOT(WaterlineRecord, trimcan, 18);
TORNEV_SLOT(WaterlineRecord, xcrewcan, 19);
TORNEV_SLOT(WaterlineRecord, xcgset, 20);
TORNEV_SLOT(WaterlineRecord, ycgset, 21);
TORNEV_SLOT(WaterlineRecord, zcgset, 22);
TORNEV_SLOT(WaterlineRecord, sinkset, 23);
TORNEV_SLOT(WaterlineRecord, trimset, 24);
TORNEV_SLOT(WaterlineRecord, xcrewset, 25);
static_assert(sizeof(RWght) == 4 * 125);
TORNEV_SLOT(RWght, hull, 1);
TORNEV_SLOT(RWght, keel, 5);
TORNEV_SLOT(RWght, bulb, 9);
TORNEV_SLOT(RWght, wing, 13);
TORNEV_SLOT(RWght, rudr, 17);
TORNEV_SLOT(RWght, frud, 21);
TORNEV_SLOT(RWght, mwlt, 25);
TORNEV_SLOT(RWght, wcrew, 29);
TORNEV_SLOT(RWght, xcrew, 30);
TORNEV_SLOT(RWght, ycrew, 31);
TORNEV_SLOT(RWght, zcrew, 32);
TORNEV_SLOT(RWght, crewmn, 33);
TORNEV_SLOT(RWght, crewmx, 34);
TORNEV_SLOT(RWght, sail, 35);
TORNEV_SLOT(RWght, ball, 39);
TORNEV_SLOT(RWght, othr, 43);
TORNEV_SLOT(RWght, swlt, 47);
TORNEV_SLOT(RWght, dwlchr, 51);
TORNEV_SLOT(RWght, mwlchr, 76);
TORNEV_SLOT(RWght, swlchr, 101);

struct IWght {
  std::int32_t imwldsp;  // 1: mwl displacement: 0 dwl, 1 components, 2 mwlt
  std::int32_t imwlxcg;  // 2: its x: 0 hydrostatics, 1 components, 2 total
  std::int32_t imwlycg;  // 3: its y: 1 components, 2 total
  std::int32_t imwlzcg;  // 4: its z: 0 hydrostatics, 1 components, 2 total
  std::int32_t iswldsp;  // 5: swl displacement: 1 mwl plus swl components, 2 swlt
  std::int32_t iswlxcg;  // 6: its x: 0 hydrostatics at zero trim, 1 mwl plus components, 2 total
  std::int32_t iswlycg;  // 7: its y: 1 mwl plus components, 2 total
  std::int32_t iswlzcg;  // 8: its z: 0 hydrostatics at zero heel, 1 mwl plus components, 2 total
  std::int32_t icrew;    // 9: crew option of the sink-and-trim solve
};

static_assert(sizeof(IWght) == 4 * 9);
TORNEV_SLOT(IWght, imwldsp, 1);
TORNEV_SLOT(IWght, imwlxcg, 2);
TORNEV_SLOT(IWght, imwlycg, 3);
TORNEV_SLOT(IWght, imwlzcg, 4);
TORNEV_SLOT(IWght, iswldsp, 5);
TORNEV_SLOT(IWght, iswlxcg, 6);
TORNEV_SLOT(IWght, iswlycg, 7);
TORNEV_SLOT(IWght, iswlzcg, 8);
TORNEV_SLOT(IWght, icrew, 9);

// ------------------------------------------------------------ clustering

// The end-spacing factors of the network edges: per grid direction the two
// ends (first index) of its two boundary lines (second index).
struct RClust {
  Quad<float> dsifs;          // 1-4: surf i
  Quad<float> dsjfs;          // 5-8: surf j
  Quad<float> dsihl;          // 9-12: hull i
  Quad<float> dsjhl;          // 13-16: hull j
  Quad<float> dsikl;          // 17-20: keel i
  Quad<float> dsjkl;          // 21-24: keel j
  Small<Quad<float>, 3> dsibl;  // 25-36: bulb i, segments 1-3
  Small<Quad<float>, 2> dsjbl;  // 37-44: bulb j, segments 1-2
  Small<float, 8> unused45;     // 45-52: used nowhere
  Quad<float> dsird;          // 53-56: rudr i
  Quad<float> dsjrd;          // 57-60: rudr j
  Quad<float> dsifr;          // 61-64: frud i
  Quad<float> dsjfr;          // 65-68: frud j
  Quad<float> dsiwg;          // 69-72: wing i
  Quad<float> dsjwg;          // 73-76: wing j
};

static_assert(sizeof(RClust) == 4 * 76);
TORNEV_SLOT(RClust, dsifs, 1);
TORNEV_SLOT(RClust, dsjfs, 5);
TORNEV_SLOT(RClust, dsihl, 9);
TORNEV_SLOT(RClust, dsjhl, 13);
TORNEV_SLOT(RClust, dsikl, 17);
TORNEV_SLOT(RClust, dsjkl, 21);
TORNEV_SLOT(RClust, dsibl, 25);
TORNEV_SLOT(RClust, dsjbl, 37);
TORNEV_SLOT(RClust, unused45, 45);
TORNEV_SLOT(RClust, dsird, 53);
TORNEV_SLOT(RClust, dsjrd, 57);
TORNEV_SLOT(RClust, dsifr, 61);
TORNEV_SLOT(RClust, dsjfr, 65);
TORNEV_SLOT(RClust, dsiwg, 69);
TORNEV_SLOT(RClust, dsjwg, 73);

// The hull distribution parameters (the NETWORK hull line reals 1-6, and
// two end spacings derived by the hull paneling).
using RCurve = Small<float, 8>;

// ------------------------------------------------------------ edge options

struct FoilOpts {
  float fracfr, frackl, fracrd;         // 1-3: must be > 0
  std::int32_t jumpfr, jumpkl, jumprd;  // 4-6: 0, 1 or 2
};

static_assert(sizeof(FoilOpts) == 4 * 6);
TORNEV_SLOT(FoilOpts, fracfr, 1);
TORNEV_SLOT(FoilOpts, frackl, 2);
TORNEV_SLOT(FoilOpts, fracrd, 3);
TORNEV_SLOT(FoilOpts, jumpfr, 4);
TORNEV_SLOT(FoilOpts, jumpkl, 5);
TORNEV_SLOT(FoilOpts, jumprd, 6);

struct SurfOpts {
  float cnorm;            // 1: >= 0
  float cedge;            // 2: >= 0
  std::int32_t inrmzero;  // 3: |v| <= 2
  std::int32_t inrmfrsq;  // 4: |v| <= 3
  std::int32_t iedgzero;  // 5: |v| <= 2
  std::int32_t iedgfrsq;  // 6: |v| <= 3
  bool inotopp;           // 7
};

static_assert(sizeof(SurfOpts) == 4 * 7);
TORNEV_SLOT(SurfOpts, cnorm, 1);
TORNEV_SLOT(SurfOpts, cedge, 2);
TORNEV_SLOT(SurfOpts, inrmzero, 3);
TORNEV_SLOT(SurfOpts, inrmfrsq, 4);
TORNEV_SLOT(SurfOpts, iedgzero, 5);
TORNEV_SLOT(SurfOpts, iedgfrsq, 6);
TORNEV_SLOT(SurfOpts, inotopp, 7);

struct TvbcOpts {
  bool iedgpts;  // 1
  bool iedgcps;  // 2
  bool iedgcpv;  // 3
};

static_assert(sizeof(TvbcOpts) == 3);
TORNEV_FLAG(TvbcOpts, iedgpts, 1);
TORNEV_FLAG(TvbcOpts, iedgcps, 2);
TORNEV_FLAG(TvbcOpts, iedgcpv, 3);

// Decimals of printed lengths, areas and volumes, from the boat length.
struct LForms {
  std::int32_t ndlen;  // 1: 2 .. 5
  std::int32_t ndare;  // 2: 1 .. 5
  std::int32_t ndvol;  // 3: 0 .. 5
};

static_assert(sizeof(LForms) == 4 * 3);
TORNEV_SLOT(LForms, ndlen, 1);
TORNEV_SLOT(LForms, ndare, 2);
TORNEV_SLOT(LForms, ndvol, 3);

// The span-load and strip flag of each component, from its NETWORK type line.
struct LiftCo {
  std::int32_t lifthl;  // 1
  std::int32_t liftkl;  // 2
  std::int32_t liftbl;  // 3
  std::int32_t liftrd;  // 4
  std::int32_t liftfr;  // 5
  std::int32_t liftwg;  // 6
  std::int32_t liftfs;  // 7
};

static_assert(sizeof(LiftCo) == 4 * 7);
TORNEV_SLOT(LiftCo, lifthl, 1);
TORNEV_SLOT(LiftCo, liftkl, 2);
TORNEV_SLOT(LiftCo, liftbl, 3);
TORNEV_SLOT(LiftCo, liftrd, 4);
TORNEV_SLOT(LiftCo, liftfr, 5);
TORNEV_SLOT(LiftCo, liftwg, 6);
TORNEV_SLOT(LiftCo, liftfs, 7);

// ------------------------------------------------------------ waterline and transom

// Pairs (end, side): end 1 the entry crossing, end 2 the exit, side 1 port.
struct IWtrln {
  Quad<std::int32_t> jtrnhl;    // 1-4: first and last hull i-line on the transom
  Small<std::int32_t, 4> unused5;  // 5-8: not used
  Quad<std::int32_t> itrnwl;    // 9-12: first and last waterline cut point on the transom
  std::int32_t nwln;            // 13: solver-input count of waterline-integral records
  std::int32_t ntbc;            // 14: solver-input count of transom records
  std::int32_t ntrn;            // 15: solver-input count of transom points (always 0)
  std::int32_t iwltyp1;         // 16: first waterline-integral switch
  std::int32_t iwltyp2;         // 17: second waterline-integral switch
};

static_assert(sizeof(IWtrln) == 4 * 17);
TORNEV_SLOT(IWtrln, jtrnhl, 1);
TORNEV_SLOT(IWtrln, unused5, 5);
TORNEV_SLOT(IWtrln, itrnwl, 9);
TORNEV_SLOT(IWtrln, nwln, 13);
TORNEV_SLOT(IWtrln, ntbc, 14);
TORNEV_SLOT(IWtrln, ntrn, 15);
TORNEV_SLOT(IWtrln, iwltyp1, 16);
TORNEV_SLOT(IWtrln, iwltyp2, 17);

struct RWtrln {
  Quad<float> xtran;            // 1-4: transom crossing points of the waterline (end, side)
  Quad<float> ytran;            // 5-8
  Quad<float> ztran;            // 9-12
  Quad<float> xsitrn;           // 13-16: their hull parameter xsi
  Quad<float> etatrn;           // 17-20: their hull parameter eta
  // 21-24: the dry transom of the last trial attitude: the immersion of
  // the transom edge's lowest point below the local water surface, its
  // Froude number U/sqrt(g h), its beam-to-draft ratio (the wetted breadth
  // of its edge over the immersion), and its ventilated share, the
  // strength of the dry-transom condition (0 when the transom is clear or
  // runs wet).
  float trnimm;                 // 21
  float trnfn;                  // 22
  float trnbtr;                 // 23
  float trnwgt;                 // 24
  Small<float, 4> unused25;     // 25-28: written by no routine
  // 29-38: where the keel wake baseline passes the hull's ends, in wake
  // axes: the bow crossing's x, y, z, wave elevation e and depth r below
  // it (29-33), then the stern crossing's (34-38); the stern crossing's x
  // is xstnfs, the station at which the transverse maps change branch.
  Small<float, 10> kwbcross;
  float rpkwbup;                // 39
  float rpkwbdn;                // 40
  // 41-44: stretched transverse coordinates of the bulb references at the
  // last bulb wake baseline station: the bulb-tip streamline point in the
  // up and the dn map (41, 42), the bulb-axis point in the up and the dn
  // map (43, 44).
  Small<float, 4> yppbwb;

  float& xstnfs() { return kwbcross(6); }  // 34
  float xstnfs() const { return kwbcross(6); }
};

static_assert(sizeof(RWtrln) == 4 * 44);
TORNEV_SLOT(RWtrln, xtran, 1);
TORNEV_SLOT(RWtrln, ytran, 5);
TORNEV_SLOT(RWtrln, ztran, 9);
TORNEV_SLOT(RWtrln, xsitrn, 13);
TORNEV_SLOT(RWtrln, etatrn, 17);
TORNEV_SLOT(RWtrln, trnimm, 21);
TORNEV_SLOT(RWtrln, trnfn, 22);
TORNEV_SLOT(RWtrln, trnbtr, 23);
TORNEV_SLOT(RWtrln, trnwgt, 24);
TORNEV_SLOT(RWtrln, unused25, 25);
TORNEV_SLOT(RWtrln, kwbcross, 29);
TORNEV_SLOT(RWtrln, rpkwbup, 39);
TORNEV_SLOT(RWtrln, rpkwbdn, 40);
TORNEV_SLOT(RWtrln, yppbwb, 41);

// ------------------------------------------------------------ foil placement

// The placement record of one foil.
struct FoilPlacement {
  float xle, yle, zle;  // root leading edge of the placed foil
  float xte, yte, zte;  // root trailing edge
  float dalp;           // final turn about the hinge line, degrees
  float dzee;           // final transverse shift
  float cant;           // cant angle in degrees, from the NETWORK line
};

struct RCants {
  FoilPlacement frud;    // 1-9
  FoilPlacement keel;    // 10-18
  FoilPlacement rudr;    // 19-27
  float cantcr;          // 28: cant of the foil being mapped
  Small<float, 3> dcant; // 29-31: cant differences
  float tolcnt;          // 32: alignment tolerance
};

static_assert(sizeof(RCants) == 4 * 32);
TORNEV_SLOT(RCants, frud, 1);
TORNEV_SLOT(RCants, keel, 10);
TORNEV_SLOT(RCants, rudr, 19);
TORNEV_SLOT(RCants, cantcr, 28);
TORNEV_SLOT(RCants, dcant, 29);
TORNEV_SLOT(RCants, tolcnt, 32);

// ------------------------------------------------------------ paneling run times

// Accumulated CPU seconds of the paneling phases: the hull's elliptic
// generation in 1-8, the free surface's in 10-12; each paneling driver
// resets and prints its own.
struct KeepTime {
  float tlap;      // 1: hull laplace phase, sweeps without their projections
  float ttandm;    // 2: hull tandm phases, sweeps
  float tgrape;    // 3: hull grape phase, sweeps
  float tgrcf;     // 4: hull grape phase, control functions
  float tproj;     // 5: projections of one hull sweep
  float tlapp;     // 6: hull laplace phase, projections
  float ttandp;    // 7: hull tandm phases, projections
  float tgrapp;    // 8: hull grape phase, projections
  float unused9;   // 9: written by no routine
  float tfstan;    // 10: free-surface tandm phase
  float tfsgra;    // 11: free-surface grape phase, sweeps
  float tfsgcf;    // 12: free-surface grape phase, control functions
};

static_assert(sizeof(KeepTime) == 4 * 12);
TORNEV_SLOT(KeepTime, tlap, 1);
TORNEV_SLOT(KeepTime, tgrapp, 8);
TORNEV_SLOT(KeepTime, tfstan, 10);
TORNEV_SLOT(KeepTime, tfsgcf, 12);

}  // namespace tornev
