// Applying a parsed format to an output list: records, positioning,
// reversion and the end of the list.
#include <cmath>
#include <ostream>

#include "edit.hpp"

namespace shared {

namespace records_detail {
namespace {

// The case numbers are positions among FValue's alternatives, as is the index 1 test in edit(), so
// reordering that variant means changing both.
const char* type_name(const FValue& v) {
  switch (v.index()) {
    case 0:
      return "an integer";
    case 1:
    case 2:
      return "a real";
    case 3:
      return "a string";
    default:
      return "a logical";
  }
}

// One write statement. The records go straight into out; the record being
// built is out[start_, end), and pos_ is the column (0-based) at which the
// next field goes.
class Writer {
 public:
  // start_ begins at the caller's existing length, so text already in out stays in front of the
  // new records untouched.
  Writer(const Format& f, std::string& out, std::string& field)
      : f_(f), out_(out), field_(field), start_(out.size()) {}

  // The descriptors drive the loop, and a value is consumed only at a data descriptor. Once the
  // values run out, literals and positioning still take effect up to the next data descriptor,
  // colon or end of the format: with two integer fields around a literal and a single value, the
  // literal is still printed.
  void run(std::span<const FValue> values) {
    Cursor c(f_);
    std::size_t vi = 0;
    for (;;) {
      const Item* it = c.next();
      if (it == nullptr) {
        if (vi >= values.size()) break;
        // Reverting in a format that consumes no value would loop for ever, so leftover values are
        // an error here.
        if (!f_.has_data())
          throw FormatError("format \"" + f_.text() + "\" has no edit descriptor for its values");
        end_record();
        c.revert();
        continue;
      }
      if (is_data(it->op)) {
        if (vi >= values.size()) break;
        edit(*it, values[vi++]);
        continue;
      }
      if (it->op == Op::Colon && vi >= values.size()) break;
      control(*it);
    }
    // The closing newline is written even for an empty list, and a format ending in a slash
    // therefore yields an extra empty record.
    end_record();
  }

 private:
  void control(const Item& it) {
    switch (it.op) {
      case Op::X:
      case Op::TR:
        // Positioning moves pos_ alone. put() fills any gap later, so a trailing X leaves no
        // blanks at the end of the record.
        pos_ += static_cast<std::size_t>(it.n);
        break;
      case Op::T:
        pos_ = static_cast<std::size_t>(it.n - 1);
        break;
      case Op::TL:
        // Stops at the first column, since the unsigned subtraction would wrap: from pos_ 3 a move
        // of 5 gives 0.
        pos_ = pos_ > static_cast<std::size_t>(it.n) ? pos_ - static_cast<std::size_t>(it.n) : 0;
        break;
      case Op::Slash:
        end_record();
        break;
      case Op::Literal:
        put(it.text);
        break;
      case Op::Scale:
        // Scale and sign modes belong to the Writer, so they last across records and reversion
        // until another descriptor changes them.
        md_.scale = it.n;
        break;
      case Op::SignPlus:
        md_.plus = true;
        break;
      case Op::SignSuppress:
      case Op::SignDefault:
        md_.plus = false;
        break;
      default:
        break;
    }
  }

  [[noreturn]] void mismatch(const Item& it, const FValue& v) const {
    throw FormatError("format \"" + f_.text() + "\": " + type_name(v) + " cannot be printed with " +
                      descriptor_name(it.op));
  }

  void edit(const Item& it, const FValue& v) {
    field_.clear();
    if (const auto* s = std::get_if<std::string_view>(&v)) {
      if (it.op != Op::A && it.op != Op::G) mismatch(it, v);
      put_text(*s, it.w);
      return;
    }
    if (const auto* i = std::get_if<std::int64_t>(&v)) {
      // An integer under L is a four-byte Fortran logical: true when not 0.
      if (it.op == Op::L)
        edit_logical(field_, *i != 0, it.w);
      else if (it.op == Op::I || it.op == Op::G)
        edit_integer(field_, *i, it.w, it.op == Op::I ? it.d : -1, md_);
      else
        mismatch(it, v);
    } else if (const auto* l = std::get_if<Logical>(&v)) {
      if (it.op != Op::L && it.op != Op::G) mismatch(it, v);
      edit_logical(field_, l->v, it.w);
    } else {
      const double x = v.index() == 1 ? static_cast<double>(std::get<float>(v)) : std::get<double>(v);
      switch (it.op) {
        case Op::F:
          edit_fixed(field_, x, it.w, it.d, md_);
          break;
        case Op::E:
        case Op::D:
          edit_exponent(field_, x, it, md_);
          break;
        case Op::G:
          edit_general(field_, x, it, md_);
          break;
        default:
          mismatch(it, v);
      }
    }
    put(field_);
  }

  // An A field: written straight from the caller's text.
  void put_text(std::string_view s, int w) {
    // A negative w takes the text's own length. For "abc", w = 2 keeps the leftmost "ab" and w = 5
    // puts two blanks in front.
    if (w < 0 || static_cast<std::size_t>(w) == s.size()) {
      put(s);
    } else if (static_cast<std::size_t>(w) < s.size()) {
      put(s.substr(0, static_cast<std::size_t>(w)));
    } else {
      put_blanks(static_cast<std::size_t>(w) - s.size());
      put(s);
    }
  }

  // Overwrites what the record already holds from pos_ on and appends the rest. With "abcdef" and
  // pos_ 4, putting "XYZ" replaces "ef" by "XY", appends "Z" and leaves pos_ at 7.
  void put(std::string_view s) {
    const std::size_t at = start_ + pos_;
    if (out_.size() < at) out_.resize(at, ' ');
    const std::size_t overlap = std::min(s.size(), out_.size() - at);
    out_.replace(at, overlap, s.data(), overlap);
    out_.append(s.data() + overlap, s.size() - overlap);
    pos_ += s.size();
  }

  void put_blanks(std::size_t n) {
    const std::size_t at = start_ + pos_;
    if (out_.size() < at + n) out_.resize(at + n, ' ');
    // Blanks replace earlier text here, whereas X and TR leave it standing.
    out_.replace(at, n, n, ' ');
    pos_ += n;
  }

  // The newline goes at the end of out_, not at pos_, so text to the right of a backward T or TL
  // is kept.
  void end_record() {
    out_ += '\n';
    start_ = out_.size();
    pos_ = 0;
  }

  const Format& f_;
  std::string& out_;
  std::string& field_;
  std::size_t start_;
  std::size_t pos_ = 0;
  Modes md_;
};

}  // namespace
}  // namespace records_detail

void format_records(const Format& fmt, const FList& values, std::string& out) {
  std::string field;
  records_detail::Writer(fmt, out, field).run(values.values());
}

std::string format_records(std::string_view fmt, const FList& values) {
  std::string out;
  format_records(Format(fmt), values, out);
  return out;
}

Printer::Printer(std::ostream& os) : os_(os) {}

Printer::~Printer() = default;

void Printer::write_list(std::string_view f, const FList& values) {
  // Silence skips the format lookup too, so a bad format raises no error then, and non-finite
  // values go uncounted.
  if (silent_) return;
  for (const FValue& v : values.values()) {
    if (const auto* x = std::get_if<float>(&v); x != nullptr && !std::isfinite(*x)) ++nonfinite_;
    if (const auto* x = std::get_if<double>(&v); x != nullptr && !std::isfinite(*x)) ++nonfinite_;
  }
  // The list is built whole before the stream sees it, so a FormatError writes none of it.
  buffer_.clear();
  records_detail::Writer(cache_.get(f), buffer_, field_).run(values.values());
  os_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
}

void Printer::line(std::string_view text) {
  if (silent_) return;
  os_.write(text.data(), static_cast<std::streamsize>(text.size()));
  os_.put('\n');
}

void Printer::flush() {
  if (!silent_) os_.flush();
}

}  // namespace shared
