// The free-surface zones of a plot file or a free-surface file: the two
// header lines skipped, a zone line titled "free-surface" (all small or all
// capital letters) as the third line, the point counts after the first two
// "=" from column 22 of it or on the line after it, the points, and a
// second zone of the same form right behind the first.
#include <cmath>
#include <limits>
#include <vector>

#include "readback/readback.hpp"
#include "shared/lenchr.hpp"
#include "shared/records.hpp"
#include "work/scratch.hpp"

namespace tornev {

namespace {

using shared::RecordReader;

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

// The count in the three columns after column c, as "(i3)" reads them.
int count_after(std::string_view line, int c) {
  RecordReader r(std::string(line.substr(static_cast<std::size_t>(c), 3)), "zone size");
  std::int32_t v = 0;
  r.read("(i3)", v);
  return v;
}

struct Failure {};

// I and J from the zone line, or from the line after it.
void counts(RecordReader& r, std::string_view zone_line, Zone& z) {
  std::string_view line = zone_line;
  int n = shared::lenchr(line);
  int p = equals_sign(line, 22, n);
  if (p == 0) {
    line = buffered(r.next_record());
    n = shared::lenchr(line);
    p = equals_sign(line, 1, n);
  }
  const int q = p == 0 ? 0 : equals_sign(line, p + 1, n);
  if (q == 0) throw Failure{};
  z.ni = count_after(line, p);
  z.nj = count_after(line, q);
  // A zone under 2 by 2 points is no grid; the re-gridding divides by I - 1.
  if (z.ni < 2 || z.nj < 2) throw Failure{};
}

bool finite(std::span<const float> v) {
  for (float x : v)
    if (!std::isfinite(x)) return false;
  return true;
}

// The points of a zone, j outer and i inner: x, y, z and the fourth value
// kept (cp, the last of the seven, or the elevation).
void points(State& t, const SurfaceFile& f, RecordReader& r, const Zone& z) {
  const auto store = [&](int i, int j, std::span<const float> v) {
    z.x(i, j) = v[0];
    z.y(i, j) = v[1];
    z.z(i, j) = v[2];
    z.e(i, j) = v[static_cast<std::size_t>(f.values - 1)];
  };
  if (f.record_per_point) {
    // Each point on a record of its own: a record of fewer numbers would
    // shift every later point, so it is refused.
    std::vector<float> v(static_cast<std::size_t>(f.values));
    for (int j = 1; j <= z.nj; ++j)
      for (int i = 1; i <= z.ni; ++i) {
        RecordReader one(std::string(r.next_record()), r.source());
        std::fill(v.begin(), v.end(), std::numeric_limits<float>::quiet_NaN());
        one.read_free(v);
        if (!finite(v)) throw Failure{};
        store(i, j, v);
      }
    return;
  }
  std::vector<float> v(static_cast<std::size_t>(f.values) * z.ni * z.nj);
  r.read_free(v);
  if (!finite(v)) throw Failure{};
  // e = -cp U^2/(2 g), a length in the units of the deck.
  const float factor = 0.0f - t.rconst.uboat * t.rconst.uboat / (t.rconst.grav * 2.0f);
  std::size_t k = 0;
  for (int j = 1; j <= z.nj; ++j)
    for (int i = 1; i <= z.ni; ++i, k += static_cast<std::size_t>(f.values)) {
      store(i, j, std::span<const float>(v).subspan(k, static_cast<std::size_t>(f.values)));
      if (f.pressures) z.e(i, j) = z.e(i, j) * factor;
    }
}

// A zone from its title line on; false after the memory line.
bool zone(State& t, const SurfaceFile& f, RecordReader& r, std::string_view title, Zone& z) {
  counts(r, title, z);
  Scratch sc(t, t.iconst.nwtop);
  z.x = sc.reals(z.ni, z.nj);
  z.y = sc.reals(z.ni, z.nj);
  z.z = sc.reals(z.ni, z.nj);
  z.e = sc.reals(z.ni, z.nj);
  if (!sc.fits()) {
    t.out.line(" not enough memory to read " + std::string(f.word) + " free-surface");
    return false;
  }
  points(t, f, r, z);
  return true;
}

}  // namespace

void reading_error(State& t, const SurfaceFile& f) {
  t.out.line(std::string(t.case_name()) + ": error reading *." + f.letter + "xx solution file");
}

int read_zones(State& t, const SurfaceFile& f, const std::string& text, Zones& zones) {
  RecordReader r(text, "surface file");
  zones = {};
  try {
    r.skip(2);
    const std::string_view first = buffered(r.next_record());
    if (!zone_title(first)) throw Failure{};
    if (!zone(t, f, r, first, zones.zone[0])) return 1;
    zones.count = 1;
    if (r.at_end()) return 0;
    const std::string_view second = buffered(r.next_record());
    // Any other line is the zone of another network: the reading ends.
    if (!zone_title(second)) return 0;
    if (!zone(t, f, r, second, zones.zone[1])) return 1;
    zones.count = 2;
    return 0;
  } catch (const Failure&) {
  } catch (const shared::InputError&) {
  }
  reading_error(t, f);
  return 1;
}

}  // namespace tornev
