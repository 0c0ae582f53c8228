// Internal routines of the deck reader: the section keywords, the line
// reads of the deck conventions, list-directed reads of one line, and the
// refusal of values that are not finite numbers.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shared/coordinates.hpp"
#include "shared/records.hpp"
#include "state.hpp"

namespace tornev::deck {

enum class Section { none, general, network, weights, stripping, iteration, dataset };

// The section that the first 10 columns of a line name: the keyword in
// upper or in lower case throughout, blanks up to column 10; none otherwise.
Section keyword(std::string_view line);

// Whether a line read in the place of data was meant as a section
// keyword: one word of letters alone on the line, in any case and column,
// at most two edits (a letter changed, added or dropped, or two
// neighbours swapped) from a keyword.
bool meant_as_keyword(std::string_view line);

// Refuses the line just read, which stands where a section keyword is
// expected or was meant as one, naming its deck line, the word read and
// the keywords, or how a keyword written in another case or column stands.
[[noreturn]] void no_keyword(State& t, std::string_view line);

// The first n columns of a line, as an "(a)" read of n characters takes
// them (shorter lines are not padded here: callers trim anyway).
inline std::string_view columns(std::string_view line, std::size_t n) { return line.substr(0, n); }

// Reads the next line as a folder, file or path name of at most `limit`
// characters; a longer name (not counting trailing blanks) would be cut,
// so it stops the run naming what it is.
std::string path_line(State& t, std::string_view what, int limit = kNameLength);

// Refuses a value that is not a finite number, naming where it stands:
// "<where> value <k>" with k its place on the card or line: the n-th of
// `places` for the n-th value when places are given (the reals of a card
// that mixes them with integers), else its 1-based position in the span.
void require_finite(State& t, std::span<const float> values, std::string_view where,
                    std::initializer_list<int> places = {});

// The largest length the deck may give: the solver's bound on a
// coordinate, beyond which no network of the run could be written for it.
// Areas and volumes are bounded by its square and its cube, so that the
// products of lengths, areas and volumes in the pass, and the logarithm of
// the boat length's cube that picks the decimals of printed volumes, stay
// well within single precision.
constexpr float kLargestLength = shared::kMaxCoordinate;
enum class Scale { length, area, volume };

// The largest deflection of a foil about its hinge line, in degrees: the
// attitude card's keel and rudder deflections and the forward rudder's
// line deflection. Beyond it the attached flow that the panel method
// solves is no flow about a turned foil.
constexpr float kLargestDeflection = 45.0f;

// Refuses a value whose magnitude is beyond the largest of its scale,
// naming where it stands: "<where> value <k>" with k counted from `first`.
void require_scale(State& t, std::initializer_list<float> values, std::string_view where, Scale scale,
                   int first = 1);

// Refuses a real field of the last formatted read that took implied
// decimals (a non-zero value written without a decimal point: "10" under
// f10.4 reads as 0.0010, "1e-30" under f10.5 as 1e-35), naming where it
// stands, "<where> value <k>" with k its place in the read, or "<where>
// value <k> (<name>)" when `names` holds a name for the k-th value, the
// deck line, the field as written, the value it is read as and how to
// write each. The record layer keeps the rule for the files written with
// it; in a deck such a field is a number meant as written, read a power
// of ten away from it, and the run stops before any case file is written.
void refuse_implied(State& t, std::span<const shared::RecordReader::Implied> fields, std::string_view where, int line,
                    std::span<const std::string_view> names = {});

// A formatted or list-directed read applied to the text of a line already
// read (as an internal read of one record); a failure is reported at the
// deck line it came from. A list-directed read ends at the end of the text:
// the items it does not reach keep what they held.
class LineRead {
 public:
  LineRead(State& t, std::string_view text) : t_(t), text_(text), line_(t.in.line_number()) {}

  template <class... A>
  void format(std::string_view f, A&&... a) {
    shared::RecordReader r(std::string(text_), t_.in.source());
    at_line([&] { r.read(f, a...); });
    implied_ = r.implied();
  }
  // The fields of the last format() that took implied decimals.
  const std::vector<shared::RecordReader::Implied>& implied() const { return implied_; }
  int line() const { return line_; }
  template <class... A>
  void list(A&&... a) {
    // A slash after the text ends the list there.
    shared::RecordReader r(std::string(text_) + " /", t_.in.source());
    at_line([&] { r.read_free_items(a...); });
  }

 private:
  template <class F>
  void at_line(F f) {
    try {
      f();
    } catch (const shared::InputError& e) {
      throw shared::InputError(e.kind, e.source, line_, e.detail);
    }
  }

  State& t_;
  std::string_view text_;
  int line_;
  std::vector<shared::RecordReader::Implied> implied_;
};

// The section readers. Each that ends on a keyword line returns the
// section it names, to be dispatched without a new read; none when the
// keyword scan reads on.
void general(State& t);
Section network(State& t);
Section weights(State& t);
Section stripping(State& t);
Section iteration(State& t);
void dataset_head(State& t);

}  // namespace tornev::deck
