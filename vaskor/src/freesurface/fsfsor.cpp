// The free-surface sources of the second solution: evaluated from the solved
// doublets through the singularity relations of the free-surface panels,
// and kept in the solution file dub2 after its solution vector, appended
// when the solution is saved and read back instead of being evaluated when
// the run restarts from a saved solution.
#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "phases.hpp"
#include "shared/timers.hpp"
#include "shared/messages.hpp"
#include "shared/solver_files.hpp"

namespace vaskor {

namespace {

constexpr const char* kFormat = "(5e16.8)";

// Records of n values at five per record.
int records_of(int n) { return (n + 4) / 5; }

[[noreturn]] void file_stop(State& s, const std::string& text) {
  s.out.line();
  shared::stop_with_line(s.out, text);
}

std::span<float> sources(State& s) {
  return {s.sing.sig2.data(), static_cast<std::size_t>(s.nets.kpfs)};
}

// The records of dub2, which must exist; the file is only read.
std::vector<std::string> records(State& s, const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) file_stop(s, " error in fsfsor, solution file " + path + " not found");
  std::vector<std::string> lines;
  for (std::string line; std::getline(f, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The number of blank-separated values on records first..last (1-based).
int values_on(const std::vector<std::string>& lines, std::size_t first, std::size_t last) {
  int count = 0;
  for (std::size_t r = first; r <= last && r <= lines.size(); ++r) {
    std::istringstream fields(lines[r - 1]);
    for (std::string v; fields >> v;) ++count;
  }
  return count;
}

// The solution vector must be on file before the sources that follow it.
void check_solution(State& s, const std::string& path, const std::vector<std::string>& lines) {
  const int ksing = s.fsbcwl.ksing;
  const auto n = static_cast<std::size_t>(records_of(ksing));
  const int found = values_on(lines, 1, n);
  if (found < ksing || lines.size() < n)
    file_stop(s, " error in fsfsor, solution file " + path + " holds " + std::to_string(found) +
                     " of the " + std::to_string(ksing) + " values of the solution vector");
}

// Restart: the sources from the records after the solution vector.
void read_sources(State& s) {
  const std::string path = s.file(shared::solver_files::kSurfaceSolution);
  const std::vector<std::string> lines = records(s, path);
  check_solution(s, path, lines);
  const int kpfs = s.nets.kpfs;
  const auto skip = static_cast<std::size_t>(records_of(s.fsbcwl.ksing));
  const int found = values_on(lines, skip + 1, skip + static_cast<std::size_t>(records_of(kpfs)));
  if (found < kpfs)
    file_stop(s, " error in fsfsor, solution file " + path + " holds " + std::to_string(found) +
                     " of the " + std::to_string(kpfs) +
                     " free-surface source values after its solution vector");
  std::string text;
  for (std::size_t r = skip + 1; r <= lines.size(); ++r) text += lines[r - 1] + "\n";
  shared::RecordReader in(text, path);
  try {
    in.read(kFormat, sources(s));
  } catch (const shared::InputError& e) {
    file_stop(s, " error in fsfsor, cannot read the free-surface sources of solution file " + path +
                     ": " + e.detail);
  }
}

// sig2 of every ordinary free-surface panel from its relation; the sources
// of near-vertical and transom panels are those of the solve.
void evaluate_sources(State& s) {
  const auto& f = s.fsbcwl;
  const auto& mp = s.pointers;
  auto& g = s.sing;
  for (int k = 1; k <= s.nets.kpfs; ++k) {
    if (f.isvert(k, 2) != 0 || s.transm.istran(k, 2) != 0) continue;
    float sig = mp.alit(k);
    for (int j = 1; j <= mp.nlit(k); ++j) sig = sig + g.dub2(mp.klit(j, k)) * mp.blit(j, k);
    for (int j = 1; j <= mp.nlite(k); ++j)
      sig = sig + g.dub2e(mp.klite(j, k), mp.nslite(j, k)) * mp.blite(j, k);
    g.sig2(k) = sig;
  }
}

// Save: the solution vector as the solve wrote it, then the sources.
void write_sources(State& s) {
  const std::string path = s.file(shared::solver_files::kSurfaceSolution);
  const std::vector<std::string> lines = records(s, path);
  check_solution(s, path, lines);
  std::string text;
  const auto keep = static_cast<std::size_t>(records_of(s.fsbcwl.ksing));
  for (std::size_t r = 1; r <= keep; ++r) text += lines[r - 1] + "\n";
  text += shared::format_records(kFormat, shared::FList(std::span<const float>(sources(s))));
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f << text;
  f.close();
  if (!f) file_stop(s, " error in fsfsor, cannot write solution file " + path);
}

}  // namespace

void fsfsor(State& s) {
  const float t0 = shared::timers();
  const int flag = s.matrix.iread(2);
  if (flag < 0) {
    read_sources(s);
  } else {
    if (s.case_.uboat > s.const_.eps) evaluate_sources(s);
    if (flag > 0) write_sources(s);
  }
  shared::run_time(s.out, "fsfsor", t0);
}

}  // namespace vaskor
