// The off-body scan: the velocity of the computed flow at the points of the
// file scninp (one point a record, "(3e13.5)"), written with the point to
// scnout ("(6e13.5)"), in the order read. A missing scninp is a scan of no
// points. scnout is written under a temporary name and replaces an older
// one only once every point has a finite velocity, so a bad record
// (reported with its number) leaves the scnout of the run before.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "output/output.hpp"
#include "phases.hpp"
#include "shared/messages.hpp"
#include "shared/records.hpp"
#include "shared/replaced_file.hpp"
#include "shared/solver_files.hpp"
#include "shared/stop.hpp"
#include "shared/timers.hpp"

namespace vaskor {

namespace {

struct Point {
  float x = 0, y = 0, z = 0;
};

[[noreturn]] void stop(State& s) {
  s.out.line();
  shared::stop_reported();
}

// Length of every side of every panel, wakes included, in its own plane.
void side_lengths(State& s) {
  const auto& p = s.pans;
  for (int k = 1; k <= s.nets.kpan; ++k)
    for (int e = 1; e <= 4; ++e) {
      const int f = e == 4 ? 1 : e + 1;
      const float dy = p.ye(k, f) - p.ye(k, e), dx = p.xe(k, f) - p.xe(k, e);
      s.post.side(k, e) = std::sqrt(dy * dy + dx * dx);
    }
}

// The text of scninp; empty when there is no such file.
std::string scan_input(State& s) {
  const std::string name = s.file(shared::solver_files::kScanPoints);
  std::error_code ec;
  const auto status = std::filesystem::status(name, ec);
  if (status.type() == std::filesystem::file_type::not_found) return {};
  std::ifstream f(name, std::ios::binary);
  std::ostringstream text;
  if (f && status.type() == std::filesystem::file_type::regular) text << f.rdbuf();
  if (!f || f.bad() || status.type() != std::filesystem::file_type::regular) {
    s.out.write("(/,a,/,a)", " error in offbod:", " cannot read the scan-point file " + name);
    stop(s);
  }
  return text.str();
}

void bad_record(State& s, int record, const std::string& detail) {
  s.out.write("(/,a,/,a,i8,a)", " error in offbod:", " cannot read record", record,
              " of the scan-point file scninp");
  s.out.line(" " + detail);
  stop(s);
}

std::vector<Point> scan_points(State& s) {
  shared::RecordReader in(scan_input(s), std::string(shared::solver_files::kScanPoints));
  std::vector<Point> points;
  while (!in.at_end()) {
    Point p;
    try {
      in.read("(3e13.5)", p.x, p.y, p.z);
    } catch (const shared::InputError& e) {
      bad_record(s, e.line, e.detail);
    }
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
      bad_record(s, in.line_number(), "the point is not a finite number");
    points.push_back(p);
  }
  return points;
}

}  // namespace

void offbod(State& s) {
  const float start = shared::timers();
  side_lengths(s);
  shared::ReplacedFile out(s.file(shared::solver_files::kScanResults));
  if (!out.is_open()) {
    s.out.write("(/,a,/,a)", " error in offbod:", " cannot open the scan-result file " + s.file(shared::solver_files::kScanResults));
    stop(s);
  }
  const std::vector<Point> points = scan_points(s);
  std::string text;
  for (std::size_t m = 0; m < points.size(); ++m) {
    const Point& p = points[m];
    const output::Velocity v = output::xyzuvw(s, p.x, p.y, p.z);
    if (!std::isfinite(v.u) || !std::isfinite(v.v) || !std::isfinite(v.w)) {
      s.out.write("(/,a,/,a,i8,a)", " error in offbod:", " the velocity at record",
                  static_cast<int>(m + 1), " of scninp is not a finite number");
      stop(s);
    }
    text += shared::fmt("(6e13.5)", p.x, p.y, p.z, v.u, v.v, v.w);
  }
  out.stream() << text;
  if (!out.commit()) {
    s.out.write("(/,a,/,a)", " error in offbod:", " cannot write the scan-result file " + s.file(shared::solver_files::kScanResults));
    stop(s);
  }
  shared::run_time(s.out, "offbod", start);
}

}  // namespace vaskor
