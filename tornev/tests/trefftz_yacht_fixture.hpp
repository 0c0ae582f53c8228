// The sample yacht's forward rudder, keel and rudder as the wake block
// leaves them, in this process: the pass of a data set builds their grids
// and carries them into wake axes; a straight keel wake baseline and a bulb
// line placed here stand in for the wake baselines.
#pragma once

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "keel_baseline_fixture.hpp"
#include "phases.hpp"
#include "support/deck.hpp"
#include "appendages/transverse_maps/maps.hpp"
#include "appendages/trefftz/trefftz.hpp"
#include "yacht_pass_fixture.hpp"

namespace tornev::test {

struct YachtTrefftz : YachtInProcess {
  float root_depth = 0.0f;  // of the keel wake baseline, at the keel's root

  // The pass of a data set at 6 knots and 10 degrees of heel, its sink and
  // trim fixed, with the keel canted by `cant`.
  explicit YachtTrefftz(const std::string& cant) {
    std::filesystem::create_directory(dir.path() / "cases");
    Deck deck = yacht_deck_here(cant);
    // The forward rudder with as many span stations as the keel: its tip
    // falls among the keel's outer stations, which its own must reach.
    for (std::size_t k = 0; k + 1 < deck.network_lines.size(); ++k)
      if (deck.network_lines[k] == "yacht.frud") deck.network_lines[k + 1] = "frud     0    7    9";
    // The domain's extents in feet, within the hull: the pass's own wake
    // baselines refuse the data set, and the foils stay as its paneling
    // left them for the stand-ins below.
    deck.set(2, 2, "0");
    deck.set(2, 1, "2");  // heeled: both sides
    deck.add_case("run1", {"10.1", "10.0", "0.0", "0.0", "0.0", "0.0", "0.0"});
    start(deck);
    (void)execute(*state);
  }
  State& t() { return *state; }

  // The face means of a foil's grid in wake axes at (i, j).
  shared::Point mean(const Appendage& f, int i, int j) {
    const int jo = t().isizes.*f.jo;
    const shared::Grid a = trefftz::face_grid(t(), f, 1, jo), b = trefftz::face_grid(t(), f, 2, jo);
    return {(a.x(i, j) + b.x(i, j)) * 0.5f, (a.y(i, j) + b.y(i, j)) * 0.5f, (a.z(i, j) + b.z(i, j)) * 0.5f};
  }

  // The stand-ins of the wake baselines: the keel wake baseline straight
  // along x at the depth of the keel's root, split at the hull's stern, in
  // flat water or under a wave elevation e = wave·sin(2πx/L) (its depth
  // below the wave the root's less e); a bulb line straight along x
  // through the keel's tip with a half-depth of 0.3 and its references
  // from the plain maps at its last station; the foils in line as the
  // cants make them.
  [[nodiscard]] Step baselines(float wave = 0.0f) {
    State& s = t();
    ISizes& n = s.isizes;
    const float l = s.rconst.xlboat;
    const float r = root_depth = mean(kKeelFoil, 1, 1).y;
    const int k = 9;
    const float xs = s.reals(ptr::mxhlw.side(1), n.iohl, n.johl)(n.iohl, 1);
    std::vector<float> stations;
    for (int q = 1; q <= k; ++q) stations.push_back(-l + 4.0f * l * static_cast<float>(q - 1) / static_cast<float>(k - 1));
    place_keel_baseline(s, stations, xs, [&](float x) {
      const float e = wave * std::sin(2.0f * std::acos(-1.0f) * x / l);
      return BaselineStation{.y = r, .z = 0.0f, .e = e, .r = r - e};
    });

    const shared::Point tip = mean(kKeelFoil, 1, n.jokl);
    auto b = [&](Pointer p) { return s.reals(p.side(1), n.ibwbmx); };
    n.nbwb = k;
    for (int q = 1; q <= k; ++q)
      b(ptr::mxbwb)(q) = stations[static_cast<std::size_t>(q - 1)], b(ptr::mybwb)(q) = tip.y, b(ptr::mzbwb)(q) = tip.z, b(ptr::mbbwb)(q) = 0.3f;
    const float c = std::acos(-1.0f) * s.rcants.keel.cant / 180.0f;
    float px[2] = {b(ptr::mxbwb)(k), b(ptr::mxbwb)(k)}, py[2] = {tip.y, tip.y + std::cos(c) * 0.3f},
          pz[2] = {tip.z, tip.z + std::sin(c) * 0.3f}, up[2], dn[2];
    s.logics.lbulb = false;
    s.rcants.cantcr = s.rcants.keel.cant;
    const Step placed =
        maps::yppofxy(s, shared::View1<const float>(px, 2), shared::View1<const float>(py, 2),
                      shared::View1<const float>(pz, 2), shared::View1<float>(up, 2), shared::View1<float>(dn, 2), 2);
    s.rwtrln.yppbwb(1) = up[0], s.rwtrln.yppbwb(2) = dn[0], s.rwtrln.yppbwb(3) = up[1], s.rwtrln.yppbwb(4) = dn[1];
    s.rcants.cantcr = 0.0f;
    s.logics.lbulb = s.logics.lbulbi;
    const auto in_line = [&](float d) { return std::abs(d) < 0.01f; };
    s.logics.lfrkl = in_line(s.rcants.keel.cant - s.rcants.frud.cant);
    s.logics.lfrrd = !s.logics.lfrkl && in_line(s.rcants.rudr.cant - s.rcants.frud.cant);
    s.logics.lklrd = in_line(s.rcants.rudr.cant - s.rcants.keel.cant);
    s.logics.lfrklb = s.logics.lfrkl && s.logics.lbulbi;
    s.logics.lklrdb = s.logics.lklrd && s.logics.lbulbi;
    return placed;
  }
};

}  // namespace tornev::test
