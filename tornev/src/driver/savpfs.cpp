// The free-surface elevations of both sides saved in the words above the
// floor before a sink-and-trim solve, and put back before each of its
// trial attitudes: four blocks of iofs*jofs words, the previous ("o")
// elevations of side 1 and side 2, then the current ("n") ones.
#include "index.hpp"
#include "phases.hpp"
#include "work/scratch.hpp"

namespace tornev {

namespace {

// Copies between the elevation arrays of both sides and the save block:
// element (i, j) of side s at word (s - 1)*n + (j - 1)*iofs + i - 1 of its
// half of the block.
template <class Copy>
void each_word(State& t, std::int32_t mpofsv, std::int32_t mpnfsv, Copy copy) {
  const std::int32_t iofs = t.isizes.iofs, jofs = t.isizes.jofs;
  const std::int64_t n = static_cast<std::int64_t>(iofs) * jofs;
  auto so = t.work.reals(mpofsv, 2 * n);
  auto sn = t.work.reals(mpnfsv, 2 * n);
  for (t.iconst.iside = 1; t.iconst.iside <= 2; ++t.iconst.iside) {
    const int side = t.iconst.iside;
    auto po = t.reals(ptr::mpofs.side(side), iofs, jofs);
    auto pn = t.reals(ptr::mpnfs.side(side), iofs, jofs);
    for (int j = 1; j <= jofs; ++j)
      for (int i = 1; i <= iofs; ++i) {
        const std::int64_t w = (side - 1) * n + point_offset(iofs, i, j) + 1;
        copy(po(i, j), so(w));
        copy(pn(i, j), sn(w));
      }
  }
}

}  // namespace

void savpfs(State& t, std::int32_t& mpofsv, std::int32_t& mpnfsv) {
  const std::int64_t n = static_cast<std::int64_t>(t.isizes.iofs) * t.isizes.jofs;
  Scratch sc(t);
  sc.reals(n, 4);
  sc.check("save free-surface elevations");
  mpofsv = t.iconst.nwbase + 1;
  mpnfsv = static_cast<std::int32_t>(t.iconst.nwbase + 1 + 2 * n);
  each_word(t, mpofsv, mpnfsv, [](const float& from, float& to) { to = from; });
}

void setpfs(State& t, std::int32_t mpofsv, std::int32_t mpnfsv) {
  each_word(t, mpofsv, mpnfsv, [](float& to, const float& from) { to = from; });
}

}  // namespace tornev
