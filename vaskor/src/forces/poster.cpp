// The post-processor: pressure coefficients of the first solution, the
// second-solution step of a run with a free surface, then one pass per
// solution (and one of buoyancy terms) that integrates, prints and sums the
// forces; the last pass writes the span-load file and the solver's lines
// of the forces-and-moments file. The span-load file replaces an older one
// only once it is complete, so a run that stops on the way leaves the
// span-load file of the run before.

#include "forces/forces.hpp"
#include "phases.hpp"
#include "shared/lenchr.hpp"
#include "shared/messages.hpp"
#include "shared/replaced_file.hpp"
#include "shared/solver_files.hpp"
#include "shared/stop.hpp"
#include "shared/timers.hpp"

namespace vaskor {

namespace forces {

Poster::Poster(State& s) {
  const int nnet = s.nets.nnet, mxcol = s.nets.mxcol;
  work_arrays<R1>(s, "poster", {&awetn, &aplnn, &gfsn, &gfxn}, nnet);
  work_arrays<R1>(s, "poster", {&awetc, &aplnc, &gfsc, &gfxc}, mxcol);
}

}  // namespace forces

namespace {

using forces::Poster;

constexpr std::string_view kStars = " ****************************************";

void first_solution_cp(State& s) {
  const auto& nt = s.nets;
  const auto& v = s.pqnvel;
  for (int n = 1; n <= nt.nbod; ++n)
    for (int k = nt.ipan(n); k <= nt.lpan(n); ++k)
      s.post.cp1u(k) = 1.0f - (v.u1u(k) * v.u1u(k) + v.v1u(k) * v.v1u(k) + v.w1u(k) * v.w1u(k));
}

void pass_heading(State& s, const Poster& p) {
  s.out.line();
  s.out.line(kStars);
  s.out.line();
  if (p.ipass == 0)
    s.out.line(" (fr**2)/2 * bouyancy terms");
  else if (p.ipass == 2)
    s.out.write("(a,f10.5)", " solution for fr=", p.fr);
  else
    s.out.line(s.nets.nfsf >= 1 ? " solution for fr=0" : " final solution");
  s.out.line();
  s.out.line(kStars);
}

// The sink written to the span-load file: that of the moment centre, or
// with a datum-point option that of the datum point.
float spanload_sink(const State& s) {
  const auto& c = s.case_;
  const int f = s.files.ifmst;
  if (f != 2 && f != 4 && f != 102 && f != 104) return c.sink;
  const float dx = c.xdatum - c.xcg, dy = c.ydatum - c.ycg, dz = c.zdatum - c.zcg;
  const float theta = -c.trim, phi = -c.heel;
  const float y = dx * std::sin(theta) + dy * std::cos(theta);
  return c.ydatum - (y * std::cos(phi) - dz * std::sin(phi) + (c.ycg - c.sink));
}

int count_foils(const State& s) {
  int nfoils = 0;
  for (int n = 1; n <= s.nets.nbod; ++n)
    if (forces::spanload_network(s, n)) nfoils += s.caselg.lgpr ? forces::face_count(s, n) : 1;
  return nfoils;
}

void spanload_heading(State& s, shared::Printer& file, int nfoils) {
  const auto& c = s.case_;
  const auto deg = [&](float radians) { return radians * 180.0f / s.const_.pi; };
  const std::string_view title = s.casech.title.view();
  file.line(title.substr(0, static_cast<std::size_t>(shared::lenchr(title))));
  file.write("(2a)", "     speed      heel       yaw     dkeel", "     drudr      sink      trim");
  file.write(forces::digits_format(s, "(5f10.5,f10.", ",f10.5)"), c.uboat, deg(c.heel), deg(c.alp),
             c.dkeel, c.drudr, spanload_sink(s), deg(c.trim));
  file.line("    nfoils");
  file.write("(i10)", nfoils);
}

[[noreturn]] void cannot_write(State& s, const std::string& path) {
  shared::stop_with_line(s.out, " error in poster: cannot write the span-load file " + path);
}

void network_loop(State& s, Poster& p, shared::Printer* file) {
  for (int n = 1; n <= s.nets.nbod; ++n) {
    forces::integrate_network(s, p, n);
    if (file != nullptr && forces::spanload_network(s, n)) forces::liftco(s, *file, n);
  }
}

void run_pass(State& s, Poster& p) {
  pass_heading(s, p);
  p.printed = false;
  p.nfoils = p.last_pass() ? count_foils(s) : 0;
  if (p.nfoils >= 1) {
    const std::string path = s.file(shared::solver_files::kSpanLoads);
    shared::ReplacedFile os(path);
    if (!os.is_open()) cannot_write(s, path);
    {
      shared::Printer file(os.stream());
      spanload_heading(s, file, p.nfoils);
      network_loop(s, p, &file);
      file.flush();
    }
    if (!os.commit()) cannot_write(s, path);
  } else {
    network_loop(s, p, nullptr);
  }
  forces::pass_summaries(s, p);
}

}  // namespace

void poster(State& s) {
  const float start = shared::timers();
  Poster p(s);
  first_solution_cp(s);
  if (s.nets.nfsf >= 1) forces::linearised_cp(s);

  p.w = forces::w_axes(s, "poster");
  p.fr = s.case_.uboat / std::sqrt(s.case_.xlboat * s.case_.grav);
  p.first = s.nets.nfsf >= 1 ? 0 : 1;
  p.last = s.nets.nfsf >= 1 ? 2 : 1;
  for (p.ipass = p.first; p.ipass <= p.last; ++p.ipass) run_pass(s, p);

  s.out.line();
  s.out.line(kStars);
  s.out.line();
  shared::run_time(s.out, "poster", start);
}

}  // namespace vaskor
