// Parsing of format strings, and the cursor that walks a parsed format.
#include "format.hpp"

#include <cctype>

namespace shared {

namespace records_detail {
namespace {

// The format text with the blanks outside quoted strings removed and the
// letters outside them in upper case; quoted strings are kept as written.
std::string normalise(std::string_view text) {
  std::string s;
  s.reserve(text.size());
  char quote = 0;
  for (char c : text) {
    if (quote != 0) {
      s += c;
      // A doubled quote needs no special case: in 'it''s' the first inner quote closes the string
      // and the next reopens it, so both reach the parser unchanged.
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"') {
      quote = c;
      s += c;
    } else if (c != ' ' && c != '\t') {
      s += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
  }
  return s;
}

// Recursive descent over the normalised text: p_ moves forward only, and nested groups are
// flattened into one item vector between GroupBegin and GroupEnd marks. The original text is a
// view used for error messages, so it must outlive the parser.
class Parser {
 public:
  Parser(std::string_view original, std::string s) : original_(original), s_(std::move(s)) {}

  // The caller's reversion stays untouched when the format has no inner group, so it must come in
  // as 0.
  std::vector<Item> parse(std::size_t& reversion) {
    std::vector<Item> items;
    if (peek() != '(') fail("must begin with '('");
    ++p_;
    list(items, 1, reversion);
    if (peek() != ')') fail("missing ')'");
    ++p_;
    if (p_ != s_.size()) fail("text after the closing ')'");
    return items;
  }

 private:
  [[noreturn]] void fail(const std::string& what) const {
    throw FormatError("format \"" + std::string(original_) + "\": " + what);
  }
  // The end of the text reads as '\0', which matches no descriptor, so callers can test the next
  // character without a bounds check.
  char peek() const { return p_ < s_.size() ? s_[p_] : '\0'; }
  bool digit() const { return std::isdigit(static_cast<unsigned char>(peek())) != 0; }

  int number() {
    long v = 0;
    if (!digit()) fail("a number is missing");
    while (digit()) {
      v = v * 10 + (peek() - '0');
      // Testing after each digit stops v long before a long could overflow, and keeps the result
      // within int.
      if (v > 1000000) fail("a number is too large");
      ++p_;
    }
    return static_cast<int>(v);
  }
  int optional_number() { return digit() ? number() : -1; }

  // The items up to (not including) the ')' that closes this level.
  void list(std::vector<Item>& items, int depth, std::size_t& reversion) {
    for (;;) {
      const char c = peek();
      if (c == '\0') fail("missing ')'");
      if (c == ')') return;
      // Commas are skipped wherever they stand, so they are optional: 1PE12.4 and 1P,E12.4 give
      // the same items.
      if (c == ',') {
        ++p_;
        continue;
      }
      if (c == '\'' || c == '"') {
        literal(items);
        continue;
      }
      if (c == '+' || c == '-') {
        ++p_;
        const int k = number();
        // A sign is accepted only on a scale factor, so -2P gives n = -2 while -2X is refused.
        if (peek() != 'P') fail("a signed number must be a scale factor");
        ++p_;
        Item it;
        it.op = Op::Scale;
        it.n = c == '-' ? -k : k;
        items.push_back(it);
        continue;
      }
      item(items, digit() ? number() : -1, depth, reversion);
    }
  }

  void literal(std::vector<Item>& items) {
    const char q = s_[p_++];
    Item it;
    it.op = Op::Literal;
    for (;;) {
      if (p_ >= s_.size()) fail("unterminated string");
      const char c = s_[p_++];
      if (c == q) {
        // Two quotes in a row stand for one quote character in the text; a single one ends the
        // string.
        if (peek() != q) break;
        ++p_;
      }
      it.text += c;
    }
    items.push_back(std::move(it));
  }

  // r is the number already read before the descriptor, or -1 when there was none, which keeps an
  // explicit 0 apart from an absent count.
  void item(std::vector<Item>& items, int r, int depth, std::size_t& reversion) {
    const char c = peek();
    ++p_;
    Item it;
    it.repeat = r < 0 ? 1 : r;
    switch (c) {
      case '(': {
        if (r == 0) fail("a group repeat count must be positive");
        // The outer parentheses are depth 1. This limit also keeps the groups within the fixed
        // stack of Cursor, which does no bounds check of its own.
        if (depth + 1 >= kMaxDepth) fail("groups nested too deeply");
        const std::size_t begin = items.size();
        // Each top-level group overwrites the index, so the last one wins. It points at the
        // GroupBegin, so the group's repeat count applies again after reversion.
        if (depth == 1) reversion = begin;
        it.op = Op::GroupBegin;
        items.push_back(it);
        // Deeper groups must not move the reversion point, so the nested call gets a variable that
        // is thrown away.
        std::size_t unused = 0;
        list(items, depth + 1, unused);
        // list() returns only in front of a ')' and throws at the end of the text, so this step is
        // sure to skip the closing parenthesis.
        ++p_;  // the ')'
        Item end;
        end.op = Op::GroupEnd;
        items.push_back(end);
        return;
      }
      case 'P':
        if (r < 0) fail("P needs a scale factor");
        it.op = Op::Scale;
        it.n = r;
        // The number is the scale factor and not a count: 2P is one item with n = 2. X works
        // likewise, 3X being one move of three columns.
        it.repeat = 1;
        break;
      case 'X':
        it.op = Op::X;
        it.n = r < 0 ? 1 : r;
        it.repeat = 1;
        break;
      case '/':
        it.op = Op::Slash;
        break;
      case ':':
        it.op = Op::Colon;
        break;
      case 'T':
        position(it, r);
        break;
      case 'S':
        no_repeat(r);
        it.op = Op::SignDefault;
        if (peek() == 'P') it.op = Op::SignPlus;
        if (peek() == 'S') it.op = Op::SignSuppress;
        if (it.op != Op::SignDefault) ++p_;
        break;
      case 'B':
        no_repeat(r);
        if (peek() != 'N' && peek() != 'Z') fail("B must be BN or BZ");
        it.op = peek() == 'N' ? Op::BlankNull : Op::BlankZero;
        ++p_;
        break;
      case 'I':
      case 'F':
      case 'E':
      case 'D':
      case 'G':
      case 'A':
      case 'L':
        if (r == 0) fail("a repeat count must be positive");
        data(it, c);
        break;
      default:
        fail(std::string("unknown edit descriptor '") + c + "'");
    }
    items.push_back(std::move(it));
  }

  void no_repeat(int r) const {
    if (r >= 0) fail("this edit descriptor takes no repeat count");
  }

  void position(Item& it, int r) {
    no_repeat(r);
    it.op = Op::T;
    if (peek() == 'L' || peek() == 'R') {
      it.op = peek() == 'L' ? Op::TL : Op::TR;
      ++p_;
    }
    it.n = number();
    // The reader turns the column into an offset with n - 1, so column 0 would wrap around.
    if (it.op == Op::T && it.n < 1) fail("T needs a column of 1 or more");
  }

  void data(Item& it, char c) {
    it.op = c == 'I'   ? Op::I
            : c == 'F' ? Op::F
            : c == 'E' ? Op::E
            : c == 'D' ? Op::D
            : c == 'G' ? Op::G
            : c == 'A' ? Op::A
                       : Op::L;
    if (it.op == Op::E && (peek() == 'S' || peek() == 'N')) fail("ES and EN are not supported");
    it.w = optional_number();
    switch (it.op) {
      case Op::A:
      case Op::L:
        if (it.w == 0) fail("a width must be positive");
        return;
      case Op::I:
        // A width of 0 passes here and for F, but A, L, E, D and G refuse it.
        if (it.w < 0) fail("I needs a width");
        if (peek() == '.') {
          ++p_;
          it.d = number();
        }
        return;
      case Op::F:
        if (it.w < 0 || peek() != '.') fail("F needs a width and decimals");
        ++p_;
        it.d = number();
        return;
      default:
        break;
    }
    if (it.w < 1) fail("E, D and G need a positive width");
    if (peek() == '.') {
      ++p_;
      it.d = number();
    } else if (it.op != Op::G) {
      fail("E and D need decimals");
    }
    // An E counts as an exponent width only with a digit after it: E12.4E3 gives w = 12, d = 4, e
    // = 3. Otherwise it is left for list() to take as the next descriptor.
    if (peek() == 'E' && p_ + 1 < s_.size() &&
        std::isdigit(static_cast<unsigned char>(s_[p_ + 1])) != 0) {
      ++p_;
      it.e = number();
      if (it.e < 1) fail("an exponent width must be positive");
    }
  }

  std::string_view original_;
  std::string s_;
  std::size_t p_ = 0;
};

}  // namespace

// Groups are handled inside the loop and never returned. The pointer refers to an item owned by
// the Format, so it stays valid only as long as that does.
const Item* Cursor::next() {
  const std::vector<Item>& items = f_.items();
  for (;;) {
    if (pc_ >= items.size()) return nullptr;
    const Item& it = items[pc_];
    if (it.op == Op::GroupBegin) {
      stack_[static_cast<std::size_t>(depth_++)] = Level{pc_, it.repeat};
      ++pc_;
      continue;
    }
    if (it.op == Op::GroupEnd) {
      Level& l = stack_[static_cast<std::size_t>(depth_ - 1)];
      // left counts the passes including the current one. For 2(I5) it goes 2, 1, 0: the first end
      // jumps back, the second leaves the group. The jump goes past the GroupBegin, which would
      // otherwise push the level again.
      if (--l.left > 0) {
        pc_ = l.begin + 1;
      } else {
        --depth_;
        ++pc_;
      }
      continue;
    }
    // Zero means the item at pc_ has not been started. 3I5 sets 3 and yields the item at 2, 1 and
    // 0, moving on at the last.
    if (left_ == 0) left_ = it.repeat;
    if (--left_ == 0) ++pc_;
    return &it;
  }
}

void Cursor::revert() {
  pc_ = f_.reversion();
  // Clearing these makes next() load the repeat count afresh and enter the group at the bottom of
  // the stack.
  left_ = 0;
  depth_ = 0;
}

}  // namespace records_detail

Format::Format(std::string_view text) : text_(text) {
  records_detail::Parser p(text, records_detail::normalise(text));
  items_ = p.parse(reversion_);
  // The reader uses this to refuse a format that could never fill a target, however often it
  // reverted.
  for (const auto& it : items_) has_data_ = has_data_ || records_detail::is_data(it.op);
}

std::shared_ptr<const Format> parse_format(std::string_view fmt) {
  return std::make_shared<const Format>(fmt);
}

const Format& FormatCache::get(std::string_view f) {
  auto it = map_.find(f);
  // Parsing happens before the insertion, so a malformed format throws and leaves no entry behind.
  if (it == map_.end()) it = map_.emplace(std::string(f), parse_format(f)).first;
  return *it->second;
}

}  // namespace shared
