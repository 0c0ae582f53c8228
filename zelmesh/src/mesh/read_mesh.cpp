// Reading the input mesh: the header record, the size checks, the network
// arrays, the echo lines and the points.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "mesh/zelmesh.hpp"
#include "shared/coordinates.hpp"
#include "shared/file_start.hpp"
#include "shared/lenchr.hpp"
#include "shared/messages.hpp"
#include "shared/stop.hpp"

namespace zelmesh {

namespace {

// The most points a network may have: beyond 2^24 the point count and the
// surface parameters are no longer exact in single precision, and the
// arrays alone would take a gigabyte.
constexpr std::int64_t kMaxPoints = std::int64_t{1} << 24;

// The longest header record looked for (its fields end in column 80), and
// the room given to each value of the points: the file is read no further
// than the counts need, so that a file that never ends is never read whole.
constexpr std::size_t kLongestHeader = 4096;
constexpr std::size_t kCharactersPerValue = 128;

// The start of the input file. It cannot be opened when it is missing,
// unreadable, a folder, not a regular file (a device, a pipe) or named
// with a NUL byte.
shared::RecordReader read_start(State& s, const std::string& name, std::size_t limit, bool header) {
  shared::FileStart f = shared::read_file_start(name, limit, header);
  if (f.status == shared::FileStart::cannot_open || f.status == shared::FileStart::not_regular)
    stop(s, "error opening input file " + name);
  if (f.status != shared::FileStart::ok) stop(s, "error reading input file " + name);
  return shared::RecordReader(std::move(f.text), name);
}

// A failed read as the run reports it: the end of the file, or a field
// that cannot be read as a number.
[[noreturn]] void read_failure(State& s, const shared::InputError& e, const std::string& name) {
  if (e.kind == shared::InputError::EndOfFile) stop(s, "premature end-of-file reading input file " + name);
  stop(s, "error reading input file " + name);
}

// Refuses sizes the smoothing cannot work with, before anything is
// created: fewer than 3 points in a direction leave no interior point
// (and the settings divide by imax - 1 and jmax - 1), and the product is
// formed in 64 bits and limited.
void check_sizes(State& s, const std::string& name) {
  const mod_zelmesh& m = s.mesh;
  if (m.imax < 3 || m.jmax < 3) {
    shared::stop_with(s.out, "(a,2i5,2a)", "error: mesh size imax,jmax =", m.imax, m.jmax,
                      " below 3 in input file ", name);
  }
  if (std::int64_t{m.imax} * std::int64_t{m.jmax} > kMaxPoints) {
    shared::stop_with(s.out, "(a,2i5,2a)", "error: mesh size imax,jmax =", m.imax, m.jmax,
                      " above 16777216 points in input file ", name);
  }
}

}  // namespace

void read_mesh(State& s) {
  mod_zelmesh& m = s.mesh;
  const std::string name = name_of(m.infil, m.lenin);
  shared::RecordReader header = read_start(s, name, kLongestHeader, true);
  try {
    header.read("(2i5,a,a)", m.imax, m.jmax, m.hdrkeep, m.descr);
  } catch (const shared::InputError& e) {
    read_failure(s, e, name);
  }
  check_sizes(s, name);
  m.lendes = shared::lenchr(m.descr.view());
  create_network_arrays(s);
  s.out.line("reading input file " + name);
  s.out.line("input mesh description = " + std::string(m.descr.view().substr(0, static_cast<std::size_t>(m.lendes))));
  s.out.write("(a,2i5)", "input mesh size imax,jmax = ", m.imax, m.jmax);

  // The points in one free-format read, x, y, z of one point after another.
  // A value the read leaves as it was (the points ended early by a "/", a
  // null value between two commas) stays NaN and is refused below: a
  // network with fewer points than its counts is no network of that size.
  const std::int64_t npts = std::int64_t{m.imax} * m.jmax;
  const auto count = static_cast<std::size_t>(3 * npts);
  shared::RecordReader r = read_start(s, name, kLongestHeader + count * kCharactersPerValue, false);
  r.skip(1);
  std::vector<float> values(count, std::numeric_limits<float>::quiet_NaN());
  try {
    r.read_free(values);
  } catch (const shared::InputError& e) {
    read_failure(s, e, name);
  }
  // "NaN" and "Infinity" read as values but are no coordinates, and neither
  // is a coordinate beyond the solver's bound, where the smoothed network
  // goes: the residuals divide the square of a point's move by the square
  // of a neighbour distance, which at that bound stay far within single
  // precision (beyond about 1e19 they overflow and their quotient is not
  // a number). All are refused as values that cannot be read.
  for (float v : values)
    if (!(std::fabs(v) <= shared::kMaxCoordinate)) stop(s, "error reading input file " + name);
  std::size_t k = 0;
  for (int j = 1; j <= m.jmax; ++j)
    for (int i = 1; i <= m.imax; ++i) {
      m.xdb(i, j) = values[k++];
      m.ydb(i, j) = values[k++];
      m.zdb(i, j) = values[k++];
    }
}

}  // namespace zelmesh
