// The last groups of the layout: the Trefftz-plane arrays of the foils, the
// wake baselines, the wave line that stands in for a free surface, the
// foil-root junction arrays, and above the permanent layout the wake
// networks that every data set builds again.
#include <algorithm>

#include "appendages/junctions/boundary.hpp"
#include "layout/table.hpp"

namespace tornev::layout {

namespace {

namespace p = ptr;

// These wrappers give the flags the signature of a Cond, so that rows test them when they are
// placed or reported, not when the table is built.
bool lsurf(const State& t) { return t.logics.lsurf; }
bool lhull(const State& t) { return t.logics.lhull; }
bool lhwak(const State& t) { return t.logics.lhwak; }
bool lkeel(const State& t) { return t.logics.lkeel; }
bool lbulb(const State& t) { return t.logics.lbulb; }
bool lrudr(const State& t) { return t.logics.lrudr; }
bool lfrud(const State& t) { return t.logics.lfrud; }
// The bulb does not count as a foil here; any_wake and the wake rows test it separately.
bool foils(const State& t) { return t.logics.lfrud || t.logics.lkeel || t.logics.lrudr; }
// The roots of the foils meet the centreplane boundary of hull and surface.
bool junction(const State& t) { return (t.logics.lhull || t.logics.lsurf) && foils(t); }
bool any_wake(const State& t) { return t.logics.lhwak || foils(t) || t.logics.lbulb; }

// Captures which member to read, not its value. The table is built once and kept, so a value taken
// here would miss what bounds() sets later.
Rule count(std::int32_t ISizes::*n) {
  return [n](const State& t) { return w64(t.isizes.*n); };
}
// The report counterpart of count(): the size line shows the value the member holds when the
// report is printed.
Numbers one(std::int32_t ISizes::*n) {
  return [n](const State& t) { return std::vector<std::int64_t>{t.isizes.*n}; };
}

// The bounds of the wake baselines and of the junction arrays, from the
// deck's panel counts, and what the layout sizes from them.
void bounds(State& t) {
  const auto& l = t.logics;
  auto& s = t.isizes;
  // Adds up the points of a baseline over the parts present. With a surface of jofs 10, a hull of
  // iohl 30 and johl 8 without its own wake, and a keel of iokl 12, this gives 11 + 30 + 16 + 10 +
  // 12 = 79.
  std::int32_t n = l.lsurf ? s.jofs + 1 : 1;
  if (l.lhull) {
    n += s.iohl;
    if (!l.lhwak) n += 2 * s.johl;
  }
  n += l.lsurf ? s.jofs : 2;
  if (l.lfrud) n += s.iofr;
  if (l.lkeel) n += s.iokl;
  if (l.lrudr) n += s.iord;
  if (l.lbulb) n += s.iobl;
  s.ikwbmx = n;
  s.ibwbmx = s.ikwbmx;
  // Without a junction these three sizes keep their former values. That does no harm to the
  // layout, since the junction group has the same condition and its rules are then not evaluated.
  if (junction(t)) {
    // With iofs 40, iohl 30, jofs 10 and johl 8 this gives iohlfs 83 and johlfs 19.
    s.iohlfs = 2 * std::max(s.iofs, s.iohl) + 3;
    s.johlfs = s.jofs + s.johl + 1;
    // The lists of the combined centreplane boundary hold exactly its
    // points.
    s.ijfshlmx = static_cast<std::int32_t>(junctions::combined_points(l.lhull, l.lsurf, s.jofs, s.iohl, s.johl));
  }
  auto& r = t.layout;
  r.jofr = s.jofr;
  r.jokl = s.jokl;
  r.jord = s.jord;
  // The largest span of the three foils, taken whatever their flags say. The keel, forward rudder
  // and rudder wakes are all sized with it, so they share one column count: jokl 12, jofr 6 and
  // jord 9 give 12.
  r.jspan = std::max({s.jokl, s.jofr, s.jord});
  r.iwave = std::max(s.iofs, s.iohl);
}

// Six span arrays of a foil: leading edge, trailing edge and mean line, and
// the same in the up branch of the transverse map.
void trefftz_rows(std::vector<Row>& rows, Cond when, std::int32_t ISizes::*span, const char* jname,
                  std::string label, Pointer first, std::string label_up) {
  // Both array rows and the size line use the same member, so the printed span is the one the
  // words were counted with.
  const Rule words = count(span);
  rows.push_back(blank(when));
  rows.push_back(sizes(jname, "(a,i5)", one(span), when));
  rows.push_back(blank(when));
  // Only the first pointer is passed in; the other five are reached by slot number. The six arrays
  // must therefore stay consecutive in the pointer table, in the order of the two labels.
  rows.push_back(arrays(std::move(label), "(a,3i10)", {first, Pointer{first.first + 1}, Pointer{first.first + 2}},
                        words, when));
  rows.push_back(arrays(std::move(label_up), "(a,3i10)",
                        {Pointer{first.first + 3}, Pointer{first.first + 4}, Pointer{first.first + 5}}, words,
                        when));
}

// Carries bounds() as its prepare step and must stay the first group of add_wakes: the groups
// after it are sized from ikwbmx, ibwbmx, iohlfs, jspan and iwave, which bounds() sets. The rows
// depend on the foil flags, but bounds() runs in every case. The keel has two sets of six arrays,
// both of span jokl.
Group trefftz() {
  Group g;
  g.when = always;
  g.prepare = bounds;
  trefftz_rows(g.rows, lfrud, &ISizes::jofr, "jofr", "frud treftz plane mrfrle,mrfrte,mrfr", p::mrfrle,
               "fr treftz plane mrfrleup,mrfrteup,mrfrup");
  trefftz_rows(g.rows, lkeel, &ISizes::jokl, "jokl", "keel treftz plane mrklle,mrklte,mrkl", p::mrklle,
               "kl treftz plane mrklleup,mrklteup,mrklup");
  trefftz_rows(g.rows, lkeel, &ISizes::jokl, "jokl", "keel treftz plane mrnble,mrnbte,mrnb", p::mrnble,
               "nb treftz plane mrnbleup,mrnbteup,mrnbup");
  trefftz_rows(g.rows, lrudr, &ISizes::jord, "jord", "rudr treftz plane mrrdle,mrrdte,mrrd", p::mrrdle,
               "rd treftz plane mrrdleup,mrrdteup,mrrdup");
  return g;
}

// Laid out always, reported only in a run that has a wake.
Group baselines() {
  // The keel rows below give no condition of their own to arrays(), so they take words in every
  // run; shown() limits only the printing. The bulb rows take words only with lbulb.
  const Rule k = count(&ISizes::ikwbmx);
  const Rule b = count(&ISizes::ibwbmx);
  const Cond bulb = both(any_wake, lbulb);
  Group g;
  g.when = always;
  g.rows = {
      blank(any_wake),
      sizes("ikwbmx", "(a,i5)", one(&ISizes::ikwbmx), any_wake),
      blank(any_wake),
      shown(arrays("keel wake baseline mxkwb,mykwb,mzkwb", "(a,3i10)", {p::mxkwb, p::mykwb, p::mzkwb}, k), any_wake),
      shown(arrays("keel wake baseline mrkwb,mekwb", "(a,2i10)", {p::mrkwb, p::mekwb}, k), any_wake),
      blank(any_wake),
      shown(width(arrays("keel wake baseline mxkwbup,mykwbup,mzkwbup", "(a,3i10)",
                         {p::mxkwbup, p::mykwbup, p::mzkwbup}, k),
                  42),
            any_wake),
      shown(width(arrays("keel wake baseline mrkwbup,mekwbup", "(a,2i10)", {p::mrkwbup, p::mekwbup}, k), 42),
            any_wake),
      blank(any_wake),
      shown(width(arrays("keel wake baseline mxkwbdn,mykwbdn,mzkwbdn", "(a,3i10)",
                         {p::mxkwbdn, p::mykwbdn, p::mzkwbdn}, k),
                  42),
            any_wake),
      shown(width(arrays("keel wake baseline mrkwbdn,mekwbdn", "(a,2i10)", {p::mrkwbdn, p::mekwbdn}, k), 42),
            any_wake),
      blank(bulb),
      sizes("ibwbmx", "(a,i5)", one(&ISizes::ibwbmx), bulb),
      blank(bulb),
      shown(arrays("bulb wake baseline mxbwb,mybwb,mzbwb", "(a,3i10)", {p::mxbwb, p::mybwb, p::mzbwb}, b, lbulb),
            bulb),
      shown(arrays("bulb wake baseline mbbwb", "(a,i10)", {p::mbbwb}, b, lbulb), bulb),
  };
  return g;
}

// Without a free surface the hull has a wave line in the free-surface
// pointers.
Group wave_line() {
  const Rule iwave = [](const State& t) { return w64(t.layout.iwave); };
  Group g;
  // The rows reuse the slots mxfs, myfs, mzfs and mpnfs. With a free surface those slots belong to
  // it, and placing this group as well would overwrite them in where_.
  g.when = [](const State& t) { return t.logics.lhull && !t.logics.lsurf; };
  g.rows = {
      blank(),
      sizes("iwave", "(a,i5)", [](const State& t) { return std::vector<std::int64_t>{t.layout.iwave}; }),
      blank(),
      arrays("iside,mxfs,myfs,mzfs", "(a,4i10)", {p::mxfs, p::myfs, p::mzfs}, iwave),
      arrays("iside,mpnfs", "(a,2i10)", {p::mpnfs}, iwave),
  };
  return g;
}

// The root lists of one foil: ten per-side lists and the four projections.
std::vector<Name> root_lists(Pointer family, Pointer u_hl, Pointer v_hl, Pointer u_fs, Pointer v_fs) {
  std::vector<Name> n;
  // Names are handed out in list order, so the family members come first, each with all its sides,
  // and the four projections follow.
  for (int q = 1; q <= family.count; ++q) n.emplace_back(family, q);
  for (Pointer e : {u_hl, v_hl, u_fs, v_fs}) n.emplace_back(e);
  return n;
}

// Both ends are included. Splitting a family into ranges lets its members differ in size, because
// a row has one size rule for all its names.
std::vector<Name> members(Pointer family, int first, int last) {
  std::vector<Name> n;
  for (int q = first; q <= last; ++q) n.emplace_back(family, q);
  return n;
}

// Hands out the junction arrays silently; the report shows only their total. place() records that
// total in junction_words after the rows are laid out, so the size line is right only when the
// report follows the placing. The rows all have rank 0 and are therefore handed out as listed,
// which keeps the mhlfs members in number order although their sizes alternate.
Group junctions() {
  // The first factor is widened before multiplying, so the product is formed in 64 bits. A grid of
  // 83 by 19 has 1577 points and, one less each way, 82 by 18 or 1476 cells.
  const Rule points = [](const State& t) { return w64(t.isizes.iohlfs) * t.isizes.johlfs; };
  const Rule cells = [](const State& t) { return w64(t.isizes.iohlfs - 1) * (t.isizes.johlfs - 1); };
  Group g;
  g.when = junction;
  g.total = &LayoutRecord::junction_words;
  g.rows = {
      quiet(members(p::mhlfs, 1, 3), points),
      quiet(members(p::mhlfs, 4, 9), cells),
      quiet(members(p::mhlfs, 10, 14), points),
      quiet(members(p::mhlfs, 15, 24), cells),
      quiet(members(p::mijfh, 1, 13), count(&ISizes::ijfshlmx)),
      quiet({p::msgfrsf, p::msgrdsa}, count(&ISizes::jofs), lsurf),
      quiet({p::msgfrhf, p::msgklhf}, count(&ISizes::johl), lhull),
      quiet({p::msgfrhb, p::msgklhb, p::msgrdhb}, count(&ISizes::iohl), lhull),
      quiet({p::msgklha, p::msgrdha}, count(&ISizes::johl), lhull),
      quiet(root_lists(p::mrtfr, p::muprjfrhl, p::mvprjfrhl, p::muprjfrfs, p::mvprjfrfs), count(&ISizes::iofr), lfrud),
      quiet(root_lists(p::mrtkl, p::muprjklhl, p::mvprjklhl, p::muprjklfs, p::mvprjklfs), count(&ISizes::iokl), lkeel),
      quiet(root_lists(p::mrtrd, p::muprjrdhl, p::mvprjrdhl, p::muprjrdfs, p::mvprjrdfs), count(&ISizes::iord), lrudr),
      blank(),
      width(sizes("pointers to intersect frud/keel/rudr panels with hull/surf panels", "(a,i10)",
                  [](const State& t) { return std::vector<std::int64_t>{t.layout.junction_words}; }),
            66),
  };
  return g;
}

// The wake networks: the hull's own wake alone, or the foil and bulb wakes;
// the wing wakes in both cases.
Group wakes() {
  const Rule hull = [](const State& t) { return w64(t.isizes.ikwbmx) * t.isizes.johl; };
  const Rule foil = [](const State& t) { return w64(t.isizes.ikwbmx) * t.layout.jspan; };
  const Rule bulb = [](const State& t) { return w64(t.isizes.ibwbmx) * t.isizes.jobl; };
  const Rule wing = [](const State& t) { return w64(t.isizes.ibwbmx) * t.isizes.jowg; };
  // own and not_own exclude each other. Both the hull wake and the foil wake are laid out in mxkw,
  // mykw and mzkw, so a run must never meet both conditions, or the second row would replace the
  // pointers of the first.
  const Cond own = lhwak;
  const Cond not_own = [](const State& t) { return !t.logics.lhwak; };
  // One foil of any kind is enough for the mxkw arrays to be laid out, so a run with only a rudder
  // has them beside its own mxrw arrays.
  const Cond foil_wakes = both(not_own, foils);
  const Cond frud = both(not_own, lfrud), rudder = both(not_own, lrudr), bulbs = both(not_own, lbulb);
  // Wing wakes need the bulb as well as the wing. This condition leaves out lhwak, so the words
  // are taken beside a hull wake too; the report lines add not_own and then stay silent.
  const Cond wings = [](const State& t) { return t.logics.lwing && t.logics.lbulb; };
  Group g;
  g.when = always;
  // Makes place() record the counter before this group as the end of the permanent layout.
  g.wakes = true;
  g.rows = {
      blank(own),
      sizes("ikwbmx,jofrklrd", "(a,2i5)",
            [](const State& t) { return std::vector<std::int64_t>{t.isizes.ikwbmx, t.isizes.johl}; }, own),
      blank(own),
      arrays("mxkw,mykw,mzkw", "(a,5x,3i10)", {p::mxkw, p::mykw, p::mzkw}, hull, own),
      blank(foil_wakes),
      sizes("ikwbmx,jofrklrd", "(a,2i5)",
            [](const State& t) { return std::vector<std::int64_t>{t.isizes.ikwbmx, t.layout.jspan}; }, foil_wakes),
      blank(foil_wakes),
      arrays("mxkw,mykw,mzkw", "(a,5x,3i10)", {p::mxkw, p::mykw, p::mzkw}, foil, foil_wakes),
      blank(frud),
      arrays("mxfw,myfw,mzfw", "(a,5x,3i10)", {p::mxfw, p::myfw, p::mzfw}, foil, frud),
      blank(rudder),
      arrays("mxrw,myrw,mzrw", "(a,5x,3i10)", {p::mxrw, p::myrw, p::mzrw}, foil, rudder),
      blank(bulbs),
      sizes("ibwbmx,jobl", "(a,2i5)", [](const State& t) {
        return std::vector<std::int64_t>{t.isizes.ibwbmx, t.isizes.jobl};
      }, bulbs),
      blank(bulbs),
      side_in_label(arrays("mxbw(1),mybw(1),mzbw(1)", "(a,5x,3i10)", {p::mxbw, p::mybw, p::mzbw}, bulb, bulbs)),
      blank(both(wings, not_own)),
      sizes("ibwbmx,jowg", "(a,2i5)", [](const State& t) {
        return std::vector<std::int64_t>{t.isizes.ibwbmx, t.isizes.jowg};
      }, both(wings, not_own)),
      blank(both(wings, not_own)),
      shown(side_in_label(arrays("mxww(1),myww(1),mzww(1)", "(a,5x,3i10)", {p::mxww, p::myww, p::mzww}, wing, wings)),
            both(wings, not_own)),
  };
  return g;
}

}  // namespace

// The order matters twice: trefftz() must come first for the sizes it prepares, and wakes() last
// because everything placed from there on lies above the permanent layout.
void add_wakes(std::vector<Group>& g) {
  g.push_back(trefftz());
  g.push_back(baselines());
  g.push_back(wave_line());
  g.push_back(junctions());
  g.push_back(wakes());
}

}  // namespace tornev::layout
