// The sections of the overflow report against the pointers of a layout
// that fits: the report of a run with a hull but no free surface and every
// appendage, printed from the committed pointers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout/table.hpp"
#include "networks_fixture.hpp"

namespace tornev {
namespace {

namespace p = ptr;
using shared::testing::lines_of;

// Lays out one run in its constructor, prints the overflow report from the pointers that run
// committed and splits it into lines, so that a test can compare a printed line with the pointer
// values it must show. The tests look a section up by the start of its heading and then step a
// fixed number of lines from it. Among the foils jord = 4 exceeds jofr = 3 and jokl = 2, so the
// foil wakes print 4 as their width; iohl = 4 is the length of the wave line.
struct Report : test::Fixture {
  std::vector<std::string> lines;
  Report() {
    ISizes& s = t.isizes;
    card(kHull, 5, 7);
    s.iohl = 4;
    s.johl = 3;
    card(kKeel, 5, 3);
    s.iokl = 3, s.jokl = 2;
    card(kBulb, 4, 5);
    s.iobl = 3, s.jobl = 2, s.iobb = 3, s.jobb = 2;
    card(kRudr, 5, 3);
    s.iord = 3, s.jord = 4;
    card(kFrud, 5, 3);
    s.iofr = 3, s.jofr = 3;
    card(kWing, 3, 4);
    s.iowg = 3, s.jowg = 2;
    lay_out();
    // lay_out() has already written its own nwmax and nwdim lines; left in the stream, they would
    // stand among the lines that find() searches.
    out.str("");
    layout::Layout l(t);
    l.report(layout::groups());
    lines = lines_of(output());
  }
  // The index of the first line that begins with `label`, from `from` on.
  std::size_t find(const std::string& label, std::size_t from = 0) const {
    // rfind at position 0 can match only at the start of a line, so this is a prefix test; of
    // several lines with the same start the first from `from` on wins.
    for (std::size_t k = from; k < lines.size(); ++k)
      if (lines[k].rfind(label, 0) == 0) return k;
    ADD_FAILURE() << "no line " << label;
    return lines.size() - 1;
  }
  std::int32_t at(Slot s) const { return t.ipoint(s); }
};

// Builds the expected line of one side: the label padded to 40 columns, then the side and up to
// three pointers in ten columns each. The label must not be longer than 40 characters, since the
// unsigned difference 40 - size would wrap.
std::string side_line(const std::string& label, int side, std::initializer_list<std::int64_t> pointers) {
  const std::string padded = label + std::string(40 - label.size(), ' ');  // held while the list is written
  shared::FList f(padded);
  f.add(side);
  for (std::int64_t v : pointers) f.add(v);
  std::string s = shared::format_records("(a,4i10)", f);
  // Drops the newline that ends the formatted record, as the entries of `lines` have none.
  s.pop_back();
  return s;
}

TEST(LayoutReport, FoilSectionsAndTheRuddersBlankLine) {
  Report r;
  const std::size_t keel = r.find("modified iikl,jikl");
  EXPECT_EQ(r.lines[keel + 1], side_line("iside,mxikl,myikl,mzikl", 1,
                                         {r.at(p::mxikl.side(1)), r.at(p::myikl.side(1)), r.at(p::mzikl.side(1))}));
  // Both rudders print an empty line under this heading where the keel goes straight on to its
  // pointers, so the first pointer line of the rudder below is at + 2 instead of + 1.
  for (const char* f : {"modified iird,jird", "modified iifr,jifr"}) {
    const std::size_t at = r.find(f);
    EXPECT_EQ(r.lines[at + 1], "") << f;
  }
  const std::size_t rudder = r.find("modified iird,jird");
  EXPECT_EQ(r.lines[rudder + 2], side_line("iside,mxird,myird,mzird", 1,
                                           {r.at(p::mxird.side(1)), r.at(p::myird.side(1)), r.at(p::mzird.side(1))}));
  const std::size_t frud = r.find("iside,mxhfc,myhfc,mzhfc");
  EXPECT_EQ(r.lines[frud + 1], side_line("iside,mxhfc,myhfc,mzhfc", 2,
                                         {r.at(p::mxhfc.side(2)), r.at(p::myhfc.side(2)), r.at(p::mzhfc.side(2))}));
  // The sections stand in the order of the layout: hull, keel, bulb,
  // rudder, forward rudder, cut hull, wing, then the Trefftz planes.
  std::size_t last = 0;
  // Each search starts at the line found last, so a section printed too early is not seen again
  // and find() reports it as missing.
  for (const char* s : {"original iihl,jihl", "original iikl,jikl", "original iibl,jibl", "iobb,jobb",
                        "original iird,jird", "original iifr,jifr", "idhtrm", "original iiwg,jiwg",
                        "frud treftz plane", "keel treftz plane mrklle", "keel treftz plane mrnble",
                        "rudr treftz plane", "ikwbmx", "ibwbmx", "iwave", "pointers to intersect",
                        "ikwbmx,jofrklrd", "ibwbmx,jobl", "ibwbmx,jowg"}) {
    const std::size_t at = r.find(s, last);
    EXPECT_GE(at, last) << s;
    last = at;
  }
}

TEST(LayoutReport, BulbAndWingSections) {
  Report r;
  const std::size_t b = r.find("original iibl,jibl");
  const std::vector<std::string> bulb = {
      "original iibl,jibl      4    5", "", "      mxibdb,myibdb,mzibdb", "      mxtbdb,mytbdb,mztbdb",
      "      mxcbdb,mycbdb,mzcbdb", "", "orig iibl-1,jibl-1      3    4", "      mbxct,mbyct,mbzct"};
  // Only the start of each line is compared, because the pointer columns follow the labels.
  for (std::size_t k = 0; k < bulb.size(); ++k) EXPECT_EQ(r.lines[b + k].substr(0, bulb[k].size()), bulb[k]);
  const std::size_t grid = r.find("iobl,jobl");
  EXPECT_EQ(r.lines[grid + 1].substr(0, 24), "iside,mxblt,myblt,mzblt ");
  const std::size_t base = r.find("iobb,jobb");
  EXPECT_EQ(r.lines[base - 1], "");
  EXPECT_EQ(r.lines[base + 1], side_line("iside,mxbbt,mybbt,mzbbt", 1,
                                         {r.at(p::mxbbt.side(1)), r.at(p::mybbt.side(1)), r.at(p::mzbbt.side(1))}));
  const std::size_t wing = r.find("iowg,jowg");
  EXPECT_EQ(r.lines[wing + 1], "");
  EXPECT_EQ(r.lines[wing + 2].substr(0, 24), "iside,mxwgt,mywgt,mzwgt ");
  const std::size_t centroids = r.find("      mwxct,mwyct,mwzct");
  const std::string label = "      mwxct,mwyct,mwzct";
  // fmt() ends its record with a newline, so one is added to the stored line; the next test cuts
  // the expected text to its printed width instead.
  EXPECT_EQ(r.lines[centroids] + "\n", shared::fmt("(a,5x,3i10)", label + std::string(40 - label.size(), ' '),
                                                   r.at(p::mwxct.side(1)), r.at(p::mwyct.side(1)),
                                                   r.at(p::mwzct.side(1))));
}

TEST(LayoutReport, WaveLineJunctionAndWakeSections) {
  Report r;
  const ISizes& s = r.t.isizes;
  const std::size_t wave = r.find("iwave");
  // The label has 20 characters and the number 5, so 25 columns are kept and the newline falls
  // away. The other cuts follow the same sum: 40 + 2*10 = 60 for mpnfs, 66 + 10 = 76 for the
  // junction heading.
  EXPECT_EQ(r.lines[wave], shared::fmt("(a,i5)", "iwave               ", 4).substr(0, 25));
  EXPECT_EQ(r.lines[wave + 2],
            side_line("iside,mxfs,myfs,mzfs", 1, {r.at(p::mxfs.side(1)), r.at(p::myfs.side(1)), r.at(p::mzfs.side(1))}));
  EXPECT_EQ(r.lines[wave + 5], shared::fmt("(a,2i10)", "iside,mpnfs                             ", 2,
                                           r.at(p::mpnfs.side(2)))
                                   .substr(0, 60));
  const std::size_t junction = r.find("pointers to intersect");
  EXPECT_EQ(r.lines[junction],
            shared::fmt("(a,i10)", "pointers to intersect frud/keel/rudr panels with hull/surf panels ",
                        r.t.layout.junction_words)
                .substr(0, 76));
  EXPECT_EQ(r.lines[junction - 1], "");
  // The foil wakes, then the bulb and wing wakes a line per side.
  const std::size_t k = r.find("ikwbmx,jofrklrd");
  EXPECT_EQ(r.lines[k], shared::fmt("(a,2i5)", "ikwbmx,jofrklrd     ", s.ikwbmx, 4).substr(0, 30));
  // Wake lines carry no side column: 40 of label, 5 blanks and three pointers of 10 make the 75
  // columns kept.
  auto wake = [&](const std::string& label, Slot a, Slot b, Slot c) {
    return shared::fmt("(a,5x,3i10)", label + std::string(40 - label.size(), ' '), r.at(a), r.at(b), r.at(c))
        .substr(0, 75);
  };
  // The three foil wakes stand on every second line, in the order keel, forward rudder, rudder,
  // whereas the two sides of the bulb wake stand on neighbouring lines.
  EXPECT_EQ(r.lines[k + 2], wake("mxkw,mykw,mzkw", p::mxkw.side(1), p::mykw.side(1), p::mzkw.side(1)));
  EXPECT_EQ(r.lines[k + 4], wake("mxfw,myfw,mzfw", p::mxfw.side(1), p::myfw.side(1), p::mzfw.side(1)));
  EXPECT_EQ(r.lines[k + 6], wake("mxrw,myrw,mzrw", p::mxrw.side(1), p::myrw.side(1), p::mzrw.side(1)));
  const std::size_t b = r.find("ibwbmx,jobl");
  EXPECT_EQ(r.lines[b + 2], wake("mxbw(1),mybw(1),mzbw(1)", p::mxbw.side(1), p::mybw.side(1), p::mzbw.side(1)));
  EXPECT_EQ(r.lines[b + 3], wake("mxbw(2),mybw(2),mzbw(2)", p::mxbw.side(2), p::mybw.side(2), p::mzbw.side(2)));
  EXPECT_EQ(r.lines.back(), wake("mxww(2),myww(2),mzww(2)", p::mxww.side(2), p::myww.side(2), p::mzww.side(2)));
  EXPECT_EQ(r.lines[r.lines.size() - 2],
            wake("mxww(1),myww(1),mzww(1)", p::mxww.side(1), p::myww.side(1), p::mzww.side(1)));
}

}  // namespace
}  // namespace tornev
