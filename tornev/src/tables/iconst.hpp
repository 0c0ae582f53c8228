// The integer table: deck options, the run state of the pass, the
// work-array counters, station indices that the builders leave for later
// steps, and the solver network numbers. 162 four-byte slots, all 0 at
// start; the number beside each name is its slot.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tables/slots.hpp"

namespace tornev {

using i32 = std::int32_t;

// The linear-solution controls of one solution, copied to the solver input.
struct LinearControls {
  i32 imth, icnd, iprm, ibsz, nblk, itmx;
};

struct IConst {
  i32 nside;     // 1: sides the per-side loops run over (2; nsides just before the solver input)
  i32 nsides;    // 2: sides modelled: 1 starboard half with the centreplane, 2 both
  i32 ifsxlb;    // 3: 1 = free-surface extents given in boat lengths
  i32 leak;      // 4: copied to the solver input
  i32 ivisc;     // 5: viscous-force switch (0 off)
  i32 ibutfs;    // 6: non-zero: match the free-surface edge with the hull or keel
  i32 iwetrd;    // 7: rudder-wetting option
  i32 itmode;    // 8: iteration mode (2 or -2: run-script mode)
  i32 ikeepg;    // 9: keep the solver input after the solver run
  i32 ifm;       // 10: forces-and-moments option
  i32 itec;      // 11: copy the solver plot file back
  i32 icpout;    // 12: copy the solver's printed output back
  i32 icpdb1;    // 13: copy dub1 back
  i32 icpdb2;    // 14: copy dub2 back
  i32 icpscn;    // 15: copy the scan points to the solver
  i32 iscn;      // 16: solver scan output
  i32 ioldfs;    // 17: source of the previous free surface (0 none ... 4)
  i32 ird1;      // 18: solver reads an old dub1
  i32 ird2;      // 19: solver reads an old dub2
  Small<LinearControls, 2> lsol;  // 20-31: imth ... itmx of solutions 1 and 2
  Small<i32, 4> card15;           // 32-35: card 15 values 1-4, kept and used nowhere
  i32 iwkshd;    // 36: wake-shedding option
  i32 iwkjmp;    // 37: wake-jump option
  i32 ioptfr;    // 38: per-foil options, always 0
  i32 ioptkl;    // 39
  i32 ioptrd;    // 40
  i32 ioptwg;    // 41
  i32 card16;    // 42: card 16 value 1, kept and used nowhere
  i32 iupvwl;    // 43
  i32 iradbc;    // 44
  i32 lup1;      // 45
  i32 lup2;      // 46
  i32 iupvbc;    // 47
  i32 ilagbc;    // 48
  i32 iordst;    // 49
  i32 iordwl;    // 50
  i32 nonlin;    // 51: free-surface shape iteration switch
  i32 ityyfs;    // 52: >= 1 smooth and update the old surface; < 0 the plot-file update
  i32 itolfs;    // 53: scaling of the free-surface tolerance
  i32 nfiltpxx;  // 54: filter passes of the free-surface smoothing
  i32 isnktr;    // 55: sink-and-trim switch: 0 fixed, >= 1 solved, < 0 waterlines only
  i32 itolst;    // 56: scaling of the sink and trim tolerances
  i32 card21;    // 57: card 21 value 3, kept and used nowhere
  i32 isailf;    // 58: sail-force option
  i32 ihtykl;    // 59: hinge type of the keel hinge line
  i32 ihtyrd;    // 60: hinge type of the rudder hinge line
  i32 ihtyfr;    // 61: hinge type of the forward-rudder hinge line
  i32 nwperm;    // 62: end of the permanent layout of the work array
  i32 nwwake;    // 63: end of the wake arrays above it
  i32 nwbase;    // 64: last word below the scratch area; moved by the main program only
  i32 nwtop;     // 65: top of the running routine's scratch
  i32 nwmax;     // 66: high-water mark, printed at the end
  i32 iside;     // 67: current side of a per-side loop
  i32 iterg;     // 68: suffix number of .gNN and .pNN
  i32 iterf;     // 69: pass counter of the .fm file
  i32 itert;     // 70: suffix of the newest plot file of the case
  i32 iterd;     // 71: suffix of .dNN and .lNN
  i32 iterz;     // 72: suffix of .zNN
  i32 itern;     // 73: suffix of .nNN
  i32 iterx;     // 74: suffix of .xNN
  i32 iterv;     // 75: suffix of .vNN
  i32 ikwbxle;   // 76: station pair on the keel wake baseline read by the bulb baseline
  i32 ikwbxte;   // 77
  i32 ikwbfrle;  // 78: forward-rudder stations on the keel wake baseline
  i32 ikwbfrte;  // 79
  i32 ikwbklle;  // 80: keel stations on the keel wake baseline
  i32 ikwbklte;  // 81
  i32 ikwbrdle;  // 82: rudder stations on the keel wake baseline
  i32 ikwbrdte;  // 83
  i32 ibwbfst;   // 84: first station of the bulb wake baseline
  i32 ibwblst;   // 85: last station of the bulb wake baseline
  i32 ibwbfrle;  // 86: forward-rudder stations on the bulb wake baseline
  i32 ibwbfrte;  // 87
  i32 ibwbklle;  // 88: keel stations on the bulb wake baseline
  i32 ibwbklte;  // 89
  i32 ibwbrdle;  // 90: rudder stations on the bulb wake baseline
  i32 ibwbrdte;  // 91
  Small<i32, 2> iwwfst;   // 92, 93: first bulb-wake station of the wing wake per side
  Small<i32, 2> iwwlst;   // 94, 95: last station of the wing wake per side
  i32 iiblkl;             // 96: bulb database i nearest the keel leading edge
  i32 iiblkt;             // 97: the same for the trailing edge
  i32 ibklle;             // 98: paneled-bulb i where the keel junction starts
  i32 ibklte;             // 99: and where it ends
  Small<i32, 2> iiblwle;  // 100, 101: bulb database i of the wing leading edge per side
  Small<i32, 2> iiblwte;  // 102, 103: the same for the wing trailing edge
  Small<i32, 2> jiblu;    // 104, 105: bulb database j between upper and lower halves
  Small<i32, 2> ibwgle;   // 106, 107: paneled-bulb i where the wing root starts
  Small<i32, 2> ibwgte;   // 108, 109: and where it ends
  i32 iblwg;              // 110: 1 when both a bulb and a wing exist
  // 111-142: solver network numbers, 0 for an absent network: surf starboard,
  // surf port, hull port, hull starboard, forward rudder, keel, rudder, bulb
  // (4: starboard top, starboard bottom, port bottom, port top), bulb base
  // (4, same order), wing port, wing starboard, forward-rudder wake and its
  // outboard wake, keel wake and its outboard wake, rudder wake, bulb wakes
  // (4), bulb-base wakes (4), wing wake port, wing wake starboard.
  Small<i32, 32> netnum;
  i32 jcfhl;     // 143: skin-friction law of the hull
  i32 jcfkl;     // 144: of the keel
  i32 jcfbl;     // 145: of the bulb
  i32 jcfbase;   // 146: of the bulb base, used nowhere
  i32 jcfrd;     // 147: of the rudder
  i32 jcffr;     // 148: of the forward rudder
  i32 jcfwg;     // 149: of the wing
  i32 jffhl;     // 150: form-factor law of the hull
  i32 jffkl;     // 151
  i32 jffbl;     // 152
  i32 jffbase;   // 153: used nowhere
  i32 jffrd;     // 154
  i32 jfffr;     // 155
  i32 jffwg;     // 156
  i32 iforce;    // 157: force flag of the pass
  i32 iterac;    // 158: outer iteration number
  i32 ihlmsh;    // 159: hull mesh mode, always 0
  i32 nwetfs;    // 160: wet corner points of the full-scale yacht deck
  i32 nwetms;    // 161: of the model-scale yacht deck
  i32 nwettr;    // 162: of the transom
};

static_assert(sizeof(IConst) == 4 * 162);
TORNEV_SLOT(IConst, nside, 1);
TORNEV_SLOT(IConst, nsides, 2);
TORNEV_SLOT(IConst, ifsxlb, 3);
TORNEV_SLOT(IConst, leak, 4);
TORNEV_SLOT(IConst, ivisc, 5);
TORNEV_SLOT(IConst, ibutfs, 6);
TORNEV_SLOT(IConst, iwetrd, 7);
TORNEV_SLOT(IConst, itmode, 8);
TORNEV_SLOT(IConst, ikeepg, 9);
TORNEV_SLOT(IConst, ifm, 10);
TORNEV_SLOT(IConst, itec, 11);
TORNEV_SLOT(IConst, icpout, 12);
TORNEV_SLOT(IConst, icpdb1, 13);
TORNEV_SLOT(IConst, icpdb2, 14);
TORNEV_SLOT(IConst, icpscn, 15);
TORNEV_SLOT(IConst, iscn, 16);
TORNEV_SLOT(IConst, ioldfs, 17);
TORNEV_SLOT(IConst, ird1, 18);
TORNEV_SLOT(IConst, ird2, 19);
TORNEV_SLOT(IConst, lsol, 20);
TORNEV_SLOT(IConst, card15, 32);
TORNEV_SLOT(IConst, iwkshd, 36);
TORNEV_SLOT(IConst, iwkjmp, 37);
TORNEV_SLOT(IConst, ioptfr, 38);
TORNEV_SLOT(IConst, ioptkl, 39);
TORNEV_SLOT(IConst, ioptrd, 40);
TORNEV_SLOT(IConst, ioptwg, 41);
TORNEV_SLOT(IConst, card16, 42);
TORNEV_SLOT(IConst, iupvwl, 43);
TORNEV_SLOT(IConst, iradbc, 44);
TORNEV_SLOT(IConst, lup1, 45);
TORNEV_SLOT(IConst, lup2, 46);
TORNEV_SLOT(IConst, iupvbc, 47);
TORNEV_SLOT(IConst, ilagbc, 48);
TORNEV_SLOT(IConst, iordst, 49);
TORNEV_SLOT(IConst, iordwl, 50);
TORNEV_SLOT(IConst, nonlin, 51);
TORNEV_SLOT(IConst, ityyfs, 52);
TORNEV_SLOT(IConst, itolfs, 53);
TORNEV_SLOT(IConst, nfiltpxx, 54);
TORNEV_SLOT(IConst, isnktr, 55);
TORNEV_SLOT(IConst, itolst, 56);
TORNEV_SLOT(IConst, card21, 57);
TORNEV_SLOT(IConst, isailf, 58);
TORNEV_SLOT(IConst, ihtykl, 59);
TORNEV_SLOT(IConst, ihtyrd, 60);
TORNEV_SLOT(IConst, ihtyfr, 61);
TORNEV_SLOT(IConst, nwperm, 62);
TORNEV_SLOT(IConst, nwwake, 63);
TORNEV_SLOT(IConst, nwbase, 64);
TORNEV_SLOT(IConst, nwtop, 65);
TORNEV_SLOT(IConst, nwmax, 66);
TORNEV_SLOT(IConst, iside, 67);
TORNEV_SLOT(IConst, iterg, 68);
TORNEV_SLOT(IConst, iterf, 69);
TORNEV_SLOT(IConst, itert, 70);
TORNEV_SLOT(IConst, iterd, 71);
TORNEV_SLOT(IConst, iterz, 72);
TORNEV_SLOT(IConst, itern, 73);
TORNEV_SLOT(IConst, iterx, 74);
TORNEV_SLOT(IConst, iterv, 75);
TORNEV_SLOT(IConst, ikwbxle, 76);
TORNEV_SLOT(IConst, ikwbxte, 77);
TORNEV_SLOT(IConst, ikwbfrle, 78);
TORNEV_SLOT(IConst, ikwbfrte, 79);
TORNEV_SLOT(IConst, ikwbklle, 80);
TORNEV_SLOT(IConst, ikwbklte, 81);
TORNEV_SLOT(IConst, ikwbrdle, 82);
TORNEV_SLOT(IConst, ikwbrdte, 83);
TORNEV_SLOT(IConst, ibwbfst, 84);
TORNEV_SLOT(IConst, ibwblst, 85);
TORNEV_SLOT(IConst, ibwbfrle, 86);
TORNEV_SLOT(IConst, ibwbfrte, 87);
TORNEV_SLOT(IConst, ibwbklle, 88);
TORNEV_SLOT(IConst, ibwbklte, 89);
TORNEV_SLOT(IConst, ibwbrdle, 90);
TORNEV_SLOT(IConst, ibwbrdte, 91);
TORNEV_SLOT(IConst, iwwfst, 92);
TORNEV_SLOT(IConst, iwwlst, 94);
TORNEV_SLOT(IConst, iiblkl, 96);
TORNEV_SLOT(IConst, iiblkt, 97);
TORNEV_SLOT(IConst, ibklle, 98);
TORNEV_SLOT(IConst, ibklte, 99);
TORNEV_SLOT(IConst, iiblwle, 100);
TORNEV_SLOT(IConst, iiblwte, 102);
TORNEV_SLOT(IConst, jiblu, 104);
TORNEV_SLOT(IConst, ibwgle, 106);
TORNEV_SLOT(IConst, ibwgte, 108);
TORNEV_SLOT(IConst, iblwg, 110);
TORNEV_SLOT(IConst, jcfhl, 143);
TORNEV_SLOT(IConst, jcfkl, 144);
TORNEV_SLOT(IConst, jcfbl, 145);
TORNEV_SLOT(IConst, jcfbase, 146);
TORNEV_SLOT(IConst, jcfrd, 147);
TORNEV_SLOT(IConst, jcffr, 148);
TORNEV_SLOT(IConst, jcfwg, 149);
TORNEV_SLOT(IConst, jffhl, 150);
TORNEV_SLOT(IConst, jffkl, 151);
TORNEV_SLOT(IConst, jffbl, 152);
TORNEV_SLOT(IConst, jffbase, 153);
TORNEV_SLOT(IConst, jffrd, 154);
TORNEV_SLOT(IConst, jfffr, 155);
TORNEV_SLOT(IConst, jffwg, 156);
TORNEV_SLOT(IConst, iforce, 157);
TORNEV_SLOT(IConst, iterac, 158);
TORNEV_SLOT(IConst, ihlmsh, 159);
TORNEV_SLOT(IConst, nwetfs, 160);
TORNEV_SLOT(IConst, nwetms, 161);
TORNEV_SLOT(IConst, nwettr, 162);

}  // namespace tornev
