// The phases of a solver run, in the order the run driver calls them.
// Each works on the State alone.
#pragma once

#include <string_view>

#include "state.hpp"

namespace vaskor {

// One run with its error ends: a stop, an input error or exhausted memory
// prints its message and gives a non-zero status. main() is just this.
int execute(State& s);

// The run sequence: banner to total time. Returns the exit status (0 for a
// normal end); an error stop inside a phase throws shared::Stop.
int run(State& s);

// The stages of the run sequence, in the order run() takes them, for tests
// and benchmarks that stop a case part way. Those that allocate give false
// when an allocation group failed.
bool size_and_allocate(State& s);  // sizing scan, global arrays and stencils
void read_case(State& s);          // full read and network geometry
void build_panel_model(State& s);  // panel geometry, connectivity, rotations
bool prepare_solutions(State& s);  // velocity arrays, stencil terms, central stencils, matrices

// The copies of the singularity strengths around the solves: the working
// set (dub, sig, dube) into the per-solution arrays after the first
// assembly, and back after the second.
void copy_working_to_solutions(State& s);
void copy_solutions_to_working(State& s);

// One record "(1x,a)": a blank, then the text without its trailing blanks.
void string(State& s, std::string_view text);

// input reading
void input0(State& s);
void ingeo0(State& s);
void inputs(State& s);
void ingeom(State& s);

// storage groups
void set_fix(State& s);
void free_fix(State& s);
void set_ddpq(State& s);
void set_ddpq_terms(State& s);  // the stencils' term lists, once the connectivity is known
void free_ddpq(State& s);
void set_vel(State& s);
void free_vel(State& s);
void set_mem(State& s);
void free_mem(State& s);
void set_post(State& s);
void free_post(State& s);

// panel geometry
void panels(State& s);
void pxxfs(State& s);
void hinged(State& s);
void pseudo(State& s);

// connectivity and wake conditions
void setnvl(State& s);
void setngp(State& s);
void gprsym(State& s);
void wkshed(State& s);
void wkjump(State& s);
void setpdb(State& s);
void setout(State& s);
void tvnabs(State& s);
void tvwaks(State& s);
void tvtest(State& s, int mode);

// influence matrix and solution
void aicmat(State& s);
void rotater(State& s, int mode);
void regen1(State& s);
void edgmat(State& s);
void sngout(State& s, std::string_view label);
void solver(State& s);
void solchk(State& s);  // stops when the solution just found is not finite
void edgchk(State& s);

// stencils and surface velocities
void centralv(State& s);
void velocity(State& s);

// free surface
void inrmiedg(State& s);
void vnrmzero(State& s);
void upwndv(State& s);
void upwndp(State& s);
void fsfmat(State& s);
void fsfsor(State& s);

// forces and output
void poster(State& s);
void wakint(State& s);
void vertex(State& s);
void tecout(State& s);
void offbod(State& s);

}  // namespace vaskor
