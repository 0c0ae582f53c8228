// The sizing scan of the solver input: a first pass over the cards and the
// network geometry that counts everything the arrays are sized by, before
// anything is allocated.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <string>

#include "input/input.hpp"
#include "phases.hpp"
#include "shared/timers.hpp"
#include "shared/messages.hpp"

namespace vaskor {

void input0(State& s) {
  const float t0 = shared::timers();
  input::read_case_cards(s, input::Pass::Scan);
  input::read_network_table(s, input::Pass::Scan);
  input::read_user_lists(s, input::Pass::Scan);
  input::read_edge_section(s, input::Pass::Scan);
  shared::run_time(s.out, "input0", t0);
}

namespace {

// The block sizes of cards 11a and 12a must be positive and cover the body
// panels exactly, and a positive block count cannot exceed them.
void check_blocking(State& s) {
  auto& m = s.matrix;
  const int nsing = s.nets.nsing;
  for (int i = 1; i <= 2; ++i) {
    const std::string card = i == 1 ? "11" : "12";
    if (m.nblok(i) < 0 && m.jblmin(i) <= 0)
      input::input_error(s, "ingeo0",
                         " the block sizes of card " + card + "a must be positive; one is " +
                             std::to_string(m.jblmin(i)));
    if (m.nblok(i) < 0 && m.jblsum(i) != nsing)
      input::input_error(s, "ingeo0",
                         " the block sizes of card " + card + "a add up to " +
                             std::to_string(m.jblsum(i)) + ", not to nsing = " +
                             std::to_string(nsing));
    if (m.nblok(i) > nsing)
      input::input_error(s, "ingeo0",
                         " nblok of card " + card + " = " + std::to_string(m.nblok(i)) +
                             " exceeds the number of body panels nsing = " +
                             std::to_string(nsing));
  }
}

// The largest coordinate magnitude of a grid point. The panel geometry, the
// influence coefficients and the velocity at a point form squares and
// cubes of distances, and the stencil weights products of several; with
// every coordinate within this bound they stay within single precision,
// and a real case lies far within it in any unit.
constexpr float kMaxCoordinate = 1.0e6f;

// Refuses a grid point of network n that is not finite or lies beyond the
// coordinate bound; row holds the x, y, z of the points of row j.
void check_points(State& s, int n, int j, const R1& row) {
  static const char* const kAxes[3] = {"x", "y", "z"};
  for (std::int64_t v = 1; v <= row.size(); ++v) {
    const float c = row(v);
    if (std::abs(c) <= kMaxCoordinate) continue;
    std::string line = shared::fmt("(a,i5,a,i5,a,i5,3a,1pe13.5,a)", " network", n, " point i=",
                                   static_cast<int>((v - 1) / 3 + 1), " j=", j, ": ",
                                   kAxes[(v - 1) % 3], " =", c,
                                   "; a coordinate must be a finite number of magnitude at most 1.0E+06");
    line.pop_back();
    input::input_error(s, "ingeo0", line);
  }
}

}  // namespace

void ingeo0(State& s) {
  auto& nets = s.nets;
  const float t0 = shared::timers();
  s.in.skip();
  I1 panels;
  panels.allocate(nets.nnet);
  s.bc.mxcolw = 0;
  std::int64_t total = 0;
  for (int n = 1; n <= nets.nnet; ++n) {
    int ni = 0, nj = 0;
    shared::FixedString<60> name;
    s.in.read("(2i5,10x,a60)", ni, nj, name);
    if (ni < 2 || nj < 2)
      input::input_error(s, "ingeo0",
                         " network " + std::to_string(n) + " has " + std::to_string(ni) + " by " +
                             std::to_string(nj) +
                             " grid points; a network needs at least 2 along i and along j");
    R1 row;
    row.allocate(3 * static_cast<std::int64_t>(ni));
    for (int j = 1; j <= nj; ++j) {
      s.in.read_free(std::span<float>(row.data(), static_cast<std::size_t>(row.size())));
      check_points(s, n, j, row);
    }
    const int nrow = ni - 1, ncol = nj - 1;
    total += static_cast<std::int64_t>(nrow) * ncol;
    if (total > std::numeric_limits<std::int32_t>::max())
      input::input_error(s, "ingeo0", " too many panels: more than 2147483647 in all");
    panels(n) = nrow * ncol;
    if (n > nets.nfsf + nets.ncfg) s.bc.mxcolw = std::max(s.bc.mxcolw, ncol);
  }
  input::set_ranges(s, panels);
  check_blocking(s);
  input::check_freesurface(s);
  shared::run_time(s.out, "ingeo0", t0);
}

}  // namespace vaskor
