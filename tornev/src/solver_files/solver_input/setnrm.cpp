// The prescribed normal velocities of the deflected foils (card 16): the
// forward rudder, keel and rudder turned about their hinge lines, as a
// transpiration velocity on their panels or as a rotation about a numbered
// hinge line (card 17, by hinges), the whole foil or, for the flap types,
// the part aft of the hinge line strip by strip.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "place.hpp"
#include "phases.hpp"
#include "shared/lnln.hpp"
#include "solver_files/solver_input/deflected_foils.hpp"
#include "solver_files/solver_input/writer.hpp"

namespace tornev {

namespace solver_input {

DeflectedFoil deflected_foil(const State& t, const Appendage& f) {
  return {.word = f.word,
          .present = t.logics.*f.present,
          .deflection = t.rconst.*f.deflection,
          .hinge = t.rconst.*f.hinge,
          .type = t.iconst.*f.hinge_type,
          .slot = f.network,
          .io = t.isizes.*f.io,
          .jo = t.isizes.*f.jo,
          .x = f.grid.global.x,
          .y = f.grid.global.y};
}

namespace {

template <std::size_t... k>
std::array<DeflectedFoil, kFoilCount> each_foil(const State& t, std::index_sequence<k...>) {
  return {deflected_foil(t, kFoils[k])...};
}

}  // namespace

std::array<DeflectedFoil, kFoilCount> deflected_foils(const State& t) {
  return each_foil(t, std::make_index_sequence<kFoilCount>{});
}

PlacedHinge placed_hinge(const State& t, const HingeLine& h) {
  const Vec3 a = placed(t, {h.x1, h.y1, h.z1});
  const Vec3 b = placed(t, {h.x2, h.y2, h.z2});
  return {.x1 = a.x, .y1 = a.y, .z1 = a.z, .x2 = b.x, .y2 = b.y, .z2 = b.z};
}

void lowered_end(const State& t, const HingeLine& h, PlacedHinge& p) {
  const Vec3 b = placed(t, {h.x2, h.y2 + 0.1f * t.rconst.xlboat, h.z2});
  p.x2 = b.x, p.y2 = b.y, p.z2 = b.z;
}

}  // namespace solver_input

namespace {

using namespace solver_input;

constexpr float kNoDeflection = 1.0e-6f;  // degrees

bool deflected(const DeflectedFoil& f) { return f.present && std::fabs(f.deflection) > kNoDeflection; }

// One foil's records and its hinge number.
class FoilBlock {
 public:
  FoilBlock(State& t, List& list, const DeflectedFoil& f, int last)
      : t_(t), list_(list), f_(f), n_(netnum(t, f.slot)), last_(last) {}

  // 0, or the hinge number the foil's records carry.
  int write() {
    PlacedHinge p = placed_hinge(t_, f_.hinge);
    lengths(p);
    if (l_ < 0.001f * t_.rconst.xlboat) {
      lowered_end(t_, f_.hinge, p);
      lengths(p);
    }
    if (!(l_ > 0.0f)) {
      writer(t_).fail("the " + std::string(f_.word) + " hinge line has no length at the attitude of the case");
      return 0;
    }
    const float pi = std::acos(-1.0f);
    v_ = ((pi * f_.deflection) / 180.0f * lyz_) / l_;
    const int T = f_.type;
    hinged_ = T - 10 * (T / 10) != 0;
    if (std::abs(T) >= 20 && std::abs(T) <= 22)
      flap(p);
    else
      whole();
    return number_;
  }

 private:
  void lengths(const PlacedHinge& p) {
    const float dz = p.z2 - p.z1, dy = p.y2 - p.y1, dx = p.x2 - p.x1;
    lyz_ = std::sqrt(dz * dz + dy * dy);
    l_ = std::sqrt(lyz_ * lyz_ + dx * dx);
  }

  // A record over panel columns i1..i2 and rows j1..j2 of the port face
  // (port true) or the starboard face, with the share of the panels turned.
  void record(bool port, int i1, int i2, int j1, int j2, float share) {
    list_.panels(n_, i1, i2, j1, j2);
    if (hinged_) {
      if (number_ == 0) number_ = last_ + 1;
      list_.record({I("nvnrm", n_), I("i1", i1), I("i2", i2), I("j1", j1), I("j2", j2),
                    F("vnrm", share == 1.0f ? f_.deflection : share * f_.deflection, 10, 5),
                    I("ihinge", number_, 10)});
      return;
    }
    const float v = share == 1.0f ? v_ : v_ * share;
    list_.record({I("nvnrm", n_), I("i1", i1), I("i2", i2), I("j1", j1), I("j2", j2),
                  F("vnrm", port ? v : 0.0f - v, 10, 5)});
  }

  void whole() {
    const int io = f_.io, jo = f_.jo;
    record(true, 1, io - 1, 1, jo - 1, 1.0f);
    record(false, io, 2 * io - 2, 1, jo - 1, 1.0f);
  }

  // The part aft of the hinge line's trace in the side view, strip by
  // strip; the panel the trace crosses by the share of it aft of the line.
  void flap(const PlacedHinge& p) {
    if (p.y2 == p.y1) {
      writer(t_).fail("the " + std::string(f_.word) +
                      " flap hinge line is level in side view at the attitude of the case; its trace has no slope");
      return;
    }
    const float s = (p.x2 - p.x1) / (p.y2 - p.y1);
    const float c = (p.y2 * p.x1 - p.x2 * p.y1) / (p.y2 - p.y1);
    const auto trace = [&](float y) { return s * y + c; };
    const int io = f_.io, jo = f_.jo;
    const BothFaces x = foil_faces(t_, f_.x, io, jo), y = foil_faces(t_, f_.y, io, jo);
    std::vector<float> xm(static_cast<std::size_t>(io) + 1), ym(xm.size());
    const float hx[2] = {p.x1, p.x2}, hy[2] = {p.y1, p.y2}, hw[2] = {0.0f, 1.0f};
    const shared::Polyline line{hx, hy, hw};
    for (int j = 1; j <= jo - 1; ++j) {
      for (int k = 1; k <= io; ++k) {
        xm[k] = 0.25f * (((x(k, j, 1) + x(k, j + 1, 1)) + x(k, j, 2)) + x(k, j + 1, 2));
        ym[k] = 0.25f * (((y(k, j, 1) + y(k, j + 1, 1)) + y(k, j, 2)) + y(k, j + 1, 2));
      }
      for (int m = 1; m <= io - 1; ++m) {
        if (!(xm[m + 1] > trace(ym[m + 1]))) continue;
        if (xm[m] >= trace(ym[m])) {
          record(true, 1, io - m, j, j, 1.0f);
          record(false, io - 1 + m, 2 * io - 2, j, j, 1.0f);
          break;
        }
        const float sx[2] = {xm[m], xm[m + 1]}, sy[2] = {ym[m], ym[m + 1]};
        const shared::Polyline segment{sx, sy, hw};
        shared::Crossing cross;
        if (shared::lnln(line, segment, cross, 1, 1, 0, 0) != 0) continue;
        const float aft = 1.0f - cross.wbc;
        record(true, io - m, io - m, j, j, aft);
        record(false, io - 1 + m, io - 1 + m, j, j, aft);
      }
    }
  }

  State& t_;
  List& list_;
  const DeflectedFoil& f_;
  int n_;
  int last_;
  float lyz_ = 0, l_ = 0, v_ = 0;
  bool hinged_ = false;
  int number_ = 0;
};

// The foil blocks of a two-sided run; the hinge numbers given.
HingeNumbers tabnrm(State& t, List& list) {
  HingeNumbers numbers{};
  int last = 0;
  const auto foils = deflected_foils(t);
  for (std::size_t f = 0; f < foils.size(); ++f) {
    if (!deflected(foils[f])) continue;
    numbers[f] = FoilBlock(t, list, foils[f], last).write();
    if (numbers[f] > 0) last = numbers[f];
  }
  return numbers;
}

}  // namespace

void setnrm(State& t) {
  List list(writer(t), "setnrm", 16, "nvnrm   i1   i2   j1   j2      vnrm    ihinge");
  HingeNumbers numbers{};
  if (t.iconst.nside == 2) {
    numbers = tabnrm(t, list);
  } else {
    // A one-sided run has no records for a deflection: say so.
    for (const DeflectedFoil& f : deflected_foils(t))
      if (deflected(f))
        t.out.write("(4a,f10.5,a)", t.case_name(), ": warning ... ", f.word, " deflection", f.deflection,
                    " degrees is not modelled in a one-sided run");
  }
  list.end();
  if (std::any_of(numbers.begin(), numbers.end(), [](int n) { return n > 0; })) hinges(t, numbers);
}

}  // namespace tornev
