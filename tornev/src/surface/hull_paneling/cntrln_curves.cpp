// The centreline curves of both sides and their common parameter: each
// side's stretch of the cut-hull boundary from the bow end to the stern end
// around the foil roots, the root junctions on it, the root zones, and the
// arc length rewritten piece by piece between knots so that every junction
// end and both curve ends take one parameter value on both sides.
#include <algorithm>
#include <cmath>
#include <vector>

#include "surface/hull_paneling/hull_paneling.hpp"

namespace tornev::hullpanel {

namespace {

float mean(float a, float b) { return 0.5f * (a + b); }

// The curve index of a boundary index (0 stays 0: no junction end).
int on_curve(int index, int p0) { return index != 0 ? index - p0 + 1 : 0; }

// A point of a foil's root section (j = 1) on face f.
Vec3 root_point(const FoilRoot& f, int i, int face) { return {f.x(i, 1, face), f.y(i, 1, face), f.z(i, 1, face)}; }

// The mean length of the two faces' root-section polylines.
float root_length(const FoilRoot& f) {
  float sum = 0.0f;
  for (int i = 1; i <= f.n - 1; ++i)
    sum += shared::distance(root_point(f, i + 1, 1), root_point(f, i, 1)) +
           shared::distance(root_point(f, i + 1, 2), root_point(f, i, 2));
  return 0.5f * sum;
}

// The straight distance from the mean of the two curves' points k1, k2 to
// the mean of the root points i of the two faces.
float distance_to_root(ConstPolylines c, int k1, int k2, const FoilRoot& f, int i) {
  const Vec3 a{mean(c.x(k1, 1), c.x(k2, 2)), mean(c.y(k1, 1), c.y(k2, 2)), mean(c.z(k1, 1), c.z(k2, 2))};
  const Vec3 p1 = root_point(f, i, 1), p2 = root_point(f, i, 2);
  const Vec3 b{mean(p1.x, p2.x), mean(p1.y, p2.y), mean(p1.z, p2.z)};
  return shared::distance(a, b);
}

// A zone limit cut back at another junction's end c lying strictly between
// the limit z and the junction's own end a.
float cut(float z, float a, float c) { return (a - c) * (z - c) < 0.0f ? c : z; }

// The knots of one side: curve index, target parameter and arc length.
struct Knot {
  int k;
  float t, s;
};

// Rewrites scl(k0..k1 - 1) (or ..k1 for the last piece) between two knots.
void piece(shared::View1<float> scl, const Knot& a, const Knot& b, bool last, float epscl) {
  const int kend = last ? b.k : b.k - 1;
  for (int k = a.k; k <= kend; ++k) {
    if (b.s - a.s > epscl)
      scl(k) = a.t + (b.t - a.t) * (scl(k) - a.s) / (b.s - a.s);
    else
      scl(k) = a.t + (b.t - a.t) * static_cast<float>(k - a.k) / static_cast<float>(b.k - a.k);
  }
}

// The common parameter of one side: the pieces between its knots.
void common_parameter(const Centreline& c, int side, shared::View1<float> scl, float epscl) {
  const int k = side - 1, n = c.ntrcl[k];
  std::vector<Knot> knots{{1, c.tclbeg, scl(1)}};
  for (const Junction* j : {&c.fr, &c.kl, &c.rd})
    if (j->on_both) {
      knots.push_back({j->le[k], j->tle, j->sle[k]});
      knots.push_back({j->te[k], j->tte, j->ste[k]});
    }
  const Knot end{n, c.tclend, scl(n)};
  // The junction pieces run from a forward end to its aft end: the odd
  // knots from the second on; the rest are the first and the gap pieces.
  for (std::size_t q = 0; q + 1 < knots.size(); ++q) {
    const Knot& a = knots[q];
    const Knot& b = knots[q + 1];
    const bool junction = q % 2 == 1;
    if (junction || a.k < b.k) piece(scl, a, b, false, epscl);
  }
  const Knot& last = knots.back();
  if (last.k < n)
    piece(scl, last, end, true, epscl);
  else
    scl(n) = c.tclend;
}

}  // namespace

Centreline centreline_indices(const Small<std::int32_t, 16>& nhtrm, const Logics& l) {
  Centreline c;
  Junction* junctions[kFoilCount] = {&c.fr, &c.kl, &c.rd};
  for (const Appendage& f : kFoils) {
    Junction& j = *junctions[f.index];
    // The foil's four slots from nhtrm(5 + 4 index): its forward and its aft
    // end, side 1's slot first.
    const int a = 5 + 4 * f.index;
    j.exists = l.*f.present;
    j.on_both = j.exists && nhtrm(a) < nhtrm(a + 2) && nhtrm(a + 1) < nhtrm(a + 3);
    for (int k = 0; k < 2; ++k) {
      const int p0 = nhtrm(3 + k);
      j.le[k] = on_curve(nhtrm(a + k), p0);
      j.te[k] = on_curve(nhtrm(a + 2 + k), p0);
    }
  }
  for (int k = 0; k < 2; ++k) c.ntrcl[k] = nhtrm(1 + k) - nhtrm(3 + k) + 1;
  return c;
}

void centreline_curves(Centreline& c, ConstPolylines b, const Small<std::int32_t, 16>& nhtrm, const FoilRoot& fr,
                       const FoilRoot& kl, const FoilRoot& rd, float epscl, Polylines cl) {
  Junction* junctions[3] = {&c.fr, &c.kl, &c.rd};
  for (int side = 1; side <= 2; ++side) {
    const int p0 = nhtrm(2 + side);
    for (int m = 1; m <= c.ntrcl[side - 1]; ++m) {
      const int p = p0 + m - 1;
      cl.x(m, side) = b.x(p, side), cl.y(m, side) = b.y(p, side), cl.z(m, side) = b.z(p, side);
      cl.xsi(m, side) = b.xsi(p, side), cl.eta(m, side) = b.eta(p, side);
      cl.s(m, side) = b.s(p, side) - b.s(p0, side);
    }
  }
  const ConstPolylines ccl{cl.x, cl.y, cl.z, cl.s, cl.xsi, cl.eta};
  c.tclbeg = mean(cl.s(1, 1), cl.s(1, 2));
  c.tclend = mean(cl.s(c.ntrcl[0], 1), cl.s(c.ntrcl[1], 2));

  for (Junction* j : junctions)
    if (j->on_both) {
      for (int k = 0; k < 2; ++k) j->sle[k] = cl.s(j->le[k], k + 1), j->ste[k] = cl.s(j->te[k], k + 1);
      j->tle = mean(j->sle[0], j->sle[1]);
      j->tte = mean(j->ste[0], j->ste[1]);
    }
  // A forward rudder off the curves stands ahead of its first points, a
  // rudder off them behind its last.
  if (!c.fr.on_both && c.fr.exists) c.fr.tte = c.tclbeg - distance_to_root(ccl, 1, 1, fr, fr.n);
  if (!c.rd.on_both && c.rd.exists) c.rd.tle = c.tclend + distance_to_root(ccl, c.ntrcl[0], c.ntrcl[1], rd, 1);

  const FoilRoot* roots[3] = {&fr, &kl, &rd};
  for (int q = 0; q < 3; ++q)
    if (junctions[q]->exists) junctions[q]->chord = root_length(*roots[q]);

  // The zones: each limit one root length out from its junction's end,
  // within the curve, cut back at the ends of the other junctions (their
  // aft ends for a forward limit, their forward ends for an aft limit), in
  // the order given. The forward rudder's aft limit and the rudder's
  // forward limit are also formed from the substitute ends.
  struct ZoneLimit {
    Junction* j;
    bool forward, substitute;
    const Junction *first, *second;
  };
  const ZoneLimit limits[] = {{&c.fr, true, false, &c.kl, &c.rd}, {&c.fr, false, true, &c.kl, &c.rd},
                              {&c.kl, true, false, &c.fr, &c.rd}, {&c.kl, false, false, &c.fr, &c.rd},
                              {&c.rd, false, false, &c.kl, &c.fr}, {&c.rd, true, true, &c.kl, &c.fr}};
  for (const ZoneLimit& z : limits) {
    Junction& j = *z.j;
    if (!(z.substitute ? j.exists : j.on_both)) continue;
    const float own = z.forward ? j.tle : j.tte;
    float v = z.forward ? std::max(c.tclbeg, own - j.chord) : std::min(c.tclend, own + j.chord);
    for (const Junction* o : {z.first, z.second})
      if (o->on_both) v = cut(v, own, z.forward ? o->tte : o->tle);
    (z.forward ? j.fwd : j.aft) = v;
  }

  for (int side = 1; side <= 2; ++side) common_parameter(c, side, cl.s.column(side), epscl);
}

}  // namespace tornev::hullpanel
