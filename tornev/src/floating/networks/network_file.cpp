#include "floating/networks/network_file.hpp"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <utility>

#include "shared/coordinates.hpp"
#include "shared/file_start.hpp"
#include "shared/messages.hpp"
#include "shared/paths.hpp"

namespace tornev {

std::string network_path(State& t, NetType k) {
  std::string path = shared::dirfil(t.charvs.netdir.view(), t.charvs.netfil(k).view());
  t.charvs.pathnm.assign(path);
  return path;
}

namespace {

// A file that is not there is named as the deck names it, with the whole
// path looked for and where that path came from: the NETWORK section's
// folder, and the folder tornev runs in for a relative one. Any other
// failure keeps the system's reason.
[[noreturn]] void cannot_read(State& t, const std::string& path, int error) {
  if (error != ENOENT)
    shared::stop_with_line(t.out, " error ... cannot read database network file " + path + ": " + std::strerror(error));
  const std::string folder(t.charvs.netdir.trimmed());
  // The path up to the file's name, as the folder alone expands it.
  const std::string probe = shared::dirfil(folder, "x");
  const std::string prefix = probe.substr(0, probe.size() - 1);
  const bool in_folder = !prefix.empty() && path.starts_with(prefix);
  const std::string name = in_folder ? path.substr(prefix.size()) : path;
  const std::filesystem::path here = std::filesystem::current_path();
  const bool relative = std::filesystem::path(path).is_relative();
  std::string from;
  if (in_folder) from = "the NETWORK section's folder " + folder + (relative ? ", " : "");
  if (relative) from += "from the folder tornev runs in, " + here.string();
  shared::stop_with_line(t.out, " error ... database network file " + name + " not found: looked for " +
                                    (here / path).lexically_normal().string() +
                                    (from.empty() ? "" : " (" + from + ")"));
}

// The start of the file (shared::read_file_start), or the run stopped
// naming the path.
shared::FileStart read_start(State& t, const std::string& path, std::size_t limit, bool first_line) {
  shared::FileStart f = shared::read_file_start(path, limit, first_line);
  if (f.status == shared::FileStart::not_regular)
    shared::stop_with(t.out, "(3a)", " error ... database network file ", path, " is not a regular file");
  if (f.status == shared::FileStart::too_long)
    shared::stop_with(t.out, "(3a,i5,a)", " error ... database network file ", path, ": record 1 is longer than ",
                      limit, " characters");
  if (f.status != shared::FileStart::ok) cannot_read(t, path, f.error);
  return f;
}

template <class... D>
NetworkCounts read_first(State& t, shared::RecordReader& r, const std::string& path, std::string_view format,
                         D&... description) {
  NetworkCounts n;
  r.rewind();
  if (r.at_end()) shared::stop_with(t.out, "(3a)", " error ... database network file ", path, " is empty");
  try {
    r.read(format, n.imax, n.jmax, description...);
  } catch (const shared::InputError&) {
    shared::stop_with(t.out, "(3a)", " error ... database network file ", path,
                      ": record 1 must hold imax and jmax in columns 1 to 10");
  }
  if (n.imax < 1 || n.jmax < 1)
    shared::stop_with(t.out, "(3a,2i5,a)", " error ... database network file ", path, ": imax,jmax=", n.imax,
                      n.jmax, " must both be 1 or more");
  return n;
}

// A point of the file named by its indices, from the place of one of its
// values in the stream.
[[noreturn]] void bad_point(State& t, const std::string& path, NetworkCounts n, std::size_t value,
                            std::string_view what) {
  const std::size_t p = value / 3;
  const auto imax = static_cast<std::size_t>(n.imax);
  shared::stop_with(t.out, "(3a,2i6,a)", " error ... database network file ", path, ": point i,j=",
                    static_cast<std::int64_t>(p % imax + 1), static_cast<std::int64_t>(p / imax + 1),
                    std::string(what));
}

}  // namespace

shared::RecordReader first_record(State& t, const std::string& path) {
  return shared::RecordReader(read_start(t, path, kLongestFirstRecord, true).text, path);
}

NetworkCounts read_counts(State& t, shared::RecordReader& r, const std::string& path) {
  return read_first(t, r, path, "(2i5)");
}

NetworkCounts read_counts(State& t, shared::RecordReader& r, const std::string& path,
                          shared::FixedString<60>& description) {
  return read_first(t, r, path, "(2i5,10x,a)", description);
}

std::vector<float> read_points(State& t, const std::string& path, NetworkCounts n) {
  const std::size_t count = 3 * static_cast<std::size_t>(n.imax) * static_cast<std::size_t>(n.jmax);
  const std::size_t limit = kLongestFirstRecord + count * kCharactersPerValue;
  shared::FileStart f = read_start(t, path, limit, false);
  const bool whole = f.whole;
  shared::RecordReader r(std::move(f.text), path);
  r.skip(1);
  // A value that the read leaves as it was (a "/" ends the points early, a
  // null value between two commas) stays NaN.
  std::vector<float> v(count, std::numeric_limits<float>::quiet_NaN());
  try {
    r.read_free(v);
  } catch (const shared::InputError& e) {
    if (whole || e.kind != shared::InputError::EndOfFile) throw;
    shared::stop_with_line(t.out, " error ... database network file " + path + ": the points are not within its first " +
                                      std::to_string(limit) + " characters");
  }
  if (const int item = r.nonfinite().item; item != 0)
    bad_point(t, path, n, static_cast<std::size_t>(item - 1), " is not a finite number: " + r.nonfinite().field);
  for (std::size_t k = 0; k < count; ++k) {
    if (std::isnan(v[k])) bad_point(t, path, n, k, " is missing: the points end before the last");
    if (std::fabs(v[k]) > shared::kMaxCoordinate)
      bad_point(t, path, n, k, " is beyond the solver's bound of 1.0E+06");
  }
  return v;
}

NetworkCounts read_size_card(State& t, NetType k) {
  const std::string path = network_path(t, k);
  shared::RecordReader r = first_record(t, path);
  return read_counts(t, r, path);
}

}  // namespace tornev
