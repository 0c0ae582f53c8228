// The root lines of forward rudder, keel and rudder projected onto the
// combined hull and free-surface mesh, with their listing; and the
// clearing of an integer block.
#include <string>

#include "phases.hpp"
#include "appendages/projection/projection.hpp"
#include "state.hpp"

namespace tornev::projection {

namespace {

// Indices at or below this mark a grid the point does not lie on.
constexpr float kInactive = -10000.0f;

bool active(float v) { return v > kInactive; }

// The root points of the foil that were not projected: a line each, side 1
// first. True when there were any.
bool report_failures(shared::Printer& out, const Appendage& foil, const FoilRoots& f) {
  const std::string name(foil.word);
  bool failed = false;
  for (int s = 1; s <= 2; ++s)
    for (int i = 1; i <= f.npt; ++i) {
      if (f.iprj(i, s) > 0) continue;
      out.write("(a,i5,a,i5)", "error:" + name + " projection to hlfs mesh failed at " + name + " side ", s,
                " " + name + " i=", i);
      failed = true;
    }
  return failed;
}

std::string heading(const Appendage& foil) {
  std::string h = "i";
  h += foil.word;
  for (std::string_view grid : {"fs", "hl"})
    for (std::string_view side : {"(1)", "(2)"})
      for (std::string_view coordinate : {" u", " v"}) {
        h += coordinate;
        h += foil.code;
        h += grid;
        h += side;
      }
  return h;
}

// The row's format: a mark in scientific form, any other value with three
// decimals.
std::string row_format(const std::array<float, 8>& v) {
  std::string f = "(i5,";
  for (std::size_t k = 0; k < v.size(); ++k) {
    f += v[k] < kInactive ? "1p,e9.1" : "0p,f9.3";
    f += k + 1 < v.size() ? "," : ")";
  }
  return f;
}

// One value's range test: below its lower bound (when it has one), else
// above its upper bound.
struct Range {
  std::string_view name;  // "uprj{}fs(i,1)" with the foil's infix in the braces
  float value;
  bool has_lower;
  float lower;
  std::string_view lower_text;
  float upper;
  std::string_view upper_text;
};

void warn(shared::Printer& out, const Appendage& foil, const Range& r) {
  if (!active(r.value)) return;
  std::string name(r.name);
  name.replace(name.find("{}"), 2, foil.code);
  if (r.has_lower && r.value < r.lower)
    out.line("error, " + name + ".lt." + std::string(r.lower_text));
  else if (r.value > r.upper)
    out.line("error, " + name + ".gt." + std::string(r.upper_text));
}

}  // namespace

void list_roots(shared::Printer& out, const Appendage& foil, const FoilRoots& f, const ISizes& s) {
  out.line();
  out.line(heading(foil));
  const float fs_i = static_cast<float>(s.iofs + 1), fs_j = static_cast<float>(s.jofs);
  const float hl_i = static_cast<float>(s.iohl + 1), hl_j = static_cast<float>(s.johl + 1);
  for (int i = 1; i <= f.npt; ++i) {
    const std::array<float, 8> v{f.uprjfs(i, 1), f.vprjfs(i, 1), f.uprjfs(i, 2), f.vprjfs(i, 2),
                                 f.uprjhl(i, 1), f.vprjhl(i, 1), f.uprjhl(i, 2), f.vprjhl(i, 2)};
    out.write_list(row_format(v), shared::FList(i, v));
    const Range ranges[] = {
        {"uprj{}fs(i,1)", v[0], true, 0.0f, "0.0", fs_i, "iofs+1"},
        {"vprj{}fs(i,1)", v[1], true, 1.0f, "1.0", fs_j, "jofs"},
        {"uprj{}fs(i,2)", v[2], false, 0.0f, "", fs_i, "iofs+1"},
        {"vprj{}fs(i,2)", v[3], true, 1.0f, "1.0", fs_j, "jofs"},
        {"uprj{}hl(i,1)", v[4], true, 0.0f, "0.0", hl_i, "iohl+1"},
        {"vprj{}hl(i,1)", v[5], true, 1.0f, "1.0", hl_j, "johl+1"},
        {"uprj{}hl(i,2)", v[6], false, 0.0f, "", hl_i, "iohl+1"},
        {"vprj{}hl(i,2)", v[7], true, 1.0f, "1.0", hl_j, "johl+1"},
    };
    for (const Range& r : ranges) warn(out, foil, r);
    if (active(v[4]) && active(v[5]) && active(v[0]) && active(v[1])) out.line("debug: ufs,vfs,uhl,vhl all active");
  }
}

Step hlfsfrklrd(State& t, const CombinedMesh& m, const MeshInputs& in, const std::array<FoilRoots, kFoilCount>& foils) {
  if (const Refusal r = hlfsnorm(t, m, in))
    return case_failed(t.out, "(3a)", t.case_name(), ": error in hlfsnorm: cannot build the combined mesh: ", r.why);
  const int rows = mesh_sizes(t.isizes, t.logics).r();
  for (const Appendage& foil : kFoils) {
    if (!(t.logics.*foil.present)) continue;
    const FoilRoots& f = foils[static_cast<std::size_t>(foil.index)];
    for (int s = 1; s <= 2; ++s)
      for (int i = 1; i <= f.npt; ++i) f.iprj(i, s) = 0;
    hlfsproj(t.out, m, f, rows, 0);
    if (report_failures(t.out, foil, f)) return Step::failed;
  }
  for (const Appendage& foil : kFoils)
    if (t.logics.*foil.present) list_roots(t.out, foil, foils[static_cast<std::size_t>(foil.index)], t.isizes);
  return Step::done;
}

}  // namespace tornev::projection

namespace tornev {

Step hlfsfrklrd(State& t) {
  return projection::hlfsfrklrd(t, projection::combined_mesh(t), projection::mesh_inputs(t), projection::foil_roots(t));
}

void hlproj(shared::View2<std::int32_t> iflag, int ni, int nj) {
  for (int j = 1; j <= nj; ++j)
    for (int i = 1; i <= ni; ++i) iflag(i, j) = 0;
}

}  // namespace tornev
