#include "support/yacht_deck.hpp"

#include <sstream>
#include <utility>

#include "shared/records.hpp"

namespace tornev::test {

namespace {

// A value in the first ten columns of its format.
std::string f(const char* format, double v) { return shared::fmt(format, static_cast<float>(v)).substr(0, 10); }

}  // namespace

Deck yacht_deck(const boats::Yacht& y, const std::string& netdir, const std::string& keel_cant) {
  const boats::YachtData& d = y.data;
  Deck deck;
  deck.netdir = netdir;
  const boats::Vec3 g = d.centre_of_gravity;
  deck.cards[5] = {f("(f10.5)", g.x), f("(f10.5)", g.y), f("(f10.5)", g.z), f("(f10.3)", d.sref),
                   f("(f10.3)", d.cref), f("(f10.3)", d.bref), f("(f10.3)", d.xlboat)};
  // The domain's extents (card 6: 1, 2 and 1) in boat lengths: without a
  // free surface they bound the keel wake baseline, beyond the hull's ends.
  deck.set(2, 2, "1");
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
  // Nine span stations: with five the forward rudder's tip lies beyond the
  // keel station it must follow in the Trefftz plane, and the case is refused.
  deck.network("yacht.frud", "frud", {7, 9});
  // The weights, and the boat's total for both waterlines that take one.
  const boats::Weights& w = d.weights;
  deck.weight_options = "0 0 2 0 2 2 2 2 0";
  deck.weights.clear();
  const boats::Weight boat{d.displacement, d.centre_of_gravity};
  for (const auto& [key, r] : {std::pair{"hull", w.hull}, {"keel", w.keel}, {"bulb", w.bulb}, {"wing", w.wing},
                              {"rudr", w.rudr}, {"frud", w.frud}, {"mwlt", boat}, {"swlt", boat}}) {
    std::ostringstream s;
    s.precision(9);
    s << key << " " << r.w << " " << r.centre.x << " " << r.centre.y << " " << r.centre.z;
    deck.weights.push_back(s.str());
  }
  return deck;
}

Deck yacht_surface_deck(const boats::Yacht& y, const std::string& netdir, const std::string& keel_cant) {
  Deck deck = yacht_deck(y, netdir, keel_cant);
  deck.set(2, 1, "2");
  deck.set(2, 2, "1");
  deck.set(6, 1, "1.0");
  deck.set(6, 2, "1.5");
  deck.set(6, 3, "0.8");
  deck.network("yacht.surf", "surf", {31, 9});
  return deck;
}

}  // namespace tornev::test
