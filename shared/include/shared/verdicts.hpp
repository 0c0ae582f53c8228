// The texts of tornev's output that the job program of the outer loop
// (tornev_loop/src) reads, defined here once for both: tornev prints its
// lines with them (tornev/src names them as its own through its
// verdicts.hpp) and the loop and its tests look for them.
//
// How tornev's verdict on a case whose sink and trim, or free surface, has
// converged ends: "<case>: sink and trim converged, no data set created",
// "<case>: surface shape converged, sink and trim converged, but data set
// created" and the others of their kind end with one of these two texts,
// and no other line does. They are the only printed sentences the loop
// reads from tornev's output of each pass to tell a case that converged in
// the pass from one that failed in it, for its summary. For display only
// it also shows the verdict, the surface's change that the convergence
// test is taken on, and the wetted area at rest, found by the texts below.
#pragma once

#include <string_view>

namespace shared::verdicts {

// The case has converged and is not built: it leaves the case list.
inline constexpr std::string_view kConvergedNoDataSet = " no data set created";
// The case has converged and is built all the same (the force flag).
inline constexpr std::string_view kConvergedDataSet = " but data set created";
// Every verdict on a case ends so.
inline constexpr std::string_view kVerdictEnd = "data set created";
static_assert(kConvergedNoDataSet.ends_with(kVerdictEnd) && kConvergedDataSet.ends_with(kVerdictEnd));
// What a verdict says of the surface and of the sink and trim, after the
// case name: "<case>: surface shape unconverged, sink and trim converged,
// data set created" (with the surface iteration off, the sink and trim
// alone). The job's pass table shows them in short.
inline constexpr std::string_view kSurfaceConverged = "surface shape converged";
inline constexpr std::string_view kSurfaceUnconverged = "surface shape unconverged";
inline constexpr std::string_view kSinkTrimConverged = "sink and trim converged";
inline constexpr std::string_view kSinkTrimUnconverged = "sink and trim unconverged";

// The change of the surface between two passes (tstfsf), one line a case:
// "<case>: yfsrms=<e13.5> yfsmax=<e13.5> at iside=<i5> i=<i5> j=<i5>".
inline constexpr std::string_view kYfsrms = ": yfsrms=";
inline constexpr std::string_view kYfsmax = " yfsmax=";
inline constexpr std::string_view kAtSide = " at iside=";
inline constexpr std::string_view kAtI = " i=";
inline constexpr std::string_view kAtJ = " j=";

// The sailing waterline's table: its title, and the heading over the line
// whose first value, "(1p6e13.5)", is the wetted area at rest.
inline constexpr std::string_view kSailingWaterline = "sailing waterline characteristics";
inline constexpr std::string_view kWettedAreaHeading =
    "         swet         disp          xcg          ycg          zcg   sink at cg";

// The words that a message which lets the pass go on begins with: after
// the case's name and ": " ("<case>: warning ... no old or restart .txx
// file", "<case>: notice ... the transom is wet at ...", "dwl: notice
// ..." while the waterlines are floated), or after the blank that begins
// the deck reader's and the routines' own (" warning ... GENERAL card 6
// value 1 (xfwdfs) ...", " warning in sailfm: ..."). The job shows each
// distinct one on its screen and in its summary; a case's failure is told
// by its error line, "<case>: error ...", which begins with kCaseError.
inline constexpr std::string_view kMessageWords[] = {"warning", "notice"};
inline constexpr std::string_view kCaseError = ": error";

// A case file (the solver input .gNN, the free-surface file .pNN, the
// forces-and-moments file .fm) that the system would not open or write:
// "<case>: error opening .gxx file <path>: <reason>", "<case>: error
// writing .pxx file <path>: <reason>", and of the forces-and-moments file
// "<case>: error creating .fm file is <path>: <reason>" and "<case>: error
// updating .fm file <path>: <reason>". The reason, the system's text for
// the error of the call that failed (strerror's: "No space left on device"
// on a full disk, "Disk quota exceeded", "No such file or directory"),
// follows the last ": " of the line, after the path: by it the outer loop
// tells a file the system would not write, which no change of the deck
// mends, from a case that failed. The update of an old forces-and-moments
// file that the pass cannot take (told on the line before) names no
// reason: the last ": " of its line is the one after the case name.
inline constexpr std::string_view kOpenError = ": error opening ";
inline constexpr std::string_view kWriteError = ": error writing ";
inline constexpr std::string_view kCreateError = ": error creating ";
inline constexpr std::string_view kUpdateError = ": error updating ";
inline constexpr std::string_view kReasonAfter = ": ";
static_assert(kOpenError.starts_with(kCaseError) && kWriteError.starts_with(kCaseError) &&
              kCreateError.starts_with(kCaseError) && kUpdateError.starts_with(kCaseError));
inline constexpr std::string_view kCaseFileErrors[] = {kOpenError, kWriteError, kCreateError, kUpdateError};

}  // namespace shared::verdicts
