// The two read-backs of the free surface: the solver's plot file case.tNN
// into the current set (tecget), and the free-surface file case.pNN that
// the preprocessor wrote itself in the previous pass into the prev set
// (pxxget). One reader serves both: the search for the newest plot file,
// the zones of the file, both sides made from them, the re-gridding onto
// the current free-surface grid and the store; what tells the two apart is
// a SurfaceFile.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "outcome.hpp"
#include "shared/array.hpp"
#include "state.hpp"
#include "work/surface.hpp"

namespace tornev {

struct SurfaceFile {
  char letter;            // of the file's suffix: case.tNN, case.pNN
  std::string_view kind;  // as the messages call it: ".txx", ".pxx"
  std::string_view word;  // the surface, in the messages: "previous", "developing"
  int values;             // numbers of a point's record, as the writer puts them
  int fourth;             // the place (0-based) of the value kept beside x, y and z
  bool pressures;         // that value is a pressure coefficient, turned into an elevation
  std::array<std::string_view, 8> names;  // of the values, for the messages
};

// The solver's plot file: a record per point of x, y, z, u, v, w and cp.
inline constexpr SurfaceFile kPlotFile{'t', ".txx", "previous", 7, 6, true, {"x", "y", "z", "u", "v", "w", "cp"}};
// The free-surface file: a record per point of the grid and the elevation,
// then the smoothed grid and elevation, which the read-back passes over.
inline constexpr SurfaceFile kDevelopingFile{
    'p', ".pxx", "developing", 8, 3, false, {"xsurf", "ysurf", "zsurf", "pnsurf", "xsmth", "ysmth", "zsmth", "pnsmth"}};

// The newest plot file of the case: in the case folder (passes 99 down to
// 00 in iteration mode, 00 alone otherwise), then, when a restart name or
// a restart folder is given, in the restart forms (always 99 down to 00).
// flag: 0 none, 1 the case's own, 2 restart folder and restart name, 3
// restart name in the case folder, 4 restart folder and case name. A
// candidate that is missing, a folder or cannot be read is passed over; one
// that is no regular file (a pipe, a device) ends the search unread, as
// `refused`, so that the read-back neither waits on it nor reads it.
struct NewestPlot {
  int flag = 0;
  int nn = 0;
  std::string folder, name;  // of the case files
  bool restart_searched = false;
  std::string last_tried;  // the last path the restart search tried (pass 00)
  std::string refused;     // the candidate that is no regular file
  // The file of that pass with the given letter (through path_of).
  std::string file(State& t, char letter) const;
};
NewestPlot newest_plot(State& t);

// What the search makes of a name: nothing to read (missing, a folder, a
// file that cannot be read), a file, or a name that is no regular file.
enum class Candidate { none, file, refused };
Candidate candidate(const std::string& path);

// A zone as read: ni by nj points in scratch blocks.
struct Zone {
  int ni = 0, nj = 0;
  shared::View2<float> x, y, z, e;
};
struct Zones {
  std::string path;  // of the file, for the messages
  Zone zone[2];
  int count = 0;  // 1 or 2
};

// The free-surface zones of the file at path, into scratch above nwtop;
// failed after the reading error or the memory line. The file is read only
// when it is a regular file, and no further than the counts of its first
// zone allow two zones of that size (kCharactersPerValue a value). Each
// point is a record of the writer's count of numbers, finite and within
// the solver's bound of 1.0E+06 (the elevation made of a pressure
// coefficient too); after a zone's I*J points comes the end of the file or
// a ZONE or TEXT line; a count line is read by the names I= and J=; a zone
// of under 2 by 2 points is no grid.
Step read_zones(State& t, const SurfaceFile& f, const std::string& path, Zones& zones);

// Both sides of the surface on the grid of the file, in eight scratch
// blocks of leading dimension ld with room for the current grid.
struct Working {
  int ld = 0, iw = 0, jw = 0;
  shared::Small<shared::View2<float>, 2> x, y, z, e;  // side 1 (port), side 2
};
// The sides from one zone (mirrored, split, or folded by averaging when one
// side is modelled) or two (taken as they are, or averaged); failed after
// its message.
Step complete_sides(State& t, const SurfaceFile& f, const Zones& zones, Working& w);
// The sides re-gridded in place onto iofs by jofs points, linearly in the
// normalised point index: along i when iw differs from iofs, then along j.
// Failed after the memory line.
Step regrid(State& t, const SurfaceFile& f, Working& w);

// The case name, ": error reading *.txx solution file" (or *.pxx), the
// path and what is wrong with the file, where.
void reading_error(State& t, const SurfaceFile& f, const std::string& path, const std::string& detail);

// The file at path read into the set's arrays, grid and elevations in both
// of its groups; failed after its message (the arrays then unchanged).
Step read_surface(State& t, const SurfaceFile& f, const std::string& path, const SurfaceArrays& set);
// The file found, announced: ": old .txx file is " and the path for the
// case's own (flag 1), ": restart .txx file is " for a restart form.
void announce(State& t, const SurfaceFile& f, int flag, const std::string& path);
// The flat surface, after its warning: all eight arrays of the set 0 on
// both sides.
void flat_surface(State& t, const SurfaceFile& f, const SurfaceArrays& set);

}  // namespace tornev
