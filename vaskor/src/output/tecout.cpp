// The plot file tecout: a Tecplot ASCII point file with one zone per body
// network (free-surface networks first), the grid points' coordinates,
// upper-side velocity and pressure coefficient of the final solution. The
// preprocessor reads it back for the computed wave surface, so every value
// must stand in its own field: a value that does not fit, or is not a
// number, stops the run instead of reaching the file. The file replaces an
// older plot file only once it is complete, so a run that stops leaves the
// plot file of the run before.
#include <cmath>
#include <string>
#include <string_view>

#include "index.hpp"
#include "phases.hpp"
#include "shared/lenchr.hpp"
#include "shared/messages.hpp"
#include "shared/records.hpp"
#include "shared/replaced_file.hpp"
#include "shared/solver_files.hpp"
#include "shared/stop.hpp"
#include "shared/timers.hpp"

namespace vaskor {

namespace {

constexpr int kFieldWidth = 10;
constexpr int kMaxPoints = 999;  // an i3 field of the zone size line
constexpr const char* kNames[7] = {"x", "y", "z", "u", "v", "w", "cp"};

std::string_view trimmed(std::string_view text) {
  return text.substr(0, static_cast<std::size_t>(shared::lenchr(text)));
}

// The network name without trailing blanks and without a leading "NET " or
// "net " (only when something follows it).
std::string_view zone_title(std::string_view name) {
  std::string_view t = trimmed(name);
  if (t.size() > 4 && (t.substr(0, 4) == "NET " || t.substr(0, 4) == "net ")) t.remove_prefix(4);
  return t;
}

std::string point_format(int ndigl) {
  const int d = ndigl < 0 ? 0 : (ndigl > 6 ? 6 : ndigl);
  return "(3f10." + std::to_string(d) + ",4f10.5)";
}

[[noreturn]] void stop(State& s) {
  s.out.line();
  shared::stop_reported();
}

// A title is written between double quotes, so a double quote inside it
// would end the title early and leave a line that no reader can parse.
void check_title(State& s, std::string_view text, std::string_view what) {
  if (text.find('"') == std::string_view::npos) return;
  s.out.write("(/,a,/,3a)", " error in tecout:", " ", what,
              " holds a double quote, which a title of the plot file cannot hold");
  stop(s);
}

void check_size(State& s, int n, int imax, int jmax) {
  if (s.nets.nrow(n) < 1 || s.nets.ncol(n) < 1) {
    s.out.write("(/,a,/,a,i5,a,2i8)", " error in tecout:", " network", n,
                " has no panels; nrow, ncol =", s.nets.nrow(n), s.nets.ncol(n));
    stop(s);
  }
  if (imax > kMaxPoints || jmax > kMaxPoints) {
    s.out.write("(/,a,/,a,i5,a,i8,a,i8,a)", " error in tecout:", " network", n, " has I=", imax,
                ", J=", jmax, " points; the plot file takes at most 999 in each direction");
    stop(s);
  }
}

// A point line is sound when every value is finite and fits its field:
// the first field holds no asterisks, every later one leaves a blank in
// front of its value, so that it neither is asterisks nor runs into the
// field before it.
bool fits(std::string_view line, int f) {
  const std::string_view field = line.substr(static_cast<std::size_t>(f * kFieldWidth), kFieldWidth);
  return f == 0 ? field.find('*') == std::string_view::npos : field.front() == ' ';
}

void check_point(State& s, std::string_view line, const float (&v)[7], int n, int i, int j) {
  for (int f = 0; f < 7; ++f) {
    if (std::isfinite(v[f]) && fits(line, f)) continue;
    s.out.write("(/,a,/,a,i5,a,i5,a,i5,3a,1pe13.5,a)", " error in tecout:", " network", n,
                " point i=", i, " j=", j, ": ", kNames[f], " = ", v[f],
                " does not fit its field of the plot file");
    stop(s);
  }
}

void zone(State& s, int n, const std::string& format, std::string& text) {
  const int imax = s.nets.nrow(n) + 1, jmax = s.nets.ncol(n) + 1;
  check_size(s, n, imax, jmax);
  const std::string_view title = zone_title(s.netsch.name(n).view());
  check_title(s, title, "the name of network " + std::to_string(n));
  text += shared::fmt("(3a,/,a,i3,a,i3)", "ZONE T=\"", title, "\",", "I=", imax, ", J=", jmax);
  const auto& p = s.pans;
  const auto& o = s.post;
  for (int j = 1; j <= jmax; ++j)
    for (int i = 1; i <= imax; ++i) {
      const auto [k, c] = grid_corner(s, n, i, j);
      const float v[7] = {p.x(k, c), p.y(k, c), p.z(k, c), o.uuc(k, c), o.vuc(k, c), o.wuc(k, c),
                          o.puc(k, c)};
      const std::string line = shared::fmt(format, v[0], v[1], v[2], v[3], v[4], v[5], v[6]);
      check_point(s, line, v, n, i, j);
      text += line;
    }
}

}  // namespace

void tecout(State& s) {
  const float start = shared::timers();
  shared::ReplacedFile file(s.file(shared::solver_files::kPlot));
  if (!file.is_open()) {
    s.out.write("(/,a,/,a)", " error in tecout:", " cannot open the plot file " + s.file(shared::solver_files::kPlot));
    stop(s);
  }
  const std::string_view title = trimmed(s.casech.title.view());
  check_title(s, title, "the case title");
  std::string text = shared::fmt("(3a)", "TITLE = \"", title, "\"");
  text += shared::fmt("(a)", "VARIABLES = x, y, z, u, v, w, cp");
  const std::string format = point_format(s.lforms.ndigl);
  for (int n = 1; n <= s.nets.nbod; ++n) zone(s, n, format, text);
  text += shared::fmt("(a,/,3a)", "TEXT X=0.05, Y=0.90,", "T=\"", title, "\"");
  file.stream() << text;
  if (!file.commit()) {
    s.out.write("(/,a,/,a)", " error in tecout:", " cannot write the plot file " + s.file(shared::solver_files::kPlot));
    stop(s);
  }
  shared::run_time(s.out, "tecout", start);
}

}  // namespace vaskor
