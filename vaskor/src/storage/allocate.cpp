#include "storage/allocate.hpp"

#include <stdexcept>
#include <utility>


namespace vaskor::storage {

namespace {

template <class T, int N>
bool allocate_array(shared::Array<T, N>& a, const std::vector<Extent>& ext) {
  if (a.allocated()) return false;
  return [&]<std::size_t... I>(std::index_sequence<I...>) {
    return a.allocate(ext[I].value...);
  }(std::make_index_sequence<N>{});
}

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

}  // namespace

void add(Table& t, std::initializer_list<Named> arrays, std::initializer_list<Extent> shape,
         bool wanted) {
  for (const Named& a : arrays) {
    if (rank_of(a.array) != static_cast<int>(shape.size()))
      throw std::logic_error("storage table: wrong number of extents for " + a.name);
    t.push_back(Entry{a.name, a.array, std::vector<Extent>(shape), wanted});
  }
}

bool allocate(State& s, const Entry& e) {
  if (!e.wanted) return true;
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

bool allocate_all(State& s, const Table& t) {
  for (const Entry& e : t)
    if (!allocate(s, e)) return false;
  return true;
}

std::int64_t release_all(const Table& t) {
  std::int64_t bytes = 0;
  for (const Entry& e : t)
    std::visit(
        [&](auto* a) {
          if (!a->allocated()) return;
          bytes += a->bytes();
          a->deallocate();
        },
        e.array);
  return bytes;
}

void print_total(State& s) {
  s.out.write("(a,i16)", " total bytes of memory now allocated = ", s.pointers.nbytes);
}

}  // namespace vaskor::storage
