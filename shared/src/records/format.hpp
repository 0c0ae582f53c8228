// The parsed form of a format string and the cursor that walks it with the
// Fortran rules for groups, repeat counts and reversion. Shared by the
// writer and the formatted reader.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "shared/records.hpp"

namespace shared {

namespace records_detail {

// Deepest nesting of parentheses a format may have.
inline constexpr int kMaxDepth = 16;

enum class Op : std::uint8_t {
  // data edit descriptors
  I,
  F,
  E,
  D,
  G,
  A,
  L,
  // control and character string edit descriptors
  X,        // n columns right
  T,        // to column n
  TL,       // n columns left
  TR,       // n columns right
  Slash,    // end of record
  Colon,    // stop when the list is done
  Literal,  // a quoted string
  Scale,    // kP
  SignPlus,
  SignSuppress,
  SignDefault,
  BlankNull,
  BlankZero,
  GroupBegin,
  GroupEnd,
};

inline bool is_data(Op op) { return op <= Op::L; }

// The letter of a data edit descriptor, for messages.
inline const char* descriptor_name(Op op) {
  constexpr const char* names[] = {"I", "F", "E", "D", "G", "A", "L"};
  return is_data(op) ? names[static_cast<int>(op)] : "a control edit descriptor";
}

struct Item {
  Op op = Op::X;
  int repeat = 1;  // repeat count of a data descriptor, a slash or a group
  int w = -1;      // field width, -1 when absent (A, L)
  int d = -1;      // decimals (F, E, D, G), or the minimum digits m of Iw.m
  int e = -1;      // exponent digits of Ew.dEe, -1 when absent
  int n = 0;       // count of X, T, TL, TR; the k of kP
  std::string text;  // Literal
};

}  // namespace records_detail

class Format {
 public:
  explicit Format(std::string_view text);

  const std::vector<records_detail::Item>& items() const { return items_; }
  // Index where reversion starts: the last top-level group, or 0.
  std::size_t reversion() const { return reversion_; }
  bool has_data() const { return has_data_; }
  const std::string& text() const { return text_; }

 private:
  std::vector<records_detail::Item> items_;
  std::size_t reversion_ = 0;
  bool has_data_ = false;
  std::string text_;
};

namespace records_detail {

// Walks the items of a format: expands repeat counts and groups and yields
// one descriptor at a time, nullptr at the final parenthesis.
class Cursor {
 public:
  explicit Cursor(const Format& f) : f_(f) {}

  const Item* next();
  // Format reversion: back to the last top-level group (with its repeat
  // count), or to the start of a format that has none.
  void revert();

 private:
  struct Level {
    std::size_t begin;
    int left;
  };
  const Format& f_;
  std::size_t pc_ = 0;
  int left_ = 0;  // further repetitions of the item at pc_
  std::array<Level, kMaxDepth> stack_{};
  int depth_ = 0;
};

}  // namespace records_detail

}  // namespace shared
