// Checks of the solver input: the solver's complaints on reading it, and
// the point lines of its geometry section against the grids they were
// written from.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "solver_input_fixture.hpp"
#include "support/temp_dir.hpp"

namespace tornev::test {

// The solver's complaints: any error, and any warning but the one that it
// takes the panels for the previous free surface (no free-surface file).
inline std::vector<std::string> complaints(const std::string& output) {
  std::vector<std::string> bad;
  for (const std::string& l : shared::testing::lines_of(output))
    if ((l.find("error") != std::string::npos || l.find("warning") != std::string::npos) &&
        l != " warning in pxxfs: setting pxxfs arrays to panel arrays")
      bad.push_back(l);
  return bad;
}

// The solver's reading, list and connectivity phases on a solver input:
// their status and what they printed.
struct Reading {
  int status = 0;
  std::string output;
};

inline Reading read_by_solver(const std::string& input) {
  shared::testing::TempDir dir("solver-reading");
  dir.write("input", input);
  const std::string cmd = "cd '" + dir.path().string() + "' && '" SOLVER_READING_EXE "' < input > output 2>&1";
  const int rc = std::system(cmd.c_str());
  Reading r;
  r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  r.output = dir.read("output");
  return r;
}

// A point of a network as the grids hold it.
struct NetPoint {
  float x, y, z;
};

// The networks of the geometry section by name (the header from column 21).
inline std::map<std::string, const Parsed::Net*> by_name(const Parsed& p) {
  std::map<std::string, const Parsed::Net*> nets;
  for (const Parsed::Net& n : p.nets) nets[n.header.size() > 20 ? n.header.substr(20) : ""] = &n;
  return nets;
}

// A point line: three fields of ten columns with d decimals (the point in
// column 10 - d of each, in the last for none), each value the grid's to
// half a unit of its last decimal.
inline void expect_point(const std::string& line, NetPoint want, int d, const std::string& where) {
  ASSERT_EQ(line.size(), 30u) << where << ": " << line;
  const float half = 0.5f * std::pow(10.0f, static_cast<float>(-d)) + 1e-6f;
  const float v[3] = {want.x, want.y, want.z};
  for (int k = 0; k < 3; ++k) {
    const std::string field = line.substr(static_cast<std::size_t>(10 * k), 10);
    EXPECT_EQ(field.find('.'), static_cast<std::size_t>(d == 0 ? 9 : 9 - d)) << where << ": " << line;
    EXPECT_NEAR(std::stof(field), v[k], half) << where << " field " << k + 1 << ": " << line;
  }
}

// The points of a network, i fastest, against a function of (i, j).
inline void expect_network(const Parsed& p, const std::string& name, int ni, int nj,
                           const std::function<NetPoint(int i, int j)>& want, int d = 4) {
  const auto nets = by_name(p);
  ASSERT_TRUE(nets.count(name)) << name;
  const Parsed::Net& n = *nets.at(name);
  EXPECT_EQ(Parsed::field(n.header, 1), ni) << name;
  EXPECT_EQ(Parsed::field(n.header, 2), nj) << name;
  ASSERT_EQ(n.points.size(), static_cast<std::size_t>(ni * nj)) << name;
  for (int j = 1; j <= nj; ++j)
    for (int i = 1; i <= ni; ++i)
      expect_point(n.points[static_cast<std::size_t>((j - 1) * ni + i - 1)], want(i, j), d,
                   name + " (" + std::to_string(i) + ", " + std::to_string(j) + ")");
}

}  // namespace tornev::test
