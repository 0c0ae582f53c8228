// The record reader and formatted input.
#include <algorithm>
#include <cmath>
#include <istream>
#include <iterator>

#include "convert.hpp"
#include "edit.hpp"

namespace shared {

// The base class is built first and copies src and det into the message, so moving them into the
// members afterwards is harmless.
InputError::InputError(Kind k, std::string src, int ln, std::string det)
    : std::runtime_error(src + ", line " + std::to_string(ln) + ": " + det),
      kind(k),
      source(std::move(src)),
      line(ln),
      detail(std::move(det)) {}

RecordReader::RecordReader(std::string text, std::string source)
    : text_(std::move(text)), source_(std::move(source)) {
  // Records end at '\n'; the '\r' of a "\r\n" line end is not part of the
  // record, and a last line without a line end is still a record.
  std::size_t start = 0;
  // An empty text has no records, and a final '\n' adds no empty one. An empty line in between
  // does count: "a\n\nb" gives three records. Offsets are stored rather than views, so they stay
  // right when the text is moved along with the reader.
  while (start < text_.size()) {
    std::size_t end = text_.find('\n', start);
    const bool last = end == std::string::npos;
    if (last) end = text_.size();
    std::size_t len = end - start;
    if (len > 0 && text_[start + len - 1] == '\r') --len;
    lines_.emplace_back(start, len);
    // For the last line, start becomes the text size, which ends the loop.
    start = last ? end : end + 1;
  }
}

RecordReader RecordReader::from_stream(std::istream& is, std::string source) {
  // The stream buffer iterators read raw characters, so blanks and line ends survive. The extra
  // parentheses keep this from being parsed as a function declaration.
  std::string text((std::istreambuf_iterator<char>(is)), std::istreambuf_iterator<char>());
  return RecordReader(std::move(text), std::move(source));
}

InputError RecordReader::error(InputError::Kind k, std::string detail) const {
  const int line = k == InputError::EndOfFile ? static_cast<int>(next_) + 1 : line_number();
  return InputError(k, source_, line, std::move(detail));
}

// The view points into text_, so it must not outlive the reader. At the end nothing is consumed,
// and a further call throws again.
std::string_view RecordReader::advance() {
  if (next_ >= lines_.size()) throw error(InputError::EndOfFile, "end of file");
  const auto [start, len] = lines_[next_++];
  return std::string_view(text_).substr(start, len);
}

std::string_view RecordReader::next_record() { return advance(); }

void RecordReader::skip(int n) {
  // Skipping past the end throws after the remaining records have been consumed; a count of zero
  // or less does nothing.
  for (int i = 0; i < n; ++i) advance();
}

namespace records_detail {
namespace {

std::string columns(std::size_t from, std::size_t w) {
  // from is a zero-based offset, while messages count columns from 1: offset 5 and width 3 give
  // "columns 6-8".
  return "columns " + std::to_string(from + 1) + "-" + std::to_string(from + w);
}

}  // namespace
}  // namespace records_detail

// One formatted read statement over the records of a reader.
class FormattedRead {
 public:
  FormattedRead(RecordReader& r, const Format& f) : r_(r), f_(f) {}

  // The cursor supplies descriptors and ti counts the targets filled. The loop ends at a data
  // descriptor, a colon or the end of the format once no target is left.
  void run(std::span<const FTarget> targets) {
    using records_detail::Op;
    // Both notes are cleared before the first record is fetched, so a read that fails at the end
    // of file shows none from the statement before.
    r_.nonfinite_ = {};
    r_.implied_.clear();
    rec_ = r_.advance();
    records_detail::Cursor c(f_);
    std::size_t ti = 0;
    for (;;) {
      const records_detail::Item* it = c.next();
      if (it == nullptr) {
        if (ti >= targets.size()) break;
        // Without this check a format such as (1X) would revert over and over, using up a record
        // each time, until the end of file.
        if (!f_.has_data())
          throw FormatError("format \"" + f_.text() + "\" has no edit descriptor for its targets");
        // Reversion starts a new record, but md_ keeps its values: a scale factor set in the first
        // pass still holds.
        new_record();
        c.revert();
        continue;
      }
      if (records_detail::is_data(it->op)) {
        if (ti >= targets.size()) break;
        ++ti;
        item(*it, targets[ti - 1], static_cast<int>(ti));
        // Only the first non-finite value is kept; item counts from 1, so 0 means none so far.
        if (r_.nonfinite_.item == 0 && !records_detail::finite_target(targets[ti - 1]))
          r_.nonfinite_ = {static_cast<int>(ti), std::string(records_detail::trim(last_))};
        continue;
      }
      if (it->op == Op::Colon && ti >= targets.size()) break;
      // Control items after the last target still act: (I5,/) with one target reads the value and
      // then moves on to the next record.
      control(*it);
    }
  }

 private:
  void new_record() {
    rec_ = r_.advance();
    pos_ = 0;
  }

  void control(const records_detail::Item& it) {
    using records_detail::Op;
    switch (it.op) {
      case Op::X:
      case Op::TR:
        // The position may pass the end of the record; field() then returns an empty field.
        pos_ += static_cast<std::size_t>(it.n);
        break;
      case Op::T:
        pos_ = static_cast<std::size_t>(it.n - 1);
        break;
      case Op::TL:
        // The position is unsigned, so a move left of the first column has to stop at 0 rather
        // than wrap.
        pos_ = pos_ > static_cast<std::size_t>(it.n) ? pos_ - static_cast<std::size_t>(it.n) : 0;
        break;
      case Op::Slash:
        new_record();
        break;
      case Op::Literal:
        throw FormatError("format \"" + f_.text() + "\": a quoted string cannot be read");
      case Op::Scale:
        md_.scale = it.n;
        break;
      case Op::BlankNull:
        md_.blank_zero = false;
        break;
      case Op::BlankZero:
        md_.blank_zero = true;
        break;
      default:
        // The sign modes matter only for output, and a colon has no effect while targets remain.
        break;
    }
  }

  // The next w columns of the record, short of the blanks that pad a short
  // record; the position moves past them.
  std::string_view field(std::size_t w) {
    const std::size_t at = pos_;
    // The position moves by the full width even where the record is short, so later fields keep
    // their columns.
    pos_ += w;
    // This test has to come first, as substr throws when its start lies beyond the end.
    if (at >= rec_.size()) return {};
    return rec_.substr(at, w);
  }

  // A numeric or logical field: as field(), but a comma inside the w
  // columns ends the field early and the next field starts after it, as
  // gfortran reads a sequential file ("1,2" gives 1 and 2 under (2i5)).
  std::string_view value_field(std::size_t w) {
    const std::size_t at = pos_;
    std::string_view f = field(w);
    const std::size_t comma = f.find(',');
    if (comma != std::string_view::npos) {
      // For "1,2" under 2I5 the first field spans the whole text, the comma is at 1, and the
      // position drops back from 5 to 2, where the second field begins.
      pos_ = at + comma + 1;
      f = f.substr(0, comma);
    }
    last_ = f;
    return f;
  }

  // at must be the position saved before the field was taken, since pos_ has already moved on. The
  // message names the full w columns, even when a comma cut the field short.
  [[noreturn]] void bad(const char* what, std::string_view text, std::size_t at, std::size_t w) const {
    throw r_.error(InputError::BadField, std::string("bad ") + what + " field '" +
                                             std::string(records_detail::trim(text)) + "' in " +
                                             records_detail::columns(at, w));
  }

  // A descriptor that does not suit its variable is a fault in the call and not in the data, hence
  // a FormatError without a line number.
  [[noreturn]] void mismatch(const records_detail::Item& it) const {
    throw FormatError("format \"" + f_.text() + "\": " + records_detail::descriptor_name(it.op) +
                      " cannot read into the type of its variable");
  }

  // place is the 1-based number of the target; only read_real needs it, for its note on implied
  // decimals.
  void item(const records_detail::Item& it, const FTarget& t, int place) {
    using records_detail::Op;
    switch (it.op) {
      case Op::I:
        read_integer(it, t);
        return;
      case Op::F:
      case Op::E:
      case Op::D:
        read_real(it, t, place);
        return;
      case Op::A:
        read_text(it, t);
        return;
      case Op::L:
        read_logical(it, t);
        return;
      default:
        break;
    }
    // G reads by the type of its target.
    if (std::holds_alternative<float*>(t) || std::holds_alternative<double*>(t)) {
      read_real(it, t, place);
    } else if (std::holds_alternative<std::string*>(t) || std::holds_alternative<std::span<char>>(t)) {
      read_text(it, t);
    } else if (std::holds_alternative<Logical*>(t) || std::holds_alternative<bool*>(t)) {
      read_logical(it, t);
    } else {
      read_integer(it, t);
    }
  }

  void read_integer(const records_detail::Item& it, const FTarget& t) {
    const std::size_t at = pos_;
    const auto w = static_cast<std::size_t>(it.w);
    const std::string_view s = value_field(w);
    std::int64_t v = 0;
    const records_detail::Parse p = records_detail::parse_integer(s, md_.blank_zero, v);
    if (p == records_detail::Parse::Bad) bad("integer", s, at, w);
    if (auto* i32 = std::get_if<std::int32_t*>(&t)) {
      // The value is parsed as 64 bits, so the 32-bit range has to be tested before the cast,
      // which would otherwise change the value silently.
      if (p == records_detail::Parse::Overflow || v < INT32_MIN || v > INT32_MAX)
        bad("integer (out of range)", s, at, w);
      **i32 = static_cast<std::int32_t>(v);
    } else if (auto* i64 = std::get_if<std::int64_t*>(&t)) {
      if (p == records_detail::Parse::Overflow) bad("integer (out of range)", s, at, w);
      **i64 = v;
    } else {
      mismatch(it);
    }
  }

  void read_real(const records_detail::Item& it, const FTarget& t, int place) {
    const std::size_t at = pos_;
    const auto w = static_cast<std::size_t>(it.w);
    const std::string_view s = value_field(w);
    float* f = nullptr;
    double* x = nullptr;
    if (auto* pf = std::get_if<float*>(&t)) f = *pf;
    if (auto* px = std::get_if<double*>(&t)) x = *px;
    // From here on exactly one of f and x is set, which the dereference below relies on.
    if (f == nullptr && x == nullptr) mismatch(it);
    // G without decimals leaves d at -1, which counts as no implied decimals.
    const records_detail::RealField rf{it.d < 0 ? 0 : it.d, md_.scale, md_.blank_zero, false};
    if (records_detail::parse_real(s, rf, f, x) !=
        records_detail::Parse::Ok)
      bad("real", s, at, w);
    const double v = f != nullptr ? static_cast<double>(*f) : *x;
    // Notes each value whose decimal point came from the format: "1234" under F6.2 is recorded
    // with its place, text, 2 decimals and value. Zero is left out, as shifting the point does not
    // change it.
    if (rf.decimals > 0 && v != 0.0 && std::isfinite(v) && s.find('.') == std::string_view::npos)
      r_.implied_.push_back({place, std::string(records_detail::trim(s)), rf.decimals, v});
  }

  void read_logical(const records_detail::Item& it, const FTarget& t) {
    const std::size_t at = pos_;
    // L without a width reads one column.
    const auto w = static_cast<std::size_t>(it.w < 0 ? 1 : it.w);
    const std::string_view s = value_field(w);
    bool v = false;
    if (records_detail::parse_logical(s, v) != records_detail::Parse::Ok) bad("logical", s, at, w);
    if (auto* l = std::get_if<Logical*>(&t)) {
      (*l)->v = v;
    } else if (auto* b = std::get_if<bool*>(&t)) {
      **b = v;
    } else if (auto* i = std::get_if<std::int32_t*>(&t)) {
      **i = v ? 1 : 0;
    } else {
      mismatch(it);
    }
  }

  // Text goes through field() and not value_field(), so a comma is an ordinary character here and
  // last_ is left alone.
  void read_text(const records_detail::Item& it, const FTarget& t) {
    if (auto* s = std::get_if<std::string*>(&t)) {
      if (it.w < 0) {
        // A without width into a string: the rest of the record.
        **s = pos_ < rec_.size() ? std::string(rec_.substr(pos_)) : std::string();
        // The maximum keeps a position that X or T has already put beyond the record from moving
        // back.
        pos_ = std::max(pos_, rec_.size());
        return;
      }
      const auto w = static_cast<std::size_t>(it.w);
      // field() returns at most w characters, so the padding count below cannot go negative, and
      // the string ends up exactly w long.
      const std::string_view f = field(w);
      (*s)->assign(f);
      (*s)->append(w - f.size(), ' ');
      return;
    }
    const auto* c = std::get_if<std::span<char>>(&t);
    if (c == nullptr) mismatch(it);
    // CHARACTER*N: a field shorter than N is padded on the right, a longer
    // one gives its rightmost N characters. A field cut short by the end of
    // the record counts as only the characters it has (gfortran: "ab" read
    // with a5 into CHARACTER*3 gives "ab ").
    const std::size_t n = c->size();
    std::string_view f = field(it.w < 0 ? n : static_cast<std::size_t>(it.w));
    // "abcde" read with A5 into three characters keeps "cde".
    if (f.size() > n) f = f.substr(f.size() - n);
    const std::size_t take = f.size();
    std::copy_n(f.data(), take, c->data());
    // The whole target is always written; a field beyond the end of the record leaves it all
    // blanks.
    std::fill(c->begin() + static_cast<std::ptrdiff_t>(take), c->end(), ' ');
  }

  RecordReader& r_;
  const Format& f_;
  std::string_view rec_;
  std::size_t pos_ = 0;
  std::string_view last_;  // the text of the last numeric field
  // The modes start from their defaults in every statement, because each read builds a new
  // FormattedRead.
  records_detail::Modes md_;
};

void RecordReader::read_list_targets(std::string_view f, std::span<const FTarget> targets) {
  // The cache saves parsing the same format again. The parsed format is constant and the walking
  // state lives in the cursor made by run(), so statements can share it.
  FormattedRead(*this, cache_.get(f)).run(targets);
}

}  // namespace shared
