/*
 * Formats sets of six values as text lines and joins the solver's lines in order.
 */
#include "shared/fm_layout.hpp"

#include "shared/records.hpp"

namespace shared::fm {

std::string set_line(const float v[6]) { return fmt("(1p6e13.5)", v[0], v[1], v[2], v[3], v[4], v[5]); }

// One to three lines result: only totals is written unconditionally.
std::string solver_lines(int ifm, int ivisc, const float viscous[6], const float totals[6], const float waterline[6]) {
  std::string text;
  if (!viscous_by_preprocessor(ivisc)) text += set_line(viscous);
  text += set_line(totals);
  if (waterline_line(ifm)) text += set_line(waterline);
  return text;
}

}  // namespace shared::fm
