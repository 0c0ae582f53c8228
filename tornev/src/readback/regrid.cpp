// The sides re-gridded in place onto the current free-surface grid: each
// grid line interpolated linearly in its normalised point index, first
// along i, then along j, each direction only when its count differs.
#include <span>

#include "readback/readback.hpp"
#include "shared/intrp.hpp"
#include "work/scratch.hpp"

namespace tornev {

namespace {

using shared::View1;
using shared::View2;

// (k - 1)/(n - 1) for the points of a line of n; a line of one point has
// the index 0 throughout, so that it spreads its value along the new line.
void index_parameter(const View1<float>& s, int n) {
  for (int k = 1; k <= n; ++k) s(k) = n > 1 ? static_cast<float>(k - 1) / static_cast<float>(n - 1) : 0.0f;
}

std::span<float> span(const View1<float>& v) { return {v.data(), static_cast<std::size_t>(v.extent(1))}; }

// One pass: `lines` lines of n points onto m; at(v, line, k) is point k of
// a line of block v.
template <class At>
bool pass(State& t, const SurfaceFile& f, const Working& w, int n, int m, int lines, char direction, At at) {
  t.out.write("(4a)", t.case_name(), ": redo ", direction, "-direction");
  Scratch sc(t, t.iconst.nwtop);
  View1<float> in[5], out[5];  // the index parameter, x, y, z, elevation
  for (View1<float>& v : in) v = sc.reals(n);
  for (View1<float>& v : out) v = sc.reals(m);
  if (!sc.fits()) {
    t.out.line(" not enough memory to redo " + std::string(f.word) + " free-surface " + direction + "-dir");
    return false;
  }
  index_parameter(in[0], n);
  index_parameter(out[0], m);
  for (int line = 1; line <= lines; ++line)
    for (int k = 1; k <= 2; ++k) {
      const View2<float>* block[4] = {&w.x(k), &w.y(k), &w.z(k), &w.e(k)};
      for (int q = 0; q < 4; ++q)
        for (int p = 1; p <= n; ++p) in[q + 1](p) = at(*block[q], line, p);
      shared::intrp4(span(in[0]), span(in[1]), span(in[2]), span(in[3]), span(in[4]), span(out[0]), span(out[1]),
                     span(out[2]), span(out[3]), span(out[4]));
      for (int q = 0; q < 4; ++q)
        for (int p = 1; p <= m; ++p) at(*block[q], line, p) = out[q + 1](p);
    }
  return true;
}

}  // namespace

Step regrid(State& t, const SurfaceFile& f, Working& w) {
  const int iofs = t.isizes.iofs, jofs = t.isizes.jofs;
  if (w.iw != iofs &&
      !pass(t, f, w, w.iw, iofs, w.jw, 'i', [](const View2<float>& v, int j, int i) -> float& { return v(i, j); }))
    return Step::failed;
  if (w.jw != jofs &&
      !pass(t, f, w, w.jw, jofs, iofs, 'j', [](const View2<float>& v, int i, int j) -> float& { return v(i, j); }))
    return Step::failed;
  return Step::done;
}

}  // namespace tornev
