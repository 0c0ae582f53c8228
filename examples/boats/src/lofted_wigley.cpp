/*
 * Lofts a Wigley hull on girth lines and stations of the caller's choosing: two helpers turn the
 * lofting options into depths and x positions, and wigley_network_on makes the network from them.
 */
#include "boats/lofted_wigley.hpp"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace boats {

namespace {

// The depths of the girth lines of one side, from the deck edge to the keel.
std::vector<double> line_depths(const WigleyHull& h, const WigleyLofting& l) {
  std::vector<double> y;
  for (int k = 0; k < l.lines_above; ++k) y.push_back(-h.freeboard * (l.lines_above - k) / l.lines_above);
  // Without a line on the waterline, the first immersed one lies a fraction of an even interval
  // below it: with first_below = 0.5 and four lines below, at draught / 8. The rest divide the
  // remaining depth evenly down to the keel.
  const double first = l.waterline_on_line ? 0.0 : l.first_below * h.draught / l.lines_below;
  for (int k = 0; k <= l.lines_below; ++k) y.push_back(first + (h.draught - first) * k / l.lines_below);
  return y;
}

std::vector<double> stations(const WigleyHull& h, const WigleyLofting& l) {
  std::vector<double> x;
  for (int i = 1; i <= l.stations; ++i) {
    const double u = static_cast<double>(i - 1) / (l.stations - 1);
    const double cosine = 0.5 * (1.0 - std::cos(std::acos(-1.0) * u));
    // Clustering 0 gives uniform stations and 1 full cosine spacing.
    x.push_back(h.length * ((1.0 - l.clustering) * u + l.clustering * cosine));
  }
  return x;
}

}  // namespace

Network lofted_wigley_network(const WigleyHull& h, const WigleyLofting& l) {
  // The negated range test also rejects a NaN.
  if (l.stations < 3 || l.lines_below < 1 || l.lines_above < 1 || !(l.first_below > 0.0 && l.first_below < 1.0))
    throw std::invalid_argument("a lofted Wigley hull needs 3 stations and a girth line above and below the "
                                "waterline, not " + std::to_string(l.stations) + " stations, " +
                                std::to_string(l.lines_above) + " and " + std::to_string(l.lines_below) + " lines");
  return wigley_network_on(h, stations(h, l), line_depths(h, l), "lofted wigley hull");
}

}  // namespace boats
