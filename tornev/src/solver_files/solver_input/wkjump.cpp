// The wake-jump list (card 22): the panel sides that lie across a wake
// sheet. In a two-sided run the root column of each foil wake runs aft
// along the centreline seam of the hull and free surface, from the foil's
// trailing edge to the next foil's leading edge or the end of the seam;
// around the bulb the forward-rudder, keel and wing wakes pass its top
// centreline and side seams, and the bulb wakes cross a rudder deeper than
// the keel in line with it.
#include "phases.hpp"
#include "solver_files/solver_input/tables.hpp"
#include "solver_files/solver_input/writer.hpp"

namespace tornev {

namespace {

using namespace solver_input;
using S = Sym;

// One record of the list: the sides `side` of the panels i1..i2, j1..j2 of
// network `net`, across column `column` of wake `wake` (its network number,
// signed).
struct Jump {
  int net = 0;
  int i1 = 0, i2 = 0, j1 = 0, j2 = 0;
  int side = 0;
  int wake = 0, column = 0;

  // The same sides across another wake column.
  Jump across(int w, int c) const {
    Jump r = *this;
    r.wake = w, r.column = c;
    return r;
  }
};

// ---------------------------------------------------------------- the seam

// The segments of the centreline seam in downstream order.
enum Segment { kFsAhead, kStem, kBottom, kStern, kFsAstern, kSegments };

// One network's record of a stretch first..last of a segment: its row and
// column of the stretch, its side on the seam and the sign of the wake.
struct SeamSide {
  int slot;
  Expr i;           // the row of a stretch along columns; iohl on the port bottom
  bool rows_along;  // the stretch runs along rows (bottom), else along columns
  bool from_end;    // port bottom: rows iohl - first .. iohl - last
  Expr j;           // the column of a stretch along rows
  int side;
  int sign;
};

struct SegmentRow {
  const char* name;
  bool rising;  // index along the seam rises downstream
  Expr begin;   // where a walk entering the segment begins (kFsAhead: entered only at a trailing edge)
  Expr far;     // its far end
  bool surface;  // a free-surface segment (else a hull one)
  SeamSide first, second;
};

// clang-format off
const SegmentRow kSeam[kSegments] = {
  {"free surface ahead", false, k(0), k(1), true,
   {111, v(S::iofs, -1), false, false, k(0), 2, +1}, {112, k(1), false, false, k(0), 4, -1}},
  {"stem", true, k(1), v(S::johl, -1), false,
   {113, v(S::iohl, -1), false, false, k(0), 2, -1}, {114, k(1), false, false, k(0), 4, +1}},
  {"bottom", true, k(1), v(S::iohl, -1), false,
   {113, v(S::iohl), true, true, v(S::johl, -1), 3, -1}, {114, k(0), true, false, v(S::johl, -1), 3, +1}},
  {"stern", false, v(S::johl, -1), k(1), false,
   {113, k(1), false, false, k(0), 4, -1}, {114, v(S::iohl, -1), false, false, k(0), 2, +1}},
  {"free surface astern", true, k(1), v(S::jofs, -1), true,
   {111, k(1), false, false, k(0), 4, +1}, {112, v(S::iofs, -1), false, false, k(0), 2, -1}},
};
// clang-format on

// One foil's walk: where its trailing edge may lie, and the leading edges
// that end it on each segment (offset 1 below the edge's index but on the
// stern, where the edge's own index is the last).
struct Candidate {
  Segment segment;
  int topol;  // itopol entry
};
struct Stop {
  int topol = 0;  // 0: none
  const Appendage* foil = nullptr;  // the foil whose leading edge it is
};
struct Walk {
  Candidate trailing[3];     // in order
  Stop stops[kSegments][2];  // per segment, tested in order
};

// clang-format off
const Walk kWalks[3] = {
  {{{kFsAhead, jfsfwdfrte}, {kStem, jhlfwdfrte}, {kBottom, ihlbotfrte}},
   {{}, {{jhlfwdklle, &kKeelFoil}}, {{ihlbotklle, &kKeelFoil}, {ihlbotrdle, &kRudrFoil}},
    {{jhlaftklle, &kKeelFoil}, {jhlaftrdle, &kRudrFoil}}, {{jfsaftrdle, &kRudrFoil}}}},
  {{{kStem, jhlfwdklte}, {kBottom, ihlbotklte}, {kStern, jhlaftklte}},
   {{}, {}, {{ihlbotrdle, &kRudrFoil}}, {{jhlaftrdle, &kRudrFoil}}, {{jfsaftrdle, &kRudrFoil}}}},
  {{{kBottom, ihlbotrdte}, {kStern, jhlaftrdte}, {kFsAstern, jfsaftrdte}},
   {{}, {}, {}, {}, {}}},
};
// clang-format on

class SeamWalks {
 public:
  SeamWalks(State& t, List& list) : t_(t), list_(list), ctx_(t) {}

  void walk(const Walk& w, const int (&wakes)[3]) {
    const auto& l = t_.logics;
    // Start at the first trailing-edge candidate on a network the case has;
    // else at the beginning of the second candidate segment.
    Segment seg = w.trailing[1].segment;
    int first = ctx_.value(kSeam[seg].begin);
    for (const Candidate& c : w.trailing) {
      const int te = t_.itopol(c.topol);
      if (te == 0 || !(kSeam[c.segment].surface ? l.lsurf : l.lhull)) continue;
      seg = c.segment;
      first = seg == kFsAhead || seg == kStern ? te - 1 : te;
      break;
    }
    for (int s = seg;; ++s) {
      const SegmentRow& row = kSeam[s];
      if (s != seg) first = ctx_.value(row.begin);
      int last = ctx_.value(row.far);
      bool ends = false;
      for (const Stop& stop : w.stops[s]) {
        if (stop.topol == 0) continue;
        const int le = t_.itopol(stop.topol);
        const bool present = l.*stop.foil->present;
        if (le == 0 || !present) continue;
        last = s == kStern ? le : le - 1;
        ends = true;
        break;
      }
      const bool panels = row.rising ? first <= last && last >= 1 : first >= last && last >= 1;
      if (panels) stretch(row, first, last, wakes);
      if (ends || s == kFsAstern) break;
    }
  }

 private:
  // The records of a stretch: the first network's for each wake, then the
  // second network's.
  void stretch(const SegmentRow& row, int first, int last, const int (&wakes)[3]) {
    for (const SeamSide* side : {&row.first, &row.second})
      for (int w : wakes) {
        if (w == 0) continue;
        const int n = netnum(t_, side->slot);
        const int nw = side->sign * netnum(t_, w);
        int i1, i2, j1, j2;
        if (side->rows_along) {
          const int base = ctx_.value(side->i);
          i1 = side->from_end ? base - first : first;
          i2 = side->from_end ? base - last : last;
          j1 = j2 = ctx_.value(side->j);
        } else {
          i1 = i2 = ctx_.value(side->i);
          j1 = first, j2 = last;
        }
        record(list_, {.net = n, .i1 = i1, .i2 = i2, .j1 = j1, .j2 = j2, .side = side->side, .wake = nw, .column = 1});
      }
  }

 public:
  static void record(List& list, const Jump& r) {
    list.panels(r.net, r.i1, r.i2, r.j1, r.j2);
    list.wake_columns(r.wake, r.column, r.column);
    list.record({I("nnwj", r.net), I("i1", r.i1), I("i2", r.i2), I("j1", r.j1), I("j2", r.j2), I("ns", r.side),
                 I("nw", r.wake), I("jw1", r.column), I("jw2", r.column), F("rnwj", 1.0f, 10, 5)});
  }

 private:
  State& t_;
  List& list_;
  Context ctx_;
};

// ---------------------------------------------------------------- the bulb

enum class BulbWhen { fr_over_nose, keel_over_tail, wing_star, wing_port };

// A row run i1..i2 (ascending; empty when a bulb segment has one point)
// along column j of a bulb quadrant, across column c of a wake.
struct BulbRow {
  BulbWhen when;
  int quadrant;  // netnum slot
  Expr i1, i2, j;
  int side;
  int sign;
  int wake;      // netnum slot; the keel rows choose their own
  Expr c;
};

// clang-format off
const BulbRow kBulb[] = {
  {BulbWhen::fr_over_nose, 118, k(1), v(S::ibklle, -1), k(1), 1, +1, kFrudFoil.wake_network, v(S::jokl, -1)},
  {BulbWhen::fr_over_nose, 121, k(1), v(S::ibklle, -1), v(S::jobls1, -1), 3, -1, kFrudFoil.wake_network, v(S::jokl, -1)},
  {BulbWhen::keel_over_tail, 118, v(S::ibklte), v(S::iobl, -1), k(1), 1, +1, 0, k(0)},
  {BulbWhen::keel_over_tail, 121, v(S::ibklte), v(S::iobl, -1), v(S::jobls1, -1), 3, -1, 0, k(0)},
  {BulbWhen::wing_star, 118, v(S::ibwgte2), v(S::iobl, -1), v(S::jobls1, -1), 3, +1, 142, k(1)},
  {BulbWhen::wing_star, 119, v(S::ibwgte2), v(S::iobl, -1), k(1), 1, -1, 142, k(1)},
  {BulbWhen::wing_port, 120, v(S::ibwgte1), v(S::iobl, -1), v(S::jobls2, -1), 3, -1, 141, v(S::jowg, -1)},
  {BulbWhen::wing_port, 121, v(S::ibwgte1), v(S::iobl, -1), k(1), 1, +1, 141, v(S::jowg, -1)},
};
// clang-format on

bool holds(const State& t, BulbWhen w) {
  const auto& l = t.logics;
  const auto& s = t.isizes;
  const auto& c = t.iconst;
  const bool two = c.nside == 2;
  switch (w) {
    case BulbWhen::fr_over_nose:
      return two && l.lfrkl && s.iobls(1) > 0 && s.jofr >= s.jokl;
    case BulbWhen::keel_over_tail:
      return two && l.lkeel && s.iobls(3) > 0;
    case BulbWhen::wing_star:
      return l.lwing && c.ibwgte(2) < s.iobl;
    case BulbWhen::wing_port:
      return two && l.lwing && c.ibwgte(1) < s.iobl;
  }
  return false;
}

void bulb_records(State& t, List& list) {
  const Context ctx(t);
  const auto& s = t.isizes;
  // Over the bulb's tail the keel wake, or its part outboard of a rudder in
  // line with it.
  const bool outboard = t.logics.lklrd && s.jokl > s.jord;
  for (const BulbRow& r : kBulb) {
    if (!holds(t, r.when)) continue;
    const int i1 = ctx.value(r.i1), i2 = ctx.value(r.i2);
    if (i2 < i1) continue;  // a bulb segment of one point has no panels
    const int wake = r.wake != 0 ? r.wake : (outboard ? 131 : kKeelFoil.wake_network);
    const int c = r.wake != 0 ? ctx.value(r.c) : (outboard ? s.jokl - s.jord : s.jokl - 1);
    const int j = ctx.value(r.j);
    SeamWalks::record(list, {.net = netnum(t, r.quadrant),
                             .i1 = i1,
                             .i2 = i2,
                             .j1 = j,
                             .j2 = j,
                             .side = r.side,
                             .wake = r.sign * netnum(t, wake),
                             .column = c});
  }
}

// Where the bulb wakes cross a rudder deeper than the keel in line with
// it: the rudder panels on either side of span station jokl.
void rudder_records(State& t, List& list) {
  const auto& l = t.logics;
  const auto& s = t.isizes;
  if (!(l.lrudr && l.lblwk && l.lklrd && s.jord > s.jokl)) return;
  const bool two = t.iconst.nside == 2;
  const int rows = two ? 2 * (s.iord - 1) : s.iord - 1;
  const int top = netnum(t, two ? 136 : 133), bot = netnum(t, two ? 135 : 134);
  const int ctop = two ? s.jobls(1) - 1 : 1, cbot = two ? 1 : s.jobls(2) - 1;
  const int n = netnum(t, kRudrFoil.network);
  // The upper sides of span row jokl - 1 and the lower sides of row jokl,
  // each across both bulb wakes.
  const Jump upper{.net = n, .i1 = 1, .i2 = rows, .j1 = s.jokl - 1, .j2 = s.jokl - 1, .side = 3};
  const Jump lower{.net = n, .i1 = 1, .i2 = rows, .j1 = s.jokl, .j2 = s.jokl, .side = 1};
  SeamWalks::record(list, upper.across(top, ctop));
  SeamWalks::record(list, upper.across(-bot, cbot));
  SeamWalks::record(list, lower.across(bot, cbot));
  SeamWalks::record(list, lower.across(-top, ctop));
}

}  // namespace

void wkjump(State& t) {
  List list(writer(t), "wkjump", 22, " nnwj   i1   i2   j1   j2   ns   nw  jw1  jw2      rnwj");
  const auto& l = t.logics;
  if (t.iconst.nside == 2) {
    SeamWalks seam(t, list);
    // The wakes each walk lists, in the order forward-rudder, keel, rudder
    // wake: a forward rudder not in line with a foil has its wake listed
    // again beside that foil's.
    const int fr = kFrudFoil.wake_network, kl = kKeelFoil.wake_network, rd = kRudrFoil.wake_network;
    if (l.lfrwk) seam.walk(kWalks[0], {fr, 0, 0});
    if (l.lklwk) seam.walk(kWalks[1], {l.lfrwk && !l.lfrkl ? fr : 0, kl, 0});
    if (l.lrdwk)
      seam.walk(kWalks[2], {l.lfrwk && !l.lfrrd && !(l.lkeel && l.lfrkl) ? fr : 0, l.lklwk && !l.lklrd ? kl : 0, rd});
  }
  if (l.lbulb) bulb_records(t, list);
  rudder_records(t, list);
  list.end();
}

}  // namespace tornev
