/*
 * Turns tables of named arrays into allocated storage and back again. A table's need is summed
 * first and, with the bytes already counted in nbytes and those still to come, compared with
 * physical memory; then its entries are allocated in order up to the first failure. Element type
 * and rank are recovered from the pointer variant by std::visit, so one path serves all array
 * types. A failure is printed, sets errflg and returns false, and the arrays allocated before it
 * stay allocated and counted. Releasing hands the freed byte count to the caller and leaves nbytes
 * unchanged.
 */
#include "storage/allocate.hpp"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>


namespace vaskor::storage {

namespace {

template <class T, int N>
bool allocate_array(shared::Array<T, N>& a, const std::vector<Extent>& ext) {
  if (a.allocated()) return false;
  // Unpacks the extents into separate arguments, so a rank-2 array becomes
  // a.allocate(ext[0].value, ext[1].value). The list must hold at least N extents, which add has
  // checked.
  return [&]<std::size_t... I>(std::index_sequence<I...>) {
    return a.allocate(ext[I].value...);
  }(std::make_index_sequence<N>{});
}

// The pointer serves type deduction alone and is not dereferenced.
template <class T, int N>
constexpr int rank(const shared::Array<T, N>*) {
  return N;
}

int rank_of(const ArrayRef& a) {
  return std::visit([](auto* p) { return rank(p); }, a);
}

// "error allocating name(" and the extents: the texts between the integer
// fields, and the values of the fields.
void print_failure(State& s, const Entry& e) {
  // There is one more text than fields. Extents var(100), fixed(4) of nvlpan give the texts "error
  // allocating nvlpan(" and ",4)", the field 100 and the format (a,i8,a).
  std::vector<std::string> texts{"error allocating " + e.name + "("};
  std::vector<std::int64_t> fields;
  for (std::size_t d = 0; d < e.extents.size(); ++d) {
    if (d > 0) texts.back() += ",";
    if (e.extents[d].field) {
      fields.push_back(e.extents[d].value);
      texts.emplace_back();
    } else {
      texts.back() += std::to_string(e.extents[d].value);
    }
  }
  texts.back() += ")";
  std::string format = "(a";
  shared::FList items;
  for (std::size_t k = 0; k < texts.size(); ++k) {
    items.add(texts[k]);
    if (k < fields.size()) {
      items.add(fields[k]);
      format += ",i8,a";
    }
  }
  format += ")";
  s.out.write_list(format, items);
}

constexpr std::int64_t kUnbounded = std::numeric_limits<std::int64_t>::max();

std::int64_t saturated_sum(std::int64_t a, std::int64_t b) {
  // Comparing before adding keeps the signed sum from overflowing; b must not be negative.
  return a > kUnbounded - b ? kUnbounded : a + b;
}

// The bytes an entry will hold once allocated: element size times the
// product of its extents, kUnbounded when that passes 64 bits, 0 for an
// entry not wanted or with a negative extent (which the allocation step
// refuses itself).
std::int64_t entry_bytes(const Entry& e) {
  if (!e.wanted) return 0;
  std::int64_t bytes = std::visit([](auto* a) { return a->element_bytes(); }, e.array);
  for (const Extent& x : e.extents) {
    if (x.value < 0) return 0;
    // The division tests for overflow before the product is formed, and a zero extent is kept out
    // of the divisor.
    if (x.value != 0 && bytes > kUnbounded / x.value) return kUnbounded;
    bytes *= x.value;
  }
  return bytes;
}

// The refusal of a table whose arrays, with those held already, would
// pass the machine's physical memory.
void print_memory_failure(State& s, const Table& t, std::int64_t need, std::int64_t held,
                          std::int64_t later, std::int64_t machine) {
  s.out.write("(3a,/,a,i20,/,a,i20)", "error allocating ", t.front().name,
              " and the arrays after it: more memory than this machine has",
              " bytes of these arrays        =", need, " bytes allocated before them  =", held);
  if (later > 0) s.out.write("(a,i20)", " bytes the solution will add  =", later);
  s.out.write("(a,i20)", " bytes of physical memory     =", machine);
  s.const_.errflg = 1.0f;
}

}  // namespace

// The machine's physical memory in bytes (the test hook's figure when it
// is set); kUnbounded when the system does not tell.
std::int64_t physical_memory(const State& s) {
  if (s.physical_memory > 0) return s.physical_memory;
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long page = ::sysconf(_SC_PAGESIZE);
  if (pages <= 0 || page <= 0) return kUnbounded;
  const std::int64_t p = pages;
  return p > kUnbounded / page ? kUnbounded : p * page;
}


void add(Table& t, std::initializer_list<Named> arrays, std::initializer_list<Extent> shape,
         bool wanted) {
  for (const Named& a : arrays) {
    // A later allocation indexes the extents by rank, so a short list must be stopped here.
    if (rank_of(a.array) != static_cast<int>(shape.size()))
      throw std::logic_error("storage table: wrong number of extents for " + a.name);
    t.push_back(Entry{a.name, a.array, std::vector<Extent>(shape), wanted});
  }
}

bool allocate(State& s, const Entry& e) {
  if (!e.wanted) return true;
  // The name test comes first, so an array chosen to fail is never allocated.
  const bool ok = s.fail_allocation_of != e.name &&
                  std::visit([&](auto* a) { return allocate_array(*a, e.extents); }, e.array);
  if (!ok) {
    print_failure(s, e);
    s.const_.errflg = 1.0f;
    return false;
  }
  s.pointers.nbytes += std::visit([](auto* a) { return a->bytes(); }, e.array);
  return true;
}

bool allocate_all(State& s, const Table& t, std::int64_t later) {
  if (t.empty()) return true;
  const std::int64_t machine = physical_memory(s);
  const std::int64_t held = s.pointers.nbytes;
  std::int64_t need = 0, largest = 0;
  for (const Entry& e : t) {
    const std::int64_t b = entry_bytes(e);
    need = saturated_sum(need, b);
    largest = std::max(largest, b);
  }
  // With 100 bytes of memory, 30 held, 50 needed and 30 to come later, the sum of 110 refuses the
  // table although its own arrays would fit.
  if (largest <= machine && saturated_sum(saturated_sum(held, need), later) > machine) {
    print_memory_failure(s, t, need, held, later, machine);
    return false;
  }
  for (const Entry& e : t)
    if (!allocate(s, e)) return false;
  // The message needs the count from before this table, hence held and not the grown nbytes.
  if (s.pointers.nbytes > machine) {
    print_memory_failure(s, t, need, held, 0, machine);
    return false;
  }
  return true;
}

std::int64_t release_all(const Table& t) {
  std::int64_t bytes = 0;
  for (const Entry& e : t)
    std::visit(
        [&](auto* a) {
          // Skipping unallocated arrays lets a table that failed halfway be released.
          if (!a->allocated()) return;
          bytes += a->bytes();
          a->deallocate();
        },
        e.array);
  return bytes;
}

std::int64_t influence_bytes(const State& s) {
  const double nsing = std::max(s.nets.nsing, 0), kpan = std::max(s.nets.kpan, 0);
  // For nsing 1000 and kpan 1200 this is 4 * 1000 * 2200 = 8,800,000 bytes.
  const double bytes = 4.0 * nsing * (nsing + kpan);
  // Converting a double beyond the int64 range is undefined, so the result is capped just below
  // that limit.
  return bytes < 9.0e18 ? static_cast<std::int64_t>(bytes) : std::int64_t{9000000000000000000};
}

void print_total(State& s) {
  s.out.write("(a,i16)", " total bytes of memory now allocated = ", s.pointers.nbytes);
}

}  // namespace vaskor::storage
