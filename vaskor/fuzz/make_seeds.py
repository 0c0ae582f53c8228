#!/usr/bin/env python3
"""Writes the seed corpus of the solver's fuzz driver: small cases in the
layout of the solver input, each into its own file of the folder given
(default: corpus): a plate, a small sphere, a small wing with its wake and
scan points, a small submerged sphere under a free surface, and a case
with every user list and two transverse edge groups."""
import math
import os
import sys


def f10(v):
    return "%10.5f" % v


def ints(w, *v):
    return "".join("%*d" % (w, x) for x in v)


class Deck:
    def __init__(self, title):
        self.title = title
        self.card2 = [1, 1, 1, 0, 0, 0, 0]  # sref cref bref xcg ycg zcg ysym
        self.card3 = [0, 1, 32.174, 0, 0, 0, 0]  # uboat xlboat grav alp bet rnf rff
        self.card6 = [0, 0, 0, 0]
        self.card7 = [0, 0, 0, 0]  # inrmzero inrmfrsq iedgzero iedgfrsq
        self.inotopp = 0
        self.card8 = [0, 0, 0, 0, 0]  # iwkshd iwkjmp iordst iordwl ivisc
        self.card9 = [0] * 14  # iisym iigpr ileak limup1 limup2 ifmst itec iscan icrn ...
        self.imeth = 1
        self.ynvert = 0.0
        self.networks = []  # (ntype, komp, klas, span, name, ni, nj, points)
        self.lists = {}
        self.wlint, self.wlbc, self.transom = [], [], []
        self.iedgpts = 0
        self.edges = []  # (edge, nabor, weights, wakes)
        self.files = {}

    def text(self):
        t = [self.title]
        t.append("      sref      cref      bref       xcg       ycg       zcg      ysym")
        t.append("".join(f10(v) for v in self.card2))
        t.append("     uboat    xlboat      grav       alp       bet       rnf       rff")
        t.append("".join(f10(v) for v in self.card3))
        t.append("      heel      sink      trim    xdatum    ydatum    zdatum     dkeel     drudr")
        t.append(f10(0) * 8)
        t.append("          dens          visc")
        t.append("%14.6E%14.6E" % (1.9905, 1.2e-5))
        t.append("    iupvwl    iradbc    iupvbc    ilagbc   xautowl")
        t.append(ints(10, *self.card6) + f10(0))
        t.append("  inrmzero  inrmfrsq     cnorm  iedgzero  iedgfrsq     cedge   inotopp")
        c = self.card7
        t.append(ints(10, c[0], c[1]) + f10(0) + ints(10, c[2], c[3]) + f10(0) + ints(10, self.inotopp))
        t.append("    iwkshd    iwkjmp    iordst    iordwl     ivisc")
        t.append(ints(10, *self.card8))
        t.append("isym igpr leak lup1 lup2 ifms itec iscn icrn ipnt ivls igps ishd iuvw")
        t.append(ints(5, *self.card9))
        t.append("idsk idm2 idm3 ird1 ird2")
        t.append(ints(5, 0, 0, 0, 0, 0))
        for _ in range(2):
            t.append("imth icnd iprm iblz nblk itmx    solres")
            t.append(ints(5, self.imeth, 0, 0, 0, 0, 0) + "  0.00E+00")
        t.append("nnet nwln ntbc ntrn    ynvert")
        t.append(ints(5, len(self.networks), len(self.wlint), len(self.wlbc), len(self.transom))
                 + f10(self.ynvert))
        t.append("ntyp komp klas jcrn jpnt jvls jgps jshd juvw span strp")
        for n in self.networks:
            t.append(ints(5, n[0], n[1], n[2], 0, 0, 0, 0, 0, 0, n[3], 0) + " " + n[4])
        for key, heading in (("damping", "damping"), ("vnormal", "normal velocity"),
                             ("ptotal", "total potential"), ("vnabor", "velocity nabors"),
                             ("gnabor", "pressure gradient nabors"), ("shedding", "wake shedding"),
                             ("wakejump", "wake jumps"), ("coplanar", "coplanar wakes")):
            t.append(heading)
            t.extend(self.lists.get(key, []))
            t.append(ints(5, 0))
        for rows, heading in ((self.wlint, "steady waterline integrals"),
                              (self.wlbc, "steady waterline boundary conditions"),
                              (self.transom, "transom corner points")):
            if rows:
                t.append(heading)
                t.extend(rows)
                t.append(ints(5, 0))
        t.append("   iedgpts   iedgcps   iedgcpv")
        t.append(ints(10, self.iedgpts, 0, 0))
        t.append("edge record: nnet iedg jedg sedg")
        t.append("nabor record: nnet inab jnab snab")
        t.append("weight records: nnet   ip   jp    weight  sym  gpr")
        t.append("wake records: nnwk   jw    weight")
        for edge, nabor, weights, wakes in self.edges:
            t.append(ints(5, *edge))
            t.append(ints(5, *nabor))
            for n, i, j, w in weights:
                t.append(ints(5, n, i, j) + "%10.6f" % w)
            t.append(ints(5, 0))
            for n, j, w in wakes:
                t.append(ints(5, n, j) + f10(w))
            t.append(ints(5, 0))
        t.append(ints(5, 0))
        t.append("network x,y,z coordinates")
        for n in self.networks:
            t.append(ints(5, n[5], n[6]) + " " * 10 + n[4])
            t.extend("%.7g %.7g %.7g" % p for p in n[7])
        text = "\n".join(t) + "\n"
        for name, body in self.files.items():
            text += "%%file " + name + "\n" + body
        return text


def grid(ni, nj, p):
    return [p(i, j) for j in range(1, nj + 1) for i in range(1, ni + 1)]


def sphere_points(ni, nj, radius=1.0, depth=0.0):
    def p(i, j):
        theta = math.pi * (i - 1) / (ni - 1)
        phi = 2.0 * math.pi * (j - 1) / (nj - 1)
        r = radius * math.sin(theta)
        return (-radius * math.cos(theta), depth + r * math.cos(phi), -r * math.sin(phi))
    return grid(ni, nj, p)


def plate():
    d = Deck("plate")
    d.networks.append((2, 1, 0, 0, "plate", 3, 3, grid(3, 3, lambda i, j: (i - 1.0, 0.0, j - 1.0))))
    return d


def sphere():
    d = Deck("small sphere")
    d.card2[0] = math.pi
    d.card9[6] = 1  # itec
    d.card9[13] = 1  # iuvw
    d.networks.append((2, 1, 0, 0, "sphere", 7, 9, sphere_points(7, 9)))
    return d


def wing():
    d = Deck("small wing")
    d.card3[4] = 4.0  # bet
    d.card8[0] = 1  # iwkshd
    d.card9[5:8] = [1, 1, 1]  # ifmst itec iscan
    m = 4

    def section(i, j):
        a = math.pi * ((i - 1) if i <= m + 1 else (i - 1 - m)) / m
        x = 0.5 * (1 + math.cos(a)) if i <= m + 1 else 0.5 * (1 - math.cos(a))
        side = 1.0 if i <= m + 1 else -1.0
        return (x, side * 0.06 * math.sqrt(x) * (1 - x), (j - 1) / 3.0)
    d.networks.append((2, 1, 0, 1, "wing", 2 * m + 1, 4, grid(2 * m + 1, 4, section)))
    d.networks.append((12, 2, 0, 0, "wake", 3, 4,
                       grid(3, 4, lambda i, j: (1.0 + 2.0 * (i - 1) ** 2, 0.0, (j - 1) / 3.0))))
    d.files["scninp"] = "  0.50000E+00  0.10000E+00  0.50000E+00\n  2.00000E+00 -0.50000E+00  0.50000E+00\n"
    return d


def submerged_sphere():
    d = Deck("small submerged sphere under a free surface")
    d.card2 = [math.pi, 2.0, 2.0, 0.0, 2.0, 0.0, 0.0]
    d.card3[0:2] = [5.6152, 2.0]  # uboat xlboat
    d.card6[0] = 1  # iupvwl
    d.inotopp = 1
    d.card9[1] = 1  # iigpr: one side with the centreplane image
    d.card9[6] = 1  # itec
    d.ynvert = 0.5
    ni, nj = 13, 5
    d.networks.append((1, 1, 0, 0, "free surface", ni, nj,
                       grid(ni, nj, lambda i, j: (6.0 - 12.0 * (i - 1) / (ni - 1), 0.0, 4.0 * (j - 1) / (nj - 1)))))
    half = [p for p in sphere_points(7, 5, 1.0, 2.0)]
    d.networks.append((2, 1, 0, 0, "sphere", 7, 5, [(x, y, -abs(z)) for x, y, z in half]))
    d.lists["damping"] = [ints(5, 1, 1, ni - 1, 3, 4, 2)]
    d.files["pxxfs"] = ""
    return d


def every_list():
    d = Deck("every user list")
    d.card8[0] = 1
    d.networks.append((1, 1, 0, 0, "water", 4, 3, grid(4, 3, lambda i, j: (-5.0 + (i - 1), 0.0, j - 1.0))))
    d.networks.append((2, 1, 0, 0, "hull", 3, 3, grid(3, 3, lambda i, j: (10 + 0.5 * (i - 1), 1.0, j - 1.0))))
    d.networks.append((3, 1, 0, 0, "strut", 3, 2, grid(3, 2, lambda i, j: (10 + 0.5 * (i - 1), 1.0 + (j - 1), 0.0))))
    d.networks.append((11, 0, 0, 0, "wake", 2, 3, grid(2, 3, lambda i, j: (11 + 20.0 * (i - 1), 1.0, j - 1.0))))
    d.lists = {
        "damping": [ints(5, 1, 1, 3, 1, 2, 3)],
        "vnormal": [ints(5, 2, 1, 2, 1, 2) + f10(0.1) + ints(10, 0)],
        "ptotal": [ints(5, 3, 1, 1, 1, 1) + f10(0.5)],
        "vnabor": [ints(5, 2, 1, 1, 1, 1, 4, 2, 2, 2, 1, 1, 2)],
        "gnabor": [ints(5, 2, 1, 1, 1, 1, 4, 2, 2, 2, 1, 1, 2)],
        "coplanar": [ints(5, 2, 1, 2, 1, 2, 4, 1, 2) + f10(1.0)],
    }
    d.wlint = [ints(5, 2, 1, 2, 1, 1, 1) + f10(0.5) + ints(10, 1)]
    d.wlbc = [ints(5, 1, 1, 3, 1, 1, 1) + f10(0.75) + f10(1.5)]
    d.transom = [ints(5, 2, 2, 2, 2) + f10(10.5) + f10(0.25) + f10(-0.125)]
    d.iedgpts = 1
    d.edges = [((2, 1, 1, 4), (1, 3, 1, 2), [(2, 1, 1, 0.5), (-2, 2, 1, 0.25)], [(4, 1, 1.0)]),
               ((2, 2, 2, 2), (2, 1, 2, 4), [(2, 2, 2, 1.0)], [])]
    return d


def main(folder):
    os.makedirs(folder, exist_ok=True)
    for name, deck in (("plate", plate), ("sphere", sphere), ("wing", wing),
                       ("submerged-sphere", submerged_sphere), ("every-list", every_list)):
        with open(os.path.join(folder, name), "w") as f:
            f.write(deck().text())


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "corpus")
