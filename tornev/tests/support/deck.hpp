// An input deck built from its keyword sections, for tests: the GENERAL
// cards with plain defaults (one side, no free surface, the sink and trim
// fixed, iteration mode 0, upwind velocity stencils on a free surface that
// a test adds), a NETWORK section of any component lines,
// WEIGHTS that float on the given totals, STRIPPING and ITERATION rows,
// and the DATASET head with its cases. text() writes the deck in the
// layout the reader takes; the section texts serve tests that put them in
// another order.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tornev::test {

// A field right-justified in w columns.
std::string field(const std::string& v, int w = 10);
// Fields right-justified in 10 columns each.
std::string fields(const std::vector<std::string>& v);

struct Deck {
  // GENERAL: card n holds the fields of its values (cards 2 to 23), each
  // right-justified in 10 columns. set(n, k, v) changes value k of card n.
  std::string title = "test deck";
  std::map<int, std::vector<std::string>> cards;
  std::vector<std::string> datum;       // card 5a, written when not empty
  std::map<int, std::vector<std::string>> card_paths;  // the path lines after card 12, 13 or 14
  std::string sail_file = "none";

  // NETWORK: the folder and the lines after it (file-name and type lines,
  // clustering cards).
  std::string netdir = "nets";
  std::vector<std::string> network_lines;
  // The file name and type of each component line, in the order given.
  std::vector<std::pair<std::string, std::string>> network_files;

  // WEIGHTS: the option line and the record lines ("none" is added).
  std::string weight_options = "0 0 2 0 2 0 2 0 0";
  std::vector<std::string> weights = {"mwlt 100. 1.0 0.5 0.0", "swlt 120. 1.0 0.4 0.0"};

  std::vector<std::string> stripping;   // record lines; the section is written when not empty
  std::vector<std::string> iteration;   // row lines; the section is written when not empty

  std::string outdir = "cases";
  std::string rstdir = "none";
  // The first of the two heading lines before the cases; the second names
  // the values of the attitude cards.
  std::string case_heading = "cases: a case line (name, restart name) and its attitude card each";
  std::vector<std::string> cases;       // case lines and attitude cards, as they stand

  Deck();
  void set(int card, int value, const std::string& v);
  // A component: its file-name line and its type line of the type's format
  // (counts in five columns after the type and the span-load flag, reals
  // in ten), then any clustering cards.
  void network(const std::string& file, const std::string& type, const std::vector<int>& counts,
               const std::vector<std::string>& reals = {}, int lift = 0,
               const std::vector<std::string>& clustering = {});
  // A case line and its attitude card of seven values.
  void add_case(const std::string& line, const std::vector<std::string>& attitude = {"2.0"});

  std::string general_section() const;
  std::string network_section() const;
  std::string weights_section() const;
  std::string stripping_section() const;
  std::string iteration_section() const;
  std::string dataset_section() const;
  std::string text() const;
};

// The heading line of GENERAL card n (2 to 23): the names of its values,
// right-justified over them in 10 columns each, as a user's deck heads
// its cards.
std::string general_heading(int card);

// The sink-and-trim search of the deck: tolerances of sink (a fraction of
// the boat length) and trim (degrees), and the final step unrelaxed.
void sink_trim_search(Deck& d, const std::string& tolsnk, const std::string& toltrm);

}  // namespace tornev::test
