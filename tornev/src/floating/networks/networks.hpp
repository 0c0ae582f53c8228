// The steps of the network reading: one database network file, the hull's
// freeboard extension, the bulb junction indices, the closing of degenerate
// edges and the hull search database.
#pragma once

#include <cstdint>
#include <string>

#include "floating/networks/network_file.hpp"
#include "shared/attitude.hpp"
#include "shared/grid.hpp"
#include "state.hpp"

namespace tornev {

// Reads the file into the first points of the grid's arrays, whose extents
// bound the counts (a count beyond them stops the run); returns the counts
// and leaves the description of record 1.
NetworkCounts netinp(State& t, const std::string& path, shared::FixedString<60>& description, shared::Grid g);

// Continues every i-line of the hull database beyond both ends of its girth
// by ne j-lines up to a common height. On entry the network as read fills
// columns 1 to g.jmax - 2*ne; s holds ne + 1 words of scratch.
void hextnd(State& t, shared::Grid g, int ne, shared::View1<float> s);

// The bulb stations and lines where the keel tip and the wing roots meet
// the bulb, into iconst; the grid of an absent keel or wing is not read.
void bulbsp(State& t, shared::ConstGrid bulb, shared::ConstGrid keel, shared::ConstGrid wing);

// Stops the run, naming the network file, the point and its distance, when
// a point of the keel's tip section or of a wing's root section does not
// lie on the bulb's surface within a quarter of the nearest bulb panel's
// shorter side.
void require_junctions_on_bulb(State& t, shared::ConstGrid bulb, shared::ConstGrid keel, shared::ConstGrid wing);

// Makes the point pairs of the single-line edges of every database
// coincide, reporting each pair it moves.
void closer(State& t);

// The hull search database: the arrays that loadh1 fills.
struct HullSearch {
  shared::Grid points;                 // the database, its bow line closed
  shared::View2<float> snx, sny, snz;  // unit normal at every point
  shared::View2<float> dsn;            // the mean edge length, at every point
  // i and j of the panel across the i-min, i-max, j-min and j-max sides
  // of each panel; 0 and 0 where there is none.
  shared::View2<std::int32_t> imni, imnj, imxi, imxj, jmni, jmnj, jmxi, jmxj;
  shared::PanelArrays panels;          // centroids, unit normals and areas
};
// The arrays of the hull database group for points of leading dimension
// idim and jdim columns, ni by nj in use.
HullSearch hull_search(State& t, int idim, int jdim, int ni, int nj);
void loadh1(State& t, const HullSearch& h);

}  // namespace tornev
