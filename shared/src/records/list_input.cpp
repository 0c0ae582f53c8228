// List-directed input: values in free layout over as many records as the
// list needs.
#include "convert.hpp"
#include "edit.hpp"

namespace shared {

namespace {

// The reals of a span as targets, each made when it is read: a read of
// millions of values builds no list of their targets first.
class RealTargets {
 public:
  explicit RealTargets(std::span<float> values) : values_(values) {}
  std::size_t size() const { return values_.size(); }
  FTarget operator[](std::size_t i) const { return &values_[i]; }

 private:
  std::span<float> values_;
};

}  // namespace

class ListRead {
 public:
  explicit ListRead(RecordReader& r) : r_(r) {}

  void run(std::span<const FTarget> targets) {
    for (const FTarget& t : targets)
      if (std::holds_alternative<std::string*>(t) || std::holds_alternative<std::span<char>>(t))
        throw FormatError("list-directed input reads numbers and logicals only");
    read(targets);
  }
  void run(const RealTargets& targets) { read(targets); }

 private:
  template <class T>
  void read(const T& targets) {
    r_.nonfinite_ = {};
    rec_ = r_.advance();
    std::size_t ti = 0;
    // After a value the next comma is its separator; at the start and
    // after a comma, a comma gives a null value.
    bool after_value = false;
    while (ti < targets.size()) {
      while (pos_ < rec_.size() && blank(rec_[pos_])) ++pos_;
      if (pos_ >= rec_.size()) {
        rec_ = r_.advance();
        pos_ = 0;
        continue;
      }
      const char c = rec_[pos_];
      if (c == '/') return;
      if (c == ',') {
        ++pos_;
        if (!after_value) ++ti;  // a null value leaves its target as it was
        after_value = false;
        continue;
      }
      ti = value(targets, ti);
      after_value = true;
    }
  }

  static bool blank(char c) { return c == ' ' || c == '\t'; }
  static bool ends_item(char c) { return blank(c) || c == ',' || c == '/'; }

  // One item at pos_, possibly r*c or r*; returns the index of the next
  // target.
  template <class T>
  std::size_t value(const T& targets, std::size_t ti) {
    const std::size_t at = pos_;
    while (pos_ < rec_.size() && !ends_item(rec_[pos_])) ++pos_;
    std::string_view item = rec_.substr(at, pos_ - at);
    std::int64_t repeat = 1;
    const std::size_t star = item.find('*');
    if (star != std::string_view::npos) {
      if (records_detail::parse_integer(item.substr(0, star), false, repeat) !=
              records_detail::Parse::Ok ||
          star == 0 || repeat < 1)
        bad("repeat count", item, at);
      item = item.substr(star + 1);
      if (item.empty()) return std::min(targets.size(), ti + static_cast<std::size_t>(repeat));
    }
    for (std::int64_t k = 0; k < repeat && ti < targets.size(); ++k) {
      store(targets[ti++], item, at);
      if (r_.nonfinite_.item == 0 && !records_detail::finite_target(targets[ti - 1]))
        r_.nonfinite_ = {static_cast<int>(ti), std::string(item)};
    }
    return ti;
  }

  void store(const FTarget& t, std::string_view item, std::size_t at) {
    using records_detail::Parse;
    const records_detail::RealField rf{0, 0, false, true};
    if (auto* f = std::get_if<float*>(&t)) {
      if (records_detail::parse_real(item, rf, *f, nullptr) != Parse::Ok) bad("real", item, at);
    } else if (auto* x = std::get_if<double*>(&t)) {
      if (records_detail::parse_real(item, rf, nullptr, *x) != Parse::Ok) bad("real", item, at);
    } else if (std::holds_alternative<std::int32_t*>(t) || std::holds_alternative<std::int64_t*>(t)) {
      std::int64_t v = 0;
      if (records_detail::parse_integer(item, false, v) != Parse::Ok) bad("integer", item, at);
      if (auto* i64 = std::get_if<std::int64_t*>(&t)) {
        **i64 = v;
      } else {
        if (v < INT32_MIN || v > INT32_MAX) bad("integer (out of range)", item, at);
        **std::get_if<std::int32_t*>(&t) = static_cast<std::int32_t>(v);
      }
    } else {
      bool v = false;
      if (records_detail::parse_logical(item, v) != Parse::Ok) bad("logical", item, at);
      if (auto* l = std::get_if<Logical*>(&t)) (*l)->v = v;
      if (auto* b = std::get_if<bool*>(&t)) **b = v;
    }
  }

  [[noreturn]] void bad(const char* what, std::string_view item, std::size_t at) const {
    throw r_.error(InputError::BadField, std::string("bad ") + what + " item '" + std::string(item) +
                                             "' in columns " + std::to_string(at + 1) + "-" +
                                             std::to_string(at + item.size()));
  }

  RecordReader& r_;
  std::string_view rec_;
  std::size_t pos_ = 0;
};

void RecordReader::read_free_targets(std::span<const FTarget> targets) { ListRead(*this).run(targets); }

void RecordReader::read_free(std::span<float> values) { ListRead(*this).run(RealTargets(values)); }

}  // namespace shared
