// The shared message family: the exact records and the statuses of the stops.
#include <gtest/gtest.h>

#include <sstream>

#include "shared/messages.hpp"

namespace {

// Runs f and gives the status carried by the shared::Stop it throws. A normal return gives -1,
// which differs from the expected 1 and 3; other exceptions pass through to GoogleTest.
template <class F>
int stop_status(F f) {
  try {
    f();
  } catch (const shared::Stop& s) {
    return s.status;
  }
  return -1;
}

TEST(Messages, StopsPrintTheirRecordAndEndNonZero) {
  std::ostringstream os;
  shared::Printer out(os);
  EXPECT_EQ(stop_status([&] { shared::stop_with(out, "(a,i5,a)", "error in input: jumpkl=", 3, " ( x )"); }), 1);
  EXPECT_EQ(stop_status([&] { shared::stop_with_line(out, " error ... no GENERAL section"); }), 1);
  EXPECT_EQ(stop_status([] { shared::stop_reported(); }), 1);
  EXPECT_EQ(stop_status([&] { shared::stop_out_of_memory(out, "swl   ", "save free-surface elevations"); }), 3);
  out.flush();
  // The i5 field right-justifies 3 in five columns, and the name "swl   " loses its trailing
  // blanks before the colon.
  EXPECT_EQ(os.str(),
            "error in input: jumpkl=    3 ( x )\n"
            " error ... no GENERAL section\n"
            " swl: not enough memory to save free-surface elevations\n");
}

TEST(Messages, RunTimeLine) {
  std::ostringstream os;
  shared::Printer out(os);
  shared::run_time(out, "freeto", 1.25f, 3.5f);
  // The line shows the second time minus the first: 3.5 - 1.25 gives 2.250 above.
  shared::run_time(out, "total vaskor", 0.0f, 12345.678f);
  out.flush();
  EXPECT_EQ(os.str(), " freeto run time =      2.250\n total vaskor run time =  12345.678\n");
}

}  // namespace
