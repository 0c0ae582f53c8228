// The echo of the solver input: the case and option cards as they stand
// after defaults and checks, then the lists 23 to 29.
#include <span>

#include "input/input.hpp"
#include "phases.hpp"

namespace vaskor::input {

// Prints the input held in the state, block by block, as a heading line followed by values whose
// format widths match its columns. The first function covers the case and option cards and takes
// icond from its caller, because read_case_cards returns it without storing it. It belongs after
// the full reading pass, which is the one that stores the block sizes. The second function prints
// the user lists, each governed by its own count.
void echo_case_cards(State& s, const Two<int>& icond) {
  auto& c = s.case_;
  auto& k = s.const_;
  auto& o = s.option;
  auto& m = s.matrix;
  auto& out = s.out;
  const float deg = 180.0f;

  out.line();
  vaskor::string(s, s.casech.title.view());
  out.line();
  out.write("(2a)", "          sref         cref         bref", "          xcg          ycg          zcg");
  out.write("(1x,6e13.5)", c.sref, c.cref, c.bref, c.xcg, c.ycg, c.zcg);
  out.write("(2a)", "         iisym         ysym        iigpr", "        ileak");
  out.write("(1x,i13,e13.5,i13,i13)", o.iisym, c.ysym, o.iigpr, c.ileak);
  out.write("(2a)", "         uboat       xlboat         grav", "          alp          bet");
  // The state holds these angles in radians, so they are turned back into the degrees the user
  // typed.
  out.write("(1x,5e13.5)", c.uboat, c.xlboat, c.grav, c.alp * deg / k.pi, c.bet * deg / k.pi);
  out.write("(2a)", "          heel         sink         trim", "        dkeel        drudr");
  // Only heel and trim need converting back; the other three values were never changed to radians.
  out.write("(1x,5e13.5)", c.heel * deg / k.pi, c.sink, c.trim * deg / k.pi, c.dkeel, c.drudr);
  out.line("           dens          visc");
  out.write("(1x,2e14.6)", c.dens, c.visc);
  out.line("     iupvwl    iradbc    iupvbc    ilagbc   xautowl");
  // iupvbc appears without its sign: an input of -1 is echoed as 1.
  out.write("(1x,4i10,f10.5)", o.iupvwl, o.iradbc, o.iupvbc, o.ilagbc, o.xautowl);
  out.line("     iwkshd    iwkjmp    iordst    iordwl     ivisc");
  out.write("(1x,5i10)", o.iwkshd, o.iwkjmp, o.iordst, o.iordwl, o.ivisc);
  out.write("(2a)", "           eps          rnf          rff", "       limup1       limup2");
  out.write("(1x,3e13.5,2i13)", k.eps, k.rnf, k.rff, s.bc.limup1, s.bc.limup2);
  out.line();
  out.line("    idisk  iread1  iread2");
  out.write("(1x,3i8)", s.genmat.idisk, m.iread(1), m.iread(2));
  out.write("(2a)", "    imeth   icond   iperm   iblsz   nblok  itermx", "       solres");
  // The format describes seven values and receives fourteen, so it starts again on a second line
  // for solution 2. imeth shows the reduced method, 3 or 6 with its sign, not the number on the
  // card.
  out.write("(1x,6i8,e13.5)", m.imeth(1), icond(1), m.iperm(1), m.iblsz(1), m.nblok(1),
            m.itermx(1), m.solres(1), m.imeth(2), icond(2), m.iperm(2), m.iblsz(2), m.nblok(2),
            m.itermx(2), m.solres(2));
  // The pointers count from 0 and the solutions from 1, hence the i - 1 below.
  const I1* sizes[2] = {&m.jblsz1, &m.jblsz2};
  for (int i = 1; i <= 2; ++i) {
    // Only a negative nblok came with a card of block sizes, so otherwise there is nothing to
    // print.
    if (m.nblok(i) >= 0) continue;
    out.write("(1x,a)", i == 1 ? " jblsz(1)=" : " jblsz(2)=");
    const I1& b = *sizes[i - 1];
    // Prints the whole array, eight to a line, so ten sizes take two lines. The length comes from
    // the array itself, not from nblok.
    out.write("(1x,8i8)", std::span<const std::int32_t>(b.data(), static_cast<std::size_t>(b.size())));
  }
  out.line();
  out.line("    ifmst    itec   iscan");
  out.write("(1x,3i8)", s.files.ifmst, s.files.itec, s.files.iscan);
}

void echo_user_lists(State& s) {
  auto& in = s.inputs;
  auto& out = s.out;
  // A list with a zero count leaves no trace, not even its title. The heading and format equal
  // those waterline_integrals uses for a faulty card, so change both together.
  if (in.nwln != 0) {
    out.line();
    out.line(" steady waterline integral specifications");
    out.write("(2a)", "    ntwls   i1wls   i2wls   j1wls   j2wls   nswls", "    xwlint    mwltyp");
    for (int k = 1; k <= in.nwln; ++k)
      out.write("(1x,6i8,f10.5,i10)", in.ntwls(k), in.i1wls(k), in.i2wls(k), in.j1wls(k),
                in.j2wls(k), in.nswls(k), in.xwlint(k), in.mwltyp(k));
  }
  // Shares its heading and format with the fault message of waterline_conditions.
  if (in.ntbc != 0) {
    out.line();
    out.line(" steady waterline boundary condition specifications");
    out.write("(2a)", "    nttbc   i1tbc   i2tbc   j1tbc   j2tbc   nstbc", "    xwetch    xdrytr");
    for (int k = 1; k <= in.ntbc; ++k)
      out.write("(1x,6i8,2f10.5)", in.nttbc(k), in.i1tbc(k), in.i2tbc(k), in.j1tbc(k),
                in.j2tbc(k), in.nstbc(k), in.xwetch(k), in.xdrytr(k));
  }
  if (in.ntrn != 0) {
    out.line();
    out.line(" transom corner point specifications");
    out.write("(2a)", "    nttrn    itrn    jtrn   nstrn    xtrnsm", "    ytrnsm    ztrnsm");
    // nstrn is shown as read, although the area calculation in transom_points does not use it.
    for (int k = 1; k <= in.ntrn; ++k)
      out.write("(1x,4i8,3f10.5)", in.nttrn(k), in.itrn(k), in.jtrn(k), in.nstrn(k),
                in.xtrnsm(k), in.ytrnsm(k), in.ztrnsm(k));
  }
  if (in.nscopl != 0) {
    out.line();
    out.line(" coplanar wake specifications");
    out.line("     nncw    nni1    nni2    nnj1    nnj2    nwcw    nwj1    nwj2      rncw");
    for (int k = 1; k <= in.nscopl; ++k)
      out.write("(1x,8i8,f10.5)", in.nncw(k), in.nncwi1(k), in.nncwi2(k), in.nncwj1(k),
                in.nncwj2(k), in.nwcw(k), in.nwcwj1(k), in.nwcwj2(k), in.rncw(k));
  }
  // Unlike the lists above, this one has no test on its count: with nedginmx = 0 the title, the
  // heading and the three totals are still printed, with no rows between them.
  out.line();
  out.line(" transverse boundary condition specifications");
  out.line("  nnab inab jnab snab nnab inab jnab snab  npe  nwe");
  for (int g = 1; g <= in.nedginmx; ++g)
    out.write("(1x,10i5)", in.nnedgin(g), in.iedgin(g), in.jedgin(g), in.nsedgin(g),
              in.nnnabin(g), in.inabin(g), in.jnabin(g), in.nsnabin(g), in.npedgin(g),
              in.nwedgin(g));
  out.line();
  out.write("(a,i5)", " nedginmx =", in.nedginmx);
  out.write("(a,i5)", " npedginmx=", in.npedginmx);
  out.write("(a,i5)", " nwedginmx=", in.nwedginmx);
}

}  // namespace vaskor::input
