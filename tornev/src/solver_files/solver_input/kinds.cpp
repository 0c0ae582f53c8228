// The kinds table and the numbering of the networks of a case.
#include "solver_files/solver_input/kinds.hpp"

#include <algorithm>
#include <cstdlib>

#include "solver_files/solver_input/writer.hpp"

namespace tornev::solver_input {

// Trailing blanks go first, then the text is cut to at most n characters, so blanks after a name
// never use up its room. "keel  " with n = 3 gives "kee"; a text that is empty or all blanks gives
// an empty string.
std::string stem(std::string_view text, std::size_t n) {
  const std::size_t end = text.find_last_not_of(' ');
  const std::string_view s = end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
  return std::string(s.substr(0, std::min(n, s.size())));
}

// The result is a view and owns nothing. The name functions below pass it straight to stem, which
// returns a string of its own.
std::string_view netnam(const State& t, int type) { return t.charvs.netnam(type).trimmed(); }

namespace {

// Any nside other than 2 counts as a one-sided run. This one test decides which port rows exist,
// whether a foil is written as a whole section and whether the foil wakes are written at all.
bool two_sided(const State& t) { return t.iconst.nside == 2; }

// How a row moves the component counter c and the class counter k. The
// counters move on the first row of a group that the case has; the other
// rows of the group share its values.
enum class Komp { raise, keep, wake, frud_wake, keel_wake };
// hull raises the class like raise, except when the case has a free surface with as many i
// stations as the hull; the hull then shares the surface's class. blank stands on the wake rows,
// whose class is written as 0 because their group is 0.
enum class Klas { raise, keep, hull, blank };

// One row of the table below. The functions are plain pointers, so the lambdas in the rows cannot
// capture anything and must take all they need from the State.
struct Kind {
  // Place of the network in the fixed list; number_networks turns it into an index of netnum by
  // its distance from kFirstSlot. It is not the network's number, which depends on what else the
  // case has.
  int slot;
  std::string title;
  bool (*exists)(const State&);
  int ntype;
  int group;  // rows of one group share component and class; 0 for a wake
  // On a grouped row this says whether the group's first row raises the component counter; on a
  // wake row it is the rule that wake_komp turns into 0 or 1.
  Komp komp;
  Klas klas;
  std::int32_t LiftCo::*lift;  // null: span and strp 0
  // Called only after exists has returned true for the same State, so it may rely on the sizes of
  // a part that the case has.
  PointSource (*source)(const State&);
  std::string (*name)(const State&);
};

// ---------------------------------------------------------------- sources

// The free surface and the hull: side 2 written with i rising, side 1
// with i falling.
PointSource surface(const State& t, int side) {
  const auto& s = t.isizes;
  // With iofs = 5, side 2 runs 1 to 5 and side 1 runs 5 to 1, while j rises on both. Turning one
  // index round reverses the sense in which the grid is walked. idim and jdim describe the array,
  // and check_networks in the header holds the four limits to them.
  return {.x = ptr::mxfs,
          .y = ptr::myfs,
          .z = ptr::mzfs,
          .side = side,
          .idim = s.iofs,
          .jdim = s.jofs,
          .i1 = side == 2 ? 1 : s.iofs,
          .i2 = side == 2 ? s.iofs : 1,
          .j1 = 1,
          .j2 = s.jofs};
}

// Follows the direction rule of surface with the hull's own sizes: i turns round between the sides
// and j does not.
PointSource hull(const State& t, int side) {
  const auto& s = t.isizes;
  return {.x = ptr::mxhl,
          .y = ptr::myhl,
          .z = ptr::mzhl,
          .side = side,
          .idim = s.iohl,
          .jdim = s.johl,
          .i1 = side == 2 ? 1 : s.iohl,
          .i2 = side == 2 ? s.iohl : 1,
          .j1 = 1,
          .j2 = s.johl};
}

// A foil: its starboard face alone in a one-sided run, both faces as one
// section in a two-sided run.
PointSource foil(const State& t, const Appendage& f) {
  const Triple& g = f.grid.global;
  const int io = t.isizes.*f.io, jo = t.isizes.*f.jo;
  // With whole_foil set, numbered takes the point count from idim and not from i1..i2, so idim
  // must be the foil's own io and not a larger array extent.
  return {.whole_foil = two_sided(t),
          .x = g.x,
          .y = g.y,
          .z = g.z,
          .side = 2,
          .idim = io,
          .jdim = jo,
          .i1 = 1,
          .i2 = io,
          .j1 = 1,
          .j2 = jo};
}

// Quadrant q of the bulb (1 star top, 2 star bot, 3 port bot, 4 port top)
// over the rows of the top and bottom patches: the grid g (its arrays, its
// extents and the stations i1..i2 written) over the quadrant's columns.
PointSource quadrant(const State& t, int q, PointSource g) {
  // With jobls(1) = 5 and jobl = 9 the quadrants run over columns 1 to 5, 6 to 9, 9 to 6 and 5 to
  // 1. The port quadrants thus repeat the starboard ranges backwards, and no column belongs to
  // both a top and a bottom quadrant.
  const int top = t.isizes.jobls(1), all = t.isizes.jobl;
  const int first[4] = {1, top + 1, all, top}, last[4] = {top, all, top + 1, 1};
  // Overwrites whatever side and column range the caller's grid held; the callers set only arrays,
  // extents and stations.
  g.side = q <= 2 ? 2 : 1;
  g.j1 = first[q - 1], g.j2 = last[q - 1];
  return g;
}

PointSource bulb(const State& t, int q) {
  const auto& s = t.isizes;
  return quadrant(
      t, q, {.x = ptr::mxbl, .y = ptr::mybl, .z = ptr::mzbl, .idim = s.iobl, .jdim = s.jobl, .i1 = 1, .i2 = s.iobl});
}
// The columns still come from the bulb's jobls and jobl, so jobb must be at least jobl. Otherwise
// a limit falls outside the grid and check_networks reports an impossible state.
PointSource base(const State& t, int q) {
  const auto& s = t.isizes;
  return quadrant(
      t, q, {.x = ptr::mxbb, .y = ptr::mybb, .z = ptr::mzbb, .idim = s.iobb, .jdim = s.jobb, .i1 = 1, .i2 = s.iobb});
}
// Stations start at ibwblst and end at nbwb, the part in use of an array with ibwbmx stations. The
// base wake rows of the table take the same points and differ in network type, 12 against 11.
PointSource bulb_wake(const State& t, int q) {
  const auto& s = t.isizes;
  return quadrant(t, q,
                  {.x = ptr::mxbw,
                   .y = ptr::mybw,
                   .z = ptr::mzbw,
                   .idim = s.ibwbmx,
                   .jdim = s.jobl,
                   .i1 = t.iconst.ibwblst,
                   .i2 = s.nbwb});
}

// The wing: side 2 written with j rising, side 1 with j falling.
PointSource wing(const State& t, int side) {
  // Here j is the index that turns round between the sides and i rises on both, the reverse of the
  // hull and the free surface.
  const auto& s = t.isizes;
  return {.x = ptr::mxwg,
          .y = ptr::mywg,
          .z = ptr::mzwg,
          .side = side,
          .idim = s.iowg,
          .jdim = s.jowg,
          .i1 = 1,
          .i2 = s.iowg,
          .j1 = side == 2 ? 1 : s.jowg,
          .j2 = side == 2 ? s.jowg : 1};
}
// The first station is looked up for each side, so the port and starboard wakes may differ in
// their number of points along i.
PointSource wing_wake(const State& t, int side) {
  const auto& s = t.isizes;
  return {.x = ptr::mxww,
          .y = ptr::myww,
          .z = ptr::mzww,
          .side = side,
          .idim = s.ibwbmx,
          .jdim = s.jowg,
          .i1 = t.iconst.iwwlst(side),
          .i2 = s.nwgwk,
          .j1 = side == 2 ? 1 : s.jowg,
          .j2 = side == 2 ? s.jowg : 1};
}

// The wake of foil f over the keel wake baseline stations and span
// columns of r (its i1..i2 and j1..j2).
PointSource foil_wake(const State& t, const Appendage& f, PointSource r) {
  // Only i1..i2 and j1..j2 of r survive; the rest is set here. The wakes of all three foils share
  // the extents ikwbmx by jofrklrd, whatever the foil's own column count.
  r.x = f.wake.x, r.y = f.wake.y, r.z = f.wake.z;
  r.side = 1;
  r.idim = t.isizes.ikwbmx, r.jdim = t.isizes.jofrklrd;
  return r;
}

PointSource frud_wake(const State& t) {
  const auto& s = t.isizes;
  const auto& c = t.iconst;
  const auto& l = t.logics;
  // The keel is tested before the rudder, so a forward rudder in line with both ends its wake at
  // the keel's leading edge station. It keeps all jofr columns there, and frud_outboard adds no
  // second network.
  if (l.lfrkl) return foil_wake(t, kFrudFoil, {.i1 = c.ikwbfrte, .i2 = c.ikwbklle, .j1 = 1, .j2 = s.jofr});
  // With jofr = 12 and jord = 9 this network takes columns 1 to 9 and the outboard one 9 to 12,
  // column 9 lying in both. With jofr no larger than jord it takes all the columns and there is no
  // outboard network.
  if (l.lfrrd)
    return foil_wake(t, kFrudFoil, {.i1 = c.ikwbfrte, .i2 = c.ikwbrdle, .j1 = 1, .j2 = std::min(s.jofr, s.jord)});
  // With no foil in line behind it the wake runs on to the last baseline station nkwb.
  return foil_wake(t, kFrudFoil, {.i1 = c.ikwbfrte, .i2 = s.nkwb, .j1 = 1, .j2 = s.jofr});
}
PointSource keel_wake(const State& t) {
  const auto& s = t.isizes;
  const auto& c = t.iconst;
  // The column split is that of the forward rudder, and keel_outboard must keep the matching
  // condition: it adds columns jord to jokl only where min picks jord and leaves some over.
  if (t.logics.lklrd)
    return foil_wake(t, kKeelFoil, {.i1 = c.ikwbklte, .i2 = c.ikwbrdle, .j1 = 1, .j2 = std::min(s.jokl, s.jord)});
  return foil_wake(t, kKeelFoil, {.i1 = c.ikwbklte, .i2 = s.nkwb, .j1 = 1, .j2 = s.jokl});
}

// ---------------------------------------------------------------- names

std::string frud_wake_name(const State& t) {
  // These tests must stay in the order used by frud_wake, or the name would tell of a different
  // end than the points have.
  if (t.logics.lfrkl) return "frud wake - to keel leading edge";
  if (t.logics.lfrrd) return "frud wake - to rudr leading edge";
  return "frud wake";
}

// The type is a template parameter because the table holds plain function pointers, which cannot
// carry a value with them.
template <int type>
std::string foil_name(const State& t) {
  // Either form has at most 60 characters: 55 and the five of " star". The bulb names keep to the
  // same limit with 51 and nine.
  return two_sided(t) ? stem(netnam(t, type), 60) : stem(netnam(t, type), 55) + " star";
}

// Foil k of the table: its network of group k + 3, its class and
// component counters raised.
template <int k>
Kind foil_kind() {
  // The groups come out as 3, 4 and 5, between the hull's 2 and the bulb's 6. The lambdas name
  // kFoils[k] again so that they need no capture and convert to function pointers.
  constexpr const Appendage& f = kFoils[k];
  return {f.network, "   " + std::string(f.word), [](const State& t) { return t.logics.*kFoils[k].present; }, 2, k + 3,
          Komp::raise, Klas::raise, f.lift, [](const State& t) { return foil(t, kFoils[k]); }, foil_name<f.file>};
}
// The table spells out three foil_kind rows; a fourth foil would need a row of its own and new
// group numbers for the parts after it.
static_assert(kFoilCount == 3, "a foil's network row in the kinds table below");

// The in-line flags decide the shapes of the foil wakes as they decide
// their numbers: a forward rudder in line with the keel (or bulb) ends at
// the keel's leading edge; one in line with the rudder, and a keel in line
// with the rudder, end at the rudder's leading edge, with the span beyond
// the rudder's as a second network.
bool frud_outboard(const State& t) {
  // Outboard columns exist only where frud_wake takes its rudder branch, hence the test against
  // lfrkl. The strict comparison matters: at jofr = jord the network would be a single column,
  // which the header refuses.
  return t.logics.lfrwk && two_sided(t) && !t.logics.lfrkl && t.logics.lfrrd && t.isizes.jofr > t.isizes.jord;
}
// The same rule for the keel, whose wake has only the rudder to end on.
bool keel_outboard(const State& t) {
  return t.logics.lklwk && two_sided(t) && t.logics.lklrd && t.isizes.jokl > t.isizes.jord;
}

// clang-format off
const Kind kKinds[] = {
  {111, "   surf star", [](const State& t) { return t.logics.lsurf; }, 1, 1, Komp::raise, Klas::raise, &LiftCo::liftfs,
   [](const State& t) { return surface(t, 2); }, [](const State&) { return std::string("free-surface star"); }},
  {112, "   surf port", [](const State& t) { return t.logics.lsurf && two_sided(t); }, 1, 1, Komp::raise, Klas::raise, &LiftCo::liftfs,
   [](const State& t) { return surface(t, 1); }, [](const State&) { return std::string("free-surface port"); }},
  {113, "   hull port", [](const State& t) { return t.logics.lhull && two_sided(t); }, 2, 2, Komp::raise, Klas::hull, &LiftCo::lifthl,
   [](const State& t) { return hull(t, 1); }, [](const State& t) { return stem(netnam(t, kHull), 55) + " port"; }},
  {114, "   hull star", [](const State& t) { return t.logics.lhull; }, 2, 2, Komp::raise, Klas::hull, &LiftCo::lifthl,
   [](const State& t) { return hull(t, 2); }, [](const State& t) { return stem(netnam(t, kHull), 55) + " star"; }},
  foil_kind<0>(), foil_kind<1>(), foil_kind<2>(),
  {118, "   bulb star top", [](const State& t) { return t.logics.lbulb; }, 2, 6, Komp::raise, Klas::raise, &LiftCo::liftbl,
   [](const State& t) { return bulb(t, 1); }, [](const State& t) { return stem(netnam(t, kBulb), 51) + " star top"; }},
  {119, "   bulb star bot", [](const State& t) { return t.logics.lbulb; }, 2, 6, Komp::raise, Klas::raise, &LiftCo::liftbl,
   [](const State& t) { return bulb(t, 2); }, [](const State& t) { return stem(netnam(t, kBulb), 51) + " star bot"; }},
  {120, "   bulb port bot", [](const State& t) { return t.logics.lbulb && two_sided(t); }, 2, 6, Komp::raise, Klas::raise, &LiftCo::liftbl,
   [](const State& t) { return bulb(t, 3); }, [](const State& t) { return stem(netnam(t, kBulb), 51) + " port bot"; }},
  {121, "   bulb port top", [](const State& t) { return t.logics.lbulb && two_sided(t); }, 2, 6, Komp::raise, Klas::raise, &LiftCo::liftbl,
   [](const State& t) { return bulb(t, 4); }, [](const State& t) { return stem(netnam(t, kBulb), 51) + " port top"; }},
  {122, "   base star top", [](const State& t) { return t.logics.lbase; }, 3, 7, Komp::keep, Klas::raise, nullptr,
   [](const State& t) { return base(t, 1); }, [](const State&) { return std::string("bulb base star top"); }},
  {123, "   base star bot", [](const State& t) { return t.logics.lbase; }, 3, 7, Komp::keep, Klas::raise, nullptr,
   [](const State& t) { return base(t, 2); }, [](const State&) { return std::string("bulb base star bot"); }},
  {124, "   base port bot", [](const State& t) { return t.logics.lbase && two_sided(t); }, 3, 7, Komp::keep, Klas::raise, nullptr,
   [](const State& t) { return base(t, 3); }, [](const State&) { return std::string("bulb base port bot"); }},
  {125, "   base port top", [](const State& t) { return t.logics.lbase && two_sided(t); }, 3, 7, Komp::keep, Klas::raise, nullptr,
   [](const State& t) { return base(t, 4); }, [](const State&) { return std::string("bulb base port top"); }},
  {126, "   wing port", [](const State& t) { return t.logics.lwing && two_sided(t); }, 2, 8, Komp::raise, Klas::raise, &LiftCo::liftwg,
   [](const State& t) { return wing(t, 1); }, [](const State& t) { return stem(netnam(t, kWing), 55) + " port"; }},
  {127, "   wing star", [](const State& t) { return t.logics.lwing; }, 2, 9, Komp::raise, Klas::raise, &LiftCo::liftwg,
   [](const State& t) { return wing(t, 2); }, [](const State& t) { return stem(netnam(t, kWing), 55) + " star"; }},
  {kFrudFoil.wake_network, "   frud wake", [](const State& t) { return t.logics.lfrwk && two_sided(t); }, 11, 0, Komp::frud_wake, Klas::blank, nullptr,
   frud_wake, frud_wake_name},
  {129, "   frud wake outboard", frud_outboard, 11, 0, Komp::wake, Klas::blank, nullptr,
   [](const State& t) { return foil_wake(t, kFrudFoil, {.i1 = t.iconst.ikwbfrte, .i2 = t.isizes.nkwb, .j1 = t.isizes.jord, .j2 = t.isizes.jofr}); },
   [](const State&) { return std::string("frud wake - outboard of rudr"); }},
  {kKeelFoil.wake_network, "   keel wake", [](const State& t) { return t.logics.lklwk && two_sided(t); }, 11, 0, Komp::keel_wake, Klas::blank, nullptr,
   keel_wake, [](const State& t) { return std::string(t.logics.lklrd ? "keel wake - to rudr leading edge" : "keel wake"); }},
  {131, "   keel wake outboard", keel_outboard, 11, 0, Komp::wake, Klas::blank, nullptr,
   [](const State& t) { return foil_wake(t, kKeelFoil, {.i1 = t.iconst.ikwbklte, .i2 = t.isizes.nkwb, .j1 = t.isizes.jord, .j2 = t.isizes.jokl}); },
   [](const State&) { return std::string("keel wake - outboard of rudr"); }},
  {kRudrFoil.wake_network, "   rudr wake", [](const State& t) { return t.logics.lrdwk && two_sided(t); }, 11, 0, Komp::wake, Klas::blank, nullptr,
   [](const State& t) { return foil_wake(t, kRudrFoil, {.i1 = t.iconst.ikwbrdte, .i2 = t.isizes.nkwb, .j1 = 1, .j2 = t.isizes.jord}); },
   [](const State&) { return std::string("rudr wake"); }},
  {133, "   bulb wake star top", [](const State& t) { return t.logics.lblwk; }, 11, 0, Komp::wake, Klas::blank, nullptr,
   [](const State& t) { return bulb_wake(t, 1); }, [](const State&) { return std::string("bulb wake star top"); }},
  {134, "   bulb wake star bot", [](const State& t) { return t.logics.lblwk; }, 11, 0, Komp::wake, Klas::blank, nullptr,
   [](const State& t) { return bulb_wake(t, 2); }, [](const State&) { return std::string("bulb wake star bot"); }},
  {135, "   bulb wake port bot", [](const State& t) { return t.logics.lblwk && two_sided(t); }, 11, 0, Komp::wake, Klas::blank, nullptr,
   [](const State& t) { return bulb_wake(t, 3); }, [](const State&) { return std::string("bulb wake port bot"); }},
  {136, "   bulb wake port top", [](const State& t) { return t.logics.lblwk && two_sided(t); }, 11, 0, Komp::wake, Klas::blank, nullptr,
   [](const State& t) { return bulb_wake(t, 4); }, [](const State&) { return std::string("bulb wake port top"); }},
  {137, "   base wake star top", [](const State& t) { return t.logics.lbase && t.logics.lblwk; }, 12, 0, Komp::wake, Klas::blank, nullptr,
   [](const State& t) { return bulb_wake(t, 1); }, [](const State&) { return std::string("bulb base wake star top"); }},
  {138, "   base wake star bot", [](const State& t) { return t.logics.lbase && t.logics.lblwk; }, 12, 0, Komp::wake, Klas::blank, nullptr,
   [](const State& t) { return bulb_wake(t, 2); }, [](const State&) { return std::string("bulb base wake star bot"); }},
  {139, "   base wake port bot", [](const State& t) { return t.logics.lbase && t.logics.lblwk && two_sided(t); }, 12, 0, Komp::wake, Klas::blank, nullptr,
   [](const State& t) { return bulb_wake(t, 3); }, [](const State&) { return std::string("bulb base wake port bot"); }},
  {140, "   base wake port top", [](const State& t) { return t.logics.lbase && t.logics.lblwk && two_sided(t); }, 12, 0, Komp::wake, Klas::blank, nullptr,
   [](const State& t) { return bulb_wake(t, 4); }, [](const State&) { return std::string("bulb base wake port top"); }},
  {141, "   wing wake port", [](const State& t) { return t.logics.lwgwk && two_sided(t); }, 11, 0, Komp::wake, Klas::blank, nullptr,
   [](const State& t) { return wing_wake(t, 1); }, [](const State&) { return std::string("wing wake port"); }},
  {142, "   wing wake star", [](const State& t) { return t.logics.lwgwk; }, 11, 0, Komp::wake, Klas::blank, nullptr,
   [](const State& t) { return wing_wake(t, 2); }, [](const State&) { return std::string("wing wake star"); }},
};
// clang-format on

static_assert(std::size(kKinds) == kLastSlot - kFirstSlot + 1);

// Gives 0 to a foil wake that ends at the leading edge of a foil behind it and 1 to the other
// wakes. The in-line flags tested here must agree with those that choose the stations in frud_wake
// and keel_wake.
int wake_komp(const State& t, Komp rule) {
  const auto& l = t.logics;
  if (rule == Komp::frud_wake) return l.lfrkl || l.lfrrd ? 0 : 1;
  if (rule == Komp::keel_wake) return l.lklrd ? 0 : 1;
  return 1;
}

// Counts both ends, in either direction: 9 to 6 gives 4, and 5 to 5 gives 1, which check_networks
// then refuses.
int points(int a, int b) { return std::abs(b - a) + 1; }

}  // namespace

// Goes through the table once and leaves the State as it is; number_networks stores the result.
// The table's order is the order of the networks, so moving a row renumbers them. A two-sided case
// with free surface, hull and keel gives components 1, 1, 2, 2, 3, and the same classes if the
// hull has its own.
std::vector<Network> numbered(const State& t) {
  std::vector<Network> v;
  // c and k are the running counters, komp and klas the values of the current group. No row has
  // group -1, so the first grouped row that exists always opens a group.
  int c = 0, k = 0, group = -1, komp = 0, klas = 0;
  for (const Kind& kind : kKinds) {
    // A row the case lacks takes no number and opens no group, so a group's counters still move
    // when its first row in the table is missing.
    if (!kind.exists(t)) continue;
    Network n;
    n.slot = kind.slot;
    n.number = static_cast<int>(v.size()) + 1;
    n.ntype = kind.ntype;
    // Only a change of group moves the counters, so the rows of one group must stand together in
    // the table; a group that came back later would be counted again.
    if (kind.group != 0 && kind.group != group) {
      group = kind.group;
      // With Komp::keep the counter stands still, so the bulb base takes the component of the
      // group before it while its class goes up.
      if (kind.komp == Komp::raise) ++c;
      // Equal station counts leave k alone: with a free surface of class 1 the hull is then also
      // class 1, and a keel after it has component 3 but class 2.
      if (kind.klas == Klas::raise ||
          (kind.klas == Klas::hull && !(t.logics.lsurf && t.isizes.iofs == t.isizes.iohl)))
        ++k;
      komp = c;
      klas = k;
    }
    n.komp = kind.group != 0 ? komp : wake_komp(t, kind.komp);
    n.klas = kind.group != 0 ? klas : 0;
    // The size of the flag is the span value, and only a positive flag also asks for strips: 3
    // gives span 3 and strp 3, -2 gives span 2 and strp 0. Rows without a flag keep the defaults
    // of Network.
    if (kind.lift != nullptr) {
      const int flag = t.liftco.*kind.lift;
      n.span = std::abs(flag);
      n.strp = flag > 0 ? flag : 0;
    }
    n.title = kind.title;
    n.name = kind.name(t);
    n.source = kind.source(t);
    const PointSource& p = n.source;
    // A whole foil is one section round both faces that meets itself once at the leading edge: io
    // = 41 stations give 81 points, not 82.
    n.ni = p.whole_foil ? 2 * p.idim - 1 : points(p.i1, p.i2);
    n.nj = points(p.j1, p.j2);
    v.push_back(std::move(n));
  }
  return v;
}

// Must run before anything reads netnum or the writer's networks; the header calls it first, ahead
// of its checks and the network table.
int number_networks(State& t) {
  std::vector<Network> v = numbered(t);
  // All 32 entries are cleared first, so a network that this case lacks reads 0 and not a number
  // left from an earlier call.
  for (int s = 1; s <= 32; ++s) t.iconst.netnum(s) = 0;
  for (const Network& n : v) t.iconst.netnum(n.slot - kFirstSlot + 1) = n.number;
  // The count is taken before the list is moved into the writer, since v can no longer be relied
  // on after that.
  const int count = static_cast<int>(v.size());
  writer(t).set_networks(std::move(v));
  return count;
}

}  // namespace tornev::solver_input
