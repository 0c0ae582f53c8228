// The steps of a run in-process: the failure line of every array that
// cannot be created, and the refusal of a smoothed grid with a coordinate
// that is not finite.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "mesh/zelmesh.hpp"
#include "shared/stop.hpp"
#include "support.hpp"

namespace {

using namespace zelmeshtest;
using shared::Point;

Network sheet(int ni, int nj) {
  return Network(ni, nj, [](int i, int j) {
    return Point{static_cast<float>(i), static_cast<float>(j * j) * 0.1f, 0.0f};
  });
}

struct InProcess {
  int status = 0;
  std::vector<std::string> lines;
};

InProcess run_in_process(const Folder& f, const std::string& fail) {
  std::istringstream in(f.file("in.dat") + "\n" + f.file("out.dat") + "\n");
  std::ostringstream out;
  zelmesh::State s(in, out);
  s.fail_allocation_of = fail;
  InProcess r;
  r.status = zelmesh::execute(s);
  r.lines = lines_of(out.str());
  return r;
}

// A 33 by 17 network: the failure line of each array, with the extents of
// its row of the table; the network arrays fail before the echo lines, all
// others after the points have been read.
TEST(ZelmeshSteps, FailedCreationNamesTheArrayAndItsExtents) {
  Folder f;
  f.write("in.dat", network_file(sheet(33, 17), "sheet"));
  struct Case {
    const char* array;
    const char* line;
    bool echoed;
  };
  const Case cases[] = {{"xdb", "error allocating xdb(   33,   17)", false},
                        {"zdb", "error allocating zdb(   33,   17)", false},
                        {"x", "error allocating x(   33,   17)", true},
                        {"psi", "error allocating psi(   33,   17)", true},
                        {"dasks", "error allocating dasks(   33,    2)", true},
                        {"ttt", "error allocating ttt(   17,    2)", true},
                        {"daskt", "error allocating daskt(   17,    2)", true},
                        {"xxi", "error allocating xxi(   33)", true},
                        {"zet", "error allocating zet(   33)", true}};
  for (const Case& c : cases) {
    const InProcess r = run_in_process(f, c.array);
    EXPECT_NE(r.status, 0) << c.array;
    ASSERT_EQ(r.lines.size(), c.echoed ? 5u : 2u) << c.array;
    EXPECT_EQ(r.lines.back(), c.line);
    EXPECT_FALSE(f.exists("out.dat"));
  }
}

// A coordinate that is not finite never reaches the file: the run stops
// before it asks for the output name.
TEST(ZelmeshSteps, NonFiniteCoordinateIsRefused) {
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    std::istringstream in;
    std::ostringstream out;
    zelmesh::State s(in, out);
    s.mesh.imax = 4, s.mesh.jmax = 3;
    zelmesh::create_network_arrays(s);
    zelmesh::create_work_arrays(s);
    s.mesh.y(3, 2) = bad;
    EXPECT_THROW(zelmesh::check_finite(s), shared::Stop);
    EXPECT_EQ(out.str(), "error: smoothed mesh not finite at point i,j=    3    2\n");
  }
}

}  // namespace
