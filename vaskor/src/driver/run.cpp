// The run sequence of one solver case: banner, sizing scan, allocation,
// full read, geometry and connectivity, both solutions, post-processing,
// release and total time.
#include <initializer_list>
#include <string>
#include <string_view>

#include "phases.hpp"
#include "shared/timers.hpp"
#include "version.hpp"
#include "shared/messages.hpp"

namespace vaskor {

namespace {

// The pieces of a line, one after another.
std::string joined(std::initializer_list<std::string_view> pieces) {
  std::string line;
  for (std::string_view p : pieces) line += p;
  return line;
}

void banner(State& s) {
  const std::string stars = " *******************************************************";
  s.out.line();
  s.out.line(joined({" VASKOR_", kVersion, "  ", kDescription}));
  s.out.line();
  s.out.line(stars);
  s.out.line();
  s.out.line(joined({"      vaskor  ", kDescriptionLower}));
  s.out.line();
  s.out.line(joined({"      version ", kVersion, ", released ", kReleaseDate}));
  s.out.line();
  s.out.line(stars);
}

// Card 27: the two dependent edge switches are off whenever edge points are.
void edge_switch_rule(State& s) {
  if (!s.tvbc.edgpts) {
    s.tvbc.edgcps = false;
    s.tvbc.edgcpv = false;
  }
}

void set_solution(State& s, int icall) {
  s.matrix.icall = icall;
  s.fsbcwl.ksing = s.fsbcwl.ksingc(icall);
}

}  // namespace

bool size_and_allocate(State& s) {
  input0(s);
  edge_switch_rule(s);
  ingeo0(s);
  s.const_.errflg = 0.0f;
  s.pointers.nbytes = 0;
  set_fix(s);
  set_ddpq(s);
  return s.const_.errflg == 0.0f;
}

void read_case(State& s) {
  inputs(s);
  edge_switch_rule(s);
  ingeom(s);
}

void build_panel_model(State& s) {
  panels(s);
  if (s.nets.kpfs > 0) pxxfs(s);
  setnvl(s);
  setngp(s);
  gprsym(s);
  wkshed(s);
  wkjump(s);
  setpdb(s);
  setout(s);
  tvnabs(s);
  tvwaks(s);
  hinged(s);
  pseudo(s);
}

bool prepare_solutions(State& s) {
  s.const_.errflg = 0.0f;
  set_vel(s);
  if (s.const_.errflg != 0.0f) return false;
  set_ddpq_terms(s);
  if (s.const_.errflg != 0.0f) return false;
  centralv(s);
  tvtest(s, 2);
  s.const_.errflg = 0.0f;
  set_mem(s);
  return s.const_.errflg == 0.0f;
}

namespace {

// Everything from the full read to the output; false when an allocation
// group failed and the run must go straight to the release tail.
bool solve_case(State& s) {
  read_case(s);
  build_panel_model(s);
  if (!prepare_solutions(s)) return false;

  const bool fsf = s.nets.nfsf > 0;
  const bool moving = fsf && s.case_.uboat > s.const_.eps;

  // First solution: the steady basis flow.
  aicmat(s);
  if (fsf) {
    inrmiedg(s);
    vnrmzero(s);
  }
  rotater(s, 0);
  set_solution(s, 1);
  regen1(s);
  s.genmat.ifact = 0;
  edgmat(s);
  copy_working_to_solutions(s);
  sngout(s, "singularities before first call to solver");
  solver(s);
  solchk(s);
  sngout(s, "singularities after first call to solver");
  sngout(s, "singularities before call to rotater(1)");
  rotater(s, 1);
  sngout(s, "singularities after call to rotater(1)");
  velocity(s);
  edgchk(s);

  // Second solution: the steady free-surface flow.
  set_solution(s, 2);
  if (fsf) upwndv(s);
  if (moving) {
    upwndp(s);
    regen1(s);
    s.genmat.ifact = 0;
    copy_solutions_to_working(s);
  }
  free_vel(s);
  if (moving) {
    edgmat(s);
    fsfmat(s);
  }
  sngout(s, "singularities before second call to solver");
  solver(s);
  solchk(s);
  sngout(s, "singularities after second call to solver");
  rotater(s, 2);
  sngout(s, "singularities after call to rotater(2)");
  if (moving) fsfsor(s);
  velocity(s);
  edgchk(s);

  s.const_.errflg = 0.0f;
  set_post(s);
  if (s.const_.errflg != 0.0f) return false;

  poster(s);
  wakint(s);
  if (s.files.itec != 0 || s.files.iscan != 0) vertex(s);
  if (s.files.itec != 0) tecout(s);
  if (s.files.iscan != 0) offbod(s);
  free_post(s);
  return true;
}

}  // namespace

// Copy block 1: working strengths into the per-solution arrays.
void copy_working_to_solutions(State& s) {
  auto& g = s.sing;
  const int n = s.nets.nsing;
  for (int i = 1; i <= n; ++i) {
    g.dub1(i) = g.dub(i, 1);
    g.dub2(i) = g.dub(i, 2);
    g.sig1(i) = g.sig(i, 1);
    g.sig2(i) = g.sig(i, 2);
  }
  for (int j = 1; j <= 4; ++j)
    for (int i = 1; i <= n; ++i) {
      g.dub1e(i, j) = g.dube(i, j, 1);
      g.dub2e(i, j) = g.dube(i, j, 2);
    }
}

// Copy block 2: the per-solution arrays back into the working strengths.
void copy_solutions_to_working(State& s) {
  auto& g = s.sing;
  const int n = s.nets.nsing;
  for (int i = 1; i <= n; ++i) {
    g.dub(i, 1) = g.dub1(i);
    g.dub(i, 2) = g.dub2(i);
    g.sig(i, 1) = g.sig1(i);
    g.sig(i, 2) = g.sig2(i);
  }
  for (int j = 1; j <= 4; ++j)
    for (int i = 1; i <= n; ++i) {
      g.dube(i, j, 1) = g.dub1e(i, j);
      g.dube(i, j, 2) = g.dub2e(i, j);
    }
}

int run(State& s) {
  banner(s);
  const float start = shared::timers();
  s.out.line();
  s.out.line(" scan input to determine global memory allocation parameters");
  bool ok = size_and_allocate(s);
  if (ok) ok = solve_case(s);

  free_ddpq(s);
  free_fix(s);
  free_mem(s);
  // Degenerate but finite geometry (panels that all but coincide, a
  // system near singular) can give results that are no finite numbers;
  // such a run has printed them, but it does not end as a normal run.
  if (ok && s.out.nonfinite() > 0) {
    s.out.line();
    s.out.write("(a,i10,a)", " error in vaskor:", s.out.nonfinite(),
                " printed results are not finite numbers; the case is degenerate");
    ok = false;
  }

  const float end = shared::timers();
  s.out.line();
  shared::run_time(s.out, "total vaskor", start, end);
  s.out.line();
  s.out.flush();
  // An allocation failure ends the run in order, but it is still a failure.
  return ok ? 0 : 1;
}

}  // namespace vaskor
