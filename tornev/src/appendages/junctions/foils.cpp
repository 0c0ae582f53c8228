// The bindings of the three foils and the junction topology: where each
// end of a root lies along the boundary pieces, as a fractional grid
// coordinate and as the grid index of the boundary point just outside it.
#include "appendages/junctions/foils.hpp"

#include <cmath>

namespace tornev::junctions {

namespace {

namespace p = ptr;
using B = Bound;
using N = Need;

// The hull piece of an end from its hull pair (u, v).
Piece hull_piece(const JunctionFoil& f, float u, float v, const TopolSizes& s) {
  const float iohl = static_cast<float>(s.iohl), johl = static_cast<float>(s.johl);
  switch (f.foil.index) {
    case 0:
      // Distances are counted in grid lines. A foot on the corner of stem and bottom, u = 1 and v
      // = johl, ties at 0 and goes to the bottom.
      return std::fabs(johl - v) <= std::fabs(u - 1.0f) ? kBottom : kStem;
    case 1: {
      // The stem is ruled out first, then bottom and aft stem compete. With iohl = 41 and johl =
      // 21, the foot (20, 21) has d = 19 against 0, then 21 against 0, and falls on the bottom.
      const float d = std::fabs(u - 1.0f);
      if (std::fabs(johl - v) <= d || std::fabs(iohl - u) <= d)
        return std::fabs(iohl - u) <= std::fabs(johl - v) ? kAftStem : kBottom;
      return kStem;
    }
    default:
      // The forward stem is not a candidate here, and a tie at the stern corner, u = iohl and v =
      // johl, goes to the aft stem.
      return std::fabs(u - iohl) <= std::fabs(johl - v) ? kAftStem : kBottom;
  }
}

int value(Bound b, const TopolSizes& s) {
  switch (b) {
    case B::one: return 1;
    case B::two: return 2;
    case B::iofs: return s.iofs;
    case B::jofs: return s.jofs;
    case B::johl: return s.johl;
    case B::iohl: return s.iohl;
    case B::johl_less_1: return s.johl - 1;
    case B::iohl_less_1: return s.iohl - 1;
    case B::none: break;
  }
  return 0;
}

bool has(Need n, const TopolSizes& s) { return n == N::always || (n == N::hull ? s.lhull : s.lsurf); }

// clang-format off
const TopolStep kFrudSteps[6] = {
    {1, true, B::jofs},
    {4, false, B::one, 5, B::two, N::hull},
    {2, false, B::one, 1, B::two, N::surf},
    {5, true, B::johl, 6, B::two},
    {3, false, B::one, 2, B::johl_less_1},
    {6, true, B::iohl},
};
// The two index pairs of a row name one physical point: j = 1 of the cut and of the stem at the
// bow, or j = johl of the stem and i = 1 of the bottom.
const CornerFix kFrudCorners[4] = {{1, B::one, 2, B::one}, {5, B::one, 4, B::one},
                                   {2, B::johl, 3, B::one}, {6, B::one, 5, B::johl}};
// Outside means upstream for entries 1-3 and downstream for 4-6. The directions follow from that:
// j grows down the forward stem but falls going up the aft stem, so entries 1 and 3 step opposite
// ways.
const TopolStep kKeelSteps[6] = {
    {1, false},
    {4, true, B::johl, 5, B::two},
    {2, false, B::one, 1, B::johl_less_1},
    {5, true, B::iohl, 6, B::johl_less_1},
    {3, true, B::johl, 2, B::iohl_less_1},
    {6, false},
};
const CornerFix kKeelCorners[4] = {{1, B::johl, 2, B::one}, {5, B::one, 4, B::johl},
                                   {2, B::iohl, 3, B::johl}, {6, B::johl, 5, B::iohl}};
// Spills onto the surface or from it back to the hull use 2, since j = 1 of both networks is the
// stern point itself. Entry 6 past jofs has no further piece to go to and stays 0.
const TopolStep kRudrSteps[6] = {
    {1, false},
    {4, true, B::iohl, 5, B::johl_less_1},
    {2, true, B::johl, 1, B::iohl_less_1},
    {5, false, B::one, 6, B::two, N::surf},
    {3, false, B::one, 2, B::two, N::hull},
    {6, true, B::jofs},
};
const CornerFix kRudrCorners[4] = {{1, B::iohl, 2, B::johl}, {5, B::johl, 4, B::iohl},
                                   {2, B::one, 3, B::one}, {6, B::one, 5, B::one}};
// clang-format on

}  // namespace

const JunctionFoil kFrudRoot{
    .foil = kFrudFoil,
    .pieces = {kFwdCut, kStem, kBottom},
    .lines = {Line::fwd_cut, Line::hull},
    .nlines = 2,
    .faces = {Coord::ufs, Coord::vfs, Coord::uhl, Coord::vhl},
    .nfaces = 4,
    .steps = kFrudSteps,
    .corners = kFrudCorners,
    .headings = {"   vfsfwdfrle   vhlfwdfrle   uhlbotfrle   jfsfwdfrle   jhlfwdfrle   ihlbotfrle",
                 "   vfsfwdfrte   vhlfwdfrte   uhlbotfrte   jfsfwdfrte   jhlfwdfrte   ihlbotfrte"},
    .cut = CutRule::fwd_when_surf_pair_positive,
    .wrong_piece = kAftStem,
    .wrong_message = "fshltofoil: error, frud is aft of hull bot",
};
// With nlines 1 and nfaces 2 the repeated entries of lines and faces are not read; they only fill
// the arrays.
const JunctionFoil kKeelRoot{
    .foil = kKeelFoil,
    .pieces = {kStem, kBottom, kAftStem},
    .lines = {Line::hull, Line::hull},
    .nlines = 1,
    .faces = {Coord::uhl, Coord::vhl, Coord::uhl, Coord::vhl},
    .nfaces = 2,
    .steps = kKeelSteps,
    .corners = kKeelCorners,
    .headings = {"   vhlfwdklle   uhlbotklle   vhlaftklle   jhlfwdklle   ihlbotklle   jhlaftklle",
                 "   vhlfwdklte   uhlbotklte   vhlaftklte   jhlfwdklte   ihlbotklte   jhlaftklte"},
    .cut = CutRule::none,
    .wrong_piece = kNoPiece,
    .wrong_message = "",
};
// An off-hull foot carries a hull pair of -1, which is what this cut rule tests to place it on the
// aft cut.
const JunctionFoil kRudrRoot{
    .foil = kRudrFoil,
    .pieces = {kBottom, kAftStem, kAftCut},
    .lines = {Line::hull, Line::aft_cut},
    .nlines = 2,
    .faces = {Coord::uhl, Coord::vhl, Coord::ufs, Coord::vfs},
    .nfaces = 4,
    .steps = kRudrSteps,
    .corners = kRudrCorners,
    .headings = {"   uhlbotrdle   vhlaftrdle   vfsaftrdle   ihlbotrdle   jhlaftrdle   jfsaftrdle",
                 "   uhlbotrdte   vhlaftrdte   vfsaftrdte   ihlbotrdte   jhlaftrdte   jfsaftrdte"},
    .cut = CutRule::aft_when_hull_pair_not_positive,
    .wrong_piece = kStem,
    .wrong_message = "fshltofoil: error, rudr is fwd of hull bot",
};

shared::View1<float> FaceArrays::coord(Coord c) const {
  switch (c) {
    case Coord::uhl: return uhl;
    case Coord::vhl: return vhl;
    case Coord::ufs: return ufs;
    case Coord::vfs: break;
  }
  return vfs;
}

FaceArrays face_arrays(State& t, const JunctionFoil& f, int face) {
  const Appendage& a = f.foil;
  const JunctionSlots& j = a.junction;
  const int io = t.isizes.*a.io, jo = t.isizes.*a.jo;
  auto list = [&](int q) { return t.reals(j.roots.member(q, face), io); };
  auto named = [&](Pointer n) { return t.reals(n.side(face), io); };
  // The values fill FaceArrays by position, so this order must match its field order.
  return {side_grid(t, a.grid.wake, face, io, jo),
          t.ints(j.roots.member(4, face), io),
          list(5), list(6), list(7), list(8), list(9),
          named(j.uprjhl), named(j.vprjhl), named(j.uprjfs), named(j.vprjfs)};
}

SideNets side_nets(State& t, int s) {
  const ISizes& z = t.isizes;
  SideNets n;
  if (t.logics.lsurf) n.surf = side_grid(t, {p::mxfsw, p::myfsw, p::mzfsw}, s, z.iofs, z.jofs);
  if (t.logics.lhull) n.hull = side_grid(t, {p::mxhlw, p::myhlw, p::mzhlw}, s, z.iohl, z.johl);
  return n;
}

TopolSizes topol_sizes(const State& t) {
  const ISizes& s = t.isizes;
  return {s.iofs, s.jofs, s.iohl, s.johl, t.logics.lhull, t.logics.lsurf};
}

// A position on a grid point, within rounding, must give the neighbour and not the point itself:
// 12.5 gives 12, but 12.0 and 12.00001 both give 11. r must be positive, as truncation goes
// towards zero.
int topol_down(float r) {
  int n = static_cast<int>(r);
  if (r - static_cast<float>(n) < 1.0e-6f * r) --n;
  return n;
}

int topol_up(float r) {
  // The mirror case: 12.5 gives 13, and so does 12.0, while 11.99999 first gives 12, which is too
  // close, and then 13.
  int n = static_cast<int>(r) + 1;
  if (static_cast<float>(n) - r < 1.0e-6f * r) ++n;
  return n;
}

std::array<float, 3> rtopol_end(const JunctionFoil& f, const EndCoords& c, const TopolSizes& s) {
  std::array<float, 3> r{};
  // For a foot off the hull the piece picked here has no effect, because both its coordinates are
  // -1.0 and the hull entries come out as -1.0 either way.
  const Piece on = hull_piece(f, c.uhl, c.vhl, s);
  for (int k = 0; k < 3; ++k) {
    const Piece p = f.pieces[k];
    if (net_of(p) == Net::surf)
      r[static_cast<std::size_t>(k)] = c.vfs;
    else if (p != on)
      r[static_cast<std::size_t>(k)] = -1.0f;
    else
      r[static_cast<std::size_t>(k)] = p == kBottom ? c.uhl : c.vhl;
  }
  return r;
}

std::array<int, 6> itopol_steps(const JunctionFoil& f, const std::array<float, 6>& r, const TopolSizes& s) {
  std::array<int, 6> e{};
  auto at = [&e](int k) -> int& { return e[static_cast<std::size_t>(k - 1)]; };
  for (int n = 0; n < 6; ++n) {
    const TopolStep& st = f.steps[n];
    const float rk = r[static_cast<std::size_t>(st.k - 1)];
    // Skipping leaves the entry alone, so a value spilled into it by an earlier step survives.
    if (!(rk > 0.0f)) continue;
    int& v = at(st.k);
    v = st.up ? topol_up(rk) : topol_down(rk);
    if (st.limit == Bound::none) continue;
    const bool past = st.up ? v > value(st.limit, s) : v < 1;
    if (!past) continue;
    v = 0;
    // For a keel leading edge at u = 1.0 on the bottom, down gives 0, so entry 2 is cleared and
    // entry 1 becomes johl - 1, the first stem point beyond the shared corner. Without the needed
    // network nothing is assigned, and foiltohlfs then reports an end with no index.
    if (st.spill != 0 && has(st.need, s)) at(st.spill) = value(st.value, s);
  }
  // The corners run after all steps so that they also see spilled values, and in table order, so a
  // later row sees what an earlier one assigned.
  for (int n = 0; n < 4; ++n) {
    const CornerFix& c = f.corners[n];
    if (at(c.k) != value(c.when, s)) continue;
    at(c.k) = 0;
    at(c.other) = value(c.value, s);
  }
  return e;
}

}  // namespace tornev::junctions
