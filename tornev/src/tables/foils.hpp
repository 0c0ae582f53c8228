// The appendages in one table, one row each: the three foils that stand on
// the hull (forward rudder, keel, rudder) and the two bodies the keel
// carries (bulb, wing). A row holds the component's names in the deck, the
// tables and the work array, its flags, its sizes, every pointer slot of
// its arrays, and the slots of its cant, hinge line, deck values, viscous
// loads, wake-baseline stations and solver networks. An area builds the
// views it needs from a row; a loop over the foils goes over kFoils, in the
// order the foils are processed and printed. The bulb and the wing fill the
// fields they share with the foils; one they lack holds slot 0 (no array)
// or a null member.
#pragma once

#include <cstdint>
#include <string_view>

#include "tables/layout_record.hpp"
#include "tables/charvs.hpp"
#include "tables/deck_tables.hpp"
#include "tables/iconst.hpp"
#include "tables/isizes.hpp"
#include "tables/logics.hpp"
#include "tables/rconst.hpp"
#include "tables/topol.hpp"
#include "work/pointers.hpp"

namespace tornev {

// The x, y and z arrays of one point set.
struct Triple {
  Pointer x, y, z;
};

// The database network, ii by ji points (both faces of a foil about its
// leading edge in i, the whole girth of a body in j), one array each: as
// read, as placed on the hull, at the current attitude (a body has a
// fourth, working copy), and its panels, placed and current.
struct DatabaseSlots {
  Triple read;               // mxi<L>db
  Triple placed;             // mxt<L>db
  Triple current;            // mxc<L>db
  Triple working;            // mxf<L>db: the bulb's and the wing's
  Triple placed_centroids;   // m<L>xct
  Triple current_centroids;  // m<L>xcc
  Triple placed_normals;     // m<L>xnt
  Triple current_normals;    // m<L>xnc
  Pointer area;              // m<L>area
};

// The two faces of a foil's database (a body's two halves), one array per
// side: as read, at the current attitude, its wake-axes copy (foils), and
// as placed.
struct FaceSlots {
  Triple read;     // mxi<c>
  Triple current;  // mxc<c>
  Triple wake;     // mxc<c>w
  Triple placed;   // mxt<c>
};

// The panel grid, io by jo points per side (face): as generated on the
// current database with its surface parameters, in global axes, the
// wetting arrays of a foil, and in wake axes.
struct GridSlots {
  Triple generated;  // mx<c>t
  Pointer u, v;      // mu<c>, mv<c>
  Triple global;     // mx<c>
  Triple wetted;     // mxd<c>
  Triple wake;       // mx<c>w
};

// Where a foil's spanwise lines meet the hull, per side: the point, whether
// it was found, its index along the line and its hull indices.
struct HullMeetSlots {
  Triple points;        // mxh<L>
  Pointer fh;           // mfh<L>
  Pointer eth;          // met<L>h<L>
  Pointer xsih, etah;   // mxsih<L>, metah<L>
};

// A foil's root cut on the hull mesh, per side: its points as placed with
// their hull indices and root parameter, and the points at the current
// attitude.
struct CutSlots {
  Triple placed;        // mxh<L>t
  Pointer xsht, etht;   // mxsh<L>t, meth<L>t
  Pointer tfoil;        // mt<c>
  Triple current;       // mxh<L>c
};

// A foil root's junction with the centreplane boundary: its root lists 1
// to 10 and their projections 11 to 14 (per side), the boundary-point lists
// of the three pieces it can reach, and its member of the junction lists.
struct JunctionSlots {
  Pointer roots;                 // mrt<c>(1) to mrt<c>(10)
  Pointer uprjhl, vprjhl;        // muprj<c>hl, mvprj<c>hl
  Pointer uprjfs, vprjfs;        // muprj<c>fs, mvprj<c>fs
  Pointer lists[3];              // msg<c>..: the pieces in the order the foil reaches them
  int position;                  // its member of mijfh: the boundary list of its root position
};

struct Appendage {
  using Size = std::int32_t ISizes::*;

  // Names.
  int index = -1;              // its place in kFoils (a body: -1)
  std::string_view word;       // "keel": its NETWORK type, and the name processing lines print
  std::string_view code;       // "kl": of its per-side arrays and sizes
  std::string_view letter;     // "k": of its database arrays
  std::string_view component;  // "keel": as messages name it
  NetType file;                // its network file among netfil and netnam
  bool wraps_in_i = true;      // its database wraps about the section in i (a foil), or about the girth in j
  bool odd_wrap = true;        // the wrap's two halves share their middle line (2n - 1 points), or none (2n)

  // Flags.
  bool Logics::*present;
  bool Logics::*wake_present;  // its wake network exists

  // Sizes.
  Size ii, ji;                 // database points
  Size io, jo;                 // grid points (a foil: per face; the wing: i around both faces)
  Size jo_deck = nullptr;      // the deck's span count
  Size idcut = nullptr;        // bound of the root-cut arrays
  Small<std::int32_t, 2> ISizes::*ncut = nullptr;  // root-cut points per side
  std::int32_t LayoutRecord::*wrap;                // the size card's count in the direction that wraps
  std::int32_t LayoutRecord::*span = nullptr;      // the span count its arrays were laid out for

  // Pointer slots.
  DatabaseSlots db;
  FaceSlots faces;
  GridSlots grid;
  HullMeetSlots hull_meet{};
  CutSlots cut{};
  Pointer stations{};          // mr<c>le: the six Trefftz-plane station arrays from it
  Triple wake;                 // mx<c>w: the wake network (a body: per side)
  JunctionSlots junction{};

  // Cant and hinge line.
  FoilPlacement RCants::*placement = nullptr;  // its placement record and cant
  HingeLine RConst::*hinge_read = nullptr;     // as the deck gave it
  HingeLine RConst::*hinge = nullptr;          // in use
  std::int32_t IConst::*hinge_type = nullptr;
  float RConst::*deflection = nullptr;         // degrees
  std::string_view attitude_deflection{};      // the attitude card's value that deflects it, if any

  // Deck values.
  float RConst::*scal = nullptr, RConst::*chds = nullptr;  // root thinning
  Quad<float> RClust::*dsi = nullptr;  // chordwise end spacings
  Quad<float> RClust::*dsj = nullptr;  // spanwise factors
  float RConst::*swet;                 // wetted area
  std::int32_t LiftCo::*lift;
  Weight RWght::*weight;

  // Loads: the hydrostatic set, the viscous set, its stripping row and its
  // two laws.
  ForceSet RConst::*hydrostatics;
  ForceSet RConst::*viscous;
  int strip;
  std::int32_t IConst::*jcf, IConst::*jff;

  // The root's first and last stations on the keel and the bulb wake
  // baselines.
  std::int32_t IConst::*kwb_le = nullptr, IConst::*kwb_te = nullptr;
  std::int32_t IConst::*bwb_le = nullptr, IConst::*bwb_te = nullptr;

  // Solver input: its network's and its wake's netnum slots, its root
  // options and its first entry of the junction tables itopol and rtopol.
  int network = 0, wake_network = 0;
  float FoilOpts::*frac = nullptr;
  std::int32_t FoilOpts::*jump = nullptr;
  int topol = 0;
};

// The foils, in the order they are processed and printed.
inline constexpr Appendage kFoils[] = {
    {
        .index = 0,
        .word = "frud",
        .code = "fr",
        .letter = "f",
        .component = "forward rudder",
        .file = kFrud,
        .present = &Logics::lfrud,
        .wake_present = &Logics::lfrwk,
        .ii = &ISizes::iifr,
        .ji = &ISizes::jifr,
        .io = &ISizes::iofr,
        .jo = &ISizes::jofr,
        .jo_deck = &ISizes::jofrin,
        .idcut = &ISizes::idfcut,
        .ncut = &ISizes::nfcut,
        .wrap = &LayoutRecord::frud_section,
        .span = &LayoutRecord::jofr,
        .db = {.read = {ptr::mxifdb, ptr::myifdb, ptr::mzifdb},
               .placed = {ptr::mxtfdb, ptr::mytfdb, ptr::mztfdb},
               .current = {ptr::mxcfdb, ptr::mycfdb, ptr::mzcfdb},
               .working = {},
               .placed_centroids = {ptr::mfxct, ptr::mfyct, ptr::mfzct},
               .current_centroids = {ptr::mfxcc, ptr::mfycc, ptr::mfzcc},
               .placed_normals = {ptr::mfxnt, ptr::mfynt, ptr::mfznt},
               .current_normals = {ptr::mfxnc, ptr::mfync, ptr::mfznc},
               .area = ptr::mfarea},
        .faces = {.read = {ptr::mxifr, ptr::myifr, ptr::mzifr},
                  .current = {ptr::mxcfr, ptr::mycfr, ptr::mzcfr},
                  .wake = {ptr::mxcfrw, ptr::mycfrw, ptr::mzcfrw},
                  .placed = {ptr::mxtfr, ptr::mytfr, ptr::mztfr}},
        .grid = {.generated = {ptr::mxfrt, ptr::myfrt, ptr::mzfrt},
                 .u = ptr::mufr,
                 .v = ptr::mvfr,
                 .global = {ptr::mxfr, ptr::myfr, ptr::mzfr},
                 .wetted = {ptr::mxdfr, ptr::mydfr, ptr::mzdfr},
                 .wake = {ptr::mxfrw, ptr::myfrw, ptr::mzfrw}},
        .hull_meet = {.points = {ptr::mxhf, ptr::myhf, ptr::mzhf},
                      .fh = ptr::mfhf,
                      .eth = ptr::metfhf,
                      .xsih = ptr::mxsihf,
                      .etah = ptr::metahf},
        .cut = {.placed = {ptr::mxhft, ptr::myhft, ptr::mzhft},
                .xsht = ptr::mxshft,
                .etht = ptr::methft,
                .tfoil = ptr::mtfr,
                .current = {ptr::mxhfc, ptr::myhfc, ptr::mzhfc}},
        .stations = ptr::mrfrle,
        .wake = {ptr::mxfw, ptr::myfw, ptr::mzfw},
        .junction = {.roots = ptr::mrtfr,
                     .uprjhl = ptr::muprjfrhl,
                     .vprjhl = ptr::mvprjfrhl,
                     .uprjfs = ptr::muprjfrfs,
                     .vprjfs = ptr::mvprjfrfs,
                     .lists = {ptr::msgfrsf, ptr::msgfrhf, ptr::msgfrhb},
                     .position = 11},
        .placement = &RCants::frud,
        .hinge_read = &RConst::hngfr0,
        .hinge = &RConst::hngfr,
        .hinge_type = &IConst::ihtyfr,
        .deflection = &RConst::dfrud,
        .attitude_deflection = "",
        .scal = &RConst::scalfr,
        .chds = &RConst::chdsfr,
        .dsi = &RClust::dsifr,
        .dsj = &RClust::dsjfr,
        .swet = &RConst::swetfr,
        .lift = &LiftCo::liftfr,
        .weight = &RWght::frud,
        .hydrostatics = &RConst::fstfr,
        .viscous = &RConst::vfr,
        .strip = 6,
        .jcf = &IConst::jcffr,
        .jff = &IConst::jfffr,
        .kwb_le = &IConst::ikwbfrle,
        .kwb_te = &IConst::ikwbfrte,
        .bwb_le = &IConst::ibwbfrle,
        .bwb_te = &IConst::ibwbfrte,
        .network = 115,
        .wake_network = 128,
        .frac = &FoilOpts::fracfr,
        .jump = &FoilOpts::jumpfr,
        .topol = jfsfwdfrle,
    },
    {
        .index = 1,
        .word = "keel",
        .code = "kl",
        .letter = "k",
        .component = "keel",
        .file = kKeel,
        .present = &Logics::lkeel,
        .wake_present = &Logics::lklwk,
        .ii = &ISizes::iikl,
        .ji = &ISizes::jikl,
        .io = &ISizes::iokl,
        .jo = &ISizes::jokl,
        .jo_deck = &ISizes::joklin,
        .idcut = &ISizes::idkcut,
        .ncut = &ISizes::nkcut,
        .wrap = &LayoutRecord::keel_section,
        .span = &LayoutRecord::jokl,
        .db = {.read = {ptr::mxikdb, ptr::myikdb, ptr::mzikdb},
               .placed = {ptr::mxtkdb, ptr::mytkdb, ptr::mztkdb},
               .current = {ptr::mxckdb, ptr::myckdb, ptr::mzckdb},
               .working = {},
               .placed_centroids = {ptr::mkxct, ptr::mkyct, ptr::mkzct},
               .current_centroids = {ptr::mkxcc, ptr::mkycc, ptr::mkzcc},
               .placed_normals = {ptr::mkxnt, ptr::mkynt, ptr::mkznt},
               .current_normals = {ptr::mkxnc, ptr::mkync, ptr::mkznc},
               .area = ptr::mkarea},
        .faces = {.read = {ptr::mxikl, ptr::myikl, ptr::mzikl},
                  .current = {ptr::mxckl, ptr::myckl, ptr::mzckl},
                  .wake = {ptr::mxcklw, ptr::mycklw, ptr::mzcklw},
                  .placed = {ptr::mxtkl, ptr::mytkl, ptr::mztkl}},
        .grid = {.generated = {ptr::mxklt, ptr::myklt, ptr::mzklt},
                 .u = ptr::mukl,
                 .v = ptr::mvkl,
                 .global = {ptr::mxkl, ptr::mykl, ptr::mzkl},
                 .wetted = {ptr::mxdkl, ptr::mydkl, ptr::mzdkl},
                 .wake = {ptr::mxklw, ptr::myklw, ptr::mzklw}},
        .hull_meet = {.points = {ptr::mxhk, ptr::myhk, ptr::mzhk},
                      .fh = ptr::mfhk,
                      .eth = ptr::metkhk,
                      .xsih = ptr::mxsihk,
                      .etah = ptr::metahk},
        .cut = {.placed = {ptr::mxhkt, ptr::myhkt, ptr::mzhkt},
                .xsht = ptr::mxshkt,
                .etht = ptr::methkt,
                .tfoil = ptr::mtkl,
                .current = {ptr::mxhkc, ptr::myhkc, ptr::mzhkc}},
        .stations = ptr::mrklle,
        .wake = {ptr::mxkw, ptr::mykw, ptr::mzkw},
        .junction = {.roots = ptr::mrtkl,
                     .uprjhl = ptr::muprjklhl,
                     .vprjhl = ptr::mvprjklhl,
                     .uprjfs = ptr::muprjklfs,
                     .vprjfs = ptr::mvprjklfs,
                     .lists = {ptr::msgklhf, ptr::msgklhb, ptr::msgklha},
                     .position = 12},
        .placement = &RCants::keel,
        .hinge_read = &RConst::hngkl0,
        .hinge = &RConst::hngkl,
        .hinge_type = &IConst::ihtykl,
        .deflection = &RConst::dkeel,
        .attitude_deflection = "dkeel",
        .scal = &RConst::scalkl,
        .chds = &RConst::chdskl,
        .dsi = &RClust::dsikl,
        .dsj = &RClust::dsjkl,
        .swet = &RConst::swetkl,
        .lift = &LiftCo::liftkl,
        .weight = &RWght::keel,
        .hydrostatics = &RConst::fstkl,
        .viscous = &RConst::vkl,
        .strip = 2,
        .jcf = &IConst::jcfkl,
        .jff = &IConst::jffkl,
        .kwb_le = &IConst::ikwbklle,
        .kwb_te = &IConst::ikwbklte,
        .bwb_le = &IConst::ibwbklle,
        .bwb_te = &IConst::ibwbklte,
        .network = 116,
        .wake_network = 130,
        .frac = &FoilOpts::frackl,
        .jump = &FoilOpts::jumpkl,
        .topol = jhlfwdklle,
    },
    {
        .index = 2,
        .word = "rudr",
        .code = "rd",
        .letter = "r",
        .component = "rudder",
        .file = kRudr,
        .present = &Logics::lrudr,
        .wake_present = &Logics::lrdwk,
        .ii = &ISizes::iird,
        .ji = &ISizes::jird,
        .io = &ISizes::iord,
        .jo = &ISizes::jord,
        .jo_deck = &ISizes::jordin,
        .idcut = &ISizes::idrcut,
        .ncut = &ISizes::nrcut,
        .wrap = &LayoutRecord::rudder_section,
        .span = &LayoutRecord::jord,
        .db = {.read = {ptr::mxirdb, ptr::myirdb, ptr::mzirdb},
               .placed = {ptr::mxtrdb, ptr::mytrdb, ptr::mztrdb},
               .current = {ptr::mxcrdb, ptr::mycrdb, ptr::mzcrdb},
               .working = {},
               .placed_centroids = {ptr::mrxct, ptr::mryct, ptr::mrzct},
               .current_centroids = {ptr::mrxcc, ptr::mrycc, ptr::mrzcc},
               .placed_normals = {ptr::mrxnt, ptr::mrynt, ptr::mrznt},
               .current_normals = {ptr::mrxnc, ptr::mrync, ptr::mrznc},
               .area = ptr::mrarea},
        .faces = {.read = {ptr::mxird, ptr::myird, ptr::mzird},
                  .current = {ptr::mxcrd, ptr::mycrd, ptr::mzcrd},
                  .wake = {ptr::mxcrdw, ptr::mycrdw, ptr::mzcrdw},
                  .placed = {ptr::mxtrd, ptr::mytrd, ptr::mztrd}},
        .grid = {.generated = {ptr::mxrdt, ptr::myrdt, ptr::mzrdt},
                 .u = ptr::murd,
                 .v = ptr::mvrd,
                 .global = {ptr::mxrd, ptr::myrd, ptr::mzrd},
                 .wetted = {ptr::mxdrd, ptr::mydrd, ptr::mzdrd},
                 .wake = {ptr::mxrdw, ptr::myrdw, ptr::mzrdw}},
        .hull_meet = {.points = {ptr::mxhr, ptr::myhr, ptr::mzhr},
                      .fh = ptr::mfhr,
                      .eth = ptr::metrhr,
                      .xsih = ptr::mxsihr,
                      .etah = ptr::metahr},
        .cut = {.placed = {ptr::mxhrt, ptr::myhrt, ptr::mzhrt},
                .xsht = ptr::mxshrt,
                .etht = ptr::methrt,
                .tfoil = ptr::mtrd,
                .current = {ptr::mxhrc, ptr::myhrc, ptr::mzhrc}},
        .stations = ptr::mrrdle,
        .wake = {ptr::mxrw, ptr::myrw, ptr::mzrw},
        .junction = {.roots = ptr::mrtrd,
                     .uprjhl = ptr::muprjrdhl,
                     .vprjhl = ptr::mvprjrdhl,
                     .uprjfs = ptr::muprjrdfs,
                     .vprjfs = ptr::mvprjrdfs,
                     .lists = {ptr::msgrdhb, ptr::msgrdha, ptr::msgrdsa},
                     .position = 13},
        .placement = &RCants::rudr,
        .hinge_read = &RConst::hngrd0,
        .hinge = &RConst::hngrd,
        .hinge_type = &IConst::ihtyrd,
        .deflection = &RConst::drudr,
        .attitude_deflection = "drudr",
        .scal = &RConst::scalrd,
        .chds = &RConst::chdsrd,
        .dsi = &RClust::dsird,
        .dsj = &RClust::dsjrd,
        .swet = &RConst::swetrd,
        .lift = &LiftCo::liftrd,
        .weight = &RWght::rudr,
        .hydrostatics = &RConst::fstrd,
        .viscous = &RConst::vrd,
        .strip = 5,
        .jcf = &IConst::jcfrd,
        .jff = &IConst::jffrd,
        .kwb_le = &IConst::ikwbrdle,
        .kwb_te = &IConst::ikwbrdte,
        .bwb_le = &IConst::ibwbrdle,
        .bwb_te = &IConst::ibwbrdte,
        .network = 117,
        .wake_network = 132,
        .frac = &FoilOpts::fracrd,
        .jump = &FoilOpts::jumprd,
        .topol = ihlbotrdle,
    },
};
inline constexpr int kFoilCount = 3;
static_assert(sizeof(kFoils) / sizeof(kFoils[0]) == kFoilCount);
inline constexpr const Appendage& kFrudFoil = kFoils[0];
inline constexpr const Appendage& kKeelFoil = kFoils[1];
inline constexpr const Appendage& kRudrFoil = kFoils[2];

// The bulb and the wing, which wrap around their girth in j.
inline constexpr Appendage kBulbBody{
    .word = "bulb",
    .code = "bl",
    .letter = "b",
    .component = "bulb",
    .file = kBulb,
    .wraps_in_i = false,
    .present = &Logics::lbulb,
    .wake_present = &Logics::lblwk,
    .ii = &ISizes::iibl,
    .ji = &ISizes::jibl,
    .io = &ISizes::iobl,
    .jo = &ISizes::jobl,
    .wrap = &LayoutRecord::bulb_girth,
    .db = {.read = {ptr::mxibdb, ptr::myibdb, ptr::mzibdb},
           .placed = {ptr::mxtbdb, ptr::mytbdb, ptr::mztbdb},
           .current = {ptr::mxcbdb, ptr::mycbdb, ptr::mzcbdb},
           .working = {ptr::mxfbdb, ptr::myfbdb, ptr::mzfbdb},
           .placed_centroids = {ptr::mbxct, ptr::mbyct, ptr::mbzct},
           .current_centroids = {ptr::mbxcc, ptr::mbycc, ptr::mbzcc},
           .placed_normals = {ptr::mbxnt, ptr::mbynt, ptr::mbznt},
           .current_normals = {ptr::mbxnc, ptr::mbync, ptr::mbznc},
           .area = ptr::mbarea},
    .faces = {.read = {ptr::mxibl, ptr::myibl, ptr::mzibl},
              .current = {ptr::mxcbl, ptr::mycbl, ptr::mzcbl},
              .wake = {},
              .placed = {ptr::mxtbl, ptr::mytbl, ptr::mztbl}},
    .grid = {.generated = {ptr::mxblt, ptr::myblt, ptr::mzblt},
             .u = ptr::mubl,
             .v = ptr::mvbl,
             .global = {ptr::mxbl, ptr::mybl, ptr::mzbl},
             .wetted = {},
             .wake = {ptr::mxblw, ptr::myblw, ptr::mzblw}},
    .wake = {ptr::mxbw, ptr::mybw, ptr::mzbw},
    .swet = &RConst::swetbl,
    .lift = &LiftCo::liftbl,
    .weight = &RWght::bulb,
    .hydrostatics = &RConst::fstbl,
    .viscous = &RConst::vbl,
    .strip = 3,
    .jcf = &IConst::jcfbl,
    .jff = &IConst::jffbl,
};

inline constexpr Appendage kWingBody{
    .word = "wing",
    .code = "wg",
    .letter = "w",
    .component = "wing",
    .file = kWing,
    .wraps_in_i = false,
    .odd_wrap = false,
    .present = &Logics::lwing,
    .wake_present = &Logics::lwgwk,
    .ii = &ISizes::iiwg,
    .ji = &ISizes::jiwg,
    .io = &ISizes::iowg,
    .jo = &ISizes::jowg,
    .wrap = &LayoutRecord::wing_span,
    .db = {.read = {ptr::mxiwdb, ptr::myiwdb, ptr::mziwdb},
           .placed = {ptr::mxtwdb, ptr::mytwdb, ptr::mztwdb},
           .current = {ptr::mxcwdb, ptr::mycwdb, ptr::mzcwdb},
           .working = {ptr::mxfwdb, ptr::myfwdb, ptr::mzfwdb},
           .placed_centroids = {ptr::mwxct, ptr::mwyct, ptr::mwzct},
           .current_centroids = {ptr::mwxcc, ptr::mwycc, ptr::mwzcc},
           .placed_normals = {ptr::mwxnt, ptr::mwynt, ptr::mwznt},
           .current_normals = {ptr::mwxnc, ptr::mwync, ptr::mwznc},
           .area = ptr::mwarea},
    .faces = {.read = {ptr::mxiwg, ptr::myiwg, ptr::mziwg},
              .current = {ptr::mxcwg, ptr::mycwg, ptr::mzcwg},
              .wake = {},
              .placed = {ptr::mxtwg, ptr::mytwg, ptr::mztwg}},
    .grid = {.generated = {ptr::mxwgt, ptr::mywgt, ptr::mzwgt},
             .u = ptr::muwg,
             .v = ptr::mvwg,
             .global = {ptr::mxwg, ptr::mywg, ptr::mzwg},
             .wetted = {},
             .wake = {ptr::mxwgw, ptr::mywgw, ptr::mzwgw}},
    .wake = {ptr::mxww, ptr::myww, ptr::mzww},
    .dsi = &RClust::dsiwg,
    .dsj = &RClust::dsjwg,
    .swet = &RConst::swetwg,
    .lift = &LiftCo::liftwg,
    .weight = &RWght::wing,
    .hydrostatics = &RConst::fstwg,
    .viscous = &RConst::vwg,
    .strip = 7,
    .jcf = &IConst::jcfwg,
    .jff = &IConst::jffwg,
};

// The foil of a NETWORK type ("frud", "keel", "rudr"), or nullptr.
constexpr const Appendage* foil_of(std::string_view word) {
  for (const Appendage& f : kFoils)
    if (f.word == word) return &f;
  return nullptr;
}

// A slot of the row that holds no array: a body's missing foil arrays.
constexpr bool no_array(Pointer p) { return p.first == 0; }

}  // namespace tornev
