// The foil-root edge-condition section (cards 27 to 29): the three edge
// options, the four heading lines of the edge groups, the edge groups of
// forward rudder, keel and rudder where their roots meet the hull and free
// surface, and the end record. Per foil: its root stencil (loadfoil), then
// the port groups of a two-sided run (tofoilport) and the starboard or
// image groups (tofoilstar), each with the wakes and upstream foils it is
// tied to.
#include <algorithm>

#include "solver_files/solver_input/foil_roots.hpp"
#include "phases.hpp"
#include "shared/messages.hpp"
#include "solver_files/solver_input/kinds.hpp"
#include "solver_files/solver_input/writer.hpp"
#include "work/grids.hpp"

namespace tornev {

namespace {

using namespace solver_input;
using namespace foil_roots;

Boundary boundary(State& t) {
  const auto& l = t.logics;
  const auto& s = t.isizes;
  Boundary b;
  b.lsurf = l.lsurf, b.lhull = l.lhull;
  if (l.lsurf) {
    b.iofs = s.iofs, b.jofs = s.jofs;
    b.xfs = t.reals(ptr::mxfs.side(1), s.iofs, s.jofs, 2);
    b.yfs = t.reals(ptr::myfs.side(1), s.iofs, s.jofs, 2);
    b.zfs = t.reals(ptr::mzfs.side(1), s.iofs, s.jofs, 2);
  }
  if (l.lhull) {
    b.iohl = s.iohl, b.johl = s.johl;
    b.xhl = t.reals(ptr::mxhl.side(1), s.iohl, s.johl, 2);
    b.yhl = t.reals(ptr::myhl.side(1), s.iohl, s.johl, 2);
    b.zhl = t.reals(ptr::mzhl.side(1), s.iohl, s.johl, 2);
  }
  b.nfsstar = netnum(t, 111), b.nfsport = netnum(t, 112);
  b.nhlport = netnum(t, 113), b.nhlstar = netnum(t, 114);
  return b;
}

InLine in_line(const State& t) {
  const auto& l = t.logics;
  InLine v;
  for (const Appendage& f : kFoils)
    v.foil[f.index] = {.present = l.*f.present,
                       .net = netnum(t, f.network),
                       .wake = netnum(t, f.wake_network),
                       .io = t.isizes.*f.io};
  v.lfrkl = l.lfrkl, v.lfrrd = l.lfrrd, v.lklrd = l.lklrd;
  for (int k = 0; k < 3; ++k) v.dcant[k] = t.rcants.dcant(k + 1);
  return v;
}

// The first of the three zones a foil reaches (first .. first + 2): the
// forward rudder's 1 to 3, the keel's 2 to 4, the rudder's 3 to 5.
int first_zone(const Appendage& f) { return f.index + 1; }

// The boundary-point lists of side s of a foil in the zones it reaches,
// and its root projections.
SideLists side_lists(State& t, const Appendage& f, const Boundary& b, int s) {
  SideLists l;
  const int io = t.isizes.*f.io;
  const JunctionSlots& j = f.junction;
  for (int k = 0; k < 3; ++k) {
    const int z = first_zone(f) + k;
    const bool surface = z == 1 || z == 5;
    if (!(surface ? b.lsurf : b.lhull)) continue;
    const int n = surface ? b.jofs : (z == 3 ? b.iohl : b.johl);
    l.sg(z) = t.reals(j.lists[k].side(s), n);
  }
  l.vprjfs = t.reals(j.vprjfs.side(s), io);
  l.uprjhl = t.reals(j.uprjhl.side(s), io);
  l.vprjhl = t.reals(j.vprjhl.side(s), io);
  return l;
}

// The groups of one foil; failed when the case failed.
Step root_edges(State& t, Writer& w, const Appendage& f, const Boundary& b, RootStencil& stencil) {
  const bool two_sided = t.iconst.nside == 2;
  const int io = t.isizes.*f.io, jo = t.isizes.*f.jo;
  const std::string word(f.word);
  t.out.write("(a)", "loadfoil for " + word + ":");
  const Triple& g = f.grid.global;
  const FoilGrid faces{.face1 = side_grid(t, g, 1, io, jo),
                       .face2 = side_grid(t, g, 2, io, jo),
                       .io = io,
                       .jo = jo,
                       .netfoil = netnum(t, f.network)};
  if (const std::string wrong = loadfoil(faces, two_sided, stencil); !wrong.empty()) {
    w.fail("the " + word + " root: " + wrong + " (loadfoil)");
    return Step::failed;
  }

  ZoneValues zones;
  for (int z = 1; z <= 5; ++z) zones.rjle(z) = zones.rjte(z) = -1.0f;
  RootCall c;
  c.word = f.word;
  c.jump = t.foilopts.*f.jump;
  c.frac = t.foilopts.*f.frac;
  c.foil = &faces;
  c.stencil = &stencil;
  c.zones = &zones;
  c.boundary = &b;
  for (int k = 0; k < 3; ++k) {
    const int z = first_zone(f) + k;
    c.reaches(z) = true;
    zones.ijle(z) = t.itopol(f.topol + k), zones.rjle(z) = t.rtopol(f.topol + k);
    zones.ijte(z) = t.itopol(f.topol + 3 + k), zones.rjte(z) = t.rtopol(f.topol + 3 + k);
  }
  const InLine l = in_line(t);
  if (two_sided) {
    t.out.write("(a)", "tofoilport for " + word + ":");
    c.ties = ties(f.index, Call::port, l);
    c.lists = side_lists(t, f, b, 1);
    if (tofoilport(w, t.out, c) == Step::failed) return Step::failed;
  }
  t.out.write("(a)", "tofoilstar for " + word + ":");
  c.ties = ties(f.index, Call::star, l);
  c.lists = side_lists(t, f, b, 2);
  return tofoilstar(w, t.out, c, two_sided);
}

}  // namespace

void tbcset(State& t) {
  Writer& w = writer(t);
  const auto& o = t.tvbcopts;
  const auto& l = t.logics;
  w.line("   iedgpts   iedgcps   iedgcpv");
  w.record("27", {I("iedgpts", o.iedgpts ? 1 : 0, 10), I("iedgcps", o.iedgcps ? 1 : 0, 10),
                  I("iedgcpv", o.iedgcpv ? 1 : 0, 10)});
  w.line(" nnbc ipbc jpbc nsbc");
  w.line(" nnab inab jnab nsnb     (if nnbc != 0)");
  w.line(" nabc iabc jabc rabc     (if nnbc != 0)");
  w.line(" nwbc jwbc rwbc          (if nnbc != 0)");
  // A case that has failed writes nothing more, nor prints the walks.
  if (!w.failed() && (l.lhull || l.lsurf) && (l.lfrud || l.lkeel || l.lrudr)) {
    // The stencil of the longest root, shared by the three foils.
    const auto& s = t.isizes;
    int longest = 0;
    for (const Appendage& f : kFoils)
      if (l.*f.present) longest = std::max(longest, s.*f.io);
    const int n = 2 * longest - 1;
    RootStencil stencil;
    if (!stencil.allocate(n))
      shared::stop_with_line(t.out, " error in tbcset: cannot allocate the root stencil of " + std::to_string(n) +
                                        " points");
    const Boundary b = boundary(t);
    for (const Appendage& f : kFoils)
      if (t.logics.*f.present && root_edges(t, w, f, b, stencil) == Step::failed) return;
  }
  w.record("29", {I("nnbc", 0), I("ipbc", 0), I("jpbc", 0), I("nsbc", 0)});
}

Step inline_foils_agree(State& t) {
  const auto& l = t.logics;
  if (!(l.lkeel && l.lfrrd && l.lklrd && !l.lfrkl)) return Step::done;
  const auto& d = t.rcants.dcant;
  return case_failed(t.out, "(2a,3f10.5)", t.case_name(),
                     ": error, forward rudder and keel each in line with the rudder but not with each other,"
                     " cant differences keel-frud, rudr-frud, rudr-keel =",
                     d(1), d(2), d(3));
}

}  // namespace tornev
