// Result output of the solver: the corner values of the body networks, the
// plot file and the off-body scan. The declarations below are shared by the
// routines of this folder and by their tests.
#pragma once

#include "state.hpp"

namespace vaskor::output {

// Corner estimates of the six quantities of the final solution, each
// extrapolated from one panel alone: (nsing, 4), the corner second.
struct CornerEstimates {
  R2 dbx, sgx, uux, vux, wux, pux;

  // Allocates all six; throws std::bad_alloc when the memory cannot be had.
  void allocate(int nsing);
};

// Whether the velocity neighbour across side s of body panel k can be
// followed: a body panel and a matching side 1 to 4 (an image neighbour,
// with its negative side, included).
bool has_neighbour(const State& s, int k, int side);

// Warns once for every side whose neighbour entry points outside the body
// panels or to a side outside 1 to 4; such a side counts as a free edge.
void check_neighbours(State& s);

// First stage of the corner values: every quantity extrapolated from each
// panel centre to each of its four corners.
void extrapolate_corners(State& s, CornerEstimates& e);

// Second stage: the estimates of the panels around every grid point
// combined into dbc, sgc, uuc, vuc, wuc and puc of mod_post.
void average_corners(State& s, const CornerEstimates& e);

struct Velocity {
  float u = 0, v = 0, w = 0;
};

// Velocity at the field point (x, y, z) in units of the onset speed: the
// onset flow plus everything the body panels (with their corner strengths)
// and the wakes induce, images included.
Velocity xyzuvw(State& s, float x, float y, float z);

}  // namespace vaskor::output
