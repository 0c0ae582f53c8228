// A coverage-guided fuzz driver of the solver run (libFuzzer, persistent
// mode): every input is one case, run in this process on a fresh State with
// its case files in a private folder that is emptied before each run.
//
// An input is the solver input, optionally followed by case files, each
// after a line "%%file <name>" (scninp, pxxfs, dub1, dub2, tfms, tecout,
// scnout, spanload). A run may stop with any status; what counts as a
// finding (the driver aborts) is a run that ends with status 0 and prints a
// NaN or an infinity among its results or in a result file, a stopped run
// that leaves a plot, scan or span-load file other than it was, and output
// beyond a bound. The machine is taken to have 512 MB, so that the memory
// check refuses every case larger than that before it is allocated.
#include <dirent.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/nonfinite_text.hpp"
#include "phases.hpp"

namespace {

constexpr std::int64_t kMachine = std::int64_t{512} << 20;
constexpr std::size_t kMaxOutput = std::size_t{64} << 20;
constexpr std::string_view kMarker = "%%file ";

std::string folder;

void empty_folder() {
  DIR* d = ::opendir(folder.c_str());
  if (d == nullptr) return;
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name != "." && name != "..") std::remove((folder + "/" + name).c_str());
  }
  ::closedir(d);
}

std::string read_file(const std::string& name) {
  std::ifstream f(folder + "/" + name, std::ios::binary);
  std::ostringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

bool known(std::string_view name) {
  for (std::string_view k : {"scninp", "pxxfs", "dub1", "dub2", "tfms", "tecout", "scnout", "spanload"})
    if (name == k) return true;
  return false;
}

// The solver input and the case files of one fuzz input.
struct Case {
  std::string input;
  std::map<std::string, std::string> files;
};

Case split(std::string_view data) {
  Case c;
  std::string* into = &c.input;
  std::size_t at = 0;
  while (at < data.size()) {
    std::size_t end = data.find('\n', at);
    end = end == std::string_view::npos ? data.size() : end + 1;
    const std::string_view line = data.substr(at, end - at);
    std::string_view name = line.substr(0, line.find_first_of("\r\n"));
    if (name.starts_with(kMarker) && known(name.substr(kMarker.size()))) {
      into = &c.files[std::string(name.substr(kMarker.size()))];
    } else {
      into->append(line);
    }
    at = end;
  }
  return c;
}

[[noreturn]] void finding(const char* what, const std::string& output) {
  const std::size_t keep = 4000;
  std::fprintf(stderr, "vaskor_fuzz: %s\n--- last output ---\n%s\n", what,
               output.substr(output.size() > keep ? output.size() - keep : 0).c_str());
  std::abort();
}

}  // namespace

// The solver takes an allocation the memory cannot meet as a null pointer
// (its failure line), as the C library gives it, not as the end of the
// process.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char name[] = "/tmp/vaskor-fuzz-XXXXXX";
  if (::mkdtemp(name) == nullptr) std::abort();
  folder = name;
  std::atexit([] {
    empty_folder();
    ::rmdir(folder.c_str());
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Case c = split(std::string_view(reinterpret_cast<const char*>(data), size));
  empty_folder();
  for (const auto& [name, text] : c.files) {
    std::ofstream f(folder + "/" + name, std::ios::binary);
    f << text;
  }
  std::istringstream in(c.input);
  std::ostringstream out;
  int status = 0;
  {
    vaskor::State s(in, out);
    s.workdir = folder;
    s.physical_memory = kMachine;
    status = vaskor::execute(s);
  }
  const std::string output = out.str();
  if (output.size() > kMaxOutput) finding("output beyond 64 MB", output);
  if (status == 0) {
    const std::vector<std::string> words = shared::fuzz::words_of(c.input);
    if (shared::fuzz::nonfinite_result(output, words)) finding("a NaN or an infinity among the results of a normal end", output);
    for (const char* name : {"tecout", "scnout", "spanload", "tfms"}) {
      std::string text = read_file(name);
      const auto old = c.files.find(name);
      if (old != c.files.end() && text.starts_with(old->second)) text.erase(0, old->second.size());
      if (shared::fuzz::nonfinite_result(text, words)) finding("a NaN or an infinity in a result file of a normal end", output);
    }
  } else {
    for (const char* name : {"tecout", "scnout", "spanload"}) {
      const auto old = c.files.find(name);
      if (old != c.files.end() && read_file(name) != old->second)
        finding("a stopped run changed an older plot, scan or span-load file", output);
    }
  }
  return 0;
}
