// Where the roots of the forward rudder, keel and rudder meet the
// centreplane boundary of the hull and free-surface grids, in wake axes.
// Per side, every root point gets its nearest point (its foot) on the
// boundary polylines its foil may reach, with the foot's fractional grid
// coordinates on the network it lies on; then per foil the two faces'
// feet of the leading and trailing edge, averaged, give the ends'
// positions along each boundary piece (rtopol) and the grid indices just
// outside them (itopol), which are printed. What cannot be resolved is a
// warning: the pass goes on with the values as computed.
#include <algorithm>
#include <cmath>
#include <string>

#include "appendages/junctions/boundary.hpp"
#include "appendages/junctions/foils.hpp"
#include "appendages/junctions/segments.hpp"
#include "phases.hpp"

namespace tornev {

namespace {

using namespace junctions;

// A polyline of the search: its points with their grid indices, and its
// segments.
struct Polyline {
  bool present = false;
  Net net = Net::hull;
  OwnedBoundary points{0};
  std::vector<Segment> segments;
  shared::View1<float> u, v;

  void build(const SideNets& nets, std::initializer_list<Piece> pieces, Net n) {
    present = true;
    net = n;
    int count = 1 - static_cast<int>(pieces.size());  // the shared end points once
    for (Piece p : pieces) count += piece_points(nets, p);
    points = OwnedBoundary(count);
    const BoundaryLists b = points.lists();
    const Layout l = build_boundary(nets, pieces, b);
    segments = segments_of(b.x, b.y, b.z, l.n);
    u = n == Net::hull ? b.ihl : b.ifs;
    v = n == Net::hull ? b.jhl : b.jfs;
  }
};

// The foot of one root point: the nearest point over the foil's lines.
void search(const JunctionFoil& f, Polyline (&lines)[3], const FaceArrays& a, int i) {
  const Vec3 p{a.grid.x(i, 1), a.grid.y(i, 1), a.grid.z(i, 1)};
  a.found(i) = 0;
  a.dist(i) = a.x(i) = a.y(i) = a.z(i) = 0.0f;
  a.uhl(i) = a.vhl(i) = a.ufs(i) = a.vfs(i) = -1.0f;
  Nearest best;
  for (int k = 0; k < f.nlines; ++k) {
    const Polyline& line = lines[static_cast<int>(f.lines[static_cast<std::size_t>(k)])];
    if (!line.present) continue;
    for (std::size_t n = 0; n < line.segments.size(); ++n) {
      const Segment& s = line.segments[n];
      const float t = parameter(s, p);
      const Vec3 q = at(s, t);
      if (!best.take(shared::distance(p, q))) continue;
      a.found(i) = 1;
      a.dist(i) = best.dist;
      a.x(i) = q.x, a.y(i) = q.y, a.z(i) = q.z;
      const int k0 = static_cast<int>(n) + 1;
      const float u = (0.5f + t) * line.u(k0 + 1) + (0.5f - t) * line.u(k0);
      const float v = (0.5f + t) * line.v(k0 + 1) + (0.5f - t) * line.v(k0);
      const bool hull = line.net == Net::hull;
      a.uhl(i) = hull ? u : -1.0f, a.vhl(i) = hull ? v : -1.0f;
      a.ufs(i) = hull ? -1.0f : u, a.vfs(i) = hull ? -1.0f : v;
    }
  }
}

std::string coord_name(const JunctionFoil& f, Coord c) {
  const bool u = c == Coord::uhl || c == Coord::ufs, hull = c == Coord::uhl || c == Coord::vhl;
  return std::string(u ? "uprj" : "vprj") + std::string(f.foil.code) + (hull ? "hl" : "fs");
}

// The faces' values at root point i (1, the leading edge, or io, the
// trailing edge): a warning where they lie in different grid intervals,
// and their means.
EndCoords face_means(State& t, const JunctionFoil& f, const FaceArrays (&a)[2], int i, bool te) {
  for (int k = 0; k < f.nfaces; ++k) {
    const Coord c = f.faces[static_cast<std::size_t>(k)];
    const float v1 = a[0].coord(c)(i), v2 = a[1].coord(c)(i);
    if (std::fabs(v2 - v1) / std::max({v1, v2, 1.0f}) > 1.0e-6f && std::trunc(v1) != std::trunc(v2)) {
      const std::string name = coord_name(f, c), at = te ? "(io" + std::string(f.foil.code) : std::string("(1");
      t.out.write("(a,1p,e16.8,0p,a,1p,e16.8,0p)", "error in foiltohlfs: " + name + at + ",1)=", v1,
                  " " + name + at + ",2)=", v2);
    }
  }
  auto mean = [&](Coord c) { return 0.5f * (a[0].coord(c)(i) + a[1].coord(c)(i)); };
  return {mean(Coord::uhl), mean(Coord::vhl), mean(Coord::ufs), mean(Coord::vfs)};
}

}  // namespace

void foiltohlfs(State& t) {
  const TopolSizes sizes = topol_sizes(t);
  const Logics& l = t.logics;
  for (int s = 1; s <= 2; ++s) {
    const SideNets nets = side_nets(t, s);
    Polyline lines[3];
    if (l.lsurf) lines[static_cast<int>(Line::fwd_cut)].build(nets, {kFwdCut}, Net::surf);
    if (l.lhull) lines[static_cast<int>(Line::hull)].build(nets, {kStem, kBottom, kAftStem}, Net::hull);
    if (l.lsurf) lines[static_cast<int>(Line::aft_cut)].build(nets, {kAftCut}, Net::surf);
    for (const JunctionFoil* f : kRoots) {
      const int io = t.isizes.*f->foil.io;
      if (!(l.*f->foil.present) || io < 1) continue;
      const FaceArrays a = face_arrays(t, *f, s);
      for (int i = 1; i <= io; ++i) search(*f, lines, a, i);
    }
  }

  for (const JunctionFoil* f : kRoots) {
    for (int k = 0; k < 6; ++k) t.rtopol(f->foil.topol + k) = -1.0f, t.itopol(f->foil.topol + k) = 0;
    const int io = t.isizes.*f->foil.io;
    if (!(l.*f->foil.present) || io < 1) continue;
    const FaceArrays a[2] = {face_arrays(t, *f, 1), face_arrays(t, *f, 2)};
    std::array<float, 6> r{};
    for (int end = 0; end < 2; ++end) {
      const std::array<float, 3> e = rtopol_end(*f, face_means(t, *f, a, end == 0 ? 1 : io, end == 1), sizes);
      for (int k = 0; k < 3; ++k) r[static_cast<std::size_t>(3 * end + k)] = e[static_cast<std::size_t>(k)];
    }
    const std::array<int, 6> n = itopol_steps(*f, r, sizes);
    for (int k = 0; k < 6; ++k)
      t.rtopol(f->foil.topol + k) = r[static_cast<std::size_t>(k)],
      t.itopol(f->foil.topol + k) = n[static_cast<std::size_t>(k)];
  }

  t.out.write("(a)", "subroutine foiltohlfs:");
  for (const JunctionFoil* f : kRoots) {
    for (int end = 0; end < 2; ++end) {
      const int k = f->foil.topol + 3 * end;
      t.out.write("(a)", f->headings[end]);
      t.out.write("(3f13.6,3i13)", t.rtopol(k), t.rtopol(k + 1), t.rtopol(k + 2), t.itopol(k), t.itopol(k + 1),
                  t.itopol(k + 2));
    }
    if (!(l.*f->foil.present)) continue;
    for (int end = 0; end < 2; ++end) {
      const int k = f->foil.topol + 3 * end;
      const int count = (t.itopol(k) != 0) + (t.itopol(k + 1) != 0) + (t.itopol(k + 2) != 0);
      if (count != 1)
        t.out.write("(a)",
                    "error in foiltohlfs, lsum" + std::string(f->foil.code) + (end == 0 ? "le" : "te") + " != 1");
    }
  }
}

}  // namespace tornev
