// The hinge-line list (card 17): the two ends of the hinge line of each
// foil that has a hinge number, at the attitude of the data set, and the
// units digit of its hinge type; a record of zeros ends it.
#include <cmath>
#include <string>

#include "solver_files/solver_input/deflected_foils.hpp"
#include "solver_files/solver_input/writer.hpp"

namespace tornev::solver_input {

namespace {

// The solver turns panels about a hinge line only when it is at least this
// long.
constexpr float kShortest = 1.0e-6f;

}  // namespace

void hinges(State& t, const HingeNumbers& numbers) {
  Writer& w = writer(t);
  w.line("xhnge1    yhnge1    zhnge1    xhnge2    yhnge2    zhnge2    ihtype");
  const int d = decimals(t.lforms.ndlen);
  const auto line = [&](const PlacedHinge& p, int type) {
    w.record("17", {F("xhnge1", p.x1, 10, d), F("yhnge1", p.y1, 10, d), F("zhnge1", p.z1, 10, d),
                    F("xhnge2", p.x2, 10, d), F("yhnge2", p.y2, 10, d), F("zhnge2", p.z2, 10, d),
                    I("ihtype", type, 10)});
  };
  const auto foils = deflected_foils(t);
  for (std::size_t f = 0; f < foils.size(); ++f) {
    if (numbers[f] <= 0) continue;
    const DeflectedFoil& foil = foils[f];
    PlacedHinge p = placed_hinge(t, foil.hinge);
    const auto length = [&] {
      const float dx = p.x2 - p.x1, dy = p.y2 - p.y1, dz = p.z2 - p.z1;
      return std::sqrt(dx * dx + dy * dy + dz * dz);
    };
    if (0.001f * t.rconst.xlboat > length()) lowered_end(t, foil.hinge, p);
    if (!(length() >= kShortest))
      return w.fail("the " + std::string(foil.word) + " hinge line has no length at the attitude of the case");
    line(p, foil.type - 10 * (foil.type / 10));
  }
  // The list ends on a line of no hinge: both ends at the origin, type 0.
  line(PlacedHinge{}, 0);
}

}  // namespace tornev::solver_input
