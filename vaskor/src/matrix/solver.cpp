// The solve of one solution: the solution vector from the solution file,
// from solution 1 when the second system was not assembled anew, or from
// the chosen method (dense LU or the blocked iterative solve with a direct
// fall-back); optionally written to the solution file; then scattered into
// the singularity arrays through the unknown numbering.
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>

#include "matrix/matrix.hpp"
#include "phases.hpp"
#include "shared/lapack.hpp"
#include "shared/timers.hpp"
#include "shared/messages.hpp"
#include "shared/solver_files.hpp"

namespace vaskor {

namespace {

std::string_view file_name(int icall) {
  return icall == 1 ? shared::solver_files::kBasisSolution : shared::solver_files::kSurfaceSolution;
}

std::span<float> solution(State& s) {
  return {s.pointers.xrhs.data(), static_cast<std::size_t>(s.fsbcwl.ksing)};
}

[[noreturn]] void file_stop(State& s, const std::string& text) {
  s.out.line();
  shared::stop_with_line(s.out, text);
}

// The number of blank-separated values on the first `records` lines.
int values_on(const std::string& text, int records) {
  std::istringstream in(text);
  std::string line;
  int count = 0;
  for (int r = 0; r < records && std::getline(in, line); ++r) {
    std::istringstream fields(line);
    std::string v;
    while (fields >> v) ++count;
  }
  return count;
}

// Section 1 of the solution file: ksing values in "(5e16.8)". A missing
// file, or one with fewer values, stops the run.
void read_solution(State& s, int icall) {
  const std::string path = s.file(file_name(icall));
  std::ifstream f(path, std::ios::binary);
  if (!f) file_stop(s, " error in solver, solution file " + path + " not found");
  std::ostringstream text;
  text << f.rdbuf();
  const int ksing = s.fsbcwl.ksing;
  const int found = values_on(text.str(), (ksing + 4) / 5);
  if (found < ksing)
    file_stop(s, " error in solver, solution file " + path + " holds " + std::to_string(found) +
                     " of the " + std::to_string(ksing) + " values of the solution");
  shared::RecordReader in(text.str(), path);
  try {
    in.read("(5e16.8)", solution(s));
  } catch (const shared::InputError& e) {
    file_stop(s, " error in solver, cannot read solution file: " + std::string(e.what()));
  }
}

void write_solution(State& s, int icall) {
  const std::string path = s.file(file_name(icall));
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  const std::span<const float> x = solution(s);
  f << shared::format_records("(5e16.8)", shared::FList(x));
  f.close();
  if (!f) file_stop(s, " error in solver, cannot write solution file " + path);
}

// The solution of solution 1 in the numbering of solution 2.
void take_over_first(State& s) {
  const auto& f = s.fsbcwl;
  const auto& g = s.sing;
  auto& x = s.pointers.xrhs;
  const int nsing = s.nets.nsing;
  for (int k = 1; k <= nsing; ++k) {
    if (f.ildub(k, 2) != 0) x(f.ildub(k, 2)) = g.dub1(k);
    if (f.ilsig(k, 2) != 0) x(f.ilsig(k, 2)) = g.sig1(k);
  }
  for (int ns = 1; ns <= 4; ++ns)
    for (int k = 1; k <= nsing; ++k)
      if (f.ildube(k, ns, 2) != 0) x(f.ildube(k, ns, 2)) = g.dub1e(k, ns);
}

// The solution vector into the working and the solution arrays.
void scatter(State& s, int icall) {
  const auto& f = s.fsbcwl;
  auto& g = s.sing;
  const auto& x = s.pointers.xrhs;
  R1& dubn = icall == 1 ? g.dub1 : g.dub2;
  R1& sign = icall == 1 ? g.sig1 : g.sig2;
  R2& duben = icall == 1 ? g.dub1e : g.dub2e;
  for (int k = 1; k <= s.nets.nsing; ++k) {
    if (const int u = f.ildub(k, icall); u > 0) {
      g.dub(k, icall) = x(u);
      dubn(k) = x(u);
    }
    for (int ns = 1; ns <= 4; ++ns)
      if (const int u = f.ildube(k, ns, icall); u > 0) {
        g.dube(k, ns, icall) = x(u);
        duben(k, ns) = x(u);
      }
    if (const int u = f.ilsig(k, icall); u > 0) {
      g.sig(k, icall) = x(u);
      sign(k) = x(u);
    }
  }
}

void debug_tables(State& s, int icall) {
  const auto& f = s.fsbcwl;
  const auto& nt = s.nets;
  s.out.line();
  s.out.write("(a,i5)", " matrix singularity assignements for icall=", icall);
  s.out.line();
  s.out.write("(1x,2a)", "         k    isvert    istran     ildub     ilsig",
              "   ant(k,2,3)  ayn(k)/4*pi");
  for (int n = 1; n <= nt.nbod; ++n) {
    s.out.line();
    for (int k = nt.ipan(n); k <= nt.lpan(n); ++k)
      s.out.write("(1x,5i10,2e13.5)", k, f.isvert(k, icall) != 0 ? 1 : 0,
                  s.transm.istran(k, icall) != 0 ? 1 : 0, f.ildub(k, icall), f.ilsig(k, icall),
                  s.pans.ant(k, 2, 3), s.pqnvel.ayn(k) / s.const_.fourpi);
  }
  s.out.line();
  s.out.write("(1x,2a)", "         k        ns    ildube");
  for (int k = 1; k <= nt.nsing; ++k)
    for (int ns = 1; ns <= 4; ++ns)
      if (f.ildube(k, ns, icall) != 0) s.out.write("(1x,3i10)", k, ns, f.ildube(k, ns, icall));
}

// A line of values as a list-directed write prints integers.
template <class... I>
void free_line(State& s, I... v) {
  std::string format = "(";
  format += std::to_string(sizeof...(I));
  format += "i12)";
  s.out.write(format, v...);
}

[[noreturn]] void singular_stop(State& s, const char* routine, int info) {
  s.out.line();
  shared::stop_with(s.out, "(a,i2,2a,i8)", " error in incore, the system of icall=", s.matrix.icall,
              " is singular: ", routine, info);
}

// The run's two systems through the factors of the columns they share
// (matrix::shared_solve) when it takes them; else the LU factorisation of
// the transposed system in place, in blocks on the run's threads
// (matrix::factor, which keeps the contract of LAPACK's sgetrf that the
// debug lines name), and the solve.
void direct_solve(State& s, A1<int>& ipvt) {
  auto& mp = s.pointers;
  const int ksing = s.fsbcwl.ksing;
  const bool debug = s.matrix.imeth(s.matrix.icall) < 0;
  s.out.line();
  s.out.line(" incore: lapack to solve matrix");
  const int n = ksing;
  const int lda = s.fsbcwl.ksingd;
  const int ldb = lda;
  const int nrhs = 1;
  s.genmat.ifact = 1;
  if (const int shared = matrix::shared_solve(s); shared >= 0) {
    if (shared != 0) singular_stop(s, "sgetrf info=", shared);
    return;
  }
  if (debug) {
    s.out.line();
    s.out.line(" call sgetrf(ksing,ksingd,amat,lda,ipvt,info)");
    s.out.line(" ksing,ksingd,lda=");
    free_line(s, ksing, n, lda);
  }
  int info = matrix::factor(s.threads, n, mp.amat.at(1, 1), lda, ipvt.at(1));
  if (debug) {
    s.out.line();
    s.out.line(" return from sgetrf, info=");
    free_line(s, info);
    if (info != 0) {
      s.out.line();
      s.out.line("          k   ipvt(k)");
      s.out.line();
      for (int k = 1; k <= ksing; ++k) s.out.write("(1x,2i10)", k, ipvt(k));
      s.out.flush();
    }
  }
  if (info != 0) singular_stop(s, "sgetrf info=", info);
  if (debug) {
    s.out.line();
    s.out.line(" call sgetrs('T',ksing,nrhs,amat,lda,ipvt,xrhs,ldb,info)");
    s.out.line(" ksing,nrhs,lda,ldb=");
    free_line(s, ksing, nrhs, lda, ldb);
  }
  info = shared::lapack::sgetrs('T', ksing, nrhs, mp.amat.at(1, 1), lda, ipvt.at(1),
                                mp.xrhs.at(1), ldb);
  if (debug) {
    s.out.line();
    s.out.line(" return from sgetrs, info=");
    free_line(s, info);
  }
  if (info != 0) singular_stop(s, "sgetrs info=", info);
}

// The method's magnitude with the sign of the method.
int with_sign(int magnitude, int method) { return method < 0 ? -magnitude : magnitude; }

// The chosen method; a failed iterative solve falls back to the direct
// solve of the saved right-hand side.
void solve_by_method(State& s, const R1& xsave, A1<int>& ipvt) {
  int& method = s.matrix.imeth(s.matrix.icall);
  int ierr = 0;
  for (;;) {
    if (ierr != 0) {
      s.out.line();
      s.out.write("(a,i5)", " using direct matrix solver ", method);
    }
    const int m = std::abs(method);
    if (m >= 1 && m <= 3) {
      direct_solve(s, ipvt);
      break;
    }
    ierr = matrix::icbgsi(s);
    if (ierr == 0) break;
    method = with_sign(m - 3, method);
    for (int k = 1; k <= s.fsbcwl.ksing; ++k) s.pointers.xrhs(k) = xsave(k);
  }
  if (ierr != 0) method = with_sign(std::abs(method) + 3, method);
}

// A system without unknowns has nothing to solve. A LAPACK call that
// rejects its arguments stops the run with LAPACK's complaint.
void incore(State& s, const R1& xsave) {
  if (s.fsbcwl.ksing == 0) return;
  A1<int> ipvt;
  ipvt.allocate(s.fsbcwl.ksing);
  try {
    solve_by_method(s, xsave, ipvt);
  } catch (const std::invalid_argument& e) {
    s.out.line();
    shared::stop_with_line(s.out, std::string(" error in incore, ") + e.what());
  }
}

// A method the input accepts but no solve serves: the right-hand side
// would stand as the solution.
[[noreturn]] void no_method_stop(State& s, int method) {
  s.out.line();
  shared::stop_with(s.out, "(a,i6)", " error in solver, no solution method for imeth=", method);
}

// The second system is built anew only with free-surface networks at a
// speed above eps; otherwise solution 2 is solution 1.
bool second_assembled(const State& s) { return s.nets.nfsf > 0 && s.case_.uboat > s.const_.eps; }

}  // namespace

void solver(State& s) {
  const int icall = s.matrix.icall;
  const int ksing = s.fsbcwl.ksing;
  R1 xsave;
  xsave.allocate(ksing);
  const float start = shared::timers();
  const int method = s.matrix.imeth(icall);
  if (method < 0) debug_tables(s, icall);
  auto& x = s.pointers.xrhs;
  for (int k = 1; k <= ksing; ++k) xsave(k) = x(k);

  if (s.matrix.iread(icall) < 0) {
    s.out.line();
    s.out.write("(a,i5)", " reading old solution for icall=", icall);
    read_solution(s, icall);
  } else if (icall == 2 && !second_assembled(s)) {
    s.out.line();
    s.out.line(" setting solution for icall=2 to solution for icall=1");
    take_over_first(s);
  } else if (std::abs(method) >= 1 && std::abs(method) <= 6) {
    incore(s, xsave);
  } else {
    no_method_stop(s, method);
  }
  if (s.matrix.iread(icall) > 0) {
    s.out.line();
    s.out.write("(a,i5)", " write new solution for icall=", icall);
    write_solution(s, icall);
  }
  scatter(s, icall);
  if (s.genmat.ifact == 0)
    for (int k = 1; k <= ksing; ++k) x(k) = xsave(k);
  const float end = shared::timers();
  s.out.line();
  shared::run_time(s.out, "solver", start, end);
}

// A solution that holds a value that is not a finite number (a system made
// singular in single precision by degenerate panels, or an old solution
// file that holds one) would reach every result: the run stops.
void solchk(State& s) {
  const auto& g = s.sing;
  const int icall = s.matrix.icall;
  for (int k = 1; k <= s.nets.nsing; ++k) {
    bool finite = std::isfinite(g.dub(k, icall)) && std::isfinite(g.sig(k, icall));
    for (int ns = 1; ns <= 4; ++ns) finite = finite && std::isfinite(g.dube(k, ns, icall));
    if (finite) continue;
    s.out.line();
    shared::stop_with(s.out, "(a,i2,a,i8,a)", " error in solver, the solution of icall=", icall,
                      " is not finite at panel", k, ": the system is singular or its panels are degenerate");
  }
}

}  // namespace vaskor
