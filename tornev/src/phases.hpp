// The entry routines of the preprocessor, in the order the pass calls them,
// each section headed by the folder that holds its routines. Each works on
// the State. The folders of tornev/src group the areas by the stage of the
// pass they serve:
//   driver/        the pass, the data-set loop and the waterlines of a deck
//   layout/, work/, tables/   the work array: its layout, its words, the
//                  tables of the deck and of the appendages
//   floating/      the deck and the floating: deck, networks, placement,
//                  cutting, hullcut, hull_integration, statics, viscous,
//                  sails, equilibrium
//   surface/       the hull and free-surface panels: hull_paneling,
//                  clustering, freesurface_edges, freesurface_paneling
//   appendages/    the appendages and their wakes: appendage_grids,
//                  bulb_paneling, wake_axes, junctions, projection,
//                  wake_baselines, transverse_maps, trefftz, wakes
//   solver_files/  the solver input and the case files: solver_input,
//                  casefiles
//   readback/      the free surface of the earlier passes read back
// An area includes the folders of its own and earlier stages and the
// common headers at the top (state.hpp, place.hpp, paths.hpp, outcome.hpp,
// verdicts.hpp), never the driver.
#pragma once

#include <cstdint>
#include <string_view>

#include "floating/networks/grid_file.hpp"
#include "outcome.hpp"
#include "shared/grid.hpp"
#include "shared/surface.hpp"
#include "state.hpp"
#include "work/surface.hpp"

namespace tornev {

// ---------------------------- the pass (driver/; the deck head floating/deck, the clustering
// defaults surface/clustering, the case files solver_files/casefiles)

// One run with its error ends: a stop, an input error or exhausted memory
// prints its message and gives a non-zero status. main() is just this.
int execute(State& t);

// The pass: banner to the work-memory and CPU-time lines. An error stop
// inside it throws shared::Stop.
void run(State& t);

// The deck head (GENERAL, NETWORK, WEIGHTS, STRIPPING, ITERATION, DATASET).
void torinp(State& t);

// The weight options with their checks and the component weights; the
// stripping data of the components present.
void echo_weights(State& t);
void echo_stripping(State& t);

// The clustering defaults and the free-surface edge match.
void dfault(State& t);
void netbut(State& t);

// The design, measurement and sailing waterlines and the canted centres of
// gravity.
void waterlines(State& t);

// Every case line and attitude card of the deck, to its end, read before
// the first case is built.
void read_data_sets(State& t);

// The scratch folder, pass number, force flag and iteration controls of the
// pass, the case list of the previous pass; the stop block of the last row.
// The new case list and run script are put in place of the previous pass's
// only at the end of the pass (a pass that stops leaves those as they
// were).
void iteration_setup(State& t);
void stop_block(State& t);
void write_scratch_files(State& t);

// The least pass number of the case's own plot file that the read-back of
// this pass must find, or -1 when it need find none. In the run-script mode
// from pass 2 on, with the plot files copied back, a case that the previous
// pass ran left its plot file: with the forces-and-moments option on, the
// case's own forces file counts the solver runs of the case and so names
// its pass (00 in mode -2); without it, any own plot file. A forced pass
// that cannot tell whether the case ran needs none.
int previous_plot_pass(State& t);

// The data sets of the deck, one case after another, to the end of the deck.
void dataset_loop(State& t);

// The next data set into the case name, restart name and attitude: end
// when none is left; a blank case line is passed over with a notice.
enum class CaseLine { end, blank, read };
CaseLine next_case(State& t);

// The free-surface elevations saved at nwbase + 1 and put back.
void savpfs(State& t, std::int32_t& mpofsv, std::int32_t& mpnfsv);
void setpfs(State& t, std::int32_t mpofsv, std::int32_t mpnfsv);

// The forces-and-moments file of the case: the record of the last solver
// run read back, the preprocessor's lines of this pass written; failed
// when the case must be abandoned (after its message).
Step openfm(State& t);
Step closfm(State& t);

// The case block of the current case appended to the run script of the
// pass.
void vasexe(State& t);

// ---------------------------- work array (work/, layout/; the raw networks floating/networks)

void initpntr(State& t);
// The layout of every array of the run in the work array, from the panel
// counts of the deck and the size cards of the database network files;
// prints the words it needs, or the overflow report and stops.
void points(State& t);
// Done when the foils' span counts jofr, jokl and jord of the case are
// within those the layout sized the Trefftz-plane arrays and the wake
// networks for; otherwise prints the case's error line and returns
// Step::failed. For the steps that regrid the foils' spans in a case.
Step spans_within_layout(State& t);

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

// ---------------------------- appendage placement on the hull (floating/placement)

// A foil ("frud", "keel" or "rudr") set onto the hull along its hinge line,
// its root trimmed at the hull surface and cut with the hull mesh; the bulb
// and the wing follow the keel. Failed after a failure it reported.
[[nodiscard]] Step setapp(State& t, std::string_view foil, int diagnostics);
// The root sections of a foil database thinned in place: etroot holds,
// for each point pair from the leading edge and each face (nh by 2), the
// fractional section index where its spanwise line meets the hull.
void thinfoil(shared::Grid database, shared::View2<const float> etroot, float scale, float distance);
// A placed foil canted about its root chord, placed, trimmed and cut again;
// the canted centres of gravity of the waterlines moved. Failed after a
// failure it reported.
[[nodiscard]] Step canter(State& t, std::string_view foil, int diagnostics);

// ---------------------------- attitude placement and waterline cutting (floating/cutting)

// Every network placed at the attitude in rconst and cut at the waterline:
// the hull's waterline cut failed, or after it the free-surface edges
// failed the case (each printed why). The data-set loop tells the two
// apart: the edges are a builder of the case, the cut is the attitude's.
struct NetworkCut {
  Step hull = Step::done;
  Step edges = Step::done;
};
[[nodiscard]] NetworkCut cutnet(State& t, std::string_view label);
// Every network placed from its stored shape at the heel, trim and sink of
// rconst.
void hltmsk(State& t);

// ---------------------------- hull waterline cut (floating/hullcut)

// The hull floated at the attitude the networks were placed at: its
// waterline cut at every hull i-line and side, re-gridded to one point per
// i-line and stored over the hull's panels. Failed after its message.
[[nodiscard]] Step hfloat(State& t, std::string_view label);

// ---------------------------- free-surface grid edges (surface/freesurface_edges)

// The free-surface grid of both sides rebuilt around the floated hull: the
// inner row on the hull waterline, the outer boundary, the aft and forward
// edges routed past the rudders, the interior between them. A geometry that
// admits no grid fails the case after its message; a work array too small
// for the edges stops the run.
[[nodiscard]] Step fsedge(State& t);

// The free-surface extents of GENERAL card 6 against the hull as read: the
// outer boundary, an ellipse about the reference point of the sailing
// waterline, must reach beyond the hull forward, aft and outward. Extents
// that do not (0.0001 boat lengths ahead of a bow half a length ahead)
// stop the run, naming the card, the value and the least that serves,
// before any case file is written.
void check_surface_reach(State& t);

// ---------------------------- hull integration (floating/hull_integration)

// The thirteen results of a hull or patch integration, in the order the
// integration routines return them.
struct HullSums {
  float fx = 0, fy = 0, fz = 0;     // pressure force
  float mx = 0, my = 0, mz = 0;     // its moment about the reference point
  float ffx = 0, ffy = 0, ffz = 0;  // unit-friction force
  float fmx = 0, fmy = 0, fmz = 0;  // unit-friction moment
  float area = 0;                   // wetted area
};

// An integration's sums and how it ended: zeros after a failure's message.
struct HullIntegral {
  Step step = Step::done;
  HullSums sums;
};

// A trimming polygon: the boundary of the wetted part of a grid, as points
// with their coordinates and their grid parameters xsi and eta (fractional
// i and j, 1 at the first grid line), closed by repeating its first point.
// The region it encloses lies on its left in the (xsi, eta) plane drawn
// with xsi to the right and eta upward.
struct TrimPolygon {
  shared::View1<const float> x, y, z, xsi, eta;
  int n = 0;  // points in use
};

// The switches of the four strips an integration may sum (toward low i,
// high i, low j, high j); each is clamped to 0..1 in place and every result
// is the mean over the strips switched on. Both callers use the first alone.
struct Sweeps {
  int isw1 = 1, isw2 = 0, isw3 = 0, isw4 = 0;
};

// Hydrostatic pressure (rho g y), unit skin friction along the yawed
// inflow and wetted area over the part of the grid that the polygon
// encloses, moments about ref. A boat length, grid or polygon that cannot
// be integrated returns Step::failed after its message, with zeros.
[[nodiscard]] HullIntegral trimhl0(State& t, shared::ConstGrid grid, const TrimPolygon& polygon,
                                  const shared::Point& ref, Sweeps& sweeps);

// The wetted hull at the current attitude, both sides, moments about ref:
// the trimming polygons built from the waterline cut and the appendage
// roots (kept in the work array for the hull paneling), the wetted length,
// and the sums of trimhl0 over the two sides. A side with fewer than two
// waterline points, or a side trimhl0 cannot integrate, returns
// Step::failed after its message, with zeros; more trimming points than
// their arrays hold stops the run.
[[nodiscard]] HullIntegral hhydro(State& t, const shared::Point& ref);

// ---------------------------- sink and trim equilibrium (floating/equilibrium, floating/sails)

// The sink and trim of the current case solved for equilibrium of vertical
// force and pitching moment under every load (fixed when isnktr is 0),
// the crew moved where the crew option asks, and the case's sink and trim
// set by a relaxed step; the networks are left placed and cut, and the
// force sets summed, at the result. Converged when the equilibrium lies
// within the tolerances of the entry attitude, open when the attitude was
// updated, failed when the case failed (after its message). mpofsv and
// mpnfsv: the free-surface elevations saved by savpfs, put back before
// every cut. builders: failed when a builder of a trial attitude (the
// free-surface edges, the hull integration) failed the case after its
// message, as against the hull's cut or the solve itself.
struct SinkTrim {
  Outcome outcome = Outcome::open;
  Step builders = Step::done;
};
[[nodiscard]] SinkTrim freeto(State& t, std::int32_t mpofsv, std::int32_t mpnfsv);
// Sail forces: mode 1 reads the sail-force file, mode 2 evaluates the sail
// model of the sail option into the sail force set.
void sailfm(State& t, int mode);

// ---------------------------- solver input (solver_files/solver_input)

// The sections of the solver input, in the order the data-set loop writes
// them into the file it has opened (a solver_input::Writer). A value that
// does not fit its field fails the case (message, no file; the writer's
// failed() tells the data-set loop); a record naming no network or panels
// outside one stops the run.
void header(State& t);  // title, cards 2-13, the network numbers, the network table
void setdmp(State& t);  // free-surface damping
void setnrm(State& t);  // normal velocities of the deflected foils, and their hinge lines
void settot(State& t);  // total potentials: none
void nabors(State& t);  // abutments
void setnpg(State& t);  // pressure-gradient neighbours: none
void wkshed(State& t);  // wake shedding
void wkjump(State& t);  // wake jumps
void coplnr(State& t);  // coplanar wakes
void wlspec(State& t);  // waterline integrals and transom conditions (hull and free surface)
void tbcset(State& t);  // foil-root edge conditions
// Before the solver input is opened: a forward rudder and a keel each in
// line with the rudder but not with each other (possible within twice the
// in-line tolerance) would tie the forward rudder's wake, which ends on the
// rudder, to no root edge; such a case fails (message with the three cant
// differences): returns Step::failed then.
Step inline_foils_agree(State& t);
void networks(State& t);  // the network coordinates
void clospc(State& t);  // the file put in place, unless the case failed

// ---------------------------- hull paneling (surface/hull_paneling)

// The hull panel network of the data set: both patches of iohl by johl
// points in mxhl .. mvhl, from the cut-hull boundary and the waterline,
// relaxed on the hull surface. A case that cannot be paneled returns
// Step::failed after its message; a work array too small for a stage stops
// the run.
[[nodiscard]] Step panhl(State& t);

// ---------------------------- free-surface paneling (surface/freesurface_paneling)

// Both free-surface networks regenerated in place from the grid of fsedge
// at the solved attitude and the current elevation, by elliptic generation
// with boundary control; behind a transom the inner row is pinned to the
// hull grid's waterline row (myhl). Prints its residual and run-time lines.
// A grid point that comes out not a finite number fails the case after its
// message (and the run-time lines); scratch beyond the work array stops
// the run.
[[nodiscard]] Step panfs(State& t);

// The free-surface shape tested for convergence: the new grid against the
// read-back's second grid (now.xo ...) and, with ityyfs >= 1, the change of
// the previous result's elevations; prints the rms and largest values and
// their places: converged when the measure is within the tolerance, else
// open.
Outcome tstfsf(State& t, const SurfaceArrays& now, const SurfaceArrays& previous);

// ---------------------------- bulb paneling (appendages/bulb_paneling)

// The bulb grid (appendages/bulb_paneling/bulb_paneling.hpp): with reuse 0 generated
// on the faired bulb database as four patches (side 1 upper and lower
// band, then side 2), with their residual lines; on every call placed at
// the case attitude from the generated grid. A wing root that the bulb's
// stations cannot carry fails the case: returns Step::failed after its
// message.
Step panbl(State& t, int reuse);
// The bulb base: with reuse 0 the tail section of the generated bulb grid
// tested and, when every segment turns about its centre, closed by a base
// network (lbase); placed at the case attitude whenever lbase is set.
void panbb(State& t, int reuse);

// ---------------------------- appendage surface grids (appendages/appendage_grids)

// The grids of forward rudder, keel and rudder, both faces of each, on
// their databases at the case attitude (appendages/appendage_grids/appendage_grids.hpp
// gives their layout and foilgrid, the smoothing of one face): edge points
// by Vinokur distributions, interior by the algebraic start grid, copied
// into the global-axes grids. ns and nt: twice the largest io and jo of the
// foils present. A database that admits no edge distribution fails the
// case: returns Step::failed after its message; scratch beyond the work
// array stops the run.
Step setfoils(State& t, int ns, int nt);

// The working copies of the hull-placed bulb and wing databases (mxfbdb,
// mxfwdb), faired against each other at the wing root when both exist
// and iblwg is 1.
void bulbwing(State& t);

// The wing grid of both sides: with reuse 0 built on the faired wing
// database (edge points, start grid, each half smoothed), prints its
// processing and smoothing lines; on every call placed at the case
// attitude. ns and nt: twice iowg and jowg. A database that admits no edge
// distribution fails the case: returns Step::failed after its message.
Step setwings(State& t, int reuse, int ns, int nt);

// A data set's appendages paneled (driver/dataset_build.cpp): before the
// first case that reaches the case list, the layout checked and the bulb
// and wing databases faired; the bulb, its base, the foils and the wing
// gridded (the bulb, base and wing of the first such case re-placed for
// the later ones). Failed when one of them failed the case.
Step panel_appendages(State& t);

// ---------------------------- wake axes (appendages/wake_axes)

// Every network present copied side by side into its wake-axes arrays and
// turned into wake axes (appendages/wake_axes/wkaxes.hpp), iside left at nside + 1;
// the global grids unchanged. An attitude whose cos(heel)·cos(trim) is not
// above 1.0e-6 fails the case before any copy: returns Step::failed after
// its message.
Step towake(State& t);
// The forward rudder, keel and rudder grids copied back from wake axes and
// turned to global axes, and the wakes and wake baselines that exist
// turned back in place.
void toglob(State& t);

// ---------------------------- foil-root junctions (appendages/junctions)

// The roots of the forward rudder, keel and rudder that exist projected
// onto the centreplane boundary of hull and free surface in wake axes:
// every root point's foot (root lists 4 to 8, 11 to 14), and the ends'
// positions along the boundary pieces in rtopol and itopol, printed with a
// warning for an end that does not lie on exactly one piece.
void foiltohlfs(State& t);
// The roots tied to the combined centreplane boundary of both sides: its
// layout printed, every root point's running coordinate on it (root list
// 9), every boundary point's position on each root (boundary lists 11 to
// 13), the junction report and the nine segment lists of the foil-root
// edge conditions. Stops when the boundary's points differ from ijfshlmx.
void fshltofoil(State& t);

// ---------------------------- projection onto the combined mesh (appendages/projection)
// Called by no pass: an alternative to the foil-root junctions that stands
// ready (appendages/projection/projection.hpp holds its parts).

// The combined hull and free-surface mesh built in the blocks mhlfs(1) to
// mhlfs(24), its grid file "hlfsnorm.grd" written, and the root line of
// every foil present projected onto it: the fractional hull and
// free-surface indices of each root point listed with their range
// warnings. A root point not projected, or sizes that admit no mesh, print
// their lines and return Step::failed.
Step hlfsfrklrd(State& t);
// iflag(i, j) = 0 for i = 1..ni, j = 1..nj.
void hlproj(shared::View2<std::int32_t> iflag, int ni, int nj);

// ---------------------------- wake baselines (appendages/wake_baselines)

// The foils' in-line flags, cant differences and tolerance, then the wake
// baselines of the data set (appendages/wake_baselines/baselines.hpp states what the
// wakes may rely on): the keel wake baseline, its split at the hull's ends
// and with a bulb the bulb wake baseline, each in wake axes; any failure,
// and a breach of that contract, fails the case at once: returns
// Step::failed after its message. cantcr is 0 and lbulb = lbulbi on
// return.
Step wbases(State& t);

// ---------------------------- Trefftz-plane alignment (appendages/trefftz)

// The foils' edge lines in the Trefftz plane, and their span stations
// aligned with a regrid of each foil (appendages/trefftz/trefftz.hpp).
// Each returns Step::failed at the first failure, after its message.
namespace trefftz {
Step trftzfkr(State& t);
Step redofrklrd(State& t);
}  // namespace trefftz

// ---------------------------- trailing wake networks (appendages/wakes)

// The wake networks of the data set in wake axes (appendages/wakes/wakes.hpp): the
// wake flags and jofrklrd, then one builder per foil present by the foils'
// alignment, the bulb wakes and the wing wakes. A map that fails, an open
// division, a station or count the builders cannot step over and a point
// that is not a finite number fail the case and end the step: returns
// Step::failed after the message. lbulb is lbulbi and cantcr 0 on return.
Step wakes(State& t);

// ---------------------------- free-surface read-back (readback/)

// The free surface of the earlier passes: the solver's plot file of the
// last run (tecget) and the free-surface file of the pass before (pxxget)
// read, the relaxed update and its smoothing, and this pass's free-surface
// file (pxxout); each failed step abandons the case after its message.
Step tecget(State& t, const SurfaceArrays& now);
Step tecsmth(State& t, int passes, float weight, float slope, const SurfaceArrays& now);
Step pxxget(State& t, int& developing, const SurfaceArrays& previous);
void pxxupd(State& t, int developing, const SurfaceArrays& now, const SurfaceArrays& previous);
Step pxxsmth(State& t, int passes, float weight, float slope, const SurfaceArrays& now);
void tecupd(State& t, const SurfaceArrays& now);
Step pxxout(State& t, const SurfaceArrays& now, const SurfaceArrays& previous);

}  // namespace tornev
