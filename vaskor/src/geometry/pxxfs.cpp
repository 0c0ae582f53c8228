// The previous free surface: the computed and the smoothed shape of every
// free-surface panel, read zone by zone from the file pxxfs that the
// preprocessor wrote. When the file is absent or anything in it does not
// fit, both shapes are the panel geometry itself; the run always goes on.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "geometry/geometry.hpp"
#include "phases.hpp"
#include "shared/lenchr.hpp"
#include "shared/solver_files.hpp"

namespace vaskor {

namespace {


constexpr std::size_t kLineLength = 1024;

// Thrown once a failure has printed its message: the fallback follows.
struct Fallback {};

// The lines of the file, each cut to the record length the reader takes;
// the end of the file and a line that cannot be taken apart are failures.
class Lines {
 public:
  Lines(State& s, shared::RecordReader& r) : s_(s), r_(r) {}

  std::string_view next() {
    if (r_.at_end()) eof();
    const std::string_view l = r_.next_record();
    return l.substr(0, std::min(l.size(), kLineLength));
  }
  // Reads lines until one whose trimmed length is at least the key's and
  // that begins with the key; returns it.
  std::string_view find(std::string_view key) {
    for (;;) {
      const std::string_view l = next();
      if (shared::lenchr(l) >= static_cast<int>(key.size()) && l.substr(0, key.size()) == key)
        return l;
    }
  }
  [[noreturn]] void eof() {
    s_.out.line(" error, end-of-file reached in file pxxfs");
    throw Fallback{};
  }
  // The message for the last line read, with its number.
  [[noreturn]] void parse_error() {
    bad_line(" error, attempting to parse line in file pxxfs", number());
  }
  [[noreturn]] void bad_line(std::string_view message, int line) {
    s_.out.line(message);
    s_.out.write("(a,i8,a)", " at line", line, " of file pxxfs");
    throw Fallback{};
  }
  int number() const { return r_.line_number(); }
  shared::RecordReader& reader() { return r_; }

 private:
  State& s_;
  shared::RecordReader& r_;
};

// 1-based column of the first c in columns from..to of l, 0 when none.
int first_of(std::string_view l, char c, int from, int to) {
  to = std::min(to, static_cast<int>(l.size()));
  for (int col = std::max(from, 1); col <= to; ++col)
    if (l[col - 1] == c) return col;
  return 0;
}

// Columns from..to of l (1-based, both included); empty when to < from.
std::string_view columns(std::string_view l, int from, int to) {
  return to < from ? std::string_view() : l.substr(from - 1, to - from + 1);
}

// An integer read in free format from a field: its first item (ended by a
// blank, a tab, a comma or a slash), which must be a whole number.
std::optional<int> free_int(std::string_view f) {
  const std::size_t b = f.find_first_not_of(" \t");
  if (b == std::string_view::npos) return std::nullopt;
  const std::size_t e = f.find_first_of(" \t,/", b);
  std::string_view item = f.substr(b, e == std::string_view::npos ? std::string_view::npos : e - b);
  if (!item.empty() && item.front() == '+') item.remove_prefix(1);
  int v = 0;
  const auto res = std::from_chars(item.data(), item.data() + item.size(), v);
  if (item.empty() || res.ec != std::errc() || res.ptr != item.data() + item.size())
    return std::nullopt;
  return v;
}

// The zone line: prints the title between its first double quote (from
// column 8) and its last one.
void zone_line(State& s, Lines& lines) {
  const std::string_view l = lines.find("ZONE");
  const int len = shared::lenchr(l);
  const int q1 = first_of(l, '"', 8, len - 1);
  int q2 = 0;
  for (int col = len; q1 > 0 && col >= q1 && q2 == 0; --col)
    if (l[col - 1] == '"') q2 = col;
  if (q1 == 0 || q2 == q1) lines.parse_error();
  const std::string_view title = columns(l, q1 + 1, q2 - 1);
  s.out.line(title.empty() ? std::string(" input next zone")
                           : " input next zone " + std::string(title));
}

struct ZoneSize {
  int ifsi = 0, jfsi = 0;
};

// The size line "I=..., J=...": each mark searched after the one before,
// within the columns that leave room for what follows it.
ZoneSize size_line(Lines& lines) {
  const std::string_view l = lines.next();
  const int len = shared::lenchr(l);
  const int ci = first_of(l, 'I', 1, len - 6);
  const int e1 = ci > 0 ? first_of(l, '=', ci + 1, len - 5) : 0;
  const int cm = e1 > 0 ? first_of(l, ',', e1 + 1, len - 3) : 0;
  const int cj = cm > 0 ? first_of(l, 'J', cm + 1, len - 2) : 0;
  const int e2 = cj > 0 ? first_of(l, '=', cj + 1, len - 1) : 0;
  if (e2 == 0 || cm == e1 + 1) lines.parse_error();
  const auto ifsi = free_int(columns(l, e1 + 1, cm - 1));
  const auto jfsi = free_int(columns(l, e2 + 1, len));
  if (!ifsi || !jfsi) lines.parse_error();
  return {*ifsi, *jfsi};
}

// The eight point grids of one zone: x, y, z and ycp of the computed and
// of the smoothed surface, i fastest; and the zone's values as read, eight
// per point.
struct ZoneGrids {
  R2 xfsi, yfsi, zfsi, ycpfsi, xsmi, ysmi, zsmi, ycpsmi;
  R3 values;

  // Creates them in order; the first that cannot be had is reported.
  void allocate(State& s, ZoneSize z) {
    struct Named {
      const char* name;
      R2* grid;
    };
    const Named grids[] = {{"xfsi", &xfsi}, {"yfsi", &yfsi}, {"zfsi", &zfsi}, {"ycpfsi", &ycpfsi},
                           {"xsmi", &xsmi}, {"ysmi", &ysmi}, {"zsmi", &zsmi}, {"ycpsmi", &ycpsmi}};
    for (const Named& g : grids)
      if (s.fail_allocation_of == g.name || !g.grid->allocate(z.ifsi, z.jfsi)) {
        s.out.write("(a,i8,a,i8,a)", std::string("error allocating ") + g.name + "(", z.ifsi, ",",
                    z.jfsi, ")");
        throw Fallback{};
      }
    if (s.fail_allocation_of == "values" || !values.allocate(8, z.ifsi, z.jfsi)) {
      s.out.write("(a,i8,a,i8,a,i8,a)", "error allocating values(", 8, ",", z.ifsi, ",", z.jfsi,
                  ")");
      throw Fallback{};
    }
  }
};

// The point values of a zone as one free-format stream, spread over the
// eight grids.
void read_points(State& s, Lines& lines, ZoneSize z, ZoneGrids& g) {
  try {
    lines.reader().read_free(
        std::span<float>(g.values.data(), static_cast<std::size_t>(g.values.size())));
  } catch (const shared::InputError& e) {
    if (e.kind == shared::InputError::EndOfFile) lines.eof();
    lines.bad_line(" error, attempting to read next input zone", e.line);
  }
  R2* grids[] = {&g.xfsi, &g.yfsi, &g.zfsi, &g.ycpfsi, &g.xsmi, &g.ysmi, &g.zsmi, &g.ycpsmi};
  for (int j = 1; j <= z.jfsi; ++j)
    for (int i = 1; i <= z.ifsi; ++i)
      for (int m = 1; m <= 8; ++m) (*grids[m - 1])(i, j) = g.values(m, i, j);
  s.out.line("finished reading coordinates");
}

// Unit normal of a surface panel with corners p (ycp as the vertical
// coordinate); a degenerate one is shortened as in the panel frames.
Vec3 surface_normal(State& s, int kp, const Vec3 (&p)[4], const char* warning) {
  const float eps = s.const_.eps;
  const Vec3 n = cross(geometry::p_median(p[0], p[1], p[2], p[3]),
                                 geometry::q_median(p[0], p[1], p[2], p[3]));
  float nlen = geometry::length_zyx(n);
  if (std::sqrt(4.0f * nlen) < eps) {
    s.out.write("(a,i5,a)", " warning from pxxfs: panel", kp, warning);
    nlen = eps * eps / 4.0f;
  }
  return n / nlen;
}

// Corners and normals of both surfaces of the panels of network n, from
// the grids of its zone; kp runs on over the networks.
void load_panels(State& s, int n, const ZoneGrids& g, int& kp) {
  auto& p = s.pans;
  const int di[4] = {0, 1, 1, 0}, dj[4] = {0, 0, 1, 1};
  for (int j = 1; j <= s.nets.ncol(n); ++j)
    for (int i = 1; i <= s.nets.nrow(n); ++i) {
      ++kp;
      Vec3 fs[4], sm[4];
      for (int c = 1; c <= 4; ++c) {
        const int gi = i + di[c - 1], gj = j + dj[c - 1];
        p.xfs(kp, c) = g.xfsi(gi, gj);
        p.yfs(kp, c) = g.yfsi(gi, gj);
        p.zfs(kp, c) = g.zfsi(gi, gj);
        p.ycpfs(kp, c) = g.ycpfsi(gi, gj);
        p.xsm(kp, c) = g.xsmi(gi, gj);
        p.ysm(kp, c) = g.ysmi(gi, gj);
        p.zsm(kp, c) = g.zsmi(gi, gj);
        p.ycpsm(kp, c) = g.ycpsmi(gi, gj);
        fs[c - 1] = {p.xfs(kp, c), p.ycpfs(kp, c), p.zfs(kp, c)};
        sm[c - 1] = {p.xsm(kp, c), p.ycpsm(kp, c), p.zsm(kp, c)};
      }
      const Vec3 nfs = surface_normal(s, kp, fs, " sqrt(areafs) < eps");
      const Vec3 nsm = surface_normal(s, kp, sm, " sqrt(areasm) < eps");
      p.ennxfs(kp) = nfs.x;
      p.ennyfs(kp) = nfs.y;
      p.ennzfs(kp) = nfs.z;
      p.ennxsm(kp) = nsm.x;
      p.ennysm(kp) = nsm.y;
      p.ennzsm(kp) = nsm.z;
    }
}

// The zones of the free-surface networks, in network order.
void read_file(State& s, shared::RecordReader& r) {
  Lines lines(s, r);
  s.out.line(" input smoothed, computed free-surface pressure file pxxfs");
  lines.find("TITLE");
  lines.find("VARIABLES");
  int kp = 0;
  for (int n = 1; n <= s.nets.nfsf; ++n) {
    zone_line(s, lines);
    const ZoneSize z = size_line(lines);
    if (z.ifsi != s.nets.nrow(n) + 1) {
      s.out.write("(a,i5,a,i5)", "error in pxxfs: ifsi=", z.ifsi,
                  " .ne. nrow(n)+1=", s.nets.nrow(n) + 1);
      throw Fallback{};
    }
    if (z.jfsi != s.nets.ncol(n) + 1) {
      s.out.write("(a,i5,a,i5)", "error in pxxfs: jfsi=", z.jfsi,
                  " .ne. ncol(n)+1=", s.nets.ncol(n) + 1);
      throw Fallback{};
    }
    s.out.line("allocating memory");
    ZoneGrids grids;
    grids.allocate(s, z);
    s.out.line("allocated memory");
    read_points(s, lines, z, grids);
    load_panels(s, n, grids, kp);
    s.out.line("arrays loaded");
  }
}

// Both shapes of every free-surface panel set to the panel itself: its
// corners, its corner y as ycp and its normal.
void panel_fallback(State& s) {
  s.out.line(" warning in pxxfs: setting pxxfs arrays to panel arrays");
  auto& p = s.pans;
  int kp = 0;
  for (int n = 1; n <= s.nets.nfsf; ++n)
    for (int j = 1; j <= s.nets.ncol(n); ++j)
      for (int i = 1; i <= s.nets.nrow(n); ++i) {
        ++kp;
        for (int c = 1; c <= 4; ++c) {
          p.xfs(kp, c) = p.xsm(kp, c) = p.x(kp, c);
          p.yfs(kp, c) = p.ysm(kp, c) = p.y(kp, c);
          p.zfs(kp, c) = p.zsm(kp, c) = p.z(kp, c);
          p.ycpfs(kp, c) = p.ycpsm(kp, c) = p.y(kp, c);
        }
        p.ennxfs(kp) = p.ennxsm(kp) = p.ant(kp, 1, 3);
        p.ennyfs(kp) = p.ennysm(kp) = p.ant(kp, 2, 3);
        p.ennzfs(kp) = p.ennzsm(kp) = p.ant(kp, 3, 3);
      }
}

}  // namespace

void pxxfs(State& s) {
  std::ifstream f(s.file(shared::solver_files::kSurface), std::ios::binary);
  if (!f) {
    panel_fallback(s);
    return;
  }
  shared::RecordReader r(std::string(std::istreambuf_iterator<char>(f), {}),
                         std::string(shared::solver_files::kSurface));
  try {
    read_file(s, r);
  } catch (const Fallback&) {
    panel_fallback(s);
  }
}

}  // namespace vaskor
