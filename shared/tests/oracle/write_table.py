#!/usr/bin/env python3
"""Builds the expected-output table of the formatted writer with gfortran.

Every case is a format and a list of values. The script writes a Fortran
program that prints each case with the format held in a character variable
(so gfortran parses it at run time, as the C++ writer does), runs it, and
stores cases and records in the table that records_write_test.cpp replays:

    python3 write_table.py ../data/records_write.txt

Reals are given by their bit patterns, so both sides format the same binary
value (NaN, negative zero and denormals included).
"""

import os
import struct
import subprocess
import sys
import tempfile


def f(x):
    """A REAL*4 value, rounded to single precision."""
    return ("f", struct.pack(">f", x).hex().upper())


def fb(h):
    """A REAL*4 value given by its bits."""
    return ("f", h.upper())


def d(x):
    """A REAL*8 value."""
    return ("d", struct.pack(">d", x).hex().upper())


def db(h):
    return ("d", h.upper())


def i(n):
    """An INTEGER*4 value."""
    return ("i", str(n))


def k(n):
    """An INTEGER*8 value."""
    return ("k", str(n))


def s(t):
    return ("s", t)


def l(b):
    return ("l", "T" if b else "F")


NAN, MNAN, INF, MINF = "7FC00000", "FFC00000", "7F800000", "FF800000"
DNAN, DINF, DMINF = "7FF8000000000000", "7FF0000000000000", "FFF0000000000000"
MZERO, DMZERO = "80000000", "8000000000000000"
FTINY, FHUGE = "00000001", "7F7FFFFF"  # smallest denormal, largest finite
DTINY, DHUGE = "0000000000000001", "7FEFFFFFFFFFFFFF"

# Values for a sweep of real formats: zeros, ties, values that round up to
# the next power of ten, tiny, huge, denormal, NaN and infinities.
REALS = [
    f(0.0), fb(MZERO), f(0.5), f(-0.5), f(1.0), f(-1.0), f(0.1), f(-0.1),
    f(0.125), f(0.375), f(2.5), f(3.5), f(0.0625), f(1.0 / 3.0), f(-2.0 / 3.0),
    f(9.9999996), f(-9.9999996), f(99.9996), f(0.099999994), f(0.99999994),
    f(9.99995), f(999999.94), f(123.456), f(-123.456), f(1234.5678),
    f(12345.678), f(99999.5), f(1.0e-5), f(1.0e-30), f(-1.0e-30), f(1.0e10),
    f(3.0e30), fb(FTINY), fb("00800000"), fb(FHUGE), fb(NAN), fb(MNAN),
    fb(INF), fb(MINF),
]
DOUBLES = [
    d(0.0), db(DMZERO), d(0.1), d(-0.1), d(0.125), d(1.0 / 3.0), d(2.5),
    d(9.9999996), d(0.99999999999), d(12345.678901234), d(-98765.4321),
    d(1.0e-5), d(1.0e-99), d(1.0e-100), d(1.0e-310), d(1.0e99), d(1.0e100),
    d(1.0e300), db(DTINY), db(DHUGE), db(DNAN), db(DINF), db(DMINF),
]

SWEEP_FORMATS = ["(f10.5)", "(f10.3)", "(f10.6)", "(f10.0)", "(f6.1)",
                 "(e13.5)", "(1pe13.5)", "(e16.8)", "(1pe16.8)", "(e14.6)",
                 "(e10.2)", "(d13.5)", "(g13.5)", "(1pg13.5)", "(g10.3)"]


def sweep():
    return [(fm, [v]) for fm in SWEEP_FORMATS for v in REALS + DOUBLES]


SECTIONS = [
    ("integer", [
        ("(i5)", [i(0)]), ("(i5)", [i(-1)]), ("(i5)", [i(12345)]),
        ("(i5)", [i(-1234)]), ("(i5)", [i(-12345)]), ("(i5)", [i(123456)]),
        ("(i2)", [i(99)]), ("(i2)", [i(100)]), ("(i2)", [i(-9)]),
        ("(i2)", [i(-10)]), ("(i1)", [i(0)]), ("(i1)", [i(-1)]),
        ("(i8)", [i(123456789)]), ("(i13)", [i(-2147483647 - 1)]),
        ("(i13)", [i(2147483647)]), ("(i16)", [k(9223372036854775807)]),
        ("(i20)", [k(-9223372036854775807 - 1)]), ("(i19)", [k(-9223372036854775807 - 1)]),
        ("(i5.3)", [i(7)]), ("(i5.3)", [i(-7)]), ("(i5.3)", [i(12345)]),
        ("(i5.5)", [i(-1)]), ("(i5.0)", [i(0)]), ("(i5.0)", [i(3)]),
        ("(i0)", [i(-42)]), ("(sp,i5)", [i(5)]), ("(sp,i5,ss,i5,s,i5)", [i(1), i(2), i(3)]),
        ("(10i6)", [i(n * 11) for n in range(10)]),
        ("(1x,8i8)", [i(-n * 1000003) for n in range(8)]),
    ]),
    ("fixed", [
        ("(f4.3)", [f(0.5)]), ("(f5.3)", [f(0.5)]), ("(f5.3)", [f(-0.5)]),
        ("(f4.3)", [f(-0.5)]), ("(f3.0)", [f(0.3)]), ("(f3.0)", [f(-0.3)]),
        ("(f2.0)", [f(0.3)]), ("(f2.0)", [f(-0.3)]), ("(f1.0)", [f(0.3)]),
        ("(f2.1)", [f(0.25)]), ("(f3.1)", [f(-0.25)]), ("(f5.2)", [f(0.125)]),
        ("(f5.2)", [f(0.375)]), ("(f5.1)", [f(0.25)]), ("(f5.0)", [f(2.5)]),
        ("(f5.0)", [f(3.5)]), ("(f5.0)", [f(-2.5)]), ("(f6.3)", [f(0.0625)]),
        ("(f6.3)", [f(-0.0001)]), ("(f6.3)", [fb(MZERO)]), ("(f20.17)", [f(0.1)]),
        ("(f20.17)", [d(0.1)]), ("(f40.20)", [d(1.0 / 3.0)]), ("(f10.5)", [f(9.9999996)]),
        ("(f10.5)", [f(99999.99)]), ("(f10.5)", [f(9999.99999)]), ("(f10.3)", [f(99999.9999)]),
        ("(f10.3)", [f(999999.9)]), ("(f10.3)", [f(1.0e9)]), ("(f10.3)", [fb(FHUGE)]),
        ("(f10.3)", [d(1.0e300)]), ("(f10.5)", [fb(FTINY)]), ("(f10.5)", [f(-1.0e-30)]),
        ("(f0.3)", [f(0.5)]), ("(f0.3)", [f(-12.25)]), ("(f0.0)", [f(0.0)]),
        ("(f3.1)", [fb(NAN)]), ("(f2.1)", [fb(NAN)]), ("(f3.0)", [fb(INF)]),
        ("(f3.0)", [fb(MINF)]), ("(f4.0)", [fb(MINF)]), ("(f7.0)", [fb(INF)]),
        ("(f8.0)", [fb(INF)]), ("(f8.0)", [fb(MINF)]), ("(f9.0)", [fb(MINF)]),
        ("(sp,f8.2)", [fb(INF)]), ("(sp,f9.2)", [fb(INF)]), ("(sp,f4.2)", [fb(INF)]),
        ("(sp,f8.3)", [f(1.5)]), ("(sp,f8.3)", [fb(MZERO)]), ("(sp,f3.1)", [f(0.25)]),
        ("(1pf10.3)", [f(1.5)]), ("(2pf10.3)", [f(-1.5)]), ("(-1pf10.3)", [f(1.5)]),
        ("(-2pf10.3)", [f(1.5)]), ("(-4pf10.3)", [f(15.5)]), ("(-5pf10.3)", [f(15.5)]),
        ("(-4pf10.3)", [f(5.0)]), ("(-4pf10.3)", [f(-5.0)]), ("(-3pf10.0)", [f(1500.0)]),
        ("(-3pf10.0)", [f(2500.0)]), ("(-3pf10.0)", [f(3500.0)]), ("(-4pf10.0)", [f(1500.0)]),
        ("(-4pf10.0)", [f(5000.0)]), ("(-4pf10.0)", [f(5000.001)]),
        ("(f10.6,f10.6,f10.3)", [f(0.123456789), f(-1.5), f(1234.5678)]),
    ]),
    ("exponent", [
        ("(e10.5)", [f(0.5)]), ("(e11.5)", [f(-0.5)]), ("(e12.5)", [f(-0.5)]),
        ("(e9.5)", [f(0.5)]), ("(e10.2)", [f(-1.0e-10)]), ("(e9.2)", [f(-1.0e-10)]),
        ("(e8.2)", [f(-1.0e-10)]), ("(e12.2)", [f(0.125)]), ("(e12.2)", [f(0.375)]),
        ("(e13.5)", [f(9.99995)]), ("(e13.5)", [f(9.9999996)]), ("(e13.5)", [f(0.99999994)]),
        ("(e13.5)", [d(1.0e-310)]), ("(e13.5)", [db(DTINY)]), ("(e13.5)", [db(DHUGE)]),
        ("(e13.5e3)", [d(1.0e100)]), ("(e13.5e4)", [d(1.0e100)]), ("(e13.5e1)", [d(1.0e10)]),
        ("(e13.5e1)", [d(1.0e9)]), ("(e13.5e1)", [d(1.0e-9)]), ("(e13.5e3)", [d(1.0e-5)]),
        ("(e13.5e2)", [d(1.0e100)]), ("(d13.5)", [d(1.0e10)]), ("(d13.5)", [d(1.0e100)]),
        ("(d16.8)", [d(-1.0e-100)]), ("(e13.5)", [fb(MZERO)]), ("(1pe13.5)", [fb(MZERO)]),
        ("(1pe13.5)", [f(0.0)]), ("(-1pe13.5)", [f(1.5)]), ("(2pe13.5)", [f(1.5)]),
        ("(6pe13.5)", [f(1.5)]), ("(-4pe13.5)", [f(1.5)]), ("(0pe13.5)", [f(1.5)]),
        ("(3pe13.5)", [f(-0.0012345678)]), ("(3pe10.5)", [f(-0.0012345678)]),
        ("(e3.1)", [fb(NAN)]), ("(e13.5)", [fb(INF)]), ("(e13.5)", [fb(MINF)]),
        ("(sp,e13.5)", [f(1.5)]), ("(sp,1pe13.5)", [f(1.5)]),
        ("(a,1pe13.5,a)", [s(" x = "), f(1234.5), s(" m")]),
        ("(1p6e13.5)", [f(v) for v in (1.0, -2.0, 3.5e-3, 4.0e7, 0.0, -1.0e-20)]),
        ("(5e16.8)", [f(v) for v in (1.0, -2.0, 3.5e-3, 4.0e7, 0.1)]),
        ("(1p8e16.8)", [d(v) for v in (1.0, -2.0, 3.5e-3, 4.0e7, 0.0, -1.0e-20, 1.0 / 3.0, 0.1)]),
        ("(1x,2e14.6)", [f(1.0), d(-2.0 / 3.0)]),
        ("(1x,6e13.5)", [f(v) for v in (1.0, -2.0, 3.5e-3, 4.0e7, 0.0, -1.0e-20)]),
    ]),
    ("general", [
        ("(g13.5)", [f(0.0)]), ("(g13.5)", [fb(MZERO)]), ("(g13.5)", [f(1.0)]),
        ("(g13.5)", [f(0.1)]), ("(g13.5)", [f(0.0999999)]), ("(g13.5)", [f(0.099999)]),
        ("(g13.5)", [d(0.099999500000000001)]), ("(g13.5)", [d(0.0999995)]),
        ("(g13.5)", [d(0.09999949999)]), ("(g13.5)", [f(99999.4)]), ("(g13.5)", [f(99999.5)]),
        ("(g13.5)", [f(99999.6)]), ("(g13.5)", [f(100000.0)]), ("(g13.5)", [f(9.99995)]),
        ("(g13.5)", [f(9.99996)]), ("(g13.5)", [f(-0.5)]), ("(g13.5)", [f(123456.0)]),
        ("(g13.5)", [f(1.0e-5)]), ("(g6.5)", [f(123.0)]), ("(g10.5)", [f(123.0)]),
        ("(g9.5)", [f(123.0)]), ("(g13.5e3)", [f(1.0)]), ("(g13.5e3)", [f(1.0e-5)]),
        ("(1pg13.5)", [f(1.0e-5)]), ("(1pg13.5)", [f(1.0)]), ("(2pg13.5)", [f(1.0e7)]),
        ("(g13.5)", [fb(NAN)]), ("(g13.5)", [fb(MINF)]), ("(g14.6)", [d(1.0 / 3.0)]),
        ("(g13.1)", [f(0.96)]), ("(g13.1)", [f(9.6)]), ("(g13.1)", [f(0.04)]),
        ("(g10.3)", [i(42)]), ("(g10.3)", [i(-1234567890)]), ("(g5.1)", [l(True)]),
        ("(g6.1)", [s("ab")]),
    ]),
    ("logical", [
        ("(l1)", [l(True)]), ("(l1)", [l(False)]), ("(l5)", [l(True)]),
        ("(a,l10)", [s(" flag ="), l(False)]), ("(l)", [l(True)]), ("(3l2)", [l(True), l(False), l(True)]),
    ]),
    ("text", [
        ("(a)", [s("")]), ("(a)", [s("abc")]), ("(a)", [s("ab   ")]), ("(a6)", [s("abc")]),
        ("(a6)", [s("abcdefgh")]), ("(a1)", [s("xyz")]), ("(2a)", [s("ab "), s(" cd")]),
        ("(a6,9i6)", [s("row")] + [i(n) for n in range(9)]),
        ("(a4,6x,2i8,3e16.8)", [s("zone"), i(12), i(-3), f(1.5), d(-2.25), f(1.0e-7)]),
    ]),
    ("control", [
        ("(5x,a)", [s("x")]), ("(a,5x)", [s("x")]), ("(a,5x,a)", [s("["), s("]")]),
        ("(1x,i5)", [i(3)]), ("(t10,a)", [s("x")]), ("(a,t10,a,t3,a)", [s("abcdef"), s("X"), s("Y")]),
        ("(a,tl2,a)", [s("abcdef"), s("X")]), ("(a,tl9,a)", [s("abc"), s("X")]),
        ("(a,tr3,a)", [s("ab"), s("cd")]), ("(a,t2,5x,a)", [s("abcdefghij"), s("X")]),
        ("(a,t20)", [s("ab")]), ("(a,tl3,a5)", [s("abcdef"), s("x")]),
        ("(a,t2,i3)", [s("abcdef"), i(7)]), ("('it''s',a)", [s("!")]), ('("say ""hi""",a)', [s("!")]),
        ("('x=',i3,' y=',i3)", [i(1), i(2)]), ("('x=',i3,' y=',i3)", [i(1)]),
        ("('only text')", []), ("(a)", []), ("(i5)", []), ("(/)", []), ("(a,/)", [s("x")]),
        ("(/,a,/,a,/)", [s("A"), s("B")]), ("(/,a,/,a,i5,a,/)", [s("A"), s("B"), i(7), s("C")]),
        ("(/,a,/,a,/,a,i5,a,i5,/)", [s("t1"), s("t2"), s("n ="), i(3), s(" m ="), i(4)]),
        ("(1x,i5,/,1x,6e13.5,/,1x,6e13.5)", [i(2)] + [f(v * 0.5) for v in range(12)]),
        ("(1x,i5,/,1x,6e13.5,/,1x,6e13.5)", [i(2), f(1.0)]),
        ("(2/,a)", [s("x")]), ("(a,3/)", [s("x")]), ("(i5,:,' end')", [i(1)]),
        ("(i5,' end')", [i(1)]), ("(i5,:,' end')", [i(1), i(2)]),
        ("(a,i5,)", [s("x"), i(3)]), ("(i5,)", [i(1), i(2), i(3)]),
        ("(a,i5)", [s(" n ="), i(-7)]), ("(a,i8,a,i8,a)", [s("("), i(1), s(","), i(2), s(")")]),
        ("(a,i16)", [s(" total ="), k(123456789012)]), ("(a,f10.3)", [s(" panels run time = "), f(0.25)]),
        ("(1x,i13,e13.5,i13,i13)", [i(1), f(2.0), i(3), i(4)]),
        ("(1x,4i10,f10.5)", [i(1), i(-2), i(3), i(-4), f(0.5)]),
        ("(1x,3e13.5,2i13)", [f(1.0), f(2.0), f(3.0), i(4), i(5)]),
        ("(1x,6i8,e13.5)", [i(n) for n in range(6)] + [f(-1.0)]),
    ]),
    ("reversion", [
        ("(i5)", [i(1), i(2), i(3)]), ("(2i5)", [i(n) for n in range(1, 6)]),
        ("(16i5)", [i(n) for n in range(1, 21)]), ("(a,3(i3))", [s("x")] + [i(n) for n in range(7)]),
        ("(1x,2(i2,'|'),i3)", [i(n) for n in range(1, 9)]),
        ("(i2,2(i3,2(i2)),'<')", [i(n) for n in range(1, 13)]),
        ("(i2,2(i3),'/',3(i1))", [i(n) for n in range(1, 13)]),
        ("(3(7x),1(11x),1(1x,i6,a,i2,a))", [i(1), s("("), i(2), s(")"), i(3), s("("), i(4), s(")")]),
        ("(1x,i6,4(1x,i6,a,i2,a),/,7x,4(1x,i6,a,i2,a))",
         [i(1)] + sum(([i(10 * n), s("("), i(n), s(")")] for n in range(1, 12)), [])),
        ("(1x,i6,4(1x,i6,a,i2,a),/,7x,4(1x,i6,a,i2,a))", [i(1), i(2), s("a"), i(3), s("b")]),
        ("(e13.5,1pe13.5)", [f(1.5), f(2.5), f(3.5), f(4.5)]),
        ("(1pe13.5,0pe13.5)", [f(1.5), f(2.5), f(3.5)]),
        ("(sp,i3,ss,i3)", [i(1), i(2), i(3), i(4)]),
        ("('[',i2,']')", [i(1), i(2)]), ("(2('<',i1,'>'))", [i(1), i(2), i(3)]),
    ]),
    ("solver", [
        # Every output format of the solver's run frame, input echo and
        # storage groups, with the values they print and their overflows.
        ("(a)", [s(" allocate global arrays (except very large global arrays)")]),
        ("(2a)", [s("          sref         cref         bref"), s("          xcg          ycg          zcg")]),
        ("(1x,a)", [s("a title")]), ("(1x,a)", [s("")]),
        ("(1x,6e13.5)", [f(v) for v in (0.0, 2.5, 1.0, 1.0e-6, -0.5, 123456.0)]),
        ("(1x,i13,e13.5,i13,i13)", [i(0), f(0.1), i(-1), i(2147483647)]),
        ("(1x,5e13.5)", [f(v) for v in (0.0, 30.0, 32.174, 89.99999, -1.0e-7)]),
        ("(1x,2e14.6)", [f(1.9905), f(1.2e-5)]), ("(1x,2e14.6)", [f(-1.0e30), f(0.0)]),
        ("(1x,4i10,f10.5)", [i(0), i(0), i(1), i(-2), f(0.5)]),
        ("(1x,4i10,f10.5)", [i(-999999999), i(2147483647), i(0), i(0), f(123456.7)]),
        ("(1x,5i10)", [i(0), i(1), i(-1), i(10), i(1234567890)]),
        ("(1x,3e13.5,2i13)", [f(1.0e-6), f(2.5), f(5.0), i(3), i(5)]),
        ("(1x,3i8)", [i(0), i(-1), i(123456789)]),
        ("(1x,6i8,e13.5)", [i(6), i(0), i(0), i(0), i(-2), i(164), f(1.0e-5),
                            i(-3), i(1), i(2), i(273), i(0), i(7), f(1.0e-3)]),
        ("(1x,8i8)", [i(n * 7 - 20) for n in range(20)]),
        ("(a,f10.3)", [s(" inputs run time = "), f(0.0)]),
        ("(a,f10.3)", [s(" total vaskor run time = "), f(12345.678)]),
        ("(a,f10.3)", [s(" total vaskor run time = "), f(1.0e7)]),
        ("(/,a,/,a,/,a,/,a,/)", [s(" warning: using iupvbc>0 is dangerous because wake"),
                                 s(" jumps will not be included in upwinded doublet"),
                                 s(" gradient in xsi and zeta directions"),
                                 s(" use iupvbc<0 to force this option")]),
        ("(a,i5,a)", [s("error in input: inrmzero="), i(3), s(" ( must have abs(inrmzero) <= 2 )")]),
        ("(a,i5,a)", [s("error in input: iedgfrsq="), i(-123456), s(" ( must have abs(iedgfrsq) <= 3 )")]),
        ("(a,1pe13.5,a)", [s("error in input: cnorm="), f(-0.5), s(" ( must have cnorm >= 0.0 )")]),
        ("(a,1pe13.5,a)", [s("error in input: cedge="), f(-1.0e-6), s(" ( must have cedge >= 0.0 )")]),
        ("(/,a,/,a,/,a,i5,a,/)", [s(" error in subroutine inputs:"),
                                  s(" invalid hinge type specification, ihtype"), s(" ihtype= "),
                                  i(-3), s(", must have 1 <= abs(ihtype) <= 2")]),
        ("(/,a,/,a,/,a,i5,a,i5,/)", [s(" error in subroutine input0:"),
                                     s(" not all hinge arrays have been specified"), s(" n= "),
                                     i(1), s(" < nhinge = "), i(2)]),
        ("(/,a,/,a,i5,a,/)", [s(" error in input0:"), s(" network "), i(1),
                              s(" ntype=4 is invalid in this version of vaskor")]),
        ("(/,a,/,a,i5,a,i5,/)", [s(" error in ingeom:"), s(" network "), i(2),
                                 s(" has ntype = "), i(13)]),
        ("(1x,6i8,f10.5,i10)", [i(2), i(1), i(2), i(1), i(1), i(1), f(-0.25), i(2)]),
        ("(1x,6i8,2f10.5)", [i(1), i(1), i(3), i(1), i(1), i(1), f(0.75), f(1.5)]),
        ("(1x,4i8,3f10.5)", [i(2), i(2), i(2), i(2), f(10.5), f(0.25), f(-0.125)]),
        ("(1x,8i8,f10.5)", [i(2), i(1), i(2), i(1), i(2), i(3), i(1), i(2), f(1.0)]),
        ("(1x,10i5)", [i(v) for v in (2, 1, 1, 4, 1, 3, 1, 2, 3, 100000)]),
        ("(a,i5)", [s(" nedginmx ="), i(0)]), ("(a,i5)", [s(" npedginmx="), i(123456)]),
        ("(a,6i8)", [s(" free-surface     "), i(1), i(1), i(1), i(6), i(1), i(6)]),
        ("(a,6i8)", [s(" wake             "), i(0), i(0), i(-1), i(0), i(0), i(-1)]),
        ("(1x,8i8)", [i(v) for v in (2, 1, 0, 2, 2, 7, 10, 4)]),
        ("(1x,i8,8x,8x,5i8)", [i(11), i(1), i(2), i(11), i(12), i(2)]),
        ("(1x,2i8,8x,5i8)", [i(12), i(3), i(1), i(2), i(11), i(12), i(2)]),
        ("(a,i5,a)", [s(" network"), i(3), s(" panel corner points")]),
        ("(1x,i5,/,1x,6e13.5,/,1x,6e13.5)", [i(123456)] + [f(v - 5.5) for v in range(12)]),
        ("(a,i8,a)", [s("error allocating npvnrm("), i(1), s(")")]),
        ("(a,i8,a)", [s("error allocating asig("), i(123456789), s(")")]),
        ("(a,i8,a,i8,a)", [s("error allocating kwpl("), i(2), s(","), i(3), s(")")]),
        ("(a,i8,a,i8,a,i8,a)", [s("error allocating kwj("), i(6), s(","), i(1000), s(",4)")]),
        ("(a,i16)", [s(" total bytes of memory now allocated = "), k(0)]),
        ("(a,i16)", [s(" total bytes of memory now allocated = "), k(40000000000)]),
        ("(a,i8)", [s(" nblock(1)="), i(3)]),
        ("(10i6)", [i(v) for v in (1, 1, 260, 260, 1, 260, 260, 260, 0, 0)]),
        ("(a6,9i6)", [s(" total"), i(1), i(600), i(600), i(1), i(1000000), i(600), i(600), i(0), i(0)]),
        ("(5e16.8)", [f(v) for v in (1.0, -2.5, 1.0e-30, 3.0e30, 0.0, 0.1, -0.0625)]),
        ("(i2)", [i(7)]), ("(i2)", [i(42)]),
    ]),
    ("sweep", sweep()),
]


def fortran_value(item):
    kind, v = item
    if kind == "f":
        return "r4('%s')" % v
    if kind == "d":
        return "r8('%s')" % v
    if kind == "i":
        return "int(%s_8, 4)" % v if int(v) > -2**31 else "int(-2147483647_8 - 1_8, 4)"
    if kind == "k":
        return "%s_8" % v if int(v) > -2**63 else "(-9223372036854775807_8 - 1_8)"
    if kind == "l":
        return ".true." if v == "T" else ".false."
    return "'" + v.replace("'", "''") + "'"


def program(cases):
    out = ["program write_table", "  implicit none", "  character(len=200) :: f"]
    for n, (fm, values) in enumerate(cases):
        out.append("  write(*,'(a)') '@@ %d'" % n)
        out.append("  f = '%s'" % fm.replace("'", "''"))
        if values:
            out.append("  write(*,f) " + ", &\n    ".join(fortran_value(v) for v in values))
        else:
            out.append("  write(*,f)")
    out += ["contains",
            "  real(4) function r4(h)",
            "    character(*), intent(in) :: h",
            "    integer(4) :: b",
            "    read(h, '(z8)') b",
            "    r4 = transfer(b, r4)",
            "  end function",
            "  real(8) function r8(h)",
            "    character(*), intent(in) :: h",
            "    integer(8) :: b",
            "    read(h, '(z16)') b",
            "    r8 = transfer(b, r8)",
            "  end function",
            "end program"]
    return "\n".join(out) + "\n"


def run(cases):
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "write_table.f90")
        exe = os.path.join(tmp, "write_table")
        with open(src, "w") as fh:
            fh.write(program(cases))
        subprocess.run(["gfortran", "-ffree-line-length-none", "-o", exe, src], check=True)
        text = subprocess.run([exe], check=True, capture_output=True, text=True).stdout
    records = {}
    current = None
    for line in text.split("\n")[:-1]:
        if line.startswith("@@ "):
            current = int(line[3:])
            records[current] = []
        else:
            records[current].append(line)
    return records


def describe(item):
    kind, v = item
    if kind == "f":
        return "f %s %r" % (v, struct.unpack(">f", bytes.fromhex(v))[0])
    if kind == "d":
        return "d %s %r" % (v, struct.unpack(">d", bytes.fromhex(v))[0])
    return "%s %s" % (kind, v)


def main():
    cases = [c for _, section in SECTIONS for c in section]
    records = run(cases)
    lines = ["# Expected records of the formatted writer, printed by gfortran for each",
             "# format and value list; made by shared/tests/oracle/write_table.py.",
             "# 'fmt' starts a case, f/d/i/k/s/l lines are its values (reals by their",
             "# bits, then the value for the reader), '=' lines its records."]
    n = 0
    for name, section in SECTIONS:
        lines.append("[%s]" % name)
        for fm, values in section:
            lines.append("fmt " + fm)
            lines += [describe(v) for v in values]
            lines += ["= " + r for r in records[n]]
            n += 1
    with open(sys.argv[1], "w") as fh:
        fh.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
