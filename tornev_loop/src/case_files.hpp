// The files a loop writes for each case of its deck, in the case folder:
// case.fm and case.gNN, pNN, tNN, zNN, nNN, dNN, vNN, lNN (not the user's
// scan points case.xNN). The job refuses one that is a link out of the
// case folder before a program writes through it, sets a loop's files
// aside for an edited deck, and keeps their digests when its loop ends.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace job {

namespace fs = std::filesystem;

// The loop's files of the case of path c that are there now (links too),
// in the order of their names.
std::vector<fs::path> loop_files(const fs::path& c);

// Throws a Failure naming the first loop file of the cases that is a
// symbolic link to a file outside the case's folder (or to none), or a
// file with another name elsewhere (a hard link): tornev appends to the
// forces-and-moments file and the run script copies onto the others, which
// would write through the link into another file.
void refuse_linked_case_files(const std::vector<fs::path>& cases);

// Removes what a tornev killed while it wrote a loop file of the cases
// left in the case folders: "<loop file>.<pid>.tmp" and
// "<loop file>.<pid>.<n>.tmp" of a process that no longer runs. A
// temporary of a running process (another deck's tornev writing a case of
// the same name) is left alone.
void remove_stale_temporaries(const std::vector<fs::path>& cases);

// The loop files of the cases moved into `folder` under their paths (a
// path that leaves the deck's folder, absolute or with "..", by its
// absolute path below the folder); the count moved.
int move_case_files(const std::vector<fs::path>& cases, const fs::path& folder);

// A line for each loop file of the cases: "<digest> <size> <path>".
std::string case_file_digests(const std::vector<fs::path>& cases);

}  // namespace job
