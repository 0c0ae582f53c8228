// The built tornev on a deck with the sample yacht: hull, keel, bulb with
// its wings, rudder and forward rudder. The lines of the layout and of the
// network reading come in their order, and the work memory of the run is
// the layout's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boats/yacht.hpp"
#include "shared/records.hpp"
#include "support/deck.hpp"
#include "support/run.hpp"

namespace tornev::test {
namespace {

TEST(YachtRun, LayoutNetworkReadingAndTheWorkMemoryOfTheRun) {
  boats::Yacht yacht = boats::make_yacht();
  const float xlboat = static_cast<float>(yacht.data.xlboat);
  // The hull file stores one bow pair a little apart, 1/1000 of the boat
  // length: the reading closes it.
  for (auto& f : yacht.files)
    if (f.name == "yacht.hull") f.network.z(1, 16) += 1.0e-3f * xlboat;

  Deck d;
  d.set(5, 7, shared::fmt("(f10.5)", xlboat).substr(0, 10));
  d.network("yacht.hull", "hull", {31, 11});
  d.network("yacht.keel", "keel", {11, 9});
  d.network("yacht.bulb", "bulb", {9, 13, 9, 5, 5});
  d.network("yacht.wing", "wing", {7, 5});
  d.network("yacht.rudr", "rudr", {9, 7});
  d.network("yacht.frud", "frud", {7, 5});
  TempDir dir("tornev");
  boats::write_network_files(dir.path() / "nets", yacht.files);
  const Result r = run_tornev(d.text(), dir);
  ASSERT_EQ(r.status, 0) << r.output;
  const std::vector<std::string> lines = lines_of(r.output);

  // The layout's need, as it prints it.
  std::string nwmax;
  for (const std::string& l : lines)
    if (l.rfind("nwmax = ", 0) == 0) nwmax = l.substr(8, 10);
  ASSERT_EQ(nwmax.size(), 10u);
  const std::int64_t words = std::stoll(nwmax);
  EXPECT_GT(words, 200'000);
  EXPECT_LT(words, 16'000'000);

  const std::vector<std::string> wanted = {
      "increase hull database network jihl by   10 points",
      "port and starboard, to provide additional freeboard",
      "original iihl x jihl =    41 x    21",
      "modified iihl x jihl =    41 x    41",
      "",
      "nwmax = " + nwmax + " words",
      "",
      "nwdim =   16000000 words",
      "",
      "successfuly extended hull upwards, with second-order fit",
      "",
      "iihl=   41",
      "jihl=   41",
      "jfrbrd=   11",
      "tran=.true.",
      "dryt=.true.",
      "iikl=   25",
      "jikl=   11",
      "iibl=   31",
      "jibl=   27",
      "iird=   25",
      "jird=   11",
      "iifr=   21",
      "jifr=    9",
      "iiwg=   25",
      "jiwg=   10",
      "",
      "iiblkl,iiblkt=    8   20",
      "jiblu(2)=    7",
      "iiblwle(2),iiblwte(2)=    8   20",
      "jiblu(1)=    7",
      "iiblwle(1),iiblwte(1)=    8   20",
      "",
      // The bow pair of girth line 26 (the extension's 10 lines on): j =
      // 16 of the file and its mirror 26.
      "closing hull bow points at i=1, j=   16/   26",
      std::string(10, ' ') + "       x       " + "       y       " + "       z       ",
      " words of work memory required for this job :" + nwmax,
  };
  EXPECT_EQ(in_order(lines, wanted), "") << r.output;
  // The extension reaches above the deck edge: its target line.
  bool target = false;
  for (std::size_t k = 0; k + 1 < lines.size(); ++k)
    if (lines[k] == "successfuly extended hull upwards, with second-order fit")
      target = lines[k + 1].rfind("to y = ", 0) == 0 && lines[k + 1].find(" (and at least by delta-y = ") == 23;
  EXPECT_TRUE(target);
}

}  // namespace
}  // namespace tornev::test
