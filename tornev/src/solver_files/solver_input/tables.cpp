/*
 * Turns the symbolic rows of the list tables into numbers for one case, and into text that reads
 * the same for every case. A Context takes the sizes of the case when it is built; foil() then
 * adds those of one foil, and must come before a foil row is evaluated. After that, value(),
 * holds() and net() give the indices, conditions and network numbers of a row. The text()
 * functions need no Context and print the symbols themselves. Both sides index by enum value, so
 * the name tables here must keep the order of the enums in the header.
 */
#include "solver_files/solver_input/tables.hpp"

#include "solver_files/solver_input/kinds.hpp"

namespace tornev::solver_input {

namespace {

constexpr const char* kSymNames[] = {
    "1",    "iofs", "jofs",     "iohl",     "johl",      "iokl",      "jokl",      "iord",      "jord",
    "iofr", "jofr", "iobl",     "iobb",     "jobls(1)",  "jobls(2)",  "ibklle",    "ibklte",    "ibwgle(1)",
    "ibwgle(2)",    "ibwgte(1)", "ibwgte(2)", "iowg",     "jowg",      "io",        "jo",        "n"};
// Checks the number of names only; two names in swapped places would still compile and print the
// wrong symbol.
static_assert(std::size(kSymNames) == static_cast<std::size_t>(Sym::count));

// The printed label of a network and the slot that Context::net passes to netnum. Slot 0 means
// there is no fixed slot: "none" has no network, and "foil" takes the slot of the current foil.
struct NetName {
  const char* label;
  int slot;
};
constexpr NetName kNets[] = {{"none", 0},
                             {"fs-star", 111},
                             {"fs-port", 112},
                             {"hull-port", 113},
                             {"hull-star", 114},
                             {"foil", 0},
                             {"frud", kFrudFoil.network},
                             {"keel", kKeelFoil.network},
                             {"rudr", kRudrFoil.network},
                             {"bulb-st", 118},
                             {"bulb-sb", 119},
                             {"bulb-pb", 120},
                             {"bulb-pt", 121},
                             {"base-st", 122},
                             {"base-sb", 123},
                             {"base-pb", 124},
                             {"base-pt", 125},
                             {"wing-port", 126},
                             {"wing-star", 127}};

// Indexed by Pred. A new condition needs its text here at the same position as in the enum, and
// its own case in Context::holds.
constexpr const char* kPreds[] = {"always",
                                  "lhull",
                                  "lsurf",
                                  "no free surface",
                                  "lkeel",
                                  "lbulb",
                                  "none of the above",
                                  "iofs = iokl",
                                  "iofs != iokl",
                                  "iobls(1) > 0",
                                  "lkeel and iobls(2) > 0",
                                  "no keel and iobls(2) > 0",
                                  "iobls(3) > 0",
                                  "lwing and ibwgle(2) > 1",
                                  "lwing",
                                  "lwing and ibwgte(2) < iobl",
                                  "no wing",
                                  "lwing and ibwgle(1) > 1",
                                  "lwing and ibwgte(1) < iobl",
                                  "lbase",
                                  "no base",
                                  "lblwk, lklrd and jord > jokl"};

}  // namespace

// The sizes are copied here, while holds() reads the state anew at each call, so build the Context
// once the sizes are final and keep the state alive as long as it. The entries io, jo and n stay 0
// until foil() is called.
Context::Context(const State& t) : t_(t), two_(t.iconst.nside == 2) {
  const auto& s = t.isizes;
  const auto& c = t.iconst;
  const auto set = [&](Sym sym, int value) { v_[static_cast<int>(sym)] = value; };
  set(Sym::one, 1);
  set(Sym::iofs, s.iofs), set(Sym::jofs, s.jofs), set(Sym::iohl, s.iohl), set(Sym::johl, s.johl);
  set(Sym::iokl, s.iokl), set(Sym::jokl, s.jokl), set(Sym::iord, s.iord), set(Sym::jord, s.jord);
  set(Sym::iofr, s.iofr), set(Sym::jofr, s.jofr), set(Sym::iobl, s.iobl), set(Sym::iobb, s.iobb);
  set(Sym::jobls1, s.jobls(1)), set(Sym::jobls2, s.jobls(2));
  set(Sym::ibklle, c.ibklle), set(Sym::ibklte, c.ibklte);
  set(Sym::ibwgle1, c.ibwgle(1)), set(Sym::ibwgle2, c.ibwgle(2));
  set(Sym::ibwgte1, c.ibwgte(1)), set(Sym::ibwgte2, c.ibwgte(2));
  set(Sym::iowg, s.iowg), set(Sym::jowg, s.jowg);
}

// Each call replaces the foil before it.
void Context::foil(const Appendage& f) {
  const int io = t_.isizes.*f.io;
  foil_slot_ = f.network;
  v_[static_cast<int>(Sym::io)] = io;
  v_[static_cast<int>(Sym::jo)] = t_.isizes.*f.jo;
  // Panels around both faces in a two-sided run, one face otherwise: io = 21 gives 40 or 20.
  v_[static_cast<int>(Sym::n)] = (io - 1) * (two_ ? 2 : 1);
}

bool Context::holds(Pred p) const {
  const auto& l = t_.logics;
  const auto& s = t_.isizes;
  const auto& c = t_.iconst;
  switch (p) {
    case Pred::always:
    // True by itself: "none of the above" rests on only the first holding group of a block being
    // written, so it must be the last group of its block.
    case Pred::none_above:
      return true;
    case Pred::lhull:
      return l.lhull;
    case Pred::lsurf:
      return l.lsurf;
    case Pred::no_surf:
      return !l.lsurf;
    case Pred::lkeel:
      return l.lkeel;
    case Pred::lbulb:
      return l.lbulb;
    case Pred::fs_eq_kl:
      return s.iofs == s.iokl;
    case Pred::fs_ne_kl:
      return s.iofs != s.iokl;
    case Pred::iobls1:
      return s.iobls(1) > 0;
    case Pred::keel_iobls2:
      return l.lkeel && s.iobls(2) > 0;
    case Pred::nokeel_iobls2:
      return !l.lkeel && s.iobls(2) > 0;
    case Pred::iobls3:
      return s.iobls(3) > 0;
    case Pred::wing_le2:
      return l.lwing && c.ibwgle(2) > 1;
    case Pred::lwing:
      return l.lwing;
    case Pred::wing_te2:
      return l.lwing && c.ibwgte(2) < s.iobl;
    case Pred::nowing:
      return !l.lwing;
    case Pred::wing_le1:
      return l.lwing && c.ibwgle(1) > 1;
    case Pred::wing_te1:
      return l.lwing && c.ibwgte(1) < s.iobl;
    case Pred::lbase:
      return l.lbase;
    case Pred::nobase:
      return !l.lbase;
    case Pred::rudder_cut:
      return l.lblwk && l.lklrd && s.jord > s.jokl;
  }
  return false;
}

// Gives 0 for Net::none, and for Net::foil as long as no foil has been set.
int Context::net(Net n) const {
  const int slot = n == Net::foil ? foil_slot_ : kNets[static_cast<int>(n)].slot;
  return slot == 0 ? 0 : netnum(t_, slot);
}

// Examples: k(1) gives "1", v(jofs, -1) gives "jofs-1", v(iokl, 1, 2) gives "2*iokl+1" and
// diff(iofs, iokl) gives "iofs-iokl".
std::string text(const Expr& e) {
  if (e.mul == 0) return std::to_string(e.add);
  std::string s;
  if (e.mul != 1) {
    s += std::to_string(e.mul);
    s += '*';
  }
  s += kSymNames[static_cast<int>(e.sym)];
  if (e.less != Sym::count) {
    s += '-';
    s += kSymNames[static_cast<int>(e.less)];
  }
  // Only a plus sign is added by hand, since to_string already writes the minus of a negative
  // number.
  if (e.add > 0) s += '+';
  if (e.add != 0) s += std::to_string(e.add);
  return s;
}

std::string text(Net n) { return kNets[static_cast<int>(n)].label; }

namespace {

// Compares the form, not the value: two different expressions that are equal in some case still
// print as a range.
bool same(const Expr& a, const Expr& b) { return a.mul == b.mul && a.sym == b.sym && a.add == b.add && a.less == b.less; }

std::string range(const Expr& a, const Expr& b) { return same(a, b) ? text(a) : text(a) + ".." + text(b); }

}  // namespace

// A run over row 1 and columns 1 to jofs-1 on side 4 of fs_star prints as "fs-star: 1, 1..jofs-1,
// 4".
std::string text(const Run& r) {
  return text(r.net) + ": " + range(r.i1, r.i2) + ", " + range(r.j1, r.j2) + ", " + std::to_string(r.side);
}

std::string text(Pred p) { return kPreds[static_cast<int>(p)]; }

std::string text(Sides s) { return s == Sides::any ? "" : (s == Sides::one ? "one-sided" : "two-sided"); }

// Parts that set no condition are left out, and "always" is printed only when all three are. Group
// lhull with lkeel and Sides::two gives "lhull and lkeel, two-sided".
std::string text(Pred group, Pred p, Sides s) {
  std::string c = group == Pred::always ? "" : text(group);
  if (p != Pred::always) c += c.empty() ? text(p) : " and " + text(p);
  if (s != Sides::any) c += c.empty() ? text(s) : ", " + text(s);
  return c.empty() ? "always" : c;
}

}  // namespace tornev::solver_input
