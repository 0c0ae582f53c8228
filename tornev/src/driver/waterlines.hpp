// One evaluation of a reference waterline, for the waterline sequence.
#pragma once

#include <cstdint>

#include "place.hpp"
#include "state.hpp"

namespace tornev {

enum class WaterlineKind { design, measurement, sailing };

struct WaterlineSettings {
  WaterlineKind kind;
  WaterlineRecord& record;  // slots 1 to 4 hold its weight and centre
  std::int32_t icrew;       // the crew option of the solve
  bool adjust_x, adjust_z;  // the coordinates the centre loop shifts
};

// The horizontal shift (ax, 0, az) of the centre of gravity c that puts it
// above the centre of buoyancy, found in passes from the static set, each
// from the moments the last shift left (p0: c placed in the attitude of the
// solve; d: the placed shift; rx, rz: the moments it adds). With nothing to
// balance no pass is needed; a moment that the vertical force cannot
// balance within a million boat lengths, and passes that do not settle
// within kCentrePasses, stop the run with a message.
struct CentreShift {
  float ax = 0, az = 0;
  Vec3 d;
  float rx = 0, rz = 0;
};
inline constexpr int kCentrePasses = 100;
CentreShift centre_shift(State& t, const WaterlineSettings& w, Vec3 c, Vec3 p0);

// The evaluation protocol, the centre loop, the record completed and its
// table printed.
void evaluate_waterline(State& t, const WaterlineSettings& w);

}  // namespace tornev
