// The global arrays: the 357 arrays of 20 modules that live from the sizing
// scan to the end of the run, allocated by set_fix and released by free_fix
// from one table in allocation order.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "phases.hpp"
#include "shared/timers.hpp"
#include "storage/allocate.hpp"
#include "shared/messages.hpp"

namespace vaskor {

namespace {

using storage::add;
using storage::fixed;
using storage::Table;
using storage::var;

// An array named as its member in the module `m` in scope.
#define ARR(member) \
  storage::Named { #member, &m.member }

// The lists are grouped by the count that sizes them, and the arrays of one group share one
// length. Those counts must be known before the table is built, because var copies the value at
// that moment.
void input_lists(Table& t, mod_inputs& m, int nsing) {
  add(t, {ARR(npkdmp), ARR(i1dmp), ARR(i2dmp), ARR(j1dmp), ARR(j2dmp), ARR(kdmpd)},
      {var(m.nsdmp)});
  add(t, {ARR(npvnrm), ARR(i1nrm), ARR(i2nrm), ARR(j1nrm), ARR(j2nrm), ARR(vnrmd), ARR(ivnrmd)},
      {var(m.nsvnrm)});
  add(t, {ARR(npptot), ARR(i1tot), ARR(i2tot), ARR(j1tot), ARR(j2tot), ARR(ptotd)},
      {var(m.nsptot)});
  add(t,
      {ARR(n1vln), ARR(n1vli1), ARR(n1vli2), ARR(n1vlj1), ARR(n1vlj2), ARR(n1vls), ARR(n2vln),
       ARR(n2vli1), ARR(n2vli2), ARR(n2vlj1), ARR(n2vlj2), ARR(n2vls), ARR(nvlwn), ARR(nvlwj1),
       ARR(nvlwj2)},
      {var(m.nsnvl)});
  add(t,
      {ARR(n1gpn), ARR(n1gpi1), ARR(n1gpi2), ARR(n1gpj1), ARR(n1gpj2), ARR(n1gps), ARR(n2gpn),
       ARR(n2gpi1), ARR(n2gpi2), ARR(n2gpj1), ARR(n2gpj2), ARR(n2gps)},
      {var(m.nsngp)});
  add(t,
      {ARR(nnetw), ARR(j1w), ARR(j2w), ARR(nwaku), ARR(i1u), ARR(i2u), ARR(j1u), ARR(j2u),
       ARR(nsidu), ARR(nwakl), ARR(i1l), ARR(i2l), ARR(j1l), ARR(j2l), ARR(nsidl)},
      {var(m.nswksh)});
  add(t,
      {ARR(ntwls), ARR(i1wls), ARR(i2wls), ARR(j1wls), ARR(j2wls), ARR(nswls), ARR(xwlint),
       ARR(mwltyp)},
      {var(m.nwln)});
  add(t,
      {ARR(nttbc), ARR(i1tbc), ARR(i2tbc), ARR(j1tbc), ARR(j2tbc), ARR(nstbc), ARR(xwetch),
       ARR(xdrytr)},
      {var(m.ntbc)});
  add(t, {ARR(nttrn), ARR(itrn), ARR(jtrn), ARR(nstrn), ARR(xtrnsm), ARR(ytrnsm), ARR(ztrnsm)},
      {var(m.ntrn)});
  add(t,
      {ARR(nncw), ARR(nncwi1), ARR(nncwi2), ARR(nncwj1), ARR(nncwj2), ARR(nwcw), ARR(nwcwj1),
       ARR(nwcwj2), ARR(rncw)},
      {var(m.nscopl)});
  add(t,
      {ARR(nnwj), ARR(nnwji1), ARR(nnwji2), ARR(nnwjj1), ARR(nnwjj2), ARR(nnwjs), ARR(nwwj),
       ARR(nwwjj1), ARR(nwwjj2), ARR(rnwj)},
      {var(m.nswjmp)});
  add(t,
      {ARR(nnedgin), ARR(iedgin), ARR(jedgin), ARR(kedgin), ARR(nsedgin), ARR(nnnabin),
       ARR(inabin), ARR(jnabin), ARR(nsnabin), ARR(npedgin), ARR(nwedgin)},
      {var(m.nedginmx)});
  // The second extent repeats the length of the group above, so these arrays have one column for
  // each of its entries; the first extent is the depth of a column.
  add(t,
      {ARR(nnpedgin), ARR(ipedgin), ARR(jpedgin), ARR(kpedgin), ARR(kpvsyme), ARR(kpwgpre),
       ARR(rpedgin)},
      {var(m.npedginmx), var(m.nedginmx)});
  add(t, {ARR(nnwedgin), ARR(jwedgin), ARR(rwedgin)}, {var(m.nwedginmx), var(m.nedginmx)});
  // This array is sized by body panels and not by an input count. The 4 is the number of panel
  // sides, and being fixed it appears as literal text in a failure line.
  add(t, {ARR(nedginkn)}, {var(nsing), fixed(4)});
}

// One element per network.
void print_switches(Table& t, mod_print& m, int nnet) {
  add(t,
      {ARR(jcorn), ARR(jcpnt), ARR(jnvls), ARR(jngps), ARR(jshed), ARR(juvwp), ARR(nspan),
       ARR(nstrip)},
      {var(nnet)});
}

// The second index is the panel side, 1 to 4. set_ddpq_terms reads nvlpan and nvlsid to size the
// term lists, so both must be filled before it runs; it takes an nvlpan below 1 as no neighbour
// and uses nvlsid without its sign.
void neighbours(Table& t, mod_nabors& m, int nsing) {
  add(t,
      {ARR(mvlpan), ARR(mvlsid), ARR(mgppan), ARR(mgpsid), ARR(nvlpan), ARR(nvlsid), ARR(ngppan),
       ARR(ngpsid)},
      {var(nsing), fixed(4)});
}

// Four different extents meet here: networks, free-surface panels, body panels and mxcolw.
// velocity writes vnrm after the first solution, for the panels kpcfg1 to kpcfg2.
void boundary_conditions(Table& t, mod_bc& m, const mod_nets& n) {
  add(t, {ARR(ntype)}, {var(n.nnet)});
  add(t, {ARR(kdmp)}, {var(n.kpfs)});
  add(t, {ARR(vnrmspec), ARR(ptotspec), ARR(vnrm), ARR(ptot)}, {var(n.nsing)});
  add(t, {ARR(kwpu), ARR(kwpl), ARR(kwpus), ARR(kwpls)}, {var(m.mxcolw), var(n.nnet)});
}

// Arrays sized by nhinge and by nsing alternate, so an index into one kind does not fit the other.
// uinfk, vinfk and winfk hold the onset flow at each body panel, the starting value of
// panel_velocity.
void transpiration(Table& t, mod_transp& m, int nsing) {
  add(t, {ARR(anghng)}, {var(nsing)});
  add(t, {ARR(xhnge1), ARR(yhnge1), ARR(zhnge1), ARR(xhnge2), ARR(yhnge2), ARR(zhnge2)},
      {var(m.nhinge)});
  add(t,
      {ARR(en2xhng), ARR(en2yhng), ARR(en2zhng), ARR(a2xhng), ARR(a2yhng), ARR(a2zhng),
       ARR(angbl), ARR(angaft), ARR(en2xbl), ARR(en2ybl), ARR(en2zbl), ARR(enn2x), ARR(enn2y),
       ARR(enn2z), ARR(a2x), ARR(a2y), ARR(a2z), ARR(uinfk), ARR(vinfk), ARR(winfk), ARR(ihinge)},
      {var(nsing)});
  add(t, {ARR(ihtype)}, {var(m.nhinge)});
  add(t, {ARR(iblmod), ARR(ivnrm)}, {var(nsing)});
}

void network_table(Table& t, mod_netsch& names, mod_nets& m) {
  // The names belong to another module than m, so ARR, which always takes a member of m, cannot be
  // used for them.
  add(t, {storage::Named{"name", &names.name}}, {var(m.nnet)});
  add(t, {ARR(komp), ARR(klas), ARR(nrow), ARR(ncol), ARR(ipan), ARR(lpan)}, {var(m.nnet)});
}

// The corner, centre, area and axis arrays cover kpan panels, while the grid metric covers the
// nsing body panels and the last groups the kpfs free-surface panels. A loop over kpan must
// therefore not touch the metric arrays.
void panel_geometry(Table& t, mod_pans& m, const mod_nets& n) {
  add(t, {ARR(x), ARR(y), ARR(z)}, {var(n.kpan), fixed(4)});
  add(t, {ARR(xc), ARR(yc), ARR(zc)}, {var(n.kpan)});
  add(t, {ARR(xe), ARR(ye)}, {var(n.kpan), fixed(4)});
  add(t, {ARR(ze), ARR(area)}, {var(n.kpan)});
  // The column ant(kp, 1..3, 3) is what velocity dots with the onset flow to get the normal
  // velocity.
  add(t, {ARR(ant)}, {var(n.kpan), fixed(3), fixed(3)});
  add(t, {ARR(smp), ARR(smq)}, {var(n.kpan)});
  // centrald fills the metric when its iflag is non-zero, and otherwise uses the values stored
  // here, so they have to outlive a single call.
  add(t,
      {ARR(xsix), ARR(xsiy), ARR(xsiz), ARR(zetx), ARR(zety), ARR(zetz), ARR(xxsi), ARR(yxsi),
       ARR(zxsi), ARR(xzet), ARR(yzet), ARR(zzet), ARR(xenn), ARR(yenn), ARR(zenn)},
      {var(n.nsing)});
  add(t, {ARR(xedg), ARR(yedg), ARR(zedg)}, {var(n.kpan), fixed(4)});
  add(t, {ARR(xfs), ARR(yfs), ARR(zfs), ARR(ycpfs)}, {var(n.kpfs), fixed(4)});
  add(t, {ARR(ennxfs), ARR(ennyfs), ARR(ennzfs)}, {var(n.kpfs)});
  add(t, {ARR(xsm), ARR(ysm), ARR(zsm), ARR(ycpsm)}, {var(n.kpfs), fixed(4)});
  add(t, {ARR(ennxsm), ARR(ennysm), ARR(ennzsm)}, {var(n.kpfs)});
}

// dub1, sig1 and dub1e feed the velocities of the first solution, and dub2, sig2 and dub2e those
// of the second. The edge doublets are addressed by panel and side, hence the extent 4.
void singularities(Table& t, mod_sing& m, int nsing) {
  add(t, {ARR(dub1), ARR(dub2), ARR(sig1), ARR(sig2)}, {var(nsing)});
  add(t, {ARR(dub1e), ARR(dub2e)}, {var(nsing), fixed(4)});
  add(t, {ARR(dub), ARR(sig)}, {var(nsing), fixed(2)});
  add(t, {ARR(dube)}, {var(nsing), fixed(4), fixed(2)});
}

// The first solution's velocities have their own arrays, so the second solution, which writes u2u,
// v2u and w2u, leaves them intact.
void panel_velocities(Table& t, mod_pqnvel& m, int nsing) {
  add(t,
      {ARR(axn), ARR(ayn), ARR(azn), ARR(u1u), ARR(v1u), ARR(w1u), ARR(u1l), ARR(v1l), ARR(w1l),
       ARR(u2u), ARR(v2u), ARR(w2u), ARR(u2l), ARR(v2l), ARR(w2l), ARR(upxsi), ARR(upzet)},
      {var(nsing)});
}

// nwj(k, side) counts the jumps at one side of a panel, and the arrays below give each side room
// for nwjmax of them. nwjmax must be set before the table is built.
void wake_jumps(Table& t, mod_wakjmp& m, int nsing) {
  add(t, {ARR(nwj)}, {var(nsing), fixed(4)});
  add(t, {ARR(kwj), ARR(rwj), ARR(wwj)}, {var(m.nwjmax), var(nsing), fixed(4)});
}

void upwind_velocities(Table& t, mod_vupwnd& m, int nsing) {
  add(t, {ARR(u1uu), ARR(v1uu), ARR(w1uu)}, {var(nsing)});
}

void images(Table& t, mod_plpplq& m, int nsing) {
  add(t,
      {ARR(vsym), ARR(wgpr), ARR(xnab), ARR(ynab), ARR(znab), ARR(xngp), ARR(yngp), ARR(zngp)},
      {var(nsing), fixed(4)});
}

void waterline_integrals(Table& t, mod_stdywl& m, int nsing) {
  add(t, {ARR(rwlint), ARR(rtrint), ARR(nwltyp), ARR(ntrtyp)}, {var(nsing), fixed(4)});
}

void waterline_conditions(Table& t, mod_fsbcwl& m, const mod_nets& n) {
  add(t, {ARR(rwetch), ARR(rdrytr)}, {var(n.kpfs), fixed(4)});
  add(t, {ARR(ildub)}, {var(n.nsing), fixed(2)});
  add(t, {ARR(ildube)}, {var(n.nsing), fixed(4), fixed(2)});
  add(t, {ARR(ilsig), ARR(isvert)}, {var(n.nsing), fixed(2)});
}

void transom(Table& t, mod_transm& m, int nsing) {
  add(t, {ARR(atrnsm)}, {var(nsing)});
  add(t, {ARR(istran)}, {var(nsing), fixed(2)});
}

// These are 36 arrays of one real per body panel, so 10,000 panels take 36 * 4 * 10,000 =
// 1,440,000 bytes.
void velocity_gradients(Table& t, mod_grdvel& m, int nsing) {
  add(t,
      {ARR(u1ux),   ARR(u1uy),   ARR(u1uz),   ARR(v1ux),   ARR(v1uy),   ARR(v1uz),
       ARR(w1ux),   ARR(w1uy),   ARR(w1uz),   ARR(u1lx),   ARR(u1ly),   ARR(u1lz),
       ARR(v1lx),   ARR(v1ly),   ARR(v1lz),   ARR(w1lx),   ARR(w1ly),   ARR(w1lz),
       ARR(u1uxad), ARR(u1uyad), ARR(u1uzad), ARR(v1uxad), ARR(v1uyad), ARR(v1uzad),
       ARR(w1uxad), ARR(w1uyad), ARR(w1uzad), ARR(u1lxad), ARR(u1lyad), ARR(u1lzad),
       ARR(v1lxad), ARR(v1lyad), ARR(v1lzad), ARR(w1lxad), ARR(w1lyad), ARR(w1lzad)},
      {var(nsing)});
}

// The user's block sizes exist only for a solution whose nblok is negative.
void user_block_sizes(Table& t, mod_matrix& m) {
  // An nblok(1) of -5 gives five block sizes. An nblok(1) of 4 leaves the entry in the table but
  // not wanted, so it adds no bytes and is passed over by the allocation.
  add(t, {ARR(jblsz1)}, {var(std::abs(m.nblok(1)))}, m.nblok(1) < 0);
  add(t, {ARR(jblsz2)}, {var(std::abs(m.nblok(2)))}, m.nblok(2) < 0);
}

// npd(k) counts the couplings of panel k, and each panel has room for npdmax of them. As with the
// wake jumps, the capacity must be set first.
void coplanar_wakes(Table& t, mod_pdub& m, int nsing) {
  add(t, {ARR(npd)}, {var(nsing)});
  add(t, {ARR(kpd), ARR(rpd), ARR(wpd)}, {var(m.npdmax), var(nsing)});
}

// kpedgp and nsedgp name the panel and side whose edge doublet enters a panel's list along p, and
// kpedgq and nsedgq do the same along q. A zero panel means that the list has no edge point, so
// these must be filled before velocities are formed with edge points on.
void edge_conditions(Table& t, mod_tvbc& m, int nsing) {
  add(t, {ARR(edgison), ARR(wtsum)}, {var(nsing), fixed(4)});
  add(t, {ARR(kpedgp), ARR(nsedgp), ARR(kpedgpc), ARR(nsedgpc), ARR(kpedgpu), ARR(nsedgpu)},
      {var(nsing)});
  add(t, {ARR(xxsie), ARR(yxsie), ARR(zxsie)}, {var(nsing), fixed(4)});
  add(t, {ARR(kpedgq), ARR(nsedgq), ARR(kpedgqc), ARR(nsedgqc), ARR(kpedgqu), ARR(nsedgqu)},
      {var(nsing)});
  add(t,
      {ARR(xzete), ARR(yzete), ARR(zzete), ARR(u1e), ARR(v1e), ARR(w1e), ARR(cp1e), ARR(u2e),
       ARR(v2e), ARR(w2e), ARR(cp2e)},
      {var(nsing), fixed(4)});
}

#undef ARR

// The global arrays in allocation order, with the extents the size
// variables give now.
Table global_arrays(State& s) {
  // The entries point at members of s and hold copies of the extents, so the table must not
  // outlive s and does not follow later changes of the sizes. An array added to one of these
  // groups is allocated and released without further code.
  const int nsing = s.nets.nsing;
  Table t;
  input_lists(t, s.inputs, nsing);
  print_switches(t, s.print, s.nets.nnet);
  neighbours(t, s.nabors, nsing);
  boundary_conditions(t, s.bc, s.nets);
  transpiration(t, s.transp, nsing);
  network_table(t, s.netsch, s.nets);
  panel_geometry(t, s.pans, s.nets);
  singularities(t, s.sing, nsing);
  panel_velocities(t, s.pqnvel, nsing);
  wake_jumps(t, s.wakjmp, nsing);
  upwind_velocities(t, s.vupwnd, nsing);
  images(t, s.plpplq, nsing);
  waterline_integrals(t, s.stdywl, nsing);
  waterline_conditions(t, s.fsbcwl, s.nets);
  transom(t, s.transm, nsing);
  velocity_gradients(t, s.grdvel, nsing);
  user_block_sizes(t, s.matrix);
  coplanar_wakes(t, s.pdub, nsing);
  edge_conditions(t, s.tvbc, nsing);
  return t;
}

// Iteration cap of the blocked solve: 164 up to 3000 body panels, growing
// with the 0.75th power of the panel count above.
int iteration_cap(int nsing) {
  // The lower bound of 3000 makes the growth factor 1 for smaller cases, so even a case without
  // panels gets the base cap.
  const float r = std::max(static_cast<float>(nsing), 3000.0f) / 3000.0f;
  const float c = 3.0f * std::sqrt(3000.0f);
  // For 6000 panels r is 2, its 0.75th power about 1.682 and c about 164.3, which gives 276 after
  // the fraction is cut off.
  return static_cast<int>(std::pow(r, 0.75f) * c);
}

}  // namespace

void set_fix(State& s) {
  const float start = shared::timers();
  s.out.line(" allocate global arrays (except very large global arrays)");
  // Both capacities must be set before global_arrays copies them into extents. set_ddpq_terms uses
  // them again as upper limits: 4 * 6 + 5 * 3 = 39 terms for a central stencil and 6 * 6 + 7 * 3 =
  // 57 for an upwind one.
  s.pdub.npdmax = 3;
  s.wakjmp.nwjmax = 6;
  // On a refusal errflg is already set and mxiter keeps its old value, so the caller has to test
  // errflg before going on.
  if (!storage::allocate_all(s, global_arrays(s), storage::influence_bytes(s))) return;
  storage::print_total(s);
  s.matrix.mxiter = iteration_cap(s.nets.nsing);
  shared::run_time(s.out, "set_fix", start);
}

void free_fix(State& s) {
  const float start = shared::timers();
  s.out.line();
  s.out.line(" deallocate global arrays (except very large global arrays)");
  // The table is built afresh, and its extents may differ from those at allocation. That does no
  // harm, since the release looks at the arrays themselves and ignores both the extents and the
  // wanted flag; block sizes allocated earlier are released even if nblok has changed sign.
  storage::release_all(global_arrays(s));
  shared::run_time(s.out, "free_fix", start);
  s.out.line();
  s.out.line(storage::kRule);
}

}  // namespace vaskor
