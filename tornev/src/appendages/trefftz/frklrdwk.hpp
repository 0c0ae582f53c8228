// The run state of the station alignment: the three foils with their
// station sets and working arrays, the keel's working station set, and the
// stages, each ending the alignment (false) when it fails the case.
#pragma once

#include <string_view>

#include "appendages/trefftz/trefftz.hpp"

namespace tornev::trefftz::detail {

// One foil in the alignment.
struct AlignedFoil {
  const Appendage& names;
  RegridScratch& scratch;
  StationArrays set;  // its station set (the keel's with the bulb)

  bool present(const State& t) const { return t.logics.*names.present; }
};

// Stations 1..n of every array of a set into another.
void copy_set(const StationArrays& from, const StationArrays& to, int n);
// The table of a set's edge lines.
void print_set(State& t, std::string_view title, std::string_view heading, const StationArrays& s, int n);
// The station set of a foil present; none for an absent one.
StationArrays set_of(State& t, const Appendage& f);

class Alignment {
 public:
  Alignment(State& t, RegridScratch& fr, RegridScratch& kl, RegridScratch& rd);

  // Stages 1 to 10 in turn, to the first that fails the case.
  Step run();

 private:
  // Stages 1 to 4: the initial tables, the working sets from the trailing
  // edges, the keel's working set from the set in line with the rudder.
  void initial_tables();
  void working_sets();
  // The tables of every present foil's sets, titled "subroutine frklrdwk:
  // <when> <code> dist", the keel's set without the bulb by nobl_code.
  void tables(std::string_view when, std::string_view nobl_code);
  // Every station set the alignment divides by rises strictly.
  Step rising();
  Step tips();       // stage 5
  Step keel();       // stage 6
  Step hand_over();  // stage 7
  Step rudder();     // stage 8
  Step frud();       // stage 9
  void final_tables();  // stage 10

  // The up forms of stations 1..n of plain, by the map of the state.
  Step up_forms(Stations up, Stations plain, int n);
  // The edge lines of a set redistributed along its working stations
  // 1..n, between their root and their station tip, with their up forms.
  Step redistribute_edges(const StationArrays& s, int n, int tip);
  // With the foil's cant and the bulb flag bulb: the up forms of a set's
  // working stations 1..n, its edge lines redistributed along them up to
  // their station tip, and its "new <word> dist" table under heading.
  Step new_stations(const AlignedFoil& f, const StationArrays& s, bool bulb, std::string_view heading, int n, int tip);
  // The foil's edge points at the targets and both faces regridded with
  // jo stations on the database.
  Step regrid(const AlignedFoil& f, const StationArrays& targets, int jo);
  // The edge lines of set from the foil's grid, and its working set from
  // its trailing edge.
  Step edge_lines(const AlignedFoil& f, const StationArrays& set);

  // The alignment's one-line message "(a,a,a,i5,a,i5)": the case, its text,
  // a count and what it is compared with.
  void message(std::string_view text, std::string_view count_name, int count, std::string_view than, int value);
  // The line after a refusal that says what to change: the foil (rudr,
  // frud) needs at least `needed` span stations where its deck line gives
  // `given`, and with as many as the keel's it follows the keel at any
  // attitude.
  void remedy(std::string_view foil, int needed, int given);
  // A set that does not rise strictly at station j.
  Step not_rising_message(std::string_view foil, std::string_view line, std::string_view count_name, int count,
                          int j);

  StationArrays keel_set();  // the keel's working station set: rktmple .. rktmpup

  State& t_;
  AlignedFoil fr_, kl_, rd_;
  StationArrays nb_;  // the keel without the bulb
  shared::Array<float, 1> rktmp_[6];
};

}  // namespace tornev::trefftz::detail
