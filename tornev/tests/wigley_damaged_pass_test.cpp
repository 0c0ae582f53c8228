// The second pass of the bundled iterated Wigley example on the files its
// first pass left, one of them damaged or replaced as a disk, an editor or
// a script would: a pipe, a link to a device, a folder, a number split in
// two, a "/" record, counts that disagree with the points, a value beyond
// the solver's bound, a plot or free-surface file missing. The pass refuses
// the case with a line that names the file (and the point), builds no data
// set for it, and leaves every file of the first pass byte for byte. The
// counts written J before I are read by their names: the same data set as
// from the sound files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/wigley_surface.hpp"

namespace tornev::test {
namespace {

namespace fs = std::filesystem;

// The bundled example's settings on a coarser grid, the hull 21 by 9 and
// the free surface 21 by 7, which the damages below are placed on.
WigleySurface bundled() {
  WigleySurface w;
  w.iofs = 21, w.jofs = 7, w.johl = 9;
  w.itmode = 2;
  return w;
}

// The folder after the first pass and its run script, made once; null
// (after the failure) when they failed.
const WigleyFolder* first_pass() {
  static const std::unique_ptr<WigleyFolder> folder = [] {
    auto f = std::make_unique<WigleyFolder>(bundled());
    const Result r = f->tornev(1);
    const Result s = run_script(f->dir, fs::path(VASKOR_EXE).parent_path().string(), f->scratch().string());
    if (r.status == 0 && s.status == 0 && fs::exists(f->case_file("wigley.t01"))) return f;
    ADD_FAILURE() << "the first pass:\n" << r.output << s.output;
    return std::unique_ptr<WigleyFolder>();
  }();
  return folder.get();
}

// Every file of a folder tree by its path in it, with its bytes.
std::map<std::string, std::string> files_of(const fs::path& dir) {
  std::map<std::string, std::string> m;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file()) m[fs::relative(e.path(), dir).string()] = read_file(e.path());
  return m;
}

// A copy of the first pass's folder, damaged, and its second pass.
struct SecondPass {
  TempDir dir{"wigley-damaged"};
  Result r;
  std::map<std::string, std::string> before;

  SecondPass(const WigleyFolder& one, const std::function<void(const fs::path&)>& damage) {
    fs::copy(one.dir.path(), dir.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    damage(dir.path() / "cases");
    before = files_of(dir.path() / "cases");
    r = run_tornev(one.deck.text(), dir,
                   {{"TMPDIR", (dir.path() / "scratch").string()}, {"ITERAC", "2"}, {"IFORCE", "0"}});
  }
  std::string file(const std::string& name) const { return read_file(dir.path() / "cases" / name); }
};

// One line of a file replaced, or another put after it (line 1 the first).
void edit(const fs::path& file, int line, const std::string& text, bool after = false) {
  std::vector<std::string> l = lines_of(read_file(file));
  if (after)
    l.insert(l.begin() + line, text);
  else
    l[static_cast<std::size_t>(line - 1)] = text;
  std::ofstream(file) << joined(l);
}

void replace(const fs::path& file, const std::function<void(const fs::path&)>& by) {
  fs::remove(file);
  by(file);
}

struct Damage {
  const char* name;
  std::function<void(const fs::path& cases)> damage;
  std::vector<std::string> lines;  // printed in this order
};

void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

struct DamagedPass : ::testing::TestWithParam<Damage> {};

TEST_P(DamagedPass, RefusesTheCaseAndKeepsTheFirstPassFiles) {
  if (!have_csh()) GTEST_SKIP() << "csh is not installed";
  const WigleyFolder* one = first_pass();
  ASSERT_NE(one, nullptr);
  const Damage& d = GetParam();
  SecondPass p(*one, d.damage);
  ASSERT_EQ(p.r.status, 0) << p.r.output;
  EXPECT_EQ(in_order(lines_of(p.r.output), d.lines), "") << p.r.output;
  EXPECT_EQ(p.r.output.find("data set created"), std::string::npos);
  EXPECT_EQ(read_file(p.dir.path() / "scratch" / "tornev.data"), "");
  EXPECT_EQ(files_of(p.dir.path() / "cases"), p.before) << "a file of the first pass changed, or one was added";
}

const std::string kPlot = "wigley: error reading *.txx solution file cases/wigley.t01: ";

void pipe(const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedPass,
    ::testing::Values(
        Damage{"PlotFileAPipe", [](const fs::path& c) { replace(c / "wigley.t01", pipe); },
               {"wigley: old .txx file is cases/wigley.t01", kPlot + "it is not a regular file, not read"}},
        Damage{"FreeSurfaceFileALinkToADevice",
               [](const fs::path& c) {
                 replace(c / "wigley.p01", [](const fs::path& p) { fs::create_symlink("/dev/urandom", p); });
               },
               {"wigley: old .pxx file is cases/wigley.p01",
                "wigley: error reading *.pxx solution file cases/wigley.p01: it is not a regular file, not read"}},
        Damage{"ForcesFileALinkToADevice",
               [](const fs::path& c) {
                 replace(c / "wigley.fm", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); });
               },
               {"wigley: error ... cases/wigley.fm is not a regular file, not read", "wigley: error reading .fm file"}},
        Damage{"ForcesFileAFolder",
               [](const fs::path& c) { replace(c / "wigley.fm", [](const fs::path& p) { fs::create_directory(p); }); },
               {"wigley: error ... cases/wigley.fm is not a regular file, not read", "wigley: error reading .fm file"}},
        // Point 16 of the first zone is record 20: its cp written "-0.1,0459".
        Damage{"ANumberSplitInTwo",
               [](const fs::path& c) {
                 const std::string l = lines_of(read_file(c / "wigley.t01"))[19];
                 edit(c / "wigley.t01", 20, l.substr(0, 65) + "," + l.substr(65));
               },
               {kPlot + "zone 1 point i=   16 j=    1 (line 20) holds more than the 7 numbers of a point"}},
        Damage{"ASlashAfterPointSixteen", [](const fs::path& c) { edit(c / "wigley.t01", 20, "/", true); },
               {kPlot + "zone 1 point i=   17 j=    1 (line 21) holds fewer than the 7 numbers of a point"}},
        Damage{"ACountLineOfOneRowLess", [](const fs::path& c) { edit(c / "wigley.t01", 4, "I= 21, J=  6"); },
               {kPlot + "line 131 after the I=21 by J=6 points of zone 1 is neither a ZONE or TEXT line nor the end "
                        "of the file"}},
        Damage{"APressureBeyondTheBound",
               [](const fs::path& c) {
                 const std::string l = lines_of(read_file(c / "wigley.t01"))[39];
                 edit(c / "wigley.t01", 40, l.substr(0, 60) + "   3.4e+38");
               },
               {kPlot + "zone 1 point i=   15 j=    2 (line 40): cp = 3.40000E+38 is beyond the solver's bound of "
                        "1.0E+06"}},
        Damage{"PlotFileMissing", [](const fs::path& c) { fs::remove(c / "wigley.t01"); },
               {"wigley: error ... the previous pass left no readable .txx file cases/wigley.t01"}},
        Damage{"OnlyAPlotFileOfPassZero",
               [](const fs::path& c) { fs::rename(c / "wigley.t01", c / "wigley.t00"); },
               {"wigley: error ... the previous pass left no readable .txx file cases/wigley.t01"}},
        Damage{"FreeSurfaceFileMissing", [](const fs::path& c) { fs::remove(c / "wigley.p01"); },
               {"wigley: old .txx file is cases/wigley.t01",
                "wigley: error ... no readable .pxx file cases/wigley.p01 beside cases/wigley.t01"}}),
    [](const ::testing::TestParamInfo<Damage>& i) { return std::string(i.param.name); });

// The counts written J before I give the data set of the sound file.
TEST(DamagedPass, CountsInTheOtherOrderAreReadByTheirNames) {
  if (!have_csh()) GTEST_SKIP() << "csh is not installed";
  const WigleyFolder* one = first_pass();
  ASSERT_NE(one, nullptr);
  SecondPass sound(*one, [](const fs::path&) {});
  SecondPass swapped(*one, [](const fs::path& c) { edit(c / "wigley.t01", 4, "J=  7, I= 21"); });
  ASSERT_EQ(sound.r.status, 0) << sound.r.output;
  ASSERT_NE(sound.r.output.find("wigley: surface shape unconverged, sink and trim unconverged, data set created"),
            std::string::npos)
      << sound.r.output;
  ASSERT_EQ(swapped.r.status, 0) << swapped.r.output;
  EXPECT_EQ(swapped.file("wigley.g02"), sound.file("wigley.g02"));
  EXPECT_EQ(swapped.file("wigley.p02"), sound.file("wigley.p02"));
}

}  // namespace
}  // namespace tornev::test
