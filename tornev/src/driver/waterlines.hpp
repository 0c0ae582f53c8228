// One evaluation of a reference waterline, for the waterline sequence.
#pragma once

#include <cstdint>

#include "state.hpp"

namespace tornev {

enum class Waterline { design, measurement, sailing };

struct WaterlineSettings {
  Waterline kind;
  WaterlineRecord& record;  // slots 1 to 4 hold its weight and centre
  std::int32_t icrew;       // the crew option of the solve
  bool adjust_x, adjust_z;  // the coordinates the centre loop shifts
};

// The evaluation protocol, the centre loop, the record completed and its
// table printed.
void evaluate_waterline(State& t, const WaterlineSettings& w);

}  // namespace tornev
