#include "deck_facts.hpp"

#include <cstdio>
#include <memory>
#include <sstream>

#include "paths.hpp"
#include "floating/deck/deck.hpp"
#include "floating/networks/network_file.hpp"
#include "files.hpp"
#include "phases.hpp"
#include "shared/messages.hpp"

namespace job {

namespace {

// The last lines of tornev's output: its message.
std::string message_of(const std::string& output) {
  std::vector<std::string> lines = lines_of(output);
  while (!lines.empty() && lines.back().find_first_not_of(' ') == std::string::npos) lines.pop_back();
  std::string s;
  for (std::size_t k = lines.size() > 3 ? lines.size() - 3 : 0; k < lines.size(); ++k) {
    const std::size_t first = lines[k].find_first_not_of(' ');
    if (first == std::string::npos) continue;
    if (!s.empty()) s += ' ';
    s.append(lines[k], first);
  }
  return s;
}

// The files the deck reads besides itself: the database network of each
// component it names (the free surface's is made, not read) and the
// sail-force file, each where it is a regular file.
std::vector<fs::path> input_files(tornev::State& t) {
  std::vector<fs::path> files;
  for (tornev::NetType k : {tornev::kHull, tornev::kKeel, tornev::kBulb, tornev::kBase, tornev::kRudr, tornev::kFrud,
                            tornev::kWing}) {
    if (t.charvs.netfil(k).trimmed().empty()) continue;
    const fs::path p = tornev::network_path(t, k);
    if (!p.empty() && size_of(p)) files.push_back(p);
  }
  const fs::path sails(std::string(t.charvs.salfil.trimmed()));
  if (!sails.empty() && size_of(sails)) files.push_back(sails);
  return files;
}

// The deck's lines outside its ITERATION section, which runs from its
// keyword line to the next keyword line of the deck's head.
std::string outside_iteration(const std::string& text) {
  using tornev::deck::Section;
  std::string s;
  bool head = true, inside = false;
  for (const std::string& line : lines_of(text)) {
    const Section k = head ? tornev::deck::keyword(line) : Section::none;
    if (k != Section::none) inside = k == Section::iteration;
    if (k == Section::dataset) head = false;
    if (!inside) s += line + "\n";
  }
  return s;
}

std::string row_text(const tornev::Iterate& it, int k) {
  char s[160];
  std::snprintf(s, sizeof s, "%d %.9g %.9g %.9g %.9g %.9g %.9g", it.iforce(k), it.tolyfs(k), it.omegay(k),
                it.tolsnk(k), it.omegas(k), it.toltrm(k), it.omegat(k));
  return s;
}

}  // namespace

bool DeckFacts::filtered(int k, int iforce) const {
  if (k < 2) return false;
  if (!row_iforce.empty()) iforce = k <= static_cast<int>(row_iforce.size()) ? row_iforce[k - 1] : 0;
  return iforce == 0;
}

bool DeckFacts::rms_test(int k) const {
  if (row_tolyfs.empty()) return tolyfs < 0;
  return k >= 1 && k <= static_cast<int>(row_tolyfs.size()) && row_tolyfs[k - 1] < 0;
}

const DeckCase* DeckFacts::find(const std::string& name) const {
  for (const DeckCase& c : cases)
    if (c.name == name) return &c;
  return nullptr;
}

DeckFacts read_deck(const fs::path& deck, const std::string& shown) {
  const std::optional<std::string> text = read_if_there(deck);
  if (!text) throw Failure{"cannot read the deck " + shown};
  std::istringstream in(*text);
  std::ostringstream said;
  const auto t = std::make_unique<tornev::State>(in, said);
  DeckFacts f;
  try {
    tornev::initpntr(*t);
    tornev::torinp(*t);
    tornev::read_data_sets(*t);
    f.itmode = t->iconst.itmode;
    f.density = t->rconst.density;
    f.sref = t->rconst.sref;
    f.grav = t->rconst.grav;
    f.xlboat = t->rconst.xlboat;
    f.nsides = t->iconst.nsides;
    f.ivisc = t->iconst.ivisc;
    f.surface_iterated = t->logics.lsurf && t->iconst.nonlin >= 1;
    f.tolyfs = t->rconst.tolyfs;
    for (int k = 1; k <= t->iterate.nrows; ++k) {
      f.row_iforce.push_back(t->iterate.iforce(k));
      f.row_tolyfs.push_back(t->iterate.tolyfs(k));
      f.rows.push_back(row_text(t->iterate, k));
    }
    f.outside_rows = digest_of_text(outside_iteration(*text));
    for (const tornev::DataSetLines& d : t->pass.data_sets) {
      if (d.casnam.empty() || f.find(d.casnam) != nullptr) continue;
      t->charvs.casnam.assign(d.casnam);
      // The longest name tornev gives a case file, which it refuses when
      // it does not fit: refused here, before the job makes any folder.
      tornev::case_path(*t, ".g00");
      f.cases.push_back({.name = d.casnam,
                         .fm = t->iconst.ifm != 0 ? fs::path(tornev::case_path(*t, ".fm")) : fs::path(),
                         .path = fs::path(tornev::case_path(*t)),
                         .attitude = {.speed = d.uboat, .heel = d.heel, .yaw = d.alp, .dkeel = d.dkeel,
                                      .drudr = d.drudr}});
    }
    // The case folder: the folder of a case path, with a name that holds
    // no folder of its own.
    f.case_folder = fs::path(tornev::path_of(*t, t->charvs.outdir.view(), "case")).parent_path();
    f.inputs = input_files(*t);
    f.weights = weights_of(*t);
  } catch (const shared::Stop&) {
    t->out.flush();
    throw Failure{"tornev cannot read the deck " + shown + ": " + message_of(said.str())};
  } catch (const shared::InputError& e) {
    throw Failure{"tornev cannot read the deck " + shown + ": " + e.what()};
  }
  return f;
}

}  // namespace job
