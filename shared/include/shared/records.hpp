// Fortran-style formatted records: every table, echo and file of the
// toolchain is fixed-column text, written and read here as gfortran would.
//
// Writing: a format string such as "(1x,6e13.5)" or "(/,a,/,a,i5,a,/)" is
// parsed once (cached per Printer) and applied to a list of values with the
// Fortran rules: groups and repeat counts, "/" for a new record, reversion to
// the last top-level group when values remain, output stopping at the first
// data edit descriptor that finds no value left, asterisks filling a field
// that a value does not fit. Numbers are rounded from their exact binary
// value, to nearest with exact ties to even, as gfortran does.
//
// Reading: a RecordReader holds a whole text in memory (standard input is
// read once, so a rewind is a seek) and applies input formats to it as
// gfortran reads a sequential file: blank fields read as 0, blanks inside a
// field are ignored, short records are padded with blanks, an F field
// without a point has implied decimals, a comma ends a numeric field early.
// Every read starts on a new record and drops the rest of its last one.
// List-directed reads serve the point rows. A "\r\n" line end counts as
// "\n", and a last line without a line end is still a record.
#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <map>
#include <memory>
#include <ostream>
#include <ranges>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "shared/array.hpp"

namespace shared {

namespace records_detail {

template <class T>
struct is_fixed_string : std::false_type {};
template <std::size_t N>
struct is_fixed_string<FixedString<N>> : std::true_type {};

template <class T>
struct is_array : std::false_type {};
template <class T, int N>
struct is_array<Array<T, N>> : std::true_type {};

template <class>
inline constexpr bool always_false = false;

// A short vector that keeps its first K elements in place, so that the
// argument list of an ordinary write or read needs no heap block.
template <class T, std::size_t K>
class SmallVector {
 public:
  void push_back(const T& v) {
    if (big_.empty() && n_ < K) {
      small_[n_++] = v;
      return;
    }
    if (big_.empty()) big_.assign(small_.begin(), small_.begin() + static_cast<std::ptrdiff_t>(n_));
    big_.push_back(v);
    ++n_;
  }
  std::span<const T> view() const {
    return big_.empty() ? std::span<const T>(small_.data(), n_) : std::span<const T>(big_);
  }

 private:
  std::array<T, K> small_{};
  std::size_t n_ = 0;
  std::vector<T> big_;
};

}  // namespace records_detail

// ---------------------------------------------------------------- values

// One value of an output list. Integers print with I (or with L, as a
// four-byte Fortran logical: T when not 0), logicals with L, reals with F,
// E, D or G, strings with A; G prints any of them.
struct Logical {
  bool v;
};
using FValue = std::variant<std::int64_t, float, double, std::string_view, Logical>;

// The output list of one write: scalars, strings (held by view: the
// caller's text must outlive the write), FixedString<N> (all N characters),
// and vectors, spans and Arrays of these, flattened in order like an implied
// DO loop.
class FList {
 public:
  FList() = default;
  template <class... A>
  explicit FList(const A&... a) {
    (add(a), ...);
  }

  template <class T>
  void add(const T& v) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, bool>) {
      v_.push_back(Logical{v});
    } else if constexpr (std::is_same_v<U, Logical>) {
      v_.push_back(v);
    } else if constexpr (std::is_same_v<U, float> || std::is_same_v<U, double>) {
      v_.push_back(v);
    } else if constexpr (std::is_same_v<U, char>) {
      v_.push_back(std::string_view(&v, 1));  // a CHARACTER*1
    } else if constexpr (std::is_integral_v<U>) {
      v_.push_back(static_cast<std::int64_t>(v));
    } else if constexpr (records_detail::is_fixed_string<U>::value) {
      v_.push_back(v.view());
    } else if constexpr (std::is_convertible_v<const U&, std::string_view>) {
      v_.push_back(std::string_view(v));
    } else if constexpr (records_detail::is_array<U>::value) {
      for (std::int64_t i = 0; i < v.size(); ++i) add(v.data()[i]);
    } else if constexpr (std::ranges::range<const U&>) {
      using E = std::ranges::range_value_t<const U&>;
      for (auto&& e : v) {
        if constexpr (std::is_same_v<E, bool>)
          add(static_cast<bool>(e));
        else
          add(e);
      }
    } else {
      static_assert(records_detail::always_false<U>, "no edit descriptor prints this type");
    }
  }

  std::span<const FValue> values() const { return v_.view(); }

 private:
  records_detail::SmallVector<FValue, 16> v_;
};

// ---------------------------------------------------------------- formats

class Format;  // a parsed format string (src/records/format.hpp)

// A format string that cannot be parsed, or a value that does not suit its
// edit descriptor: a fault of the calling code, not of the data.
struct FormatError : std::logic_error {
  using std::logic_error::logic_error;
};

// Parses a format string; throws FormatError when it is malformed.
std::shared_ptr<const Format> parse_format(std::string_view fmt);

// Formats the values; returns the records, each followed by '\n'.
std::string format_records(std::string_view fmt, const FList& values);
// The same with a parsed format, appending to out.
void format_records(const Format& fmt, const FList& values, std::string& out);

template <class... A>
std::string fmt(std::string_view f, const A&... a) {
  return format_records(f, FList(a...));
}

// Parsed formats by their text, for a writer or reader that applies the
// same few formats many times.
class FormatCache {
 public:
  const Format& get(std::string_view f);

 private:
  std::map<std::string, std::shared_ptr<const Format>, std::less<>> map_;
};

// Writes formatted records to a stream, caching the parsed formats.
class Printer {
 public:
  explicit Printer(std::ostream& os);
  ~Printer();
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  template <class... A>
  void write(std::string_view f, const A&... a) {
    write_list(f, FList(a...));
  }
  void write_list(std::string_view f, const FList& values);
  // One record holding the text as it stands (what "(a)" prints).
  void line(std::string_view text = "");
  void flush();
  std::ostream& stream() { return os_; }
  // How many real values written so far were not finite numbers (each
  // prints as NaN or Infinity), for a program that must not end normally
  // with such results.
  std::int64_t nonfinite() const { return nonfinite_; }
  // While silenced, writes and lines print nothing and touch nothing of the
  // printer: code that runs one routine on several threads at once silences
  // it, then has the routine that must stop run again alone and print.
  void silence(bool on) { silent_ = on; }

 private:
  std::ostream& os_;
  bool silent_ = false;
  std::int64_t nonfinite_ = 0;
  FormatCache cache_;
  std::string buffer_;  // the records of one write
  std::string field_;   // one edited field
};

// ---------------------------------------------------------------- reading

// A failed read: the end of the text, or a field that cannot be converted.
// what() reads "<source>, line <n>: <detail>".
struct InputError : std::runtime_error {
  enum Kind { EndOfFile, BadField };
  InputError(Kind k, std::string source, int line, std::string detail);
  Kind kind;
  std::string source;  // file name, or "standard input"
  int line;            // 1-based record number where the read failed
  std::string detail;  // what went wrong: "end of file", or the field and its columns
};

// One item of an input list: a reference to the variable to fill. A
// span<char> is a CHARACTER*N variable; an int32 may take an L field (1 or
// 0, the four-byte Fortran logical).
using FTarget = std::variant<std::int32_t*, std::int64_t*, float*, double*, std::string*,
                             std::span<char>, Logical*, bool*>;

class RecordReader {
 public:
  RecordReader(std::string text, std::string source);
  static RecordReader from_stream(std::istream& is, std::string source);

  // Back to the first record.
  void rewind() { next_ = 0; }
  // Reads n records and ignores them; the end of the text throws.
  void skip(int n = 1);
  // The next record as it stands (without its line end); the end of the
  // text throws.
  std::string_view next_record();
  bool at_end() const { return next_ >= lines_.size(); }
  // The whole text as it was read.
  std::string_view text() const { return text_; }

  // One formatted read statement: targets are int, int64_t, float, double,
  // bool or Logical, std::string (A without width: the rest of the record;
  // Aw: w columns) and FixedString<N> (Fortran CHARACTER*N semantics), and
  // spans, vectors or Arrays of these, filled in order. Spans may be
  // temporaries.
  template <class... A>
  void read(std::string_view f, A&&... a) {
    Targets t;
    (push(t, a), ...);
    read_list_targets(f, t.view());
  }
  void read_list_targets(std::string_view f, std::span<const FTarget> targets);

  // A list-directed read of exactly values.size() reals: starts on a new
  // record, runs over as many records as needed and drops the rest of the
  // record on which it ends. Separators are blanks, tabs and commas; r*c
  // repeats, r* and empty fields between commas leave values unchanged, and
  // a slash ends the read early.
  void read_free(std::span<float> values);
  // The same for any numeric or logical targets (ints, floats, doubles,
  // spans of them), as in read(...).
  template <class... A>
  void read_free_items(A&&... a) {
    Targets t;
    (push(t, a), ...);
    read_free_targets(t.view());
  }
  void read_free_targets(std::span<const FTarget> targets);

  // The first value of the last read statement (formatted or list-directed)
  // that is not a finite number: an infinity, a NaN, or a literal beyond
  // the range of its target, which converts to an infinity. `item` is its
  // 1-based place in the input list (0: every value read was finite) and
  // `field` its text as written. A reader that takes only finite values
  // asks after each read and refuses the value with its own message.
  struct NonFinite {
    int item = 0;
    std::string field;
  };
  const NonFinite& nonfinite() const { return nonfinite_; }

  // The real fields of the last formatted read that took implied decimals:
  // a non-zero value written without a decimal point, read with an F, E, D
  // or G descriptor of d > 0 decimals, so that its last d digits became the
  // fraction ("1" under f10.4 reads as 0.0001). `item` is its 1-based place
  // in the input list, `field` its text as written, `value` what was read.
  struct Implied {
    int item = 0;
    std::string field;
    int decimals = 0;
    double value = 0.0;
  };
  const std::vector<Implied>& implied() const { return implied_; }

  // 1-based number of the last record read (0 before any).
  int line_number() const { return static_cast<int>(next_); }
  const std::string& source() const { return source_; }

 private:
  using Targets = records_detail::SmallVector<FTarget, 16>;

  static void push(Targets& t, std::int32_t& v) { t.push_back(&v); }
  static void push(Targets& t, std::int64_t& v) { t.push_back(&v); }
  static void push(Targets& t, float& v) { t.push_back(&v); }
  static void push(Targets& t, double& v) { t.push_back(&v); }
  static void push(Targets& t, std::string& v) { t.push_back(&v); }
  static void push(Targets& t, Logical& v) { t.push_back(&v); }
  static void push(Targets& t, bool& v) { t.push_back(&v); }
  template <std::size_t N>
  static void push(Targets& t, FixedString<N>& v) {
    t.push_back(std::span<char>(v.c, N));
  }
  template <class T, std::size_t E>
  static void push(Targets& t, std::span<T, E> s) {
    for (auto& e : s) push(t, e);
  }
  template <class T>
  static void push(Targets& t, std::vector<T>& s) {
    for (auto& e : s) push(t, e);
  }
  template <class T, int N>
  static void push(Targets& t, Array<T, N>& a) {
    for (std::int64_t i = 0; i < a.size(); ++i) push(t, a.data()[i]);
  }

  // Takes the next record as the current one; throws at the end.
  std::string_view advance();
  InputError error(InputError::Kind k, std::string detail) const;

  std::string text_;
  std::vector<std::pair<std::size_t, std::size_t>> lines_;  // start and length in text_
  std::size_t next_ = 0;
  std::string source_;
  FormatCache cache_;
  NonFinite nonfinite_;
  std::vector<Implied> implied_;

  friend class FormattedRead;
  friend class ListRead;
};

}  // namespace shared
