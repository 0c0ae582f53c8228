// The solver's files in the folder it runs in, by their fixed names: the
// solver input and the printed output, which a case block of the run
// script gives the solver on standard input and takes from its standard
// output, and the files the solver itself opens there. The solver
// (vaskor/src) opens them under these names; the case blocks that tornev
// writes (tornev/src/solver_files/casefiles/vasexe.cpp) copy the case
// files in under them and the results back; the outer loop's job program
// (tornev_loop/src) clears them from its scratch folder before each block,
// and its solver wrapper keeps the inputs of a block's first attempt and
// gives the solver its input. Files and exit statuses are the interface
// between these programs and scripts: a name changed here changes it for
// each of them.
#pragma once

#include <string_view>

namespace shared::solver_files {

// The solver input, read on standard input, and the printed output.
inline constexpr std::string_view kInput = "input";
inline constexpr std::string_view kOutput = "output";
// The forces-and-moments file: read, and the solver's lines of the pass
// appended.
inline constexpr std::string_view kForces = "tfms";
// The free surface the pass set up, read when there.
inline constexpr std::string_view kSurface = "pxxfs";
// The scan points, read, and their velocities, written.
inline constexpr std::string_view kScanPoints = "scninp";
inline constexpr std::string_view kScanResults = "scnout";
// The plot file and the span loads, written.
inline constexpr std::string_view kPlot = "tecout";
inline constexpr std::string_view kSpanLoads = "spanload";
// The solutions of the basis and of the free-surface flow: read as a
// start, written for a later run.
inline constexpr std::string_view kBasisSolution = "dub1";
inline constexpr std::string_view kSurfaceSolution = "dub2";

// What a case block may copy in for the solver, and what the solver may
// leave for the block to copy back.
inline constexpr std::string_view kInputs[] = {kInput, kForces, kSurface, kScanPoints, kBasisSolution, kSurfaceSolution};
inline constexpr std::string_view kResults[] = {kOutput, kPlot, kScanResults, kSpanLoads,
                                                kBasisSolution, kSurfaceSolution, kForces};

}  // namespace shared::solver_files
