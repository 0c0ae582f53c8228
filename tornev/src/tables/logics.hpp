// The flag table: which components and wakes exist and which foils lie in
// line. 23 flags, all false at start; the number beside each name is its
// slot.
#pragma once

#include <cstddef>

#include "tables/slots.hpp"

namespace tornev {

struct Logics {
  bool lsurf;   // 1: a free-surface network exists
  bool lhull;   // 2: a hull network exists (type hull or hwak)
  bool lhwak;   // 3: the hull was given as hwak (a hull with its own wake)
  bool tran;    // 4: the hull has a transom
  bool dryt;    // 5: the transom runs dry
  bool lkeel;   // 6: a keel network exists
  bool lbulb;   // 7: bulb flag in use
  bool lbase;   // 8: the bulb has a base network
  bool lrudr;   // 9: a rudder network exists
  bool lfrud;   // 10: a forward-rudder network exists
  bool lbulbi;  // 11: a bulb network was given in the deck
  bool lhlwk;   // 12: hull wake exists
  bool lklwk;   // 13: keel wake exists
  bool lblwk;   // 14: bulb wakes exist
  bool lrdwk;   // 15: rudder wake exists
  bool lfrwk;   // 16: forward-rudder wake exists
  bool lwing;   // 17: a wing network exists
  bool lwgwk;   // 18: wing wakes exist
  bool lfrkl;   // 19: forward rudder in line with keel or bulb
  bool lfrrd;   // 20: forward rudder in line with rudder
  bool lklrd;   // 21: keel or bulb in line with rudder
  bool lfrklb;  // 22: lfrkl with a bulb
  bool lklrdb;  // 23: lklrd with a bulb
};

static_assert(sizeof(Logics) == 23);
TORNEV_FLAG(Logics, lsurf, 1);
TORNEV_FLAG(Logics, lhull, 2);
TORNEV_FLAG(Logics, lhwak, 3);
TORNEV_FLAG(Logics, tran, 4);
TORNEV_FLAG(Logics, dryt, 5);
TORNEV_FLAG(Logics, lkeel, 6);
TORNEV_FLAG(Logics, lbulb, 7);
TORNEV_FLAG(Logics, lbase, 8);
TORNEV_FLAG(Logics, lrudr, 9);
TORNEV_FLAG(Logics, lfrud, 10);
TORNEV_FLAG(Logics, lbulbi, 11);
TORNEV_FLAG(Logics, lhlwk, 12);
TORNEV_FLAG(Logics, lklwk, 13);
TORNEV_FLAG(Logics, lblwk, 14);
TORNEV_FLAG(Logics, lrdwk, 15);
TORNEV_FLAG(Logics, lfrwk, 16);
TORNEV_FLAG(Logics, lwing, 17);
TORNEV_FLAG(Logics, lwgwk, 18);
TORNEV_FLAG(Logics, lfrkl, 19);
TORNEV_FLAG(Logics, lfrrd, 20);
TORNEV_FLAG(Logics, lklrd, 21);
TORNEV_FLAG(Logics, lfrklb, 22);
TORNEV_FLAG(Logics, lklrdb, 23);

}  // namespace tornev
