// The steps of setting a foil onto the hull and canting it that the
// placement along the hinge line and the cant share: the hinge frame, the
// iteration that finds the turn and the shift, the cut with the hull mesh,
// and the bulb and wing carried with the keel.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "floating/placement/foils.hpp"
#include "floating/placement/frame.hpp"
#include "outcome.hpp"
#include "state.hpp"

namespace tornev::placement {

// The hinge line as read with dzee added to both z values, its second end
// replaced by a line 0.1 L straight down when it is shorter than 1e-6 L
// (the warning names `routine`).
Line hinge_line(State& t, const Appendage& f, float dzee, std::string_view routine);

// The two-line message of the placement and the cant, "(/,a,/,a)".
void placement_message(State& t, std::string_view first, const std::string& second);

// The outcome of the placement along the hinge line: the turn and the shift
// of the last pass, the root edges it left, the hinge line and its frame,
// and the passes it took. `step` is done once the foil is placed, failed
// after a failure's message.
struct HingePlacement {
  Step step = Step::failed;
  int passes = 0;
  float dalp = 0, dzee = 0;
  V3 le, te;
  Line hinge;
  Frame frame;
};

// The passes of the damped Newton iteration: the foil placed from its
// database as read, trimmed at the hull, its root edges brought onto the
// hull's centre row.
HingePlacement iterate_on_hinge(State& t, const Appendage& f, int idebug);

// The cut of the trimmed foil with the hull mesh into its cut line and
// counts; failed, with the routine's message after the cut's own, when the
// cut fails.
[[nodiscard]] Step cut_with_hull(State& t, const Appendage& f, std::string_view routine);

// A point of the bulb or the wing as read taken where the keel was put.
using Transform = std::function<V3(V3)>;

// Every point of `from`, sections outermost, through `move` into `to`.
void place_points(shared::ConstGrid from, const shared::Grid& to, const Transform& move);

// The bulb and the wing placed with the keel: their points through the
// transform, their panel geometry (the seam rows between patches set to
// 0) and their halves; `announce` prints the line of each.
void follow_keel(State& t, const Transform& move, bool announce);

}  // namespace tornev::placement
