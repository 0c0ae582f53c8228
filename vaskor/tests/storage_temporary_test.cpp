// The two temporary groups: the velocity arrays of the stencil builders and
// the post-processing arrays. Both give their bytes back when released.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "storage_bench.hpp"

namespace vaskor::test {
namespace {

// Starting from 1000 shows that set_vel adds to the count instead of setting it: six arrays of 4
// bytes make 24 per panel, and 24 * 250 brings it to the 7000 of the total line.
TEST(StorageVelocityArrays, AddAndGiveBackTheirBytes) {
  Bench b;
  b.s.nets.nsing = 250;
  b.s.pointers.nbytes = 1000;
  set_vel(b.s);
  EXPECT_EQ(b.s.pointers.nbytes, 1000 + 24 * 250);
  EXPECT_EQ(b.take(), (std::vector<std::string>{"", kRuleLine, "",
                                                " allocate temporary velocity calculation arrays",
                                                total_line(7000), " set_vel run time = <t>", ""}));
  EXPECT_EQ(b.s.vel.wbar.size(), 250);

  free_vel(b.s);
  EXPECT_EQ(b.s.pointers.nbytes, 1000);
  // set_vel opened with the rule line and free_vel closes with it, so the pair prints one frame
  // around the work between them.
  EXPECT_EQ(b.take(), (std::vector<std::string>{
                          "", " deallocate temporary velocity calculation arrays",
                          total_line(1000), " free_vel run time = <t>", "", kRuleLine}));
  EXPECT_FALSE(b.s.vel.xsim.allocated());
}

TEST(StorageVelocityArrays, FailureOnTheLastArray) {
  Bench b;
  b.s.nets.nsing = 250;
  b.s.fail_allocation_of = "wbar";
  set_vel(b.s);
  EXPECT_EQ(b.take(), (std::vector<std::string>{"", kRuleLine, "",
                                                " allocate temporary velocity calculation arrays",
                                                "error allocating wbar(" + field(250) + ")"}));
  EXPECT_EQ(b.s.const_.errflg, 1.0f);
  EXPECT_TRUE(b.s.vel.ubar.allocated());
  EXPECT_FALSE(b.s.vel.wbar.allocated());
  // The five arrays before wbar stay allocated and counted, 5000 bytes; free_vel must then return
  // just those and cope with a wbar that never came to be.
  EXPECT_EQ(b.s.pointers.nbytes, 5 * 4 * 250);

  free_vel(b.s);
  EXPECT_EQ(b.s.pointers.nbytes, 0);
  EXPECT_FALSE(b.s.vel.ubar.allocated());
}

// Allocating twice without a release fails at xsim, the first array, so the count keeps the 192
// bytes of the first call and nothing is added.
TEST(StorageVelocityArrays, SecondAllocationIsAFailure) {
  Bench b;
  b.s.nets.nsing = 8;
  set_vel(b.s);
  b.take();
  set_vel(b.s);
  const auto lines = b.take();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[4], "error allocating xsim(" + field(8) + ")");
  EXPECT_EQ(b.s.const_.errflg, 1.0f);
  EXPECT_EQ(b.s.pointers.nbytes, 24 * 8);
}

TEST(StorageVelocityArrays, ZeroFilledAgainAfterReuse) {
  Bench b;
  b.s.nets.nsing = 64;
  set_vel(b.s);
  // A value other than zero is left behind so that storage handed out again by the next set_vel
  // would show it if it were not cleared.
  b.s.vel.zetp.fill(9.0f);
  free_vel(b.s);
  set_vel(b.s);
  for (int k = 1; k <= 64; ++k) ASSERT_EQ(b.s.vel.zetp(k), 0.0f);
}

// Filled by position, so the order of the members matters to the brace lists below.
struct PostSizes {
  int nsing, nnet, mxcol, kpan;
};

void apply_post_sizes(State& s, const PostSizes& z) {
  s.nets.nsing = z.nsing;
  s.nets.nnet = z.nnet;
  s.nets.mxcol = z.mxcol;
  s.nets.kpan = z.kpan;
}

// Per panel 16 bytes in plain lists and 176 in lists of four columns; per network six reals; per
// section nine reals, and 18 more arrays of mxcol + 1, which give 72 * mxcol + 72; side takes four
// reals per kpan. For {1000, 6, 20, 1300} that is 192000 + 144 + 2232 + 20800 = 215176.
std::int64_t post_bytes(const PostSizes& z) {
  return 192 * z.nsing + 24 * z.nnet + 108 * z.mxcol + 72 + 16 * z.kpan;
}

TEST(StoragePostArrays, AddAndGiveBackTheirBytes) {
  // The second set has no panels and no sections, yet 24 + 72 = 96 bytes remain: one network, and
  // one element in each edge array.
  for (const PostSizes& z : {PostSizes{1000, 6, 20, 1300}, PostSizes{0, 1, 0, 0},
                             PostSizes{3, 2, 7, 40}}) {
    SCOPED_TRACE(z.nsing);
    Bench b;
    apply_post_sizes(b.s, z);
    b.s.pointers.nbytes = 333;
    set_post(b.s);
    EXPECT_EQ(b.s.pointers.nbytes, 333 + post_bytes(z));
    EXPECT_EQ(b.take(), (std::vector<std::string>{
                            "", kRuleLine, "", " allocate temporary post-processing arrays",
                            total_line(333 + post_bytes(z)), " set_post run time = <t>"}));
    free_post(b.s);
    EXPECT_EQ(b.s.pointers.nbytes, 333);
    EXPECT_EQ(b.take(), (std::vector<std::string>{
                            "", kRuleLine, "", " deallocate temporary post-processing arrays",
                            total_line(333), " free_post run time = <t>", "", kRuleLine}));
    EXPECT_FALSE(b.s.post.side.allocated());
  }
}

// Twenty sections have 21 edges, so the arrays at the edges take mxcol + 1 elements and those of
// the sections mxcol.
TEST(StoragePostArrays, EdgeArraysHaveOneMoreThanTheSections) {
  Bench b;
  apply_post_sizes(b.s, {10, 2, 20, 30});
  set_post(b.s);
  EXPECT_EQ(b.s.post.cfxc.size(), 20);
  EXPECT_EQ(b.s.post.xle.size(), 21);
  EXPECT_EQ(b.s.post.ztep.size(), 21);
  EXPECT_EQ(b.s.post.clsec.size(), 20);
  EXPECT_EQ(b.s.post.side.extent(1), 30);
}

TEST(StoragePostArrays, FailureLines) {
  const PostSizes z{1000, 6, 20, 1300};
  const struct {
    std::string array;
    std::string line;
    // The sums follow the order of allocation, so moving an array in set_post changes them. For
    // xle they are 16000 for the panels, 144 for the networks and six section arrays of 80.
    std::int64_t counted;  // bytes of the arrays before it
  } cases[] = {
      {"cp1u", "error allocating cp1u(" + field(1000) + ")", 0},
      {"cmzn", "error allocating cmzn(" + field(6) + ")", 16000 + 5 * 24},
      {"xle", "error allocating xle(" + field(21) + ")", 16000 + 144 + 6 * 80},
      {"ztep", "error allocating ztep(" + field(21) + ")", 16000 + 144 + 480 + 17 * 84},
      {"dbc", "error allocating dbc(" + field(1000) + "," + field(4) + ")",
       post_bytes(z) - 16 * 1300 - 10 * 16000},
      {"side", "error allocating side(" + field(1300) + "," + field(4) + ")",
       post_bytes(z) - 16 * 1300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.array);
    Bench b;
    apply_post_sizes(b.s, z);
    b.s.fail_allocation_of = c.array;
    set_post(b.s);
    EXPECT_EQ(b.take(), (std::vector<std::string>{"", kRuleLine, "",
                                                  " allocate temporary post-processing arrays",
                                                  c.line}));
    EXPECT_EQ(b.s.const_.errflg, 1.0f);
    EXPECT_EQ(b.s.pointers.nbytes, c.counted);
    // The release has to bring the count to zero from wherever set_post stopped, including the
    // first case, where nothing was allocated.
    free_post(b.s);
    EXPECT_EQ(b.s.pointers.nbytes, 0);
  }
}

// side comes last, so its failure leaves the whole rest of the group in place.
TEST(StoragePostArrays, FailureOnSideKeepsTheOthers) {
  Bench b;
  apply_post_sizes(b.s, {1000, 6, 20, 1300});
  b.s.fail_allocation_of = "side";
  set_post(b.s);
  EXPECT_TRUE(b.s.post.plc.allocated());
  EXPECT_TRUE(b.s.post.cp1u.allocated());
  EXPECT_FALSE(b.s.post.side.allocated());
}

}  // namespace
}  // namespace vaskor::test
