// The free-surface group, the hull database and per-side groups, and the
// cut-hull boundary group, with their sections of the overflow report.
#include "layout/table.hpp"
#include "floating/networks/network_file.hpp"

namespace tornev::layout {

namespace {

namespace p = ptr;

// These conditions are plain functions of the state, read when they are called. The builders below
// take no State, so the list of groups can be set up before the flags and counts of the run are
// known.
bool lsurf(const State& t) { return t.logics.lsurf; }
bool lhull(const State& t) { return t.logics.lhull; }
// Depends on the option alone; that there is a hull at all is asked by the when of the group whose
// rows use it.
bool wet(const State& t) { return t.iconst.iwetrd != 0; }

// Points of one side of the free surface.
std::int64_t fs_points(const State& t) { return w64(t.isizes.iofs) * t.isizes.jofs; }

// Almost every array here takes iofs x jofs words from fs_points; the last row alone takes one
// word per j station. The counts are used as they stand in the state, so this group needs no
// prepare step.
Group free_surface() {
  const Rule c = fs_points;
  // w64 comes before any arithmetic in these rules so that a product of two 32-bit counts is
  // formed in 64 bits and a huge case is still measured correctly.
  const Rule jofs = [](const State& t) { return w64(t.isizes.jofs); };
  Group g;
  g.when = lsurf;
  g.rows = {
      blank(),
      sizes("iofs,jofs", "(a,2i5)", [](const State& t) { return std::vector<std::int64_t>{t.isizes.iofs, t.isizes.jofs}; }),
      blank(),
      arrays("iside,mxfs,myfs,mzfs", "(a,4i10)", {p::mxfs, p::myfs, p::mzfs}, c),
      arrays("iside,mxfsw,myfsw,mzfsw", "(a,4i10)", {p::mxfsw, p::myfsw, p::mzfsw}, c, always, 1),
      arrays("iside,mxofs,myofs,mzofs", "(a,4i10)", {p::mxofs, p::myofs, p::mzofs}, c),
      arrays("iside,mpofs,mpnfs", "(a,3i10)", {p::mpofs, p::mpnfs}, c),
      blank(),
      with_next(arrays("iside,mxfsprev,myfsprev,mzfsprev", "(a,4i10)", {p::mxfsprev, p::myfsprev, p::mzfsprev}, c)),
      arrays("iside,mpnfsprev", "(a,2i10)", {p::mpnfsprev}, c),
      with_next(arrays("iside,mxofsprev,myofsprev,mzofsprev", "(a,4i10)", {p::mxofsprev, p::myofsprev, p::mzofsprev}, c)),
      arrays("iside,mpofsprev", "(a,2i10)", {p::mpofsprev}, c),
      blank(),
      sizes("jofs", "(a,1i5)", [](const State& t) { return std::vector<std::int64_t>{t.isizes.jofs}; }),
      blank(),
      arrays("iside,mtofsfr,mtofsrd", "(a,3i10)", {p::mtofsfr, p::mtofsrd}, jofs, always, 2),
  };
  return g;
}

// The hull's size card, the enlargement for the freeboard extension and the
// bound of the waterline cut.
void hull_card(State& t) {
  // Without a hull no size card is read, and iihl, jihl, hull_girth and idcuts keep the values
  // they had.
  if (!t.logics.lhull) return;
  auto& s = t.isizes;
  const NetworkCounts n = read_size_card(t, kHull);
  s.iihl = n.imax;
  s.jihl = n.jmax;
  t.out.line();
  t.out.write("(a,i4,a)", "increase hull database network jihl by ", s.jfrext, " points");
  t.out.write("(a)", "port and starboard, to provide additional freeboard");
  t.out.write("(a,i5,a,i5)", "original iihl x jihl = ", s.iihl, " x ", s.jihl);
  // jfrext points go on each side, hence the factor 2: a card of 41 girth points with jfrext = 5
  // becomes 51. The line stands between the two reports, which print jihl before and after it.
  s.jihl = s.jihl + 2 * s.jfrext;
  t.out.write("(a,i5,a,i5)", "modified iihl x jihl = ", s.iihl, " x ", s.jihl);
  // Keeps the whole enlarged girth, because hull_sides later overwrites jihl with the half count
  // while the database rules still need the full one.
  t.layout.hull_girth = s.jihl;
  // The bound uses the enlarged girth of both halves, so it must be taken before jihl is halved.
  // With iihl = 60 and jihl = 51 it is 8 * (60 + 51 + 2) = 904.
  s.idcuts = 8 * (s.iihl + s.jihl + 2);
}

// Sizes come from iihl and hull_girth rather than jihl, so they stay the same after hull_sides has
// halved jihl. The size lines, in contrast, work back from the halved jihl.
Group hull_database() {
  // Points and panels of the whole database, both halves with the extension.
  const Rule points = [](const State& t) { return w64(t.isizes.iihl) * t.layout.hull_girth; };
  // One panel fewer than points each way: 60 x 51 points make 59 x 50 = 2950 panels.
  const Rule panels = [](const State& t) { return w64(t.isizes.iihl - 1) * (t.layout.hull_girth - 1); };
  Group g;
  g.when = lhull;
  g.prepare = hull_card;
  g.rows = {
      blank(),
      sizes("original iihl,jihl", "(a,2i5)",
            [](const State& t) { return std::vector<std::int64_t>{t.isizes.iihl, 2 * w64(t.isizes.jihl) - 1}; }),
      blank(),
      arrays("      mxihdb,myihdb,mzihdb", "(a,5x,3i10)", {p::mxihdb, p::myihdb, p::mzihdb}, points),
      arrays("      mxchdb,mychdb,mzchdb", "(a,5x,3i10)", {p::mxchdb, p::mychdb, p::mzchdb}, points),
      arrays("      msnxi,msnyi,msnzi", "(a,5x,3i10)", {p::msnxi, p::msnyi, p::msnzi}, points),
      arrays("      msnx,msny,msnz", "(a,5x,3i10)", {p::msnx, p::msny, p::msnz}, points),
      arrays("      msdsn,msdis", "(a,5x,2i10)", {p::msdsn, p::msdis}, points),
      blank(),
      sizes("orig iihl-1,jihl-1", "(a,2i5)",
            [](const State& t) {
              // The report is printed after all groups are placed, when jihl is already the half
              // count. Two halves sharing the centre line give the girth back: jihl = 26 stands
              // for 51 points and so 50 panels.
              return std::vector<std::int64_t>{t.isizes.iihl - 1, 2 * w64(t.isizes.jihl) - 1 - 1};
            }),
      arrays("      mlsrch", "(a,5x,2i10)", {p::mlsrch}, panels),
      arrays("      msimni,msimnj,msimxi,msimxj", "(a,5x,4i10)", {p::msimni, p::msimnj, p::msimxi, p::msimxj}, panels),
      arrays("      msjmni,msjmnj,msjmxi,msjmxj", "(a,5x,4i10)", {p::msjmni, p::msjmnj, p::msjmxi, p::msjmxj}, panels),
      arrays("      mhxci,mhyci,mhzci", "(a,5x,3i10)", {p::mhxci, p::mhyci, p::mhzci}, panels),
      arrays("      mhxc,mhyc,mhzc", "(a,5x,3i10)", {p::mhxc, p::mhyc, p::mhzc}, panels),
      arrays("      mhxni,mhyni,mhzni", "(a,5x,3i10)", {p::mhxni, p::mhyni, p::mhzni}, panels),
      arrays("      mhxn,mhyn,mhzn", "(a,5x,3i10)", {p::mhxn, p::mhyn, p::mhzn}, panels),
      arrays("      mharea", "(a,5x,3i10)", {p::mharea}, panels),
  };
  return g;
}

// The arrays kept per side: the half database, the generated grid of iohl x johl, the wetting
// arrays and the vectors along the waterline and edges. Its prepare step relies on hull_girth, so
// the group must follow hull_database.
Group hull_sides() {
  const Rule half = [](const State& t) { return w64(t.isizes.iihl) * t.isizes.jihl; };
  const Rule grid = [](const State& t) { return w64(t.isizes.iohl) * t.isizes.johl; };
  // The larger count in i times the smaller in j: 60 x 26 against 40 x 30 gives 60 * 26 = 1560
  // words. This is the size of the wetting arrays; wet is the condition under which they are laid
  // out.
  const Rule wetted = [](const State& t) {
    const auto& s = t.isizes;
    return w64(std::max(s.iihl, s.iohl)) * std::min(s.jihl, s.johl);
  };
  const Rule iihl = [](const State& t) { return w64(t.isizes.iihl); };
  const Rule iohl = [](const State& t) { return w64(t.isizes.iohl); };
  // Edges lie between neighbouring grid points in i, so there is one fewer than iohl.
  const Rule edges = [](const State& t) { return w64(t.isizes.iohl) - 1; };
  const Rule idcuts = [](const State& t) { return w64(t.isizes.idcuts); };
  // Captures which member to read, not its value, so the size line shows the count the state holds
  // when it is printed.
  auto one = [](std::int32_t ISizes::*v) {
    return [v](const State& t) { return std::vector<std::int64_t>{t.isizes.*v}; };
  };
  // Built ahead of the list because its zero flag has to be set before the row is copied into
  // g.rows.
  Row zero = arrays("iside,mxchl,mychl,mzchl", "(a,4i10)", {p::mxchl, p::mychl, p::mzchl}, half);
  zero.zero = true;
  Group g;
  g.when = lhull;
  // One half of the girth, the centre line included.
  g.prepare = [](State& t) {
    // Starts from hull_girth and not from jihl, so a repeated call would not halve twice. A girth
    // of 51 gives (51 + 1) / 2 = 26.
    if (t.logics.lhull) t.isizes.jihl = (t.layout.hull_girth + 1) / 2;
  };
  g.rows = {
      blank(),
      sizes("modified iihl,jihl", "(a,2i5)",
            [](const State& t) { return std::vector<std::int64_t>{t.isizes.iihl, t.isizes.jihl}; }),
      arrays("iside,mxihl,myihl,mzihl", "(a,4i10)", {p::mxihl, p::myihl, p::mzihl}, half),
      zero,
      arrays("iside,mxfhl,myfhl,mzfhl", "(a,4i10)", {p::mxfhl, p::myfhl, p::mzfhl},
             [](const State& t) { return 2 * w64(t.isizes.iihl) * t.isizes.jihl; }),
      blank(),
      sizes("iohl,johl", "(a,2i5)",
            [](const State& t) { return std::vector<std::int64_t>{t.isizes.iohl, t.isizes.johl}; }),
      arrays("iside,mxhl,myhl,mzhl", "(a,4i10)", {p::mxhl, p::myhl, p::mzhl}, grid),
      arrays("iside,mxhlw,myhlw,mzhlw", "(a,4i10)", {p::mxhlw, p::myhlw, p::mzhlw}, grid, always, 1),
      arrays("iside,muhl,mvhl", "(a,3i10)", {p::muhl, p::mvhl}, grid),
      arrays("iside,msshl,mtthl", "(a,3i10)", {p::msshl, p::mtthl}, grid),
      blank(wet),
      sizes("max(iihl,iohl)", "(a,i5)",
            [](const State& t) { return std::vector<std::int64_t>{std::max(t.isizes.iihl, t.isizes.iohl)}; }, wet),
      sizes("min(jihl,johl)", "(a,i5)",
            [](const State& t) { return std::vector<std::int64_t>{std::min(t.isizes.jihl, t.isizes.johl)}; }, wet),
      arrays("iside,mxdhl,mydhl,mzdhl", "(a,4i10)", {p::mxdhl, p::mydhl, p::mzdhl}, wetted, wet, 2),
      width(arrays("iside,mudhl,mvdhl", "(a,3i10)", {p::mudhl, p::mvdhl}, wetted, wet, 2), 39),
      width(arrays("iside,mssdhl,mttdhl", "(a,3i10)", {p::mssdhl, p::mttdhl}, wetted, wet, 2), 39),
      blank(),
      sizes("iihl", "(a,i5)", one(&ISizes::iihl)),
      width(arrays("iside,mpochl,mpnchl", "(a,3i10)", {p::mpochl, p::mpnchl}, iihl, always, 2), 39),
      blank(),
      sizes("iohl", "(a,i5)", one(&ISizes::iohl)),
      arrays("iside,mpohl,mpnhl", "(a,3i10)", {p::mpohl, p::mpnhl}, iohl, always, 2),
      blank(),
      sizes("idcuts", "(a,i5)", one(&ISizes::idcuts)),
      arrays("iside,mxiwl,myiwl,mziwl,msiwl", "(a,5i10)", {p::mxiwl, p::myiwl, p::mziwl, p::msiwl}, idcuts, always, 2),
      arrays("iside,mxsiwl,metiwl", "(a,3i10)", {p::mxsiwl, p::metiwl}, idcuts, always, 2),
      blank(),
      sizes("iohl", "(a,i5)", one(&ISizes::iohl)),
      arrays("iside,mxwl,mywl,mzwl,mswl", "(a,5i10)", {p::mxwl, p::mywl, p::mzwl, p::mswl}, iohl, always, 2),
      arrays("iside,mxswl,metwl", "(a,3i10)", {p::mxswl, p::metwl}, iohl, always, 2),
      arrays("iside,mdcorn,mwcorn", "(a,3i10)", {p::mdcorn, p::mwcorn}, iohl, always, 2),
      blank(),
      sizes("iohl-1", "(a,i5)", [](const State& t) { return std::vector<std::int64_t>{t.isizes.iohl - 1}; }),
      arrays("iside,mdedge,mwedge", "(a,3i10)", {p::mdedge, p::mwedge}, edges, always, 2),
  };
  return g;
}

}  // namespace

// hull_database must come before hull_sides: it stores hull_girth, from which hull_sides takes the
// half count. In the other order the half would come from an unset girth and jihl would end up
// whole.
void add_surface_hull(std::vector<Group>& g) {
  g.push_back(free_surface());
  g.push_back(hull_database());
  g.push_back(hull_sides());
}

// The boundary of the cut hull holds the waterline cut and the root cuts of
// the foils, each absent foil adding 0.
void add_cut_hull(std::vector<Group>& g) {
  // Reads idhtrm only when called, since the prepare step below is what sets it.
  const Rule idhtrm = [](const State& t) { return w64(t.isizes.idhtrm); };
  Group c;
  c.when = lhull;
  c.prepare = [](State& t) {
    auto& s = t.isizes;
    // The four bounds must be final by now, so this group belongs after the hull and foil groups.
    // A foil that is switched off has had its count cleared by the prepare step of foil_database;
    // with idcuts = 904 and a keel cut of 700 alone, idhtrm is 1604.
    if (t.logics.lhull) s.idhtrm = s.idcuts + s.idkcut + s.idrcut + s.idfcut;
  };
  c.rows = {
      blank(),
      sizes("idhtrm", "(a,i5)", [](const State& t) { return std::vector<std::int64_t>{t.isizes.idhtrm}; }),
      arrays("iside,mxhtrm,myhtrm,mzhtrm", "(a,4i10)", {p::mxhtrm, p::myhtrm, p::mzhtrm}, idhtrm),
      arrays("iside,mshtrm,mxshtrm,methtrm", "(a,4i10)", {p::mshtrm, p::mxshtrm, p::methtrm}, idhtrm),
  };
  g.push_back(std::move(c));
}

}  // namespace tornev::layout
