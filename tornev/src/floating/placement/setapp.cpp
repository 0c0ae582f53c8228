// A foil set onto the hull along its hinge line: turned about the line by
// dalp and shifted across by dzee until the leading and trailing edges of
// its root, trimmed at the hull surface, lie on the hull's centre row. A
// damped Newton iteration finds the pair; the placed foil is then cut with
// the hull mesh, its panel geometry computed, and for the keel the bulb
// and the wing follow.
#include <array>
#include <cmath>
#include <span>
#include <string>

#include "phases.hpp"
#include "floating/placement/placement.hpp"
#include "floating/placement/trim.hpp"
#include "shared/intrp.hpp"
#include "shared/messages.hpp"
#include "shared/timers.hpp"

namespace tornev::placement {

namespace {

constexpr int kPassLimit = 100;

Step fail(State& t, const std::string& text) { return case_failed(t.out, "(/,a,/,a)", " error in setapp:", text); }

// z of the hull's centre row at x, extended beyond its ends.
float centre_row_z(State& t, float x) {
  const shared::Grid hull = hull_database(t);
  const int jc = (hull.jmax + 1) / 2;
  const std::size_t n = static_cast<std::size_t>(hull.imax);
  const std::array<float, 1> at{x};
  std::array<float, 1> y{}, z{};
  shared::intrp2(std::span<const float>(hull.x.at(1, jc), n), std::span<const float>(hull.y.at(1, jc), n),
                 std::span<const float>(hull.z.at(1, jc), n), at, y, z);
  return z[0];
}

// A point as read where the placement puts it: shifted across by dzee,
// then turned about the hinge line by dalp.
Transform moved_by(const HingePlacement& r) {
  return [&r](V3 p) { return turn(r.frame, {p.x, p.y, p.z + r.dzee}, r.dalp); };
}

// One pass: the frame of the hinge line, the foil placed from its database
// as read and trimmed, and the Newton step from its root edges. Failed
// after a failure; `step` holds the Newton step of the pass.
struct NewtonStep {
  float ddalp = 0, ddzee = 0, chord = 0;
};

Step pass(State& t, const Appendage& f, int idebug, HingePlacement& r, NewtonStep& step) {
  const float pi = std::acos(-1.0f);
  const std::string name(f.word);
  r.hinge = hinge_line(t, f, r.dzee, "setapp");
  const std::optional<Frame> frame = axes(r.hinge, r.hinge.start, t.rconst.xlboat);
  if (!frame) return fail(t, " cannot determine hinge line axes for " + name + " hinge line");
  r.frame = *frame;

  FoilArrays a = foil_arrays(t, f);
  place_points(a.read, a.placed, moved_by(r));
  if (trimfl(t, f.word, idebug) == Step::failed) return Step::failed;

  const shared::Grid& db = a.placed;
  r.le = {db.x(a.m, 1), db.y(a.m, 1), db.z(a.m, 1)};
  r.te = mean({db.x(1, 1), db.y(1, 1), db.z(1, 1)}, {db.x(a.ii, 1), db.y(a.ii, 1), db.z(a.ii, 1)});
  const float zleh = centre_row_z(t, r.le.x), zteh = centre_row_z(t, r.te.x);

  const V3 d = r.te - r.le;
  const V3& h = r.hinge.h;
  step.chord = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // A turn by delta moves a point's z by delta (h x r)_z; the step is
  // singular when the hinge's plan-view direction is that of the chord.
  const float den = d.y * h.x - d.x * h.y;
  if (!(std::fabs(den) > 1.0e-6f * step.chord))
    return fail(t, " singular placement step for " + name + ": its hinge line and root chord are parallel in plan view");
  const float delta = ((zteh - zleh) - d.z) / den;
  step.ddzee = 0.5f * (zteh + zleh) - 0.5f * (r.te.z + r.le.z) -
               delta * ((0.5f * (r.te.y + r.le.y) - r.hinge.start.y) * h.x -
                        (0.5f * (r.te.x + r.le.x) - r.hinge.start.x) * h.y);
  step.ddalp = delta * 180.0f / pi;
  return Step::done;
}

}  // namespace

HingePlacement iterate_on_hinge(State& t, const Appendage& f, int idebug) {
  const float pi = std::acos(-1.0f);
  HingePlacement r;
  for (;;) {
    ++r.passes;
    NewtonStep step;
    if (pass(t, f, idebug, r, step) == Step::failed) return r;
    if (r.passes >= kPassLimit) {
      r.step = fail(t, " could not determine final location for " + std::string(f.word));
      return r;
    }
    if (std::fabs(step.ddalp * pi / 180.0f) <= 1.0e-6f && std::fabs(step.ddzee) / step.chord <= 1.0e-6f) {
      r.step = Step::done;
      return r;
    }
    r.dzee = r.dzee + 0.5f * step.ddzee;
    r.dalp = r.dalp + 0.5f * step.ddalp;
  }
}

}  // namespace tornev::placement

namespace tornev {

Step setapp(State& t, std::string_view foil, int idebug) {
  using namespace placement;
  const float start = shared::timers();
  const Appendage& f = foil_named(foil);
  const HingePlacement r = iterate_on_hinge(t, f, idebug);
  if (r.step == Step::failed) return Step::failed;

  const std::string name(f.word);
  t.out.write("(a,f12.7)", "setapp: final " + name + " dalp=", r.dalp);
  t.out.write("(a,f12.7)", "setapp: final " + name + " dzee=", r.dzee);
  t.out.line();
  FoilPlacement& placed = t.rcants.*f.placement;
  placed = {r.le.x, r.le.y, r.le.z, r.te.x, r.te.y, r.te.z, r.dalp, r.dzee, placed.cant};
  t.rconst.*f.hinge = {r.hinge.start.x, r.hinge.start.y, r.hinge.start.z,
                       r.hinge.end.x,   r.hinge.end.y,   r.hinge.end.z};

  if (cut_with_hull(t, f, "setapp") == Step::failed) return Step::failed;
  const FoilArrays a = foil_arrays(t, f);
  shared::netnrm(a.placed, a.placed_panels, &t.out.stream());
  if (&f == &kKeelFoil)
    follow_keel(t, moved_by(r), true);

  shared::run_time(t.out, "setapp", start);
  t.out.line();
  return Step::done;
}

}  // namespace tornev
