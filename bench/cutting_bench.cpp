// The two routines of the preprocessor that run at every trial attitude of
// the sink-and-trim search besides the cuts: the hull integrals of both
// sides of a Wigley hull of 41 by 33 points (trimming polygons and the
// clipped-panel integration with elements of xlboat/512), and the
// free-surface edges of a 41 by 11 grid around it with a rudder behind the
// stern (inner row, outer row, both side edges, interior).
//
// Build in Release (bounds checks off): cmake -DCMAKE_BUILD_TYPE=Release.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <sstream>

#include "boats/wigley.hpp"
#include "phases.hpp"
#include "work_words.hpp"

namespace {

using tornev::Pointer;
using tornev::State;
namespace ptr = tornev::ptr;

struct Run {
  std::istringstream deck;
  std::ostringstream out;
  std::unique_ptr<State> state = std::make_unique<State>(deck, out);
  State& t = *state;
  tornev::test::Words words{t};
  boats::WigleyHull hull;

  Run() {
    t.charvs.casnam.assign("bench");
    t.rconst.xlboat = 10.0f;
    t.rconst.grav = 9.81f;
    t.rconst.density = 1.025f;
  }
};

// The upright Wigley hull, its waterline on the j-line of the design
// waterline of each side.
void wetted_hull(Run& r, int ni, int nj) {
  State& t = r.t;
  const boats::Network db = boats::wigley_network(r.hull, ni, nj);
  tornev::ISizes& s = t.isizes;
  s.iihl = ni;
  s.jihl = nj;
  for (Pointer p : {ptr::mxchdb, ptr::mychdb, ptr::mzchdb}) r.words.place(p, ni * nj);
  for (int j = 1; j <= nj; ++j)
    for (int i = 1; i <= ni; ++i) {
      t.reals(ptr::mxchdb.side(1), ni, nj)(i, j) = db.x(i, j);
      t.reals(ptr::mychdb.side(1), ni, nj)(i, j) = db.y(i, j);
      t.reals(ptr::mzchdb.side(1), ni, nj)(i, j) = db.z(i, j);
    }
  int jw = 0;
  for (int j = (nj + 1) / 2; j <= nj; ++j)
    if (db.y(1, j) == 0.0f) jw = j;
  s.idcuts = ni;
  for (Pointer p : {ptr::mxiwl, ptr::myiwl, ptr::mziwl, ptr::mxsiwl, ptr::metiwl}) r.words.place(p, ni);
  for (int side = 1; side <= 2; ++side) {
    s.ncuts(side) = ni;
    const int j = side == 1 ? jw : nj + 1 - jw;
    for (int i = 1; i <= ni; ++i) {
      t.reals(ptr::mxiwl.side(1), ni, 2)(i, side) = db.x(i, j);
      t.reals(ptr::myiwl.side(1), ni, 2)(i, side) = db.y(i, j);
      t.reals(ptr::mziwl.side(1), ni, 2)(i, side) = db.z(i, j);
      t.reals(ptr::mxsiwl.side(1), ni, 2)(i, side) = static_cast<float>(i);
      t.reals(ptr::metiwl.side(1), ni, 2)(i, side) = static_cast<float>(j);
    }
  }
  s.idhtrm = ni + ni + nj;
  for (Pointer p : {ptr::mxhtrm, ptr::myhtrm, ptr::mzhtrm, ptr::mshtrm, ptr::mxshtrm, ptr::methtrm})
    r.words.place(p, s.idhtrm);
  r.words.floor();
}

void BM_Hhydro(benchmark::State& state) {
  Run r;
  wetted_hull(r, 41, 33);
  for (auto _ : state) {
    const tornev::HullSums sums = tornev::hhydro(r.t, {5.0f, 0.0f, 0.0f}).sums;
    benchmark::DoNotOptimize(sums.fy);
  }
}
BENCHMARK(BM_Hhydro)->Unit(benchmark::kMillisecond);

// The free surface around the hull's waterline with a plate rudder of 7
// stations and 4 span rows behind the stern.
void free_surface(Run& r, int ni, int nj) {
  State& t = r.t;
  tornev::ISizes& s = t.isizes;
  s.iofs = s.iohl = ni;
  s.jofs = nj;
  s.iird = 7;
  s.jird = 4;
  t.logics.lsurf = t.logics.lhull = t.logics.lrudr = true;
  tornev::RConst& c = t.rconst;
  c.xrp = 5.0f;
  c.xfwdfs = -10.0f;
  c.xaftfs = 15.0f;
  c.zoutfs = 10.0f;
  t.rclust.dsifs(1, 2) = t.rclust.dsifs(2, 2) = 1.0f / static_cast<float>(ni - 1);
  for (int a = 1; a <= 2; ++a)
    for (int b = 1; b <= 2; ++b) t.rclust.dsjfs(a, b) = 1.0f / static_cast<float>(nj - 1);
  for (Pointer p : {ptr::mxfs, ptr::myfs, ptr::mzfs, ptr::mpnfs}) r.words.place(p, ni * nj);
  for (Pointer p : {ptr::mtofsrd, ptr::mtofsfr}) r.words.place(p, nj);
  for (Pointer p : {ptr::mxwl, ptr::mywl, ptr::mzwl}) r.words.place(p, ni);
  for (Pointer p : {ptr::mxcrdb, ptr::mycrdb, ptr::mzcrdb}) r.words.place(p, 7 * 4);
  r.words.floor();
  for (int k = 1; k <= 2; ++k)
    for (int i = 1; i <= ni; ++i) {
      const double x = r.hull.length * (i - 1) / (ni - 1);
      t.reals(ptr::mxwl.side(1), ni, 2)(i, k) = static_cast<float>(x);
      t.reals(ptr::mzwl.side(1), ni, 2)(i, k) =
          static_cast<float>((k == 1 ? -1.0 : 1.0) * boats::wigley_half_breadth(r.hull, x, 0.0));
    }
  for (int row = 1; row <= 4; ++row)
    for (int i = 1; i <= 7; ++i) {
      const float chord = static_cast<float>(std::abs(i - 4)) / 3.0f;
      t.reals(ptr::mxcrdb.side(1), 7, 4)(i, row) = 11.0f + chord;
      t.reals(ptr::mycrdb.side(1), 7, 4)(i, row) = -0.5f + 0.5f * static_cast<float>(row - 1);
      t.reals(ptr::mzcrdb.side(1), 7, 4)(i, row) = i == 4 || chord == 1.0f ? 0.0f : (i < 4 ? -0.01f : 0.01f);
    }
}

void BM_Fsedge(benchmark::State& state) {
  Run r;
  free_surface(r, 41, 11);
  for (auto _ : state) {
    if (tornev::fsedge(r.t) == tornev::Step::failed) state.SkipWithError("the edges failed");
    benchmark::DoNotOptimize(r.t.reals(ptr::mxfs.side(1), 41, 11, 2)(20, 5, 1));
  }
}
BENCHMARK(BM_Fsedge)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
