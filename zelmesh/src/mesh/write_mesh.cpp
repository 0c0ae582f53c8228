// Writing the smoothed network: header and one point per record, into a
// temporary file in the output's folder that then replaces the output, so
// that a failed write loses neither an older output nor the input (the
// output may name the input file).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>

#include "mesh/zelmesh.hpp"
#include "shared/records.hpp"
#include "shared/stop.hpp"

namespace zelmesh {

namespace {

namespace fs = std::filesystem;

// The file the name finally stands for: a link is followed, so that the
// file it points to is replaced and the link stays.
fs::path target_of(const std::string& name) {
  std::error_code ec;
  const fs::path p(name);
  if (fs::is_symlink(fs::symlink_status(p, ec))) {
    const fs::path t = fs::weakly_canonical(p, ec);
    if (!ec) return t;
  }
  return p;
}

// The temporary file beside the target, and the mode the target will have:
// an existing file's own, else what a new file gets under the umask.
struct Temp {
  std::string path;
  int fd = -1;
};

bool make_temp(const fs::path& target, Temp& t) {
  struct stat st {};
  mode_t mode = 0;
  if (::stat(target.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return false;  // a folder or a device is no mesh file
    mode = st.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  t.path = (folder / ".zelmesh-XXXXXX").string();
  t.fd = ::mkstemp(t.path.data());
  if (t.fd < 0) return false;
  if (::fchmod(t.fd, mode) != 0) {
    ::close(t.fd);
    ::unlink(t.path.c_str());
    return false;
  }
  return true;
}

bool write_all(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The records of the file, written in blocks of about a megabyte.
bool write_records(int fd, const mod_zelmesh& m) {
  std::string header = std::string(m.hdrkeep.view()) +
                       std::string(m.descr.view().substr(0, static_cast<std::size_t>(m.lendes)));
  while (!header.empty() && header.back() == ' ') header.pop_back();
  std::string text = shared::fmt("(2i5,a)", m.imax, m.jmax, header);
  const auto point = shared::parse_format("(1p3e16.8)");
  for (int j = 1; j <= m.jmax; ++j)
    for (int i = 1; i <= m.imax; ++i) {
      shared::format_records(*point, shared::FList(m.x(i, j), m.y(i, j), m.z(i, j)), text);
      if (text.size() >= (1u << 20)) {
        if (!write_all(fd, text)) return false;
        text.clear();
      }
    }
  return write_all(fd, text);
}

}  // namespace

void write_mesh(State& s) {
  const mod_zelmesh& m = s.mesh;
  const std::string name = name_of(m.outfil, m.lenout);
  const fs::path target = target_of(name);
  Temp t;
  if (name.empty() || name.find('\0') != std::string::npos || !make_temp(target, t))
    stop(s, "error opening output file " + name);
  s.out.line("writing output file " + name);
  const bool written = write_records(t.fd, m) && ::fsync(t.fd) == 0;
  const bool closed = ::close(t.fd) == 0;
  if (!written || !closed || std::rename(t.path.c_str(), target.c_str()) != 0) {
    ::unlink(t.path.c_str());
    stop(s, "error writing output file " + name);
  }
}

}  // namespace zelmesh
