#include "support/waterline_table.hpp"

#include <sstream>
#include <vector>

#include "support/run.hpp"

namespace tornev::test {

namespace {

// The numbers of line k of the block (k = 0 its title).
std::vector<float> numbers(const std::vector<std::string>& lines, std::size_t k) {
  if (lines.size() <= k) return {};
  std::istringstream s(lines[k]);
  std::vector<float> v;
  // Reading stops at the first word that is not a number.
  for (float x; s >> x;) v.push_back(x);
  return v;
}

}  // namespace

WaterlineTable waterline_table(const std::string& output, const std::string& title) {
  const std::vector<std::string> lines = lines_of(block(output, title, 11));
  const std::vector<float> a = numbers(lines, 2), b = numbers(lines, 4), c = numbers(lines, 6),
                           d = numbers(lines, 8), e = numbers(lines, 10);
  // A missing title leaves block with one line, so all five lists are empty and found stays false.
  if (a.size() != 5 || b.size() != 6 || c.size() != 6 || d.size() != 6 || e.size() != 6) return {};
  WaterlineTable w;
  w.found = true;
  w.sink = a[0];
  w.trim = a[1];
  w.swet = b[0];
  w.disp = b[1];
  w.xcg = b[2];
  w.ycg = b[3];
  w.zcg = b[4];
  w.swethl = c[0];
  w.xwethl = d[0];
  w.cfyst = e[1];
  w.cmxst = e[3];
  w.cmzst = e[5];
  return w;
}

}  // namespace tornev::test
