// The sail-force tables: what the sail-force file holds, read once per run
// and kept to the end. All 0 at start; members outside the layout of the
// model that was read keep their 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

#include "shared/array.hpp"
#include "tables/slots.hpp"

namespace tornev {

inline constexpr int nsailm = 2001;  // rows of the speed table
inline constexpr int nhtbmx = 11;    // rows of the heel table of model 4
inline constexpr int nspdmx = 61;    // speed rows of a block of the model-4 grid
inline constexpr int nyawmx = 11;    // yaw blocks per heel group
inline constexpr int nhlmx = 11;     // heel groups

// The columns of the speed table.
enum SpeedColumn : int {
  kColSpeed = 1,    // boat speed
  kColMoment = 2,   // model 1: moment term
  kColPitch = 3,    // models 3 and 5: pitching moment
  kColVertical = 4, // models 3 and 5: vertical force
  kColHeel = 5,     // model 5: heel, yaw, rudder angle and keel angle of the row
  kColYaw = 6,
  kColRudder = 7,
  kColKeel = 8,
};

// The quantities of the model-4 grid.
enum GridQuantity : int {
  kGridSpeed = 1,
  kGridHeel = 2,
  kGridYaw = 3,
  kGridRudder = 4,
  kGridKeel = 5,
  kGridSide = 6,   // side force
  kGridDrive = 7,  // drive force
};

struct Sails {
  Small<float, 3> sailhd;  // the first data record of models 1, 3 and 5 (kept, not used)
  float cisail;            // model 1: coefficient of the squared effective yaw
  float cysail;            // model 1: coefficient of the effective yaw
  shared::Array<float, 2> spdtab;  // (nsailm, 8): rows 1..nsail, columns SpeedColumn
  float ckeel;             // model 1: factor of the keel deflection in the effective yaw
  float crudr;             // model 1: factor of the rudder deflection
  std::int32_t nsail;
  std::int32_t nhtab;
  shared::Array<float, 2> htab;  // (nhtbmx, 4): heel, -, y of the centre of effort, -
  Small<float, 3> clin;    // model 4: side-force deflection coefficients (2 rudder, 3 keel)
  Small<float, 6> cquad;   // model 4: drive-force deflection coefficients
  std::int32_t nup;        // speed rows of the first block
  std::int32_t nspd;       // speed rows of every other block
  std::int32_t nyaw;
  std::int32_t nheel;
  shared::Array<float, 4> sgrid;  // (nspdmx, nyawmx, nhlmx, 7): speed row, yaw block, heel group, GridQuantity

  Sails() : sailhd{}, cisail(0), cysail(0), ckeel(0), crudr(0), nsail(0), nhtab(0), clin{}, cquad{}, nup(0),
            nspd(0), nyaw(0), nheel(0) {
    if (!spdtab.allocate(nsailm, 8) || !htab.allocate(nhtbmx, 4) || !sgrid.allocate(nspdmx, nyawmx, nhlmx, 7))
      throw std::bad_alloc();
  }
};

}  // namespace tornev
