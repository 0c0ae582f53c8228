// The sample yacht's canoe body alone, both sides, sink and trim free, on
// a grid finer than the bundled deck's (hull and free surface 61 by 17
// points a side, the domain 2.5 boat lengths ahead, 1.5 aft and 0.8 out),
// heeled 20 degrees at Froude number 0.45 on its waterline length, run by
// the job script with the built tornev and solver. On such a grid the
// waterline's re-gridding once walked along its slowest mode until its
// iteration limit in the sixth pass and stopped the case: every pass now
// floats the hull and solves.
#include <gtest/gtest.h>

#include <string>

#include "job_folder.hpp"
#include "results.hpp"
#include "support/run.hpp"

namespace queue::test {
namespace {

// The canoe body's deck: its displacement and centre of gravity those of
// the hull's own volume at the design waterline, the bundled deck's
// free-surface settings, six passes.
const char* const kBareHullDeck = R"(GENERAL
title of the run
the canoe body of the sample yacht, bare, Fn 0.45, heel 20
    nsides    ifsxlb      leak     ivisc    ibutfs    iwetrd    itmode
         2         1         0        -1         0         0         2
    ikeepg       ifm      itec    icpout   iwltyp1   iwltyp2
         0         3         1         1         0         0
    icpdb1    icpdb2    icpscn      iscn
         0         0         0         0
       xcg       ycg       zcg      sref      cref      bref    xlboat
  18.27050   0.52290   0.00000   207.242    30.929     8.364    30.929
    xfwdfs    xaftfs    zoutfs      grav   density viscosity      disp
       2.5       1.5       0.8  32.17400    1.9905 2.546E-05    9684.9
        x1        y1        z1        x2        y2        z2    ihtyfr   forward-rudder hinge line
        0.        0.        0.        0.        0.        0.         0
        x1        y1        z1        x2        y2        z2    ihtykl   keel hinge line
        0.        0.        0.        0.        0.        0.         0
        x1        y1        z1        x2        y2        z2    ihtyrd   rudder hinge line
        0.        0.        0.        0.        0.        0.         0
    jumpfr    fracfr    jumpkl    frackl    jumprd    fracrd
         0        1.         0        1.         0        1.
   iedgpts   iedgcps   iedgcpv
         0         0         0
         -         -         -      ird1      ird2
         0         0         0         0         0
      imth      icnd      iprm      ibsz      nblk      itmx    solres   solution 1
         0         0         0         0         0         0        0.
      imth      icnd      iprm      ibsz      nblk      itmx    solres   solution 2
         0         0         0         0         0         0        0.
         -         -         -         -    iwkshd    iwkjmp
         0         0         0         0         0         0
         -    iupvwl    iradbc      lup1      lup2
         0         1         0         0         0
    iupvbc    ilagbc   xautowl    iordst    iordwl
         0         0        0.         0         0
  inrmzero  inrmfrsq     cnorm  iedgzero  iedgfrsq     cedge   inotopp
         0         0        0.         0         1        0.         0
    nonlin    ityyfs    itolfs  nfiltpxx
         1         1         1         1
    tolyfs    dymaxy    omegay    wfltfs    omgfny    dymfny    tslpfs
    0.0001      0.01       0.5       0.5        0.        0.        0.
    isnktr    itolst         -     icrew    isailf
         1         1         0         0         0
    tolsnk    toltrm    omegas    omegat    omgfns    omgfnt
   0.00001     0.001       1.0       1.0        0.        0.
     xcesl     ycesl     zcesl     wcrew    crewmn    crewmx
        0.        0.        0.        0.        0.        0.
sail-force file
none
NETWORK
network folder
nets
file of the network, then its type line
type  lift   ni   nj   then the type's reals; after a negative count two cards of its end spacings
yacht.hull
hull     0   61   17
yacht.surf
surf     0   61   17
WEIGHTS
imwldsp imwlxcg imwlycg imwlzcg iswldsp iswlxcg iswlycg iswlzcg icrew
0 0 2 0 2 2 2 2 0
key   wght   x   y   z
hull 9684.9 18.2705 0.5229 0
mwlt 9684.9 18.2705 0.5229 0
swlt 9684.9 18.2705 0.5229 0
none
STRIPPING
key  jcf  jff  cf  ff  tonc
hull 4 0 0. 1. 0.
none
ITERATION
nrep iforce tolyfs omegay tolsnk omegas toltrm omegat
6 0 0.0001 0.5 0.00001 1.0 0.001 1.0
0
DATASET
case folder
cases
restart folder
none
cases: speed = 0.45 x sqrt(32.174 x 30.929) = 14.195 ft/s
     speed      heel       yaw     dkeel     drudr      sink      trim
bare
    14.195       20.        0.        0.        0.        0.        0.
)";

TEST(FineGridJob, TheHeeledBareHullAtSpeedFloatsAndSolvesInEveryPass) {
  if (!tornev::test::have_csh()) GTEST_SKIP() << "csh is not installed";
  SubmitFolder f;
  f.use_yacht();
  f.write("deck", kBareHullDeck);
  fs::create_directories(f.path("cases"));
  const Job job = f.run({"deck"});
  // Six passes run out of rows without converging (status 1), none failed.
  EXPECT_EQ(job.status, 1) << job.output;
  EXPECT_NE(job.output.find("\nbare: unconverged after pass 6\n"), std::string::npos) << job.output;
  for (int k = 1; k <= 6; ++k) {
    const std::string out = f.read("deck.passes/tornev." + std::to_string(k) + ".out");
    EXPECT_EQ(out.find("did not settle on the hull"), std::string::npos) << "pass " << k;
    EXPECT_EQ(out.find("exiting hfloat"), std::string::npos) << "pass " << k;
  }
  EXPECT_EQ(job::solved_records(f.path("cases/bare.fm")).size(), 6u);
}

}  // namespace
}  // namespace queue::test
