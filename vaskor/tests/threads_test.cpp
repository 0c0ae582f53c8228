// The solver's threads: the count VASKOR_THREADS gives, a bad value
// stopping the program, a loop over entries that stops as a loop in order
// would, and a moving free-surface case whose printed output, plot file
// and solution files are the same bytes on one thread and on three.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "freesurface_fixture.hpp"
#include "shared/stop.hpp"
#include "support/run_case.hpp"
#include "threads/threads.hpp"

namespace vaskor::test {
namespace {

TEST(Threads, CountFromTheEnvironment) {
  EXPECT_EQ(threads::count_from(nullptr, 6), 6) << "unset: the CPUs available";
  EXPECT_EQ(threads::count_from("", 6), 6) << "empty counts as unset";
  EXPECT_EQ(threads::count_from(nullptr, 5000), threads::kMaxThreads);
  EXPECT_EQ(threads::count_from("3", 6), 3);
  EXPECT_EQ(threads::count_from("12", 6), 12) << "more threads than CPUs is the user's choice";
  EXPECT_EQ(threads::count_from("1024", 6), 1024);
  for (const char* bad : {"0", "-2", "+2", "2.5", "two", " 2", "2 ", "1025", "99999999999"})
    EXPECT_EQ(threads::count_from(bad, 6), 0) << bad;
  EXPECT_GE(threads::cpus_available(), 1);
}

TEST(Threads, ABadCountStopsTheProgramAtItsStart) {
  TempDir dir;
  const CaseResult r = run_program("", dir, false, "many");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.output,
            "\n error in vaskor: VASKOR_THREADS=many is no number of threads: give a whole number "
            "from 1 to 1024, or leave it unset for the CPUs the run may use\n\n");
}

// A loop of 100 entries whose entries 37 and 81 stop the run after their
// message, the others writing their own results: on any number of threads
// the output is entry 37's message alone, the stop is thrown, and every
// entry below 37 has its result.
TEST(Threads, ALoopStopsAtItsFirstFailingEntryAsInOrder) {
  for (const int n : {1, 2, 3, 8}) {
    std::istringstream in("");
    std::ostringstream out;
    State s(in, out);
    s.threads = n;
    std::vector<int> done(101, 0);
    bool stopped = false;
    try {
      threads::for_entries(
          s, 1, 100, 4, [] { return 0; },
          [&](int&, int i) {
            if (i == 37 || i == 81) {
              s.out.line(" stop at entry " + std::to_string(i));
              throw shared::Stop{1};
            }
            done[static_cast<size_t>(i)] = i;
          });
    } catch (const shared::Stop& stop) {
      stopped = stop.status == 1;
    }
    EXPECT_TRUE(stopped) << n << " threads";
    EXPECT_EQ(out.str(), " stop at entry 37\n") << n << " threads";
    for (int i = 1; i < 37; ++i) EXPECT_EQ(done[static_cast<size_t>(i)], i) << n << " threads";
  }
}

// A sphere below a moving free surface, coarse: about 1,300 unknowns, so
// that the dense solve runs in several blocks and tiles.
Deck sphere_case() {
  const double a = 1.0, f = 2.0, fn = 0.8;
  const double u = fn * std::sqrt(kGrav * f);
  const double lam = 2.0 * kPi * u * u / kGrav;
  Deck d = moving_deck(u, f);
  d.sref = kPi * a * a;
  d.ycg = f;
  d.iread1 = 1;
  d.iread2 = 1;
  add_surface(d, refined_line(-1.5 * lam, 2.5 * lam, 0.35, 1.15, 6.0 * a, lam / 8),
              stretched(1.5 * lam, 0.35, 1.15, 3.0 * a, lam / 8));
  d.networks.push_back(sphere_of_radius(13, 9, a, f));
  return d;
}

TEST(Threads, AFreeSurfaceCaseGivesTheSameBytesOnOneThreadAndOnThree) {
  const std::string input = sphere_case().text();
  TempDir one, three;
  const CaseResult r1 = run_program(input, one, false, "1");
  const CaseResult r3 = run_program(input, three, false, "3");
  ASSERT_EQ(r1.status, 0) << r1.output;
  ASSERT_EQ(r3.status, 0) << r3.output;
  EXPECT_NE(r1.output.find(" incore: lapack to solve matrix"), std::string::npos);
  EXPECT_TRUE(mask_times(r1.output) == mask_times(r3.output)) << "the printed output differs";
  for (const char* file : {"tecout", "dub1", "dub2"})
    EXPECT_TRUE(one.read(file) == three.read(file)) << file << " differs";
}

}  // namespace
}  // namespace vaskor::test
