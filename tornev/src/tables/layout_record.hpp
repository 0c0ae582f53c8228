// What the work-array layout keeps of its own beyond the pointers and the
// size table: the counts it sized arrays from that stand nowhere else once
// the size table has moved on (the wrap-around counts as read, the wave line,
// the span counts of the Trefftz-plane and wake arrays), and the length of
// the junction block for the overflow report.
#pragma once

#include <cstdint>

namespace tornev {

struct LayoutRecord {
  // Database counts as the size cards gave them, in the direction that wraps
  // around a section or girth; the hull's with its 2*jfrext extension lines.
  std::int32_t hull_girth = 0;  // F: hull j
  std::int32_t keel_section = 0;   // keel i
  std::int32_t bulb_girth = 0;     // bulb j
  std::int32_t rudder_section = 0;  // rudder i
  std::int32_t frud_section = 0;    // forward-rudder i
  std::int32_t wing_span = 0;       // wing j

  // Points per side of the wave line that stands in for a free surface.
  std::int32_t iwave = 0;

  // Span counts of the deck that the Trefftz-plane arrays (jofr, jokl, jord
  // words each) and the foil wake networks (ikwbmx times the largest of
  // them) were laid out for. A case may lower them, never raise them.
  std::int32_t jofr = 0, jokl = 0, jord = 0;
  std::int32_t jspan = 0;  // max(jokl, jofr, jord)

  // Words of the foil-root junction block.
  std::int64_t junction_words = 0;
};

}  // namespace tornev
