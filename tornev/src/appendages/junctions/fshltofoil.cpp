// The foil roots tied to the centreplane boundary in the form the foil-root
// edge conditions need. Per side the boundary of the free-surface and hull
// grids is numbered as one list of points; every root point's foot (found
// by foiltohlfs) gets a running coordinate on it; every boundary point then
// gets its position on each root; a report says what lies on what, and the
// positions go into one list per grid line on which a root can lie.
#include <string>

#include "appendages/junctions/junction.hpp"
#include "phases.hpp"
#include "shared/messages.hpp"

namespace tornev::junctions {

BoundaryLists Junction::boundary(int s) const {
  auto list = [&](int q) { return t.reals(ptr::mijfh.member(q, s), points()); };
  return {list(1), list(2), list(3), list(4), list(5), list(6), list(7)};
}

shared::View1<float> Junction::on_root(int s, const JunctionFoil& f) const {
  return t.reals(ptr::mijfh.member(f.foil.junction.position, s), points());
}

namespace {

void print_layout(State& t, const Layout& l) {
  const ISizes& s = t.isizes;
  t.out.line();
  t.out.write("(a,i5,a,i5)", "iofs=", s.iofs, " jofs=", s.jofs);
  t.out.write("(a,i5,a,i5)", "iohl=", s.iohl, " johl=", s.johl);
  t.out.write("(a,i5)", "ijfshl=", s.ijfshlmx);
  t.out.write("(a,i5,a,i5,a,i5,a,i5)", "ijfs1=", l.ijfs1(), " ijfs2=", l.ijfs2(), " ijfs3=", l.ijfs3(), " ijfs4=",
              l.ijfs4());
  t.out.write("(a,i5,a,i5,a,i5,a,i5)", "ijhl1=", l.ijhl1(), " ijhl2=", l.ijhl2(), " ijhl3=", l.ijhl3(), " ijhl4=",
              l.ijhl4());
}

float real(int n) { return static_cast<float>(n); }

// The running coordinate of root point i from its foot's grid coordinates:
// on a cut from the surface j, else on the hull piece its hull pair picks
// (no absolute values taken: a foot off the hull, u = v = -1, lands before
// the boundary's first point).
float running(const Junction& j, const JunctionFoil& f, const FaceArrays& a, int i) {
  const ISizes& s = j.t.isizes;
  const Layout& l = j.layout;
  if (f.cut == CutRule::fwd_when_surf_pair_positive && a.ufs(i) > 0.0f && a.vfs(i) > 0.0f)
    return real(l.ijfs1()) + (real(s.jofs) - a.vfs(i));
  if (f.cut == CutRule::aft_when_hull_pair_not_positive && (a.uhl(i) <= 0.0f || a.vhl(i) <= 0.0f))
    return real(l.ijfs3()) + (a.vfs(i) - 1.0f);
  const float u = a.uhl(i), v = a.vhl(i), iohl = real(s.iohl), johl = real(s.johl);
  Piece on = kStem;
  float r = real(l.ijhl1()) + (v - 1.0f);
  if (johl - v <= u - 1.0f || iohl - u <= u - 1.0f) {
    on = iohl - u <= johl - v ? kAftStem : kBottom;
    r = on == kAftStem ? real(l.ijhl3()) + (johl - v) : real(l.ijhl2()) + (u - 1.0f);
  }
  if (on == f.wrong_piece) j.t.out.write("(a)", f.wrong_message);
  return r;
}

// The faces' leading (trailing) edges between different pairs of boundary
// points.
void face_pair(State& t, const JunctionFoil& f, const char* end, float s1, float s2) {
  const int n1 = static_cast<int>(s1), n2 = static_cast<int>(s2);
  if (n1 == n2) return;
  const std::string label = "  ij" + std::string(f.foil.code) + end;
  t.out.line();
  t.out.write("(a)", "possible error in fshltofoil:");
  t.out.write("(a,i10,a,i10)", label + "1=", n1, label + "2=", n2);
}

}  // namespace

}  // namespace tornev::junctions

namespace tornev {

void fshltofoil(State& t) {
  using namespace junctions;
  const Logics& l = t.logics;
  const ISizes& s = t.isizes;
  t.out.write("(a)", "subroutine fshltofoil:");
  const std::int64_t n = combined_points(l.lhull, l.lsurf, s.jofs, s.iohl, s.johl);
  if (n != s.ijfshlmx)
    shared::stop_with(t.out, "(a,i10,a,i10)", "error in fshltofoil: the centreplane boundary has", n,
                      " points, its lists hold", s.ijfshlmx);

  Junction j{t, {}};
  for (int side = 1; side <= 2; ++side) {
    std::initializer_list<Piece> both = {kFwdCut, kStem, kBottom, kAftStem, kAftCut}, hull = {kStem, kBottom, kAftStem},
                                 surf = {kFwdCut, kAftCut};
    j.layout = build_boundary(side_nets(t, side), l.lhull && l.lsurf ? both : l.lhull ? hull : surf, j.boundary(side));
  }
  print_layout(t, j.layout);

  for (int side = 1; side <= 2; ++side)
    for (const JunctionFoil* f : kRoots) {
      if (!j.present(*f)) continue;
      const FaceArrays a = face_arrays(t, *f, side);
      for (int i = 1; i <= t.isizes.*f->foil.io; ++i) a.s(i) = running(j, *f, a, i);
    }
  for (const JunctionFoil* f : kRoots) {
    const int io = t.isizes.*f->foil.io;
    if (!j.present(*f) || io < 1) continue;
    const FaceArrays a1 = face_arrays(t, *f, 1), a2 = face_arrays(t, *f, 2);
    face_pair(t, *f, "le", a1.s(1), a2.s(1));
    face_pair(t, *f, "te", a1.s(io), a2.s(io));
    j.le[f->foil.index] = 0.5f * (a1.s(1) + a2.s(1));
    j.te[f->foil.index] = 0.5f * (a1.s(io) + a2.s(io));
  }

  locate_roots(j);
  junction_report(j);
  segment_lists(j);
}

}  // namespace tornev
