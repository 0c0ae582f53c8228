/*
 * Turns a deck file into the DeckFacts the job asks its questions of. read_deck has tornev's
 * reader parse the text, turns the reader's two kinds of exception into a Failure, and copies
 * head, iteration rows, cases, inputs and weights. The queries above it then answer from those
 * copies without going back to the file.
 */
#include "deck_facts.hpp"

#include <cstdio>
#include <sstream>

#include "files.hpp"
#include "shared/messages.hpp"
#include "shared/stop.hpp"
#include "tornev/deck_reading.hpp"

namespace job {

namespace {

// The last lines of tornev's output: its message.
std::string message_of(const std::string& output) {
  std::vector<std::string> lines = lines_of(output);
  while (!lines.empty() && lines.back().find_first_not_of(' ') == std::string::npos) lines.pop_back();
  std::string s;
  // Starts at most three lines from the end: of five lines, at index 2.
  for (std::size_t k = lines.size() > 3 ? lines.size() - 3 : 0; k < lines.size(); ++k) {
    const std::size_t first = lines[k].find_first_not_of(' ');
    if (first == std::string::npos) continue;
    if (!s.empty()) s += ' ';
    s.append(lines[k], first);
  }
  return s;
}

// The files the deck reads besides itself: the database network of each
// component it names and the sail-force file, each where it is a regular
// file.
std::vector<fs::path> input_files(const tornev::reading::Deck& d) {
  std::vector<fs::path> files;
  for (const std::string& network : d.networks) {
    const fs::path p = network;
    if (!p.empty() && size_of(p)) files.push_back(p);
  }
  const fs::path sails(d.sail_forces);
  if (!sails.empty() && size_of(sails)) files.push_back(sails);
  return files;
}

std::string row_text(const tornev::reading::IterationRow& r) {
  char s[160];
  // The longest row, an 11-character integer and six numbers of 16 with their spaces, takes 113
  // characters and fits.
  std::snprintf(s, sizeof s, "%d %.9g %.9g %.9g %.9g %.9g %.9g", r.iforce, r.tolyfs, r.omegay, r.tolsnk, r.omegas,
                r.toltrm, r.omegat);
  return s;
}

}  // namespace

bool DeckFacts::filtered(int k, int iforce) const {
  if (k < 2) return false;
  // Rows, where there are any, override the argument, and a pass beyond the last row counts as 0.
  // With rows 0 and 1, pass 2 is not filtered but pass 3 is.
  if (!row_iforce.empty()) iforce = k <= static_cast<int>(row_iforce.size()) ? row_iforce[k - 1] : 0;
  return iforce == 0;
}

bool DeckFacts::rms_test(int k) const {
  if (row_tolyfs.empty()) return tolyfs < 0;
  // Pass k reads entry k - 1. Unlike in filtered, a pass beyond the last row answers false.
  return k >= 1 && k <= static_cast<int>(row_tolyfs.size()) && row_tolyfs[k - 1] < 0;
}

// The first case of that name, or null. The pointer leads into `cases` and lasts only while that
// vector is unchanged.
const DeckCase* DeckFacts::find(const std::string& name) const {
  for (const DeckCase& c : cases)
    if (c.name == name) return &c;
  return nullptr;
}

DeckFacts read_deck(const fs::path& deck, const std::string& shown) {
  const std::optional<std::string> text = read_if_there(deck);
  if (!text) throw Failure{"cannot read the deck " + shown};
  std::ostringstream said;
  tornev::reading::Deck d;
  try {
    d = tornev::reading::read_deck(*text, said);
  } catch (const shared::Stop&) {
    throw Failure{"tornev cannot read the deck " + shown + ": " + message_of(said.str())};
  } catch (const shared::InputError& e) {
    throw Failure{"tornev cannot read the deck " + shown + ": " + e.what()};
  }
  DeckFacts f;
  // Assigns the Head part of the deck alone; the other fields are filled below.
  static_cast<tornev::reading::Head&>(f) = d;
  // The three lists grow together, so one index means the same row in each.
  for (const tornev::reading::IterationRow& r : d.rows) {
    f.row_iforce.push_back(r.iforce);
    f.row_tolyfs.push_back(r.tolyfs);
    f.rows.push_back(row_text(r));
  }
  f.outside_rows = digest_of_text(d.outside_iteration);
  for (const tornev::reading::Case& c : d.cases)
    f.cases.push_back({.name = c.name,
                       .fm = fs::path(c.fm),
                       .path = fs::path(c.path),
                       .attitude = {.speed = c.speed, .heel = c.heel, .yaw = c.yaw, .dkeel = c.dkeel,
                                    .drudr = c.drudr}});
  // The case folder: the folder of a case path, with a name that holds
  // no folder of its own.
  f.case_folder = fs::path(d.case_in_folder).parent_path();
  f.inputs = input_files(d);
  f.weights = weights_of(d.weights);
  return f;
}

}  // namespace job
