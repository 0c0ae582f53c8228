// Networks written in the layout of the database network files, a fresh
// folder per test, and runs of the built zelmesh with the typed names on
// its standard input.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "shared/records.hpp"
#include "shared/surface.hpp"

namespace zelmeshtest {

// A fresh empty folder under the system's temporary folder, removed with
// the object.
class Folder {
 public:
  Folder() {
    std::random_device rd;
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
      auto p = std::filesystem::temp_directory_path() /
               ("zelmesh-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
      if (std::filesystem::create_directory(p)) path_ = p;
    }
  }
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  std::string file(const std::string& name) const { return (path_ / name).string(); }
  void write(const std::string& name, const std::string& text) const {
    std::ofstream(path_ / name, std::ios::binary) << text;
  }
  std::string read(const std::string& name) const {
    std::ifstream f(path_ / name, std::ios::binary);
    std::ostringstream ss;
    ss << f.rdbuf();
    return ss.str();
  }
  bool exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A network of imax by jmax points, i fastest.
struct Network {
  int imax = 0, jmax = 0;
  std::vector<shared::Point> p;
  Network(int ni, int nj, const std::function<shared::Point(int, int)>& f) : imax(ni), jmax(nj) {
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) p.push_back(f(i, j));
  }
  Network() = default;
  const shared::Point& at(int i, int j) const {
    return p[static_cast<std::size_t>((j - 1) * imax + (i - 1))];
  }
};

// The file text: header "(2i5,10x,a)" with columns 11 to 20 as given, then
// the points, `per_line` values to a line, each written so that it reads
// back as the same float.
inline std::string network_file(const Network& n, const std::string& descr,
                                 const std::string& cols11_20 = "", int per_line = 3) {
  std::string text = shared::fmt("(2i5,a10,a)", n.imax, n.jmax, cols11_20, descr);
  int on_line = 0;
  char buf[32];
  for (const shared::Point& q : n.p)
    for (float v : {q.x, q.y, q.z}) {
      std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
      text += (on_line == 0 ? "" : " ") + std::string(buf);
      if (++on_line == per_line) text += "\n", on_line = 0;
    }
  if (on_line != 0) text += "\n";
  return text;
}

// The file read back as the preprocessor reads a database network: header
// "(2i5,10x,a)", list-directed points, j outer and i inner.
struct ReadBack {
  Network n;
  std::string descr;
};
inline ReadBack read_network(const std::string& text, const std::string& name) {
  shared::RecordReader r(text, name);
  ReadBack b;
  shared::FixedString<60> d;
  r.read("(2i5,10x,a)", b.n.imax, b.n.jmax, d);
  b.descr = std::string(d.trimmed());
  std::vector<float> v(static_cast<std::size_t>(3 * b.n.imax * b.n.jmax));
  r.read_free(v);
  for (std::size_t k = 0; k < v.size(); k += 3) b.n.p.push_back({v[k], v[k + 1], v[k + 2]});
  return b;
}

struct Result {
  int status = -1;
  std::string output;  // standard output
};

// The built zelmesh run in the folder with `input` on its standard input.
// With file_limit_kb the files it writes may not grow beyond that size (a
// write past it fails); with memory_limit_kb its address space may not (an
// allocation past it fails). Its standard output goes through a pipe then.
inline Result run_zelmesh(const Folder& f, const std::string& input, int file_limit_kb = 0,
                          int memory_limit_kb = 0) {
  f.write(".stdin", input);
  const std::string run = "'" ZELMESH_EXE "' < .stdin";
  std::string limits;
  if (file_limit_kb != 0) limits += "trap '' XFSZ; ulimit -f " + std::to_string(file_limit_kb) + "; ";
  if (memory_limit_kb != 0) limits += "ulimit -v " + std::to_string(memory_limit_kb) + "; ";
  const std::string cmd = "cd '" + f.path().string() + "' && " +
                          (limits.empty() ? run + " > .stdout 2>&1; echo $? > .status"
                                          : "(" + limits + run + " 2>&1; echo $? > .status) | cat > .stdout");
  std::system(cmd.c_str());
  Result r;
  r.status = std::stoi("0" + f.read(".status"));
  r.output = f.read(".stdout");
  return r;
}

inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> v;
  std::istringstream ss(text);
  std::string l;
  while (std::getline(ss, l)) v.push_back(l);
  return v;
}

}  // namespace zelmeshtest
