// The requests to stop that reach the job as signals. The queue's cancel
// (TERM to every process of the job, INT from a terminal) asks it to stop
// now: what the signal cut short is not done, and runs again in the next
// submission. The warning before the time limit (USR1, which the job
// script asks Slurm to send to the job alone) asks it to stop soon: the
// step under way ends and is recorded first. The job takes a request only
// between its steps; the record is whole there.
//
// The request is the one value a signal handler writes, and so the one
// value of the job kept outside its state.
#pragma once

namespace job {

enum class StopRequest { none, soon, now };

// Installs the handlers.
void take_stop_requests();
StopRequest stop_request();

}  // namespace job
