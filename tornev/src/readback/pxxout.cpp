// The free-surface file of the pass, case.pNN: for every point of the
// free-surface networks of the solver input (starboard with i rising, then
// in a two-sided run port with i falling) the grid, the elevation before
// smoothing, the grid moved by the smoothing's change of elevation and the
// smoothed elevation. The solver reads it as its previous free surface, the
// next pass as the developing surface. The file is written under a
// temporary name and replaces an older one only when complete.
#include <cmath>
#include <sstream>
#include <string>

#include "paths.hpp"
#include "phases.hpp"
#include "shared/paths.hpp"
#include "shared/records.hpp"
#include "shared/replaced_file.hpp"
#include "verdicts.hpp"

namespace tornev {

namespace {

// The x and z components, per unit of y, of the direction in which the
// smoothing moves a grid point: the vertical of the boat at its heel and
// trim.
struct Direction {
  float A, B;
};

Direction moved_along(float heel, float trim) {
  const float pi = std::acos(-1.0f);
  const float degree = pi / 180.0f;
  const float theta = degree * trim, phi = degree * heel;
  const float ct = std::cos(theta), st = std::sin(theta), cf = std::cos(phi), sf = std::sin(phi);
  const float X = st / (ct * cf);
  const float c = std::cos(std::atan(X));
  const float u = X * c;
  const float v = 1.0f / (cf * ct * c + st * u);
  return {(ct * u - st * cf * c) * v, sf * c * v};
}

constexpr int kMaxPoints = 999;  // an i3 field of the count line

}  // namespace

Step pxxout(State& t, const SurfaceArrays& now, const SurfaceArrays& previous) {
  const int iofs = t.isizes.iofs, jofs = t.isizes.jofs;
  const std::string name(t.case_name());
  if (iofs > kMaxPoints || jofs > kMaxPoints) {
    t.out.write("(2a,i8,a,i8,a)", name, ": error ... iofs=", iofs, ", jofs=", jofs,
                " points, a .pxx zone holds at most 999 in each direction; no .pxx file written");
    return Step::failed;
  }
  const Direction m = moved_along(t.rconst.heel, t.rconst.trim);
  std::ostringstream text;
  shared::Printer p(text);
  p.write("(3a)", "TITLE = \"", t.charvs.ctitle.trimmed(), "\"");
  p.line("VARIABLES = xsurf, ysurf, zsurf, pnsurf, xsmth, ysmth, zsmth, pnsmth");
  for (int s = 2; s >= 3 - t.iconst.nside; --s) {
    p.line(s == 2 ? "ZONE T=\"free-surface star\"," : "ZONE T=\"free-surface port\",");
    p.write("(a,i3,a,i3)", "I=", iofs, ", J=", jofs);
    for (int j = 1; j <= jofs; ++j)
      for (int k = 1; k <= iofs; ++k) {
        const int i = s == 2 ? k : iofs + 1 - k;
        const float x = now.x(i, j, s), y = now.y(i, j, s), z = now.z(i, j, s);
        const float pn = previous.pn(i, j, s), n = now.pn(i, j, s);
        const float d = n - pn;
        const float v[8] = {x, y, z, pn, x + m.A * d, y + d, z + m.B * d, n};
        for (float value : v)
          if (!std::isfinite(value)) {
            t.out.write("(2a,i5,a,i5,a,i2,a)", name, ": error ... the free surface at i=", i, ", j=", j, ", side", s,
                        " is not a finite number; no .pxx file written");
            return Step::failed;
          }
        p.write("(1p8e16.8)", v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
      }
  }
  p.flush();
  const std::string path = case_path(t, ".p" + shared::chrcas(t.iconst.iterg));
  shared::ReplacedFile file(path);
  if (!file.is_open())
    return case_file_failure(t, kOpenError, ".pxx file ", path, file.error());
  t.out.write("(3a)", name, ": new .pxx file is ", path);
  file.stream() << text.str();
  if (!file.commit())
    return case_file_failure(t, kWriteError, ".pxx file ", path, file.error());
  return Step::done;
}

}  // namespace tornev
