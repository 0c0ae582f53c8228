// The sample yacht set on its hull by the built program: the keel, the
// rudder and the forward rudder placed along their hinge lines, the bulb
// and the wings moved with the keel, the keel canted by the angle of its
// NETWORK line and the canted centres of gravity printed; and the same deck
// run in this process, where the roots of the placed and canted foils are
// checked on the hull surface; a keel that misses the hull stops the run;
// and the pass's state floated by the attitude placement at trial
// attitudes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "boats/yacht.hpp"
#include "phases.hpp"
#include "shared/records.hpp"
#include "support/deck.hpp"
#include "support/yacht_deck.hpp"
#include "placement_fixture.hpp"
#include "support/run.hpp"
#include "support/yacht_deck.hpp"

namespace tornev::test {
namespace {

TEST(YachtPlacement, TheBuiltProgramSetsCantsAndMovesTheCentresAsThePassInThisProcess) {
  const boats::Yacht yacht = boats::make_yacht();
  TempDir dir("tornev");
  boats::write_network_files(dir.path() / "nets", yacht.files);
  const Deck deck = yacht_deck(yacht, (dir.path() / "nets").string(), "5.0");
  const boats::YachtData& d = yacht.data;
  const Result r = run_tornev(deck.text(), dir);
  ASSERT_EQ(r.status, 0) << r.output;

  // The same pass in this process, its tables and arrays at hand.
  std::istringstream in(deck.text());
  std::ostringstream out;
  auto state = std::make_unique<State>(in, out);
  State& t = *state;
  ASSERT_EQ(execute(t), 0) << out.str();
  EXPECT_EQ(mask_times(out.str()), mask_times(r.output));

  auto value = [](const std::string& text, float v) { return shared::fmt("(a,f12.7)", text, v).substr(0, text.size() + 12); };
  std::vector<std::string> wanted;
  for (const auto& [name, rec] : {std::pair{"frud", &t.rcants.frud}, {"keel", &t.rcants.keel}, {"rudr", &t.rcants.rudr}}) {
    wanted.push_back(value(std::string("setapp: final ") + name + " dalp=", rec->dalp));
    wanted.push_back(value(std::string("setapp: final ") + name + " dzee=", rec->dzee));
    if (std::string(name) == "keel") {
      wanted.insert(wanted.end(), {"setapp: moving bulb along with keel", "", "setapp: moving wing along with keel"});
    }
  }
  wanted.insert(wanted.end(), {"canter: frud cant angle =    0.0000000", "canter: keel cant angle =    5.0000000",
                               "canter: bulb cant angle =    5.0000000", "canter: wing cant angle =    5.0000000",
                               "canter: rudr cant angle =    0.0000000",
                               "canted centers of gravity           xcg          ycg          zcg"});
  const RWght& w = t.rwght;
  for (const auto& [label, rec] : {std::pair{"          dwl", &w.dwlchr}, {"          mwl", &w.mwlchr},
                                   {"          swl", &w.swlchr}})
    wanted.push_back(shared::fmt("(a,1p3e13.5)", std::string(label) + std::string(13, ' '), rec->xcgcan, rec->ycgcan,
                                 rec->zcgcan)
                         .substr(0, 65));
  EXPECT_EQ(in_order(lines_of(r.output), wanted), "") << r.output;
  EXPECT_EQ(t.rcants.keel.dalp, 0.0f);
  EXPECT_EQ(t.rcants.frud.dzee, 0.0f);

  // Every root on the hull surface, after the cant too.
  const float xlboat = t.rconst.xlboat;
  for (const Appendage* f : {&kFrudFoil, &kKeelFoil, &kRudrFoil})
    for (int i = 1; i <= t.isizes.*f->ii; ++i) EXPECT_LT(off_hull(t, *f, i), 1e-5f * xlboat) << f->word << " " << i;

  // Each centre of gravity moved by the turned keel, bulb and wing weights
  // over its displacement; the sailing waterline's is the boat's.
  const FoilPlacement& k = t.rcants.keel;
  const double cx = k.xte - k.xle, cy = k.yte - k.yle, cz = k.zte - k.zle, cl = std::sqrt(cx * cx + cy * cy + cz * cz);
  double mx = 0, my = 0, mz = 0;
  for (const Weight* g : {&w.keel, &w.bulb, &w.wing}) {
    // A turn by 5 degrees about the unit c through the leading edge.
    const double th = 5.0 * std::acos(-1.0) / 180.0, c = std::cos(th), s = std::sin(th);
    const double ux = cx / cl, uy = cy / cl, uz = cz / cl;
    const double vx = g->xwght - k.xle, vy = g->ywght - k.yle, vz = g->zwght - k.zle;
    const double kd = ux * vx + uy * vy + uz * vz;
    const double px = vx * c + (uy * vz - uz * vy) * s + ux * kd * (1 - c);
    const double py = vy * c + (uz * vx - ux * vz) * s + uy * kd * (1 - c);
    const double pz = vz * c + (ux * vy - uy * vx) * s + uz * kd * (1 - c);
    mx += g->wght * (px - vx), my += g->wght * (py - vy), mz += g->wght * (pz - vz);
  }
  for (const WaterlineRecord* rec : {&w.dwlchr, &w.mwlchr, &w.swlchr}) {
    const double q = rec->disp > 0.0f ? 1.0 / rec->disp : 0.0;
    EXPECT_NEAR(rec->xcgcan, rec->xcg + mx * q, 2e-5);
    EXPECT_NEAR(rec->ycgcan, rec->ycg + my * q, 2e-5);
    EXPECT_NEAR(rec->zcgcan, rec->zcg + mz * q, 2e-5);
  }
  EXPECT_NEAR(w.swlchr.disp, d.displacement, 0.1);
  EXPECT_GT(w.swlchr.zcgcan, 0.05f);  // the bulb swung to starboard takes the centre with it
}

TEST(YachtPlacement, AKeelWhoseSpanwiseLinesMissTheHullStopsTheBuiltProgram) {
  boats::Yacht yacht = boats::make_yacht();
  // The keel a boat length below where it belongs, its bulb and wings on
  // its tip: no line of it meets the hull, even on the extension past its
  // root.
  for (auto& file : yacht.files)
    if (file.name == "yacht.keel" || file.name == "yacht.bulb" || file.name == "yacht.wing")
      for (int j = 1; j <= file.network.jmax(); ++j)
        for (int i = 1; i <= file.network.imax(); ++i) file.network.y(i, j) += static_cast<float>(yacht.data.xlboat);
  TempDir dir("tornev");
  boats::write_network_files(dir.path() / "nets", yacht.files);
  const Result r = run_tornev(yacht_deck(yacht, (dir.path() / "nets").string(), "5.0").text(), dir);
  EXPECT_NE(r.status, 0);
  const std::vector<std::string> wanted = {"setapp: final frud dzee=", "", " error in trimfl:",
                                           " no hull intersection on the spanwise line of keel station    1"};
  std::vector<std::string> lines = lines_of(r.output);
  for (std::string& l : lines)
    if (l.rfind("setapp: final frud dzee=", 0) == 0) l.resize(24);
  EXPECT_EQ(in_order(lines, wanted), "") << r.output;
  // Nothing after the failed placement: no keel result, no waterline, no cant.
  for (const char* after : {"setapp: final keel", "setapp: moving bulb", "canter:", "canted centers of gravity"})
    EXPECT_EQ(r.output.find(after), std::string::npos) << after << "\n" << r.output;
}

// After the pass, the attitude placement floats the yacht's hull at trial
// attitudes about its centre of gravity: the floating converges without a
// complaint, each side's final waterline runs over the hull from the bow
// to the stern, and the two sides meet at both ends.
TEST(YachtPlacement, TheAttitudePlacementFloatsTheHullAtTrialAttitudes) {
  const boats::Yacht yacht = boats::make_yacht();
  TempDir dir("tornev");
  boats::write_network_files(dir.path() / "nets", yacht.files);
  const Deck deck = yacht_deck(yacht, (dir.path() / "nets").string(), "0.0");
  std::istringstream in(deck.text());
  std::ostringstream out;
  auto state = std::make_unique<State>(in, out);
  State& t = *state;
  ASSERT_EQ(execute(t), 0) << out.str();
  const int iohl = t.isizes.iohl, idcuts = t.isizes.idcuts;
  const struct {
    float heel, trim, sink;
  } attitudes[] = {{0.0f, 0.0f, 0.0f}, {20.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.05f}};
  for (const auto& a : attitudes) {
    t.rconst.heel = a.heel, t.rconst.trim = a.trim, t.rconst.sink = a.sink;
    const std::size_t before = out.str().size();
    ASSERT_EQ(cutnet(t, "trial").hull, Step::done) << out.str().substr(before);
    for (const std::string& l : lines_of(out.str().substr(before))) {
      EXPECT_EQ(l.find("error"), std::string::npos) << l;
      EXPECT_EQ(l.find("warning"), std::string::npos) << l;
    }
    EXPECT_EQ(t.iconst.iside, 3);
    const shared::View2<float> x = t.reals(ptr::mxiwl.side(1), idcuts, 2), y = t.reals(ptr::myiwl.side(1), idcuts, 2),
                 z = t.reals(ptr::mziwl.side(1), idcuts, 2), s = t.reals(ptr::msiwl.side(1), idcuts, 2);
    const shared::View2<float> xwl = t.reals(ptr::mxwl.side(1), iohl, 2), zwl = t.reals(ptr::mzwl.side(1), iohl, 2);
    const int n1 = t.isizes.ncuts(1), n2 = t.isizes.ncuts(2);
    for (int side = 1; side <= 2; ++side) {
      const int n = t.isizes.ncuts(side);
      ASSERT_GE(n, iohl - 1) << a.heel << " " << side;
      EXPECT_EQ(x(1, side), xwl(1, side));
      EXPECT_EQ(z(n, side), zwl(iohl, side));
      EXPECT_EQ(s(n, side), 1.0f);
      for (int k = 2; k <= n; ++k) EXPECT_GE(s(k, side), s(k - 1, side)) << a.heel << " " << side << " " << k;
    }
    const float tol = 1e-5f * t.rconst.xlboat;
    EXPECT_LT(std::hypot(x(1, 1) - x(1, 2), y(1, 1) - y(1, 2), z(1, 1) - z(1, 2)), tol) << a.heel;
    EXPECT_LT(std::hypot(x(n1, 1) - x(n2, 2), y(n1, 1) - y(n2, 2), z(n1, 1) - z(n2, 2)), tol) << a.heel;
    // Port and starboard lie apart wherever the hull has beam.
    EXPECT_GT(zwl(iohl / 2, 2) - zwl(iohl / 2, 1), 0.5f) << a.heel;
  }
}

}  // namespace
}  // namespace tornev::test
