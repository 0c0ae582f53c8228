// The sample yacht's forward rudder, keel and rudder in the Trefftz plane,
// in this process: the pass of a data set builds their grids and carries
// them into wake axes; a straight keel wake baseline in flat water and a
// bulb line placed by the test stand in for the wake baselines; then the
// edge lines and the station alignment with its regrids.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "boats/yacht.hpp"
#include "phases.hpp"
#include "support/deck.hpp"
#include "support/run.hpp"
#include "support/yacht_deck.hpp"
#include "trefftz/trefftz.hpp"

namespace tornev::test {
namespace {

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

struct YachtTrefftz {
  boats::Yacht yacht = boats::make_yacht();
  TempDir dir{"tornev"};
  std::istringstream in;
  std::ostringstream out;
  std::unique_ptr<State> state;

  // The pass of a data set at 6 knots and 10 degrees of heel, its sink and
  // trim fixed, with the keel canted by `cant`.
  explicit YachtTrefftz(const std::string& cant) {
    boats::write_network_files(dir.path() / "nets", yacht.files);
    std::filesystem::create_directory(dir.path() / "cases");
    Deck deck = yacht_deck(yacht, (dir.path() / "nets").string(), cant);
    deck.outdir = (dir.path() / "cases").string();
    // The forward rudder with as many span stations as the keel: its tip
    // falls among the keel's outer stations, which its own must reach.
    for (std::size_t k = 0; k + 1 < deck.network_lines.size(); ++k)
      if (deck.network_lines[k] == "yacht.frud") deck.network_lines[k + 1] = "frud     0    7    9";
    deck.add_case("run1", {"10.1", "10.0", "0.0", "0.0", "0.0", "0.0", "0.0"});
    in.str(deck.text());
    state = std::make_unique<State>(in, out);
    (void)execute(*state);  // it stops where the solver input finds the appendages unpaneled
  }
  State& t() { return *state; }

  // The face means of a foil's grid in wake axes at (i, j).
  shared::Point mean(const trefftz::TrefftzFoil& f, int i, int j) {
    const int jo = t().isizes.*f.jo;
    const shared::Grid a = trefftz::face_grid(t(), f, 1, jo), b = trefftz::face_grid(t(), f, 2, jo);
    return {(a.x(i, j) + b.x(i, j)) * 0.5f, (a.y(i, j) + b.y(i, j)) * 0.5f, (a.z(i, j) + b.z(i, j)) * 0.5f};
  }

  // The stand-ins of the wake baselines: the keel wake baseline straight
  // along x at the depth of the keel's root in flat water, split at the
  // hull's stern; a bulb line straight along x through the keel's tip with
  // a half-depth of 0.3 and its references from the plain maps at its last
  // station; the foils in line as the cants make them.
  void baselines() {
    State& s = t();
    ISizes& n = s.isizes;
    const float l = s.rconst.xlboat;
    const float r = mean(trefftz::kKeelFoil, 1, 1).y;
    const int k = 9;
    auto a = [&](Pointer p) { return s.reals(p.side(1), n.ikwbmx); };
    const float xs = s.reals(ptr::mxhlw.side(1), n.iohl, n.johl)(n.iohl, 1);
    n.nkwb = k, n.nkwbup = n.nkwbdn = 0;
    auto put = [&](Pointer x, Pointer y, Pointer z, Pointer e, Pointer rr, std::int32_t& count, float at) {
      ++count;
      a(x)(count) = at, a(y)(count) = r, a(z)(count) = 0.0f, a(e)(count) = 0.0f, a(rr)(count) = r;
    };
    std::int32_t all = 0;
    for (int q = 1; q <= k; ++q) {
      const float x = -l + 4.0f * l * static_cast<float>(q - 1) / static_cast<float>(k - 1);
      put(ptr::mxkwb, ptr::mykwb, ptr::mzkwb, ptr::mekwb, ptr::mrkwb, all, x);
      if (x <= xs) put(ptr::mxkwbup, ptr::mykwbup, ptr::mzkwbup, ptr::mekwbup, ptr::mrkwbup, n.nkwbup, x);
    }
    put(ptr::mxkwbup, ptr::mykwbup, ptr::mzkwbup, ptr::mekwbup, ptr::mrkwbup, n.nkwbup, xs);
    put(ptr::mxkwbdn, ptr::mykwbdn, ptr::mzkwbdn, ptr::mekwbdn, ptr::mrkwbdn, n.nkwbdn, xs);
    for (int q = 1; q <= k; ++q)
      if (const float x = a(ptr::mxkwb)(q); x > xs)
        put(ptr::mxkwbdn, ptr::mykwbdn, ptr::mzkwbdn, ptr::mekwbdn, ptr::mrkwbdn, n.nkwbdn, x);
    s.rwtrln.xstnfs() = xs;

    const shared::Point tip = mean(trefftz::kKeelFoil, 1, n.jokl);
    auto b = [&](Pointer p) { return s.reals(p.side(1), n.ibwbmx); };
    n.nbwb = k;
    for (int q = 1; q <= k; ++q)
      b(ptr::mxbwb)(q) = a(ptr::mxkwb)(q), b(ptr::mybwb)(q) = tip.y, b(ptr::mzbwb)(q) = tip.z, b(ptr::mbbwb)(q) = 0.3f;
    const float c = std::acos(-1.0f) * s.rcants.keel.cant / 180.0f;
    float px[2] = {b(ptr::mxbwb)(k), b(ptr::mxbwb)(k)}, py[2] = {tip.y, tip.y + std::cos(c) * 0.3f},
          pz[2] = {tip.z, tip.z + std::sin(c) * 0.3f}, up[2], dn[2];
    s.logics.lbulb = false;
    s.rcants.cantcr = s.rcants.keel.cant;
    ASSERT_EQ(maps::yppofxy(s, shared::View1<const float>(px, 2), shared::View1<const float>(py, 2),
                            shared::View1<const float>(pz, 2), shared::View1<float>(up, 2), shared::View1<float>(dn, 2), 2),
              maps::MapStatus::ok);
    s.rwtrln.yppbwb(1) = up[0], s.rwtrln.yppbwb(2) = dn[0], s.rwtrln.yppbwb(3) = up[1], s.rwtrln.yppbwb(4) = dn[1];
    s.rcants.cantcr = 0.0f;
    s.logics.lbulb = s.logics.lbulbi;
    const auto in_line = [&](float d) { return std::abs(d) < 0.01f; };
    s.logics.lfrkl = in_line(s.rcants.keel.cant - s.rcants.frud.cant);
    s.logics.lfrrd = !s.logics.lfrkl && in_line(s.rcants.rudr.cant - s.rcants.frud.cant);
    s.logics.lklrd = in_line(s.rcants.rudr.cant - s.rcants.keel.cant);
    s.logics.lfrklb = s.logics.lfrkl && s.logics.lbulbi;
    s.logics.lklrdb = s.logics.lklrd && s.logics.lbulbi;
  }
};

class YachtAlignment : public ::testing::TestWithParam<const char*> {};

TEST_P(YachtAlignment, StationsMeetInTheTrefftzPlaneAndEveryFoilIsRegriddedOnItsDatabase) {
  YachtTrefftz y(GetParam());
  State& t = y.t();
  ASSERT_NE(y.out.str().find("setfoils: processing rudr"), std::string::npos) << y.out.str();
  y.baselines();
  const ISizes deck = t.isizes;
  t.out.flush();
  y.out.str("");
  trefftz::trftzfkr(t);
  ASSERT_EQ(t.badcas, 0) << y.out.str();
  trefftz::redofrklrd(t);
  t.out.flush();
  const std::string printed = y.out.str();
  ASSERT_EQ(t.badcas, 0) << printed;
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
  std::size_t at = 0;
  const Table fr0 = table(lines, at, "subroutine frklrdwk: initial frud dist", trefftz::kFrudSet.heading.data());
  const Table kl0 = table(lines, at, "subroutine frklrdwk: initial keel dist", trefftz::kKeelSet.heading.data());
  const Table nb0 = table(lines, at, "subroutine frklrdwk: initial nobl dist", trefftz::kNoblSet.heading.data());
  const Table rd0 = table(lines, at, "subroutine frklrdwk: initial rudr dist", trefftz::kRudrSet.heading.data());
  const Table rdn = table(lines, at, "subroutine frklrdwk: new rudr dist", trefftz::kRudrSet.heading.data());
  const Table frn = table(lines, at, "subroutine frklrdwk: new frud dist", trefftz::kFrudSet.heading.data());
  const Table fr1 = table(lines, at, "subroutine frklrdwk: final frud dist", trefftz::kFrudSet.heading.data());
  const Table kl1 = table(lines, at, "subroutine frklrdwk: final keel dist", trefftz::kKeelSet.heading.data());
  const Table nb1 = table(lines, at, "subroutine frklrdwk: final keel dist", trefftz::kNoblSet.heading.data());
  const Table rd1 = table(lines, at, "subroutine frklrdwk: final rudr dist", trefftz::kRudrSet.heading.data());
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
      EXPECT_NEAR(v.front(), f.before.v[c].front(), tol) << f.name << " " << c;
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
  for (const trefftz::TrefftzFoil* f : {&trefftz::kFrudFoil, &trefftz::kKeelFoil, &trefftz::kRudrFoil}) {
    const trefftz::FoilArrays a = trefftz::foil_arrays(t, *f);
    const int jo = s.*f->jo;
    for (int face = 1; face <= 2; ++face) {
      const shared::Grid g = trefftz::face_grid(t, *f, face, jo);
      const shared::UV uv = trefftz::face_params(t, *f, face, jo);
      for (int j = 1; j <= jo; ++j)
        for (int i = 1; i <= g.imax; ++i) {
          const shared::Point p = shared::xyzuv(a.database(face), uv.u(i, j), uv.v(i, j));
          EXPECT_NEAR(p.x, g.x(i, j), tol) << f->name << " " << face << " " << i << " " << j;
          EXPECT_NEAR(p.y, g.y(i, j), tol) << f->name << " " << face << " " << i << " " << j;
          EXPECT_NEAR(p.z, g.z(i, j), tol) << f->name << " " << face << " " << i << " " << j;
        }
    }
  }
}

// Keel canted against the rudders, and all three in line with the bulb.
INSTANTIATE_TEST_SUITE_P(Cants, YachtAlignment, ::testing::Values("5.0", "0.0"));

}  // namespace
}  // namespace tornev::test
