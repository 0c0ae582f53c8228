/*
 * Cuts runs of columns out of cut sets and their ends as views on the same storage, so a write
 * through a subset changes the parent.
 */
#include "floating/hullcut/cuts.hpp"

namespace tornev {

namespace {

// Keeps the full column length as first extent, since it is the stride between columns. Column 1
// of the result is column first of v.
Reals2 columns(Reals2 v, int first, int count) { return Reals2(v.at(1, first), v.extent(1), count); }
template <class T>
shared::View1<T> part(shared::View1<T> v, int first, int count) {
  return shared::View1<T>(v.at(first), count);
}

}  // namespace

CutSet CutSet::sub(int first, int count) const {
  return {columns(x, first, count), columns(y, first, count),   columns(z, first, count),
          columns(s, first, count), columns(xsi, first, count), columns(eta, first, count),
          part(n, first, count)};
}

CutEnds CutEnds::sub(int first, int count) const {
  return {part(sbow, first, count),   part(saft, first, count),   part(xbow, first, count),
          part(ybow, first, count),   part(zbow, first, count),   part(xsibow, first, count),
          part(etabow, first, count), part(xaft, first, count),   part(yaft, first, count),
          part(zaft, first, count),   part(xsiaft, first, count), part(etaaft, first, count)};
}

}  // namespace tornev
