// The solver's lines of the forces-and-moments file: the viscous set
// (always zero), the configuration totals and, with a waterline option, the
// waterline loads. They are appended to whatever the file already holds,
// which stays as it is; a last line without its line end gets one first,
// so that the appended lines start on lines of their own. A value that is
// not a finite number stops the run before anything is written, since the
// preprocessor reads these lines back.
#include <cmath>
#include <exception>
#include <fstream>
#include <iterator>

#include "forces/forces.hpp"
#include "shared/stop.hpp"

namespace vaskor::forces {

namespace {

[[noreturn]] void cannot(State& s, std::string_view what, const std::string& path) {
  s.out.line(" error in poster: cannot " + std::string(what) + " the forces-and-moments file " + path);
  throw shared::Stop{1};
}

// True when the file exists, is not empty and its last byte is no line end.
bool needs_line_end(State& s, const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string text;
  try {
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } catch (const std::exception&) {
    cannot(s, "read", path);
  }
  if (in.bad()) cannot(s, "read", path);
  return !text.empty() && text.back() != '\n';
}

// Moments divided by bref, cref, bref.
Six per_length(const State& s, Six v) {
  v.mx = v.mx / s.case_.bref;
  v.my = v.my / s.case_.cref;
  v.mz = v.mz / s.case_.bref;
  return v;
}

// Line W: the class-2 loads of both waterline integrals.
Six waterline_line(const State& s, const Poster& p) {
  Six r = per_length(s, p.regular.total);
  Six t = per_length(s, p.transom.total);
  if (s.files.ifmst == 102 || s.files.ifmst == 104) {
    r = to_datum(s, r);
    t = to_datum(s, t);
  }
  return {r.fx + t.fx, r.fy + t.fy, r.fz + t.fz, r.mx + t.mx, r.my + t.my, r.mz + t.mz};
}

bool finite(const Six& v) {
  for (float x : {v.fx, v.fy, v.fz, v.mx, v.my, v.mz})
    if (!std::isfinite(x)) return false;
  return true;
}

}  // namespace

void tfms_lines(State& s, const Poster& p) {
  const std::string path = s.file("tfms");
  std::string text;
  if (needs_line_end(s, path)) text += "\n";
  const auto line = [&](const Six& v) {
    if (!finite(v)) {
      s.out.line(" error in poster: a value of the forces-and-moments lines is not a finite number; " + path +
                 " is left as it was");
      throw shared::Stop{1};
    }
    text += shared::fmt("(1p6e13.5)", v.fx, v.fy, v.fz, v.mx, v.my, v.mz);
  };
  if (s.option.ivisc != -1) line(p.viscous);
  line(p.totals);
  if (s.files.ifmst >= 101 && s.files.ifmst <= 199) line(waterline_line(s, p));
  std::ofstream out(path, std::ios::binary | std::ios::app);
  if (!out) cannot(s, "open", path);
  out << text;
  out.close();
  if (!out) cannot(s, "write", path);
}

}  // namespace vaskor::forces
