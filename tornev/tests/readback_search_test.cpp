// Which surface file the read-backs take: the newest plot file of the case
// fixes the pass, in the case folder and then in the restart forms; the
// solver's wave surface comes from that plot file, the developing surface
// from the free-surface file of the same pass, and without one the surface
// is flat.
#include <gtest/gtest.h>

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
  int status = 9;
  tecget(c.t, status, c.now());
  EXPECT_EQ(status, 0);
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
  int status = 9, developing = 9;
  pxxget(c.t, status, developing, c.previous());
  const int flag = p.developing >= 0 ? p.developing : p.flag;
  EXPECT_EQ(status, 0);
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
        SearchCase{"PlotFileWithoutItsFreeSurfaceFile", 1, {"c15.t07", "c15.t03", "c15.p03"}, {"c15.t02", "c15.p02"},
                   "{r}", "", 1, 7, "{c}/c15", "", 0}),
    [](const ::testing::TestParamInfo<SearchCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace tornev::test
