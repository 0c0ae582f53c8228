// The network kinds of the solver input: one row per kind (netnum slot,
// network-table title, existence, type, component and class rule, span-load
// flag, and where its points come from). The numbers of a case, the
// network table and the networks of the geometry section all follow from
// this one table, a function of the flags and sizes of the case.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "state.hpp"

namespace tornev::solver_input {

// The slots of netnum in iconst.
inline constexpr int kFirstSlot = 111, kLastSlot = 142;

// Where the points of a network come from: a block of a work-array grid
// (its declared extents and the ranges written, either of which may run
// downward), or a foil's two faces made one section around its leading
// edge (two-sided runs).
struct PointSource {
  bool whole_foil = false;
  Pointer x{0}, y{0}, z{0};
  int side = 1;        // of a per-side array; 1 for a single one
  int idim = 0, jdim = 0;
  int i1 = 0, i2 = 0, j1 = 0, j2 = 0;  // a whole foil: stations 1..io, rows 1..jo
};

// Both faces of a foil's grid, face f read at its own pointer: the layout
// places face 2 the deck's span count of rows after face 1, where a span
// count lowered by the Trefftz-plane alignment leaves it. (i, j, f) as a
// view of io by jo by 2 would read it.
struct BothFaces {
  shared::View<float, 2> face1, face2;
  float operator()(int i, int j, int f) const { return f == 1 ? face1(i, j) : face2(i, j); }
};
inline BothFaces foil_faces(State& t, Pointer p, int io, int jo) {
  return {t.reals(p.side(1), io, jo), t.reals(p.side(2), io, jo)};
}

// One network of the case, as the network table and the geometry section
// give it.
struct Network {
  int slot = 0;     // of netnum
  int number = 0;   // its place in the table, from 1
  int ntype = 0, komp = 0, klas = 0;  // klas of a wake: 0, written blank
  int span = 0, strp = 0;
  std::string_view title;  // of the network table, three blanks first
  std::string name;        // of the geometry section
  PointSource source;
  int ni = 0, nj = 0;  // points along i and j as written

  bool wake() const { return ntype >= 11; }
  int rows() const { return ni - 1; }  // panels along i
  int cols() const { return nj - 1; }  // panels along j
};

// The networks of the case in number order.
std::vector<Network> numbered(const State& t);

// netnum of slot k (111 .. 142).
inline int netnum(const State& t, int slot) { return t.iconst.netnum(slot - kFirstSlot + 1); }

// A name stem: the text without trailing blanks, cut to n characters.
std::string stem(std::string_view text, std::size_t n);

// The netnam of a component (NetType), without trailing blanks.
std::string_view netnam(const State& t, int type);

// The numbering step of the header: netnum of every slot (0 for a kind
// the case does not have) and the networks kept for the later sections;
// the number of networks.
int number_networks(State& t);

}  // namespace tornev::solver_input
