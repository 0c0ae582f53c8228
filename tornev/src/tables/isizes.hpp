// The size table: network sizes as read from the database files (ii, ji),
// as paneled (io, jo) and their deck copies (...in), the array bounds of the
// work-array layout (id...) and counts that the builders leave (n...). 93
// four-byte slots, all 0 at start; the number beside each name is its slot.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tables/slots.hpp"

namespace tornev {

struct ISizes {
  std::int32_t iofs, jofs;          // 1, 2: free-surface grid points
  std::int32_t iofsin, jofsin;      // 3, 4: deck copies
  std::int32_t iihl, jihl;          // 5, 6: hull database points
  std::int32_t iohl, johl;          // 7, 8: hull grid points (j per side)
  std::int32_t iohlin, johlin;      // 9, 10
  std::int32_t jfrbrd;              // 11: hull freeboard j-line of the database
  std::int32_t jfrext;              // 12: j-lines added on each side for freeboard
  std::int32_t idcuts;              // 13: bound of the waterline-cut arrays per side
  Small<std::int32_t, 2> ncuts;     // 14, 15: waterline cut points per side
  std::int32_t idhtrm;              // 16: bound of the cut-hull boundary arrays
  Small<std::int32_t, 16> nhtrm;    // 17-32: counts of the cut-hull boundary arrays
  std::int32_t iikl, jikl;          // 33, 34: keel database points
  std::int32_t iokl, jokl;          // 35, 36: keel grid points
  std::int32_t ioklin, joklin;      // 37, 38
  std::int32_t idkcut;              // 39: bound of the keel-hull intersection arrays
  Small<std::int32_t, 2> nkcut;     // 40, 41: keel-hull intersection points per side
  std::int32_t iibl, jibl;          // 42, 43: bulb database points
  std::int32_t iobl, jobl;          // 44, 45: bulb grid points
  std::int32_t ioblin, joblin;      // 46, 47
  Small<std::int32_t, 3> iobls;     // 48-50: points of the three i-segments of the bulb
  Small<std::int32_t, 2> jobls;     // 51, 52: points of the two j-segments
  std::int32_t iibb, jibb;          // 53, 54: bulb-base database points (always 0)
  std::int32_t iobb, jobb;          // 55, 56: bulb-base grid points
  std::int32_t iobbin, jobbin;      // 57, 58
  std::int32_t iird, jird;          // 59, 60: rudder database points
  std::int32_t iord, jord;          // 61, 62: rudder grid points
  std::int32_t iordin, jordin;      // 63, 64
  std::int32_t idrcut;              // 65: bound of the rudder-hull intersection arrays
  Small<std::int32_t, 2> nrcut;     // 66, 67
  std::int32_t iifr, jifr;          // 68, 69: forward-rudder database points
  std::int32_t iofr, jofr;          // 70, 71: forward-rudder grid points
  std::int32_t iofrin, jofrin;      // 72, 73
  std::int32_t idfcut;              // 74: bound of the forward-rudder-hull intersection arrays
  Small<std::int32_t, 2> nfcut;     // 75, 76
  std::int32_t iiwg, jiwg;          // 77, 78: wing database points
  std::int32_t iowg, jowg;          // 79, 80: wing grid points (i around both faces)
  std::int32_t iowgin, jowgin;      // 81, 82
  std::int32_t nkwb;                // 83: keel wake baseline points in use
  std::int32_t ikwbmx;              // 84: bound of the wake-baseline arrays
  std::int32_t jofrklrd;            // 85: span columns of the foil wake networks
  std::int32_t nkwbup, nkwbdn;      // 86, 87: baseline points under and behind the hull
  std::int32_t nbwb;                // 88: bulb wake baseline points in use
  std::int32_t ibwbmx;              // 89: bound of the bulb wake baseline arrays
  std::int32_t nwgwk;               // 90: streamwise rows of the wing wakes
  std::int32_t iohlfs, johlfs;      // 91, 92: combined hull and free-surface mesh
  std::int32_t ijfshlmx;            // 93: bound of the combined centreplane boundary arrays
};

static_assert(sizeof(ISizes) == 4 * 93);
TORNEV_SLOT(ISizes, iofs, 1);
TORNEV_SLOT(ISizes, jofs, 2);
TORNEV_SLOT(ISizes, iofsin, 3);
TORNEV_SLOT(ISizes, jofsin, 4);
TORNEV_SLOT(ISizes, iihl, 5);
TORNEV_SLOT(ISizes, jihl, 6);
TORNEV_SLOT(ISizes, iohl, 7);
TORNEV_SLOT(ISizes, johl, 8);
TORNEV_SLOT(ISizes, iohlin, 9);
TORNEV_SLOT(ISizes, johlin, 10);
TORNEV_SLOT(ISizes, jfrbrd, 11);
TORNEV_SLOT(ISizes, jfrext, 12);
TORNEV_SLOT(ISizes, idcuts, 13);
TORNEV_SLOT(ISizes, ncuts, 14);
TORNEV_SLOT(ISizes, idhtrm, 16);
TORNEV_SLOT(ISizes, nhtrm, 17);
TORNEV_SLOT(ISizes, iikl, 33);
TORNEV_SLOT(ISizes, jikl, 34);
TORNEV_SLOT(ISizes, iokl, 35);
TORNEV_SLOT(ISizes, jokl, 36);
TORNEV_SLOT(ISizes, ioklin, 37);
TORNEV_SLOT(ISizes, joklin, 38);
TORNEV_SLOT(ISizes, idkcut, 39);
TORNEV_SLOT(ISizes, nkcut, 40);
TORNEV_SLOT(ISizes, iibl, 42);
TORNEV_SLOT(ISizes, jibl, 43);
TORNEV_SLOT(ISizes, iobl, 44);
TORNEV_SLOT(ISizes, jobl, 45);
TORNEV_SLOT(ISizes, ioblin, 46);
TORNEV_SLOT(ISizes, joblin, 47);
TORNEV_SLOT(ISizes, iobls, 48);
TORNEV_SLOT(ISizes, jobls, 51);
TORNEV_SLOT(ISizes, iibb, 53);
TORNEV_SLOT(ISizes, jibb, 54);
TORNEV_SLOT(ISizes, iobb, 55);
TORNEV_SLOT(ISizes, jobb, 56);
TORNEV_SLOT(ISizes, iobbin, 57);
TORNEV_SLOT(ISizes, jobbin, 58);
TORNEV_SLOT(ISizes, iird, 59);
TORNEV_SLOT(ISizes, jird, 60);
TORNEV_SLOT(ISizes, iord, 61);
TORNEV_SLOT(ISizes, jord, 62);
TORNEV_SLOT(ISizes, iordin, 63);
TORNEV_SLOT(ISizes, jordin, 64);
TORNEV_SLOT(ISizes, idrcut, 65);
TORNEV_SLOT(ISizes, nrcut, 66);
TORNEV_SLOT(ISizes, iifr, 68);
TORNEV_SLOT(ISizes, jifr, 69);
TORNEV_SLOT(ISizes, iofr, 70);
TORNEV_SLOT(ISizes, jofr, 71);
TORNEV_SLOT(ISizes, iofrin, 72);
TORNEV_SLOT(ISizes, jofrin, 73);
TORNEV_SLOT(ISizes, idfcut, 74);
TORNEV_SLOT(ISizes, nfcut, 75);
TORNEV_SLOT(ISizes, iiwg, 77);
TORNEV_SLOT(ISizes, jiwg, 78);
TORNEV_SLOT(ISizes, iowg, 79);
TORNEV_SLOT(ISizes, jowg, 80);
TORNEV_SLOT(ISizes, iowgin, 81);
TORNEV_SLOT(ISizes, jowgin, 82);
TORNEV_SLOT(ISizes, nkwb, 83);
TORNEV_SLOT(ISizes, ikwbmx, 84);
TORNEV_SLOT(ISizes, jofrklrd, 85);
TORNEV_SLOT(ISizes, nkwbup, 86);
TORNEV_SLOT(ISizes, nkwbdn, 87);
TORNEV_SLOT(ISizes, nbwb, 88);
TORNEV_SLOT(ISizes, ibwbmx, 89);
TORNEV_SLOT(ISizes, nwgwk, 90);
TORNEV_SLOT(ISizes, iohlfs, 91);
TORNEV_SLOT(ISizes, johlfs, 92);
TORNEV_SLOT(ISizes, ijfshlmx, 93);

// A paneled size and its deck copy.
struct SizeCopy {
  std::int32_t ISizes::*size;
  std::int32_t ISizes::*copy;
};

// The sixteen paneled sizes with their deck copies, in the order of the
// table: free surface, hull, keel, bulb, bulb base, rudder, forward rudder,
// wing.
inline constexpr SizeCopy kDeckSizes[16] = {
    {&ISizes::iofs, &ISizes::iofsin}, {&ISizes::jofs, &ISizes::jofsin},
    {&ISizes::iohl, &ISizes::iohlin}, {&ISizes::johl, &ISizes::johlin},
    {&ISizes::iokl, &ISizes::ioklin}, {&ISizes::jokl, &ISizes::joklin},
    {&ISizes::iobl, &ISizes::ioblin}, {&ISizes::jobl, &ISizes::joblin},
    {&ISizes::iobb, &ISizes::iobbin}, {&ISizes::jobb, &ISizes::jobbin},
    {&ISizes::iord, &ISizes::iordin}, {&ISizes::jord, &ISizes::jordin},
    {&ISizes::iofr, &ISizes::iofrin}, {&ISizes::jofr, &ISizes::jofrin},
    {&ISizes::iowg, &ISizes::iowgin}, {&ISizes::jowg, &ISizes::jowgin},
};

}  // namespace tornev
