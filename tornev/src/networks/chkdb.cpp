// Every component database of the work array with its point normals, panel
// centroids and panel normals, and the root polylines of the foils, into a
// grid file: chkdbt as placed on the hull (the hull as read), chkdbc at the
// current attitude. The two differ only in the arrays they read and in the
// vector that sets off the polylines' second rows.
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "networks/grid_file.hpp"
#include "phases.hpp"
#include "shared/messages.hpp"

namespace tornev {

namespace {

namespace p = ptr;
using Count = std::int32_t ISizes::*;

struct Triple {
  Pointer x, y, z;
};

// A component's arrays in the two states: [0] as placed, [1] current.
struct Component {
  bool Logics::*flag;
  Count ii, ji;
  Triple points[2], centroids[2], normals[2];
};

const Component kComponents[] = {
    {&Logics::lhull, &ISizes::iihl, &ISizes::jihl,
     {{p::mxihdb, p::myihdb, p::mzihdb}, {p::mxchdb, p::mychdb, p::mzchdb}},
     {{p::mhxci, p::mhyci, p::mhzci}, {p::mhxc, p::mhyc, p::mhzc}},
     {{p::mhxni, p::mhyni, p::mhzni}, {p::mhxn, p::mhyn, p::mhzn}}},
    {&Logics::lfrud, &ISizes::iifr, &ISizes::jifr,
     {{p::mxtfdb, p::mytfdb, p::mztfdb}, {p::mxcfdb, p::mycfdb, p::mzcfdb}},
     {{p::mfxct, p::mfyct, p::mfzct}, {p::mfxcc, p::mfycc, p::mfzcc}},
     {{p::mfxnt, p::mfynt, p::mfznt}, {p::mfxnc, p::mfync, p::mfznc}}},
    {&Logics::lkeel, &ISizes::iikl, &ISizes::jikl,
     {{p::mxtkdb, p::mytkdb, p::mztkdb}, {p::mxckdb, p::myckdb, p::mzckdb}},
     {{p::mkxct, p::mkyct, p::mkzct}, {p::mkxcc, p::mkycc, p::mkzcc}},
     {{p::mkxnt, p::mkynt, p::mkznt}, {p::mkxnc, p::mkync, p::mkznc}}},
    {&Logics::lbulb, &ISizes::iibl, &ISizes::jibl,
     {{p::mxtbdb, p::mytbdb, p::mztbdb}, {p::mxcbdb, p::mycbdb, p::mzcbdb}},
     {{p::mbxct, p::mbyct, p::mbzct}, {p::mbxcc, p::mbycc, p::mbzcc}},
     {{p::mbxnt, p::mbynt, p::mbznt}, {p::mbxnc, p::mbync, p::mbznc}}},
    {&Logics::lwing, &ISizes::iiwg, &ISizes::jiwg,
     {{p::mxtwdb, p::mytwdb, p::mztwdb}, {p::mxcwdb, p::mycwdb, p::mzcwdb}},
     {{p::mwxct, p::mwyct, p::mwzct}, {p::mwxcc, p::mwycc, p::mwzcc}},
     {{p::mwxnt, p::mwynt, p::mwznt}, {p::mwxnc, p::mwync, p::mwznc}}},
    {&Logics::lrudr, &ISizes::iird, &ISizes::jird,
     {{p::mxtrdb, p::mytrdb, p::mztrdb}, {p::mxcrdb, p::mycrdb, p::mzcrdb}},
     {{p::mrxct, p::mryct, p::mrzct}, {p::mrxcc, p::mrycc, p::mrzcc}},
     {{p::mrxnt, p::mrynt, p::mrznt}, {p::mrxnc, p::mrync, p::mrznc}}},
};

// The root polyline of a foil on each side: [0] as placed, [1] current.
struct Polyline {
  bool Logics::*flag;
  shared::Small<std::int32_t, 2> ISizes::*n;  // points of each side
  Triple line[2];
};

const Polyline kPolylines[] = {
    {&Logics::lfrud, &ISizes::nfcut, {{p::mxhft, p::myhft, p::mzhft}, {p::mxhfc, p::myhfc, p::mzhfc}}},
    {&Logics::lkeel, &ISizes::nkcut, {{p::mxhkt, p::myhkt, p::mzhkt}, {p::mxhkc, p::myhkc, p::mzhkc}}},
    {&Logics::lrudr, &ISizes::nrcut, {{p::mxhrt, p::myhrt, p::mzhrt}, {p::mxhrc, p::myhrc, p::mzhrc}}},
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
    for (const Polyline& l : kPolylines) {
      if (!(t_.logics.*l.flag)) continue;
      for (side = 1; side <= 2; ++side) {
        const int n = (t_.isizes.*l.n)(side);
        const Pointer c[3] = {l.line[state_].x, l.line[state_].y, l.line[state_].z};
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
