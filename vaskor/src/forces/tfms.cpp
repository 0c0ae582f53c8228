// The solver's lines of the forces-and-moments file, by the file's layout
// rule (shared/fm_layout.hpp): the viscous set (always zero) unless the
// preprocessor writes it, the configuration totals and, with a waterline
// option, the waterline loads. They are appended to whatever the file already holds,
// which stays as it is; a last line without its line end gets one first,
// so that the appended lines start on lines of their own. A value that is
// not a finite number stops the run before anything is written, since the
// preprocessor reads these lines back.
#include <cmath>
#include <exception>
#include <fstream>
#include <iterator>

#include "forces/forces.hpp"
#include "shared/fm_layout.hpp"
#include "shared/messages.hpp"
#include "shared/solver_files.hpp"

namespace vaskor::forces {

namespace {

[[noreturn]] void cannot(State& s, std::string_view what, const std::string& path) {
  shared::stop_with_line(s.out, " error in poster: cannot " + std::string(what) + " the forces-and-moments file " + path);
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
  if (shared::fm::waterline_datum(s.files.ifmst)) {
    r = to_datum(s, r);
    t = to_datum(s, t);
  }
  return {r.fx + t.fx, r.fy + t.fy, r.fz + t.fz, r.mx + t.mx, r.my + t.my, r.mz + t.mz};
}

bool finite(const float (&v)[6]) {
  for (float x : v)
    if (!std::isfinite(x)) return false;
  return true;
}

}  // namespace

void tfms_lines(State& s, const Poster& p) {
  const std::string path = s.file(shared::solver_files::kForces);
  const int ifm = s.files.ifmst, ivisc = s.option.ivisc;
  const Six w = shared::fm::waterline_line(ifm) ? waterline_line(s, p) : Six{};
  const float viscous[6] = {p.viscous.fx, p.viscous.fy, p.viscous.fz, p.viscous.mx, p.viscous.my, p.viscous.mz};
  const float totals[6] = {p.totals.fx, p.totals.fy, p.totals.fz, p.totals.mx, p.totals.my, p.totals.mz};
  const float waterline[6] = {w.fx, w.fy, w.fz, w.mx, w.my, w.mz};
  const bool written[3] = {!shared::fm::viscous_by_preprocessor(ivisc), true, shared::fm::waterline_line(ifm)};
  const float(*sets[3])[6] = {&viscous, &totals, &waterline};
  for (int k = 0; k < 3; ++k) {
    if (written[k] && !finite(*sets[k])) {
      shared::stop_with_line(s.out, " error in poster: a value of the forces-and-moments lines is not a finite number; " + path +
                 " is left as it was");
    }
  }
  std::string text;
  if (needs_line_end(s, path)) text += "\n";
  text += shared::fm::solver_lines(ifm, ivisc, viscous, totals, waterline);
  std::ofstream out(path, std::ios::binary | std::ios::app);
  if (!out) cannot(s, "open", path);
  out << text;
  out.close();
  if (!out) cannot(s, "write", path);
}

}  // namespace vaskor::forces
