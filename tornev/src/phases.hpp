// The entry routines of the preprocessor, by area, in the order the pass
// calls them. Each works on the State.
#pragma once

#include "networks/grid_file.hpp"
#include "state.hpp"

namespace tornev {

// One run with its error ends: a stop, an input error or exhausted memory
// prints its message and gives a non-zero status. main() is just this.
int execute(State& t);

// The pass: banner to the work-memory and CPU-time lines. An error stop
// inside it throws shared::Stop.
void run(State& t);

// work array
void initpntr(State& t);
// The layout of every array of the run in the work array, from the panel
// counts of the deck and the size cards of the database network files;
// prints the words it needs, or the overflow report and stops.
void points(State& t);
// True when the foils' span counts jofr, jokl and jord of the case are
// within those the layout sized the Trefftz-plane arrays and the wake
// networks for; otherwise prints the case's error line, sets badcas and
// gives false. For the steps that regrid the foils' spans in a case.
bool spans_within_layout(State& t);

// raw networks
// Reads the database networks of the deck into the work array, extends the
// hull above its freeboard, finds the bulb junctions, closes the degenerate
// edges and builds the hull search database.
void rawnet(State& t);

// diagnostic grid files, for inspection in a grid viewer; no pass writes them
// One network of imax by jmax points as a block on out.
void printg(shared::Printer& out, Values x, Values y, Values z, int imax, int jmax);
// The networks handed in, into "testnets.grd" of the working folder, each
// only when its component is in the run.
void testnets(State& t, const TestNets& n);
// Every component database with its normals and centroids and the foils'
// root polylines into the file named: as placed on the hull (chkdbt) or at
// the current attitude (chkdbc).
void chkdbt(State& t, std::string_view name);
void chkdbc(State& t, std::string_view name);

}  // namespace tornev
