// Small seams for the wake baselines, in arrays of the test's own and
// already in wake axes: a hull of length 10 and depth 1 whose stem and
// stern rake by given amounts per unit of depth (0: plumb), x = 0 at the
// bow's waterline, j = 1 the waterline and j = johl the bottom centreline,
// the sides mirror images in z; a free surface whose forward cut runs 10
// ahead of the bow and its aft cut 15 behind the stern, at y = 0; foils
// whose root (row j = 1) and span are given. The baselines' arrays have
// the room the layout gives them.
#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "shared/array.hpp"
#include "shared/records.hpp"
#include "state.hpp"
#include "appendages/wake_baselines/baselines.hpp"

namespace tornev::test {

using baselines::Baseline;
using shared::Vec3;

// Both sides (faces) of a network of ni by nj points each.
struct TestNet {
  shared::Array<float, 3> x, y, z;
  int ni = 0, nj = 0;

  TestNet() = default;
  TestNet(int i, int j) : ni(i), nj(j) {
    for (auto* a : {&x, &y, &z}) a->allocate(i, j, 2);
  }
  void set(int i, int j, int s, Vec3 p) { x(i, j, s) = p.x, y(i, j, s) = p.y, z(i, j, s) = p.z; }
  Vec3 at(int i, int j, int s) const { return {x(i, j, s), y(i, j, s), z(i, j, s)}; }
  Vec3 mean(int i, int j) const { return 0.5f * (at(i, j, 1) + at(i, j, 2)); }
  shared::ConstGrid side(int s) const {
    return {x.slab(s), y.slab(s), z.slab(s), ni, nj};
  }
  shared::Small<shared::ConstGrid, 2> sides() const {
    shared::Small<shared::ConstGrid, 2> g;
    if (ni > 0) g(1) = side(1), g(2) = side(2);
    return g;
  }
};

// A baseline's own arrays.
struct Line {
  std::vector<float> x, y, z, e, r;
  std::int32_t n = 0;

  explicit Line(int room) : x(static_cast<std::size_t>(room)), y(x), z(x), e(x), r(x) {}
  Baseline view() {
    auto v = [](std::vector<float>& a) { return shared::View1<float>(a.data(), static_cast<int>(a.size())); };
    return {.x = v(x), .y = v(y), .z = v(z), .e = v(e), .r = v(r), .n = n, .room = static_cast<int>(x.size())};
  }
  Vec3 at(int k) const {
    const auto q = static_cast<std::size_t>(k - 1);
    return {x[q], y[q], z[q]};
  }
};

struct SeamCase {
  std::istringstream in;
  std::ostringstream os;
  std::unique_ptr<State> state = std::make_unique<State>(in, os);
  State& t = *state;
  TestNet fs, hl;
  shared::Small<TestNet, 3> foil;
  float stem_rake = 0, stern_rake = 0;

  // A hull of iohl by johl points and, when iofs > 0, a free surface of
  // iofs by jofs.
  SeamCase(int iofs, int jofs, int iohl, int johl, float stem, float stern) : stem_rake(stem), stern_rake(stern) {
    t.charvs.casnam.assign("seam");
    t.rconst.xlboat = 10.0f;
    Logics& l = t.logics;
    ISizes& s = t.isizes;
    l.lhull = iohl > 0;
    l.lsurf = iofs > 0;
    s.iohl = iohl, s.johl = johl, s.iofs = iofs, s.jofs = jofs;
    if (l.lhull) {
      hl = TestNet(iohl, johl);
      for (int sd = 1; sd <= 2; ++sd)
        for (int j = 1; j <= johl; ++j)
          for (int i = 1; i <= iohl; ++i) hl.set(i, j, sd, hull_point(i, j, sd));
    }
    if (l.lsurf) {
      fs = TestNet(iofs, jofs);
      for (int sd = 1; sd <= 2; ++sd)
        for (int j = 1; j <= jofs; ++j)
          for (int i = 1; i <= iofs; ++i) {
            const float a = static_cast<float>(j - 1) / static_cast<float>(jofs - 1);
            const float b = static_cast<float>(i - 1) / static_cast<float>(iofs - 1);
            const float x = (1.0f - b) * (10.0f + 15.0f * a) + b * (-10.0f * a);
            const float out = i == 1 || i == iofs ? 0.0f : std::sin(3.14159265f * b);
            fs.set(i, j, sd, {x, 0.0f, (sd == 1 ? -1.0f : 1.0f) * (1.0f + 4.0f * a) * out});
          }
    }
  }

  Vec3 hull_point(int i, int j, int sd) const {
    const ISizes& s = t.isizes;
    const float y = static_cast<float>(j - 1) / static_cast<float>(s.johl - 1);
    const float u = static_cast<float>(i - 1) / static_cast<float>(s.iohl - 1);
    const float xs = stem_rake * y, xa = 10.0f - stern_rake * y;
    const float z = std::sin(3.14159265f * u) * (1.0f - y);
    return {xs + u * (xa - xs), y, (sd == 1 ? -1.0f : 1.0f) * z};
  }

  // A foil (1 forward rudder, 2 keel, 3 rudder) of io by jo points a face,
  // point (i, j) of face k at(i, j, k).
  void add_foil(int f, int io, int jo, const std::function<Vec3(int i, int j, int k)>& at) {
    Logics& l = t.logics;
    ISizes& s = t.isizes;
    (f == 1 ? l.lfrud : f == 2 ? l.lkeel : l.lrudr) = true;
    (f == 1 ? s.iofr : f == 2 ? s.iokl : s.iord) = io;
    (f == 1 ? s.jofr : f == 2 ? s.jokl : s.jord) = jo;
    foil(f) = TestNet(io, jo);
    for (int k = 1; k <= 2; ++k)
      for (int j = 1; j <= jo; ++j)
        for (int i = 1; i <= io; ++i) foil(f).set(i, j, k, at(i, j, k));
  }
  // A foil hanging straight down from a root along x at depth y0 from xle
  // to xte, thickness 0.02 between the faces at mid-chord.
  void straight_foil(int f, int io, int jo, float xle, float xte, float y0) {
    add_foil(f, io, jo, [=](int i, int j, int k) {
      const float u = static_cast<float>(i - 1) / static_cast<float>(io - 1);
      const float th = 0.01f * std::sin(3.14159265f * u);
      return Vec3{xle + u * (xte - xle), y0 + 0.5f * static_cast<float>(j - 1), (k == 1 ? -th : th)};
    });
  }

  // The room the layout gives the keel wake baseline.
  int room() const {
    const Logics& l = t.logics;
    const ISizes& s = t.isizes;
    int n = (l.lsurf ? s.jofs + 1 : 1) + (l.lhull ? s.iohl + 2 * s.johl : 0) + (l.lsurf ? s.jofs : 2);
    if (l.lfrud) n += s.iofr;
    if (l.lkeel) n += s.iokl;
    if (l.lrudr) n += s.iord;
    if (l.lbulbi) n += s.iobl;
    return n;
  }

  baselines::SeamNetworks nets() const {
    baselines::SeamNetworks n;
    n.fs = fs.sides();
    n.hl = hl.sides();
    const bool present[] = {t.logics.lfrud, t.logics.lkeel, t.logics.lrudr};
    for (int f = 1; f <= 3; ++f)
      if (present[f - 1]) n.foil(f) = {.present = true, .face = foil(f).sides()};
    return n;
  }

  std::string output() {
    t.out.flush();
    return os.str();
  }
  void clear() {
    t.out.flush();
    os.str("");
  }
};

}  // namespace tornev::test
