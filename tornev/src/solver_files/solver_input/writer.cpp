/*
 * Turns typed fields into fixed-column text and stops output once a value proves unusable. A
 * record is formatted into a buffer and its columns are checked there before its bytes reach the
 * stream. The first failure sets a flag that turns later writes into no-ops and keeps commit()
 * from putting the file in place. A List wraps the Writer for one card and checks network numbers
 * and ranges against the table from set_networks(), which must therefore be filled first. A bad
 * value fails the case, whereas an inconsistent network number or range stops the run.
 */
#include "solver_files/solver_input/writer.hpp"

#include <cmath>
#include <cstdlib>

#include "shared/messages.hpp"

namespace tornev::solver_input {

namespace {

// An edit descriptor: the letters, the width and, for a real, the decimals.
std::string edit(std::string_view letters, int w, int d = -1) {
  // ("f", 10, 5) gives "f10.5" and ("i", 5) gives "i5"; a d of 0 still writes its ".0", and a
  // negative d leaves the decimals out.
  std::string s(letters);
  s += std::to_string(w);
  if (d >= 0) {
    s += '.';
    s += std::to_string(d);
  }
  return s;
}

}  // namespace

Field I(std::string_view name, std::int64_t v, int w) { return {name, edit("i", w), w, v}; }
Field F(std::string_view name, float v, int w, int d) { return {name, edit("f", w, d), w, v}; }
Field E(std::string_view name, float v, int w, int d) { return {name, edit("e", w, d), w, v}; }
Field P(std::string_view name, float v, int w, int d) {
  // The scale factor would apply to the fields after it: it ends here.
  return {name, edit("1pe", w, d) + ",0p", w, v};
}
Field X(int w) { return {"", std::to_string(w) + "x", w, std::monostate{}}; }
// The edit carries no width, so the width is taken from the text to keep the column offsets in
// Writer::record() right. The field holds a view: the text must outlive it.
Field A(std::string_view text) { return {"", "a", static_cast<int>(text.size()), text}; }

// The upper bound matches the last entry of the format table in Writer::points().
int decimals(int n) { return n <= 0 ? 0 : (n >= 6 ? 6 : n); }

namespace {

// The largest coordinate magnitude the solver reads.
constexpr float kMaxCoordinate = 1.0e6f;

// Reals are shown in exponent form, whatever their own edit, so a value too large for its field
// can still be read in the message; the padding is stripped.
std::string value_text(const Field& f) {
  if (const auto* i = std::get_if<std::int64_t>(&f.value)) return std::to_string(*i);
  if (const auto* x = std::get_if<float>(&f.value)) {
    std::string s = shared::fmt("(1pe13.5)", *x);
    s.pop_back();
    return s.substr(s.find_first_not_of(' '));
  }
  return "";
}

}  // namespace

// file_ is declared before os_ and so is built first, which os_ needs in order to bind to its
// stream.
Writer::Writer(State& t, const std::string& path)
    : t_(t), file_(std::make_unique<shared::ReplacedFile>(path)), os_(file_->stream()), out_(os_) {
  t_.gfile = this;
}

// file_ stays null, which is_open(), error() and commit() take as the mark of a plain stream. The
// stream must outlive the Writer.
Writer::Writer(State& t, std::ostream& os) : t_(t), os_(os), out_(os_) { t_.gfile = this; }

Writer::~Writer() {
  // A later Writer on the same State may have registered itself since; its pointer must stay.
  if (t_.gfile == this) t_.gfile = nullptr;
}

bool Writer::is_open() const { return file_ == nullptr || file_->is_open(); }

void Writer::line(std::string_view text) {
  if (!failed_) out_.line(text);
}

// Control returns to the caller, which may carry on with its section, since the flag silences the
// writes that follow.
void Writer::fail(std::string_view what) {
  if (failed_) return;
  failed_ = true;
  t_.out.write("(4a)", t_.case_name(), ": error ... ", what, ", no .gxx file written");
}

void Writer::impossible(std::string_view routine, std::string_view what) {
  shared::stop_with_line(t_.out, " error in " + std::string(routine) + ": impossible state: " + std::string(what));
}

// The first pass over the fields builds the format and the value list, such as "(i5,i5,f10.5)";
// the second checks the formatted columns.
void Writer::record(std::string_view card, std::initializer_list<Field> fields) {
  if (failed_) return;
  shared::FList values;
  format_.clear();
  format_ += '(';
  for (const Field& f : fields) {
    if (format_.size() > 1) format_ += ',';
    format_ += f.edit;
    // Tested before formatting because the later check looks just for asterisks, which a value
    // printed as letters would pass.
    if (const auto* x = std::get_if<float>(&f.value); x != nullptr && !std::isfinite(*x))
      return fail("card " + std::string(card) + ", field " + std::string(f.name) + " = " + value_text(f) +
                  " is not a finite number");
    std::visit(
        [&](const auto& v) {
          // A blank field adds its edit, such as "5x", but no value, as that edit consumes none.
          if constexpr (!std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) values.add(v);
        },
        f.value);
  }
  format_ += ')';
  buffer_.clear();
  shared::format_records(formats_.get(format_), values, buffer_);
  // Widths 5, 5 and 10 put the fields at offsets 0, 5 and 10. Each Field's width must equal the
  // columns its edit produces, or the checks after it read the wrong ones.
  std::size_t at = 0;
  for (const Field& f : fields) {
    const std::string_view columns = std::string_view(buffer_).substr(at, static_cast<std::size_t>(f.width));
    at += static_cast<std::size_t>(f.width);
    // An asterisk in a text is legitimate, so texts are passed over, but after the offset has
    // moved on.
    if (std::holds_alternative<std::string_view>(f.value) || std::holds_alternative<std::monostate>(f.value)) continue;
    // Fortran formatting fills a field with asterisks when the number is too wide: 123456 in i5
    // gives "*****".
    if (columns.find('*') != std::string_view::npos)
      return fail("card " + std::string(card) + ", field " + std::string(f.name) + " = " + value_text(f) +
                  " does not fit " + f.edit);
  }
  os_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
}

// d indexes the format table directly and must be 0 to 6, as decimals() returns. The lines gather
// in the buffer and go out together, so a bad point keeps back the whole call's points.
void Writer::points(const Network& n, int d, const float* x, const float* y, const float* z, int count, int j) {
  if (failed_) return;
  static const char* const kFormats[7] = {"(3f10.0)", "(3f10.1)", "(3f10.2)", "(3f10.3)",
                                          "(3f10.4)", "(3f10.5)", "(3f10.6)"};
  const shared::Format& format = formats_.get(kFormats[d]);
  buffer_.clear();
  for (int i = 0; i < count; ++i) {
    const float v[3] = {x[i], y[i], z[i]};
    for (int c = 0; c < 3; ++c)
      if (!(std::fabs(v[c]) <= kMaxCoordinate)) {
        static const char* const kAxes[3] = {"x", "y", "z"};
        Field f{kAxes[c], "", 0, v[c]};
        return fail("network " + std::to_string(n.number) + " (" + n.name + ") point i=" + std::to_string(i + 1) +
                    " j=" + std::to_string(j) + ": " + kAxes[c] + " = " + value_text(f) +
                    " is not a finite number of magnitude at most 1.0E+06");
      }
    const std::size_t at = buffer_.size();
    shared::format_records(format, shared::FList(v[0], v[1], v[2]), buffer_);
    for (int c = 0; c < 3; ++c) {
      const std::string_view field = std::string_view(buffer_).substr(at + 10 * static_cast<std::size_t>(c), 10);
      // One test catches both an overflow and a full field. With f10.3, 12345.678 takes nine
      // columns and passes, while -12345.678 takes all ten and fails.
      if (field[0] == ' ') continue;
      static const char* const kAxes[3] = {"x", "y", "z"};
      Field f{kAxes[c], "", 0, v[c]};
      return fail("network " + std::to_string(n.number) + " (" + n.name + ") point i=" + std::to_string(i + 1) +
                  " j=" + std::to_string(j) + ": " + kAxes[c] + " = " + value_text(f) +
                  (field[0] == '*' ? " does not fit f10." + std::to_string(d)
                                   : " fills its field f10." + std::to_string(d) + " and would run into the one before it"));
    }
  }
  os_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
}

// Network n sits at index n - 1, so the table must be in number order without gaps.
const Network* Writer::network(int n) const {
  if (n < 1 || n > static_cast<int>(networks_.size())) return nullptr;
  return &networks_[static_cast<std::size_t>(n - 1)];
}

void Writer::commit() {
  os_.flush();
  if (failed_) return;
  // A stream counts as committed when it is still good after the flush; after a failure committed_
  // keeps its initial false.
  committed_ = file_ == nullptr ? static_cast<bool>(os_) : file_->commit();
}

// ---------------------------------------------------------------- lists

List::List(Writer& w, std::string_view routine, int card, std::string_view heading)
    : w_(w), routine_(routine), card_(std::to_string(card)) {
  w_.line(heading);
}

void List::record(std::initializer_list<Field> fields) {
  // Counted even after a failure, so count() gives the records asked for, not those written.
  ++count_;
  if (w_.failed()) return;
  // The list of fields must not be empty, since its first element is read here.
  const auto* first = std::get_if<std::int64_t>(&fields.begin()->value);
  if (first != nullptr && *first == 0)
    w_.impossible(routine_, "card " + card_ + ", record " + std::to_string(count_) + " names network 0");
  w_.record(card_, fields);
}

// To be called before the record it guards: the message numbers that record count_ + 1. Each end
// is tested on its own, so 5..2 is accepted in a network of at least five rows.
void List::panels(int n, int i1, int i2, int j1, int j2) const {
  if (w_.failed()) return;
  const Network* net = w_.network(n);
  const auto inside = [](int v, int hi) { return v >= 1 && v <= hi; };
  if (net == nullptr || net->wake() || !inside(i1, net->rows()) || !inside(i2, net->rows()) ||
      !inside(j1, net->cols()) || !inside(j2, net->cols()))
    w_.impossible(routine_, "card " + card_ + ", record " + std::to_string(count_ + 1) + ": panels " +
                                std::to_string(i1) + ".." + std::to_string(i2) + ", " + std::to_string(j1) + ".." +
                                std::to_string(j2) + " do not lie in body network " + std::to_string(n));
}

void List::wake_columns(int nw, int j1, int j2) const {
  if (w_.failed()) return;
  // The sign of nw plays no part in the lookup; the message too gives the bare number.
  const Network* net = w_.network(std::abs(nw));
  const auto inside = [](int v, int hi) { return v >= 1 && v <= hi; };
  if (net == nullptr || !net->wake() || !inside(j1, net->cols()) || !inside(j2, net->cols()))
    w_.impossible(routine_, "card " + card_ + ", record " + std::to_string(count_ + 1) + ": columns " +
                                std::to_string(j1) + ".." + std::to_string(j2) + " do not lie in wake network " +
                                std::to_string(std::abs(nw)));
}

// Goes through line(), so it is dropped after a failure and is not counted as a record.
void List::end() { w_.line("    0"); }

// Stops the run when no Writer is registered, so callers can use the reference without a check.
Writer& writer(State& t) {
  if (t.gfile == nullptr) shared::stop_with_line(t.out, " error in the solver input: no file is open");
  return *t.gfile;
}

}  // namespace tornev::solver_input
