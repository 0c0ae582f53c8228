// The sink and trim at which the boat floats in equilibrium of vertical
// force and pitching moment under its weight and every load: a Newton
// iteration on the two residuals with central differences of full
// evaluations for its derivatives, the crew moved to hold an imposed trim
// or toward level trim, then a relaxed and limited step from the attitude
// at entry.
#include "floating/equilibrium/freeto.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "place.hpp"
#include "floating/equilibrium/loads.hpp"
#include "phases.hpp"
#include "floating/sails/sails.hpp"
#include "shared/records.hpp"

namespace tornev::equilibrium {

namespace {

constexpr int kSteps = 20;             // Newton steps at most
constexpr float kResidual = 5e-6f;     // of the two dimensionless residuals
constexpr float kCrewResidual = 5e-7f; // of the crew moment against L W
constexpr float kTrimBound = 37.5f;    // degrees

struct Residuals {
  float ry = 0, rm = 0;
};

// The solve's working values (names of the Newton step: sigma = sink / L,
// theta = trim in radians).
class Solve {
 public:
  Solve(State& t, const Evaluate& evaluate) : t_(t), evaluate_(evaluate) {}

  Outcome run() {
    auto& c = t_.iconst;
    const RConst& r = t_.rconst;
    if (c.isnktr > 0 && sails::SailOption(c.isailf).asks_file_model())
      sailfm(t_, 2);
    else
      t_.rconst.sl = {};
    set_up();
    // Without a hull nothing floats: the attitude stays as given, after
    // one evaluation as in the fixed mode.
    solved_ = c.isnktr != 0 && t_.logics.lhull;
    if (!solved_) {
      if (evaluate(s0_, t0_, "-nom", Trial::nominal) == Step::failed) return Outcome::failed;
      sink_and_trim(": fixed sink and trim = ");
      return Outcome::open;
    }
    if (!(r.disp > 0.0f && r.xlboat > 0.0f)) {
      t_.out.write("(2a)", name_, ": error in freeto, displacement and boat length must be positive");
      return Outcome::failed;
    }
    for (;;) {
      if (evaluate(s_, tr_, "-nom", Trial::nominal) == Step::failed) return Outcome::failed;
      if (crew_after_nominal(true) == Step::failed) return Outcome::failed;
      const Residuals res = residuals(mc_);
      if (converged(res)) return final_step();
      if (newton_step(res) == Step::failed) return Outcome::failed;
    }
  }

 private:
  void set_up() {
    const RConst& r = t_.rconst;
    name_ = std::string(t_.case_name());
    l_ = r.xlboat;
    w_ = r.disp;
    const float pi = std::acos(-1.0f);
    h_ = 0.001f * l_;
    k_ = 0.0005f * 180.0f / pi;
    fn_ = r.uboat / std::sqrt(r.grav * l_);
    const float tol = std::fabs(r.tolsnk);
    switch (t_.iconst.itolst) {
      case 1:
        ts_ = tol * l_;
        break;
      case 2:
        ts_ = fn_ <= 0.0099f ? tol * l_ : tol * l_ * 0.5f * (fn_ * fn_);
        break;
      default:
        ts_ = tol;
        break;
    }
    tt_ = std::fabs(r.toltrm);
    const float th = std::tanh(fn_);
    const float damping = t_.iconst.nsides == 1 ? th * th * th * th : th * th;
    ws_ = std::fabs(r.omegas) / (std::fabs(r.omgfns) * damping + 1.0f);
    wt_ = std::fabs(r.omegat) / (std::fabs(r.omgfnt) * damping + 1.0f);
    ls_ = 10.0f * h_;
    lt_ = 10.0f * k_;
    s0_ = s_ = r.sink;
    t0_ = tr_ = r.trim;
    p0_ = {t_.rwght.xcrew, t_.rwght.ycrew, t_.rwght.zcrew};
  }

  // The sink with the decimals of printed lengths and the trim with five.
  void sink_and_trim(std::string_view text) {
    const int d = std::clamp(t_.lforms.ndlen, 0, 6);
    const std::string format = "(2a,f10." + std::to_string(d) + ",f10.5)";
    t_.out.write(format, name_, text, t_.rconst.sink, t_.rconst.trim);
  }

  // The label of a trial attitude: the case name, "-iterst-", the cycle
  // number and the suffix. A case name too long for the label is cut, the
  // suffix kept.
  std::string label(std::string_view suffix, Trial kind) const {
    const int number = kind == Trial::step ? iterst_ : iterst_ + 1;
    const std::size_t room = static_cast<std::size_t>(kNameLength) - std::string_view("-iterst-").size() - 2 -
                             suffix.size();
    std::string s = shared::fmt("(a,i2.2,a)", std::string(std::string_view(name_).substr(0, room)) + "-iterst-",
                                number, suffix);
    s.pop_back();  // the record's line end
    return s;
  }

  // The loads at (s, t); failed when the case failed there.
  Step evaluate(float s, float trim, std::string_view suffix, Trial kind) {
    t_.rconst.sink = s;
    t_.rconst.trim = trim;
    if (kind == Trial::nominal && solved_) sink_and_trim(": sink and trim = ");
    return evaluate_(t_, label(suffix, kind), kind);
  }

  float vertical() const {
    const RConst& r = t_.rconst;
    return r.sl.cfy + r.st.cfy + r.cf.cfy + r.dy.cfy;
  }
  float pitch() const {
    const RConst& r = t_.rconst;
    return r.sl.cmz + r.st.cmz + r.cf.cmz + r.dy.cmz;
  }
  Residuals residuals(float mc) const { return {vertical() / w_ + 1.0f, (pitch() + mc) / (l_ * w_)}; }

  Vec3 crew() const { return {t_.rwght.xcrew, t_.rwght.ycrew, t_.rwght.zcrew}; }

  // The crew moved along x until its weight, placed at the current
  // attitude, has the moment m about pr. A trim at which a move along x
  // hardly moves the crew's lever, and passes that do not settle, fail
  // with a message.
  Step move_crew(float m, const Vec3& pr) {
    const float wcrew = t_.rwght.wcrew;
    float& xcrew = t_.rwght.xcrew;
    const float pi = std::acos(-1.0f);
    if (!(std::fabs(std::cos(t_.rconst.trim * pi / 180.0f)) >= kCrewArm)) {
      t_.out.write("(2a)", name_, ": error ... sink and trim crew arm is singular");
      return Step::failed;
    }
    xcrew = m / wcrew + p0_.x;
    for (int pass = 1; pass <= kCrewPasses; ++pass) {
      const float r = m - (placed(t_, crew()).x - pr.x) * wcrew;
      if (std::fabs(r / (l_ * w_)) <= kCrewResidual) return Step::done;
      xcrew = xcrew + r / wcrew;
    }
    t_.out.write("(2a)", name_, ": error in freeto, crew position unconverged");
    t_.out.write("(a,i5)", "     iterst=", iterst_);
    return Step::failed;
  }

  void clamp_crew() {
    auto& w = t_.rwght;
    w.xcrew = std::min(std::max(w.xcrew, w.crewmn), w.crewmx);
  }

  // The crew moment after a nominal (or the final) evaluation, with the
  // crew moved where the crew option asks. place_reference: the reference
  // point is placed anew at this attitude.
  Step crew_after_nominal(bool place_reference) {
    if (place_reference) pr_ = placed(t_, p0_);
    const float wcrew = t_.rwght.wcrew;
    const bool counts = std::fabs(wcrew) > 1e-6f;
    const float m = -pitch();
    if (t_.iwght.icrew < 0) {
      if (!counts) {
        mc_ = m;
        return Step::done;
      }
      if (move_crew(m, pr_) == Step::failed) return Step::failed;
    } else {
      if (!counts) {
        mc_ = 0.0f;
        return Step::done;
      }
      if (move_crew(m, pr_) == Step::failed) return Step::failed;
      clamp_crew();
    }
    mc_ = (placed(t_, crew()).x - pr_.x) * wcrew;
    return Step::done;
  }

  // Whether the solve has converged, after a nominal evaluation in solved
  // mode: the last Newton step taken, or both residuals within kResidual
  // with the trim at its target (or the crew unable to move it further).
  bool converged(const Residuals& res) const {
    if (final_) return true;
    if (std::fabs(res.ry) >= kResidual || std::fabs(res.rm) >= kResidual) return false;
    const auto& w = t_.rwght;
    // A trim that holds its target exactly has reached it, also under a
    // trim tolerance of 0.
    const auto reached = [this](float off) { return std::fabs(off) < tt_ || off == 0.0f; };
    if (t_.iwght.icrew < 0) return reached(tr_ - t_.rconst.trmfix);
    return !(std::fabs(w.wcrew) > 1e-6f) || reached(tr_) || w.xcrew <= w.crewmn + 1e-6f * l_ ||
           w.xcrew >= w.crewmx - 1e-6f * l_;
  }

  Step singular() {
    t_.out.write("(2a)", name_, ": error ... sink and trim matrix is singular");
    return Step::failed;
  }

  // The Newton step from the four trial attitudes around the iterate:
  // done when the next cycle follows, failed when the case failed.
  Step newton_step(Residuals res) {
    const float pi = std::acos(-1.0f);
    ++iterst_;
    if (iterst_ > kSteps) {
      t_.out.write("(2a)", name_, ": error in freeto, sink and trim unconverged");
      t_.out.write("(a,i5)", "     iterst=", kSteps);
      return Step::failed;
    }
    const float mc0 = mc_;
    Residuals trial[4];
    const struct {
      float ds, dt;
      const char* suffix;
    } at[4] = {{-h_, 0.0f, "-dsink"}, {h_, 0.0f, "+dsink"}, {0.0f, -k_, "-dtrim"}, {0.0f, k_, "+dtrim"}};
    for (int q = 0; q < 4; ++q) {
      if (evaluate(s_ + at[q].ds, tr_ + at[q].dt, at[q].suffix, Trial::step) == Step::failed) return Step::failed;
      trial[q] = residuals(mc0);
    }
    const float by_sink = 2.0f * h_ / l_, by_trim = 2.0f * k_ * pi / 180.0f;
    const float ays = (trial[1].ry - trial[0].ry) / by_sink, ams = (trial[1].rm - trial[0].rm) / by_sink;
    const float ayt = (trial[3].ry - trial[2].ry) / by_trim, amt = (trial[3].rm - trial[2].rm) / by_trim;
    float dsigma = 0.0f, dtheta = 0.0f;
    const auto& w = t_.rwght;
    // The sink steps divide by the vertical force's sink derivative: one
    // that vanishes leaves them without a value.
    const bool no_sink_derivative = !(std::fabs(ays) >= 1e-6f);
    if (t_.iwght.icrew < 0) {
      if (no_sink_derivative) return singular();
      dtheta = -(tr_ - t_.rconst.trmfix) * pi / 180.0f;
      dsigma = -(res.ry + ayt * dtheta) / ays;
    } else {
      if (std::fabs(w.wcrew) > 1e-6f) {
        if (no_sink_derivative) return singular();
        const float rm1 = res.rm - mc0 / (l_ * w_);
        const float theta = -tr_ * pi / 180.0f;
        const float sigma = -(res.ry + ayt * theta) / ays;
        const float target = -(theta * amt + rm1 + sigma * ams) * w_ * l_;
        const Vec3 pr = placed(t_, p0_);
        if (move_crew(target, pr) == Step::failed) return Step::failed;
        clamp_crew();
        res.rm = rm1 + (placed(t_, crew()).x - pr.x) * w.wcrew / (l_ * w_);
      }
      const float d = amt * ays - ayt * ams;
      if (std::fabs(d) < 1e-6f) return singular();
      dsigma = (ayt * res.rm - amt * res.ry) / d;
      dtheta = (ams * res.ry - ays * res.rm) / d;
    }
    if (iterst_ == kSteps && std::fabs(l_ * dsigma) < ts_ && std::fabs(dtheta * 180.0f / pi) < tt_) {
      dsigma = dsigma / 2.0f;
      dtheta = dtheta / 2.0f;
      final_ = true;
      t_.out.write("(2a)", name_, ": notice in freeto, sink and trim not fully converged");
      t_.out.write("(a,i5)", "     iterst=", kSteps);
    }
    s_ = s_ + l_ * dsigma;
    tr_ = tr_ + dtheta * 180.0f / pi;
    if (std::fabs(tr_) > kTrimBound) {
      t_.out.write("(2a,f10.2,a)", name_, ": error in freeto, search trim > ", kTrimBound, " degrees");
      t_.out.write("(a,i5)", "     iterst=", iterst_);
      return Step::failed;
    }
    return Step::done;
  }

  // The relaxed and limited step from the attitude at entry toward the
  // equilibrium, and the evaluation there: converged when the equilibrium
  // lies within the tolerances of the entry attitude.
  Outcome final_step() {
    RConst& r = t_.rconst;
    const float ds = r.sink - s0_, dt = r.trim - t0_;
    const Outcome status = std::fabs(ds) < ts_ && std::fabs(dt) < tt_ ? Outcome::converged : Outcome::open;
    const float pi = std::acos(-1.0f);
    const float w = std::tanh(2.0f * pi * (fn_ * fn_));
    const float sink = s0_ + ws_ * ((1.0f - w) * ds + w * ls_ * std::tanh(ds / ls_));
    const float trim = t0_ + wt_ * ((1.0f - w) * dt + w * lt_ * std::tanh(dt / lt_));
    r.sink = sink;
    r.trim = trim;
    sink_and_trim(": final sink and trim = ");
    if (evaluate(sink, trim, "-final", Trial::final) == Step::failed) return Outcome::failed;
    if (crew_after_nominal(false) == Step::failed) return Outcome::failed;
    if (t_.iwght.icrew < 0) t_.out.write("(2a,e13.5)", name_, ": crew weight x arm = ", mc_);
    if (std::fabs(t_.rwght.wcrew) > 1e-6f) {
      const Vec3 g = placed(t_, {r.xcg, r.ycg, r.zcg});
      t_.out.write("(2a,2e13.5)", name_, ": crew weight , arm = ", t_.rwght.wcrew, placed(t_, crew()).x - g.x);
    }
    return status;
  }

  State& t_;
  const Evaluate& evaluate_;
  std::string name_;
  float l_ = 0, w_ = 0;    // boat length and displacement
  float h_ = 0, k_ = 0;    // the sink and trim steps of the differences
  float fn_ = 0;           // Froude number
  float ts_ = 0, tt_ = 0;  // sink and trim tolerances
  float ws_ = 0, wt_ = 0;  // damped relaxation factors
  float ls_ = 0, lt_ = 0;  // step limits of the final step
  float s0_ = 0, t0_ = 0;  // the attitude at entry
  float s_ = 0, tr_ = 0;   // the Newton iterate
  int iterst_ = 0;
  bool final_ = false;     // the half step of the last Newton step was taken
  bool solved_ = false;    // sink and trim are solved, not held
  Vec3 p0_;              // the crew at entry
  Vec3 pr_;              // p0 placed at the last nominal evaluation
  float mc_ = 0;           // the crew moment of the last nominal evaluation
};

}  // namespace

Outcome solve_sink_trim(State& t, const Evaluate& evaluate) { return Solve(t, evaluate).run(); }

Step evaluate_attitude(State& t, std::string_view label, Trial kind, std::int32_t ipofs, std::int32_t ipnfs,
                       Step& builders) {
  if (t.logics.lsurf) setpfs(t, ipofs, ipnfs);
  const NetworkCut cut = cutnet(t, label);
  if (cut.hull == Step::failed) return Step::failed;
  // A builder or an integration that could not do its part has said why;
  // the loads of this attitude are then not to be had.
  builders = cut.edges;
  if (builders == Step::failed) return Step::failed;
  builders = static_loads(t);
  if (builders == Step::failed) return Step::failed;
  strips(t, kind == Trial::final ? 1 : 0);
  if (sails::SailOption(t.iconst.isailf).asks(2) && (kind != Trial::nominal || t.iconst.isnktr > 0)) sailfm(t, 2);
  return Step::done;
}

}  // namespace tornev::equilibrium

namespace tornev {

SinkTrim freeto(State& t, std::int32_t mpofsv, std::int32_t mpnfsv) {
  Step builders = Step::done;
  const Outcome outcome =
      equilibrium::solve_sink_trim(t, [&](State& s, std::string_view label, equilibrium::Trial kind) {
        return equilibrium::evaluate_attitude(s, label, kind, mpofsv, mpnfsv, builders);
      });
  return {.outcome = outcome, .builders = builders};
}

}  // namespace tornev
