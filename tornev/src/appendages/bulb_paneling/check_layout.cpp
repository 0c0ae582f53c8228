// What the bulb paneling and the bulb-wing fairing take for granted of the
// sizes and the junction indices, checked before they run: closer already
// stops on a junction index outside the bulb, not on indices out of order
// or a wing root away from the slit columns that the bulb's column table
// names, which would misplace rows and stations without a word.
#include "appendages/bulb_paneling/bulb_paneling.hpp"
#include "shared/messages.hpp"

namespace tornev::bulbpanel {

namespace {

bool segment(int n) { return n == 0 || n >= 2; }

}  // namespace

void check_layout(State& t) {
  const ISizes& s = t.isizes;
  const IConst& c = t.iconst;
  const Logics& l = t.logics;
  if (l.lbulb) {
    if (!segment(s.iobls(1)) || !segment(s.iobls(2)) || !segment(s.iobls(3)) || s.iobl < 2 || s.jobls(1) < 2 ||
        s.jobls(2) < 2)
      shared::stop_with(t.out, "(a,3i5,a,2i5,a)", " error in panbl: bulb grid counts iobls=", s.iobls(1), s.iobls(2),
                        s.iobls(3), ", jobls=", s.jobls(1), s.jobls(2),
                        ": a segment needs 0 or at least 2 points, a band at least 2 rows");
    if (l.lkeel && c.iiblkl >= c.iiblkt)
      shared::stop_with(t.out, "(a,2i5,a)", " error in panbl: bulb keel-root stations iiblkl,iiblkt=", c.iiblkl,
                        c.iiblkt, " are not in order");
  }
  if (l.lbulb && l.lwing) {
    const int q = (s.jibl - 3) / 4, n = (s.jibl + 1) / 2;
    for (int side = 1; side <= 2; ++side) {
      if (c.iiblwle(side) >= c.iiblwte(side))
        shared::stop_with(t.out, "(a,i2,a,2i5,a)", " error in bulbwing: bulb wing-root stations of side", side,
                          " iiblwle,iiblwte=", c.iiblwle(side), c.iiblwte(side), " are not in order");
      if (c.jiblu(side) != q + 1 || q + 1 > n - 1)
        shared::stop_with(t.out, "(a,i2,a,i5,a,i5)", " error in bulbwing: bulb wing-root column of side", side,
                          " jiblu=", c.jiblu(side), " is not the slit column of the bulb's column table,", q + 1);
    }
  }
  if (l.lwing && (s.iiwg % 2 == 0 || s.jiwg % 2 != 0))
    shared::stop_with(t.out, "(a,2i5,a)", " error in setwings: wing database counts iiwg,jiwg=", s.iiwg, s.jiwg,
                      " need an odd iiwg and an even jiwg");
}

}  // namespace tornev::bulbpanel
