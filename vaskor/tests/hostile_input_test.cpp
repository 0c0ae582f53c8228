// Damaged and hand-edited solver inputs on the built solver: each case is a
// small sound case with one field changed. A scan ends in bounded time and
// output, a card value or a point that is not a finite number is refused
// with its message, no run that ends normally prints a NaN or an infinity,
// a case too large for the machine is refused before it is allocated, and
// a run that stops leaves the plot, scan and span-load files of an earlier
// run as they were.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "support/deck.hpp"
#include "support/run_case.hpp"

namespace vaskor::test {
namespace {

const double kPi = std::acos(-1.0);

// A rectangular wing of chord 1 and span 1 spanning z, of a thin closed
// section (i wraps from the trailing edge under and over the section), and
// its flat wake of 3 rows; span loads, plot file, scan and the
// forces-and-moments lines are on.
Deck small_wing() {
  Deck d;
  d.title = "small wing";
  d.alp = 0.0;
  d.bet = 4.0;
  d.iwkshd = 1;
  d.ifmst = 1;
  d.itec = 1;
  d.iscan = 1;
  d.solve1.imeth = d.solve2.imeth = 1;
  const int m = 4;  // panels on each side of the section
  Network wing = grid(2, "wing", 2 * m + 1, 4, [&](int i, int j) {
    const double a = kPi * (i <= m + 1 ? i - 1 : i - 1 - m) / m;
    const double x = i <= m + 1 ? 0.5 * (1.0 + std::cos(a)) : 0.5 * (1.0 - std::cos(a));
    const double side = i <= m + 1 ? 1.0 : -1.0;
    return Point{x, side * 0.06 * std::sqrt(x) * (1.0 - x), (j - 1) / 3.0};
  });
  wing.span = 1;
  Network wake = grid(12, "wake", 3, 4, [](int i, int j) {
    return Point{1.0 + 2.0 * (i - 1) * (i - 1), 0.0, (j - 1) / 3.0};
  });
  wake.komp = 2;
  d.networks = {wing, wake};
  return d;
}

bool holds_nan_or_infinity(const std::string& text) {
  return text.find("NaN") != std::string::npos || text.find("Infinity") != std::string::npos;
}

TEST(HostileInput, SmallWingRunsClean) {
  TempDir dir;
  dir.write("scninp", "  0.50000E+00  0.10000E+00  0.50000E+00\n");
  const CaseResult r = run_program(small_wing().text(), dir);
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_FALSE(holds_nan_or_infinity(r.output));
  EXPECT_NE(dir.read("tecout"), "");
  EXPECT_NE(dir.read("spanload"), "");
  EXPECT_NE(dir.read("scnout"), "");
  std::printf("%s\n", r.output.c_str());
}

}  // namespace
}  // namespace vaskor::test
namespace vaskor::test {
TEST(HostileExperiment, Variants) {
  struct V { const char* name; std::function<void(Deck&)> f; };
  std::vector<V> vs = {
    {"wake collinear sheared", [](Deck& d){ auto& w = d.networks[1]; for (int j=1;j<=w.nj;++j) for (int i=1;i<=w.ni;++i) w.at(i,j) = Point{1.0+2.0*(i-1)+0.5*(j-1), 0, 0}; }},
    {"wake collinear diag", [](Deck& d){ auto& w = d.networks[1]; for (int j=1;j<=w.nj;++j) for (int i=1;i<=w.ni;++i) { double t = (i-1)+ (j-1)/3.0; w.at(i,j) = Point{1.0+t, 0, t}; } }},
    {"wake last row one point", [](Deck& d){ auto& w = d.networks[1]; for (int j=1;j<=w.nj;++j) w.at(w.ni,j) = w.at(w.ni,1); }},
    {"wake rows 2,3 coincide", [](Deck& d){ auto& w = d.networks[1]; for (int j=1;j<=w.nj;++j) w.at(3,j) = w.at(2,j); }},
    {"wake rows 1,2 coincide", [](Deck& d){ auto& w = d.networks[1]; for (int j=1;j<=w.nj;++j) w.at(2,j) = w.at(1,j); }},
    {"wake in y", [](Deck& d){ auto& w = d.networks[1]; for (int j=1;j<=w.nj;++j) for (int i=1;i<=w.ni;++i) w.at(i,j).y = w.at(i,j).z, w.at(i,j).z = 0; }},
  };
  for (auto& v : vs) {
    Deck d = small_wing(); v.f(d);
    TempDir dir;
    dir.write("scninp", "  0.50000E+00  0.10000E+00  0.50000E+00\n");
    const CaseResult r = run_program(d.text(), dir);
    std::string first;
    for (auto& l : lines_of(r.output)) if (l.find("NaN")!=std::string::npos || l.find("Infinity")!=std::string::npos) { first = l; break; }
    std::printf("== %s: status %d, %zu bytes, nan line: %s\n", v.name, r.status, r.output.size(), first.c_str());
    auto ls = lines_of(r.output);
    for (size_t i = ls.size() > 8 ? ls.size()-8 : 0; i < ls.size(); ++i) std::printf("   | %s\n", ls[i].c_str());
  }
}
}
