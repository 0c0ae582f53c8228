// The deck read for the outer loop's job (tornev/include/tornev/deck_reading.hpp):
// tornev's own reader run on the deck's head and its data sets, and what
// the job needs of the state it leaves.
#include "tornev/deck_reading.hpp"

#include <memory>
#include <sstream>

#include "floating/deck/deck.hpp"
#include "floating/networks/network_file.hpp"
#include "paths.hpp"
#include "phases.hpp"
#include "shared/stop.hpp"

namespace tornev::reading {

namespace {

// The deck's lines outside its ITERATION section, each with its line end
// (a last line without its own counts).
std::string outside_iteration(std::string_view text) {
  std::string s;
  bool head = true, inside = false;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(at, end - at);
    at = end + 1;
    const deck::Section k = head ? deck::keyword(line) : deck::Section::none;
    if (k != deck::Section::none) inside = k == deck::Section::iteration;
    if (k == deck::Section::dataset) head = false;
    if (!inside) (s += line) += '\n';
  }
  return s;
}

Weight weight_of(const tornev::Weight& w) { return {.weight = w.wght, .x = w.xwght, .y = w.ywght, .z = w.zwght}; }

Weights weights_of(const State& t) {
  const IWght& o = t.iwght;
  const RWght& r = t.rwght;
  const Logics& l = t.logics;
  return {.mwl = {o.imwldsp, o.imwlxcg, o.imwlycg, o.imwlzcg},
          .swl = {o.iswldsp, o.iswlxcg, o.iswlycg, o.iswlzcg},
          .present = {l.lhull, l.lkeel, l.lbulb, l.lwing, l.lrudr, l.lfrud},
          .components = {weight_of(r.hull), weight_of(r.keel), weight_of(r.bulb), weight_of(r.wing), weight_of(r.rudr),
                         weight_of(r.frud)},
          .mwlt = weight_of(r.mwlt),
          .crew = {.weight = r.wcrew, .x = r.xcrew, .y = r.ycrew, .z = r.zcrew},
          .sail = weight_of(r.sail),
          .ball = weight_of(r.ball),
          .othr = weight_of(r.othr),
          .swlt = weight_of(r.swlt),
          .ycg = t.rconst.ycg,
          .disp = t.rconst.disp};
}

// The deck's head and rows as the reader left them.
void head_of(const State& t, Deck& d) {
  d.itmode = t.iconst.itmode;
  d.density = t.rconst.density;
  d.sref = t.rconst.sref;
  d.grav = t.rconst.grav;
  d.xlboat = t.rconst.xlboat;
  d.nsides = t.iconst.nsides;
  d.ivisc = t.iconst.ivisc;
  d.surface_iterated = t.logics.lsurf && t.iconst.nonlin >= 1;
  d.tolyfs = t.rconst.tolyfs;
  const Iterate& it = t.iterate;
  for (int k = 1; k <= it.nrows; ++k)
    d.rows.push_back({.iforce = it.iforce(k), .tolyfs = it.tolyfs(k), .omegay = it.omegay(k), .tolsnk = it.tolsnk(k),
                      .omegas = it.omegas(k), .toltrm = it.toltrm(k), .omegat = it.omegat(k)});
}

// Each case once, with its paths.
void cases_of(State& t, Deck& d) {
  for (const DataSetLines& s : t.pass.data_sets) {
    if (s.casnam.empty()) continue;
    bool seen = false;
    for (const Case& c : d.cases) seen = seen || c.name == s.casnam;
    if (seen) continue;
    t.charvs.casnam.assign(s.casnam);
    // The longest name tornev gives a case file, which it refuses when it
    // does not fit: refused here, before the job makes any folder.
    case_path(t, ".g00");
    d.cases.push_back({.name = s.casnam,
                       .fm = t.iconst.ifm != 0 ? case_path(t, ".fm") : std::string(),
                       .path = case_path(t),
                       .speed = s.uboat,
                       .heel = s.heel,
                       .yaw = s.alp,
                       .dkeel = s.dkeel,
                       .drudr = s.drudr});
  }
}

}  // namespace

Deck read_deck(std::string_view text, std::ostream& printed) {
  std::istringstream in{std::string(text)};
  const auto t = std::make_unique<State>(in, printed);
  Deck d;
  try {
    initpntr(*t);
    torinp(*t);
    read_data_sets(*t);
    head_of(*t, d);
    d.outside_iteration = outside_iteration(text);
    cases_of(*t, d);
    d.case_in_folder = path_of(*t, t->charvs.outdir.view(), "case");
    for (NetType k : {kHull, kKeel, kBulb, kBase, kRudr, kFrud, kWing})
      if (!t->charvs.netfil(k).trimmed().empty()) d.networks.push_back(network_path(*t, k));
    d.sail_forces = std::string(t->charvs.salfil.trimmed());
    d.weights = weights_of(*t);
  } catch (const shared::Stop&) {
    t->out.flush();
    throw;
  }
  return d;
}

}  // namespace tornev::reading
