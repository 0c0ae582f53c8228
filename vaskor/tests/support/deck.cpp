/*
 * Turns a Deck into the text of a solver input, card by card in a fixed order. Deck::text() writes
 * the option cards first, then the network table, the user lists, the edge groups and last the
 * coordinates. Most user lists go through list(), which formats each entry with record() and
 * closes with a 0. Pieces from fmt end with a newline, which is taken off wherever more has to
 * follow on the same line. Counts on the cards come from the sizes of the vectors, so they agree
 * with what is written later.
 */
#include "support/deck.hpp"

#include <cstdio>
#include <string>

#include "shared/records.hpp"

namespace vaskor::test {

using shared::fmt;

Network grid(int ntype, const std::string& name, int ni, int nj,
             const std::function<Point(int i, int j)>& p) {
  Network n;
  n.ntype = ntype;
  n.name = name;
  n.ni = ni;
  n.nj = nj;
  // j runs outside and i inside, the order that Network::at() indexes: with ni = 3, point (2, 2)
  // is element 4.
  for (int j = 1; j <= nj; ++j)
    for (int i = 1; i <= ni; ++i) n.points.push_back(p(i, j));
  return n;
}

namespace {

// Writes one record of a list: integers with iw, reals with their own edit.
// layout holds one character per field: 'i' for an integer field of width w,
// 'f' for f10.5, 'g' for f10.6, 'w' for i10.
std::string record(const Deck::Record& r, const std::string& layout, int w = 5) {
  std::string s;
  for (size_t k = 0; k < layout.size(); ++k) {
    // Fields a record leaves out are written as 0 and those beyond the layout are dropped, so {1,
    // 2} under "iiiiii" gives 1 2 0 0 0 0.
    double v = k < r.size() ? r[k] : 0.0;
    switch (layout[k]) {
      case 'i': s += fmt("(i" + std::to_string(w) + ")", static_cast<int>(v)); break;
      case 'w': s += fmt("(i10)", static_cast<int>(v)); break;
      case 'f': s += fmt("(f10.5)", static_cast<float>(v)); break;
      case 'g': s += fmt("(f10.6)", static_cast<float>(v)); break;
    }
    // This runs for every character, so a layout may hold only the four letters above.
    s.pop_back();  // the record end of the piece
  }
  return s + "\n";
}

// The closing 0 is written for an empty list too, which is then a heading and that 0.
void list(std::string& t, const std::string& heading, const std::vector<Deck::Record>& recs,
          const std::string& layout) {
  t += heading + "\n";
  for (const auto& r : recs) t += record(r, layout);
  t += fmt("(i5)", 0);
}

std::string point_line(const Point& p) {
  char buf[128];
  // Nine significant digits are enough to bring back any single-precision value exactly, and
  // blanks separate the numbers, so no column width limits them.
  std::snprintf(buf, sizeof buf, "%.9g %.9g %.9g\n", p.x, p.y, p.z);
  return buf;
}

}  // namespace

std::string Deck::text() const {
  std::string t;
  const auto f = [](double v) { return static_cast<float>(v); };
  t += title + "\n";
  t += "      sref      cref      bref       xcg       ycg       zcg      ysym\n";
  t += fmt("(7f10.5)", f(sref), f(cref), f(bref), f(xcg), f(ycg), f(zcg), f(ysym));
  t += "     uboat    xlboat      grav       alp       bet       rnf       rff\n";
  t += fmt("(7f10.5)", f(uboat), f(xlboat), f(grav), f(alp), f(bet), f(rnf), f(rff));
  t += "      heel      sink      trim    xdatum    ydatum    zdatum     dkeel     drudr\n";
  t += fmt("(8f10.5)", f(heel), f(sink), f(trim), f(xdatum), f(ydatum), f(zdatum), f(dkeel),
           f(drudr));
  t += "          dens          visc\n";
  t += fmt("(2e14.6)", f(dens), f(visc));
  t += "    iupvwl    iradbc    iupvbc    ilagbc   xautowl\n";
  t += fmt("(4i10,f10.5)", iupvwl, iradbc, iupvbc, ilagbc, f(xautowl));
  t += "  inrmzero  inrmfrsq     cnorm  iedgzero  iedgfrsq     cedge   inotopp\n";
  t += fmt("(2i10,f10.5,2i10,f10.5,i10)", inrmzero, inrmfrsq, f(cnorm), iedgzero, iedgfrsq,
           f(cedge), inotopp);
  t += "    iwkshd    iwkjmp    iordst    iordwl     ivisc\n";
  t += fmt("(5i10)", iwkshd, iwkjmp, iordst, iordwl, ivisc);
  t += "isym igpr leak lup1 lup2 ifms itec iscn icrn ipnt ivls igps ishd iuvw\n";
  // Fourteen values under a format for sixteen; the record ends with the last value.
  t += fmt("(16i5)", iisym, iigpr, ileak, limup1, limup2, ifmst, itec, iscan, icrn, ipnt, ivls,
           igps, ishd, iuvw);
  t += "idsk idm2 idm3 ird1 ird2\n";
  t += fmt("(5i5)", idisk, idm2, idm3, iread1, iread2);
  for (const Solve* sv : {&solve1, &solve2}) {
    t += "imth icnd iprm iblz nblk itmx    solres\n";
    t += fmt("(6i5,e10.2)", sv->imeth, sv->icond, sv->iperm, sv->iblsz, sv->nblok, sv->itermx,
             f(sv->solres));
    // Block sizes follow only a negative nblok, directly after the card of their own solution.
    if (sv->nblok < 0) {
      t += "block sizes\n";
      t += shared::format_records("(16i5)", shared::FList(sv->blocks));
    }
  }
  t += "nnet nwln ntbc ntrn    ynvert\n";
  // A waterline or transom list that is empty gives a count of 0 here and is left out below,
  // heading and closing 0 included; the two must stay in step.
  t += fmt("(4i5,f10.5)", static_cast<int>(networks.size()), static_cast<int>(wlint.size()),
           static_cast<int>(wlbc.size()), static_cast<int>(transom.size()), f(ynvert));

  t += "ntyp komp klas jcrn jpnt jvls jgps jshd juvw span strp\n";
  for (const auto& n : networks) {
    std::string r = fmt("(11i5)", n.ntype, n.komp, n.klas, n.jcrn, n.jpnt, n.jvls, n.jgps,
                        n.jshd, n.juvw, n.span, n.strp);
    // The eleven integers fill 55 columns; without the newline the name follows on the same line,
    // from column 57.
    r.pop_back();
    t += r + " " + n.name + "\n";
  }
  list(t, "damping: net   i1   i2   j1   j2 kdmp", damping, "iiiiii");
  list(t, "normal velocity: net i1 i2 j1 j2 vnrm ihinge", vnormal, "iiiiifw");
  // Hinge lines do not use list(), as they end with a full record of zeros in their own format
  // instead of a short 0.
  if (!hinges.empty()) {
    t += "hinge lines: x1 y1 z1 x2 y2 z2 ihtype\n";
    for (const auto& r : hinges) t += record(r, "ffffffw");
    t += fmt("(6f10.5,i10)", 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0);
  }
  list(t, "total potential: net i1 i2 j1 j2 ptot", ptotal, "iiiiif");
  list(t, "velocity nabors", vnabor, "iiiiiiiiiiii");
  list(t, "pressure gradient nabors", gnabor, "iiiiiiiiiiii");
  list(t, "wake shedding", shedding, "iiiiiiiiiiiiiii");
  list(t, "wake jumps", wakejump, "iiiiiiiiif");
  list(t, "coplanar wakes", coplanar, "iiiiiiiif");
  if (!wlint.empty()) list(t, "steady waterline integrals", wlint, "iiiiiifw");
  if (!wlbc.empty()) list(t, "steady waterline boundary conditions", wlbc, "iiiiiiff");
  if (!transom.empty()) list(t, "transom corner points", transom, "iiiifff");

  t += "   iedgpts   iedgcps   iedgcpv\n";
  t += fmt("(3i10)", iedgpts, iedgcps, iedgcpv);
  t += "edge record: nnet iedg jedg sedg\n";
  t += "nabor record: nnet inab jnab snab\n";
  t += "weight records: nnet   ip   jp    weight  sym  gpr\n";
  t += "wake records: nnwk   jw    weight\n";
  // Each group closes its weights and its wakes with a 0 of their own, even when there are none,
  // and one more 0 after the last group ends them all.
  for (const auto& g : edges) {
    t += fmt("(4i5)", g.edge[0], g.edge[1], g.edge[2], g.edge[3]);
    t += fmt("(4i5)", g.nabor[0], g.nabor[1], g.nabor[2], g.nabor[3]);
    for (const auto& w : g.weights) {
      std::string r = fmt("(3i5,f10.6)", w.n, w.i, w.j, static_cast<float>(w.w));
      r.pop_back();
      t += r + w.flags + "\n";
    }
    t += fmt("(i5)", 0);
    for (const auto& w : g.wakes) t += fmt("(2i5,f10.5)", w.n, w.j, static_cast<float>(w.w));
    t += fmt("(i5)", 0);
  }
  t += fmt("(i5)", 0);

  t += "network x,y,z coordinates\n";
  // Same order as the network table. All of n.points is written, so its length has to be ni * nj,
  // as grid() makes it.
  for (const auto& n : networks) {
    t += fmt("(2i5,10x,a)", n.ni, n.nj, n.name);
    for (const auto& p : n.points) t += point_line(p);
  }
  return t;
}

}  // namespace vaskor::test
