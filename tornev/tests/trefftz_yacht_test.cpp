// The sample yacht's forward rudder, keel and rudder in the Trefftz plane,
// in this process, on a straight keel wake baseline in flat water and a
// bulb line placed by the test: the edge lines and the station alignment
// with its regrids, the same bytes with the faces on two threads.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "support/run.hpp"
#include "appendages/trefftz/trefftz.hpp"
#include "trefftz_yacht_fixture.hpp"

namespace tornev::test {
namespace {

// The column heading of a foil's station tables.
std::string heading(const Appendage& f) { return trefftz::station_set(f).heading(); }

// A table of the output: the rows under the first title and heading after
// `from`, station and four coordinates each.
struct Table {
  std::vector<int> j;
  std::vector<std::vector<double>> v;  // per column, by station
};

Table table(const std::vector<std::string>& lines, std::size_t& from, const std::string& title,
            const std::string& heading) {
  Table t;
  t.v.resize(4);
  for (std::size_t k = from; k + 1 < lines.size(); ++k)
    if (lines[k] == title && lines[k + 1] == heading) {
      std::size_t q = k + 2;
      for (; q < lines.size() && lines[q].size() == 45 && lines[q][0] == ' '; ++q) {
        t.j.push_back(std::stoi(lines[q].substr(0, 5)));
        for (int c = 0; c < 4; ++c) t.v[static_cast<std::size_t>(c)].push_back(std::stod(lines[q].substr(5 + 10 * c, 10)));
      }
      from = q;
      return t;
    }
  ADD_FAILURE() << "no table " << title << " / " << heading;
  return t;
}

struct Attitude {
  const char* cant;
  float wave;  // amplitude of the wave elevation along the keel baseline
};
class YachtAlignment : public ::testing::TestWithParam<Attitude> {};

TEST_P(YachtAlignment, StationsMeetInTheTrefftzPlaneAndEveryFoilIsRegriddedOnItsDatabase) {
  YachtTrefftz y(GetParam().cant);
  State& t = y.t();
  ASSERT_NE(y.out.str().find("setfoils: processing rudr"), std::string::npos) << y.out.str();
  ASSERT_EQ(y.baselines(GetParam().wave), Step::done);
  const ISizes deck = t.isizes;
  t.out.flush();
  y.out.str("");
  ASSERT_EQ(trefftz::trftzfkr(t), Step::done) << y.out.str();
  const Step aligned = trefftz::redofrklrd(t);
  t.out.flush();
  const std::string printed = y.out.str();
  ASSERT_EQ(aligned, Step::done) << printed;
  EXPECT_EQ(printed.find("error"), std::string::npos) << printed;
  EXPECT_EQ(t.rcants.cantcr, 0.0f);
  EXPECT_EQ(t.logics.lbulb, t.logics.lbulbi);
  const ISizes& s = t.isizes;
  EXPECT_LE(s.jord, deck.jordin);
  EXPECT_LE(s.jokl, deck.joklin);
  EXPECT_LE(s.jofr, deck.jofrin);
  EXPECT_GE(s.jord, 2);
  EXPECT_GE(s.jofr, 2);

  // One smoothing line per face of each foil.
  const std::vector<std::string> lines = lines_of(printed);
  int smoothings = 0;
  for (const std::string& l : lines) smoothings += l.rfind(" itertm,resrms,resmax=", 0) == 0 ? 1 : 0;
  EXPECT_EQ(smoothings, 6) << printed;

  const float tol = 1e-5f * t.rconst.xlboat;
  // At a root on the baseline the coordinate sqrt(d² - d0²) of a depth d
  // near the baseline's d0 magnifies a depth's rounding: 1e-7 boat lengths
  // of depth there make sqrt(2·d0·1e-7·L) of coordinate.
  const float root_tol = tol + std::sqrt(2.0f * y.root_depth * 1e-7f * t.rconst.xlboat);
  std::size_t at = 0;
  const Table fr0 = table(lines, at, "subroutine frklrdwk: initial frud dist", heading(kFrudFoil));
  const Table kl0 = table(lines, at, "subroutine frklrdwk: initial keel dist", heading(kKeelFoil));
  const Table nb0 = table(lines, at, "subroutine frklrdwk: initial nobl dist", trefftz::kNoblSet.heading());
  const Table rd0 = table(lines, at, "subroutine frklrdwk: initial rudr dist", heading(kRudrFoil));
  const Table rdn = table(lines, at, "subroutine frklrdwk: new rudr dist", heading(kRudrFoil));
  const Table frn = table(lines, at, "subroutine frklrdwk: new frud dist", heading(kFrudFoil));
  const Table fr1 = table(lines, at, "subroutine frklrdwk: final frud dist", heading(kFrudFoil));
  const Table kl1 = table(lines, at, "subroutine frklrdwk: final keel dist", heading(kKeelFoil));
  const Table nb1 = table(lines, at, "subroutine frklrdwk: final keel dist", trefftz::kNoblSet.heading());
  const Table rd1 = table(lines, at, "subroutine frklrdwk: final rudr dist", heading(kRudrFoil));
  EXPECT_EQ(fr1.j.size(), static_cast<std::size_t>(s.jofr));
  EXPECT_EQ(kl1.j.size(), static_cast<std::size_t>(s.jokl));
  EXPECT_EQ(rd1.j.size(), static_cast<std::size_t>(s.jord));

  struct Foil {
    const char* name;
    const Table &before, &after;
  };
  for (const Foil& f : {Foil{"frud", fr0, fr1}, Foil{"keel", kl0, kl1}, Foil{"nobl", nb0, nb1}, Foil{"rudr", rd0, rd1}}) {
    for (std::size_t c = 0; c < 4; ++c) {
      const std::vector<double>& v = f.after.v[c];
      // Rising root to tip, the root and the tip where they were.
      for (std::size_t q = 1; q < v.size(); ++q) EXPECT_GT(v[q], v[q - 1]) << f.name << " column " << c << " j " << q;
      EXPECT_NEAR(v.front(), f.before.v[c].front(), root_tol) << f.name << " " << c;
      EXPECT_NEAR(v.back(), f.before.v[c].back(), tol) << f.name << " " << c;
    }
  }
  // The rudder's and the forward rudder's edges at their targets.
  for (const Foil& f : {Foil{"rudr", rdn, rd1}, Foil{"frud", frn, fr1}}) {
    ASSERT_EQ(f.before.j.size(), f.after.j.size()) << f.name;
    for (std::size_t c : {1u, 3u})
      for (std::size_t q = 0; q < f.after.j.size(); ++q)
        EXPECT_NEAR(f.after.v[c][q], f.before.v[c][q], tol) << f.name << " column " << c << " j " << q + 1;
  }

  // Every point of the regridded faces on its database face at its (u, v).
  for (const Appendage* f : {&kFrudFoil, &kKeelFoil, &kRudrFoil}) {
    const trefftz::WakeAxesFoil a = trefftz::wake_axes_foil(t, *f);
    const int jo = s.*f->jo;
    for (int face = 1; face <= 2; ++face) {
      const shared::Grid g = trefftz::face_grid(t, *f, face, jo);
      const shared::UV uv = trefftz::face_params(t, *f, face, jo);
      for (int j = 1; j <= jo; ++j)
        for (int i = 1; i <= g.imax; ++i) {
          const shared::Point p = shared::xyzuv(a.database(face), uv.u(i, j), uv.v(i, j));
          EXPECT_NEAR(p.x, g.x(i, j), tol) << f->word << " " << face << " " << i << " " << j;
          EXPECT_NEAR(p.y, g.y(i, j), tol) << f->word << " " << face << " " << i << " " << j;
          EXPECT_NEAR(p.z, g.z(i, j), tol) << f->word << " " << face << " " << i << " " << j;
        }
    }
  }
}

// Keel canted against the rudders, all three in line with the bulb, and
// canted under a wave along the baseline.
INSTANTIATE_TEST_SUITE_P(Cants, YachtAlignment,
                         ::testing::Values(Attitude{"5.0", 0.0f}, Attitude{"0.0", 0.0f}, Attitude{"5.0", 0.4f}));

// The foils' faces regridded at once on two threads: the printed output
// and every word of the work array (grids, parameters, stations) the same
// bytes as one face after the other.
TEST(YachtAlignmentThreads, BothFacesAtOnceGiveTheSameBytes) {
  const auto aligned = [](int threads) {
    auto y = std::make_unique<YachtTrefftz>("5.0");
    State& t = y->t();
    t.threads = threads;
    EXPECT_EQ(y->baselines(0.0f), Step::done);
    t.out.flush();
    y->out.str("");
    EXPECT_EQ(trefftz::trftzfkr(t), Step::done);
    EXPECT_EQ(trefftz::redofrklrd(t), Step::done);
    t.out.flush();
    return y;
  };
  const std::unique_ptr<YachtTrefftz> one = aligned(1), two = aligned(2);
  const std::string printed = one->out.str();
  ASSERT_NE(printed.find(" itertm,resrms,resmax="), std::string::npos) << printed;
  EXPECT_EQ(two->out.str(), printed);
  const auto words = [](YachtTrefftz& y) { return y.t().work.view<std::uint32_t>(1, nwdim); };
  EXPECT_EQ(std::memcmp(words(*one).data(), words(*two).data(), sizeof(std::uint32_t) * nwdim), 0);
}

}  // namespace
}  // namespace tornev::test
