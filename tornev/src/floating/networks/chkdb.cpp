// Every component database of the work array with its point normals, panel
// centroids and panel normals, and the root polylines of the foils, into a
// grid file: chkdbt as placed on the hull (the hull as read), chkdbc at the
// current attitude. The two differ only in the arrays they read and in the
// vector that sets off the polylines' second rows.
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "floating/networks/grid_file.hpp"
#include "phases.hpp"
#include "shared/messages.hpp"

namespace tornev {

namespace {

namespace p = ptr;
using Count = std::int32_t ISizes::*;

// A component's arrays in the two states: [0] as placed, [1] current.
struct Component {
  bool Logics::*flag;
  Count ii, ji;
  Triple points[2], centroids[2], normals[2];
};

// A foil's or a body's arrays from its row of the appendage table.
constexpr Component of(const Appendage& a) {
  const DatabaseSlots& d = a.db;
  return {a.present, a.ii, a.ji, {d.placed, d.current}, {d.placed_centroids, d.current_centroids},
          {d.placed_normals, d.current_normals}};
}

// In the order of the file.
constexpr Component kComponents[] = {
    {&Logics::lhull, &ISizes::iihl, &ISizes::jihl,
     {{p::mxihdb, p::myihdb, p::mzihdb}, {p::mxchdb, p::mychdb, p::mzchdb}},
     {{p::mhxci, p::mhyci, p::mhzci}, {p::mhxc, p::mhyc, p::mhzc}},
     {{p::mhxni, p::mhyni, p::mhzni}, {p::mhxn, p::mhyn, p::mhzn}}},
    of(kFrudFoil), of(kKeelFoil), of(kBulbBody), of(kWingBody), of(kRudrFoil),
};

// A window of columns j1 to j1 + jmax - 1 of blocks whose rows hold imax
// values.
struct Window {
  int j1, jmax;
};

class Dump {
 public:
  Dump(State& t, std::ostream& f, int state) : t_(t), out_(f), state_(state) {}

  void run() {
    const float s = t_.rconst.xlboat / 500.0f;
    for (const Component& c : kComponents)
      if (t_.logics.*c.flag)
        for (Window w : windows(c, 0)) block(c.points[state_], size(c.ii), w);
    if (t_.logics.lhull) {
      const Component& h = kComponents[0];
      const Triple n = state_ == 0 ? Triple{p::msnxi, p::msnyi, p::msnzi} : Triple{p::msnx, p::msny, p::msnz};
      offset_block(h.points[state_], n, s, size(h.ii), {1, size(h.ji)});
    }
    for (const Component& c : kComponents)
      if (t_.logics.*c.flag)
        for (Window w : windows(c, 1)) block(c.centroids[state_], size(c.ii) - 1, w);
    for (const Component& c : kComponents)
      if (t_.logics.*c.flag)
        for (Window w : windows(c, 1)) offset_block(c.centroids[state_], c.normals[state_], s, size(c.ii) - 1, w);
    ribbons();
  }

 private:
  int size(Count c) const { return t_.isizes.*c; }

  // The point windows (panel: 0) or panel windows (1) of a component: the
  // whole database, or the bulb in three pieces between its wing-root line
  // pairs and the wing in its two halves.
  std::vector<Window> windows(const Component& c, int panel) const {
    const int nj = size(c.ji);
    if (c.flag == &Logics::lbulb && t_.logics.lwing) {
      const int h1 = t_.iconst.jiblu(1), h2 = t_.iconst.jiblu(2);
      return {{1, h2 - panel}, {h2 + 1, nj - h1 - h2 - panel}, {nj - h1 + 1, h1 - panel}};
    }
    if (c.flag == &Logics::lwing) {
      const int h = nj / 2;
      return {{1, h - panel}, {h + 1, nj - h - panel}};
    }
    return {{1, nj - panel}};
  }

  Values values(Pointer a, int imax, Window w) {
    const std::int64_t first = std::int64_t(w.j1 - 1) * imax;
    const std::int64_t n = imax > 0 && w.jmax > 0 ? std::int64_t(imax) * w.jmax : 0;
    auto v = t_.reals(a.side(1), first + n);
    return Values(v.data() == nullptr ? nullptr : v.data() + first, static_cast<std::size_t>(n));
  }

  void block(const Triple& a, int imax, Window w) {
    grid_block(out_, kFormat, imax, w.jmax, values(a.x, imax, w), values(a.y, imax, w), values(a.z, imax, w));
  }
  void offset_block(const Triple& a, const Triple& n, float s, int imax, Window w) {
    grid_block(out_, kFormat, imax, w.jmax, offset(values(a.x, imax, w), s, values(n.x, imax, w)),
               offset(values(a.y, imax, w), s, values(n.y, imax, w)),
               offset(values(a.z, imax, w), s, values(n.z, imax, w)));
  }

  // Each polyline as a block of n by 2: the points, then the points moved
  // by the ribbon vector.
  void ribbons() {
    float v[3] = {0.0f, t_.rconst.xlboat / 500.0f, 0.0f};
    if (state_ == 1) {
      const float pi = std::acos(-1.0f);
      const float rad = pi / 180.0f;
      const float h = t_.rconst.heel * rad, tr = t_.rconst.trim * rad;
      const float sh = std::sin(h), ch = std::cos(h), st = std::sin(tr), ct = std::cos(tr);
      const float d = t_.rconst.xlboat / 250.0f;
      v[0] = d * (-ch * st);
      v[1] = d * (ct * ch);
      v[2] = d * sh;
    }
    auto& side = t_.iconst.iside;
    for (const Appendage& f : kFoils) {
      if (!(t_.logics.*f.present)) continue;
      const Triple& line = state_ == 0 ? f.cut.placed : f.cut.current;
      for (side = 1; side <= 2; ++side) {
        const int n = (t_.isizes.*f.ncut)(side);
        const Pointer c[3] = {line.x, line.y, line.z};
        std::vector<float> rows[3];
        for (int k = 0; k < 3; ++k) {
          auto a = t_.reals(c[k].side(side), std::max(n, 0));
          for (int m = 1; m <= n; ++m) rows[k].push_back(a(m));
          for (int m = 1; m <= n; ++m) rows[k].push_back(a(m) + v[k]);
        }
        grid_block(out_, kFormat, n, 2, rows[0], rows[1], rows[2]);
      }
    }
  }

  static constexpr std::string_view kFormat = "(6e13.5)";
  State& t_;
  shared::Printer out_;
  int state_;
};

void dump(State& t, std::string_view name, int state, const char* routine) {
  const std::string path(shared::FixedString<256>(name).trimmed());
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f) shared::stop_with(t.out, "(4a)", " error in ", routine, ": cannot write ", path);
  Dump(t, f, state).run();
}

}  // namespace

void chkdbt(State& t, std::string_view name) { dump(t, name, 0, "chkdbt"); }
void chkdbc(State& t, std::string_view name) { dump(t, name, 1, "chkdbc"); }

}  // namespace tornev
