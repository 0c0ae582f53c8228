// A deck read by tornev's own deck reader for the job program of the outer
// loop (tornev_loop/src/deck_facts.cpp), so that the job and tornev agree
// on it, and what of it the job needs: the deck's head as tornev took it,
// its cases with the paths of their files, the files it reads and its
// weights. This is the one header of tornev that another program
// includes; tornev implements it over its reader
// (tornev/src/floating/deck/deck_reading.cpp).
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tornev::reading {

// A WEIGHTS record, or the crew's weight and position: the weight and the
// centre it acts at.
struct Weight {
  float weight = 0, x = 0, y = 0, z = 0;
};

// The deck's WEIGHTS section and the values of GENERAL cards 5 and 6 the
// waterlines take with it.
struct Weights {
  // The options of the measurement and of the sailing waterline: of the
  // weight, then of its centre's x, y and z (imwldsp ... imwlzcg, iswldsp
  // ... iswlzcg).
  int mwl[4]{}, swl[4]{};
  // The components in the order hull, keel, bulb, wing, rudr, frud: whether
  // the deck has each, and its record.
  bool present[6]{};
  Weight components[6];
  Weight mwlt, crew, sail, ball, othr, swlt;
  float ycg = 0;   // GENERAL card 5's centre of gravity y
  float disp = 0;  // GENERAL card 6's weight
};

// A row of the ITERATION table as tornev expands the section's lines (a
// line of repeat count n makes n rows).
struct IterationRow {
  int iforce = 0;
  float tolyfs = 0, omegay = 0, tolsnk = 0, omegas = 0, toltrm = 0, omegat = 0;
};

// A case of the deck, with its first data set's attitude card: the speed
// in the deck's length unit a second, the angles in degrees.
struct Case {
  std::string name;
  std::string fm;    // its forces-and-moments file; empty when the deck keeps none
  std::string path;  // the case folder joined to the case name: the case files are path.xNN
  float speed = 0, heel = 0, yaw = 0, dkeel = 0, drudr = 0;
};

// The values of the deck's GENERAL section the job reads.
struct Head {
  int itmode = 0;
  float density = 0, sref = 0, grav = 0;  // GENERAL cards 6 and 5: the units and the reference area
  float xlboat = 0;                       // the boat length, GENERAL card 5, on which the moments are taken
  int nsides = 1;                         // GENERAL card 2: 2 with both sides
  int ivisc = 0;                          // GENERAL card 2: not 0 with viscous loads
  bool surface_iterated = false;          // a free surface, its shape iterated (card 19 nonlin >= 1)
  float tolyfs = 0;                       // GENERAL card 20's surface tolerance
};

struct Deck : Head {
  std::vector<IterationRow> rows;
  // The deck's lines outside its ITERATION section, which runs from its
  // keyword line to the next keyword line of the deck's head, each with its
  // line end.
  std::string outside_iteration;
  std::vector<Case> cases;  // each name once, in the deck's order
  // A case path of a case named "case": the DATASET section's folder, as
  // tornev expands it, joined to the name.
  std::string case_in_folder;
  // The path of the database network of each component the deck names (the
  // free surface's is made, not read), in the order hull, keel, bulb, base,
  // rudr, frud, wing; and the sail-force file as the deck names it, empty
  // when it names none.
  std::vector<std::string> networks;
  std::string sail_forces;
  Weights weights;
};

// The deck's text read as tornev reads it, in the current folder and
// environment (QSUB_WORKDIR and HOME expand its paths), every case path
// made as tornev makes it, the longest case file's name included; what
// tornev prints the while goes to `printed`. A deck tornev would refuse
// throws shared::Stop once its message is printed, or shared::InputError.
Deck read_deck(std::string_view text, std::ostream& printed);

}  // namespace tornev::reading
