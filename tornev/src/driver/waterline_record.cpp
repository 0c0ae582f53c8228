#include "driver/waterline_record.hpp"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <streambuf>
#include <string>
#include <type_traits>
#include <vector>

#include "shared/file_start.hpp"
#include "shared/paths.hpp"
#include "shared/replaced_file.hpp"

namespace tornev {

namespace {

constexpr std::string_view kMagic = "tornev waterline record 1\n";
constexpr std::size_t kPrintedBound = 1 << 20;

// 64-bit FNV-1a: a digest to tell two inputs apart, not a guard against
// a forged record (the scratch folder is the job's own).
class Digest {
 public:
  void add(const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t k = 0; k < n; ++k) h_ = (h_ ^ p[k]) * 1099511628211ULL;
  }
  void add(std::string_view s) { add(s.data(), s.size()); }
  std::uint64_t value() const { return h_; }

 private:
  std::uint64_t h_ = 14695981039346656037ULL;
};

// A block of the state the waterlines leave: a shared table, or a value of
// the main program's pass that they set.
struct Block {
  void* data;
  std::size_t size;
};

template <class T>
Block block(T& v) {
  static_assert(std::is_trivially_copyable_v<T>, "a table is kept as its bytes");
  return {&v, sizeof(T)};
}

std::vector<Block> blocks(State& t) {
  return {block(t.iconst),   block(t.rconst),    block(t.logics),    block(t.isizes),       block(t.charvs),
          block(t.iterate),  block(t.cautos),    block(t.rwght),     block(t.iwght),        block(t.rclust),
          block(t.rcurve),   block(t.foilopts),  block(t.surfopts),  block(t.tvbcopts),     block(t.lforms),
          block(t.liftco),   block(t.iwtrln),    block(t.rwtrln),    block(t.rcants),       block(t.breaks),
          block(t.itopol),   block(t.rtopol),    block(t.keeptime),  block(t.badcas),       block(t.ipoint),
          block(t.layout),   block(t.pass.crew), block(t.pass.wxcrew), block(t.pass.mpofsv), block(t.pass.mpnfsv)};
}

// The record's place: only in the run-script mode with a scratch folder
// of the user's or the job's own.
std::string record_path(const State& t) {
  if (std::abs(t.iconst.itmode) != 2) return {};
  const std::string dir = shared::env_value("TMPDIR");
  std::error_code ec;
  if (dir.empty() || !std::filesystem::is_directory(dir, ec)) return {};
  return dir + "/" + std::string(kWaterlineRecord);
}

// What the waterlines begin from: the deck and the work array below its
// scratch area (the networks as read, the foils placed on the hull).
std::uint64_t inputs_digest(State& t) {
  Digest d;
  d.add(kMagic);
  d.add(t.in.text());
  const std::int32_t words = t.iconst.nwbase;
  if (words > 0) {
    const auto w = t.work.ints(1, words);
    for (std::int32_t k = 1; k <= words; ++k) {
      const std::int32_t v = w(k);
      d.add(&v, sizeof v);
    }
  }
  return d.value();
}

template <class T>
void put(std::string& s, const T& v) {
  s.append(reinterpret_cast<const char*>(&v), sizeof v);
}

template <class T>
bool take(std::string_view& s, T& v) {
  if (s.size() < sizeof v) return false;
  std::memcpy(&v, s.data(), sizeof v);
  s.remove_prefix(sizeof v);
  return true;
}

std::string record_text(State& t, std::uint64_t digest, const std::string& printed) {
  std::string s(kMagic);
  put(s, digest);
  const std::vector<Block> b = blocks(t);
  put(s, static_cast<std::uint64_t>(b.size()));
  for (const Block& k : b) {
    put(s, static_cast<std::uint64_t>(k.size));
    s.append(static_cast<const char*>(k.data), k.size);
  }
  put(s, static_cast<std::uint64_t>(printed.size()));
  s += printed;
  Digest sum;
  sum.add(s);
  put(s, sum.value());
  return s;
}

// The record as its text, when it holds whole blocks of this build's sizes
// for these inputs: then the tables are restored and the printed lines
// returned.
bool restore(State& t, std::string_view s, std::uint64_t digest, std::string& printed) {
  std::uint64_t sum = 0;
  if (s.size() < kMagic.size() + sizeof sum || s.substr(0, kMagic.size()) != kMagic) return false;
  {
    std::string_view tail = s.substr(s.size() - sizeof sum);
    take(tail, sum);
    Digest check;
    check.add(s.substr(0, s.size() - sizeof sum));
    if (check.value() != sum) return false;
  }
  s = s.substr(kMagic.size(), s.size() - kMagic.size() - sizeof sum);
  std::uint64_t made_for = 0, count = 0;
  if (!take(s, made_for) || made_for != digest || !take(s, count)) return false;
  const std::vector<Block> b = blocks(t);
  if (count != b.size()) return false;
  std::vector<std::string_view> bytes;
  for (const Block& k : b) {
    std::uint64_t size = 0;
    if (!take(s, size) || size != k.size || s.size() < size) return false;
    bytes.push_back(s.substr(0, size));
    s.remove_prefix(size);
  }
  std::uint64_t length = 0;
  if (!take(s, length) || s.size() != length || length > kPrintedBound) return false;
  for (std::size_t k = 0; k < b.size(); ++k) std::memcpy(b[k].data, bytes[k].data(), b[k].size);
  printed.assign(s);
  return true;
}

// What a stream prints while it lives, kept beside it.
class Capture : public std::streambuf {
 public:
  explicit Capture(std::ostream& os) : os_(os), to_(os.rdbuf()) { os_.rdbuf(this); }
  ~Capture() override { os_.rdbuf(to_); }
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;
  const std::string& text() const { return text_; }

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    text_ += traits_type::to_char_type(c);
    return to_->sputc(traits_type::to_char_type(c));
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    text_.append(s, static_cast<std::size_t>(n));
    return to_->sputn(s, n);
  }
  int sync() override { return to_->pubsync(); }

 private:
  std::ostream& os_;
  std::streambuf* to_;
  std::string text_;
};

// The printed lines as a carried pass prints them: the run-time lines
// (" name run time = " and ten columns of seconds) say the time this pass
// spent on them, none.
std::string without_run_times(const std::string& printed) {
  static constexpr std::string_view kRunTime = " run time = ", kNone = "     0.000";
  std::string s;
  std::size_t from = 0;
  while (from < printed.size()) {
    std::size_t end = printed.find('\n', from);
    if (end == std::string::npos) end = printed.size();
    std::string line = printed.substr(from, end - from);
    const std::size_t at = line.rfind(kRunTime);
    if (at != std::string::npos && line.size() == at + kRunTime.size() + kNone.size())
      line.replace(at + kRunTime.size(), kNone.size(), kNone);
    s += line;
    if (end < printed.size()) s += '\n';
    from = end + 1;
  }
  return s;
}

// A record is an aid: one that cannot be written is left out.
void write_record(const std::string& path, const std::string& text) {
  shared::ReplacedFile f(path);
  if (!f.is_open()) return;
  f.stream().write(text.data(), static_cast<std::streamsize>(text.size()));
  f.stream().flush();
  if (f.stream()) f.commit();
}

}  // namespace

void carried_waterlines(State& t, const std::function<void()>& float_them) {
  const std::string path = record_path(t);
  if (path.empty()) {
    float_them();
    return;
  }
  const std::uint64_t digest = inputs_digest(t);
  // Read no further than the tables and a printed text of a megabyte can
  // reach, and only from a regular file.
  std::size_t limit = kMagic.size() + 4 * sizeof(std::uint64_t) + kPrintedBound;
  for (const Block& b : blocks(t)) limit += sizeof(std::uint64_t) + b.size;
  const shared::FileStart f = shared::read_file_start(path, limit);
  std::string printed;
  if (f.status == shared::FileStart::ok && f.whole && restore(t, f.text, digest, printed)) {
    t.out.line("waterlines of this deck and its networks as the record " + path + " holds them:");
    t.out.stream() << without_run_times(printed);
    return;
  }
  {
    t.out.flush();
    Capture c(t.out.stream());
    float_them();
    t.out.flush();
    printed = c.text();
  }
  if (printed.size() <= kPrintedBound) t.pass.waterline_record = record_text(t, digest, printed);
}

void keep_waterline_record(const State& t) {
  if (t.pass.waterline_record.empty()) return;
  const std::string path = record_path(t);
  if (!path.empty()) write_record(path, t.pass.waterline_record);
}

}  // namespace tornev
