// One array template for every module array, work-array view and scratch
// array of the toolchain: 1-based in every dimension, first index fastest,
// 64-bit extents, zero-filled on allocation, bounds-checked when
// SHARED_BOUNDS_CHECK is defined (debug and test builds).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <new>
#include <tuple>
#include <type_traits>
#include <utility>

namespace shared {

// A Fortran LOGICAL: four bytes, so that byte counts come out as the
// allocation reports expect.
using logical = std::int32_t;

// A Fortran CHARACTER*N value: exactly N characters, blank padded.
template <std::size_t N>
struct FixedString {
  char c[N];

  FixedString() { std::memset(c, ' ', N); }
  FixedString(std::string_view s) { assign(s); }  // NOLINT: implicit on purpose

  void assign(std::string_view s) {
    std::size_t n = s.size() < N ? s.size() : N;
    if (n > 0) std::memcpy(c, s.data(), n);  // an empty view may have no data at all
    std::memset(c + n, ' ', N - n);
  }
  // The whole value, trailing blanks included.
  std::string_view view() const { return std::string_view(c, N); }
  // The value without its trailing blanks (and without NULs of a fresh,
  // zero-filled element).
  std::string_view trimmed() const {
    std::size_t n = N;
    while (n > 0 && (c[n - 1] == ' ' || c[n - 1] == '\0')) --n;
    return std::string_view(c, n);
  }
  static constexpr std::size_t size() { return N; }
};

// Asks the kernel to back the whole 2 MiB pages inside a large block with
// large pages, so that a solver matrix of tens of megabytes is faulted in a
// few hundred steps instead of tens of thousands. Advice only: contents and
// results are unchanged, and it does nothing where the kernel declines.
void advise_large_pages(void* p, std::size_t bytes);

[[noreturn]] void array_bounds_failure(const char* what, int dim, std::int64_t index,
                                       std::int64_t extent);

template <class T, int N>
class View;

template <class T, int N>
class Array {
  static_assert(N >= 1 && N <= 4, "arrays have one to four dimensions");
  static_assert(std::is_trivially_copyable_v<T>, "array elements must be plain values");

 public:
  Array() = default;
  ~Array() { deallocate(); }

  Array(const Array& o) { copy_from(o); }
  Array& operator=(const Array& o) {
    if (this != &o) {
      deallocate();
      copy_from(o);
    }
    return *this;
  }
  Array(Array&& o) noexcept { steal(o); }
  Array& operator=(Array&& o) noexcept {
    if (this != &o) {
      deallocate();
      steal(o);
    }
    return *this;
  }

  // Allocates with the given extents (each >= 0) and fills with zero bytes.
  // Returns false when the memory cannot be had or an extent is negative;
  // the array is then unallocated. An allocated array is released first.
  template <class... E>
  bool allocate(E... extents) {
    static_assert(sizeof...(E) == N, "one extent per dimension");
    deallocate();
    std::array<std::int64_t, N> ext{static_cast<std::int64_t>(extents)...};
    std::int64_t count = 1;
    for (int d = 0; d < N; ++d) {
      if (ext[d] < 0) return false;
      if (ext[d] != 0 && count > INT64_MAX / static_cast<std::int64_t>(sizeof(T)) / ext[d])
        return false;
      count *= ext[d];
    }
    // calloc gives zeroed memory without touching the pages of a large block.
    void* p = std::calloc(count > 0 ? static_cast<std::size_t>(count) : 1, sizeof(T));
    if (p == nullptr) return false;
    advise_large_pages(p, static_cast<std::size_t>(count) * sizeof(T));
    data_ = static_cast<T*>(p);
    ext_ = ext;
    size_ = count;
    return true;
  }

  void deallocate() {
    std::free(data_);
    data_ = nullptr;
    size_ = 0;
    ext_.fill(0);
  }

  bool allocated() const { return data_ != nullptr; }
  std::int64_t size() const { return size_; }
  std::int64_t extent(int dim) const { return ext_[dim - 1]; }
  // Bytes held: element size times the product of the extents.
  std::int64_t bytes() const { return size_ * static_cast<std::int64_t>(sizeof(T)); }
  static constexpr std::int64_t element_bytes() { return sizeof(T); }

  T* data() { return data_; }
  const T* data() const { return data_; }

  // The whole array as a view (declared extents as allocated).
  View<T, N> view();
  View<const T, N> view() const;
  // Slab k of the last dimension, as View::slab gives it.
  View<T, N - 1> slab(std::int64_t k)
    requires(N >= 2)
  {
    return view().slab(k);
  }
  View<const T, N - 1> slab(std::int64_t k) const
    requires(N >= 2)
  {
    return view().slab(k);
  }

  // Sets every element to v.
  void fill(const T& v) {
    for (std::int64_t i = 0; i < size_; ++i) data_[i] = v;
  }

  template <class... I>
  T& operator()(I... idx) {
    return data_[offset(idx...)];
  }
  template <class... I>
  const T& operator()(I... idx) const {
    return data_[offset(idx...)];
  }

  // Pointer to the element at the given indices, for handing a column or a
  // leading block to a kernel (LAPACK, BLAS).
  template <class... I>
  T* at(I... idx) {
    return data_ + offset(idx...);
  }
  template <class... I>
  const T* at(I... idx) const {
    return data_ + offset(idx...);
  }

 private:
  template <class... I>
  std::int64_t offset(I... idx) const {
    static_assert(sizeof...(I) == N, "one index per dimension");
    const std::int64_t i[N] = {static_cast<std::int64_t>(idx)...};
#ifdef SHARED_BOUNDS_CHECK
    if (data_ == nullptr) array_bounds_failure("unallocated array", 0, 0, 0);
    for (int d = 0; d < N; ++d)
      if (i[d] < 1 || i[d] > ext_[d]) array_bounds_failure("index out of range", d + 1, i[d], ext_[d]);
#endif
    std::int64_t off = i[N - 1] - 1;
    for (int d = N - 2; d >= 0; --d) off = off * ext_[d] + (i[d] - 1);
    return off;
  }

  void copy_from(const Array& o) {
    if (!o.allocated()) return;
    data_ = static_cast<T*>(std::malloc(static_cast<std::size_t>(o.size_ > 0 ? o.size_ : 1) * sizeof(T)));
    if (data_ == nullptr) throw std::bad_alloc();
    if (o.size_ > 0) std::memcpy(data_, o.data_, static_cast<std::size_t>(o.size_) * sizeof(T));
    ext_ = o.ext_;
    size_ = o.size_;
  }
  void steal(Array& o) {
    data_ = std::exchange(o.data_, nullptr);
    ext_ = o.ext_;
    size_ = std::exchange(o.size_, 0);
    o.ext_.fill(0);
  }

  T* data_ = nullptr;
  std::array<std::int64_t, N> ext_{};
  std::int64_t size_ = 0;
};

// A non-owning view of an array that lives elsewhere (a module array, a
// block of the preprocessor's work array, a caller's scratch): a pointer
// and the declared extents, 1-based, first index fastest, bounds-checked
// like Array when SHARED_BOUNDS_CHECK is defined. A view of const T reads
// only. Copying a view copies the pointer, never the elements.
template <class T, int N>
class View {
  static_assert(N >= 1 && N <= 4, "views have one to four dimensions");

 public:
  View() = default;
  // The elements at p with the declared extents (each >= 0).
  template <class... E>
  explicit View(T* p, E... extents) : data_(p), ext_{static_cast<std::int64_t>(extents)...} {
    static_assert(sizeof...(E) == N, "one extent per dimension");
  }
  // Every view of T is also a view of const T.
  operator View<const T, N>() const  // NOLINT: implicit on purpose
    requires(!std::is_const_v<T>)
  {
    View<const T, N> v;
    v.data_ = data_;
    v.ext_ = ext_;
    return v;
  }

  std::int64_t extent(int dim) const { return ext_[dim - 1]; }
  std::int64_t size() const {
    std::int64_t n = 1;
    for (int d = 0; d < N; ++d) n *= ext_[d];
    return n;
  }
  T* data() const { return data_; }

  template <class... I>
  T& operator()(I... idx) const {
    return data_[offset(idx...)];
  }
  template <class... I>
  T* at(I... idx) const {
    return data_ + offset(idx...);
  }

  // Column k of a two-dimensional view, as a one-dimensional view.
  View<T, 1> column(std::int64_t k) const
    requires(N == 2)
  {
    return View<T, 1>(at(1, k), ext_[0]);
  }

  // Slab k of the last dimension (side or face k of an (n, m, 2) block),
  // as a view of one dimension less with the leading extents.
  View<T, N - 1> slab(std::int64_t k) const
    requires(N >= 2)
  {
#ifdef SHARED_BOUNDS_CHECK
    if (k < 1 || k > ext_[N - 1]) array_bounds_failure("slab index out of range", N, k, ext_[N - 1]);
#endif
    std::int64_t stride = 1;
    for (int d = 0; d < N - 1; ++d) stride *= ext_[d];
    View<T, N - 1> v;
    v.data_ = data_ == nullptr ? nullptr : data_ + (k - 1) * stride;
    for (int d = 0; d < N - 1; ++d) v.ext_[d] = ext_[d];
    return v;
  }

 private:
  template <class U, int M>
  friend class View;

  template <class... I>
  std::int64_t offset(I... idx) const {
    static_assert(sizeof...(I) == N, "one index per dimension");
    const std::int64_t i[N] = {static_cast<std::int64_t>(idx)...};
#ifdef SHARED_BOUNDS_CHECK
    if (data_ == nullptr) array_bounds_failure("empty view", 0, 0, 0);
    for (int d = 0; d < N; ++d)
      if (i[d] < 1 || i[d] > ext_[d]) array_bounds_failure("view index out of range", d + 1, i[d], ext_[d]);
#endif
    std::int64_t off = i[N - 1] - 1;
    for (int d = N - 2; d >= 0; --d) off = off * ext_[d] + (i[d] - 1);
    return off;
  }

  T* data_ = nullptr;
  std::array<std::int64_t, N> ext_{};
};

template <class T>
using View1 = View<T, 1>;
template <class T>
using View2 = View<T, 2>;

template <class T, int N>
View<T, N> Array<T, N>::view() {
  View<T, N> v;
  std::apply([&](auto... e) { v = View<T, N>(data_, e...); }, ext_);
  return v;
}
template <class T, int N>
View<const T, N> Array<T, N>::view() const {
  View<const T, N> v;
  std::apply([&](auto... e) { v = View<const T, N>(data_, e...); }, ext_);
  return v;
}

// A small fixed array of a module, such as the two per-solution entries of
// a solver control: 1-based like every other array.
template <class T, int N>
struct Small {
  T v[N]{};

  T& operator()(std::int64_t i) {
#ifdef SHARED_BOUNDS_CHECK
    if (i < 1 || i > N) array_bounds_failure("index out of range", 1, i, N);
#endif
    return v[i - 1];
  }
  const T& operator()(std::int64_t i) const {
#ifdef SHARED_BOUNDS_CHECK
    if (i < 1 || i > N) array_bounds_failure("index out of range", 1, i, N);
#endif
    return v[i - 1];
  }

  // Every element in order, for a loop that needs no index.
  T* begin() { return v; }
  T* end() { return v + N; }
  const T* begin() const { return v; }
  const T* end() const { return v + N; }
};

}  // namespace shared
