// The junction report: for each foil present, which pieces of the
// centreplane boundary its root lies along, told by the running
// coordinates of its leading and trailing edge against the pieces' ends,
// and the boundary points on its root with their chordwise positions.
// Nothing in it feeds a later step.
#include <string>

#include "appendages/junctions/junction.hpp"

namespace tornev::junctions {

namespace {

// A piece end of the classification, none for a row without a test.
enum End { kAny, kFs2, kFs3, kFs4, kHl2, kHl3, kHl4 };

// A row: the leading-edge test of its group (the end at or beyond the
// edge), the trailing-edge test (the end beyond the edge) and its line.
// Rows with the same leading-edge end in a run form a group; the first
// group whose test holds decides, inside it the first row whose test holds.
struct Row {
  End le, te;
  const char* line;
};
struct Table {
  const Row* rows;
  int n;
};

// clang-format off
const Row kFrudBoth[] = {
    {kFs2, kFs2, "frud is adjacent to surf fwd"},
    {kFs2, kHl2, "frud is adjacent to surf fwd and hull fwd"},
    {kFs2, kHl3, "frud is adjacent to surf fwd and hull fwd and hull bot"},
    {kFs2, kAny, "could not locate frud next to surf fwd"},
    {kHl2, kHl2, "frud is adjacent to hull fwd"},
    {kHl2, kHl3, "frud is adjacent to hull fwd and hull bot"},
    {kHl2, kAny, "could not locate frud next to hull fwd"},
    {kHl3, kHl3, "frud is adjacent to hull bot"},
    {kHl3, kAny, "could not locate frud next to hull bot"},
    {kAny, kAny, "could not locate frud at all"},
};
const Row kFrudHull[] = {
    {kHl2, kHl2, "frud is adjacent to hull fwd"},
    {kHl2, kHl3, "frud is adjacent to hull fwd and hull bot"},
    {kHl2, kAny, "could not locate frud next to hull fwd"},
    {kHl3, kHl3, "frud is adjacent to hull bot"},
    {kHl3, kAny, "could not locate frud next to hull bot"},
    {kAny, kAny, "could not locate frud at all"},
};
const Row kFrudSurf[] = {
    {kFs2, kFs2, "frud is adjacent to surf fwd"},
    {kFs2, kFs3, "frud is adjacent to surf fwd and surf bot"},
};
const Row kKeelHull[] = {
    {kHl2, kHl2, "keel is adjacent to hull fwd"},
    {kHl2, kHl3, "keel is adjacent to hull fwd and hull bot"},
    {kHl2, kHl4, "keel is adjacent to hull fwd and hull bot and hull aft"},
    {kHl2, kAny, "could not locate keel next to hull fwd"},
    {kHl3, kHl3, "keel is adjacent to hull bot"},
    {kHl3, kHl4, "keel is adjacent to hull bot and hull aft and hull aft"},
    {kHl3, kAny, "could not locate keel next to hull bot"},
    {kHl4, kHl4, "keel is adjacent to hull aft"},
    {kHl4, kAny, "could not locate keel next to hull aft"},
    {kAny, kAny, "could not locate keel at all"},
};
const Row kKeelSurf[] = {
    {kFs2, kFs2, "keel is adjacent to surf fwd"},
};
const Row kRudrBoth[] = {
    {kHl2, kAny, "could not locate rudr at all"},
    {kHl3, kHl3, "rudr is adjacent to hull bot"},
    {kHl3, kHl4, "rudr is adjacent to hull bot and hull aft"},
    {kHl3, kAny, "rudr is adjacent to hull bot and hull aft and surf aft"},
    {kHl4, kHl4, "rudr is adjacent to hull aft"},
    {kHl4, kAny, "rudr is adjacent to hull aft and surf aft"},
    {kAny, kAny, "rudr is adjacent to surf aft"},
};
const Row kRudrHull[] = {
    {kHl2, kAny, "could not locate rudr at all"},
    {kHl3, kHl3, "rudr is adjacent to hull bot"},
    {kHl3, kAny, "rudr is adjacent to hull bot and hull aft"},
    {kHl4, kAny, "rudr is adjacent to hull aft"},
};
const Row kRudrSurf[] = {
    {kFs2, kAny, "could not locate rudr at all"},
    {kFs3, kFs3, "rudr is adjacent to surf bot"},
    {kFs3, kAny, "rudr is adjacent to surf bot and surf aft"},
    {kAny, kAny, "rudr is adjacent to surf aft"},
};
// clang-format on

template <int N>
constexpr Table table(const Row (&r)[N]) {
  return {r, N};
}

// The table of a foil in the layout of the run: both networks, hull alone,
// surface alone (the keel takes the hull's whenever there is a hull).
Table classification(const JunctionFoil& f, bool hull, bool surf) {
  const Table frud[3] = {table(kFrudBoth), table(kFrudHull), table(kFrudSurf)};
  const Table rudr[3] = {table(kRudrBoth), table(kRudrHull), table(kRudrSurf)};
  if (f.foil.index == 1) return hull ? table(kKeelHull) : table(kKeelSurf);
  const int layout = hull && surf ? 0 : hull ? 1 : 2;
  return f.foil.index == 0 ? frud[layout] : rudr[layout];
}

float end_of(const Layout& l, End e) {
  switch (e) {
    case kFs2: return static_cast<float>(l.ijfs2());
    case kFs3: return static_cast<float>(l.ijfs3());
    case kFs4: return static_cast<float>(l.ijfs4());
    case kHl2: return static_cast<float>(l.ijhl2());
    case kHl3: return static_cast<float>(l.ijhl3());
    case kHl4: return static_cast<float>(l.ijhl4());
    case kAny: break;
  }
  return 0.0f;
}

}  // namespace

// The line of the first row group whose leading-edge test holds (the end
// at or beyond le) and in it the first row whose trailing-edge test holds
// (the end beyond te); nothing when no row of that group holds.
const char* classify(const JunctionFoil& f, const Layout& l, bool hull, bool surf, float le, float te) {
  const Table tab = classification(f, hull, surf);
  for (int k = 0; k < tab.n; ++k) {
    const End group = tab.rows[k].le;
    if (group != kAny && !(end_of(l, group) >= le)) continue;
    for (; k < tab.n && tab.rows[k].le == group; ++k)
      if (tab.rows[k].te == kAny || end_of(l, tab.rows[k].te) > te) return tab.rows[k].line;
    return nullptr;
  }
  return nullptr;
}

namespace {

// The boundary points of one piece on the foil's root, both sides.
void listing(const Junction& j, const JunctionFoil& f, Piece piece) {
  State& t = j.t;
  const PieceRange r = j.layout.piece[piece];
  const bool surf = net_of(piece) == Net::surf;
  const shared::View1<float> u1 = j.on_root(1, f), u2 = j.on_root(2, f);
  bool any = false;
  for (int ij = r.first; ij <= r.last && ij >= 1 && !any; ++ij) any = u1(ij) > 0.0f || u2(ij) > 0.0f;
  if (!any) return;
  const char* names[kPieces] = {"surf points on ", "hull fwd stem points on ", "hull bot cntr points on ",
                                "hull aft stem points on ", "surf points on "};
  t.out.line();
  t.out.write("(a)", std::string(names[piece]) + std::string(f.foil.word));
  t.out.write("(a)", std::string(surf ? " is   ij  ifs  jfs u" : " is   ij  ihl  jhl u") + std::string(f.foil.code));
  for (int side = 1; side <= 2; ++side) {
    const BoundaryLists b = j.boundary(side);
    const shared::View1<float> u = j.on_root(side, f);
    const shared::View1<float> first = surf ? b.ifs : b.ihl, second = surf ? b.jfs : b.jhl;
    for (int ij = r.first; ij <= r.last; ++ij)
      if (u(ij) > 0.0f)
        t.out.write("(i3,3i5,2f10.5)", side, ij, static_cast<int>(first(ij)), static_cast<int>(second(ij)), u(ij));
  }
}

}  // namespace

void junction_report(const Junction& j) {
  State& t = j.t;
  const bool hull = t.logics.lhull, surf = t.logics.lsurf;
  for (const JunctionFoil* f : kRoots) {
    if (!j.present(*f)) continue;
    t.out.line();
    if (const char* line = classify(*f, j.layout, hull, surf, j.le[f->foil.index], j.te[f->foil.index]))
      t.out.write("(a)", line);
    if (surf && f->foil.index == 0) listing(j, *f, kFwdCut);
    if (hull)
      for (Piece p : {kStem, kBottom, kAftStem}) listing(j, *f, p);
    if (surf && f->foil.index == 2) listing(j, *f, kAftCut);
  }
}

}  // namespace tornev::junctions
