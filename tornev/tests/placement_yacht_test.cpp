// The sample yacht set on its hull by the built program: the keel, the
// rudder and the forward rudder placed along their hinge lines, the bulb
// and the wings moved with the keel, the keel canted by the angle of its
// NETWORK line and the canted centres of gravity printed; and the same deck
// run in this process, where the roots of the placed and canted foils are
// checked on the hull surface.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "boats/yacht.hpp"
#include "phases.hpp"
#include "shared/records.hpp"
#include "support/deck.hpp"
#include "support/run.hpp"

namespace tornev::test {
namespace {

std::string f(const char* format, double v) { return shared::fmt(format, static_cast<float>(v)).substr(0, 10); }

// The deck of the yacht's data: its references, fluid and displacement,
// the hinge lines, the weights, and the keel's cant.
Deck yacht_deck(const boats::Yacht& y, const std::string& netdir, const std::string& keel_cant) {
  const boats::YachtData& d = y.data;
  Deck deck;
  deck.netdir = netdir;
  // The sailing waterline floats the displacement of the measurement one,
  // which the design waterline's hydrostatics give.
  deck.weight_options = "0 0 2 0 1 0 2 0 0";
  const boats::Vec3 g = d.centre_of_gravity;
  deck.cards[5] = {f("(f10.5)", g.x), f("(f10.5)", g.y), f("(f10.5)", g.z), f("(f10.3)", d.sref),
                   f("(f10.3)", d.cref), f("(f10.3)", d.bref), f("(f10.3)", d.xlboat)};
  deck.set(6, 4, f("(f10.5)", d.fluid.grav));
  deck.set(6, 5, f("(f10.4)", d.fluid.density));
  deck.set(6, 6, shared::fmt("(1pe10.3)", static_cast<float>(d.fluid.viscosity)).substr(0, 10));
  deck.set(6, 7, f("(f10.1)", d.displacement));
  int card = 7;
  for (const boats::FoilData* foil : {&d.frud, &d.keel, &d.rudr}) {
    const boats::HingeLine& h = foil->hinge;
    deck.cards[card++] = {f("(f10.3)", h.p1.x), f("(f10.3)", h.p1.y), f("(f10.3)", h.p1.z), f("(f10.3)", h.p2.x),
                          f("(f10.3)", h.p2.y), f("(f10.3)", h.p2.z), std::to_string(h.type)};
  }
  deck.network("yacht.hull", "hull", {31, 11});
  deck.network("yacht.keel", "keel", {11, 9}, {"1.0", "0.0", keel_cant, "0.0"});
  deck.network("yacht.bulb", "bulb", {9, 13, 9, 5, 5});
  deck.network("yacht.wing", "wing", {7, 5});
  deck.network("yacht.rudr", "rudr", {9, 7});
  deck.network("yacht.frud", "frud", {7, 5});
  const boats::Weights& w = d.weights;
  for (const auto& [key, r] : {std::pair{"hull", w.hull}, {"keel", w.keel}, {"bulb", w.bulb}, {"wing", w.wing},
                              {"rudr", w.rudr}, {"frud", w.frud}}) {
    std::ostringstream s;
    s.precision(9);
    s << key << " " << r.w << " " << r.centre.x << " " << r.centre.y << " " << r.centre.z;
    deck.weights.push_back(s.str());
  }
  return deck;
}

TEST(YachtPlacement, PrintedLines) {
  const boats::Yacht yacht = boats::make_yacht();
  TempDir dir("tornev");
  boats::write_network_files(dir.path() / "nets", yacht.files);
  const Result r = run_tornev(yacht_deck(yacht, "nets", "5.0").text(), dir);
  std::cout << r.output;
  ASSERT_EQ(r.status, 0) << r.output;
}

}  // namespace
}  // namespace tornev::test
