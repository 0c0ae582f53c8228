#!/usr/bin/env python3
"""Writes the seed corpora of the preprocessor's and the mesh utility's fuzz
drivers, each input into its own file of the folder given (default:
corpus): decks with small database network files after them (a Wigley
hull, a box barge, a keel, a free surface), in iteration modes 0 and 2,
with and without cases; with --zelmesh, small network files for the mesh
utility (a plate, a sheared plate, a curved patch)."""
import math
import os
import sys


def field(v, w=10):
    v = str(v)
    return v if len(v) >= w else " " * (w - len(v)) + v


def fields(vs):
    return "".join(field(v) for v in vs)


class Deck:
    """The deck of the tests: GENERAL cards with plain defaults (one side,
    no free surface, the sink and trim fixed, iteration mode 0, upwind
    velocity stencils on a free surface that a seed adds)."""

    def __init__(self):
        self.title = "fuzz seed"
        self.cards = {
            2: ["1", "0", "0", "0", "0", "0", "0"],
            3: ["0", "0", "0", "0", "0", "0"],
            4: ["0", "0", "0", "0"],
            5: ["0.", "0.", "0.", "1.", "1.", "1.", "10."],
            6: ["1.", "2.", "1.", "32.174", "1.9905", "1.0e-5", "0."],
            10: ["0", "1.", "0", "1.", "0", "1."],
            11: ["0", "0", "0"],
            12: ["0", "0", "0", "0", "0"],
            13: ["0", "0", "0", "0", "0", "0", "0."],
            14: ["0", "0", "0", "0", "0", "0", "0."],
            15: ["0", "0", "0", "0", "0", "0"],
            16: ["0", "1", "0", "0", "0"],
            17: ["0", "0", "0.", "0", "0"],
            18: ["0", "0", "0.", "0", "0", "0.", "0"],
            19: ["0", "0", "0", "0"],
            20: ["0.", "0.", "0.", "0.", "0.", "0.", "0."],
            21: ["0", "0", "0", "0", "0"],
            22: ["0.", "0.", "0.", "0.", "0.", "0."],
            23: ["0.", "0.", "0.", "0.", "0.", "0."],
        }
        for c in (7, 8, 9):
            self.cards[c] = ["0.", "0.", "0.", "0.", "0.", "0.", "0"]
        self.netdir = "nets"
        self.network_lines = []
        self.weight_options = "0 0 2 0 2 0 2 0 0"
        self.weights = ["mwlt 100. 1.0 0.5 0.0", "swlt 120. 1.0 0.4 0.0"]
        self.stripping = []
        self.iteration = []
        self.outdir = "cases"
        self.cases = []
        self.files = {}
        self.env = {}

    def set(self, card, value, v):
        c = self.cards[card]
        while len(c) < value:
            c.append("0")
        c[value - 1] = v

    def network(self, file, kind, counts, reals=(), lift=0):
        line = kind + " " * (5 - len(kind)) + field(lift, 5)
        line += "".join(field(n, 5) for n in counts) + "".join(field(r) for r in reals)
        self.network_lines += [file, line]

    def add_case(self, line, attitude=("2.0",)):
        self.cases += [line, fields(attitude)]

    def text(self):
        s = "GENERAL\ntitle of the run\n" + self.title + "\n"
        for c in range(2, 24):
            s += "card %d heading\n" % c + fields(self.cards[c]) + "\n"
        s += "sail-force file\nnone\n"
        s += "NETWORK\nnetwork folder\n" + self.netdir + "\nfile\ntype\n"
        s += "".join(l + "\n" for l in self.network_lines)
        s += "WEIGHTS\noptions\n" + self.weight_options + "\nkey   wght   x   y   z\n"
        s += "".join(l + "\n" for l in self.weights) + "none\n"
        if self.stripping:
            s += "STRIPPING\nkey  jcf  jff  cf  ff  tonc\n" + "".join(l + "\n" for l in self.stripping) + "none\n"
        if self.iteration:
            s += "ITERATION\nnrep iforce tolyfs omegay tolsnk omegas toltrm omegat\n"
            s += "".join(l + "\n" for l in self.iteration) + "0\n"
        s += "DATASET\ncase folder\n" + self.outdir + "\nrestart folder\nnone\ncases\nname\n"
        s += "".join(l + "\n" for l in self.cases)
        for k, v in sorted(self.env.items()):
            s += "%%%%env %s=%s\n" % (k, v)
        for name, text in sorted(self.files.items()):
            s += "%%file " + name + "\n" + text
        return s


def network_text(points, imax, jmax, description, freeboard=""):
    """A database network file: "(2i5,10x,a)", then three values a line."""
    s = "%5d%5d" % (imax, jmax) + freeboard.ljust(10) + description + "\n"
    for j in range(1, jmax + 1):
        for i in range(1, imax + 1):
            s += "".join("%16.8E" % v for v in points(i, j)) + "\n"
    return s


def girth(points_of_side, imax, jmax):
    """A hull girth: j from the starboard deck edge over the keel line to
    the port deck edge, the port side the starboard's mirror."""
    jc = (jmax + 1) // 2

    def at(i, j):
        x, y, z = points_of_side(i, j if j <= jc else jmax + 1 - j)
        return (x, y, z if j <= jc else -z)

    return at


def wigley(imax=11, jmax=9, length=10.0, beam=1.0, draught=0.625, freeboard=0.5):
    jc = (jmax + 1) // 2
    above = max(1, min(jc - 2, round((jc - 1) * freeboard / (freeboard + draught))))
    below = jc - 1 - above
    depths = [-freeboard * (above - k) / above for k in range(above + 1)]
    depths += [draught * k / below for k in range(1, below + 1)]

    def side(i, j):
        x = length * (i - 1) / (imax - 1)
        y = depths[j - 1]
        f = 1.0 - (2.0 * x / length - 1.0) ** 2
        d = 1.0 if y <= 0.0 else 1.0 - (y / draught) ** 2
        return (x, y, 0.0 if j == jc else 0.5 * beam * f * d)

    return network_text(girth(side, imax, jmax), imax, jmax, "wigley hull", "    1")


def barge(imax=9, jmax=9, length=10.0, beam=2.0, draught=0.5, freeboard=0.5):
    """A box barge, its girth down the side and across the bottom."""
    jc = (jmax + 1) // 2
    down = jc // 2

    def side(i, j):
        x = length * (i - 1) / (imax - 1)
        if j <= down + 1:
            return (x, -freeboard + (freeboard + draught) * (j - 1) / down, 0.5 * beam)
        return (x, draught, 0.5 * beam * (jc - j) / (jc - down - 1))

    return network_text(girth(side, imax, jmax), imax, jmax, "box barge", "    1")


def keel(imax=9, jmax=5, chord=1.0, span=1.5):
    """A keel of chord 1 around its section, from the root down."""
    m = (imax + 1) // 2

    def at(i, j):
        s = abs(i - m) / (m - 1)
        z = 0.0 if i in (1, imax) else (-1.0 if i < m else 1.0) * 0.06 * math.sin(math.pi * s)
        return (4.0 + chord * s, 0.5 + span * (j - 1) / (jmax - 1), z)

    return network_text(at, imax, jmax, "keel")


def seeds():
    out = {}

    d = Deck()
    d.network("wigley.hull", "hull", [11, 9])
    d.set(21, 1, "-1")
    d.files["nets/wigley.hull"] = wigley()
    out["wigley_waterlines"] = d.text()

    d = Deck()
    d.network("wigley.hull", "hull", [11, 9])
    d.files["nets/wigley.hull"] = wigley()
    d.add_case("run1")
    d.add_case("run2 run1", ["3.0", "5.0"])
    out["wigley_cases"] = d.text()

    d = Deck()
    d.network("barge.hull", "hull", [9, 9])
    d.set(2, 7, "2")
    d.set(3, 2, "1")
    d.iteration = ["2 0 0.001 0.5 0.002 0.6 0.01 0.7", "1 1 0.1 0.2 0.3 0.4 0.5 0.6"]
    d.files["nets/barge.hull"] = barge()
    d.add_case("run1")
    d.env = {"ITERAC": "1", "IFORCE": "0"}
    out["barge_mode2_first_pass"] = d.text()

    d = Deck()
    d.set(2, 7, "-2")
    d.cards[3] = ["0", "0", "1", "1", "0", "0"]
    d.iteration = ["3 0 0.001 0.5 0.002 0.5 0.01 0.5"]
    d.add_case("run1")
    d.add_case("-t")
    d.env = {"ITERAC": "3", "IFORCE": "0"}
    d.files["scratch/tornev.data"] = "run1\n-t\n"
    d.files["scratch/vaskor.exec"] = "#! /bin/csh\n\ntouch old\n"
    out["mode_minus2_last_pass"] = d.text()

    d = Deck()
    d.network("keel.db", "keel", [9, 5], ["1.", "0.", "0.", "0."])
    d.set(21, 1, "-1")
    d.files["nets/keel.db"] = keel()
    out["keel_alone"] = d.text()

    d = Deck()
    d.network("wigley.hull", "hull", [11, 9])
    d.network("surf.db", "surf", [11, 9])
    d.set(6, 1, "1.")
    d.set(6, 2, "2.")
    d.files["nets/wigley.hull"] = wigley()
    d.add_case("fs1")
    out["wigley_free_surface"] = d.text()

    d = Deck()
    d.stripping = ["hull 4 2 0.004 1.0 0.1"]
    d.set(2, 4, "-1")
    d.add_case("plain")
    out["no_networks"] = d.text()
    return out


def zelmesh_seeds():
    def plate(i, j):
        return (float(i - 1), float(j - 1), 0.0)

    def sheared(i, j):
        return (float(i - 1) + 0.5 * (j - 1), float(j - 1), 0.0)

    def curved(i, j):
        a = 0.3 * (i - 1)
        return (math.cos(a), math.sin(a), 0.5 * (j - 1))

    return {
        "plate": network_text(plate, 5, 5, "plate"),
        "sheared": network_text(sheared, 7, 6, "sheared plate", "   11"),
        "curved": network_text(curved, 9, 4, "curved patch"),
    }


def main():
    args = sys.argv[1:]
    which = zelmesh_seeds if "--zelmesh" in args else seeds
    args = [a for a in args if a != "--zelmesh"]
    folder = args[0] if args else "corpus"
    os.makedirs(folder, exist_ok=True)
    for name, text in which().items():
        with open(os.path.join(folder, name), "w") as f:
            f.write(text)


if __name__ == "__main__":
    main()
