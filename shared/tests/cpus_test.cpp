// The threads of a job's programs: the count VASKOR_THREADS gives, and the
// default from the process's CPUs and its Slurm task.
#include <gtest/gtest.h>

#include "shared/cpus.hpp"

namespace shared {
namespace {

TEST(Cpus, CountFromTheEnvironment) {
  EXPECT_EQ(cpus::count_from(nullptr, 6), 6) << "unset: the CPUs available";
  EXPECT_EQ(cpus::count_from("", 6), 6) << "empty counts as unset";
  EXPECT_EQ(cpus::count_from(nullptr, 5000), cpus::kMaxThreads);
  EXPECT_EQ(cpus::count_from("3", 6), 3);
  EXPECT_EQ(cpus::count_from("12", 6), 12) << "more threads than CPUs is the user's choice";
  EXPECT_EQ(cpus::count_from("1024", 6), 1024);
  for (const char* bad : {"0", "-2", "+2", "2.5", "two", " 2", "2 ", "1025", "99999999999"})
    EXPECT_EQ(cpus::count_from(bad, 6), 0) << bad;
  EXPECT_GE(cpus::cpus_available(), 1);
}

// Under Slurm the default is no more than the task's --cpus-per-task, also
// where the cluster sets no affinity (a job array's tasks on one node then
// share its CPUs and do not each take all of them).
TEST(Cpus, TheDefaultKeepsToTheTasksCpus) {
  EXPECT_EQ(cpus::default_cpus(8, nullptr), 8) << "outside Slurm: the affinity";
  EXPECT_EQ(cpus::default_cpus(8, "1"), 1);
  EXPECT_EQ(cpus::default_cpus(8, "4"), 4);
  EXPECT_EQ(cpus::default_cpus(2, "4"), 2) << "never more than the affinity allows";
  EXPECT_EQ(cpus::default_cpus(0, nullptr), 1);
  for (const char* bad : {"", "0", "-1", "two", "4(x2)", "99999999999"})
    EXPECT_EQ(cpus::default_cpus(8, bad), 8) << bad;
}

}  // namespace
}  // namespace shared
