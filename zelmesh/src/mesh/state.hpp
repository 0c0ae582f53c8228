// The mesh utility's state: the module with the network, the two file
// names and every array of the smoothing, and the streams of the run.
// Arrays are declared in their creation order.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

#include "shared/array.hpp"
#include "shared/records.hpp"

namespace zelmesh {

using R1 = shared::Array<float, 1>;
using R2 = shared::Array<float, 2>;

struct mod_zelmesh {
  shared::FixedString<1024> infil;   // input mesh file name as typed
  shared::FixedString<1024> outfil;  // output mesh file name as typed
  shared::FixedString<60> descr;     // network description: header columns 21 to 80
  shared::FixedString<10> hdrkeep;   // header columns 11 to 20 (a hull's freeboard row count), carried over
  int lenin = 0, lenout = 0, lendes = 0;  // lengths without trailing blanks
  int imax = 0, jmax = 0;                 // network size, never changed after the header
  int nmax = 0;                           // max(imax, jmax): extent of the scratch vectors

  R2 xdb, ydb, zdb;  // the network as read: the surface every point stays on
  R2 x, y, z;        // the working grid, written out
  R2 u, v;           // surface parameters of the working points
  R2 phib, psib;     // base control functions
  R2 phi, psi;       // control functions of the current iteration
  R2 sss, phis, psis, angles, deltas, dasks;  // (imax, 2): edges j = 1 and j = jmax
  R2 ttt, phit, psit, anglet, deltat, daskt;  // (jmax, 2): edges i = 1 and i = imax
  R1 xxi, yxi, zxi, xet, yet, zet;            // (nmax): scratch of angdel and pqcalc
};

struct State {
  State(std::istream& input, std::ostream& output) : in(input), out(output) {}
  std::istream& in;    // the two typed names
  shared::Printer out;  // prompts, echo, table and messages
  mod_zelmesh mesh;
  std::string fail_allocation_of;  // tests: the array whose creation is to fail
};

}  // namespace zelmesh
