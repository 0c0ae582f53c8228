// The character table: case name, deck file names and folders, scratch
// folder, path scratch, title, network names and the pass suffix. Every
// value is blank-padded to its length; the number beside each name is its
// slot (1 to 21 of 256 characters, then the title, the network names and
// the suffix).
#pragma once

#include <cstddef>

#include "tables/slots.hpp"

namespace tornev {

// The length of every name, folder and path slot.
inline constexpr int kNameLength = 256;

using Text = shared::FixedString<kNameLength>;
using Name60 = shared::FixedString<60>;

struct CharVs {
  Text casnam;            // 1: case name; "dwl", "mwl" or "swl" during the waterlines
  Text salfil;            // 2: sail-force file
  Text netdir;            // 3: network folder
  Text outdir;            // 4: case folder
  Text rstdir;            // 5: restart folder ("none" or blank: none)
  Text rstnam;            // 6: restart name of the case line
  Text unused7;           // 7: used nowhere
  Small<Text, 8> netfil;  // 8-15: database files of surf, hull, keel, bulb, base, rudr, frud, wing
  Small<Text, 4> rdpath;  // 16-19: path lines after cards 12 (two), 13 and 14; used nowhere
  Text tmpdir;            // 20: scratch folder
  Text pathnm;            // 21: scratch for paths and file names
  Name60 ctitle;          // after 21: title of the run
  Small<Name60, 8> netnam;           // next: network names in the netfil order
  shared::FixedString<2> sufnn;      // last: two-digit pass suffix
};

static_assert(sizeof(CharVs) == 21 * kNameLength + 60 + 8 * 60 + 2);
static_assert(offsetof(CharVs, casnam) == 0 * kNameLength);
static_assert(offsetof(CharVs, salfil) == 1 * kNameLength);
static_assert(offsetof(CharVs, netdir) == 2 * kNameLength);
static_assert(offsetof(CharVs, outdir) == 3 * kNameLength);
static_assert(offsetof(CharVs, rstdir) == 4 * kNameLength);
static_assert(offsetof(CharVs, rstnam) == 5 * kNameLength);
static_assert(offsetof(CharVs, netfil) == 7 * kNameLength);
static_assert(offsetof(CharVs, rdpath) == 15 * kNameLength);
static_assert(offsetof(CharVs, tmpdir) == 19 * kNameLength);
static_assert(offsetof(CharVs, pathnm) == 20 * kNameLength);
static_assert(offsetof(CharVs, ctitle) == 21 * kNameLength);
static_assert(offsetof(CharVs, netnam) == 21 * kNameLength + 60);
static_assert(offsetof(CharVs, sufnn) == 21 * kNameLength + 60 + 8 * 60);

// The netfil and netnam entries of each type.
enum NetType : int { kSurf = 1, kHull, kKeel, kBulb, kBase, kRudr, kFrud, kWing };

}  // namespace tornev
