#include "appendages/junctions/boundary.hpp"

namespace tornev::junctions {

namespace {

// How a piece walks its grid line: along i (j fixed) or along j (i fixed),
// the fixed index at 1 or at its last value, the running index up from 1
// or down from its last value.
struct PieceRow {
  Net net;
  bool along_i;
  bool fixed_last;
  bool descending;
};

const PieceRow kRows[kPieces] = {
    {Net::surf, false, true, true},    // forward cut: surf(iofs, j), j = jofs .. 1
    {Net::hull, false, false, false},  // forward stem: hull(1, j), j = 1 .. johl
    {Net::hull, true, true, false},    // bottom centreline: hull(i, johl), i = 1 .. iohl
    {Net::hull, false, true, true},    // aft stem: hull(iohl, j), j = johl .. 1
    {Net::surf, false, false, false},  // aft cut: surf(1, j), j = 1 .. jofs
};

const shared::ConstGrid& grid_of(const SideNets& nets, Net n) { return n == Net::surf ? nets.surf : nets.hull; }

struct GridPoint {
  int i, j;
};

GridPoint point_of(const shared::ConstGrid& g, const PieceRow& r, int k) {
  const int len = r.along_i ? g.imax : g.jmax;
  const int running = r.descending ? len - k + 1 : k;
  const int fixed = r.fixed_last ? (r.along_i ? g.jmax : g.imax) : 1;
  return r.along_i ? GridPoint{running, fixed} : GridPoint{fixed, running};
}

void set_indices(const BoundaryLists& b, int n, Net net, GridPoint p) {
  const float i = static_cast<float>(p.i), j = static_cast<float>(p.j);
  if (net == Net::hull)
    b.ihl(n) = i, b.jhl(n) = j;
  else
    b.ifs(n) = i, b.jfs(n) = j;
}

}  // namespace

Net net_of(Piece p) { return kRows[p].net; }

OwnedBoundary::OwnedBoundary(int n) {
  for (auto& a : a_) a.allocate(n > 0 ? n : 0);
}

BoundaryLists OwnedBoundary::lists() {
  return {a_[0].view(), a_[1].view(), a_[2].view(), a_[3].view(), a_[4].view(), a_[5].view(), a_[6].view()};
}

std::int64_t combined_points(bool lhull, bool lsurf, int jofs, int iohl, int johl) {
  const std::int64_t surf = 2 * static_cast<std::int64_t>(jofs), hull = iohl + 2 * static_cast<std::int64_t>(johl);
  if (lhull && lsurf) return surf + hull - 4;
  if (lhull) return hull - 2;
  return lsurf ? surf : 0;
}

int piece_points(const SideNets& nets, Piece p) {
  const PieceRow& r = kRows[p];
  const shared::ConstGrid& g = grid_of(nets, r.net);
  return r.along_i ? g.imax : g.jmax;
}

Layout build_boundary(const SideNets& nets, std::initializer_list<Piece> pieces, const BoundaryLists& out) {
  Layout layout;
  int n = 0;
  int previous = -2;
  Net previous_net = Net::surf;
  for (const Piece p : pieces) {
    const PieceRow& r = kRows[p];
    const shared::ConstGrid& g = grid_of(nets, r.net);
    const int len = piece_points(nets, p);
    int k = 1;
    if (previous == p - 1 && n >= 1) {
      // The end point shared with the piece before.
      const GridPoint q = point_of(g, r, 1);
      if (r.net != previous_net) {
        // The mean of the hull's and the surface's point (a sum of two
        // terms comes out the same in either order).
        out.x(n) = 0.5f * (out.x(n) + g.x(q.i, q.j));
        out.y(n) = 0.5f * (out.y(n) + g.y(q.i, q.j));
        out.z(n) = 0.5f * (out.z(n) + g.z(q.i, q.j));
        set_indices(out, n, r.net, q);
      }
      layout.piece[p].first = n;
      k = 2;
    } else {
      layout.piece[p].first = n + 1;
    }
    for (; k <= len; ++k) {
      const GridPoint q = point_of(g, r, k);
      ++n;
      out.x(n) = g.x(q.i, q.j), out.y(n) = g.y(q.i, q.j), out.z(n) = g.z(q.i, q.j);
      out.ihl(n) = out.jhl(n) = out.ifs(n) = out.jfs(n) = -1.0f;
      set_indices(out, n, r.net, q);
    }
    layout.piece[p].last = n;
    previous = p;
    previous_net = r.net;
  }
  layout.n = n;
  return layout;
}

}  // namespace tornev::junctions
