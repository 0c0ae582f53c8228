// The solver input of a case while its sections are written: every record
// goes out through one checked write, so that a value that would not fit
// its field or is not a finite number fails the case (the file is then
// never committed), and a record that names no network or a run outside
// its network stops the run as an impossible state. The file is written
// under a temporary name and replaces the case's .gNN only when every
// section has been written (clospc).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "shared/records.hpp"
#include "shared/replaced_file.hpp"
#include "solver_files/solver_input/kinds.hpp"
#include "state.hpp"

namespace tornev::solver_input {

// One field of a record: the name its heading gives it, its edit
// descriptor, the columns it takes and its value.
struct Field {
  std::string_view name;
  std::string edit;
  int width = 0;
  std::variant<std::monostate, std::int64_t, float, std::string_view> value;
};

// iW, fW.d, eW.d, 1peW.d (one digit before the point), Wx and a text.
Field I(std::string_view name, std::int64_t v, int w = 5);
Field F(std::string_view name, float v, int w, int d);
Field E(std::string_view name, float v, int w, int d);
Field P(std::string_view name, float v, int w, int d);
Field X(int w);
Field A(std::string_view text);

// The decimals of a length field from a deck count of decimals: 0 to 6.
int decimals(int n);

class Writer {
 public:
  // Writes to the file at path, under a temporary name until commit().
  Writer(State& t, const std::string& path);
  // Writes to a stream (tests and benchmarks); commit() only flushes.
  Writer(State& t, std::ostream& os);
  ~Writer();
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  bool is_open() const;
  // The errno of the file's first call that failed (its open, a write,
  // the close or the rename); 0 while none has, and for a stream.
  int error() const { return file_ == nullptr ? 0 : file_->error(); }
  // A section could not be written; the case fails and no file is made.
  bool failed() const { return failed_; }

  // One line as it stands (headings, and the end record of a section).
  void line(std::string_view text);
  // One record of card `card` (its number, or "geometry"): every real
  // finite, every number within its field; else the case fails naming the
  // card and the field, and nothing more is written.
  void record(std::string_view card, std::initializer_list<Field> fields);
  // The case fails with the message (after the case name and ": error ...
  // "); only the first failure of a file is reported.
  void fail(std::string_view what);
  // An impossible state: the routine's error line and a stop of the run.
  [[noreturn]] void impossible(std::string_view routine, std::string_view what);

  // Points of a network, one line per point: three fW.d fields, each
  // finite, within the solver's coordinate bound and keeping a blank
  // before its digits (the solver reads the lines list-directed).
  void points(const Network& n, int d, const float* x, const float* y, const float* z, int count, int j);

  // The networks numbered by the header, in number order.
  const std::vector<Network>& networks() const { return networks_; }
  void set_networks(std::vector<Network> n) { networks_ = std::move(n); }
  // The network of number n, or null.
  const Network* network(int n) const;

  // Closes the file and renames it over the case's .gNN, unless the case
  // failed; committed() tells whether the file is in place.
  void commit();
  bool committed() const { return committed_; }

 private:
  State& t_;
  std::unique_ptr<shared::ReplacedFile> file_;
  std::ostream& os_;
  shared::Printer out_;
  shared::FormatCache formats_;
  std::string buffer_, format_;
  bool failed_ = false;
  bool committed_ = false;
  std::vector<Network> networks_;
};

// A zero-ended list: its heading on construction, its records, and the
// terminator, 0 in "(i5)", from end().
class List {
 public:
  List(Writer& w, std::string_view routine, int card, std::string_view heading);

  // A record of the list; its first field is a network number, which must
  // not be 0 (the solver would end the list there).
  void record(std::initializer_list<Field> fields);
  // The panel rows i1..i2 and columns j1..j2 of network n (either may run
  // downward) must lie inside it; the wake columns j1..j2 of network |nw|
  // too, which must be a wake.
  void panels(int n, int i1, int i2, int j1, int j2) const;
  void wake_columns(int nw, int j1, int j2) const;
  void end();

  int count() const { return count_; }

 private:
  Writer& w_;
  std::string_view routine_;
  std::string card_;
  int count_ = 0;
};

// The writer of the case; its sections are written only while it exists.
Writer& writer(State& t);

}  // namespace tornev::solver_input
