// The cuts of the hull by horizontal planes, as the plane cut, the end
// search, the per-side rebuild, the re-gridding and the final waterline
// pass them on: the points of each cut with their parameter along it and
// their grid parameters on the hull database, and the cut's bow and stern
// points.
#pragma once

#include <cstdint>
#include <span>

#include "shared/array.hpp"
#include "shared/grid.hpp"

namespace tornev {

using Reals1 = shared::View1<float>;
using Reals2 = shared::View2<float>;
using Ints1 = shared::View1<std::int32_t>;
using Ints2 = shared::View2<std::int32_t>;

// The first n values of a view, for the kernel routines that take spans.
inline std::span<float> first_n(Reals1 v, int n) { return {v.data(), static_cast<std::size_t>(n < 0 ? 0 : n)}; }
inline std::span<float> first_n(Reals2 v, int column, int n) { return first_n(v.column(column), n); }

// One point of a cut: position, parameter along the cut and grid
// parameters xsi (i plus fraction) and eta (j plus fraction).
struct CutPoint {
  float x = 0, y = 0, z = 0, s = 0, xsi = 0, eta = 0;
};

// A set of cuts: cut k in column k of arrays of capacity idc, with its
// point count n(k).
struct CutSet {
  Reals2 x, y, z, s, xsi, eta;
  Ints1 n;

  int idc() const { return static_cast<int>(x.extent(1)); }
  int count() const { return static_cast<int>(x.extent(2)); }
  CutPoint point(int m, int k) const { return {x(m, k), y(m, k), z(m, k), s(m, k), xsi(m, k), eta(m, k)}; }
  void set(int m, int k, const CutPoint& p) const {
    x(m, k) = p.x;
    y(m, k) = p.y;
    z(m, k) = p.z;
    s(m, k) = p.s;
    xsi(m, k) = p.xsi;
    eta(m, k) = p.eta;
  }
  // The cuts first .. first + count - 1 as a set of their own.
  CutSet sub(int first, int count) const;
};

// The bow and stern point of each cut: its number in the cut (held as a
// real) and its position and grid parameters.
struct CutEnds {
  Reals1 sbow, saft, xbow, ybow, zbow, xsibow, etabow, xaft, yaft, zaft, xsiaft, etaaft;

  CutPoint bow(int k) const { return {xbow(k), ybow(k), zbow(k), 0.0f, xsibow(k), etabow(k)}; }
  CutPoint aft(int k) const { return {xaft(k), yaft(k), zaft(k), 0.0f, xsiaft(k), etaaft(k)}; }
  // The bow or stern point of cut k: its point number and its point.
  void set_bow(int k, float number, const CutPoint& p) const {
    sbow(k) = number, xbow(k) = p.x, ybow(k) = p.y, zbow(k) = p.z, xsibow(k) = p.xsi, etabow(k) = p.eta;
  }
  void set_aft(int k, float number, const CutPoint& p) const {
    saft(k) = number, xaft(k) = p.x, yaft(k) = p.y, zaft(k) = p.z, xsiaft(k) = p.xsi, etaaft(k) = p.eta;
  }
  CutEnds sub(int first, int count) const;
};

// Six vectors of one cut's capacity, in which a cut is assembled before it
// is copied back.
struct CutList {
  Reals1 x, y, z, s, xsi, eta;

  int capacity() const { return static_cast<int>(x.extent(1)); }
  void set(int m, const CutPoint& p) const {
    x(m) = p.x;
    y(m) = p.y;
    z(m) = p.z;
    s(m) = p.s;
    xsi(m) = p.xsi;
    eta(m) = p.eta;
  }
  CutPoint point(int m) const { return {x(m), y(m), z(m), s(m), xsi(m), eta(m)}; }
};

// The slices of the hull: one cut per hull i-line i = 1 .. iohl and side
// s, cut (i, s) in column i + (s - 1) iohl, with their ends.
struct HullSlices {
  CutSet cuts;
  CutEnds ends;
  int iohl = 0;

  int column(int i, int side) const { return i + (side - 1) * iohl; }
  CutSet one(int i, int side) const { return cuts.sub(column(i, side), 1); }
  CutEnds ends_of(int i, int side) const { return ends.sub(column(i, side), 1); }
  CutSet side(int s) const { return cuts.sub(column(1, s), iohl); }
  CutEnds ends_side(int s) const { return ends.sub(column(1, s), iohl); }
};

}  // namespace tornev
