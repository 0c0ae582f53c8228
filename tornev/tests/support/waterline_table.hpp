// The numbers of a waterline table as the pass prints it ("design
// waterline characteristics" and the two others).
#pragma once

#include <string>

namespace tornev::test {

struct WaterlineTable {
  bool found = false;
  float sink = 0, trim = 0;  // at the reference point
  float swet = 0, disp = 0, xcg = 0, ycg = 0, zcg = 0;
  float swethl = 0, xwethl = 0;
  float cfyst = 0, cmxst = 0, cmzst = 0;
};

// The table under the title in the output; found false when it is not
// there whole.
WaterlineTable waterline_table(const std::string& output, const std::string& title);

}  // namespace tornev::test
