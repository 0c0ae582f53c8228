// The preprocessor's state: the shared tables under their own names, the
// work array with its pointer table, the deck on standard input and the
// printed output, and the values that the main program keeps for the whole
// run. One State holds a run; nothing else is global, so two runs can live
// in one process.
#pragma once

#include <cstdint>
#include <fstream>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "driver/workers.hpp"
#include "shared/records.hpp"
#include "tables/layout_record.hpp"
#include "tables/breaks.hpp"
#include "tables/charvs.hpp"
#include "tables/deck_tables.hpp"
#include "tables/foils.hpp"
#include "tables/iconst.hpp"
#include "tables/isizes.hpp"
#include "tables/logics.hpp"
#include "tables/rconst.hpp"
#include "tables/sails.hpp"
#include "tables/topol.hpp"
#include "work/work.hpp"

namespace tornev {

// The six iteration controls that every data set starts from.
struct IterationControls {
  float tolyfs = 0, omegay = 0, tolsnk = 0, omegas = 0, toltrm = 0, omegat = 0;

  static IterationControls of(const RConst& r) { return {r.tolyfs, r.omegay, r.tolsnk, r.omegas, r.toltrm, r.omegat}; }
  void put(RConst& r) const {
    r.tolyfs = tolyfs;
    r.omegay = omegay;
    r.tolsnk = tolsnk;
    r.omegas = omegas;
    r.toltrm = toltrm;
    r.omegat = omegat;
  }
};

// One data set of the deck: its case line and its attitude card.
struct DataSetLines {
  std::string casnam, rstnam;  // casnam empty: a blank case line, passed over
  float uboat = 0, heel = 0, alp = 0, dkeel = 0, drudr = 0, sink = 0, trim = 0;
};

// Values of the main program that no other routine sees except through
// arguments.
struct Pass {
  float start = 0;          // CPU seconds at start-up
  float dfrud = 0;          // forward-rudder deflection as the deck gave it
  std::int32_t mpofsv = 0;  // save block of the free-surface elevations
  std::int32_t mpnfsv = 0;
  bool iterated = false;    // the iteration set-up ran (the sink-and-trim switch is not negative)
  IterationControls controls;  // as set up for the pass
  std::int32_t ncas = 0;    // names of the previous pass's case list (in cautos)
  std::int32_t ncasn = 0;   // cases that reached the case-list step in this pass
  // The data sets of the deck, all read before the first case is built.
  std::vector<DataSetLines> data_sets;
  std::size_t next_data_set = 0;
  // The new case list and run script, put in place of the previous pass's
  // when the pass ends (run-script mode).
  std::string case_list;
  std::string run_script;
  std::string waterline_record;  // made by this pass, kept with its case list
  float wxcrew = 0;         // crew moment of the waterline tables
  Weight crew{};            // the crew weight and position as the deck gave them
};

namespace solver_input {
class Writer;
}

struct State {
  State(std::istream& deck, std::ostream& output);

  shared::RecordReader in;  // the deck
  shared::Printer out;      // standard output
  // The threads a step may run on at once: the job's CPUs or VASKOR_THREADS
  // (a value that names no count gives 1 here; the solver reports it). The
  // results are the same bytes on any number.
  int threads = 1;
  Workers workers;  // the threads beside this one that loops are dealt out to

  IConst iconst{};
  RConst rconst{};
  Logics logics{};
  ISizes isizes{};
  CharVs charvs{};
  Iterate iterate{};
  Cautos cautos{};
  RWght rwght{};
  IWght iwght{};
  RClust rclust{};
  RCurve rcurve{};
  FoilOpts foilopts{};
  SurfOpts surfopts{};
  TvbcOpts tvbcopts{};
  LForms lforms{};
  LiftCo liftco{};
  IWtrln iwtrln{};
  RWtrln rwtrln{};
  RCants rcants{};
  Breaks breaks{};
  ITopol itopol{};  // foil-root junction indices on the centreline seam
  RTopol rtopol{};  // the same junctions' fractional positions
  KeepTime keeptime{};
  Sails sails;  // the sail-force file, read once per run
  // The bad-case flag: 1 after the data-set loop abandoned the case it ran
  // last (the builders return their failed steps). The waterline record
  // keeps it among its blocks.
  std::int32_t badcas = 0;

  Work work;
  PointerTable ipoint;
  LayoutRecord layout;  // counts the layout sized arrays from

  Pass pass;
  solver_input::Writer* gfile = nullptr;  // the solver input of the case while its sections are written
  float fm_wxcrew = 0;  // crew moment that the forces-and-moments writer keeps between calls

  // The array of a pointer slot as a view with the given extents, such as
  // reals(ptr::mpofs.side(iside), iofs, jofs), or both sides of a per-side
  // name from its side 1: reals(ptr::mxfs.side(1), iofs, jofs, 2).
  template <class... E>
  auto reals(Slot s, E... extents) {
    return work.reals(ipoint(s), extents...);
  }
  template <class... E>
  auto ints(Slot s, E... extents) {
    return work.ints(ipoint(s), extents...);
  }

  // The case name without its trailing blanks, as messages begin.
  std::string_view case_name() const { return charvs.casnam.trimmed(); }
};

}  // namespace tornev
