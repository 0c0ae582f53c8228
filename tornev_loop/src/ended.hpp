// What the record keeps of an ended loop, and what a later submission
// checks before it reports the loop again: the file `left` holds the pass
// the loop ended after, its exit status, the digest of every other file of
// the record and of every case file the loop left. A record whose files or
// cases' files no longer agree with it is not reported: the job says what
// changed and how to run the deck anew, never another loop's figures or
// a damaged record's.
//
// A record to resume is checked for the files its state stands on: the
// record of every pass before, nothing of a pass after.
#pragma once

#include <string>
#include <vector>

#include "record.hpp"

namespace job {

struct Job;

// The text of `left` for the loop ended after pass k with this status.
std::string left_text(const Job& j, int k, int status);

// The exit status the ended loop gave, when its record and the case files
// are as it left them; else throws a Failure that says what differs and
// what to do.
int check_ended(const Job& j, const LoopState& s);

// Throws a Failure when the record lacks a file that its state stands on,
// or holds one of a pass or block it has not reached.
void check_resumable(const Job& j, const LoopState& s);

}  // namespace job
