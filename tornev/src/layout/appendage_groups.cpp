// The groups of the appendages: keel, rudder and forward rudder, which wrap
// around their sections in i, share one form; bulb and wing, which wrap in
// j, share another; the bulb base, which has no database, has its own. Each
// form is written once over a binding of the component's names, slots,
// sizes and the few places where the components differ.
#include <functional>
#include <string>

#include "layout/table.hpp"
#include "networks/network_file.hpp"

namespace tornev::layout {

namespace {

// The label with {c} replaced by the component's code of its per-side
// arrays and sizes (kl) and {L} by the letter of its database arrays (k).
std::string named(std::string_view pattern, std::string_view code, std::string_view letter) {
  std::string s;
  for (std::size_t k = 0; k < pattern.size(); ++k) {
    if (pattern.compare(k, 3, "{c}") == 0) {
      s += code;
      k += 2;
    } else if (pattern.compare(k, 3, "{L}") == 0) {
      s += letter;
      k += 2;
    } else {
      s += pattern[k];
    }
  }
  return s;
}

using Count = std::int32_t ISizes::*;

Numbers one(Count a) {
  return [a](const State& t) { return std::vector<std::int64_t>{t.isizes.*a}; };
}
Numbers two(Count a, Count b) {
  return [a, b](const State& t) { return std::vector<std::int64_t>{t.isizes.*a, t.isizes.*b}; };
}
Rule product(Count a, Count b) {
  return [a, b](const State& t) { return w64(t.isizes.*a) * (t.isizes.*b); };
}
Cond flag(bool Logics::*f) {
  return [f](const State& t) { return t.logics.*f; };
}

// Three per-side names from their first slot, and three single ones.
std::vector<Name> sides3(int first) { return {Pointer{first, 2}, Pointer{first + 2, 2}, Pointer{first + 4, 2}}; }
std::vector<Name> singles3(int first) { return {Pointer{first}, Pointer{first + 1}, Pointer{first + 2}}; }

// The report lines of a whole database (both faces or halves in one
// network): its copies (as read, as placed, current; a fourth, not
// printed, for the bulb and the wing), then after the size line `orig` its
// panel centroids, normals and areas, which follow the copies' slots.
void database_rows(std::vector<Row>& rows, const std::function<std::string(std::string_view)>& L, int first,
                   int copies, const Rule& points, Row orig, const Rule& panels) {
  const char* printed[] = {"      mxi{L}db,myi{L}db,mzi{L}db", "      mxt{L}db,myt{L}db,mzt{L}db",
                           "      mxc{L}db,myc{L}db,mzc{L}db"};
  for (int k = 0; k < 3; ++k) rows.push_back(arrays(L(printed[k]), "(a,5x,3i10)", singles3(first + 3 * k), points));
  for (int k = 3; k < copies; ++k) rows.push_back(quiet(singles3(first + 3 * k), points));
  rows.push_back(blank());
  rows.push_back(std::move(orig));
  const int p = first + 3 * copies;
  const char* panel[] = {"      m{L}xct,m{L}yct,m{L}zct", "      m{L}xcc,m{L}ycc,m{L}zcc",
                         "      m{L}xnt,m{L}ynt,m{L}znt", "      m{L}xnc,m{L}ync,m{L}znc"};
  for (int k = 0; k < 4; ++k) rows.push_back(arrays(L(panel[k]), "(a,5x,3i10)", singles3(p + 3 * k), panels));
  rows.push_back(arrays(L("      m{L}area"), "(a,5x,3i10)", {Pointer{p + 12}}, panels));
}

// ------------------------------------------------------------ foils

// A foil that wraps around its section in i: keel, rudder, forward rudder.
// The slots of its names stand at fixed offsets from its first one.
struct Foil {
  std::string code, letter;  // kl, k
  NetType file;
  int base;                  // slot of mxi<code>
  bool Logics::*flag;
  Count ii, ji, io, jo, idcut;
  std::int32_t LayoutRecord::*section;  // the i count of the size card
  Cond wetted;               // the wetting arrays are laid out when
  bool blank_before_sides;   // the report's blank line before the per-side database lines
};

// Slots of a foil's names: per side 0 to 51 and 74 to 105, single 52 to 73.
constexpr int kXi = 0, kXc = 6, kXcw = 12, kXgen = 18, kXt = 24, kU = 30, kV = 32, kX = 34, kXd = 40,
              kXw = 46, kDbI = 52, kCt = 61, kArea = 73,
              kXh = 74, kFh = 80, kEt = 82, kXsi = 84, kEta = 86, kXht = 88, kXsht = 94, kEtht = 96,
              kT = 98, kXhc = 100;
static_assert(ptr::mxikl.first + kXhc == ptr::mxhkc.first && ptr::mxikl.first + kArea == ptr::mkarea.first &&
              ptr::mxikl.first + kXw == ptr::mxklw.first && ptr::mxikl.first + kT == ptr::mtkl.first);
static_assert(ptr::mxird.first + kXhc == ptr::mxhrc.first && ptr::mxird.first + kDbI == ptr::mxirdb.first &&
              ptr::mxird.first + kXgen == ptr::mxrdt.first && ptr::mxird.first + kFh == ptr::mfhr.first);
static_assert(ptr::mxifr.first + kXhc == ptr::mxhfc.first && ptr::mxifr.first + kCt == ptr::mfxct.first &&
              ptr::mxifr.first + kXt == ptr::mxtfr.first && ptr::mxifr.first + kEta == ptr::metahf.first);

Group foil_database(const Foil& f) {
  auto L = [&f](std::string_view pattern) { return named(pattern, f.code, f.letter); };
  const Rule points = [f](const State& t) { return w64(t.layout.*f.section) * (t.isizes.*f.ji); };
  const Rule panels = [f](const State& t) { return w64(t.layout.*f.section - 1) * (t.isizes.*f.ji - 1); };
  const int b = f.base;
  Group g;
  g.when = flag(f.flag);
  g.prepare = [f](State& t) {
    auto& s = t.isizes;
    if (!(t.logics.*f.flag)) {
      s.*f.idcut = 0;
      return;
    }
    const NetworkCounts n = read_size_card(t, f.file);
    s.*f.ii = n.imax;
    s.*f.ji = n.jmax;
    t.layout.*f.section = n.imax;
  };
  g.rows = {
      blank(),
      sizes(L("original ii{c},ji{c}"), "(a,2i5)",
            [f](const State& t) { return std::vector<std::int64_t>{2 * w64(t.isizes.*f.ii) - 1, t.isizes.*f.ji}; }),
      blank(),
  };
  database_rows(g.rows, L, b + kDbI, 3, points,
                sizes(L("orig ii{c}-1,ji{c}-1"), "(a,2i5)",
                      [f](const State& t) {
                        return std::vector<std::int64_t>{2 * w64(t.isizes.*f.ii) - 1 - 1, t.isizes.*f.ji - 1};
                      }),
                panels);
  return g;
}

Group foil_sides(const Foil& f) {
  auto L = [&f](std::string_view pattern) { return named(pattern, f.code, f.letter); };
  const Rule face = product(f.ii, f.ji);
  const Rule grid = product(f.io, f.jo);
  const Rule wetted = [f](const State& t) {
    const auto& s = t.isizes;
    return w64(std::max(s.*f.ii, s.*f.io)) * std::min(s.*f.ji, s.*f.jo);
  };
  const Rule stations = [f](const State& t) { return w64(t.isizes.*f.ii); };
  const Rule cut = [f](const State& t) { return w64(t.isizes.*f.idcut); };
  const int b = f.base;
  Group g;
  g.when = flag(f.flag);
  // One face, the leading-edge line included; the root cut has room for
  // the face and eight times the hull's counts.
  g.prepare = [f](State& t) {
    auto& s = t.isizes;
    if (!(t.logics.*f.flag)) return;
    s.*f.ii = (t.layout.*f.section + 1) / 2;
    s.*f.idcut = s.*f.ii + 8 * s.iihl + 8 * s.jihl;
  };
  const Cond sep = [f](const State&) { return f.blank_before_sides; };
  g.rows = {
      blank(),
      sizes(L("modified ii{c},ji{c}"), "(a,2i5)", two(f.ii, f.ji)),
      blank(sep),
      arrays(L("iside,mxi{c},myi{c},mzi{c}"), "(a,4i10)", sides3(b + kXi), face),
      arrays(L("iside,mxt{c},myt{c},mzt{c}"), "(a,4i10)", sides3(b + kXt), face),
      arrays(L("iside,mxc{c},myc{c},mzc{c}"), "(a,4i10)", sides3(b + kXc), face),
      arrays(L("iside,mxc{c}w,myc{c}w,mzc{c}w"), "(a,4i10)", sides3(b + kXcw), face),
      blank(),
      sizes(L("io{c},jo{c}"), "(a,2i5)", two(f.io, f.jo)),
      arrays(L("iside,mx{c}t,my{c}t,mz{c}t"), "(a,4i10)", sides3(b + kXgen), grid),
      arrays(L("iside,mx{c},my{c},mz{c}"), "(a,4i10)", sides3(b + kX), grid),
      arrays(L("iside,mx{c}w,my{c}w,mz{c}w"), "(a,4i10)", sides3(b + kXw), grid),
      quiet({Pointer{b + kU, 2}, Pointer{b + kV, 2}}, grid),
      blank(f.wetted),
      sizes(L("max(ii{c},io{c})"), "(a,i5)",
            [f](const State& t) { return std::vector<std::int64_t>{std::max(t.isizes.*f.ii, t.isizes.*f.io)}; },
            f.wetted),
      sizes(L("min(ji{c},jo{c})"), "(a,i5)",
            [f](const State& t) { return std::vector<std::int64_t>{std::min(t.isizes.*f.ji, t.isizes.*f.jo)}; },
            f.wetted),
      arrays(L("iside,mxd{c},myd{c},mzd{c}"), "(a,4i10)", sides3(b + kXd), wetted, f.wetted),
      blank(),
      sizes(L("ii{c}"), "(a,2i5)", one(f.ii)),
      arrays(L("iside,mxh{L},myh{L},mzh{L}"), "(a,4i10)", sides3(b + kXh), stations),
      arrays(L("iside,mfh{L}"), "(a,2i10)", {Pointer{b + kFh, 2}}, stations),
      arrays(L("iside,met{L}h{L},mxsih{L},metah{L}"), "(a,4i10)",
             {Pointer{b + kEt, 2}, Pointer{b + kXsi, 2}, Pointer{b + kEta, 2}}, stations),
      blank(),
      sizes(L("id{L}cut"), "(a,2i5)", one(f.idcut)),
      arrays(L("iside,mxh{L}t,myh{L}t,mzh{L}t"), "(a,4i10)", sides3(b + kXht), cut),
      arrays(L("iside,mxsh{L}t,meth{L}t,mt{c}"), "(a,4i10)",
             {Pointer{b + kXsht, 2}, Pointer{b + kEtht, 2}, Pointer{b + kT, 2}}, cut),
      arrays(L("iside,mxh{L}c,myh{L}c,mzh{L}c"), "(a,4i10)", sides3(b + kXhc), cut),
  };
  return g;
}

// ------------------------------------------------------------ bulb, wing

// A body that wraps around its girth in j: bulb and wing.
struct Body {
  std::string code, letter;  // bl, b
  NetType file;
  int base;                  // slot of mxi<code>
  bool Logics::*flag;
  Count ii, ji, io, jo;
  std::int32_t LayoutRecord::*girth;  // the j count of the size card
  bool odd;                  // the girth is 2n - 1 (bulb) rather than 2n (wing)
  bool blank_before_grid;    // the report's blank line before the per-side grid lines
};

constexpr int kBXi = 0, kBXc = 6, kBXgen = 12, kBXt = 18, kBU = 24, kBV = 26, kBX = 28, kBXw = 40, kBDbI = 46,
              kBDbF = 55, kBCt = 58, kBArea = 70;
static_assert(ptr::mxibl.first + kBArea == ptr::mbarea.first && ptr::mxibl.first + kBXw == ptr::mxblw.first &&
              ptr::mxibl.first + kBDbF == ptr::mxfbdb.first && ptr::mxibl.first + kBV == ptr::mvbl.first);
static_assert(ptr::mxiwg.first + kBArea == ptr::mwarea.first && ptr::mxiwg.first + kBXw == ptr::mxwgw.first &&
              ptr::mxiwg.first + kBXgen == ptr::mxwgt.first && ptr::mxiwg.first + kBCt == ptr::mwxct.first);

// The full girth of a halved count, as the report prints it.
std::int64_t whole(const Body& b, std::int32_t half) { return b.odd ? 2 * w64(half) - 1 : 2 * w64(half); }

Group body_database(const Body& f) {
  auto L = [&f](std::string_view pattern) { return named(pattern, f.code, f.letter); };
  const Rule points = [f](const State& t) { return w64(t.isizes.*f.ii) * (t.layout.*f.girth); };
  const Rule panels = [f](const State& t) { return w64(t.isizes.*f.ii - 1) * (t.layout.*f.girth - 1); };
  const int b = f.base;
  Group g;
  g.when = flag(f.flag);
  g.prepare = [f](State& t) {
    if (!(t.logics.*f.flag)) return;
    const NetworkCounts n = read_size_card(t, f.file);
    t.isizes.*f.ii = n.imax;
    t.isizes.*f.ji = n.jmax;
    t.layout.*f.girth = n.jmax;
  };
  g.rows = {
      blank(),
      sizes(L("original ii{c},ji{c}"), "(a,2i5)",
            [f](const State& t) { return std::vector<std::int64_t>{t.isizes.*f.ii, whole(f, t.isizes.*f.ji)}; }),
      blank(),
  };
  database_rows(g.rows, L, b + kBDbI, 4, points,
                sizes(L("orig ii{c}-1,ji{c}-1"), "(a,2i5)",
                      [f](const State& t) {
                        return std::vector<std::int64_t>{t.isizes.*f.ii - 1, whole(f, t.isizes.*f.ji) - 1};
                      }),
                panels);
  return g;
}

Group body_sides(const Body& f) {
  auto L = [&f](std::string_view pattern) { return named(pattern, f.code, f.letter); };
  const Rule half = product(f.ii, f.ji);
  const Rule grid = product(f.io, f.jo);
  const int b = f.base;
  Group g;
  g.when = flag(f.flag);
  // One half of the girth: the bulb's shares its top line, the wing's
  // halves share none.
  g.prepare = [f](State& t) {
    if (!(t.logics.*f.flag)) return;
    const std::int32_t m = t.layout.*f.girth;
    t.isizes.*f.ji = f.odd ? (m + 1) / 2 : m / 2;
  };
  const Cond sep = [f](const State&) { return f.blank_before_grid; };
  g.rows = {
      blank(),
      sizes(L("modified ii{c},ji{c}"), "(a,2i5)", two(f.ii, f.ji)),
      blank(),
      arrays(L("iside,mxi{c},myi{c},mzi{c}"), "(a,4i10)", sides3(b + kBXi), half),
      arrays(L("iside,mxt{c},myt{c},mzt{c}"), "(a,4i10)", sides3(b + kBXt), half),
      arrays(L("iside,mxc{c},myc{c},mzc{c}"), "(a,4i10)", sides3(b + kBXc), half),
      blank(),
      sizes(L("io{c},jo{c}"), "(a,2i5)", two(f.io, f.jo)),
      blank(sep),
      arrays(L("iside,mx{c}t,my{c}t,mz{c}t"), "(a,4i10)", sides3(b + kBXgen), grid),
      arrays(L("iside,mx{c},my{c},mz{c}"), "(a,4i10)", sides3(b + kBX), grid),
      arrays(L("iside,mx{c}w,my{c}w,mz{c}w"), "(a,4i10)", sides3(b + kBXw), grid),
      quiet({Pointer{b + kBU, 2}, Pointer{b + kBV, 2}}, grid),
  };
  return g;
}

// The bulb base has no database: its database-sized arrays take no words
// and all begin where its generated grid begins.
Group bulb_base() {
  namespace p = ptr;
  const Rule none = product(&ISizes::iibb, &ISizes::jibb);
  const Rule grid = product(&ISizes::iobb, &ISizes::jobb);
  Group g;
  g.when = flag(&Logics::lbulb);
  g.prepare = [](State& t) {
    if (!t.logics.lbulb) return;
    t.isizes.iibb = 0;
    t.isizes.jibb = 0;
  };
  g.rows = {
      blank(),
      sizes("iobb,jobb", "(a,2i5)", two(&ISizes::iobb, &ISizes::jobb)),
      quiet({p::mxibb, p::myibb, p::mzibb, p::mxcbb, p::mycbb, p::mzcbb, p::mxtbb, p::mytbb, p::mztbb,
             p::mxibbdb, p::myibbdb, p::mzibbdb},
            none),
      arrays("iside,mxbbt,mybbt,mzbbt", "(a,4i10)", {p::mxbbt, p::mybbt, p::mzbbt}, grid, always, 1),
      arrays("iside,mxbb,mybb,mzbb", "(a,4i10)", {p::mxbb, p::mybb, p::mzbb}, grid, always, 1),
      arrays("iside,mxbbw,mybbw,mzbbw", "(a,4i10)", {p::mxbbw, p::mybbw, p::mzbbw}, grid, always, 1),
      quiet({p::mubb, p::mvbb}, grid, always, 1),
  };
  return g;
}

// The keel's wetting arrays are laid out only for a keel alone in the flow
// or on a fixed free surface; the rudders' whenever the option asks.
bool keel_wetted(const State& t) {
  return t.iconst.iwetrd != 0 && !t.logics.lhull && (!t.logics.lsurf || t.iconst.nonlin == 0);
}
bool rudder_wetted(const State& t) { return t.iconst.iwetrd != 0; }

const Foil keel{"kl", "k", kKeel, ptr::mxikl.first, &Logics::lkeel, &ISizes::iikl, &ISizes::jikl, &ISizes::iokl,
                 &ISizes::jokl, &ISizes::idkcut, &LayoutRecord::keel_section, keel_wetted, false};
const Foil rudder{"rd", "r", kRudr, ptr::mxird.first, &Logics::lrudr, &ISizes::iird, &ISizes::jird,
                   &ISizes::iord, &ISizes::jord, &ISizes::idrcut, &LayoutRecord::rudder_section, rudder_wetted,
                   true};
const Foil frud{"fr", "f", kFrud, ptr::mxifr.first, &Logics::lfrud, &ISizes::iifr, &ISizes::jifr, &ISizes::iofr,
                 &ISizes::jofr, &ISizes::idfcut, &LayoutRecord::frud_section, rudder_wetted, true};
const Body bulb{"bl", "b", kBulb, ptr::mxibl.first, &Logics::lbulb, &ISizes::iibl, &ISizes::jibl, &ISizes::iobl,
                 &ISizes::jobl, &LayoutRecord::bulb_girth, true, false};
const Body wing{"wg", "w", kWing, ptr::mxiwg.first, &Logics::lwing, &ISizes::iiwg, &ISizes::jiwg, &ISizes::iowg,
                 &ISizes::jowg, &LayoutRecord::wing_span, false, true};

}  // namespace

void add_keel_bulb(std::vector<Group>& g) {
  g.push_back(foil_database(keel));
  g.push_back(foil_sides(keel));
  g.push_back(body_database(bulb));
  g.push_back(body_sides(bulb));
  g.push_back(bulb_base());
}

void add_rudders(std::vector<Group>& g) {
  g.push_back(foil_database(rudder));
  g.push_back(foil_sides(rudder));
  g.push_back(foil_database(frud));
  g.push_back(foil_sides(frud));
}

void add_wing(std::vector<Group>& g) {
  g.push_back(body_database(wing));
  g.push_back(body_sides(wing));
}

}  // namespace tornev::layout
