// The boundary points of both hull patches on the hull's centreline curves:
// the curves and their common parameter, the design distribution and the
// point iteration, each after the checks of what it relies on.
#include <cmath>
#include <string>

#include "surface/hull_paneling/hull_paneling.hpp"

namespace tornev::hullpanel {

namespace {

Step failed(State& t, const std::string& text) {
  return case_failed(t.out, "(1x,3a)", t.case_name(), ": error in cntrln ... ", text);
}

std::string side_text(int k) { return " of side " + std::to_string(k + 1); }

// The cut-hull boundary polylines, (idhtrm, 2) each.
ConstPolylines boundary(State& t) {
  const int d = t.isizes.idhtrm;
  return {t.reals(ptr::mxhtrm.side(1), d, 2),  t.reals(ptr::myhtrm.side(1), d, 2),
          t.reals(ptr::mzhtrm.side(1), d, 2),  t.reals(ptr::mshtrm.side(1), d, 2),
          t.reals(ptr::mxshtrm.side(1), d, 2), t.reals(ptr::methtrm.side(1), d, 2)};
}

// The hull waterline on the hull i-lines, (iohl, 2) each.
ConstPolylines waterline(State& t) {
  const int n = t.isizes.iohl;
  return {t.reals(ptr::mxwl.side(1), n, 2),  t.reals(ptr::mywl.side(1), n, 2),
          t.reals(ptr::mzwl.side(1), n, 2),  t.reals(ptr::mswl.side(1), n, 2),
          t.reals(ptr::mxswl.side(1), n, 2), t.reals(ptr::metwl.side(1), n, 2)};
}

// A foil database at the current attitude, or none when the foil is absent.
FoilRoot foil(State& t, const Appendage& f) {
  if (!(t.logics.*f.present)) return {};
  const int n = (t.isizes.*f.ii + 1) / 2, ji = t.isizes.*f.ji;
  const Triple& p = f.faces.current;
  return {t.reals(p.x.side(1), n, ji, 2), t.reals(p.y.side(1), n, ji, 2), t.reals(p.z.side(1), n, ji, 2), n, ji};
}

// The curves' extents and the junctions on them: each curve of at least
// two points within the boundary arrays, each junction end on its curve,
// the junctions in the order forward rudder, keel, rudder.
Step indices_hold(State& t, const Centreline& c) {
  const Small<std::int32_t, 16>& nhtrm = t.isizes.nhtrm;
  const char* names[3] = {"forward-rudder", "keel", "rudder"};
  const Junction* junctions[3] = {&c.fr, &c.kl, &c.rd};
  for (int k = 0; k < 2; ++k) {
    const int p0 = nhtrm(3 + k), n = c.ntrcl[k];
    if (p0 < 1 || n < 2 || p0 + n - 1 > t.isizes.idhtrm)
      return failed(t, "centreline curve" + side_text(k) + " has fewer than 2 points");
    int last = 1;
    for (int q = 0; q < 3; ++q) {
      const Junction& j = *junctions[q];
      if (!j.on_both) continue;
      if (j.le[k] < 1 || j.te[k] > n)
        return failed(t, std::string(names[q]) + " root junction" + side_text(k) + " outside its centreline curve");
      if (j.le[k] < last) return failed(t, "root junctions" + side_text(k) + " out of order");
      last = j.te[k];
    }
  }
  return Step::done;
}

Step design_holds(State& t, const Design& d, ConstPolylines wl, int iohl) {
  if (!(d.beamcl > 0.0f) || !std::isfinite(d.beamcl)) return failed(t, "hull beam scale is zero");
  for (int k = 1; k <= 2; ++k)
    if (!(wl.s(iohl, k) != wl.s(1, k))) return failed(t, "waterline" + side_text(k - 1) + " has zero length");
  if (!(d.tclstm < d.tclstn)) return failed(t, "stem edge reaches the stern edge");
  return Step::done;
}

}  // namespace

Step cntrln(State& t, Polylines curves, PointWork w, Polylines points) {
  const Logics& l = t.logics;
  const ISizes& s = t.isizes;
  Centreline c = centreline_indices(s.nhtrm, l);
  if (indices_hold(t, c) == Step::failed) return Step::failed;
  const ConstPolylines b = boundary(t), wl = waterline(t);
  const FoilRoot fr = foil(t, kFrudFoil), kl = foil(t, kKeelFoil), rd = foil(t, kRudrFoil);
  centreline_curves(c, b, s.nhtrm, fr, kl, rd, 1.0e-6f * t.rconst.xlboat, curves);

  PointSettings set;
  set.iohl = s.iohl, set.johl = s.johl;
  set.nbeam(1) = s.nhtrm(3), set.nbeam(2) = s.nhtrm(4);
  set.stem = t.rcurve(3), set.stern = t.rcurve(4), set.reach_fr = t.rcurve(5), set.reach_rd = t.rcurve(6);
  const RClust& r = t.rclust;
  set.ds_bottom_bow = r.dsihl.flat(3), set.ds_bottom_stern = r.dsihl.flat(4);
  set.ds_stem_wl = r.dsjhl.flat(1), set.ds_stem_keel = r.dsjhl.flat(2);
  set.ds_stern_wl = r.dsjhl.flat(3), set.ds_stern_keel = r.dsjhl.flat(4);
  const ConstPolylines cc{curves.x, curves.y, curves.z, curves.s, curves.xsi, curves.eta};
  const Design d = design(c, cc, b, wl, set);
  if (design_holds(t, d, wl, s.iohl) == Step::failed) return Step::failed;
  t.rcurve(7) = d.lengthened_stem;
  t.rcurve(8) = d.lengthened_stern;
  const int np = s.iohl + 2 * s.johl - 2;
  centreline_points(t, c, d, cc, wl, set, 10 * np, w, points);
  return Step::done;
}

}  // namespace tornev::hullpanel
