// The small helpers: trimmed length, CPU timer, pass suffix, path
// expansion and joined texts. Environment lookups go through test functions, so the
// process environment is never touched.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "shared/joined.hpp"
#include "shared/lenchr.hpp"
#include "shared/paths.hpp"
#include "shared/timers.hpp"

namespace {

// ------------------------------------------------------------ lenchr

struct LenchrCase {
  // Held as std::string rather than a C string so that a case can carry a null character inside
  // its text, as the row built from "ab\0 " does.
  std::string text;
  // Place of the last character that is not a space, counted from 1, or 0 for blank or empty text.
  // A tab or a null counts as a character, so "abc\t" has length 4.
  int length;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LenchrCase.
void PrintTo(const LenchrCase& c, std::ostream* os) {
  *os << "'";
  for (char ch : c.text) *os << (ch == '\t' ? std::string("\\t") : ch == '\0' ? std::string("\\0") : std::string(1, ch));
  *os << "'";
}

class Lenchr : public ::testing::TestWithParam<LenchrCase> {};

TEST_P(Lenchr, CountsUpToTheLastNonBlank) { EXPECT_EQ(shared::lenchr(GetParam().text), GetParam().length); }

// The count 4 given to std::string keeps the null and the blank behind it; the bare literal would
// end after "ab". Leading and inner blanks count too: "  a b " has six characters and length 5.
INSTANTIATE_TEST_SUITE_P(Cases, Lenchr,
                         ::testing::Values(LenchrCase{"abc   ", 3}, LenchrCase{"     ", 0}, LenchrCase{"", 0},
                                           LenchrCase{"abc\t", 4}, LenchrCase{std::string("ab\0 ", 4), 3},
                                           LenchrCase{"  a b ", 5}, LenchrCase{"x", 1}));

// ------------------------------------------------------------ chrcas

TEST(Chrcas, GivesTwoDigitSuffixes) {
  // One digit gets a leading zero and two digits stand as they are; 9 and 10 lie on either side of
  // that change.
  EXPECT_EQ(shared::chrcas(0), "00");
  EXPECT_EQ(shared::chrcas(7), "07");
  EXPECT_EQ(shared::chrcas(9), "09");
  EXPECT_EQ(shared::chrcas(10), "10");
  EXPECT_EQ(shared::chrcas(42), "42");
  EXPECT_EQ(shared::chrcas(99), "99");
}

// ------------------------------------------------------------ timers

TEST(Timers, NeverGoesBackwards) {
  const float t0 = shared::timers();
  // volatile keeps the loop from being optimised away, so that some work is done between the two
  // readings.
  volatile double sink = 0.0;
  for (int i = 0; i < 1000000; ++i) sink = sink + 1.0 / (i + 1.0);
  const float t1 = shared::timers();
  EXPECT_GE(t0, 0.0f);
  // Equal readings pass, since the clock need not have advanced by a step that a float can show.
  EXPECT_GE(t1, t0);
}

// ------------------------------------------------------------ dirfil

std::string home_only(const char* name) { return std::string(name) == "HOME" ? "/home/u" : ""; }

std::string with_workdir(const char* name) {
  const std::string n(name);
  if (n == "HOME") return "/home/u";
  if (n == "QSUB_WORKDIR") return "/scratch/j1";
  return "";
}

// HOME and QSUB_HOME differ here, so the path shows which one was taken: "$QSUB_HOME/runs" gives
// /batch/h/runs/case1, but /home/u/runs/case1 under home_only, where the blank QSUB_HOME falls
// back to HOME.
std::string with_qsub_home(const char* name) {
  const std::string n(name);
  if (n == "HOME") return "/home/u";
  if (n == "QSUB_HOME") return "/batch/h";
  return "";
}

// With HOME blank as well, "~" expands to nothing and its slash stays: "~/f" becomes "/f".
std::string nothing_set(const char*) { return ""; }

struct DirfilCase {
  const char* directory;
  const char* name;
  shared::EnvLookup env;
  const char* path;
};

void PrintTo(const DirfilCase& c, std::ostream* os) {
  *os << "directory '" << c.directory << "', name '" << c.name << "' gives '" << c.path << "'";
}

class Dirfil : public ::testing::TestWithParam<DirfilCase> {};

TEST_P(Dirfil, JoinsDirectoryAndName) {
  const DirfilCase& c = GetParam();
  EXPECT_EQ(shared::dirfil(c.directory, c.name, c.env), c.path);
}

// Only lower-case "none" or a blank directory leaves the name alone. Trailing blanks are dropped,
// leading ones kept, and a slash is added even after "/data/", though not after "/" itself. A
// blank $QSUB_WORKDIR vanishes with its slash, so "$QSUB_WORKDIR/runs" gives "runs/case1". A name
// that starts with "/", "~/" or a variable and goes on after the slash replaces the directory;
// with nothing after the slash it is joined like a plain name. A blank name gives a blank path.
INSTANTIATE_TEST_SUITE_P(
    Cases, Dirfil,
    ::testing::Values(
        DirfilCase{"none", "case1", home_only, "case1"},
        DirfilCase{"", "case1", home_only, "case1"},
        DirfilCase{"    ", "case1   ", home_only, "case1"},
        DirfilCase{"/data/runs", "case1", home_only, "/data/runs/case1"},
        DirfilCase{"/data/runs   ", "case1   ", home_only, "/data/runs/case1"},
        DirfilCase{"/", "case1", home_only, "/case1"},
        DirfilCase{"/data/", "case1", home_only, "/data//case1"},
        DirfilCase{"runs", "case1", home_only, "runs/case1"},
        DirfilCase{"NONE", "case1", home_only, "NONE/case1"},
        DirfilCase{"~", "case1", home_only, "/home/u/case1"},
        DirfilCase{"~/runs", "case1", home_only, "/home/u/runs/case1"},
        DirfilCase{"~/", "case1", home_only, "~//case1"},
        DirfilCase{"$HOME", "case1", home_only, "/home/u/case1"},
        DirfilCase{"$HOME/runs", "case1", home_only, "/home/u/runs/case1"},
        DirfilCase{"$QSUB_HOME", "case1", home_only, "/home/u/case1"},
        DirfilCase{"$QSUB_HOME/runs", "case1", home_only, "/home/u/runs/case1"},
        DirfilCase{"$QSUB_HOME/runs", "case1", with_qsub_home, "/batch/h/runs/case1"},
        DirfilCase{"$QSUB_WORKDIR", "case1", home_only, "case1"},
        DirfilCase{"$QSUB_WORKDIR/runs", "case1", home_only, "runs/case1"},
        DirfilCase{"$QSUB_WORKDIR", "case1", with_workdir, "/scratch/j1/case1"},
        DirfilCase{"$QSUB_WORKDIR/runs", "case1", with_workdir, "/scratch/j1/runs/case1"},
        DirfilCase{"/data", "/abs/case1", home_only, "/abs/case1"},
        DirfilCase{"/data", "~/f", home_only, "/home/u/f"},
        DirfilCase{"runs", "~/f", home_only, "/home/u/f"},
        DirfilCase{"/data", "$QSUB_WORKDIR/f", home_only, "f"},
        DirfilCase{"/data", "$QSUB_WORKDIR/f", with_workdir, "/scratch/j1/f"},
        DirfilCase{"/data", "$QSUB_HOME/f", with_qsub_home, "/batch/h/f"},
        DirfilCase{"/data", "$HOME/f", home_only, "/home/u/f"},
        DirfilCase{"/data", "~/", home_only, "/data/~/"},
        DirfilCase{"/data", "$HOME/", home_only, "/data/$HOME/"},
        DirfilCase{"/data", "/", home_only, "/data//"},
        DirfilCase{"/data", "~/f", nothing_set, "/f"},
        DirfilCase{"~", "case1", nothing_set, "/case1"},
        DirfilCase{" /data", "case1", home_only, " /data/case1"},
        DirfilCase{"/data", "", home_only, ""},
        DirfilCase{"/data", "    ", home_only, ""}));

TEST(Dirfil, KeepsAPathLongerThan256CharactersWhole) {
  // One slash and 299 letters make 300 characters, so the directory alone is already past 256.
  const std::string directory = "/" + std::string(299, 'd');
  EXPECT_EQ(shared::dirfil(directory, "case1", home_only), directory + "/case1");
  const std::string home(300, 'h');
  // The lambda builds the 300 characters itself instead of capturing home, and both branches are
  // std::string so that the conditional has one type.
  EXPECT_EQ(shared::dirfil("~", "case1", [](const char* n) { return std::string(n) == "HOME" ? std::string(300, 'h') : std::string(); }),
            home + "/case1");
}

TEST(EnvValue, UnsetVariableReadsBlank) {
  // The test neither sets nor clears the variable, so the name must stay one that no environment
  // defines.
  EXPECT_EQ(shared::env_value("SHARED_HELPERS_TEST_VARIABLE_THAT_IS_NEVER_SET"), "");
}

// ------------------------------------------------------------ joined

TEST(Joined, JoinsThePartsInOrder) {
  EXPECT_EQ(shared::joined({}), "");
  EXPECT_EQ(shared::joined({"", "a", "", "bc", ""}), "abc");
  // Parts past a short string's buffer, and a null character inside one.
  const std::string long_part(100, 'x');
  // The explicit length 2 keeps the null in the view; made from the bare literal, the view would
  // end before it and be empty.
  EXPECT_EQ(shared::joined({long_part, std::string_view("\0y", 2), long_part}),
            long_part + std::string("\0y", 2) + long_part);
}

}  // namespace
