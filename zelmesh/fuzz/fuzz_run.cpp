// A coverage-guided fuzz driver of the mesh utility (libFuzzer, persistent
// mode): every input is the text of an input mesh file, run in this process
// on a fresh State in a private folder, with the two names typed on
// standard input. What counts as a finding (the driver aborts): an exit
// status outside 0 to 3; a run that ends with status 0 and prints a NaN or
// an infinity in its table, or writes one into the output mesh; a run
// that stops and leaves an output file; output beyond a bound. A hang is
// libFuzzer's (-timeout).
//
// The smoothing runs a fixed number of iterations, 40 per point along the
// diagonal: a network of more than kLargestSmoothed points is only read
// (the reading is what such sizes exercise), so that every run is short.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "fuzz/nonfinite_text.hpp"
#include "mesh/zelmesh.hpp"
#include "shared/stop.hpp"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxOutput = std::size_t{64} << 20;
constexpr std::int64_t kLargestSmoothed = 400;

fs::path folder;

std::string read_file(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

[[noreturn]] void finding(const std::string& what, const std::string& output) {
  const std::size_t keep = 4000;
  std::fprintf(stderr, "zelmesh_fuzz: %s\n--- last output ---\n%s\n", what.c_str(),
               output.substr(output.size() > keep ? output.size() - keep : 0).c_str());
  std::abort();
}

// The network only read, for a size beyond the smoothed ones.
int read_only(zelmesh::State& s) {
  int status = 0;
  try {
    zelmesh::read_name(s, "enter input filename of mesh to be refined", "input", s.mesh.infil, s.mesh.lenin);
    zelmesh::read_mesh(s);
  } catch (const shared::Stop& st) {
    status = st.status;
  }
  s.out.flush();
  return status;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char name[] = "/tmp/zelmesh-fuzz-XXXXXX";
  if (::mkdtemp(name) == nullptr) std::abort();
  folder = name;
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(folder, ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const fs::path in_file = folder / "in.msh", out_file = folder / "out.msh";
  std::error_code ec;
  fs::remove(out_file, ec);
  std::ofstream(in_file, std::ios::binary) << text;

  // The counts of the header as the utility reads them, columns 1 to 10.
  const auto count = [&](std::size_t from) {
    const std::string f = text.substr(std::min(from, text.size()), 5);
    std::string digits;
    for (const char c : f)
      if (c != ' ') digits += c;
    char* end = nullptr;
    const long v = std::strtol(digits.c_str(), &end, 10);
    return digits.empty() || *end != '\0' ? 0L : v;
  };
  const bool smoothed = std::int64_t{count(0)} * count(5) <= kLargestSmoothed;

  std::istringstream in(in_file.string() + "\n" + out_file.string() + "\n");
  std::ostringstream out;
  int status = 0;
  {
    zelmesh::State s(in, out);
    status = smoothed ? zelmesh::execute(s) : read_only(s);
  }
  const std::string output = out.str();
  if (output.size() > kMaxOutput) finding("output beyond 64 MB", output);
  if (status < 0 || status > 3) finding("exit status " + std::to_string(status), output);
  if (status == 0 && smoothed) {
    const std::vector<std::string> words = shared::fuzz::words_of(text);
    if (shared::fuzz::nonfinite_result(output, words)) finding("a NaN or an infinity in the table of a normal end", output);
    if (shared::fuzz::nonfinite_result(read_file(out_file), words))
      finding("a NaN or an infinity in the output mesh of a normal end", output);
  }
  if (status != 0 && fs::exists(out_file)) finding("a stopped run left an output mesh", output);
  return 0;
}
