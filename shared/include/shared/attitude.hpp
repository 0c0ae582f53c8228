// Placing points in the floating attitude of an evaluation, and the panel
// centroids, normals and areas of a network.
#pragma once

#include <ostream>

#include "shared/grid.hpp"

namespace shared {

// The attitude of the current evaluation and the reference point it turns
// about (the preprocessor takes them from its real constant table).
struct Attitude {
  float heel = 0;  // degrees; turns (y, z) about the line parallel to x through the point
  float trim = 0;  // degrees; turns (x, y) about the line parallel to z through it
  float sink = 0;  // added to y (positive down)
  float xrp = 0, yrp = 0, zrp = 0;
};

// y and z of every point turned by the heel about (yrp, zrp): a positive
// heel raises the points at larger z than the reference point.
void heels(const Attitude& a, Grid g);
// x and y of every point turned by the trim about (xrp, yrp): a positive
// trim lowers the points aft of the reference point.
void trims(const Attitude& a, Grid g);
// y of every point lowered by the sink.
void sinks(const Attitude& a, Grid g);

// One point (a grid of one point) through the same transforms.
void heels(const Attitude& a, float& y, float& z);
void trims(const Attitude& a, float& x, float& y);
void sinks(const Attitude& a, float& y);

// Panel arrays of a network: one value per panel, panel (i, j) between the
// points (i, j) and (i + 1, j + 1), leading dimension idim - 1.
struct PanelArrays {
  View2<float> xc, yc, zc;  // centroid
  View2<float> xn, yn, zn;  // unit normal along a x b (a across i, b across j)
  View2<float> area;
};

// Centroid, unit normal and area of every panel of the grid. A panel whose
// area is 0 or not a number gets a zero normal and area and, when warn is
// given, the line "warning in netnrm: area fails for panel i,j=" with i
// and j in five columns each on that stream.
void netnrm(ConstGrid g, const PanelArrays& p, std::ostream* warn = nullptr);

}  // namespace shared
