// The forces-and-moments file over several passes: the preprocessor's
// lines of a record, the solver's lines appended as the solver writes them,
// and the record read back, with the sink and the moments brought back from
// the datum point or the centre of gravity, for every layout of the file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "solver_files/casefiles/fm_file.hpp"
#include "place.hpp"
#include "phases.hpp"
#include "shared/fm_layout.hpp"
#include "support/deck.hpp"
#include "support/run.hpp"

namespace tornev::test {
namespace {

namespace fm = shared::fm;

// A case of mode 2 in a temporary case folder, its tables as the deck
// reader left them.
struct FmCase {
  // Declaration order matters: the State is built on both streams and works through them after
  // construction, so they are declared before it and destroyed after it.
  TempDir dir{"tornev"};
  std::istringstream in;
  std::ostringstream out;
  std::unique_ptr<State> t;

  FmCase(int ifm, int ivisc) {
    Deck d;
    d.set(2, 4, std::to_string(ivisc));
    d.set(2, 7, "2");
    d.set(3, 2, std::to_string(ifm));
    // Only layouts that move loads to the datum get a datum point in the deck; the others get an
    // empty list.
    d.datum = fm::datum_transfer(ifm) ? std::vector<std::string>{"0.5", "0.1", "0.2"} : std::vector<std::string>{};
    d.outdir = dir.path().string();
    in.str(d.text());
    t = std::make_unique<State>(in, out);
    // torinp reads the deck text, so the stream is filled before this call, and the name and
    // positions below are set after it so that the reading cannot replace them.
    torinp(*t);
    t->charvs.casnam.assign("case1");
    auto& r = t->rconst;
    r.heel = 5.0f;
    // The rp and cg triples are equal, so the arm taken from cg in solver_lines would be the same
    // from rp.
    r.xrp = r.xcg = 1.0f;
    r.yrp = r.ycg = 0.3f;
    r.zrp = r.zcg = 0.0f;
  }
  std::string file() const { return dir.read("case1.fm"); }
  // Rewrites the whole file as its present contents plus the text, so the file must already exist.
  void append(const std::string& text) const { dir.write("case1.fm", file() + text); }
};

// Six successive values, so that two swapped columns differ by at least 1, far beyond the
// tolerance of expect_near: set_of(10) gives 10, 11, 12, 13, 14, 15.
ForceSet set_of(float base) { return {base, base + 1, base + 2, base + 3, base + 4, base + 5}; }

// The loads of pass k as the preprocessor holds them before it writes.
struct Loads {
  float sink, trim;
  ForceSet sl, st, cf, comp[6];
};

Loads loads(int k) {
  // The values change with k, so a record read from the wrong pass fails the comparison. Pass 2
  // has sink 0.10, trim 3.5, sl from 20 to 25 and st from -40 to -35.
  Loads l{0.05f * static_cast<float>(k), 1.5f + static_cast<float>(k), set_of(10.0f * k), set_of(-20.0f * k),
          set_of(0.001f * k), {}};
  // The bases step by 0.0001 within a pass, which tells the components apart: pass 2 gives
  // component 0 the base 0.0002 and component 5 the base 0.0007.
  for (int c = 0; c < 6; ++c) l.comp[c] = set_of(0.0001f * static_cast<float>(k + c));
  return l;
}

// What the solver appends, its moments taken to the datum point as it does.
std::string solver_lines(State& t, int k) {
  const auto& r = t.rconst;
  // These are the values about the centre of gravity, the same ones the round trip expects back in
  // r.dy and r.wl.
  ForceSet pressure = set_of(0.01f * k), waterline = set_of(-0.02f * k);
  const int ifm = t.iconst.ifm;
  if (fm::datum_transfer(ifm)) {
    // The arm runs from the datum to the centre of gravity. Both points pass through placed with
    // the same state, so the arm is that of the boat as placed, not of the input coordinates.
    const Vec3 d = placed(t, {r.xcg, r.ycg, r.zcg}) - placed(t, {r.xdatum, r.ydatum, r.zdatum});
    const auto to_datum = [&](ForceSet& v) {
      // Adds d x F / xlboat to the moment. With d = (0.5, 0, 0) and a force of 2 along z, cmy
      // falls by 1 / xlboat. The forces are only read, so the three updates may run in any order.
      v.cmx = v.cmx - (d.z * v.cfy - d.y * v.cfz) / r.xlboat;
      v.cmy = v.cmy - (d.x * v.cfz - d.z * v.cfx) / r.xlboat;
      v.cmz = v.cmz - (d.y * v.cfx - d.x * v.cfy) / r.xlboat;
    };
    to_datum(pressure);
    // A layout can move the pressure moments and leave the waterline's about the centre of
    // gravity, so this has its own condition.
    if (fm::waterline_datum(ifm)) to_datum(waterline);
  }
  const float zero[6] = {};
  const float p[6] = {pressure.cfx, pressure.cfy, pressure.cfz, pressure.cmx, pressure.cmy, pressure.cmz};
  const float w[6] = {waterline.cfx, waterline.cfy, waterline.cfz, waterline.cmx, waterline.cmy, waterline.cmz};
  // The waterline set is handed over for all layouts; the round trip checks it only where the
  // layout has a waterline line.
  return fm::solver_lines(ifm, t.iconst.ivisc, zero, p, w);
}

void expect_near(const ForceSet& a, const ForceSet& b, const char* what) {
  const float* x[6] = {&a.cfx, &a.cfy, &a.cfz, &a.cmx, &a.cmy, &a.cmz};
  const float* y[6] = {&b.cfx, &b.cfy, &b.cfz, &b.cmx, &b.cmy, &b.cmz};
  // The tolerance scales with the expected value b, so the argument order matters. An expected 10
  // allows about 2e-4; an expected 0 still allows 2e-8.
  for (int k = 0; k < 6; ++k) EXPECT_NEAR(*x[k], *y[k], 2e-5f * (std::fabs(*y[k]) + 1e-3f)) << what << " value " << k + 1;
}

struct Layout {
  int ifm, ivisc;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Layout;
// a failure then names the layout instead of dumping its bytes.
void PrintTo(const Layout& l, std::ostream* os) { *os << "ifm " << l.ifm << ", ivisc " << l.ivisc; }

class FmRoundTrip : public ::testing::TestWithParam<Layout> {};

TEST_P(FmRoundTrip, ThreePassesKeepStep) {
  const Layout l = GetParam();
  FmCase c(l.ifm, l.ivisc);
  State& t = *c.t;
  auto& r = t.rconst;
  // Counts the preprocessor's and solver's lines together, so it does not depend on ivisc. Layout
  // 104 has 5 + 6 + 2 + 1 = 14 lines a record.
  const int record_lines = 5 + (fm::component_lines(l.ifm) ? 6 : 0) + 2 + (fm::waterline_line(l.ifm) ? 1 : 0);
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE("pass " + std::to_string(k));
    const Loads w = loads(k);
    r.sink = w.sink;
    r.trim = w.trim;
    r.sl = w.sl;
    r.st = w.st;
    r.cf = w.cf;
    // Pointers into the state, not copies: they fill the components before closfm and show what
    // openfm read back afterwards.
    ForceSet* comp[6] = {&r.vhl, &r.vkl, &r.vbl, &r.vwg, &r.vrd, &r.vfr};
    for (int n = 0; n < 6; ++n) *comp[n] = w.comp[n];
    Step status = Step::done;
    status = closfm(t);
    ASSERT_EQ(status, Step::done) << c.out.str();
    // The record must be completed before the next pass, because closfm refuses a file whose last
    // record still lacks the solver's lines.
    c.append(solver_lines(t, k));
    // The head is written once and each pass adds one record; for layout 104 the third pass ends
    // at 14 + 3 * 14 = 56 lines.
    EXPECT_EQ(lines_of(c.file()).size(), static_cast<std::size_t>(fm::head_lines(l.ifm) + k * record_lines));

    // The next pass starts again from the case card and reads the record.
    r.sink = 0.0f;
    r.trim = 0.0f;
    status = openfm(t);
    ASSERT_EQ(status, Step::done) << c.out.str();
    EXPECT_EQ(t.iconst.iterf, k);
    // Sink is allowed twice the error of trim, since datum layouts also move it to the datum point
    // and back around the rounding in print.
    EXPECT_NEAR(r.sink, w.sink, 2e-5f);
    EXPECT_NEAR(r.trim, w.trim, 1e-5f);
    expect_near(r.sl, w.sl, "sail");
    expect_near(r.st, w.st, "static");
    // Where the preprocessor does not supply the viscous loads, w.cf must not come back; the zeros
    // that solver_lines passes on are expected instead.
    expect_near(r.cf, fm::viscous_by_preprocessor(l.ivisc) ? w.cf : ForceSet{}, "viscous total");
    // Expected about the centre of gravity, so openfm must undo exactly the transfer made in
    // solver_lines.
    expect_near(r.dy, set_of(0.01f * k), "pressure");
    if (fm::waterline_line(l.ifm)) expect_near(r.wl, set_of(-0.02f * k), "waterline");
    if (fm::component_lines(l.ifm))
      for (int n = 0; n < 6; ++n) expect_near(*comp[n], w.comp[n], "component");
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, FmRoundTrip,
                         ::testing::Values(Layout{1, 0}, Layout{1, -1}, Layout{1, -2}, Layout{1, 1}, Layout{2, 0},
                                           Layout{2, -1}, Layout{3, 0}, Layout{3, -1}, Layout{4, 0}, Layout{4, -2},
                                           Layout{101, 0}, Layout{102, -1}, Layout{103, 1}, Layout{104, 0},
                                           Layout{104, -1}, Layout{150, -2}),
                         [](const auto& info) {
                           // Test names may not hold a minus sign, so it becomes an m: Layout{1,
                           // -2} is named ifm1iviscm2.
                           return "ifm" + std::to_string(info.param.ifm) + "ivisc" +
                                  (info.param.ivisc < 0 ? "m" + std::to_string(-info.param.ivisc)
                                                        : std::to_string(info.param.ivisc));
                         });

TEST(FmFile, HeadAndFirstRecordOfTheDatumLayout) {
  FmCase c(104, -1);
  State& t = *c.t;
  t.rconst.sink = 0.05f;
  t.rconst.trim = 2.0f;
  Step status = Step::done;
  status = closfm(t);
  ASSERT_EQ(status, Step::done);
  const auto lines = lines_of(c.file());
  // The 14 heading lines, then the 12 lines closfm writes; the record's other 2 come from the
  // solver.
  ASSERT_EQ(lines.size(), 14u + 12u);
  EXPECT_EQ(lines[0], "     speed      heel       yaw     dkeel     drudr      sink      trim     104");
  EXPECT_EQ(lines[2], "       xwethl       xxxxxx       xxxxxx        wcrew        xcrew       wxcrew");
  EXPECT_EQ(lines[4], "        cfxst        cfyst        cfzst        cmxst        cmyst        cmzst");
  EXPECT_EQ(lines[5], "       cfxvhl       cfyvhl       cfzvhl       cmxvhl       cmyvhl       cmzvhl");
  EXPECT_EQ(lines[13], "        cfxwl        cfywl        cfzwl        cmxwl        cmywl        cmzwl");
  // The sink at the datum point with ndlen + 1 = 5 decimals.
  const State& s = t;
  EXPECT_EQ(lines[14].substr(0, 50), "   0.00000   5.00000   0.00000   0.00000   0.00000");
  EXPECT_EQ(lines[14].substr(60), "   2.00000     104");
  // Compared with the sink as closfm left it in the state, not with the 0.05 set above.
  EXPECT_NEAR(std::stof(lines[14].substr(50, 10)), s.rconst.sink, 1e-5f);
  // A point at index 4 of a field 10 wide leaves five decimals.
  EXPECT_EQ(lines[14].substr(50, 10).find('.'), 4u);
  const std::string printed = c.out.str();
  EXPECT_NE(printed.find("case1: new .fm file is " + c.dir.file("case1.fm") + "\ntransferring sink at reference point:"),
            std::string::npos)
      << printed;
  EXPECT_NE(printed.find("\nto sink at datum point:              "), std::string::npos);
  EXPECT_NE(printed.find("transferring moments to datum from cg, where:\n        cfxsl        cfysl"), std::string::npos);
}

TEST(FmFile, AnEmptyFileIsNotExtended) {
  FmCase c(1, 0);
  // The file exists but has no head; closfm must fail without writing one.
  c.dir.write("case1.fm", "");
  Step status = Step::done;
  status = closfm(*c.t);
  EXPECT_EQ(status, Step::failed);
  EXPECT_EQ(c.file(), "");
  EXPECT_EQ(c.out.str(), "case1: error updating .fm file " + c.dir.file("case1.fm") + "\n");
}

TEST(FmFile, ARecordWithoutTheSolversLinesNeedsAnalysisForEveryViscousOption) {
  for (int ivisc : {0, -1, -2}) {
    FmCase c(1, ivisc);
    Step status = Step::done;
    status = closfm(*c.t);
    c.append(solver_lines(*c.t, 1));
    // The first record is complete; this second one stops at the preprocessor's lines.
    status = closfm(*c.t);
    c.out.str("");
    status = openfm(*c.t);
    EXPECT_EQ(status, Step::failed) << ivisc;
    EXPECT_EQ(c.out.str(), "case1: old .fm file is " + c.dir.file("case1.fm") +
                               "\ncase1: needs to be analyzed or already converged\n")
        << ivisc;
    // closfm does not extend a file whose last record waits for the solver.
    c.out.str("");
    status = closfm(*c.t);
    EXPECT_EQ(status, Step::failed);
  }
}

TEST(FmFile, TheCaseCardTrimIsImposedFromTenOnInBothPlaces) {
  // The size of icrew decides, not its sign: -10 imposes the trim as 10 does, and 9 does not.
  for (const auto& [icrew, imposed] : {std::pair{10, true}, {-10, true}, {9, false}, {11, true}}) {
    FmCase c(1, 0);
    State& t = *c.t;
    t.iwght.icrew = icrew;
    t.rconst.trim = 3.0f;
    Step status = Step::done;
    status = closfm(t);
    c.append(solver_lines(t, 1));
    t.rconst.trim = 0.0f;
    // A marker that differs from the recorded 3.0, so an untouched trmfix can be told from an
    // imposed one.
    t.rconst.trmfix = -7.0f;
    status = openfm(t);
    ASSERT_EQ(status, Step::done);
    EXPECT_EQ(t.rconst.trmfix, imposed ? 3.0f : -7.0f) << icrew;
  }
}

TEST(FmFile, NoFileAndNoRestartIsSilent) {
  FmCase c(1, 0);
  // Nonzero beforehand, to show that openfm clears the loads even when it finds nothing to read.
  c.t->rconst.st = set_of(5.0f);
  Step status = Step::done;
  status = openfm(*c.t);
  EXPECT_EQ(status, Step::done);
  EXPECT_EQ(c.out.str(), "");
  EXPECT_EQ(c.t->rconst.st.cfx, 0.0f);
  EXPECT_EQ(c.t->iconst.iterf, 0);
}

TEST(FmFile, TheRestartNameInTheCaseFolder) {
  FmCase c(1, 0);
  State& t = *c.t;
  t.charvs.casnam.assign("base1");
  Step status = Step::done;
  status = closfm(t);
  // Written out by hand because FmCase::append works on case1.fm only.
  c.dir.write("base1.fm", c.dir.read("base1.fm") + solver_lines(t, 1));
  t.charvs.casnam.assign("case1");
  t.charvs.rstnam.assign("base1");
  c.out.str("");
  status = openfm(t);
  EXPECT_EQ(status, Step::done);
  EXPECT_EQ(c.out.str(), "case1: restart .fm file is " + c.dir.file("base1.fm") + "\n");
  EXPECT_EQ(t.iconst.iterf, 1);
}

// A name that is no regular file, in place of the case's own file or of
// the restart folder's, is refused unread and the case abandoned: a folder
// is not taken for a missing file, a pipe is never waited on, a device
// never read without end; and a regular file longer than the records a
// case can hold is not read either. Nothing is created in its place.
TEST(FmFile, ANameThatIsNoRegularFileIsRefusedUnread) {
  enum Kind { folder, pipe, device, too_long };
  for (const bool restart : {false, true})
    for (const Kind kind : {folder, pipe, device, too_long}) {
      SCOPED_TRACE(std::to_string(kind) + (restart ? " restart" : " own"));
      FmCase c(1, 0);
      State& t = *c.t;
      if (restart) t.charvs.rstnam.assign("base1");
      const std::string path = c.dir.file(restart ? "base1.fm" : "case1.fm");
      if (kind == folder) std::filesystem::create_directory(path);
      if (kind == pipe) {
        // Opening a pipe for reading blocks until a writer appears, so the kind must be checked
        // before the open or this test hangs.
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
      }
      if (kind == device) std::filesystem::create_symlink("/dev/zero", path);
      if (kind == too_long) {
        c.dir.write(restart ? "base1.fm" : "case1.fm", "");
        // Extends the empty file past the 24002240 limit without writing the contents.
        std::filesystem::resize_file(path, 30'000'000);
      }
      const std::string why = kind == too_long ? " is longer than the 24002240 characters of 10000 records, not read"
                                               : " is not a regular file, not read";
      Step status = Step::done;
      status = openfm(t);
      EXPECT_EQ(status, Step::failed);
      EXPECT_EQ(c.out.str(), std::string("case1: ") + (restart ? "restart" : "old") + " .fm file is " + path +
                                 "\ncase1: error ... " + path + why + "\ncase1: error reading .fm file\n");
      // closfm updates the case's own file, which does not exist in the restart runs.
      if (restart) continue;
      c.out.str("");
      status = closfm(t);
      EXPECT_EQ(status, Step::failed);
      EXPECT_EQ(c.out.str(), "case1: error ... " + path + why + "\ncase1: error updating .fm file " + path + "\n");
      EXPECT_EQ(std::filesystem::is_directory(path), kind == folder);
    }
}

}  // namespace
}  // namespace tornev::test
