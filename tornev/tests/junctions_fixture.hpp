// A centreplane seam to tie foil roots to, in a work array of its own and
// already in wake axes: a hull of length 0.5·(iohl - 1) from x = 0 (bow) to
// its stern, its stems vertical down to the flat bottom at depth 1 (j = 1
// the waterline, j = johl the keel line, z growing away from the
// centreplane on side 2 and the other way on side 1), and a free surface
// whose forward cut runs 10 ahead of the bow and its aft cut 15 behind the
// stern, at y = 0; either may be left out. Foils are given by their grid
// in wake axes; every junction array has its words and the layout's
// ijfshlmx.
#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "appendages/junctions/boundary.hpp"
#include "appendages/junctions/foils.hpp"
#include "phases.hpp"
#include "shared/vec3.hpp"
#include "state.hpp"

namespace tornev::test {

// Words of a state's work array handed out from `next` on: every member
// and side of a name gets `words`; the scratch floor goes above the last.
struct Blocks {
  State& t;
  std::int64_t next;

  void place(std::initializer_list<Pointer> names, std::int64_t words) {
    for (Pointer p : names)
      for (int q = 1; q <= p.count; ++q)
        for (int s = 1; s <= p.sides; ++s) {
          t.ipoint(p.member(q, s)) = static_cast<std::int32_t>(next);
          next += words;
        }
    t.iconst.nwbase = static_cast<std::int32_t>(next - 1);
  }
  // A foil's grid in wake axes and its root lists.
  void foil(const junctions::JunctionFoil& f, int io, int jo) {
    t.logics.*f.foil.present = true;
    t.isizes.*f.foil.io = io, t.isizes.*f.foil.jo = jo;
    place({f.foil.grid.wake.x, f.foil.grid.wake.y, f.foil.grid.wake.z}, static_cast<std::int64_t>(io) * jo);
    const JunctionSlots& r = f.foil.junction;
    place({r.roots, r.uprjhl, r.vprjhl, r.uprjfs, r.vprjfs}, io);
  }
  // The boundary and segment lists of the state's networks, sized as the
  // layout sizes them.
  void junction_lists() {
    ISizes& s = t.isizes;
    s.ijfshlmx = static_cast<std::int32_t>(
        junctions::combined_points(t.logics.lhull, t.logics.lsurf, s.jofs, s.iohl, s.johl));
    place({ptr::mijfh}, s.ijfshlmx);
    for (Pointer p : {ptr::msgfrsf, ptr::msgrdsa}) place({p}, s.jofs);
    for (Pointer p : {ptr::msgfrhf, ptr::msgklhf, ptr::msgklha, ptr::msgrdha}) place({p}, s.johl);
    for (Pointer p : {ptr::msgfrhb, ptr::msgklhb, ptr::msgrdhb}) place({p}, s.iohl);
  }
};

struct Seam {
  std::istringstream in;
  std::ostringstream out;
  std::unique_ptr<State> state = std::make_unique<State>(in, out);
  State& t = *state;
  Blocks blocks{t, 1};
  float length = 0;

  Seam(bool hull, bool surf, int iofs, int jofs, int iohl, int johl) {
    t.charvs.casnam.assign("seam");
    t.iconst.nside = 2;
    t.logics.lhull = hull, t.logics.lsurf = surf;
    ISizes& s = t.isizes;
    s.iofs = iofs, s.jofs = jofs, s.iohl = iohl, s.johl = johl;
    length = 0.5f * static_cast<float>(iohl - 1);
    if (surf) {
      place({ptr::mxfsw, ptr::myfsw, ptr::mzfsw}, iofs * jofs);
      for (int k = 1; k <= 2; ++k)
        for (int j = 1; j <= jofs; ++j)
          for (int i = 1; i <= iofs; ++i) {
            const float a = static_cast<float>(j - 1) / static_cast<float>(jofs - 1);
            const float b = static_cast<float>(i - 1) / static_cast<float>(iofs - 1);
            // Row iofs ahead of the bow, row 1 behind the stern, the rows
            // between out to the side.
            const float x = (1.0f - b) * (length + 15.0f * a) + b * (-10.0f * a);
            const float out = i == 1 || i == iofs ? 0.0f : std::sin(3.14159265f * b);
            const float z = (k == 1 ? -1.0f : 1.0f) * (1.0f + 4.0f * a) * out;
            set(ptr::mxfsw, k, iofs, i, j, x), set(ptr::myfsw, k, iofs, i, j, 0.0f), set(ptr::mzfsw, k, iofs, i, j, z);
          }
    }
    if (hull) {
      place({ptr::mxhlw, ptr::myhlw, ptr::mzhlw}, iohl * johl);
      for (int k = 1; k <= 2; ++k)
        for (int j = 1; j <= johl; ++j)
          for (int i = 1; i <= iohl; ++i) {
            const float x = 0.5f * static_cast<float>(i - 1);
            const float y = static_cast<float>(j - 1) / static_cast<float>(johl - 1);
            const float beam = x * (length - x) / (length * length);
            const float z = (k == 1 ? -1.0f : 1.0f) * beam * (1.0f - y);
            set(ptr::mxhlw, k, iohl, i, j, x), set(ptr::myhlw, k, iohl, i, j, y), set(ptr::mzhlw, k, iohl, i, j, z);
          }
    }
    blocks.junction_lists();
  }

  // A foil of io by jo points a face, its grid point (i, j) of face k at(i, j, k).
  void foil(const junctions::JunctionFoil& f, int io, int jo,
            const std::function<shared::Vec3(int i, int j, int k)>& at) {
    blocks.foil(f, io, jo);
    for (int k = 1; k <= 2; ++k)
      for (int j = 1; j <= jo; ++j)
        for (int i = 1; i <= io; ++i) {
          const shared::Vec3 p = at(i, j, k);
          set(f.foil.grid.wake.x, k, io, i, j, p.x), set(f.foil.grid.wake.y, k, io, i, j, p.y),
              set(f.foil.grid.wake.z, k, io, i, j, p.z);
        }
  }

  void place(std::initializer_list<Pointer> names, std::int64_t words) { blocks.place(names, words); }
  void set(Pointer p, int side, int idim, int i, int j, float v) { t.reals(p.side(side), idim, j)(i, j) = v; }
  shared::View1<float> list(Pointer p, int side, int n) { return t.reals(p.side(side), n); }
  shared::View1<float> member(Pointer p, int q, int side, int n) { return t.reals(p.member(q, side), n); }

  // What the two junction steps print.
  std::string run() {
    const std::size_t before = output().size();
    foiltohlfs(t);
    fshltofoil(t);
    return output().substr(before);
  }
  std::string output() {
    t.out.flush();
    return out.str();
  }
};

}  // namespace tornev::test
