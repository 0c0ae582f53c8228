// Reading the input mesh: the header record, the size checks, the network
// arrays, the echo lines and the points.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "mesh/zelmesh.hpp"
#include "shared/lenchr.hpp"
#include "shared/messages.hpp"
#include "shared/stop.hpp"

namespace zelmesh {

namespace {

// The most points a network may have: beyond 2^24 the point count and the
// surface parameters are no longer exact in single precision, and the
// arrays alone would take a gigabyte.
constexpr std::int64_t kMaxPoints = std::int64_t{1} << 24;

enum class Opened { Ok, CannotOpen, CannotRead };

// The whole file as text. It cannot be opened when it is missing,
// unreadable, a folder or named with a NUL byte.
Opened slurp(const std::string& name, std::string& text) {
  if (name.find('\0') != std::string::npos) return Opened::CannotOpen;
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Opened::CannotOpen;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return Opened::CannotOpen;
  }
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      ::close(fd);
      return Opened::CannotRead;
    }
    text.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return Opened::Ok;
}

// A failed read as the run reports it: the end of the file, or a field
// that cannot be read as a number.
[[noreturn]] void read_failure(State& s, const shared::InputError& e, const std::string& name) {
  if (e.kind == shared::InputError::EndOfFile) stop(s, "premature end-of-file reading input file " + name);
  stop(s, "error reading input file " + name);
}

// Refuses sizes the smoothing cannot work with, before anything is
// created: fewer than 3 points in a direction leave no interior point
// (and the settings divide by imax - 1 and jmax - 1), and the product is
// formed in 64 bits and limited.
void check_sizes(State& s, const std::string& name) {
  const mod_zelmesh& m = s.mesh;
  if (m.imax < 3 || m.jmax < 3) {
    shared::stop_with(s.out, "(a,2i5,2a)", "error: mesh size imax,jmax =", m.imax, m.jmax,
                      " below 3 in input file ", name);
  }
  if (std::int64_t{m.imax} * std::int64_t{m.jmax} > kMaxPoints) {
    shared::stop_with(s.out, "(a,2i5,2a)", "error: mesh size imax,jmax =", m.imax, m.jmax,
                      " above 16777216 points in input file ", name);
  }
}

}  // namespace

void read_mesh(State& s) {
  mod_zelmesh& m = s.mesh;
  const std::string name = name_of(m.infil, m.lenin);
  std::string text;
  const Opened o = slurp(name, text);
  if (o == Opened::CannotOpen) stop(s, "error opening input file " + name);
  if (o == Opened::CannotRead) stop(s, "error reading input file " + name);
  shared::RecordReader r(std::move(text), name);
  try {
    r.read("(2i5,a,a)", m.imax, m.jmax, m.hdrkeep, m.descr);
  } catch (const shared::InputError& e) {
    read_failure(s, e, name);
  }
  check_sizes(s, name);
  m.lendes = shared::lenchr(m.descr.view());
  create_network_arrays(s);
  s.out.line("reading input file " + name);
  s.out.line("input mesh description = " + std::string(m.descr.view().substr(0, static_cast<std::size_t>(m.lendes))));
  s.out.write("(a,2i5)", "input mesh size imax,jmax = ", m.imax, m.jmax);

  // The points in one free-format read, x, y, z of one point after another.
  const std::int64_t npts = std::int64_t{m.imax} * m.jmax;
  std::vector<float> values(static_cast<std::size_t>(3 * npts));
  try {
    r.read_free(values);
  } catch (const shared::InputError& e) {
    read_failure(s, e, name);
  }
  std::size_t k = 0;
  for (int j = 1; j <= m.jmax; ++j)
    for (int i = 1; i <= m.imax; ++i) {
      m.xdb(i, j) = values[k++];
      m.ydb(i, j) = values[k++];
      m.zdb(i, j) = values[k++];
    }
  // "NaN" and "Infinity" read as values but are no coordinates: refused
  // as values that cannot be read as numbers.
  for (float v : values)
    if (!std::isfinite(v)) stop(s, "error reading input file " + name);
}

}  // namespace zelmesh
