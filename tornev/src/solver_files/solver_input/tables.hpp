// The tables of the abutment, wake-shedding and wake-jump lists as data:
// panel runs of named networks over index expressions in the sizes of the
// case, under named conditions. A row reads as the lists are described:
//   {"A4", ..., two_sided, {fs_star, k(1), k(1), k(1), v(jofs, -1), 4}, pair, {fs_port, ...}}
// and text() gives it back in that notation, so that a test can hold the
// tables against their description.
#pragma once

#include <string>
#include <string_view>

#include "state.hpp"

namespace tornev::solver_input {

// The sizes and indices an expression may name; io, jo and n are those of
// the foil a foil row is written for (n its panels in i, (io - 1) nside).
enum class Sym {
  one, iofs, jofs, iohl, johl, iokl, jokl, iord, jord, iofr, jofr, iobl, iobb, jobls1, jobls2,
  ibklle, ibklte, ibwgle1, ibwgle2, ibwgte1, ibwgte2, iowg, jowg, io, jo, n, count
};

// mul * sym + add, less the value of a second symbol when one is named.
struct Expr {
  int mul = 0;
  Sym sym = Sym::one;
  int add = 0;
  Sym less = Sym::count;
};
constexpr Expr k(int value) { return {0, Sym::one, value}; }
constexpr Expr v(Sym s, int add = 0, int mul = 1) { return {mul, s, add}; }
constexpr Expr diff(Sym a, Sym b) { return {1, a, 0, b}; }

// The networks a row may name; foil is the foil the row is written for.
enum class Net {
  none, fs_star, fs_port, hull_port, hull_star, foil, frud, keel, rudr, bulb_st, bulb_sb, bulb_pb, bulb_pt,
  base_st, base_sb, base_pb, base_pt, wing_port, wing_star
};

// A run of panel sides: a network, rows i1..i2 and columns j1..j2 (one of
// them a single index), and the side.
struct Run {
  Net net = Net::none;
  Expr i1, i2, j1, j2;
  int side = 0;
};

// The conditions of the rows.
enum class Pred {
  always, lhull, lsurf, no_surf, lkeel, lbulb, none_above, fs_eq_kl, fs_ne_kl, iobls1, keel_iobls2,
  nokeel_iobls2, iobls3, wing_le2, lwing, wing_te2, nowing, wing_le1, wing_te1, lbase, nobase, rudder_cut
};
enum class Sides { any, one, two };

// The values of the expressions and conditions for a case (and a foil).
class Context {
 public:
  explicit Context(const State& t);
  // The foil of the foil rows: its netnum slot and sizes from its row.
  void foil(const Appendage& f);

  int value(const Expr& e) const {
    return e.mul * v_[static_cast<int>(e.sym)] + e.add - (e.less == Sym::count ? 0 : v_[static_cast<int>(e.less)]);
  }
  bool holds(Pred p) const;
  bool holds(Sides s) const { return s == Sides::any || (s == Sides::two) == two_; }
  int net(Net n) const;

 private:
  const State& t_;
  int v_[static_cast<int>(Sym::count)]{};
  bool two_ = false;
  int foil_slot_ = 0;
};

// The notation of the tables.
std::string text(const Expr& e);
std::string text(Net n);
std::string text(const Run& r);
std::string text(Pred p);
std::string text(Sides s);
// A condition: the group's and the row's predicates and the sides.
std::string text(Pred group, Pred p, Sides s);

}  // namespace tornev::solver_input
