// The steps of a mesh utility run, in the order run() takes them. Each
// works on the State alone; an error stop prints its message and throws
// shared::Stop with a non-zero status.
#pragma once

#include <string>
#include <string_view>

#include "mesh/state.hpp"

namespace zelmesh {

// The whole run with its error ends: the exit status, 0 for a normal end.
int execute(State& s);

// The run: input name, mesh, smoothing, output name, written mesh.
void run(State& s);

// Prints the prompt and reads one line of standard input as a file name.
// End of input, or a line longer than the name holds, stops the run.
void read_name(State& s, std::string_view prompt, std::string_view which,
               shared::FixedString<1024>& name, int& len);

// Opens and reads the input mesh: header, size checks, network arrays,
// echo lines and points.
void read_mesh(State& s);

// The working grid from the network as read: x, y, z its copy, u = i,
// v = j.
void set_working_grid(State& s);

// The surface-constrained smoothing: set-up, schedule and the table of
// iterations.
void smooth(State& s);

// Refuses a working grid with a coordinate that is not finite.
void check_finite(State& s);

// Writes the working grid to the output file, through a temporary file in
// the output's folder that then replaces it.
void write_mesh(State& s);

// Creation of the network arrays (first group) and of all others (second
// group), in table order; a failure prints "error allocating " with the
// array's name and extents and stops. Release of every array.
void create_network_arrays(State& s);
void create_work_arrays(State& s);
void release_arrays(State& s);

// Prints the message and stops the run with a non-zero status.
[[noreturn]] void stop(State& s, std::string_view message);

// The first len characters of a name.
std::string name_of(const shared::FixedString<1024>& name, int len);

}  // namespace zelmesh
