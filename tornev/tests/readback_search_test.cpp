// Which surface file the read-backs take: the newest plot file of the case
// fixes the pass, in the case folder and then in the restart forms; the
// solver's wave surface comes from that plot file, the developing surface
// from the free-surface file of the same pass, and without a plot file the
// surface is flat. Names that are no regular file, the case's own plot file
// without its free-surface file, and a pass of the outer loop without the
// plot file of the case's last solver run abandon the case.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "readback_fixture.hpp"
#include "shared/paths.hpp"

namespace tornev::test {
namespace {

namespace fs = std::filesystem;

// A one-sided zone of 9 by 5 points whose fourth value is v everywhere.
std::string plot_of(float v) {
  return plot_file({plot_zone("free-surface star", 9, 5, [&](int i, int j) {
    SurfacePoint p = ring(9, 5, i, j, 2);
    p.e = v;
    return p;
  })});
}
std::string pxx_of(float v) {
  return pxx_file({pxx_zone("free-surface star", 9, 5, [&](int i, int j) {
    SurfacePoint p = ring(9, 5, i, j, 2);
    p.e = v;
    return p;
  })});
}

struct SearchCase {
  const char* name;
  int itmode;
  std::vector<std::string> own;      // files of the case folder
  std::vector<std::string> restart;  // files of the restart folder "rst"
  std::string rstdir;                // as the deck gives it; "{r}" the restart folder
  std::string rstnam;
  int flag, nn;                      // where the plot file came from (ioldfs) and its pass; 0 0 for none
  std::string found;                 // the path of the files taken, less the suffix; {c} the case folder
  std::string no_restart;            // the restart search's last path, less its suffix, when it found none
  int developing = -1;               // where the free-surface file came from, when not flag
};

struct Search : ::testing::TestWithParam<SearchCase> {
  SurfaceCase c{9, 5};
  std::string restart_folder = (c.dir.path() / "rst").string();

  std::string placed(std::string s) const {
    for (const auto& [key, value] : {std::pair<std::string, std::string>{"{c}", c.dir.path().string()},
                                     {"{r}", restart_folder}})
      for (std::size_t k; (k = s.find(key)) != std::string::npos;) s.replace(k, key.size(), value);
    return s;
  }
  // Each file's fourth value is its pass number, 50 more in the restart
  // folder. A plot file gets its free-surface file of the same pass
  // unless the case names free-surface files itself.
  void write_files(const SearchCase& p) {
    fs::create_directories(restart_folder);
    const auto write = [&](const std::string& folder, const std::vector<std::string>& names, float offset) {
      bool named = false;
      for (const std::string& f : names) named = named || f[f.size() - 3] == 'p';
      for (std::string f : names) {
        const float nn = static_cast<float>(std::stoi(f.substr(f.size() - 2))) + offset;
        const bool pxx = f[f.size() - 3] == 'p';
        std::ofstream(folder + "/" + f) << (pxx ? pxx_of(nn) : plot_of(nn));
        if (!pxx && !named) std::ofstream(folder + "/" + f.replace(f.size() - 3, 1, "p")) << pxx_of(nn);
      }
    };
    write(c.dir.path().string(), p.own, 0.0f);
    write(restart_folder, p.restart, 50.0f);
    c.t.iconst.itmode = p.itmode;
    c.t.charvs.rstdir.assign(placed(p.rstdir));
    c.t.charvs.rstnam.assign(p.rstnam);
  }
  // The lines of a read-back: the file found, or the warnings of none.
  std::vector<std::string> lines(const SearchCase& p, char letter, int flag, const std::string& word) const {
    const std::string kind = std::string(".") + letter + "xx";
    std::vector<std::string> l;
    if (!p.no_restart.empty() && letter == 't')
      l.push_back("c15: warning ... no restart .txx file " + placed(p.no_restart) + ".t00");
    if (flag == 0) {
      l.push_back("c15: warning ... no old or restart " + kind + " file (using flat free-surface)");
      return l;
    }
    l.push_back("c15: " + std::string(flag == 1 ? "old " : "restart ") + kind + " file is " + placed(p.found) + "." +
                letter + shared::chrcas(p.nn));
    l.push_back("c15: use mirrors of " + word + " free-surface");
    return l;
  }
  static float value(const SearchCase& p, int flag) {
    // The case folder's own files and those under the restart name there.
    return flag == 0 ? 0.0f : static_cast<float>(p.nn) + (flag == 1 || flag == 3 ? 0.0f : 50.0f);
  }
};

// The plot files of the solver, read by tecget into the current set.
TEST_P(Search, PlotFile) {
  const SearchCase& p = GetParam();
  write_files(p);
  c.mark(c.now(), 7.0f);
  Step status = Step::done;
  status = tecget(c.t, c.now());
  EXPECT_EQ(status, Step::done);
  EXPECT_EQ(c.t.iconst.ioldfs, p.flag);
  EXPECT_EQ(c.t.iconst.itert, p.nn);
  EXPECT_EQ(joined(c.printed()), joined(lines(p, 't', p.flag, "previous")));
  const float U = c.t.rconst.uboat, g = c.t.rconst.grav, cp = value(p, p.flag);
  for (int s = 1; s <= 2; ++s) {
    EXPECT_NEAR(c.now().po(3, 2, s), -cp * U * U / (2.0f * g), 1e-5f * (1.0f + cp));
    EXPECT_EQ(c.now().pn(3, 2, s), c.now().po(3, 2, s));
  }
}

// The free-surface files of the preprocessor, read by pxxget into the prev
// set: the plot file only fixes the pass.
TEST_P(Search, FreeSurfaceFile) {
  const SearchCase& p = GetParam();
  write_files(p);
  c.mark(c.previous(), 7.0f);
  Step status = Step::done;
  int developing = 9;
  status = pxxget(c.t, developing, c.previous());
  const int flag = p.developing >= 0 ? p.developing : p.flag;
  EXPECT_EQ(status, Step::done);
  EXPECT_EQ(developing, flag);
  EXPECT_EQ(joined(c.printed()), joined(lines(p, 'p', flag, "developing")));
  for (int s = 1; s <= 2; ++s) {
    EXPECT_EQ(c.previous().po(3, 2, s), value(p, flag));
    EXPECT_EQ(c.previous().pn(3, 2, s), value(p, flag));
    EXPECT_EQ(c.previous().x(9, 5, s), flag == 0 ? 0.0f : ring(9, 5, 9, 5, 2).x);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Search,
    ::testing::Values(
        SearchCase{"NewestPassOfTheCaseFolder", 1, {"c15.t03", "c15.t05"}, {}, "none", "", 1, 5, "{c}/c15", ""},
        SearchCase{"OnlyPassZeroOutsideIterationMode", 0, {"c15.t00", "c15.t05"}, {}, "none", "", 1, 0, "{c}/c15", ""},
        SearchCase{"NoPlotFileAndNoRestartIsFlat", 1, {}, {}, "none", "", 0, 0, "", ""},
        SearchCase{"BlankRestartFolderIsNone", 1, {}, {}, " ", "", 0, 0, "", ""},
        SearchCase{"RestartFolderWithALeadingBlankIsNone", 1, {}, {"c15.t04"}, " {r}", "", 0, 0, "", ""},
        SearchCase{"PassSevenOutsideIterationModeGoesToTheRestart", 0, {"c15.t07"}, {"c15.t02"}, "{r}", "", 4, 2,
                   "{r}/c15", ""},
        SearchCase{"RestartFolderUnderTheCaseName", 1, {}, {"c15.t01", "c15.t09"}, "{r}", "", 4, 9, "{r}/c15", ""},
        SearchCase{"RestartFolderUnderTheRestartName", 1, {}, {"old.t11", "c15.t12"}, "{r}", "old", 2, 11, "{r}/old",
                   ""},
        SearchCase{"RestartNameInTheCaseFolder", 1, {"old.t06"}, {}, "none", "old", 3, 6, "{c}/old", ""},
        SearchCase{"RestartSearchThatFindsNothing", 1, {}, {"c15.t03"}, "{r}", "old", 0, 0, "", "{r}/old"},
        SearchCase{"RestartPlotFileWithoutItsFreeSurfaceFile", 1, {}, {"c15.t05", "c15.t02", "c15.p02"}, "{r}", "",
                   4, 5, "{r}/c15", "", 0}),
    [](const ::testing::TestParamInfo<SearchCase>& i) { return std::string(i.param.name); });

// What stands in the case folder in place of a file: made by the test.
enum class Stand { file, missing, folder, dangling, pipe, device };

void make(const fs::path& p, Stand what, const std::string& text) {
  fs::remove_all(p);
  switch (what) {
    case Stand::file:
      std::ofstream(p) << text;
      break;
    case Stand::missing:
      break;
    case Stand::folder:
      fs::create_directory(p);
      break;
    case Stand::dangling:
      fs::create_symlink(p.parent_path() / "nowhere", p);
      break;
    case Stand::pipe:
      ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0);
      break;
    case Stand::device:
      fs::create_symlink("/dev/zero", p);
      break;
  }
}

// The case's own plot file of pass 3 and its free-surface file, either of
// them replaced; a restart folder with a sound pass 2. A name that is no
// regular file is refused unread, and the case abandoned, however the
// search came to it. The case's own plot file without its free-surface
// file abandons the case; a missing or unreadable plot file is passed
// over, to the restart folder.
struct Replaced {
  const char* name;
  Stand plot, pxx;
  Step status;                 // of pxxget (tecget's fails after an error line)
  std::string tecget, pxxget;  // the last line printed; {c} the case folder
};

struct ReplacedFile : ::testing::TestWithParam<Replaced> {
  SurfaceCase c{9, 5};
  std::string restart = (c.dir.path() / "rst").string();
  void SetUp() override {
    const Replaced& p = GetParam();
    fs::create_directories(restart);
    std::ofstream(restart + "/c15.t02") << plot_of(52.0f);
    std::ofstream(restart + "/c15.p02") << pxx_of(52.0f);
    make(c.dir.path() / "c15.t03", p.plot, plot_of(3.0f));
    make(c.dir.path() / "c15.p03", p.pxx, pxx_of(3.0f));
    c.t.charvs.rstdir.assign(restart);
  }
  std::string placed(std::string s) const {
    for (std::size_t k; (k = s.find("{c}")) != std::string::npos;) s.replace(k, 3, c.dir.path().string());
    return s;
  }
};

TEST_P(ReplacedFile, ByTheReadBacks) {
  const Replaced& p = GetParam();
  Step status = Step::done;
  int developing = 9;
  c.mark(c.now(), 7.0f);
  status = tecget(c.t, c.now());
  const bool refused = p.tecget.find(": error") != std::string::npos;
  EXPECT_EQ(status, refused ? Step::failed : Step::done);
  EXPECT_EQ(c.printed().back(), placed(p.tecget));
  if (refused) {
    EXPECT_EQ(c.now().po(3, 2, 2), 7.0f);
  }
  c.mark(c.previous(), 7.0f);
  status = pxxget(c.t, developing, c.previous());
  EXPECT_EQ(status, p.status);
  EXPECT_EQ(c.printed().back(), placed(p.pxxget));
  if (p.status == Step::failed) {
    EXPECT_EQ(c.previous().po(3, 2, 2), 7.0f) << "the prev set keeps what it held";
  }
}

const std::string kNoRegular = ": it is not a regular file, not read";
const std::string kMirrors = "c15: use mirrors of ";

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplacedFile,
    ::testing::Values(
        Replaced{"Sound", Stand::file, Stand::file, Step::done, kMirrors + "previous free-surface",
                 kMirrors + "developing free-surface"},
        Replaced{"PlotFileAPipe", Stand::pipe, Stand::file, Step::failed,
                 "c15: error reading *.txx solution file {c}/c15.t03" + kNoRegular,
                 "c15: error reading *.txx solution file {c}/c15.t03" + kNoRegular},
        Replaced{"PlotFileALinkToADevice", Stand::device, Stand::file, Step::failed,
                 "c15: error reading *.txx solution file {c}/c15.t03" + kNoRegular,
                 "c15: error reading *.txx solution file {c}/c15.t03" + kNoRegular},
        Replaced{"FreeSurfaceFileAPipe", Stand::file, Stand::pipe, Step::failed, kMirrors + "previous free-surface",
                 "c15: error reading *.pxx solution file {c}/c15.p03" + kNoRegular},
        Replaced{"FreeSurfaceFileALinkToADevice", Stand::file, Stand::device, Step::failed, kMirrors + "previous free-surface",
                 "c15: error reading *.pxx solution file {c}/c15.p03" + kNoRegular},
        Replaced{"FreeSurfaceFileMissing", Stand::file, Stand::missing, Step::failed, kMirrors + "previous free-surface",
                 "c15: error ... no readable .pxx file {c}/c15.p03 beside {c}/c15.t03"},
        Replaced{"FreeSurfaceFileAFolder", Stand::file, Stand::folder, Step::failed, kMirrors + "previous free-surface",
                 "c15: error ... no readable .pxx file {c}/c15.p03 beside {c}/c15.t03"},
        Replaced{"FreeSurfaceFileADanglingLink", Stand::file, Stand::dangling, Step::failed, kMirrors + "previous free-surface",
                 "c15: error ... no readable .pxx file {c}/c15.p03 beside {c}/c15.t03"},
        Replaced{"PlotFileAFolderGoesToTheRestart", Stand::folder, Stand::file, Step::done, kMirrors + "previous free-surface",
                 kMirrors + "developing free-surface"}),
    [](const ::testing::TestParamInfo<Replaced>& i) { return std::string(i.param.name); });

// A pass of the outer loop from pass 2 on needs the plot file that the
// case's last solver run left: the pass whose number its own forces file
// counts, with the forces-and-moments option on; any own plot file without
// it. Without that file the case is abandoned, before the pass could
// write its files under the suffix of an earlier pass.
struct Needed {
  const char* name;
  int itmode, iterac, iforce, ifm, iterf;
  bool fm_file;                   // the case's own forces file
  std::vector<std::string> own;   // plot files of the case folder
  Stand first = Stand::file;      // what stands as the first of them
  std::string error;              // the plot file named, "" when the read-back goes on
  int flag = 1, nn = 0;           // where the surface came from when it goes on
};

struct NeededPlot : ::testing::TestWithParam<Needed> {};

TEST_P(NeededPlot, ByThePass) {
  const Needed& p = GetParam();
  SurfaceCase c{9, 5};
  const std::string restart = (c.dir.path() / "rst").string();
  fs::create_directories(restart);
  std::ofstream(restart + "/c15.t04") << plot_of(54.0f);
  c.t.charvs.rstdir.assign(restart);
  for (std::size_t k = 0; k < p.own.size(); ++k)
    make(c.dir.path() / p.own[k], k == 0 ? p.first : Stand::file, plot_of(1.0f));
  if (p.fm_file) std::ofstream(c.dir.path() / "c15.fm") << "";
  auto& i = c.t.iconst;
  i.itmode = p.itmode;
  i.iterac = p.iterac;
  i.iforce = p.iforce;
  i.ifm = p.ifm;
  i.iterf = p.iterf;
  i.itec = 1;
  c.mark(c.now(), 7.0f);
  Step status = Step::done;
  status = tecget(c.t, c.now());
  const std::vector<std::string> lines = c.printed();
  if (!p.error.empty()) {
    EXPECT_EQ(status, Step::failed);
    EXPECT_EQ(joined(lines), "c15: error ... the previous pass left no readable .txx file " + c.dir.file(p.error) + "\n");
    EXPECT_EQ(c.now().po(3, 2, 2), 7.0f);
    return;
  }
  EXPECT_EQ(status, Step::done) << joined(lines);
  EXPECT_EQ(i.ioldfs, p.flag);
  EXPECT_EQ(i.itert, p.nn);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NeededPlot,
    ::testing::Values(
        Needed{"PassTwoFindsPassOne", 2, 2, 0, 1, 1, true, {"c15.t01"}, Stand::file, "", 1, 1},
        Needed{"PassTwoWithoutIt", 2, 2, 0, 1, 1, true, {}, Stand::file, "c15.t01"},
        Needed{"PassTwoWithAFolderInItsPlace", 2, 2, 0, 1, 1, true, {"c15.t01"}, Stand::folder, "c15.t01"},
        Needed{"PassTwoWithADanglingLinkInItsPlace", 2, 2, 0, 1, 1, true, {"c15.t01"}, Stand::dangling, "c15.t01"},
        Needed{"PassTwoWithOnlyAnOlderPlotFile", 2, 2, 0, 1, 1, true, {"c15.t00"}, Stand::file, "c15.t01"},
        Needed{"PassFiveAfterThreeSolverRuns", 2, 5, 0, 1, 3, true, {"c15.t03", "c15.t02"}, Stand::file, "", 1, 3},
        Needed{"PassFiveMissingTheThirdRun", 2, 5, 0, 1, 3, true, {"c15.t02"}, Stand::file, "c15.t03"},
        Needed{"WithoutTheForcesOptionAnyOwnPlotFile", 2, 3, 0, 0, 0, false, {"c15.t00"}, Stand::file, "", 1, 0},
        Needed{"WithoutTheForcesOptionNoneAtAll", 2, 3, 0, 0, 0, false, {}, Stand::file, "c15.t00"},
        Needed{"ModeMinusTwoNeedsPassZero", -2, 4, 0, 1, 3, true, {}, Stand::file, "c15.t00"},
        Needed{"ModeMinusTwoFindsPassZero", -2, 4, 0, 1, 3, true, {"c15.t00"}, Stand::file, "", 1, 0},
        Needed{"TheFirstPassStartsFromTheRestart", 2, 1, 0, 1, 0, false, {}, Stand::file, "", 4, 4},
        Needed{"AForcedPassOfACaseThatNeverRan", 2, 3, 1, 1, 0, false, {}, Stand::file, "", 4, 4},
        Needed{"AForcedPassOfACaseThatRan", 2, 3, 1, 1, 2, true, {"c15.t01"}, Stand::file, "c15.t02"},
        Needed{"ByHandInModeOne", 1, 1, 0, 1, 2, true, {}, Stand::file, "", 4, 4}),
    [](const ::testing::TestParamInfo<Needed>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace tornev::test
