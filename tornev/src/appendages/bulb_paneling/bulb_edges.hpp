// The lines of bulbedge: the database's column table, the top lines'
// stations, and the one placer that puts stations given in normalised arc
// length onto a database column, as every lengthwise line of the bulb grid
// is built.
#pragma once

#include <span>

#include "appendages/bulb_paneling/bulb_paneling.hpp"

namespace tornev::bulbpanel::edges {

inline std::span<float> first(const shared::View1<float>& v, int n) { return {v.data(), static_cast<std::size_t>(n)}; }

class Lines {
 public:
  Lines(State& t, shared::ConstGrid db, const BulbGrid& g, const EdgeWork& w);
  Step run();

 private:
  // dsibl by its entry number 1 .. 12.
  float dsibl(int entry) const;
  // Database column j into the line buffers; its normalised arc length.
  std::span<float> column(int j);
  // The stations i1 .. i1 + n - 1 of row `row` of a side at the targets
  // (normalised arc length along column j, whose parameter is arc): the
  // fractional index r of each, the point between the database points
  // int(r) and int(r) + 1 (r limited to 1 .. iibl - 1 for the cell, not
  // for the weight), u = r and v = j.
  void place(std::span<const float> arc, int j, int side, int row, int i1, std::span<const float> targets);
  void copy_row(int from_side, int from_row, int to_side, int to_row);
  std::span<float> ttop(int k, int i1, int n) const;
  void blended(int k);

  void top_lines();
  void mid_lines();
  // With a wing: side k's mid rows on the two sides of the slit, fitted
  // to the root (bulbedge_wing.cpp). False after the case failed.
  Step wing_root(int k);
  void bottom_line();
  void section_lines();

  State& t_;
  shared::ConstGrid db_;
  const BulbGrid& g_;
  const EdgeWork& w_;
  int iibl_, jibl_, iobl_, jobl_, top_rows_ = 0;
  shared::Small<int, 2> jtop_, jmid_, jmid2_, jfar_;  // per side k
  int jbot_ = 0;
};

}  // namespace tornev::bulbpanel::edges
