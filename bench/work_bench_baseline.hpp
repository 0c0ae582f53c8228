// The loops of work_bench.cpp on arrays of their own, compiled with the
// usual type-based alias assumptions.
#pragma once

#include "shared/array.hpp"

void sweep_baseline(shared::View2<float> x, int ni, int nj);
void copy_baseline(shared::View1<const float> from, shared::View1<float> to, int iofs, int jofs);
