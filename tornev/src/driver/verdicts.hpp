// How tornev's verdict on a case whose sink and trim, or free surface, has
// converged ends: "<case>: sink and trim converged, no data set created",
// "<case>: surface shape converged, sink and trim converged, but data set
// created" and the others of their kind end with one of these two texts,
// and no other line does.
//
// The job program of the outer loop (examples/queue/src) reads tornev's
// output of each pass for them: they are the only printed sentences it
// reads, to tell a case that converged in the pass from one that failed in
// it, for its summary. Its tests read them from here.
#pragma once

#include <string_view>

namespace tornev {

// The case has converged and is not built: it leaves the case list.
inline constexpr std::string_view kConvergedNoDataSet = " no data set created";
// The case has converged and is built all the same (the force flag).
inline constexpr std::string_view kConvergedDataSet = " but data set created";

}  // namespace tornev
