// The sink-and-trim equilibrium over its evaluation at a trial attitude:
// the Newton iteration, the crew balance and the relaxed final step call
// the evaluation as a function, so that they run as well over an evaluator
// of known response as over the placement, cut and loads of the boat.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "outcome.hpp"
#include "state.hpp"

namespace tornev::equilibrium {

// What an evaluation is for: the nominal one of a cycle, one of the four
// trial attitudes of a Newton step, or the final one at the result.
enum class Trial { nominal, step, final };

// The loads at the sink and trim set in the real table: the static set, the
// viscous set and the sail set summed there; failed when the hull's
// waterline cut failed there or a routine could not build or integrate its
// part (each said why).
using Evaluate = std::function<Step(State& t, std::string_view label, Trial kind)>;

// The evaluation of the preprocessor: the saved free surface put back (when
// there is one), every network placed and cut at the attitude, the static
// and viscous loads (their table at the final evaluation), and a sail model
// computed from the other loads when the sail option asks for one.
// builders: failed when the free-surface edges or an integration of the
// loads failed the case, left as it was otherwise.
[[nodiscard]] Step evaluate_attitude(State& t, std::string_view label, Trial kind, std::int32_t ipofs,
                                     std::int32_t ipnfs, Step& builders);

// The solve: converged when the equilibrium lies within the tolerances of
// the attitude at entry, open when the attitude was updated, failed when
// the case failed (a failed cut, a singular system, no convergence, a trim
// beyond its bound, a crew balance that does not settle, no displacement or
// boat length to scale the residuals).
[[nodiscard]] Outcome solve_sink_trim(State& t, const Evaluate& evaluate);

// The limits of the crew balance: passes of one crew move, and the
// smallest cosine of the trim at which a move of the crew along x still
// moves its weight's lever.
inline constexpr int kCrewPasses = 100;
inline constexpr float kCrewArm = 1.0e-3f;

}  // namespace tornev::equilibrium
