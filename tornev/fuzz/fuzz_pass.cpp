// A coverage-guided fuzz driver of the preprocessor's pass (libFuzzer,
// persistent mode): every input is one pass, run in this process on a fresh
// State in a private folder that is emptied before each run and that the
// pass runs in (the driver goes back to its starting folder after it): its
// scratch folder TMPDIR is the folder's "scratch", beside an empty "cases",
// and HOME, QSUB_HOME and QSUB_WORKDIR name the folder. TMPDIR is set for
// the pass alone: libFuzzer's own files (those of -fork) stay in the TMPDIR
// it was started with.
//
// An input is the deck, optionally followed by files of the folder, each
// after a line "%%file <relative path>" (the database network files of the
// deck's network folder, case files, the case list "scratch/tornev.data"),
// and by lines "%%env ITERAC=<value>" or "%%env IFORCE=<value>" (unset
// otherwise). What counts as a finding (the driver aborts): an exit status
// outside 0 to 3; a pass that ends with status 0 and prints a NaN or an
// infinity, or leaves one in a file it wrote; a pass that stops and leaves
// the case list or the run script of the scratch folder other than they
// were; output beyond a bound. A hang is libFuzzer's (-timeout).
//
// The pass runs as the user that runs the fuzzer: a deck that names a
// file outside the folder (a word that begins with "/", other than the few
// devices below, or any ".." in the deck) is not run.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/nonfinite_text.hpp"
#include "phases.hpp"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxOutput = std::size_t{64} << 20;
constexpr std::string_view kFile = "%%file ";
constexpr std::string_view kEnv = "%%env ";

fs::path folder, started_in;
std::optional<std::string> started_tmpdir;

// The folders and files named on the command line are relative to the
// folder the fuzzer was started in, where the driver is between passes;
// but an input that crashes or hangs is written from inside its pass: the
// prefix of those files is made absolute (the starting folder when none is
// given). The command line is replaced before libFuzzer reads it.
std::vector<std::string> arguments;
std::vector<char*> argument_pointers;

void absolute_artifact_prefix(int* argc, char*** argv) {
  const std::string flag = "-artifact_prefix=", here = started_in.string() + "/";
  bool given = false;
  for (int i = 0; i < *argc; ++i) {
    std::string a = (*argv)[i];
    if (a.starts_with(flag)) {
      given = true;
      if (!a.substr(flag.size()).starts_with("/")) a = flag + here + a.substr(flag.size());
    }
    arguments.push_back(a);
  }
  if (!given) arguments.push_back(flag + here);
  for (std::string& a : arguments) argument_pointers.push_back(a.data());
  argument_pointers.push_back(nullptr);
  *argc = static_cast<int>(arguments.size());
  *argv = argument_pointers.data();
}

struct Pass {
  std::string deck;
  std::map<std::string, std::string> files;  // by path in the folder
  std::map<std::string, std::string> env;    // ITERAC, IFORCE
};

// A file name the driver writes: relative, inside the folder, plain.
bool plain_path(std::string_view name) {
  if (name.empty() || name.size() > 100 || name.front() == '/' || name.find("..") != std::string_view::npos)
    return false;
  for (const char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-' || c == '/')) return false;
  return true;
}

Pass split(std::string_view data) {
  Pass p;
  std::string* into = &p.deck;
  std::size_t at = 0;
  while (at < data.size()) {
    std::size_t end = data.find('\n', at);
    end = end == std::string_view::npos ? data.size() : end + 1;
    const std::string_view line = data.substr(at, end - at);
    const std::string_view text = line.substr(0, line.find_first_of("\r\n"));
    if (text.starts_with(kFile) && plain_path(text.substr(kFile.size()))) {
      into = &p.files[std::string(text.substr(kFile.size()))];
    } else if (text.starts_with(kEnv)) {
      const std::string_view v = text.substr(kEnv.size());
      const std::size_t eq = v.find('=');
      const std::string name(v.substr(0, eq));
      if (eq != std::string_view::npos && (name == "ITERAC" || name == "IFORCE"))
        p.env[name] = std::string(v.substr(eq + 1));
    } else {
      into->append(line);
    }
    at = end;
  }
  return p;
}

// Whether the deck names nothing outside the folder: no "..", and no word
// that begins with "/" but the devices a user might name by mistake.
bool stays_inside(const std::string& deck) {
  if (deck.find("..") != std::string::npos) return false;
  for (std::size_t at = deck.find('/'); at != std::string::npos; at = deck.find('/', at + 1)) {
    if (at > 0 && deck[at - 1] != ' ' && deck[at - 1] != '\n') continue;
    const std::size_t end = deck.find_first_of(" \r\n", at);
    const std::string_view word = std::string_view(deck).substr(at, end == std::string::npos ? end : end - at);
    if (word == "/") continue;  // the end of a free-format list
    if (word != "/dev/zero" && word != "/dev/null" && word != "/dev/urandom") return false;
  }
  return true;
}

void empty_folder() {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) fs::remove_all(e.path(), ec);
  fs::create_directory(folder / "scratch", ec);
  fs::create_directory(folder / "cases", ec);
}

std::string read_file(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// Every regular file of the folder with its text.
std::map<std::string, std::string> tree() {
  std::map<std::string, std::string> files;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(folder, ec); it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (ec) break;
    if (it->is_regular_file(ec)) files[fs::relative(it->path(), folder).string()] = read_file(it->path());
  }
  return files;
}

[[noreturn]] void finding(const std::string& what, const std::string& output) {
  fs::current_path(started_in);
  const std::size_t keep = 4000;
  std::fprintf(stderr, "tornev_fuzz: %s\n--- last output ---\n%s\n", what.c_str(),
               output.substr(output.size() > keep ? output.size() - keep : 0).c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  char name[] = "/tmp/tornev-fuzz-XXXXXX";
  if (::mkdtemp(name) == nullptr) std::abort();
  folder = name;
  started_in = fs::current_path();
  absolute_artifact_prefix(argc, argv);
  for (const char* v : {"HOME", "QSUB_HOME", "QSUB_WORKDIR"}) ::setenv(v, name, 1);
  if (const char* t = std::getenv("TMPDIR")) started_tmpdir = t;
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(folder, ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Pass p = split(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!stays_inside(p.deck)) return 0;
  empty_folder();
  for (const auto& [name, text] : p.files) {
    std::error_code ec;
    fs::create_directories((folder / name).parent_path(), ec);
    std::ofstream(folder / name, std::ios::binary) << text;
  }
  for (const char* v : {"ITERAC", "IFORCE"}) ::unsetenv(v);
  for (const auto& [name, value] : p.env) ::setenv(name.c_str(), value.c_str(), 1);
  const auto before = tree();

  fs::current_path(folder);
  ::setenv("TMPDIR", (folder / "scratch").c_str(), 1);
  std::istringstream in(p.deck);
  std::ostringstream out;
  int status = 0;
  {
    auto t = std::make_unique<tornev::State>(in, out);
    status = tornev::execute(*t);
  }
  fs::current_path(started_in);
  if (started_tmpdir) {
    ::setenv("TMPDIR", started_tmpdir->c_str(), 1);
  } else {
    ::unsetenv("TMPDIR");
  }
  const std::string output = out.str();
  if (output.size() > kMaxOutput) finding("output beyond 64 MB", output);
  if (status < 0 || status > 3) finding("exit status " + std::to_string(status), output);
  const auto after = tree();
  if (status == 0) {
    const std::vector<std::string> words = shared::fuzz::words_of(p.deck);
    if (shared::fuzz::nonfinite_result(output, words)) finding("a NaN or an infinity printed by a normal end", output);
    for (const auto& [name, text] : after) {
      const auto old = before.find(name);
      std::string added = text;
      if (old != before.end()) {
        if (old->second == text) continue;
        if (text.starts_with(old->second)) added.erase(0, old->second.size());
      }
      if (shared::fuzz::nonfinite_result(added, words)) finding("a NaN or an infinity in " + name + " of a normal end", output);
    }
  } else {
    for (const char* name : {"scratch/tornev.data", "scratch/vaskor.exec"}) {
      const auto b = before.find(name), a = after.find(name);
      const bool same = (b == before.end()) == (a == after.end()) && (b == before.end() || b->second == a->second);
      if (!same) finding(std::string("a stopped pass changed ") + name, output);
    }
  }
  return 0;
}
