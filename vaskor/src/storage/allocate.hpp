// The allocation and release steps that every storage group repeats for each
// of its arrays. A group is a table of entries (name, array, extents) in
// allocation order; the same table serves its allocation and its release.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "state.hpp"

namespace vaskor::storage {

// The rule line that closes most storage frames: a blank and 40 asterisks.
inline constexpr std::string_view kRule = " ****************************************";

// One extent of an array, and how the failure line shows it: a size held in
// a variable goes into an eight-column integer field, a fixed size is part of
// the literal text.
struct Extent {
  std::int64_t value = 0;
  bool field = true;
};
inline Extent var(std::int64_t v) { return {v, true}; }
inline Extent fixed(std::int64_t v) { return {v, false}; }

// Every array type that a storage group allocates (a logical array is an
// integer array of the same shape).
using ArrayRef =
    std::variant<I1*, I2*, I3*, R1*, R2*, R3*, A1<double>*, A1<shared::FixedString<60>>*>;

struct Named {
  std::string name;
  ArrayRef array;
};

struct Entry {
  std::string name;
  ArrayRef array;
  std::vector<Extent> extents;  // one per dimension, in the order of the shape
  bool wanted = true;           // false: not allocated by this step (the array exists only on a
                                // condition that fails now, or another step of its group sizes it)
};

using Table = std::vector<Entry>;

// Appends arrays that share one shape; throws std::logic_error when the
// shape does not have one extent per dimension of an array.
void add(Table& t, std::initializer_list<Named> arrays, std::initializer_list<Extent> shape,
         bool wanted = true);

// The allocation step. An array that cannot be had (or whose name is the
// State's fail_allocation_of, or that is allocated already) prints
// "error allocating name(" with its extents, sets errflg to 1.0 and gives
// false; otherwise its bytes are added to nbytes. Entries not wanted are
// passed over and give true.
bool allocate(State& s, const Entry& e);

// The allocation step over a table in order, up to the first failure.
// Before it, the bytes of the table's arrays and those allocated already
// are compared with the machine's physical memory: a table that would not
// fit is refused before any of its arrays exists, with the need and what
// the machine has, errflg 1.0 and false. An array larger than the whole
// machine is left to the allocator, which refuses it with its own line;
// should the allocator give it all the same, the table is refused once
// allocated, before any of its pages is touched. `later` is what a later
// group is sure to add (the global arrays and the stencils count the
// influence matrices of the solution, so that a case far too large is
// refused right after the sizing scan).
bool allocate_all(State& s, const Table& t, std::int64_t later = 0);

// The release step over a table: every allocated array is released, wanted
// or not. Returns the bytes the released arrays held.
std::int64_t release_all(const Table& t);

// The bytes of the influence matrices asig (nsing, nsing) and adub (kpan,
// nsing) that the matrix group allocates for the first solution, reckoned
// in doubles so that no product overflows: the `later` of the two groups
// allocated before the full read.
std::int64_t influence_bytes(const State& s);

// The machine's physical memory in bytes (the State's test figure when it
// is set); the largest int64 when the system does not tell.
std::int64_t physical_memory(const State& s);

// " total bytes of memory now allocated = " with nbytes.
void print_total(State& s);

}  // namespace vaskor::storage
