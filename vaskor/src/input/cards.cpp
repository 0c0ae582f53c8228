// Cards 1 to 13 of the solver input: title, reference quantities, speed and
// flow angles, attitude, fluid, options, print switches and the solver
// controls of both solutions.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <span>
#include <string>

#include "input/input.hpp"
#include "shared/messages.hpp"

namespace vaskor::input {

namespace {

// 5 - trunc(log10(v)), limited to lo..hi. The limits are applied before
// the conversion to an integer: the power of a long boat length can pass
// the range of a float, and the logarithm of its infinity has no integer.
int decimals(float v, int lo, int hi) {
  const float n = 5.0f - std::trunc(std::log10(v));
  // The negated comparison also sends a NaN to the lower limit, so the conversion below only sees
  // values strictly between lo and hi.
  if (!(n > static_cast<float>(lo))) return lo;
  if (!(n < static_cast<float>(hi))) return hi;
  return static_cast<int>(n);
}

void read_card3(State& s, Pass pass) {
  auto& c = s.case_;
  auto& k = s.const_;
  s.in.skip();
  s.in.read("(7f10.5)", c.uboat, c.xlboat, c.grav, c.alp, c.bet, k.rnf, k.rff);
  require_finite(s, pass, "3", {"uboat", "xlboat", "grav", "alp", "bet", "rnf", "rff"});
  c.uboat = std::max(c.uboat, 0.0f);
  // The default must come before the digit counts, which take logarithms of the length and need it
  // positive. Zero and negative lengths both become 1.
  if (c.xlboat < k.eps) c.xlboat = 1.0f;
  const float l = c.xlboat;
  // A length of 100 gives 114.3, 1142.9 and 22857 for the three arguments, so 3, 2 and 1 decimals.
  // A length of 1 gives 5 for all three, the last one through the upper limit.
  s.lforms.ndigl = decimals(2.0f * l / 1.75f, 2, 5);
  s.lforms.ndiga = decimals(l * l / 5.0f / 1.75f, 1, 5);
  s.lforms.ndigv = decimals(l * l * l / 25.0f / 1.75f, 0, 5);
  if (c.grav < k.eps) c.grav = 32.174f;
  // From here on the state holds both angles in radians, and the echo turns them back into
  // degrees. The conversion must precede the sines and cosines.
  c.alp = c.alp * k.pi / 180.0f;
  c.bet = c.bet * k.pi / 180.0f;
  c.cosalp = std::cos(c.alp);
  c.sinalp = std::sin(c.alp);
  c.cosbet = std::cos(c.bet);
  c.sinbet = std::sin(c.bet);
  // The three components form a unit vector whatever the angles, since their squares add up to
  // cosbet squared plus sinbet squared. Zero angles give (1, 0, 0); the speed uboat is not
  // included.
  c.uinf = c.cosalp * c.cosbet;
  c.vinf = c.sinbet;
  c.winf = c.sinalp * c.cosbet;
  if (k.rnf < k.eps) k.rnf = 2.5f;
  if (k.rff < k.eps) k.rff = 5.0f;
}

void read_card6(State& s, Pass pass) {
  auto& o = s.option;
  s.in.skip();
  s.in.read("(4i10,f10.5)", o.iupvwl, o.iradbc, o.iupvbc, o.ilagbc, o.xautowl);
  require_finite(s, pass, "6", {"iupvwl", "iradbc", "iupvbc", "ilagbc", "xautowl"});
  // A positive value ends the run with the warning, and a negative one is the user's confirmation.
  // The sign is then dropped, so -1 is stored as 1 and later code never sees a negative value.
  if (o.iupvbc > 0) {
    shared::stop_with(s.out, "(/,a,/,a,/,a,/,a,/)", " warning: using iupvbc>0 is dangerous because wake",
                " jumps will not be included in upwinded doublet",
                " gradient in xsi and zeta directions", " use iupvbc<0 to force this option");
  }
  o.iupvbc = std::abs(o.iupvbc);
}

// Bounds the magnitude only, so with a limit of 2 the value -2 passes and 3 stops the run.
void check_int(State& s, const char* name, int v, int limit) {
  if (std::abs(v) <= limit) return;
  shared::stop_with(s.out, "(a,i5,a)", std::string("error in input: ") + name + "=", v,
              std::string(" ( must have abs(") + name + ") <= " + std::to_string(limit) + " )");
}

void check_nonnegative(State& s, const char* name, float v) {
  if (v >= 0.0f) return;
  shared::stop_with(s.out, "(a,1pe13.5,a)", std::string("error in input: ") + name + "=", v,
              std::string(" ( must have ") + name + " >= 0.0 )");
}

void read_card7(State& s, Pass pass) {
  auto& p = s.pans;
  int inotopp = 0;
  s.in.skip();
  s.in.read("(2i10,f10.5,2i10,f10.5,i10)", p.inrmzero, p.inrmfrsq, p.cnorm, p.iedgzero,
            p.iedgfrsq, p.cedge, inotopp);
  require_finite(s, pass, "7",
                 {"inrmzero", "inrmfrsq", "cnorm", "iedgzero", "iedgfrsq", "cedge", "inotopp"});
  check_int(s, "inrmzero", p.inrmzero, 2);
  check_int(s, "inrmfrsq", p.inrmfrsq, 3);
  check_nonnegative(s, "cnorm", p.cnorm);
  check_int(s, "iedgzero", p.iedgzero, 2);
  check_int(s, "iedgfrsq", p.iedgfrsq, 3);
  check_nonnegative(s, "cedge", p.cedge);
  p.notopp = inotopp != 0;
}

void read_card9(State& s) {
  auto& o = s.option;
  auto& f = s.files;
  auto& pr = s.print;
  auto& b = s.bc;
  s.in.skip();
  s.in.read("(16i5)", o.iisym, o.iigpr, s.case_.ileak, b.limup1, b.limup2, f.ifmst, f.itec,
            f.iscan, pr.icrn, pr.ipnt, pr.ivls, pr.igps, pr.ishd, pr.iuvw);
  s.caselg.lsym = o.iisym != 0;
  s.caselg.lgpr = o.iigpr != 0;
  // Zero stands for the default and must be replaced before clamping, which would otherwise turn
  // it into 2.
  if (b.limup1 == 0) b.limup1 = 3;
  if (b.limup2 == 0) b.limup2 = 5;
  // limup2 is settled first because it caps limup1, which keeps 2 <= limup1 <= limup2 <= 5. Input
  // 5 and 3 ends as 3 and 3.
  b.limup2 = std::clamp(b.limup2, 2, 5);
  b.limup1 = std::min(std::clamp(b.limup1, 2, 5), b.limup2);
}

// Cards 11 and 12 (and 11a, 12a) of solution i.
void read_solution_card(State& s, Pass pass, int i, int& icond) {
  auto& m = s.matrix;
  const std::string card = i == 1 ? "11" : "12";
  s.in.skip();
  s.in.read("(6i5,e10.2)", m.imeth(i), icond, m.iperm(i), m.iblsz(i), m.nblok(i), m.itermx(i),
            m.solres(i));
  require_finite(s, pass, card, {"imeth", "icond", "iperm", "iblsz", "nblok", "itermx", "solres"});
  const int a = std::abs(m.imeth(i));
  if (a >= 100)
    input_error(s, pass == Pass::Scan ? "input0" : "inputs",
                " imeth of card " + card + " = " + std::to_string(m.imeth(i)) +
                    " is not a solution method (must have abs(imeth) < 100)");
  const int sign = m.imeth(i) < 0 ? -1 : 1;
  // Reduces the method to 3 or 6 and keeps its sign: -2 becomes -3, while 0 becomes 6 and -12
  // becomes -6.
  m.imeth(i) = sign * ((a >= 1 && a <= 3) ? 3 : 6);

  // A negative nblok announces an extra card with that many block sizes, so -3 reads three. It
  // must be read in both passes, or the next card would be taken from the wrong place. nblok stays
  // negative, which tells the echo that sizes exist.
  if (m.nblok(i) < 0) {
    const int n = -m.nblok(i);
    I1 sizes;
    sizes.allocate(n);
    s.in.skip();
    s.in.read("(16i5)", std::span<std::int32_t>(sizes.data(), static_cast<std::size_t>(n)));
    // The sum is 64 bits wide so that many large sizes cannot overflow it.
    std::int64_t sum = 0;
    int smallest = n > 0 ? sizes(1) : 1;
    for (int b = 1; b <= n; ++b) {
      sum += sizes(b);
      smallest = std::min(smallest, sizes(b));
    }
    m.jblsum(i) = sum;
    m.jblmin(i) = smallest;
    // The sizes are stored only in the full pass, into arrays that must already have room for n
    // entries, as nothing here allocates them. The scan pass leaves just their sum and minimum.
    if (pass == Pass::Full) {
      I1& target = i == 1 ? m.jblsz1 : m.jblsz2;
      for (int b = 1; b <= n; ++b) target(b) = sizes(b);
    }
  }
  // A zero iteration limit stays zero in the scan pass and takes mxiter only in the full one.
  if (pass == Pass::Full && m.itermx(i) == 0) m.itermx(i) = m.mxiter;
  if (m.solres(i) < 1.0e-12f) m.solres(i) = 1.0e-5f;
}

}  // namespace

// Both passes read the same cards in the same order. icond goes back to the caller instead of into
// the state, and echo_case_cards takes it as an argument.
Two<int> read_case_cards(State& s, Pass pass) {
  auto& c = s.case_;
  auto& k = s.const_;
  // The constants come first because the cards below use eps for their defaults and pi for their
  // angles.
  k.pi = std::acos(-1.0f);
  k.twopi = 2.0f * k.pi;
  k.fourpi = 4.0f * k.pi;
  k.eps = 1.0e-6f;

  s.in.read("(a)", s.casech.title);
  s.in.skip();
  s.in.read("(7f10.5)", c.sref, c.cref, c.bref, c.xcg, c.ycg, c.zcg, c.ysym);
  require_finite(s, pass, "2", {"sref", "cref", "bref", "xcg", "ycg", "zcg", "ysym"});
  if (c.sref < k.eps) c.sref = 1.0f;
  if (c.cref < k.eps) c.cref = 1.0f;
  if (c.bref < k.eps) c.bref = 1.0f;
  read_card3(s, pass);
  s.in.skip();
  s.in.read("(8f10.5)", c.heel, c.sink, c.trim, c.xdatum, c.ydatum, c.zdatum, c.dkeel, c.drudr);
  require_finite(s, pass, "4",
                 {"heel", "sink", "trim", "xdatum", "ydatum", "zdatum", "dkeel", "drudr"});
  // Only heel and trim are converted to radians; dkeel and drudr stay as read.
  c.heel = c.heel * k.pi / 180.0f;
  c.trim = c.trim * k.pi / 180.0f;
  s.in.skip();
  s.in.read("(2e14.6)", c.dens, c.visc);
  require_finite(s, pass, "5", {"dens", "visc"});
  read_card6(s, pass);
  read_card7(s, pass);
  auto& o = s.option;
  s.in.skip();
  s.in.read("(5i10)", o.iwkshd, o.iwkjmp, o.iordst, o.iordwl, o.ivisc);
  read_card9(s);
  auto& g = s.genmat;
  int idm3 = 0;
  s.in.skip();
  s.in.read("(5i5)", g.idisk, g.idm2, idm3, s.matrix.iread(1), s.matrix.iread(2));
  Two<int> icond;
  read_solution_card(s, pass, 1, icond(1));
  read_solution_card(s, pass, 2, icond(2));
  auto& in = s.inputs;
  s.in.skip();
  s.in.read("(4i5,f10.5)", s.nets.nnet, in.nwln, in.ntbc, in.ntrn, s.fsbcwl.ynvert);
  require_finite(s, pass, "13", {"nnet", "nwln", "ntbc", "ntrn", "ynvert"});
  const char* origin = pass == Pass::Scan ? "input0" : "inputs";
  // Zero is accepted for the network count and for the three list counts below; it means there is
  // nothing to read or apply.
  if (s.nets.nnet < 0)
    input_error(s, origin, " nnet of card 13 = " + std::to_string(s.nets.nnet) + " is negative");
  if (in.nwln < 0 || in.ntbc < 0 || in.ntrn < 0)
    input_error(s, origin, " the list switches nwln, ntbc, ntrn of card 13 (" +
                               std::to_string(in.nwln) + ", " + std::to_string(in.ntbc) + ", " +
                               std::to_string(in.ntrn) + ") must not be negative");
  return icond;
}

void require_finite(State& s, Pass pass, std::string_view card,
                    std::initializer_list<std::string_view> fields) {
  // item counts the fields of the read from 1, and 0 means that all were finite. The names must
  // therefore be listed in read order: item 2 on card 5 is reported as visc. An item beyond the
  // list is called "a field".
  const auto& bad = s.in.nonfinite();
  if (bad.item == 0) return;
  const auto at = static_cast<std::size_t>(bad.item - 1);
  const std::string_view field = at < fields.size() ? fields.begin()[at] : "a field";
  input_error(s, pass == Pass::Scan ? "input0" : "inputs",
              " card " + std::string(card) + ", line " + std::to_string(s.in.line_number()) + ": " +
                  std::string(field) + " = " + bad.field + " is not a finite number");
}

void input_error(State& s, std::string_view origin, std::string_view line) {
  s.out.line();
  s.out.line(std::string(" error in ") + std::string(origin) + ":");
  s.out.line(line);
  s.out.line();
  shared::stop_reported();
}

}  // namespace vaskor::input
