#!/usr/bin/env python3
"""Writes the solver input of a unit sphere in a uniform stream along x:
one configuration network of constant-doublet panels (type 2), grid i along
the meridian from the upstream pole, j around the axis."""
import math
import sys

NI, NJ = 17, 25  # grid points along the meridian and around the axis


def main(out):
    w = out.write
    w("unit sphere in a uniform stream\n")
    w("      sref      cref      bref       xcg       ycg       zcg      ysym\n")
    w("%10.5f%10.5f%10.5f%10.5f%10.5f%10.5f%10.5f\n" % (math.pi, 2.0, 2.0, 0, 0, 0, 0))
    w("     uboat    xlboat      grav       alp       bet       rnf       rff\n")
    w("%10.5f%10.5f%10.5f%10.5f%10.5f%10.5f%10.5f\n" % (0, 2.0, 32.174, 0, 0, 0, 0))
    w("      heel      sink      trim    xdatum    ydatum    zdatum     dkeel     drudr\n")
    w("%10.5f" * 8 % ((0,) * 8) + "\n")
    w("          dens          visc\n")
    w("%14.6e%14.6e\n" % (1.9905, 1.2e-5))
    w("    iupvwl    iradbc    iupvbc    ilagbc   xautowl\n")
    w("%10d%10d%10d%10d%10.5f\n" % (0, 0, 0, 0, 0))
    w("  inrmzero  inrmfrsq     cnorm  iedgzero  iedgfrsq     cedge   inotopp\n")
    w("%10d%10d%10.5f%10d%10d%10.5f%10d\n" % (0, 0, 0, 0, 0, 0, 0))
    w("    iwkshd    iwkjmp    iordst    iordwl     ivisc\n")
    w("%10d%10d%10d%10d%10d\n" % (0, 0, 0, 0, 0))
    w("isym igpr leak lup1 lup2 ifms itec iscn icrn ipnt ivls igps ishd iuvw\n")
    w("%5d" * 14 % (0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1) + "\n")
    w("idsk idm2 idm3 ird1 ird2\n")
    w("%5d" * 5 % (0, 0, 0, 0, 0) + "\n")
    for _ in range(2):
        w("imth icnd iprm iblz nblk itmx    solres\n")
        w("%5d" * 6 % (1, 0, 0, 0, 0, 0) + "%10.2e\n" % 0.0)
    w("nnet nwln ntbc ntrn    ynvert\n")
    w("%5d%5d%5d%5d%10.5f\n" % (1, 0, 0, 0, 0))
    w("ntyp komp klas jcrn jpnt jvls jgps jshd juvw span strp\n")
    w("%5d" * 11 % (2, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0) + " sphere\n")
    for heading in ("damping", "normal velocity", "total potential", "velocity nabors",
                    "pressure gradient nabors", "wake shedding", "wake jumps",
                    "coplanar wakes"):
        w(heading + "\n")
        w("%5d\n" % 0)
    w("   iedgpts   iedgcps   iedgcpv\n")
    w("%10d%10d%10d\n" % (0, 0, 0))
    w("edge record\nnabor record\nweight records\nwake records\n")
    w("%5d\n" % 0)
    w("network x,y,z coordinates\n")
    w("%5d%5d%10s%s\n" % (NI, NJ, "", "sphere"))
    for j in range(NJ):
        phi = 2.0 * math.pi * j / (NJ - 1)
        for i in range(NI):
            theta = math.pi * i / (NI - 1)
            x = -math.cos(theta)
            r = math.sin(theta)
            # around the axis against the right-hand sense about +x, so that
            # the panel normals point out of the sphere
            w("%.8f %.8f %.8f\n" % (x, r * math.cos(phi), -r * math.sin(phi)))


if __name__ == "__main__":
    main(sys.stdout)
