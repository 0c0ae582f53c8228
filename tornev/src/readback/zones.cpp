// The free-surface zones of a plot file or a free-surface file: the two
// header lines skipped, a zone line titled "free-surface" (all small or all
// capital letters) as the third line, the point counts I= and J= from
// column 22 of it or on the line after it, a record per point, and a second
// zone of the same form right behind the first.
//
// Both files are written a point a record, so a point is read from its own
// record and must hold the writer's count of numbers: a number split in
// two ("1,2") or a record cut short would otherwise shift every later
// point. After a zone's I*J points the file ends or a ZONE or TEXT line
// follows, so that counts that disagree with the points are found out.
#include <cctype>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "floating/networks/network_file.hpp"
#include "readback/readback.hpp"
#include "shared/coordinates.hpp"
#include "shared/file_start.hpp"
#include "shared/lenchr.hpp"
#include "shared/records.hpp"
#include "work/scratch.hpp"

namespace tornev {

namespace {

using shared::RecordReader;

// The lines before the first zone's points (title, variables, zone line,
// count line) and those around a second zone (its two header lines, the
// line after the points), each within kLongestFirstRecord.
constexpr std::size_t kHeadRoom = 4 * kLongestFirstRecord;
constexpr std::size_t kZoneLinesRoom = 3 * kLongestFirstRecord;

// A line as an "(a)" read into the 80-character line buffer takes it.
std::string_view buffered(std::string_view record) { return record.substr(0, 80); }

bool zone_title(std::string_view line) {
  if (shared::lenchr(line) < 21) return false;
  const std::string_view name = line.substr(8, 12);
  return line.substr(0, 8) == "ZONE T=\"" && (name == "free-surface" || name == "FREE-SURFACE") &&
         (line[20] == '"' || line[20] == ' ');
}

// The first "=" in columns first to n - 1 of the line (1-based), 0 for none.
int equals_sign(std::string_view line, int first, int n) {
  for (int c = first; c <= n - 1; ++c)
    if (line[static_cast<std::size_t>(c - 1)] == '=') return c;
  return 0;
}

// The column of the "=" of the count named (I or J, in either case) in
// columns first to n - 1: the name right before it, no letter or digit
// before the name. 0 for none.
int named_count(std::string_view line, int first, int n, char name) {
  const auto at = [&](int c) { return static_cast<unsigned char>(line[static_cast<std::size_t>(c - 1)]); };
  for (int c = first + 1; c <= n - 1; ++c) {
    if (at(c) != '=' || std::toupper(at(c - 1)) != name) continue;
    if (c - 2 >= 1 && std::isalnum(at(c - 2))) continue;
    return c;
  }
  return 0;
}

std::string number(float v) {
  std::string s = shared::fmt("(1pe12.5)", v);
  s.erase(s.find_last_not_of(" \n") + 1);
  return s.substr(s.find_first_not_of(' '));
}

class Parser {
 public:
  // The text read of the file, at most limit characters of it.
  Parser(State& t, const SurfaceFile& f, const std::string& path, shared::FileStart text, std::size_t limit)
      : t_(t), f_(f), whole_(text.whole), limit_(limit), r_(std::move(text.text), path) {}

  // The first zone's counts, from the head of the file.
  Step first_counts(Zone& z) {
    r_.rewind();
    return head(z);
  }

  // Every zone.
  Step zones(Zones& zones) {
    r_.rewind();
    Zone& a = zones.zone[0];
    if (head(a) == Step::failed || blocks(a) == Step::failed || points(1, a) == Step::failed) return Step::failed;
    zones.count = 1;
    std::optional<std::string_view> next;
    if (after_points(1, a, next) == Step::failed) return Step::failed;
    // A ZONE line of another network, or the TEXT line: the reading ends.
    if (!next || !zone_title(buffered(*next))) return Step::done;
    Zone& b = zones.zone[1];
    if (counts(buffered(*next), b) == Step::failed || blocks(b) == Step::failed || points(2, b) == Step::failed)
      return Step::failed;
    zones.count = 2;
    return after_points(2, b, next);
  }

  // What is wrong with the file, where, once a step failed on it; empty
  // when the step printed its own line (the memory line).
  const std::string& failure() const { return failure_; }

 private:
  Step fail(std::string detail) {
    failure_ = std::move(detail);
    return Step::failed;
  }

  // The next record; the end of the text is a failure, named as the end of
  // the file or of the part of it that was read.
  Step next(const std::string& where, std::string_view& record) {
    if (!r_.at_end()) {
      record = r_.next_record();
      return Step::done;
    }
    if (whole_) return fail("the file ends " + where);
    return fail("the file goes on beyond the " + std::to_string(limit_) + " characters that its counts allow, " + where);
  }

  Step head(Zone& z) {
    std::string_view record;
    if (next("at line 1", record) == Step::failed || next("at line 2", record) == Step::failed ||
        next("before its first zone line", record) == Step::failed)
      return Step::failed;
    const std::string_view zone = buffered(record);
    if (!zone_title(zone)) return fail("line 3 is not a free-surface zone line");
    return counts(zone, z);
  }

  // I and J by their names, from the zone line or from the line after it.
  Step counts(std::string_view zone_line, Zone& z) {
    std::string_view line = zone_line;
    int n = shared::lenchr(line), first = 22;
    if (equals_sign(line, first, n) == 0) {
      if (next("before the point counts of a zone", line) == Step::failed) return Step::failed;
      line = buffered(line);
      n = shared::lenchr(line);
      first = 1;
    }
    const int p = named_count(line, first, n, 'I'), q = named_count(line, first, n, 'J');
    const std::string where = "line " + std::to_string(r_.line_number());
    if (p == 0 || q == 0) return fail(where + " holds no point counts I= and J=");
    if (count_after(line, p, where, z.ni) == Step::failed || count_after(line, q, where, z.nj) == Step::failed)
      return Step::failed;
    // A zone under 2 by 2 points is no grid; the re-gridding divides by I - 1.
    if (z.ni < 2 || z.nj < 2)
      return fail(where + ": a zone of I=" + std::to_string(z.ni) + ", J=" + std::to_string(z.nj) +
                  " points is no grid (2 by 2 at least)");
    return Step::done;
  }

  // The count in the three columns after column c, as "(i3)" reads them.
  Step count_after(std::string_view line, int c, const std::string& where, int& count) {
    try {
      RecordReader r(std::string(line.substr(static_cast<std::size_t>(c), 3)), "zone size");
      std::int32_t v = 0;
      r.read("(i3)", v);
      count = v;
      return Step::done;
    } catch (const shared::InputError&) {
      return fail(where + ": a point count is not an integer");
    }
  }

  // The zone's blocks in the scratch space; the memory line when they do
  // not fit.
  Step blocks(Zone& z) {
    Scratch sc(t_, t_.iconst.nwtop);
    z.x = sc.reals(z.ni, z.nj);
    z.y = sc.reals(z.ni, z.nj);
    z.z = sc.reals(z.ni, z.nj);
    z.e = sc.reals(z.ni, z.nj);
    if (sc.fits()) return Step::done;
    t_.out.line(" not enough memory to read " + std::string(f_.word) + " free-surface");
    return Step::failed;
  }

  std::string point(int k, int i, int j) const {
    std::string s = shared::fmt("(a,i1,a,i5,a,i5)", "zone ", k, " point i=", i, " j=", j);
    s.pop_back();
    return s + " (line " + std::to_string(r_.line_number()) + ")";
  }

  // The points of a zone, j outer and i inner, each its own record: x, y,
  // z and the fourth value kept (cp, made an elevation, or the elevation).
  Step points(int k, const Zone& z) {
    const std::size_t n = static_cast<std::size_t>(f_.values);
    // e = -cp U^2/(2 g), a length in the units of the deck.
    const float factor = 0.0f - t_.rconst.uboat * t_.rconst.uboat / (t_.rconst.grav * 2.0f);
    std::vector<float> v(n + 1);
    for (int j = 1; j <= z.nj; ++j)
      for (int i = 1; i <= z.ni; ++i) {
        std::string_view record;
        if (next("at zone " + std::to_string(k) + " point i=" + std::to_string(i) + " j=" + std::to_string(j),
                 record) == Step::failed)
          return Step::failed;
        const auto where = [&] { return point(k, i, j); };
        // One more value than the writer puts on the record, and a "/" on
        // the record after it: a record of n numbers leaves the last NaN.
        std::fill(v.begin(), v.end(), std::numeric_limits<float>::quiet_NaN());
        RecordReader one(std::string(record) + "\n/", r_.source());
        try {
          one.read_free(v);
        } catch (const shared::InputError&) {
          return fail(where() + " is not a record of numbers");
        }
        const int bad = one.nonfinite().item;
        if (!std::isnan(v[n]) || bad == static_cast<int>(n) + 1)
          return fail(where() + " holds more than the " + std::to_string(n) + " numbers of a point");
        if (bad != 0)
          return fail(where() + ": " + std::string(f_.names[static_cast<std::size_t>(bad - 1)]) + " = " +
                      one.nonfinite().field + " is not a finite number");
        for (std::size_t m = 0; m < n; ++m) {
          if (std::isnan(v[m]))
            return fail(where() + " holds fewer than the " + std::to_string(n) + " numbers of a point");
          if (std::fabs(v[m]) > shared::kMaxCoordinate)
            return fail(where() + ": " + std::string(f_.names[m]) + " = " + number(v[m]) +
                        " is beyond the solver's bound of 1.0E+06");
        }
        float e = v[static_cast<std::size_t>(f_.fourth)];
        if (f_.pressures) {
          e = e * factor;
          if (!(std::fabs(e) <= shared::kMaxCoordinate))
            return fail(where() + ": the elevation " + number(e) + " of " +
                        std::string(f_.names[static_cast<std::size_t>(f_.fourth)]) + " = " +
                        number(v[static_cast<std::size_t>(f_.fourth)]) + " is beyond the solver's bound of 1.0E+06");
        }
        z.x(i, j) = v[0];
        z.y(i, j) = v[1];
        z.z(i, j) = v[2];
        z.e(i, j) = e;
      }
    return Step::done;
  }

  // What follows a zone's points, past blank lines, into line: the end of
  // the file (nothing), or a ZONE or TEXT line. Anything else means more
  // points than the counts say, or counts that do not fit the points.
  Step after_points(int k, const Zone& z, std::optional<std::string_view>& line) {
    line.reset();
    while (!r_.at_end()) {
      const std::string_view record = r_.next_record();
      if (shared::lenchr(record) == 0) continue;
      const std::string_view word = record.substr(record.find_first_not_of(' '));
      if (word.starts_with("ZONE") || word.starts_with("TEXT")) {
        line = record;
        return Step::done;
      }
      return fail("line " + std::to_string(r_.line_number()) + " after the I=" + std::to_string(z.ni) + " by J=" +
                  std::to_string(z.nj) + " points of zone " + std::to_string(k) +
                  " is neither a ZONE or TEXT line nor the end of the file");
    }
    std::string_view record;
    if (!whole_) return next("after zone " + std::to_string(k), record);
    return Step::done;
  }

  State& t_;
  const SurfaceFile& f_;
  bool whole_;
  std::size_t limit_;
  RecordReader r_;
  std::string failure_;
};

// The start of the file, or the reason it is not read.
std::optional<shared::FileStart> file_start(const std::string& path, std::size_t limit, std::string& reason) {
  shared::FileStart s = shared::read_file_start(path, limit);
  if (s.status == shared::FileStart::ok) return s;
  reason = s.status == shared::FileStart::not_regular ? "it is not a regular file, not read" : "it cannot be read";
  return std::nullopt;
}

}  // namespace

void reading_error(State& t, const SurfaceFile& f, const std::string& path, const std::string& detail) {
  t.out.line(std::string(t.case_name()) + ": error reading *." + f.letter + "xx solution file " + path + ": " + detail);
}

Step read_zones(State& t, const SurfaceFile& f, const std::string& path, Zones& zones) {
  zones = {};
  zones.path = path;
  const auto failed = [&](const std::string& detail) {
    if (!detail.empty()) reading_error(t, f, path, detail);
    return Step::failed;
  };
  std::string reason;
  std::optional<shared::FileStart> head = file_start(path, kHeadRoom, reason);
  if (!head) return failed(reason);
  Zone first;
  Parser start(t, f, path, std::move(*head), kHeadRoom);
  if (start.first_counts(first) == Step::failed) return failed(start.failure());
  // Two zones of the first one's size, within their records' room.
  const std::size_t values = static_cast<std::size_t>(f.values) * static_cast<std::size_t>(first.ni) *
                             static_cast<std::size_t>(first.nj);
  const std::size_t limit = kHeadRoom + kZoneLinesRoom + 2 * values * kCharactersPerValue;
  std::optional<shared::FileStart> text = file_start(path, limit, reason);
  if (!text) return failed(reason);
  Parser whole(t, f, path, std::move(*text), limit);
  if (whole.zones(zones) == Step::failed) return failed(whole.failure());
  return Step::done;
}

}  // namespace tornev
