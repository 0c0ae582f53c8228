// A foil canted about its cant line, the root chord at which the placement
// left it on the hull: the placed shape rebuilt from the database as read
// (the placement's shift and turn), turned by the cant angle, trimmed at
// the hull and cut with the hull mesh again; the hinge line in use turns
// with it, the bulb and the wing turn with the keel, and the centre of
// gravity of every waterline moves with the turned weights.
#include <cmath>
#include <string>

#include "phases.hpp"
#include "floating/placement/placement.hpp"
#include "floating/placement/trim.hpp"
#include "shared/records.hpp"
#include "shared/timers.hpp"

namespace tornev::placement {

namespace {

Step fail(State& t, const std::string& text) { return case_failed(t.out, "(/,a,/,a)", " error in canter:", text); }

// The frame of the cant line from the root leading edge to the trailing
// edge, its corner search centred on the chord's middle; none after the
// failure's message.
std::optional<Frame> cant_frame(State& t, const Appendage& f) {
  const FoilPlacement& r = t.rcants.*f.placement;
  const float xlboat = t.rconst.xlboat;
  const V3 le{r.xle, r.yle, r.zle}, te{r.xte, r.yte, r.zte};
  const V3 d0 = te - le;
  const float len = length(d0);
  const std::string name(f.word);
  if (len < 1.0e-6f * xlboat) {
    static_cast<void>(fail(t, " zero cant line length for " + name + " cant line"));
    return std::nullopt;
  }
  const V3 c{d0.x / len, d0.y / len, d0.z / len};
  std::optional<Frame> frame = axes({le, te, c, 1.0f, c}, mean(le, te), xlboat);
  if (!frame) static_cast<void>(fail(t, " cannot determine cant line axes for " + name + " cant line"));
  return frame;
}

// The centres of gravity of the waterlines moved by a weight turned from
// g to g2.
void move_centres(State& t, const Weight& w, V3 g2) {
  for (WaterlineRecord* rec : {&t.rwght.dwlchr, &t.rwght.mwlchr, &t.rwght.swlchr}) {
    if (!(rec->disp > 0.0f)) continue;
    rec->xcgcan += w.wght * (g2.x - w.xwght) / rec->disp;
    rec->ycgcan += w.wght * (g2.y - w.ywght) / rec->disp;
    rec->zcgcan += w.wght * (g2.z - w.zwght) / rec->disp;
  }
}

}  // namespace

}  // namespace tornev::placement

namespace tornev {

Step canter(State& t, std::string_view foil, int idebug) {
  using namespace placement;
  const float start = shared::timers();
  const Appendage& f = foil_named(foil);
  const std::string name(f.word);
  const FoilPlacement& rec = t.rcants.*f.placement;

  const Line hinge = hinge_line(t, f, rec.dzee, "canter");
  const std::optional<Frame> hframe = axes(hinge, hinge.start, t.rconst.xlboat);
  if (!hframe) return fail(t, " cannot determine hinge line axes for " + name + " hinge line");
  const std::optional<Frame> cframe = cant_frame(t, f);
  if (!cframe) return Step::failed;
  const float dalp = rec.dalp, dzee = rec.dzee, cant = rec.cant;
  const auto canted = [&](V3 p) { return turn(*cframe, p, cant); };
  const auto moved = [&](V3 p) { return canted(turn(*hframe, {p.x, p.y, p.z + dzee}, dalp)); };

  const FoilArrays a = foil_arrays(t, f);
  place_points(a.read, a.placed, moved);
  if (trimfl(t, f.word, idebug) == Step::failed) {
    // Upright the root met the hull: the cant has turned it off.
    std::string angle = shared::fmt("(f10.5)", cant).substr(0, 10);
    angle = angle.substr(angle.find_first_not_of(' '));
    if (cant != 0.0f)
      placement_message(t, " error in canter:",
                        " " + name + " canted " + angle +
                            " degrees about its root chord no longer meets the hull; a smaller cant (NETWORK " + name +
                            " line value 5) keeps its root on the hull");
    return Step::failed;
  }

  const V3 t1 = canted(hinge.start), t2 = canted(hinge.end);
  t.rconst.*f.hinge = {t1.x, t1.y, t1.z, t2.x, t2.y, t2.z};
  if (cut_with_hull(t, f, "canter") == Step::failed) return Step::failed;
  shared::netnrm(a.placed, a.placed_panels, &t.out.stream());
  const bool keel = &f == &kKeelFoil;
  if (keel) follow_keel(t, moved, false);

  const auto turned = [&](const Weight& w) { move_centres(t, w, canted({w.xwght, w.ywght, w.zwght})); };
  turned(t.rwght.*f.weight);
  if (keel && t.logics.lbulb) turned(t.rwght.bulb);
  if (keel && t.logics.lwing) turned(t.rwght.wing);

  const float end = shared::timers();
  t.out.write("(a,f12.7)", "canter: " + name + " cant angle = ", cant);
  if (keel && t.logics.lbulb) t.out.write("(a,f12.7)", "canter: bulb cant angle = ", cant);
  if (keel && t.logics.lwing) t.out.write("(a,f12.7)", "canter: wing cant angle = ", cant);
  t.out.line();
  t.out.write("(a,f12.7)", " canter run time = ", end - start);
  t.out.line();
  return Step::done;
}

}  // namespace tornev
