// The solver's shared state: one struct per module, holding its scalars and
// arrays under their own names, and the one State that holds them all.
// Arrays are declared in their allocation order. Phases are free functions
// `void phase(State&)`; nothing else is global, so two States can live in
// one process.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "shared/array.hpp"
#include "shared/records.hpp"

namespace vaskor {

using shared::logical;
template <class T>
using A1 = shared::Array<T, 1>;
template <class T>
using A2 = shared::Array<T, 2>;
template <class T>
using A3 = shared::Array<T, 3>;
using I1 = A1<std::int32_t>;
using I2 = A2<std::int32_t>;
using I3 = A3<std::int32_t>;
using R1 = A1<float>;
using R2 = A2<float>;
using R3 = A3<float>;
using L1 = A1<logical>;
using L2 = A2<logical>;
template <class T>
using Two = shared::Small<T, 2>;  // one entry per solution, 1 and 2

// ------------------------------------------------------------ case data

struct mod_case {
  float sref = 0, cref = 0, bref = 0;  // reference area, length, span
  float xcg = 0, ycg = 0, zcg = 0;     // moment reference point
  float ysym = 0;                      // symmetry plane y = ysym
  int ileak = 0;
  float uboat = 0, xlboat = 0, grav = 0;
  float alp = 0, bet = 0;  // flow angles, radians
  float cosalp = 0, sinalp = 0, cosbet = 0, sinbet = 0;
  float uinf = 0, vinf = 0, winf = 0;  // onset-flow unit vector
  float heel = 0, trim = 0;            // radians
  float sink = 0, xdatum = 0, ydatum = 0, zdatum = 0;
  float dkeel = 0, drudr = 0;  // degrees, as read
  float dens = 0, visc = 0;
};

struct mod_casech {
  shared::FixedString<80> title;
};

struct mod_caselg {
  bool lsym = false;  // symmetry-plane images
  bool lgpr = false;  // ground-plane images
};

struct mod_const {
  float pi = 0, twopi = 0, fourpi = 0, eps = 0;
  float rnf = 0, rff = 0;
  float errflg = 0;  // allocation error flag
};

struct mod_option {
  int iwkshd = 0, iwkjmp = 0, iordst = 0, iordwl = 0, ivisc = 0;
  int iisym = 0, iigpr = 0;
  int iupvwl = 0, iradbc = 0, iupvbc = 0, ilagbc = 0;
  float xautowl = 0;
};

struct mod_files {
  int ifmst = 0, itec = 0, iscan = 0;
};

struct mod_lforms {
  int ndigl = 0, ndiga = 0, ndigv = 0;
};

struct mod_genmat {
  int idisk = 0, idm2 = 0;
  int ifact = 0;  // 1 while amat holds LU factors
};

// ------------------------------------------------------------ input lists

struct mod_inputs {
  int nsdmp = 0, nsvnrm = 0, nsptot = 0, nsnvl = 0, nsngp = 0, nswksh = 0;
  int nwln = 0, ntbc = 0, ntrn = 0, nscopl = 0, nswjmp = 0;
  int nedginmx = 0, npedginmx = 0, nwedginmx = 0;

  // damping (card 15)
  I1 npkdmp, i1dmp, i2dmp, j1dmp, j2dmp, kdmpd;
  // normal velocity (card 16)
  I1 npvnrm, i1nrm, i2nrm, j1nrm, j2nrm;
  R1 vnrmd;
  I1 ivnrmd;
  // total potential (card 18)
  I1 npptot, i1tot, i2tot, j1tot, j2tot;
  R1 ptotd;
  // velocity neighbours (card 19)
  I1 n1vln, n1vli1, n1vli2, n1vlj1, n1vlj2, n1vls;
  I1 n2vln, n2vli1, n2vli2, n2vlj1, n2vlj2, n2vls;
  I1 nvlwn, nvlwj1, nvlwj2;
  // pressure-gradient neighbours (card 20)
  I1 n1gpn, n1gpi1, n1gpi2, n1gpj1, n1gpj2, n1gps;
  I1 n2gpn, n2gpi1, n2gpi2, n2gpj1, n2gpj2, n2gps;
  // wake shedding (card 21)
  I1 nnetw, j1w, j2w;
  I1 nwaku, i1u, i2u, j1u, j2u, nsidu;
  I1 nwakl, i1l, i2l, j1l, j2l, nsidl;
  // steady waterline integrals (card 24)
  I1 ntwls, i1wls, i2wls, j1wls, j2wls, nswls;
  R1 xwlint;
  I1 mwltyp;
  // steady waterline boundary conditions (card 25)
  I1 nttbc, i1tbc, i2tbc, j1tbc, j2tbc, nstbc;
  R1 xwetch, xdrytr;
  // transom corner points (card 26)
  I1 nttrn, itrn, jtrn, nstrn;
  R1 xtrnsm, ytrnsm, ztrnsm;
  // coplanar wakes (card 23)
  I1 nncw, nncwi1, nncwi2, nncwj1, nncwj2, nwcw, nwcwj1, nwcwj2;
  R1 rncw;
  // wake jumps (card 22)
  I1 nnwj, nnwji1, nnwji2, nnwjj1, nnwjj2, nnwjs, nwwj, nwwjj1, nwwjj2;
  R1 rnwj;
  // transverse edge groups (card 29)
  I1 nnedgin, iedgin, jedgin, kedgin, nsedgin;
  I1 nnnabin, inabin, jnabin, nsnabin;
  I1 npedgin, nwedgin;
  I2 nnpedgin, ipedgin, jpedgin, kpedgin, kpvsyme, kpwgpre;
  R2 rpedgin;
  I2 nnwedgin, jwedgin;
  R2 rwedgin;
  I2 nedginkn;  // (nsing, 4)
};

struct mod_print {
  int icrn = 0, ipnt = 0, ivls = 0, igps = 0, ishd = 0, iuvw = 0;
  I1 jcorn, jcpnt, jnvls, jngps, jshed, juvwp, nspan, nstrip;  // (nnet)
};

// ------------------------------------------------------------ networks, bc

struct mod_nabors {
  I2 mvlpan, mvlsid, mgppan, mgpsid;  // (nsing, 4), before wake shedding
  I2 nvlpan, nvlsid, ngppan, ngpsid;  // (nsing, 4)
};

struct mod_bc {
  int limup1 = 0, limup2 = 0;
  int mxcolw = 0;
  I1 ntype;  // (nnet)
  I1 kdmp;   // (kpfs)
  R1 vnrmspec, ptotspec, vnrm, ptot;  // (nsing)
  I2 kwpu, kwpl, kwpus, kwpls;        // (mxcolw, nnet)
};

struct mod_transp {
  int nhinge = 0;
  R1 anghng;                                          // (nsing)
  R1 xhnge1, yhnge1, zhnge1, xhnge2, yhnge2, zhnge2;  // (nhinge)
  R1 en2xhng, en2yhng, en2zhng, a2xhng, a2yhng, a2zhng;
  R1 angbl, angaft;
  R1 en2xbl, en2ybl, en2zbl;
  R1 enn2x, enn2y, enn2z;
  R1 a2x, a2y, a2z;
  R1 uinfk, vinfk, winfk;
  I1 ihinge;
  I1 ihtype;  // (nhinge)
  I1 iblmod, ivnrm;
};

struct mod_netsch {
  A1<shared::FixedString<60>> name;  // (nnet)
};

struct mod_nets {
  int nnet = 0, kpan = 0;
  int nfsf = 0, nfsf1 = 0, nfsf2 = 0;
  int ncfg = 0, ncfg1 = 0, ncfg2 = 0;
  int nwake = 0, nwake1 = 0, nwake2 = 0;
  int kpfs = 0, kpfs1 = 0, kpfs2 = 0;
  int kpcfg = 0, kpcfg1 = 0, kpcfg2 = 0;
  int kpwak = 0, kpwak1 = 0, kpwak2 = 0;
  int nbod = 0, nbod1 = 0, nbod2 = 0;
  int nsing = 0, nsing1 = 0, nsing2 = 0;
  int mxcol = 0;
  I1 komp, klas, nrow, ncol, ipan, lpan;  // (nnet)
};

// ------------------------------------------------------------ panels

struct mod_pans {
  float cnorm = 0, cedge = 0;
  int inrmzero = 0, inrmfrsq = 0, iedgzero = 0, iedgfrsq = 0;
  bool notopp = false;

  R2 x, y, z;        // (kpan, 4) corners
  R1 xc, yc, zc;     // (kpan) control points
  R2 xe, ye;         // (kpan, 4)
  R1 ze, area;       // (kpan)
  R3 ant;            // (kpan, 3, 3)
  R1 smp, smq;       // (kpan)
  R1 xsix, xsiy, xsiz, zetx, zety, zetz;                     // (nsing)
  R1 xxsi, yxsi, zxsi, xzet, yzet, zzet, xenn, yenn, zenn;  // (nsing)
  R2 xedg, yedg, zedg;                                       // (kpan, 4)
  R2 xfs, yfs, zfs, ycpfs;                                   // (kpfs, 4)
  R1 ennxfs, ennyfs, ennzfs;                                 // (kpfs)
  R2 xsm, ysm, zsm, ycpsm;                                   // (kpfs, 4)
  R1 ennxsm, ennysm, ennzsm;                                 // (kpfs)
};

struct mod_sing {
  R1 dub1, dub2, sig1, sig2;  // (nsing)
  R2 dub1e, dub2e;            // (nsing, 4)
  R2 dub, sig;                // (nsing, 2)
  R3 dube;                    // (nsing, 4, 2)
};

struct mod_pqnvel {
  R1 axn, ayn, azn;
  R1 u1u, v1u, w1u, u1l, v1l, w1l;
  R1 u2u, v2u, w2u, u2l, v2l, w2l;
  R1 upxsi, upzet;
};

// ------------------------------------------------------------ wakes, images

struct mod_wakjmp {
  int nwjmax = 0;
  I2 nwj;            // (nsing, 4)
  I3 kwj;            // (nwjmax, nsing, 4)
  R3 rwj, wwj;       // (nwjmax, nsing, 4)
};

struct mod_vupwnd {
  R1 u1uu, v1uu, w1uu;  // (nsing)
};

struct mod_plpplq {
  R2 vsym, wgpr, xnab, ynab, znab, xngp, yngp, zngp;  // (nsing, 4)
};

struct mod_stdywl {
  R2 rwlint, rtrint;  // (nsing, 4)
  I2 nwltyp, ntrtyp;  // (nsing, 4)
};

struct mod_fsbcwl {
  float ynvert = 0;
  Two<int> ksingc;
  int ksing = 0;
  int ksingd = 0;
  R2 rwetch, rdrytr;  // (kpfs, 4)
  I2 ildub;           // (nsing, 2)
  I3 ildube;          // (nsing, 4, 2)
  I2 ilsig;           // (nsing, 2)
  L2 isvert;          // (nsing, 2)
};

struct mod_transm {
  R1 atrnsm;  // (nsing)
  L2 istran;  // (nsing, 2)
};

struct mod_grdvel {
  float wtad = 0;
  R1 u1ux, u1uy, u1uz, v1ux, v1uy, v1uz, w1ux, w1uy, w1uz;
  R1 u1lx, u1ly, u1lz, v1lx, v1ly, v1lz, w1lx, w1ly, w1lz;
  R1 u1uxad, u1uyad, u1uzad, v1uxad, v1uyad, v1uzad, w1uxad, w1uyad, w1uzad;
  R1 u1lxad, u1lyad, u1lzad, v1lxad, v1lyad, v1lzad, w1lxad, w1lyad, w1lzad;
};

struct mod_pdub {
  int npdmax = 0;
  I1 npd;       // (nsing)
  I2 kpd;       // (npdmax, nsing)
  R2 rpd, wpd;  // (npdmax, nsing)
};

struct mod_tvbc {
  bool edgpts = false, edgcps = false, edgcpv = false;
  L2 edgison;  // (nsing, 4)
  R2 wtsum;    // (nsing, 4)
  I1 kpedgp, nsedgp, kpedgpc, nsedgpc, kpedgpu, nsedgpu;  // (nsing)
  R2 xxsie, yxsie, zxsie;                                 // (nsing, 4)
  I1 kpedgq, nsedgq, kpedgqc, nsedgqc, kpedgqu, nsedgqu;  // (nsing)
  R2 xzete, yzete, zzete;                                 // (nsing, 4)
  R2 u1e, v1e, w1e, cp1e, u2e, v2e, w2e, cp2e;            // (nsing, 4)
};

// ------------------------------------------------------------ matrix

struct mod_matrix {
  // solver controls per solution (cards 10 to 12)
  Two<int> imeth, iperm, iblsz, nblok, itermx, iread;
  Two<float> solres;
  int mxiter = 0;  // iteration cap of the blocked solve
  int icall = 0;   // current solution
  Two<int> nblock;
  int nblkmx = 0;
  I1 jblsz1, jblsz2;                    // user block sizes, when nblok < 0
  Two<std::int64_t> jblsum;             // their sum and smallest entry, kept by
  Two<int> jblmin;                      // the sizing scan for its checks
  I2 jblsz, kbl1, kbl2, kpbl1, kpbl2;  // (nblkmx, 2)
};

// The factors of the unknowns' columns that the run's two systems share
// (matrix/shared_solve.cpp), kept from the first solve for the second: the
// order of the unknowns in the factors (the shared first), the factors of
// the shared columns of the transposed system (ksing by shared, their
// pivots) and a fingerprint of each equation's shared coefficients.
struct SharedFactor {
  I1 order;                    // (ksing)
  int count = 0;               // shared unknowns
  R2 panel;                    // (ksing, count)
  I1 pivots;                   // (count)
  A1<std::uint64_t> check;     // (ksing)
};

struct mod_pointers {
  std::int64_t nbytes = 0;  // bytes of module arrays allocated so far
  int kpckmx = 0;
  R2 asig;   // (nsing, nsing)
  R2 adub;   // (kpan, nsing)
  R2 amat;   // (ksingd, ksingd)
  R1 xrhs;   // (ksingd)
  R2 blit;   // (kpckmx, nsing)
  R1 alit, alit0;
  I2 klit;
  I1 nlit;
  R2 blite;
  I2 klite, nslite;
  I1 nlite;
  A1<double> dinv;
  SharedFactor shared;  // from the first solve for the second
};

// ------------------------------------------------------------ stencils

// One direction's stencil families of a stencil module (p or q).
struct StencilSet {
  I1 ndd, ndd2;
  I2 kdd, kdd2;
  R2 dd, ddx, ddy, ddz, dd2;
  I1 ndb, ndb2;
  I2 kdb, kdb2;
  R2 db, dbx, dby, dbz, db2;
};

// The edge-point stencil of one direction (mod_ddpq only).
struct EdgeStencilSet {
  I1 ndde;
  I2 kdde;
  R2 dde;
  I1 ndbe;
  I2 kdbe;
  R2 dbe;
};

struct mod_ddpq {
  int nddmax = 0, ndbmax = 0;
  StencilSet p, q;
  EdgeStencilSet pe, qe;
};

struct mod_ddpqc {
  int nddmaxc = 0, ndbmaxc = 0;
  StencilSet p, q;
};

struct mod_ddpqu {
  int nddmaxu = 0, ndbmaxu = 0;
  StencilSet p, q;
};

// ------------------------------------------------------------ temporaries

struct mod_vel {
  R1 xsim, xsip, zetm, zetp, ubar, wbar;  // (nsing)
};

struct mod_post {
  R1 cp1u, cp1l, cp2u, cp2l;                   // (nsing)
  R1 cfxn, cfyn, cfzn, cmxn, cmyn, cmzn;       // (nnet)
  R1 cfxc, cfyc, cfzc, cmxc, cmyc, cmzc;       // (mxcol)
  R1 xle, yle, zle, xlew, ylew, zlew, xlep, ylep, zlep;  // (mxcol+1)
  R1 xte, yte, zte, xtew, ytew, ztew, xtep, ytep, ztep;  // (mxcol+1)
  R1 circ, chord, clsec;                       // (mxcol)
  R1 enxp, enyp, enzp, cpp;                    // (nsing)
  R2 dbc, sgc, uuc, vuc, wuc, puc, ulc, vlc, wlc, plc;  // (nsing, 4)
  R2 side;                                     // (kpan, 4)
};

// ------------------------------------------------------------ the state

struct State {
  State(std::istream& input, std::ostream& output, std::string input_name = "standard input");

  // Standard input, read once into memory (the second pass rewinds it), and
  // standard output.
  shared::RecordReader in;
  shared::Printer out;

  mod_case case_;
  mod_casech casech;
  mod_caselg caselg;
  mod_const const_;
  mod_option option;
  mod_files files;
  mod_lforms lforms;
  mod_genmat genmat;
  mod_inputs inputs;
  mod_print print;
  mod_nabors nabors;
  mod_bc bc;
  mod_transp transp;
  mod_netsch netsch;
  mod_nets nets;
  mod_pans pans;
  mod_sing sing;
  mod_pqnvel pqnvel;
  mod_wakjmp wakjmp;
  mod_vupwnd vupwnd;
  mod_plpplq plpplq;
  mod_stdywl stdywl;
  mod_fsbcwl fsbcwl;
  mod_transm transm;
  mod_grdvel grdvel;
  mod_pdub pdub;
  mod_tvbc tvbc;
  mod_matrix matrix;
  mod_pointers pointers;
  mod_ddpq ddpq;
  mod_ddpqc ddpqc;
  mod_ddpqu ddpqu;
  mod_vel vel;
  mod_post post;

  // The threads of the solver's loops and of its dense solve
  // (threads/threads.hpp); the program takes them from VASKOR_THREADS or
  // the CPUs it may run on. Any count gives the same results.
  int threads = 1;

  // Folder of the solver's files (shared/solver_files.hpp: tfms, pxxfs,
  // tecout, ...); empty for the current folder.
  std::string workdir;
  std::string file(std::string_view name) const {
    return workdir.empty() ? std::string(name) : workdir + "/" + std::string(name);
  }

  // Test hook: the allocation of the array of this name fails as if the
  // memory could not be had. Empty in a normal run.
  std::string fail_allocation_of;
  // Test hook: the physical memory of the machine in bytes, for the check
  // before each allocation group. 0 in a normal run: the system tells.
  std::int64_t physical_memory = 0;
  // Test hook: the least capacity of the stencils' term lists, for tests
  // that write lists by hand or change the tables the capacity is found
  // from once the lists are sized. 0 in a normal run.
  int term_room = 0;
};

}  // namespace vaskor
