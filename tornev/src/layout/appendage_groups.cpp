// The groups of the appendages: keel, rudder and forward rudder, which wrap
// around their sections in i, share one form; bulb and wing, which wrap in
// j, share another; the bulb base, which has no database, has its own. Each
// form is written once over the component's row of the appendage table and
// the few places where the components differ.
#include <functional>
#include <string>

#include "layout/table.hpp"
#include "floating/networks/network_file.hpp"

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
Numbers pair_of(Count a, Count b) {
  return [a, b](const State& t) { return std::vector<std::int64_t>{t.isizes.*a, t.isizes.*b}; };
}
Rule product(Count a, Count b) {
  return [a, b](const State& t) { return w64(t.isizes.*a) * (t.isizes.*b); };
}
Cond flag(bool Logics::*f) {
  return [f](const State& t) { return t.logics.*f; };
}

std::vector<Name> three(const Triple& a) { return {a.x, a.y, a.z}; }

// The report lines of a whole database (both faces or halves in one
// network): its copies (as read, as placed, current; a fourth, not
// printed, for the bulb and the wing), then after the size line `orig` its
// panel centroids, normals and areas, which follow the copies' slots.
void database_rows(std::vector<Row>& rows, const std::function<std::string(std::string_view)>& L,
                   const DatabaseSlots& d, const Rule& points, Row orig, const Rule& panels) {
  rows.push_back(arrays(L("      mxi{L}db,myi{L}db,mzi{L}db"), "(a,5x,3i10)", three(d.read), points));
  rows.push_back(arrays(L("      mxt{L}db,myt{L}db,mzt{L}db"), "(a,5x,3i10)", three(d.placed), points));
  rows.push_back(arrays(L("      mxc{L}db,myc{L}db,mzc{L}db"), "(a,5x,3i10)", three(d.current), points));
  if (!no_array(d.working.x)) rows.push_back(quiet(three(d.working), points));
  rows.push_back(blank());
  rows.push_back(std::move(orig));
  rows.push_back(arrays(L("      m{L}xct,m{L}yct,m{L}zct"), "(a,5x,3i10)", three(d.placed_centroids), panels));
  rows.push_back(arrays(L("      m{L}xcc,m{L}ycc,m{L}zcc"), "(a,5x,3i10)", three(d.current_centroids), panels));
  rows.push_back(arrays(L("      m{L}xnt,m{L}ynt,m{L}znt"), "(a,5x,3i10)", three(d.placed_normals), panels));
  rows.push_back(arrays(L("      m{L}xnc,m{L}ync,m{L}znc"), "(a,5x,3i10)", three(d.current_normals), panels));
  rows.push_back(arrays(L("      m{L}area"), "(a,5x,3i10)", {d.area}, panels));
}

// The label of a component's row with its codes.
std::function<std::string(std::string_view)> labels(const Appendage& f) {
  return [&f](std::string_view pattern) { return named(pattern, f.code, f.letter); };
}

// ------------------------------------------------------------ foils

// A foil, which wraps around its section in i: keel, rudder, forward rudder.
Group foil_database(const Appendage& f) {
  const auto L = labels(f);
  const Rule points = [&f](const State& t) { return w64(t.layout.*f.wrap) * (t.isizes.*f.ji); };
  const Rule panels = [&f](const State& t) { return w64(t.layout.*f.wrap - 1) * (t.isizes.*f.ji - 1); };
  Group g;
  g.when = flag(f.present);
  g.prepare = [&f](State& t) {
    auto& s = t.isizes;
    if (!(t.logics.*f.present)) {
      s.*f.idcut = 0;
      return;
    }
    const NetworkCounts n = read_size_card(t, f.file);
    s.*f.ii = n.imax;
    s.*f.ji = n.jmax;
    t.layout.*f.wrap = n.imax;
  };
  g.rows = {
      blank(),
      sizes(L("original ii{c},ji{c}"), "(a,2i5)",
            [&f](const State& t) { return std::vector<std::int64_t>{2 * w64(t.isizes.*f.ii) - 1, t.isizes.*f.ji}; }),
      blank(),
  };
  database_rows(g.rows, L, f.db, points,
                sizes(L("orig ii{c}-1,ji{c}-1"), "(a,2i5)",
                      [&f](const State& t) {
                        return std::vector<std::int64_t>{2 * w64(t.isizes.*f.ii) - 1 - 1, t.isizes.*f.ji - 1};
                      }),
                panels);
  return g;
}

// wetted: when its wetting arrays are laid out; blank_before_sides: the
// report's blank line before its per-side database lines.
Group foil_sides(const Appendage& f, const Cond& wetted, bool blank_before_sides) {
  const auto L = labels(f);
  const Rule face = product(f.ii, f.ji);
  const Rule grid = product(f.io, f.jo);
  const Rule wetting = [&f](const State& t) {
    const auto& s = t.isizes;
    return w64(std::max(s.*f.ii, s.*f.io)) * std::min(s.*f.ji, s.*f.jo);
  };
  const Rule stations = [&f](const State& t) { return w64(t.isizes.*f.ii); };
  const Rule cut = [&f](const State& t) { return w64(t.isizes.*f.idcut); };
  Group g;
  g.when = flag(f.present);
  // One face, the leading-edge line included; the root cut has room for
  // the face and eight times the hull's counts.
  g.prepare = [&f](State& t) {
    auto& s = t.isizes;
    if (!(t.logics.*f.present)) return;
    s.*f.ii = (t.layout.*f.wrap + 1) / 2;
    s.*f.idcut = s.*f.ii + 8 * s.iihl + 8 * s.jihl;
  };
  const Cond sep = [blank_before_sides](const State&) { return blank_before_sides; };
  const HullMeetSlots& h = f.hull_meet;
  g.rows = {
      blank(),
      sizes(L("modified ii{c},ji{c}"), "(a,2i5)", pair_of(f.ii, f.ji)),
      blank(sep),
      arrays(L("iside,mxi{c},myi{c},mzi{c}"), "(a,4i10)", three(f.faces.read), face),
      arrays(L("iside,mxt{c},myt{c},mzt{c}"), "(a,4i10)", three(f.faces.placed), face),
      arrays(L("iside,mxc{c},myc{c},mzc{c}"), "(a,4i10)", three(f.faces.current), face),
      arrays(L("iside,mxc{c}w,myc{c}w,mzc{c}w"), "(a,4i10)", three(f.faces.wake), face),
      blank(),
      sizes(L("io{c},jo{c}"), "(a,2i5)", pair_of(f.io, f.jo)),
      arrays(L("iside,mx{c}t,my{c}t,mz{c}t"), "(a,4i10)", three(f.grid.generated), grid),
      arrays(L("iside,mx{c},my{c},mz{c}"), "(a,4i10)", three(f.grid.global), grid),
      arrays(L("iside,mx{c}w,my{c}w,mz{c}w"), "(a,4i10)", three(f.grid.wake), grid),
      quiet({f.grid.u, f.grid.v}, grid),
      blank(wetted),
      sizes(L("max(ii{c},io{c})"), "(a,i5)",
            [&f](const State& t) { return std::vector<std::int64_t>{std::max(t.isizes.*f.ii, t.isizes.*f.io)}; },
            wetted),
      sizes(L("min(ji{c},jo{c})"), "(a,i5)",
            [&f](const State& t) { return std::vector<std::int64_t>{std::min(t.isizes.*f.ji, t.isizes.*f.jo)}; },
            wetted),
      arrays(L("iside,mxd{c},myd{c},mzd{c}"), "(a,4i10)", three(f.grid.wetted), wetting, wetted),
      blank(),
      sizes(L("ii{c}"), "(a,2i5)", one(f.ii)),
      arrays(L("iside,mxh{L},myh{L},mzh{L}"), "(a,4i10)", three(h.points), stations),
      arrays(L("iside,mfh{L}"), "(a,2i10)", {h.fh}, stations),
      arrays(L("iside,met{L}h{L},mxsih{L},metah{L}"), "(a,4i10)", {h.eth, h.xsih, h.etah}, stations),
      blank(),
      sizes(L("id{L}cut"), "(a,2i5)", one(f.idcut)),
      arrays(L("iside,mxh{L}t,myh{L}t,mzh{L}t"), "(a,4i10)", three(f.cut.placed), cut),
      arrays(L("iside,mxsh{L}t,meth{L}t,mt{c}"), "(a,4i10)", {f.cut.xsht, f.cut.etht, f.cut.tfoil}, cut),
      arrays(L("iside,mxh{L}c,myh{L}c,mzh{L}c"), "(a,4i10)", three(f.cut.current), cut),
  };
  return g;
}

// ------------------------------------------------------------ bulb, wing

// A body, which wraps around its girth in j: bulb and wing.

// The full girth of a halved count, as the report prints it.
std::int64_t whole(const Appendage& b, std::int32_t half) { return b.odd_wrap ? 2 * w64(half) - 1 : 2 * w64(half); }

Group body_database(const Appendage& f) {
  const auto L = labels(f);
  const Rule points = [&f](const State& t) { return w64(t.isizes.*f.ii) * (t.layout.*f.wrap); };
  const Rule panels = [&f](const State& t) { return w64(t.isizes.*f.ii - 1) * (t.layout.*f.wrap - 1); };
  Group g;
  g.when = flag(f.present);
  g.prepare = [&f](State& t) {
    if (!(t.logics.*f.present)) return;
    const NetworkCounts n = read_size_card(t, f.file);
    t.isizes.*f.ii = n.imax;
    t.isizes.*f.ji = n.jmax;
    t.layout.*f.wrap = n.jmax;
  };
  g.rows = {
      blank(),
      sizes(L("original ii{c},ji{c}"), "(a,2i5)",
            [&f](const State& t) { return std::vector<std::int64_t>{t.isizes.*f.ii, whole(f, t.isizes.*f.ji)}; }),
      blank(),
  };
  database_rows(g.rows, L, f.db, points,
                sizes(L("orig ii{c}-1,ji{c}-1"), "(a,2i5)",
                      [&f](const State& t) {
                        return std::vector<std::int64_t>{t.isizes.*f.ii - 1, whole(f, t.isizes.*f.ji) - 1};
                      }),
                panels);
  return g;
}

// blank_before_grid: the report's blank line before the per-side grid
// lines.
Group body_sides(const Appendage& f, bool blank_before_grid) {
  const auto L = labels(f);
  const Rule half = product(f.ii, f.ji);
  const Rule grid = product(f.io, f.jo);
  Group g;
  g.when = flag(f.present);
  // One half of the girth: the bulb's shares its top line, the wing's
  // halves share none.
  g.prepare = [&f](State& t) {
    if (!(t.logics.*f.present)) return;
    const std::int32_t m = t.layout.*f.wrap;
    t.isizes.*f.ji = f.odd_wrap ? (m + 1) / 2 : m / 2;
  };
  const Cond sep = [blank_before_grid](const State&) { return blank_before_grid; };
  g.rows = {
      blank(),
      sizes(L("modified ii{c},ji{c}"), "(a,2i5)", pair_of(f.ii, f.ji)),
      blank(),
      arrays(L("iside,mxi{c},myi{c},mzi{c}"), "(a,4i10)", three(f.faces.read), half),
      arrays(L("iside,mxt{c},myt{c},mzt{c}"), "(a,4i10)", three(f.faces.placed), half),
      arrays(L("iside,mxc{c},myc{c},mzc{c}"), "(a,4i10)", three(f.faces.current), half),
      blank(),
      sizes(L("io{c},jo{c}"), "(a,2i5)", pair_of(f.io, f.jo)),
      blank(sep),
      arrays(L("iside,mx{c}t,my{c}t,mz{c}t"), "(a,4i10)", three(f.grid.generated), grid),
      arrays(L("iside,mx{c},my{c},mz{c}"), "(a,4i10)", three(f.grid.global), grid),
      arrays(L("iside,mx{c}w,my{c}w,mz{c}w"), "(a,4i10)", three(f.grid.wake), grid),
      quiet({f.grid.u, f.grid.v}, grid),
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
      sizes("iobb,jobb", "(a,2i5)", pair_of(&ISizes::iobb, &ISizes::jobb)),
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

}  // namespace

void add_keel_bulb(std::vector<Group>& g) {
  g.push_back(foil_database(kKeelFoil));
  g.push_back(foil_sides(kKeelFoil, keel_wetted, false));
  g.push_back(body_database(kBulbBody));
  g.push_back(body_sides(kBulbBody, false));
  g.push_back(bulb_base());
}

void add_rudders(std::vector<Group>& g) {
  g.push_back(foil_database(kRudrFoil));
  g.push_back(foil_sides(kRudrFoil, rudder_wetted, true));
  g.push_back(foil_database(kFrudFoil));
  g.push_back(foil_sides(kFrudFoil, rudder_wetted, true));
}

void add_wing(std::vector<Group>& g) {
  g.push_back(body_database(kWingBody));
  g.push_back(body_sides(kWingBody, true));
}

}  // namespace tornev::layout
