#include "support/yacht_deck.hpp"

#include <sstream>
#include <utility>

#include "shared/records.hpp"

namespace tornev::test {

namespace {

// A value in the first ten columns of its format.
std::string f(const char* format, double v) { return shared::fmt(format, static_cast<float>(v)).substr(0, 10); }

std::string trimmed(const std::string& s) { return s.substr(s.find_first_not_of(' ')); }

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

YachtRun bundled_yacht_run() {
  YachtRun r;
  r.tolyfs = "0.0001";
  r.hull_i = 37, r.hull_j = 13;
  r.surf_i = 37, r.surf_j = 11;
  r.keel = {31, 17};
  r.omegay = "0.6", r.omegast = "1.1";
  return r;
}

Deck yacht_iterated_deck(const boats::Yacht& y, const YachtRun& run) {
  Deck deck = yacht_surface_deck(y, "nets");
  // An angle as the title words it: "20." as 20.
  const auto angle = [](std::string a) { return a.ends_with('.') ? a.substr(0, a.size() - 1) : a; };
  deck.title = "the sample yacht at Froude number " + run.froude + ", heeled " + angle(run.heel) + " degrees, at " +
               angle(run.yaw) + " degrees of yaw and " + angle(run.drudr) + " of rudder";
  deck.set(2, 4, "-1");   // viscous strip loads, by the preprocessor
  deck.set(2, 7, "2");    // iteration mode 2: the loop of the job script
  deck.cards[3] = {"0", "3", "1", "1", "0", "0"};
  deck.set(13, 1, "3");   // both systems solved directly, the faster at these sizes
  deck.set(14, 1, "3");
  deck.cards[19] = {"1", "1", "1", "1"};
  deck.cards[20] = {run.tolyfs, "0.01", run.omegay, "0.5", "0.", "0.", "0."};
  deck.cards[21] = {"1", "1", "0", "0", "0"};
  deck.cards[22] = {run.tolsnk, run.toltrm, run.omegast, run.omegast, "0.", "0."};
  deck.network_lines.clear();
  deck.network_files.clear();
  deck.network("yacht.hull", "hull", {run.hull_i, run.hull_j});
  deck.network("yacht.keel", "keel", {run.keel[0], run.keel[1]}, {"1.0", "0.0", "0.0", "0.0"});
  deck.network("yacht.bulb", "bulb", {9, 13, 9, 5, 5});
  deck.network("yacht.wing", "wing", {run.wing[0], run.wing[1]});
  deck.network("yacht.rudr", "rudr", {run.rudr[0], run.rudr[1]});
  deck.network("yacht.frud", "frud", {run.frud[0], run.frud[1]});
  deck.network("yacht.surf", "surf", {run.surf_i, run.surf_j});
  // The hull on the turbulent friction line (law 4) with form factor 1, the
  // foils laminar up to Re 5e5 (law 3) with a form factor of their
  // thickness ratio (law 2: 12 %, the wing 10 %), the bulb turbulent (law 2)
  // with the form factor of a body (law 4).
  deck.stripping = {"hull 4 0 0. 1. 0.",   "keel 3 2 0. 0. 0.12", "bulb 2 4 0. 0. 0.",   "rudr 3 2 0. 0. 0.12",
                    "frud 3 2 0. 0. 0.12", "wing 3 2 0. 0. 0.10"};
  deck.iteration = {std::to_string(run.passes) + " 0 " + run.tolyfs + " " + run.omegay + " " + run.tolsnk + " " +
                    run.omegast + " " + run.toltrm + " " + run.omegast};
  deck.case_heading = "cases: speed = Froude number x sqrt(grav x xlboat) = " + run.froude + " x sqrt(32.174 x " +
                      trimmed(f("(f10.3)", y.data.xlboat)) + ") = " + run.speed + " ft/s";
  deck.add_case(run.name, {run.speed, run.heel, run.yaw, "0.", run.drudr, "0.", "0."});
  return deck;
}

}  // namespace tornev::test
