// The two file names typed on standard input.
#include "mesh/zelmesh.hpp"
#include "shared/lenchr.hpp"

namespace zelmesh {

void read_name(State& s, std::string_view prompt, std::string_view which,
               shared::FixedString<1024>& name, int& len) {
  s.out.line(prompt);
  s.out.flush();
  std::string line;
  if (!std::getline(s.in, line))
    stop(s, "error: end of standard input before the " + std::string(which) + " filename");
  if (!line.empty() && line.back() == '\r') line.pop_back();
  // A longer name is refused rather than cut: a cut name would open or
  // replace some other file.
  if (line.size() > name.size())
    stop(s, "error: " + std::string(which) + " filename longer than 1024 characters");
  name.assign(line);
  len = shared::lenchr(name.view());
}

}  // namespace zelmesh
