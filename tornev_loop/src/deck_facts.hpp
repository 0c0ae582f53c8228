// What the job needs to know of its deck, read by tornev's own deck reader,
// so that the job and tornev agree on it: the iteration mode, the cases in
// the deck's order with the path of each case's forces-and-moments file
// and its attitude card as tornev took it, the case folder, the files the
// deck reads (networks, sail forces), the ITERATION table's force flags,
// which decide whether a pass takes only the cases of the case list before
// it, and the weights the waterlines and the cases float at.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tornev/deck_reading.hpp"
#include "weights.hpp"

namespace job {

namespace fs = std::filesystem;

// A case's attitude card as tornev read it: the speed in the deck's length
// unit a second, the angles in degrees.
struct Attitude {
  float speed = 0, heel = 0, yaw = 0, dkeel = 0, drudr = 0;
};

struct DeckCase {
  std::string name;
  fs::path fm;    // its forces-and-moments file; empty when the deck keeps none
  fs::path path;  // the case folder joined to the case name: the case files are path.xNN
  Attitude attitude;  // of the case's first data set
};

// The deck's head as tornev read it, and what the job makes of the rest.
struct DeckFacts : tornev::reading::Head {
  std::vector<DeckCase> cases;  // each name once
  fs::path case_folder;         // the DATASET section's, as tornev expands it; empty: the deck's folder
  std::vector<fs::path> inputs;  // the network files and the sail-force file that the deck reads
  std::vector<int> row_iforce;  // the force flag of ITERATION rows 1, 2, ...
  std::vector<float> row_tolyfs;  // the surface tolerance of ITERATION rows 1, 2, ...
  // Each ITERATION row as tornev expands the section's lines (a line of
  // repeat count n makes n rows): "iforce tolyfs omegay tolsnk omegas
  // toltrm omegat", the values to their last digit; and the digest of
  // the deck's lines outside the section (from its keyword line to the
  // next keyword line), what the deck says besides its rows.
  std::vector<std::string> rows;
  std::string outside_rows;
  DeckWeights weights;            // what the waterlines and the cases float at

  // Whether tornev's pass k (its force flag from IFORCE unless the deck
  // has ITERATION rows) takes only the cases of pass k - 1's case list.
  bool filtered(int k, int iforce) const;
  const DeckCase* find(const std::string& name) const;
  // Whether pass k tests the surface on its rms change (a negative
  // tolerance, of its ITERATION row or else of card 20) and not on its
  // largest (rows past the table hold zeros).
  bool rms_test(int k) const;
};

// The deck read as tornev reads it, in the current folder and environment
// (QSUB_WORKDIR and HOME expand its paths); a deck tornev would refuse
// throws a Failure with tornev's message.
DeckFacts read_deck(const fs::path& deck, const std::string& shown);

}  // namespace job
