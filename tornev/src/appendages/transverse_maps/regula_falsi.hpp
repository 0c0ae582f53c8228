// The bracketed regula falsi of the wake block's one-dimensional solves:
// the wave-decay depth, the bulb search of the inverse maps and the two
// edge searches of radfoils. Each solve brings its own stop test; the
// step, the replacement of an end and the step limit are the same for all.
#pragma once

namespace tornev::maps {

// One end of the bracket, or the last trial: the abscissa p, the value h
// whose root is sought, and a quantity y that the evaluation carries along
// for the failure lines (a map's y at p).
struct FalsiPoint {
  float p = 0, h = 0, y = 0;
};

enum class Falsi {
  found,           // the stop test held at the last trial
  no_sign_change,  // the last trial's value has the sign of both ends
  exhausted,       // the step limit was reached
  failed,          // the evaluation failed (it has reported why)
};

// Every solve ends after this many steps at the latest: a bracket whose
// stop test never holds fails with the solve's own message.
inline constexpr int kFalsiSteps = 200;

// From the ends a and b: the trial p = (pa·hb − pb·ha)/(hb − ha), its value
// by eval(p, h, y) (false: it failed), then done(trial, a, b) ends the
// solve; otherwise the end whose value has the opposite sign to the
// trial's is kept (b is replaced when a's has, else a when b's has). At
// least one step is made. The ends and the last trial stay for the
// caller's failure lines.
template <class Eval, class Done>
Falsi regula_falsi(FalsiPoint& a, FalsiPoint& b, FalsiPoint& trial, Eval&& eval, Done&& done) {
  for (int step = 1; step <= kFalsiSteps; ++step) {
    trial.p = (a.p * b.h - b.p * a.h) / (b.h - a.h);
    if (!eval(trial.p, trial.h, trial.y)) return Falsi::failed;
    if (done(trial, a, b)) return Falsi::found;
    if (a.h * trial.h < 0.0f)
      b = trial;
    else if (b.h * trial.h < 0.0f)
      a = trial;
    else
      return Falsi::no_sign_change;
  }
  return Falsi::exhausted;
}

}  // namespace tornev::maps
