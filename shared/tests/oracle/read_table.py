#!/usr/bin/env python3
"""Builds the expected-result table of the record reader with gfortran.

Every case is a text (its records), a format ("*" for list-directed input)
and the types of the variables read. The script writes each text to a file,
has a generated Fortran program read it with one READ statement and then
read the next record with "(a)", and stores what gfortran got: "ok" and the
values, "bad" (a conversion error) or "eof". records_read_test.cpp replays
the table:

    python3 read_table.py ../data/records_read.txt

Target types: i (INTEGER*4), k (INTEGER*8), f (REAL*4), d (REAL*8),
l (LOGICAL), cN (CHARACTER*N).
"""

import os
import subprocess
import sys
import tempfile


def case(text, fmt, types, eol=True):
    return (text, fmt, types.split(), eol)


SECTIONS = [
    ("integer", [
        case("    7\n", "(i5)", "i"), case("   -7\n", "(i5)", "i"),
        case("     \n", "(i5)", "i"), case("\n", "(i5)", "i"),
        case("1 2\n", "(i5)", "i"), case("1.0\n", "(i5)", "i"),
        case(" x1\n", "(i5)", "i"), case("  -  \n", "(i5)", "i"),
        case("   +5\n", "(i5)", "i"), case("99999999999\n", "(i12)", "i"),
        case("-2147483648\n", "(i12)", "i"), case(" 2147483648\n", "(i12)", "i"),
        case("9223372036854775807\n", "(i20)", "k"), case("1e3\n", "(i5)", "i"),
        case("+-1\n", "(i5)", "i"), case("1\t2\n", "(i5)", "i"),
        case("1 2  \n", "(bz,i5)", "i"), case("1\n", "(bz,i5)", "i"),
        case("   12\n", "(i5.3)", "i"), case("    1\n", "(2i5)", "i i"),
        case("    1x1\n", "(2i5)", "i i"), case("1234567890\n", "(2i5)", "i i"),
        case("  100  200\n", "(i5,i5)", "i k"), case("    -\n", "(i5)", "i"),
        case("-\n", "(i5)", "i"), case("  +  \n", "(i5)", "i"),
    ]),
    ("comma", [
        case("1,2\n", "(2i5)", "i i"), case("1,   2\n", "(2i5)", "i i"),
        case("1.5,2.5,3\n", "(3f10.3)", "f f f"), case("T,F\n", "(2l5)", "l l"),
        case("ab,cd\n", "(2a5)", "c5 c5"), case("  12,\n", "(2i5)", "i i"),
        case(",5\n", "(2i5)", "i i"), case("1,2,3\n", "(i1,i1,i1)", "i i i"),
        case("   1,2\n", "(i2,i5)", "i i"), case("1 ,2\n", "(2i5)", "i i"),
        case("x,1\n", "(i5)", "i"),
    ]),
    ("real", [
        case("123\n", "(f10.5)", "f"), case("1.0e-3\n", "(f10.5)", "f"),
        case("1.0E+3\n", "(f10.5)", "f"), case("1.0d3\n", "(f10.5)", "f"),
        case("1.0-3\n", "(f10.5)", "f"), case("1.0+3\n", "(f10.5)", "f"),
        case("1.0e\n", "(f10.5)", "f"), case("1.0e+\n", "(f10.5)", "f"),
        case("e5\n", "(f10.5)", "f"), case(".\n", "(f10.5)", "f"),
        case("-\n", "(f10.5)", "f"), case("-.\n", "(f10.5)", "f"),
        case("1.0 e 3\n", "(f10.5)", "f"), case(" 1 . 5\n", "(f10.5)", "f"),
        case("1.5q2\n", "(f10.5)", "f"), case("inf\n", "(f10.5)", "f"),
        case("-Infinity\n", "(f10.5)", "f"), case("nan\n", "(f10.5)", "f"),
        case("infx\n", "(f10.5)", "f"), case("1.e39\n", "(f10.5)", "f"),
        case("-1.e39\n", "(f10.5)", "f"), case("1.e39\n", "(f10.5)", "d"),
        case("1.e-50\n", "(f10.5)", "f"), case("1.e-40\n", "(f10.5)", "f"),
        case("1..2\n", "(f10.5)", "f"), case("1.0e3.0\n", "(f10.5)", "f"),
        case("--1\n", "(f10.5)", "f"), case("1,5\n", "(f10.5)", "f"),
        case("1\t5\n", "(f10.5)", "f"), case("123e2\n", "(f10.5)", "f"),
        case("123-2\n", "(f10.5)", "f"), case("1.5\n", "(1pf10.3)", "f"),
        case("1.5e0\n", "(1pf10.3)", "f"), case("1.5\n", "(-1pf10.3)", "f"),
        case("1.5\n", "(1pe10.3)", "f"), case("12345678901\n", "(f10.0)", "f"),
        case("12345\n", "(e10.3)", "f"), case("12345\n", "(g10.3)", "f"),
        case("12345\n", "(d10.3)", "d"), case("0.1\n", "(f10.5)", "f"),
        case("0.1\n", "(f10.5)", "d"), case("-0.0\n", "(f10.5)", "f"),
        case("1.e5\n", "(f10.5)", "f"), case(".5\n", "(f10.5)", "f"),
        case("1.0 D -3\n", "(f10.5)", "f"), case("1.5\n", "(bz,f10.5)", "f"),
        case("1.5       \n", "(bz,f10.5)", "f"),
        case("1.000000059604644775390625\n", "(f30.0)", "f"),
        case("1.0000000596046448\n", "(f30.0)", "f"),
        case("0.1000000000000000055511151231257827\n", "(f40.0)", "d"),
        case("   1.00000   2.00000  -3.00000   4.5e-01  12345678 0.0001e5\n",
             "(7f10.5)", "f f f f f f f"),
        case("      1.25      -2.5                 1e3       7.0      -1.0       0.0      42\n",
             "(7f10.0,i8)", "f f f f f f f i"),
        case("       1.5\n", "(3f10.5)", "f f f"),
    ]),
    ("logical", [
        case("T\n", "(l5)", "l"), case(".TRUE.\n", "(l5)", "l"), case("f\n", "(l5)", "l"),
        case("  .f\n", "(l5)", "l"), case("x\n", "(l5)", "l"), case("     \n", "(l5)", "l"),
        case("\n", "(l5)", "l"), case("True\n", "(l5)", "l"), case("t.x\n", "(l5)", "l"),
        case(".\n", "(l5)", "l"), case("F\n", "(l1)", "l"), case("TF\n", "(2l1)", "l l"),
        case("    T\n", "(l5)", "i"),
    ]),
    ("text", [
        case("abcde\n", "(a5)", "c3"), case("abcde\n", "(a5)", "c8"), case("abcde\n", "(a)", "c3"),
        case("ab\n", "(a)", "c8"), case("ab\n", "(a5)", "c3"), case("\n", "(a)", "c4"),
        case("  A title with blanks   and more  \n", "(a)", "c80"),
        case("    3    4          network one\n", "(2i5,10x,a60)", "i i c60"),
        case("    3    4\n", "(2i5,10x,a60)", "i i c60"),
        case("zone      12      -3\n", "(a4,6x,2i8)", "c4 i i"), case("xy\n", "(a1,a1)", "c1 c1"),
        case("xy\n", "(a1,a1)", "c3 c3"), case("'quoted'\n", "(a10)", "c10"),
    ]),
    ("control", [
        case("xxxxx   12\n", "(5x,i5)", "i"), case("abcde   12\n", "(t6,i5)", "i"),
        case("abcd1234\n", "(t5,i2,tl4,i2)", "i i"), case("ab12\n", "(tr2,i2)", "i"),
        case("    1\n    2\n", "(i5,/,i5)", "i i"), case("    1\n", "(i5,/,i5)", "i i"),
        case("    1\n    2\n    3\n", "(/,i5)", "i"), case("    1\n    2\n    3\n", "(i5,/)", "i"),
        case("    1\n    2\n    3\n", "(i5)", "i i i"), case("    1\n    2\n", "(i5)", "i i i"),
        case("    1    2\n    3    4\n    5\n", "(2i5)", "i i i i i"),
        case("1 2 3\n4 5 6\n7 8 9\n", "(2(i1,1x),i1)", "i i i i i i i"),
        case(" 1  2  3\n 4  5\n 6  7\n", "(i2,2(i3))", "i i i i i i i"),
        case("skip\nnext\n", "(a)", ""), case("", "(a)", ""), case("", "(i5)", "i"),
        case("\nnext\n", "(f10.5)", "f"), case("    1    2", "(2i5)", "i i", eol=False),
        case("    1\n    2", "(i5)", "i i", eol=False),
        case("    1    2    3    4    5    6    7    8    9   10   11   12   13   14   15   16\n"
             "   17   18   19   20\nrest\n", "(16i5)", " ".join(["i"] * 20)),
        case("    5abc\n", "(i5,:,a)", "i"), case("    5\n", "(i5,a3)", "i c3"),
    ]),
    ("solver", [
        # Every input format of the solver input, with the records a writer
        # or a user may give it: blank and short fields, implied decimals,
        # exponent forms and text beyond the last field.
        case("A title line that runs on well beyond the eightieth column of its record to be cut\n",
             "(a)", "c80"),
        case("   10.00000   0.05000  -1.50000\n", "(8f10.5)", "f f f f f f f f"),
        case("  1.990500e+00       1200000\n", "(2e14.6)", "f f"),
        case("         0         0        -1         0   0.00000\n", "(4i10,f10.5)", "i i i i f"),
        case("        -2         3   0.50000         1        -3     1.5-3         1\n",
             "(2i10,f10.5,2i10,f10.5,i10)", "i i f i i f i"),
        case("\n", "(5i10)", "i i i i i"),
        case("    0    1    0    0    0    0    1    0    0    0    0    0    0    1   99   99\n",
             "(16i5)", "i i i i i i i i i i i i i i"),
        case("    1    0    0    0    0\n", "(5i5)", "i i i i i"),
        case("    1    0    0    0   -2    0  1.00e-05\n", "(6i5,e10.2)", "i i i i i i f"),
        case("    2    0    0    0    0    0   0.00001\n", "(6i5,e10.2)", "i i i i i i f"),
        case("    0    0    0    0    0    0       125\n", "(6i5,e10.2)", "i i i i i i f"),
        case("    0    0    0    0    0    0    1.0-5\n", "(6i5,e10.2)", "i i i i i i f"),
        case("  -150    0\n", "(6i5,e10.2)", "i i i i i i f"),
        case("    3    1    0    0   0.10000\n", "(4i5,f10.5)", "i i i i f"),
        case("    2    1    0    0    0    0    0    0    1    0    0 sphere\n", "(11i5)",
             "i i i i i i i i i i i"),
        case("    1    1    2    1    1    2\n", "(6i5)", "i i i i i i"),
        case("    0\n", "(6i5)", "i i i i i i"),
        case("    1    1    2    1    2   0.10000         3\n", "(5i5,f10.5,i10)", "i i i i i f i"),
        case("   0.00000   1.00000   0.00000   1.00000   1.00000   0.00000        -2\n",
             "(6f10.5,i10)", "f f f f f f i"),
        case("    1    1    1    1    1   0.50000\n", "(5i5,f10.5)", "i i i i i f"),
        case("    1    1    1    1    1    3    2    1    1    1    1    1\n", "(12i5)",
             "i i i i i i i i i i i i"),
        case("    3    1    2    2    1    2    1    1    4    0    0    0    0    0    0\n",
             "(15i5)", "i i i i i i i i i i i i i i i"),
        case("    2    1    2    1    2    3   -3    1    2  -1.00000\n", "(9i5,f10.5)",
             "i i i i i i i i i f"),
        case("    2    1    2    1    2    3    1    2   1.00000\n", "(8i5,f10.5)",
             "i i i i i i i i f"),
        case("    2    1    2    1    1    1   0.50000         1\n", "(6i5,f10.5,i10)",
             "i i i i i i f i"),
        case("    1    1    3    1    1    1   0.75000   1.50000\n", "(6i5,2f10.5)",
             "i i i i i i f f"),
        case("    2    2    2    2  10.50000   0.25000  -0.12500\n", "(4i5,3f10.5)",
             "i i i i f f f"),
        case("         1         0         1\n", "(3i10)", "i i i"),
        case("    2    1    1    4\n", "(4i5)", "i i i i"),
        case("   -2    2    1  0.250000\n", "(3i5,f10.6,2i5)", "i i i f i i"),
        case("    1    3    2  0.250000    1   -1\n", "(3i5,f10.6,2i5)", "i i i f i i"),
        case("    3    1   1.00000\n", "(2i5,f10.5)", "i i f"),
        case("   17   25          sphere of a name that is longer than sixty columns, cut here\n",
             "(2i5,10x,a60)", "i i c60"),
        case("-0.98078528 0.19509032 -0.00000000\n", "*", "f f f"),
        case("1.0, 2.0,\n3.0 4.0 5.0 6.0\nnext\n", "*", "f f f f f f"),
        case("1 2 3 4 5 6 7 8 9\nnext\n", "*", "f f f f f f"),
        case("  0.10000000E+01 -0.25000000E+01  0.10000000-29\n", "(5e16.8)", "f f f"),
    ]),
    ("list", [
        case("1 2 3 4\n", "*", "f f f f"), case("1,2,3,4\n", "*", "f f f f"),
        case("1 , 2 ,3,  4\n", "*", "f f f f"), case("1,,3,4\n", "*", "f f f f"),
        case(",2,3,4\n", "*", "f f f f"), case("2*5 3 4\n", "*", "f f f f"),
        case("2* 3 4\n", "*", "f f f f"), case("1 2 /\nnext\n", "*", "f f f f"),
        case("1 2/ 5 6\nnext\n", "*", "f f f f"),
        case("1.0d0 .5 1. -2.5E-01\n", "*", "f f f f"), case("1+3 1.5-2 1e3 1D-1\n", "*", "f f f f"),
        case("1 abc 3 4\n", "*", "f f f f"), case("1 1.2.3 3 4\n", "*", "f f f f"),
        case("1 2 3\n", "*", "f f f f"), case("1\t2\t3\t4\n", "*", "f f f f"),
        case("5*1.0\nnext\n", "*", "f f f f"), case("1,2,3,4,5,6\nnext\n", "*", "f f f f"),
        case("1,2,3,\n", "*", "f f f f"), case("1 2 3 4x\n", "*", "f f f f"),
        case("1 2 3 *4\n", "*", "f f f f"), case("1 2 3 0*4\n", "*", "f f f f"),
        case("1 2 3 ,\n", "*", "f f f f"), case(" , , , ,\nnext\n", "*", "f f f f"),
        case("1 2 3 +\n", "*", "f f f f"), case("1 2 3 .\n", "*", "f f f f"),
        case("1 2 3 e5\n", "*", "f f f f"), case("inf nan -inf 1\n", "*", "f f f f"),
        case("T 2 3 4\n", "*", "f f f f"), case("1 2 3 4 ,\nnext\n", "*", "f f f f"),
        case("1 2\n3 4\nnext\n", "*", "f f f f"), case("1\n\n  \n2 3 4 5\nnext\n", "*", "f f f f"),
        case("1,\n,3 4\nnext\n", "*", "f f f f"), case("1 2\n3\n", "*", "f f f f"),
        case("1 +2 -3\n", "*", "i i i"), case("1 2.5 3\n", "*", "i i i"),
        case("1 2e1 3\n", "*", "i i i"), case("1 2 99999999999\n", "*", "i i i"),
        case("3 1 0.001 0.5 2*\n", "*", "i i f f f f"),
        case("0.1 0.1\n", "*", "f d"), case("1.0000000596046448\n", "*", "f"),
        case("T .false. F\n", "*", "l l l"),
        case("1 2 3\n4 5 6\n", "*", "f f f"),
        case("   1.000000   2.000000   3.000000\n", "*", "f f f"),
    ]),
]


def declare(n, t):
    name = "v%d" % n
    if t == "i":
        return "integer(4) :: %s" % name, "%s = -777" % name
    if t == "k":
        return "integer(8) :: %s" % name, "%s = -777" % name
    if t == "f":
        return "real(4) :: %s" % name, "%s = -777.0" % name
    if t == "d":
        return "real(8) :: %s" % name, "%s = -777.0d0" % name
    if t == "l":
        return "logical :: %s" % name, "%s = .false." % name
    return "character(len=%s) :: %s" % (t[1:], name), "%s = '?'" % name


def report(n, t):
    name = "v%d" % n
    if t in ("i", "k"):
        return "write(*,'(a,i0)') '%s ', %s" % (t, name)
    if t == "f":
        return "write(*,'(a,z8.8)') 'f ', %s" % name
    if t == "d":
        return "write(*,'(a,z16.16)') 'd ', %s" % name
    if t == "l":
        return "write(*,'(a,l1)') 'l ', %s" % name
    return "write(*,'(a,a)') '%s ', %s" % (t, name)


def program(cases):
    out = ["program read_table", "  implicit none"]
    out += ["  call case%d()" % n for n in range(len(cases))]
    out.append("contains")
    for n, (_, fmt, types, _) in enumerate(cases):
        decls = [declare(j, t) for j, t in enumerate(types)]
        names = ", ".join("v%d" % j for j in range(len(types)))
        out += ["  subroutine case%d()" % n,
                "    integer :: ios",
                "    character(len=200) :: nxt"]
        out += ["    " + d for d, _ in decls]
        out += ["    " + i for _, i in decls]
        out.append("    open(10, file='case%d.txt', status='old', action='read')" % n)
        fmtarg = "*" if fmt == "*" else "'%s'" % fmt
        out.append("    read(10, %s, iostat=ios) %s" % (fmtarg, names))
        out.append("    write(*,'(a,i0)') '@@ ', %d" % n)
        out.append("    if (ios < 0) write(*,'(a)') '= eof'")
        out.append("    if (ios > 0) write(*,'(a)') '= bad'")
        out.append("    if (ios == 0) then")
        out.append("      write(*,'(a)') '= ok'")
        out += ["      " + report(j, t) for j, t in enumerate(types)]
        out.append("      read(10, '(a)', iostat=ios) nxt")
        out.append("      if (ios /= 0) write(*,'(a)') 'next eof'")
        out.append("      if (ios == 0) write(*,'(a,a)') 'next ', trim(nxt)")
        out.append("    end if")
        out.append("    close(10)")
        out.append("  end subroutine")
    out.append("end program")
    return "\n".join(out) + "\n"


def run(cases):
    with tempfile.TemporaryDirectory() as tmp:
        for n, (text, _, _, _) in enumerate(cases):
            with open(os.path.join(tmp, "case%d.txt" % n), "w", newline="") as fh:
                fh.write(text)
        src = os.path.join(tmp, "read_table.f90")
        with open(src, "w") as fh:
            fh.write(program(cases))
        subprocess.run(["gfortran", "-ffree-line-length-none", "-o", "read_table", src],
                       check=True, cwd=tmp)
        text = subprocess.run(["./read_table"], check=True, capture_output=True, text=True,
                              cwd=tmp).stdout
    results = {}
    current = None
    for line in text.split("\n")[:-1]:
        if line.startswith("@@ "):
            current = int(line[3:])
            results[current] = []
        else:
            results[current].append(line)
    return results


def main():
    cases = [c for _, section in SECTIONS for c in section]
    results = run(cases)
    lines = ["# What gfortran reads from each text with each format; made by",
             "# shared/tests/oracle/read_table.py. 'fmt' starts a case ('*' is a",
             "# list-directed read); 'rec' lines are its records ('noeol' when the last",
             "# has no line end); 'want' the variable types; '=' the outcome (ok, bad,",
             "# eof), then the values read and the record that comes next."]
    n = 0
    for name, section in SECTIONS:
        lines.append("[%s]" % name)
        for text, fmt, types, eol in section:
            lines.append("fmt " + fmt)
            body = text[:-1] if text.endswith("\n") else text
            if text:
                lines += ["rec " + r for r in body.split("\n")]
            if not eol:
                lines.append("noeol")
            lines.append("want " + " ".join(types))
            lines += results[n]
            n += 1
    with open(sys.argv[1], "w") as fh:
        fh.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
