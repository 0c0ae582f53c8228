// The kinds table and the numbering of the networks of a case.
#include "solver_files/solver_input/kinds.hpp"

#include <algorithm>
#include <cstdlib>

#include "solver_files/solver_input/writer.hpp"

namespace tornev::solver_input {

std::string stem(std::string_view text, std::size_t n) {
  const std::size_t end = text.find_last_not_of(' ');
  const std::string_view s = end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
  return std::string(s.substr(0, std::min(n, s.size())));
}

std::string_view netnam(const State& t, int type) { return t.charvs.netnam(type).trimmed(); }

namespace {

bool two(const State& t) { return t.iconst.nside == 2; }

// How a row moves the component counter c and the class counter k. The
// counters move on the first row of a group that the case has; the other
// rows of the group share its values.
enum class Komp { raise, keep, wake, frud_wake, keel_wake };
enum class Klas { raise, keep, hull, blank };

struct Kind {
  int slot;
  std::string title;
  bool (*exists)(const State&);
  int ntype;
  int group;  // rows of one group share component and class; 0 for a wake
  Komp komp;
  Klas klas;
  std::int32_t LiftCo::*lift;  // null: span and strp 0
  Piece (*piece)(const State&);
  std::string (*name)(const State&);
};

// ---------------------------------------------------------------- pieces

Piece grid(Pointer x, Pointer y, Pointer z, int side, int idim, int jdim, int i1, int i2, int j1, int j2) {
  Piece p;
  p.x = x, p.y = y, p.z = z;
  p.side = side;
  p.idim = idim, p.jdim = jdim;
  p.i1 = i1, p.i2 = i2, p.j1 = j1, p.j2 = j2;
  return p;
}

Piece surface(const State& t, int side) {
  const auto& s = t.isizes;
  return grid(ptr::mxfs, ptr::myfs, ptr::mzfs, side, s.iofs, s.jofs, side == 2 ? 1 : s.iofs, side == 2 ? s.iofs : 1,
              1, s.jofs);
}

Piece hull(const State& t, int side) {
  const auto& s = t.isizes;
  return grid(ptr::mxhl, ptr::myhl, ptr::mzhl, side, s.iohl, s.johl, side == 2 ? 1 : s.iohl, side == 2 ? s.iohl : 1,
              1, s.johl);
}

// A foil: its starboard face alone in a one-sided run, both faces as one
// section in a two-sided run.
Piece foil(const State& t, Pointer x, Pointer y, Pointer z, int io, int jo) {
  Piece p = grid(x, y, z, 2, io, jo, 1, io, 1, jo);
  p.whole_foil = two(t);
  return p;
}

// Quadrant q of the bulb (1 star top, 2 star bot, 3 port bot, 4 port top)
// over the rows of the top and bottom patches, of a grid of n points in i.
Piece quadrant(Pointer x, Pointer y, Pointer z, const State& t, int q, int idim, int i1, int i2, int jdim) {
  const int top = t.isizes.jobls(1), all = t.isizes.jobl;
  const int side = q <= 2 ? 2 : 1;
  switch (q) {
    case 1:
      return grid(x, y, z, side, idim, jdim, i1, i2, 1, top);
    case 2:
      return grid(x, y, z, side, idim, jdim, i1, i2, top + 1, all);
    case 3:
      return grid(x, y, z, side, idim, jdim, i1, i2, all, top + 1);
    default:
      return grid(x, y, z, side, idim, jdim, i1, i2, top, 1);
  }
}

Piece bulb(const State& t, int q) {
  return quadrant(ptr::mxbl, ptr::mybl, ptr::mzbl, t, q, t.isizes.iobl, 1, t.isizes.iobl, t.isizes.jobl);
}
Piece base(const State& t, int q) {
  return quadrant(ptr::mxbb, ptr::mybb, ptr::mzbb, t, q, t.isizes.iobb, 1, t.isizes.iobb, t.isizes.jobb);
}
Piece bulb_wake(const State& t, int q) {
  return quadrant(ptr::mxbw, ptr::mybw, ptr::mzbw, t, q, t.isizes.ibwbmx, t.iconst.ibwblst, t.isizes.nbwb,
                  t.isizes.jobl);
}

Piece wing(const State& t, int side) {
  const auto& s = t.isizes;
  return grid(ptr::mxwg, ptr::mywg, ptr::mzwg, side, s.iowg, s.jowg, 1, s.iowg, side == 2 ? 1 : s.jowg,
              side == 2 ? s.jowg : 1);
}
Piece wing_wake(const State& t, int side) {
  const auto& s = t.isizes;
  return grid(ptr::mxww, ptr::myww, ptr::mzww, side, s.ibwbmx, s.jowg, t.iconst.iwwlst(side), s.nwgwk,
              side == 2 ? 1 : s.jowg, side == 2 ? s.jowg : 1);
}

// A foil wake over the keel wake baseline stations i1..i2 and span columns
// j1..j2.
Piece foil_wake(const State& t, Pointer x, Pointer y, Pointer z, int i1, int i2, int j1, int j2) {
  return grid(x, y, z, 1, t.isizes.ikwbmx, t.isizes.jofrklrd, i1, i2, j1, j2);
}

Piece frud_wake(const State& t) {
  const auto& s = t.isizes;
  const auto& c = t.iconst;
  const auto& l = t.logics;
  if (l.lfrkl) return foil_wake(t, ptr::mxfw, ptr::myfw, ptr::mzfw, c.ikwbfrte, c.ikwbklle, 1, s.jofr);
  if (l.lfrrd)
    return foil_wake(t, ptr::mxfw, ptr::myfw, ptr::mzfw, c.ikwbfrte, c.ikwbrdle, 1, std::min(s.jofr, s.jord));
  return foil_wake(t, ptr::mxfw, ptr::myfw, ptr::mzfw, c.ikwbfrte, s.nkwb, 1, s.jofr);
}
Piece keel_wake(const State& t) {
  const auto& s = t.isizes;
  const auto& c = t.iconst;
  if (t.logics.lklrd)
    return foil_wake(t, ptr::mxkw, ptr::mykw, ptr::mzkw, c.ikwbklte, c.ikwbrdle, 1, std::min(s.jokl, s.jord));
  return foil_wake(t, ptr::mxkw, ptr::mykw, ptr::mzkw, c.ikwbklte, s.nkwb, 1, s.jokl);
}

// ---------------------------------------------------------------- names

std::string frud_wake_name(const State& t) {
  if (t.logics.lfrkl) return "frud wake - to keel leading edge";
  if (t.logics.lfrrd) return "frud wake - to rudr leading edge";
  return "frud wake";
}

template <int type>
std::string foil_name(const State& t) {
  return two(t) ? stem(netnam(t, type), 60) : stem(netnam(t, type), 55) + " star";
}

// Foil k of the table: its network of group k + 3, its class and
// component counters raised.
template <int k>
Kind foil_kind() {
  constexpr const Appendage& f = kFoils[k];
  return {f.network, "   " + std::string(f.word), [](const State& t) { return t.logics.*kFoils[k].present; }, 2, k + 3,
          Komp::raise, Klas::raise, f.lift,
          [](const State& t) {
            const Triple& g = kFoils[k].grid.global;
            return foil(t, g.x, g.y, g.z, t.isizes.*kFoils[k].io, t.isizes.*kFoils[k].jo);
          },
          foil_name<f.file>};
}
static_assert(kFoilCount == 3, "a foil's network row in the kinds table below");

// The in-line flags decide the shapes of the foil wakes as they decide
// their numbers: a forward rudder in line with the keel (or bulb) ends at
// the keel's leading edge; one in line with the rudder, and a keel in line
// with the rudder, end at the rudder's leading edge, with the span beyond
// the rudder's as a second network.
bool frud_outboard(const State& t) {
  return t.logics.lfrwk && two(t) && !t.logics.lfrkl && t.logics.lfrrd && t.isizes.jofr > t.isizes.jord;
}
bool keel_outboard(const State& t) {
  return t.logics.lklwk && two(t) && t.logics.lklrd && t.isizes.jokl > t.isizes.jord;
}

// clang-format off
const Kind kKinds[] = {
  {111, "   surf star", [](const State& t) { return t.logics.lsurf; }, 1, 1, Komp::raise, Klas::raise, &LiftCo::liftfs,
   [](const State& t) { return surface(t, 2); }, [](const State&) { return std::string("free-surface star"); }},
  {112, "   surf port", [](const State& t) { return t.logics.lsurf && two(t); }, 1, 1, Komp::raise, Klas::raise, &LiftCo::liftfs,
   [](const State& t) { return surface(t, 1); }, [](const State&) { return std::string("free-surface port"); }},
  {113, "   hull port", [](const State& t) { return t.logics.lhull && two(t); }, 2, 2, Komp::raise, Klas::hull, &LiftCo::lifthl,
   [](const State& t) { return hull(t, 1); }, [](const State& t) { return stem(netnam(t, kHull), 55) + " port"; }},
  {114, "   hull star", [](const State& t) { return t.logics.lhull; }, 2, 2, Komp::raise, Klas::hull, &LiftCo::lifthl,
   [](const State& t) { return hull(t, 2); }, [](const State& t) { return stem(netnam(t, kHull), 55) + " star"; }},
  foil_kind<0>(), foil_kind<1>(), foil_kind<2>(),
  {118, "   bulb star top", [](const State& t) { return t.logics.lbulb; }, 2, 6, Komp::raise, Klas::raise, &LiftCo::liftbl,
   [](const State& t) { return bulb(t, 1); }, [](const State& t) { return stem(netnam(t, kBulb), 51) + " star top"; }},
  {119, "   bulb star bot", [](const State& t) { return t.logics.lbulb; }, 2, 6, Komp::raise, Klas::raise, &LiftCo::liftbl,
   [](const State& t) { return bulb(t, 2); }, [](const State& t) { return stem(netnam(t, kBulb), 51) + " star bot"; }},
  {120, "   bulb port bot", [](const State& t) { return t.logics.lbulb && two(t); }, 2, 6, Komp::raise, Klas::raise, &LiftCo::liftbl,
   [](const State& t) { return bulb(t, 3); }, [](const State& t) { return stem(netnam(t, kBulb), 51) + " port bot"; }},
  {121, "   bulb port top", [](const State& t) { return t.logics.lbulb && two(t); }, 2, 6, Komp::raise, Klas::raise, &LiftCo::liftbl,
   [](const State& t) { return bulb(t, 4); }, [](const State& t) { return stem(netnam(t, kBulb), 51) + " port top"; }},
  {122, "   base star top", [](const State& t) { return t.logics.lbase; }, 3, 7, Komp::keep, Klas::raise, nullptr,
   [](const State& t) { return base(t, 1); }, [](const State&) { return std::string("bulb base star top"); }},
  {123, "   base star bot", [](const State& t) { return t.logics.lbase; }, 3, 7, Komp::keep, Klas::raise, nullptr,
   [](const State& t) { return base(t, 2); }, [](const State&) { return std::string("bulb base star bot"); }},
  {124, "   base port bot", [](const State& t) { return t.logics.lbase && two(t); }, 3, 7, Komp::keep, Klas::raise, nullptr,
   [](const State& t) { return base(t, 3); }, [](const State&) { return std::string("bulb base port bot"); }},
  {125, "   base port top", [](const State& t) { return t.logics.lbase && two(t); }, 3, 7, Komp::keep, Klas::raise, nullptr,
   [](const State& t) { return base(t, 4); }, [](const State&) { return std::string("bulb base port top"); }},
  {126, "   wing port", [](const State& t) { return t.logics.lwing && two(t); }, 2, 8, Komp::raise, Klas::raise, &LiftCo::liftwg,
   [](const State& t) { return wing(t, 1); }, [](const State& t) { return stem(netnam(t, kWing), 55) + " port"; }},
  {127, "   wing star", [](const State& t) { return t.logics.lwing; }, 2, 9, Komp::raise, Klas::raise, &LiftCo::liftwg,
   [](const State& t) { return wing(t, 2); }, [](const State& t) { return stem(netnam(t, kWing), 55) + " star"; }},
  {128, "   frud wake", [](const State& t) { return t.logics.lfrwk && two(t); }, 11, 0, Komp::frud_wake, Klas::blank, nullptr,
   frud_wake, frud_wake_name},
  {129, "   frud wake outboard", frud_outboard, 11, 0, Komp::wake, Klas::blank, nullptr,
   [](const State& t) { return foil_wake(t, ptr::mxfw, ptr::myfw, ptr::mzfw, t.iconst.ikwbfrte, t.isizes.nkwb, t.isizes.jord, t.isizes.jofr); },
   [](const State&) { return std::string("frud wake - outboard of rudr"); }},
  {130, "   keel wake", [](const State& t) { return t.logics.lklwk && two(t); }, 11, 0, Komp::keel_wake, Klas::blank, nullptr,
   keel_wake, [](const State& t) { return std::string(t.logics.lklrd ? "keel wake - to rudr leading edge" : "keel wake"); }},
  {131, "   keel wake outboard", keel_outboard, 11, 0, Komp::wake, Klas::blank, nullptr,
   [](const State& t) { return foil_wake(t, ptr::mxkw, ptr::mykw, ptr::mzkw, t.iconst.ikwbklte, t.isizes.nkwb, t.isizes.jord, t.isizes.jokl); },
   [](const State&) { return std::string("keel wake - outboard of rudr"); }},
  {132, "   rudr wake", [](const State& t) { return t.logics.lrdwk && two(t); }, 11, 0, Komp::wake, Klas::blank, nullptr,
   [](const State& t) { return foil_wake(t, ptr::mxrw, ptr::myrw, ptr::mzrw, t.iconst.ikwbrdte, t.isizes.nkwb, 1, t.isizes.jord); },
   [](const State&) { return std::string("rudr wake"); }},
  {133, "   bulb wake star top", [](const State& t) { return t.logics.lblwk; }, 11, 0, Komp::wake, Klas::blank, nullptr,
   [](const State& t) { return bulb_wake(t, 1); }, [](const State&) { return std::string("bulb wake star top"); }},
  {134, "   bulb wake star bot", [](const State& t) { return t.logics.lblwk; }, 11, 0, Komp::wake, Klas::blank, nullptr,
   [](const State& t) { return bulb_wake(t, 2); }, [](const State&) { return std::string("bulb wake star bot"); }},
  {135, "   bulb wake port bot", [](const State& t) { return t.logics.lblwk && two(t); }, 11, 0, Komp::wake, Klas::blank, nullptr,
   [](const State& t) { return bulb_wake(t, 3); }, [](const State&) { return std::string("bulb wake port bot"); }},
  {136, "   bulb wake port top", [](const State& t) { return t.logics.lblwk && two(t); }, 11, 0, Komp::wake, Klas::blank, nullptr,
   [](const State& t) { return bulb_wake(t, 4); }, [](const State&) { return std::string("bulb wake port top"); }},
  {137, "   base wake star top", [](const State& t) { return t.logics.lbase && t.logics.lblwk; }, 12, 0, Komp::wake, Klas::blank, nullptr,
   [](const State& t) { return bulb_wake(t, 1); }, [](const State&) { return std::string("bulb base wake star top"); }},
  {138, "   base wake star bot", [](const State& t) { return t.logics.lbase && t.logics.lblwk; }, 12, 0, Komp::wake, Klas::blank, nullptr,
   [](const State& t) { return bulb_wake(t, 2); }, [](const State&) { return std::string("bulb base wake star bot"); }},
  {139, "   base wake port bot", [](const State& t) { return t.logics.lbase && t.logics.lblwk && two(t); }, 12, 0, Komp::wake, Klas::blank, nullptr,
   [](const State& t) { return bulb_wake(t, 3); }, [](const State&) { return std::string("bulb base wake port bot"); }},
  {140, "   base wake port top", [](const State& t) { return t.logics.lbase && t.logics.lblwk && two(t); }, 12, 0, Komp::wake, Klas::blank, nullptr,
   [](const State& t) { return bulb_wake(t, 4); }, [](const State&) { return std::string("bulb base wake port top"); }},
  {141, "   wing wake port", [](const State& t) { return t.logics.lwgwk && two(t); }, 11, 0, Komp::wake, Klas::blank, nullptr,
   [](const State& t) { return wing_wake(t, 1); }, [](const State&) { return std::string("wing wake port"); }},
  {142, "   wing wake star", [](const State& t) { return t.logics.lwgwk; }, 11, 0, Komp::wake, Klas::blank, nullptr,
   [](const State& t) { return wing_wake(t, 2); }, [](const State&) { return std::string("wing wake star"); }},
};
// clang-format on

static_assert(std::size(kKinds) == kLastSlot - kFirstSlot + 1);

int wake_komp(const State& t, Komp rule) {
  const auto& l = t.logics;
  if (rule == Komp::frud_wake) return l.lfrkl || l.lfrrd ? 0 : 1;
  if (rule == Komp::keel_wake) return l.lklrd ? 0 : 1;
  return 1;
}

int points(int a, int b) { return std::abs(b - a) + 1; }

}  // namespace

std::vector<Network> numbered(const State& t) {
  std::vector<Network> v;
  int c = 0, k = 0, group = -1, komp = 0, klas = 0;
  for (const Kind& kind : kKinds) {
    if (!kind.exists(t)) continue;
    Network n;
    n.slot = kind.slot;
    n.number = static_cast<int>(v.size()) + 1;
    n.ntype = kind.ntype;
    if (kind.group != 0 && kind.group != group) {
      group = kind.group;
      if (kind.komp == Komp::raise) ++c;
      if (kind.klas == Klas::raise ||
          (kind.klas == Klas::hull && !(t.logics.lsurf && t.isizes.iofs == t.isizes.iohl)))
        ++k;
      komp = c;
      klas = k;
    }
    n.komp = kind.group != 0 ? komp : wake_komp(t, kind.komp);
    n.klas = kind.group != 0 ? klas : 0;
    if (kind.lift != nullptr) {
      const int flag = t.liftco.*kind.lift;
      n.span = std::abs(flag);
      n.strp = flag > 0 ? flag : 0;
    }
    n.title = kind.title;
    n.name = kind.name(t);
    n.piece = kind.piece(t);
    const Piece& p = n.piece;
    n.ni = p.whole_foil ? 2 * p.idim - 1 : points(p.i1, p.i2);
    n.nj = points(p.j1, p.j2);
    v.push_back(std::move(n));
  }
  return v;
}

int number_networks(State& t) {
  std::vector<Network> v = numbered(t);
  for (int s = 1; s <= 32; ++s) t.iconst.netnum(s) = 0;
  for (const Network& n : v) t.iconst.netnum(n.slot - kFirstSlot + 1) = n.number;
  const int count = static_cast<int>(v.size());
  writer(t).set_networks(std::move(v));
  return count;
}

}  // namespace tornev::solver_input
