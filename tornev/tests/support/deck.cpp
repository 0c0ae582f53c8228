/*
 * Keeps an input deck as strings and turns it into text when asked. The constructor gives the
 * GENERAL cards their defaults, tests then change them through set() or the fields themselves, and
 * network() and add_case() append lines that are formatted at the call. The section methods are
 * const and read this state without changing it, so a deck can be written, altered and written
 * again. text() joins the sections in a fixed order, GENERAL first and DATASET last.
 */
#include "support/deck.hpp"

namespace tornev::test {

// Pads on the left and never cuts: "31" in 5 columns gets three blanks, while a value of w
// characters or more comes back whole. Such a value touches the field before it, and a longer one
// shifts those after it. The size test must come before the subtraction, which is unsigned and
// would wrap.
std::string field(const std::string& v, int w) {
  return v.size() >= static_cast<std::size_t>(w) ? v : std::string(static_cast<std::size_t>(w) - v.size(), ' ') + v;
}

std::string fields(const std::vector<std::string>& v) {
  std::string s;
  for (const std::string& x : v) s += field(x);
  return s;
}

Deck::Deck() {
  // Values stay text, so a test decides how a number is spelled. Each card has as many entries
  // here as general_heading() has names for it; change both together to keep the headings over
  // their values.
  cards[2] = {"1", "0", "0", "0", "0", "0", "0"};
  cards[3] = {"0", "0", "0", "0", "0", "0"};
  cards[4] = {"0", "0", "0", "0"};
  cards[5] = {"0.", "0.", "0.", "1.", "1.", "1.", "10."};
  cards[6] = {"1.", "2.", "1.", "32.174", "1.9905", "1.0e-5", "0."};
  for (int c : {7, 8, 9}) cards[c] = {"0.", "0.", "0.", "0.", "0.", "0.", "0"};
  cards[10] = {"0", "1.", "0", "1.", "0", "1."};
  cards[11] = {"0", "0", "0"};
  cards[12] = {"0", "0", "0", "0", "0"};
  cards[13] = {"0", "0", "0", "0", "0", "0", "0."};
  cards[14] = {"0", "0", "0", "0", "0", "0", "0."};
  cards[15] = {"0", "0", "0", "0", "0", "0"};
  cards[16] = {"0", "1", "0", "0", "0"};  // upwind velocity stencils on a free surface
  cards[17] = {"0", "0", "0.", "0", "0"};
  cards[18] = {"0", "0", "0.", "0", "0", "0.", "0"};
  cards[19] = {"0", "0", "0", "0"};
  cards[20] = {"0.", "0.", "0.", "0.", "0.", "0.", "0."};
  cards[21] = {"0", "0", "0", "0", "0"};
  cards[22] = {"0.", "0.", "0.", "0.", "0.", "0."};
  cards[23] = {"0.", "0.", "0.", "0.", "0.", "0."};
}

// Values count from 1, so value must be at least 1. A card the map lacks throws from at() instead
// of being created. A short card grows with "0" up to the new value: set(11, 5, "2") turns three
// zeros into 0 0 0 0 2, the last two without a name in the heading.
void Deck::set(int card, int value, const std::string& v) {
  auto& c = cards.at(card);
  if (c.size() < static_cast<std::size_t>(value)) c.resize(static_cast<std::size_t>(value), "0");
  c[static_cast<std::size_t>(value - 1)] = v;
}

void Deck::network(const std::string& file, const std::string& type, const std::vector<int>& counts,
                   const std::vector<std::string>& reals, int lift, const std::vector<std::string>& clustering) {
  // The type may have at most 5 characters, since the unsigned difference wraps for a longer one.
  // Type "hull" with lift 0 and counts 31 and 11 gives "hull", a blank, then 0, 31 and 11 ending
  // in columns 10, 15 and 20.
  std::string line = type + std::string(5 - type.size(), ' ') + field(std::to_string(lift), 5);
  for (int n : counts) line += field(std::to_string(n), 5);
  for (const std::string& r : reals) line += field(r);
  network_lines.push_back(file);
  network_lines.push_back(line);
  network_files.emplace_back(file, type);
  // Clustering cards go in as given, directly after the type line they belong to, so the next
  // component must be added after them.
  for (const std::string& c : clustering) network_lines.push_back(c);
}

// Adds two lines a case, which keeps names and attitudes paired. An attitude with fewer than seven
// values gives a shorter card: the default writes the speed alone.
void Deck::add_case(const std::string& line, const std::vector<std::string>& attitude) {
  cases.push_back(line);
  cases.push_back(fields(attitude));
}

std::string general_heading(int card) {
  static const std::map<int, std::vector<std::string>> names = {
      {2, {"nsides", "ifsxlb", "leak", "ivisc", "ibutfs", "iwetrd", "itmode"}},
      {3, {"ikeepg", "ifm", "itec", "icpout", "iwltyp1", "iwltyp2"}},
      {4, {"icpdb1", "icpdb2", "icpscn", "iscn"}},
      {5, {"xcg", "ycg", "zcg", "sref", "cref", "bref", "xlboat"}},
      {6, {"xfwdfs", "xaftfs", "zoutfs", "grav", "density", "viscosity", "disp"}},
      {7, {"x1", "y1", "z1", "x2", "y2", "z2", "ihtyfr"}},
      {8, {"x1", "y1", "z1", "x2", "y2", "z2", "ihtykl"}},
      {9, {"x1", "y1", "z1", "x2", "y2", "z2", "ihtyrd"}},
      {10, {"jumpfr", "fracfr", "jumpkl", "frackl", "jumprd", "fracrd"}},
      {11, {"iedgpts", "iedgcps", "iedgcpv"}},
      {12, {"-", "-", "-", "ird1", "ird2"}},
      {13, {"imth", "icnd", "iprm", "ibsz", "nblk", "itmx", "solres"}},
      {14, {"imth", "icnd", "iprm", "ibsz", "nblk", "itmx", "solres"}},
      {15, {"-", "-", "-", "-", "iwkshd", "iwkjmp"}},
      {16, {"-", "iupvwl", "iradbc", "lup1", "lup2"}},
      {17, {"iupvbc", "ilagbc", "xautowl", "iordst", "iordwl"}},
      {18, {"inrmzero", "inrmfrsq", "cnorm", "iedgzero", "iedgfrsq", "cedge", "inotopp"}},
      {19, {"nonlin", "ityyfs", "itolfs", "nfiltpxx"}},
      {20, {"tolyfs", "dymaxy", "omegay", "wfltfs", "omgfny", "dymfny", "tslpfs"}},
      {21, {"isnktr", "itolst", "-", "icrew", "isailf"}},
      {22, {"tolsnk", "toltrm", "omegas", "omegat", "omgfns", "omgfnt"}},
      {23, {"xcesl", "ycesl", "zcesl", "wcrew", "crewmn", "crewmx"}},
  };
  // These notes come after the last name, so they don't move the names off their columns.
  static const std::map<int, std::string> what = {
      {6, "   extents in boat lengths when ifsxlb = 1"},
      {7, "   forward-rudder hinge line"},
      {8, "   keel hinge line"},
      {9, "   rudder hinge line"},
      {13, "   solution 1"},
      {14, "   solution 2"},
  };
  // A card without a note is normal and adds nothing, but a card outside 2 to 23 makes names.at()
  // throw.
  const auto w = what.find(card);
  return fields(names.at(card)) + (w == what.end() ? "" : w->second);
}

std::string Deck::general_section() const {
  std::string s = "GENERAL\n";
  s += "title of the run\n" + title + "\n";
  for (int c = 2; c <= 23; ++c) {
    s += general_heading(c) + "\n" + fields(cards.at(c)) + "\n";
    // The datum card has no number of its own and must follow card 5 at once, with its own
    // heading.
    if (c == 5 && !datum.empty()) s += fields({"xdatum", "ydatum", "zdatum"}) + "\n" + fields(datum) + "\n";
    // Each path line gets a heading line of its own, so two paths after a card add four lines.
    if (const auto p = card_paths.find(c); p != card_paths.end())
      for (const std::string& line : p->second) s += "path heading\n" + line + "\n";
  }
  s += "sail-force file\n" + sail_file + "\n";
  return s;
}

std::string Deck::network_section() const {
  std::string s = "NETWORK\nnetwork folder\n" + netdir + "\nfile of the network, then its type line\n"
                  "type  lift   ni   nj   then the type's reals; after a negative count two cards of its end spacings\n";
  for (const std::string& l : network_lines) s += l + "\n";
  return s;
}

std::string Deck::weights_section() const {
  std::string s = "WEIGHTS\nimwldsp imwlxcg imwlycg imwlzcg iswldsp iswlxcg iswlycg iswlzcg icrew\n" + weight_options +
                  "\nkey   wght   x   y   z\n";
  for (const std::string& l : weights) s += l + "\n";
  // The closing "none" is written even when there are no records.
  return s + "none\n";
}

std::string Deck::stripping_section() const {
  // With no rows the whole section is left out, keyword included, and not written as an empty
  // list.
  if (stripping.empty()) return "";
  std::string s = "STRIPPING\nkey  jcf  jff  cf  ff  tonc\n";
  for (const std::string& l : stripping) s += l + "\n";
  return s + "none\n";
}

std::string Deck::iteration_section() const {
  if (iteration.empty()) return "";
  std::string s = "ITERATION\nnrep iforce tolyfs omegay tolsnk omegas toltrm omegat\n";
  for (const std::string& l : iteration) s += l + "\n";
  // The rows end with a 0 in the place of nrep, not with "none" as in the other lists.
  return s + "0\n";
}

// The cases have no closing line, unlike the weights, so in text() they run to the end of the
// deck.
std::string Deck::dataset_section() const {
  std::string s = "DATASET\ncase folder\n" + outdir + "\nrestart folder\n" + rstdir + "\n" + case_heading + "\n" +
                  fields({"speed", "heel", "yaw", "dkeel", "drudr", "sink", "trim"}) + "\n";
  for (const std::string& l : cases) s += l + "\n";
  return s;
}

std::string Deck::text() const {
  return general_section() + network_section() + weights_section() + stripping_section() + iteration_section() +
         dataset_section();
}

// Leaves the first value of card 21, isnktr, as it was; the caller chooses it separately.
void sink_trim_search(Deck& d, const std::string& tolsnk, const std::string& toltrm) {
  d.set(21, 2, "1");
  d.set(22, 1, tolsnk);
  d.set(22, 2, toltrm);
  d.set(22, 3, "1.0");
  d.set(22, 4, "1.0");
}

}  // namespace tornev::test
