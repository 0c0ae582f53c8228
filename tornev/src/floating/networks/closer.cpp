// Closing the degenerate edges of the databases: the point pairs that a
// file stores twice along an edge meant to be one line (the hull's bow, a
// hull wake's stern, the foils' trailing edges and free tips, the bulb's
// top seam and wing-root line pairs outside the junctions) are set to their
// mean when they lie farther apart than 1.0e-6 of the boat length. Every
// pair moved is reported.
#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "floating/networks/databases.hpp"
#include "floating/networks/networks.hpp"
#include "shared/messages.hpp"

namespace tornev {

namespace {

namespace p = ptr;

struct Labels {
  const char *first, *second;
};
constexpr Labels kPortStar{" old port ", " old star "};
constexpr Labels kLowUp{" old lo   ", " old up   "};

// The edges of one database: each pair is compared, moved and reported in
// turn; the blank line after an edge follows when it moved a pair.
class Edges {
 public:
  Edges(State& t, shared::Grid g, Labels labels) : t_(t), g_(g), labels_(labels) {}

  // One edge of `pairs` pairs: pair(k) gives the first and second point of
  // pair k, or nothing for a pair the edge leaves open; opening prints the
  // first line of a pair's report (none for an empty function).
  struct Pair {
    int i1, j1, i2, j2;
  };
  using Pairs = std::function<std::optional<Pair>(int)>;
  void edge(int pairs, const Pairs& pair, const std::function<void(const Pair&)>& opening) {
    bool moved = false;
    for (int k = 1; k <= pairs; ++k)
      if (const std::optional<Pair> q = pair(k); q && close(*q, opening)) moved = true;
    if (moved) t_.out.line();
  }

 private:
  bool close(const Pair& q, const std::function<void(const Pair&)>& opening) {
    float& x1 = g_.x(q.i1, q.j1);
    float& y1 = g_.y(q.i1, q.j1);
    float& z1 = g_.z(q.i1, q.j1);
    float& x2 = g_.x(q.i2, q.j2);
    float& y2 = g_.y(q.i2, q.j2);
    float& z2 = g_.z(q.i2, q.j2);
    const float dx = x2 - x1, dy = y2 - y1, dz = z2 - z1;
    if (!(std::sqrt(dx * dx + dy * dy + dz * dz) / t_.rconst.xlboat > 1.0e-6f)) return false;
    const float xn = x1 + 0.5f * dx, yn = y1 + 0.5f * dy, zn = z1 + 0.5f * dz;
    if (opening) opening(q);
    t_.out.line(std::string(10, ' ') + "       x       " + "       y       " + "       z       ");
    t_.out.write("(a,3e16.8)", labels_.first, x1, y1, z1);
    t_.out.write("(a,3e16.8)", labels_.second, x2, y2, z2);
    t_.out.write("(a,3e16.8)", " new mid  ", xn, yn, zn);
    x1 = x2 = xn;
    y1 = y2 = yn;
    z1 = z2 = zn;
    return true;
  }

  State& t_;
  shared::Grid g_;
  Labels labels_;
};

using Pair = Edges::Pair;

// The trailing edge and the tip of a foil that wraps in i: keel, rudder,
// forward rudder.
void foil_edges(State& t, const Appendage& f, bool tip) {
  const Triple& d = f.db.read;
  const shared::Grid g = grid_at(t, d.x, d.y, d.z, t.isizes.*f.ii, t.isizes.*f.ji);
  const std::string name(f.word);
  const int ni = g.imax, nj = g.jmax;
  Edges e(t, g, kPortStar);
  e.edge(nj, [&](int j) { return Pair{1, j, ni, j}; },
         [&](const Pair& q) {
           t.out.write("(a,i5,a,i5,a,i5)", "closing " + name + " te points at i=", 1, "/", ni, ", j=", q.j1);
         });
  if (!tip) return;
  const int m = (ni + 1) / 2;
  e.edge(m, [&](int k) { return Pair{m - k + 1, nj, m + k - 1, nj}; },
         [&](const Pair& q) {
           t.out.write("(a,i5,a,i5,a,i5)", "closing " + name + " tip points at i=", q.i1, "/", q.i2, ", j=", nj);
         });
}

// A junction index of the bulb that the closing relies on.
void check_index(State& t, const char* name, int value, int low, int high) {
  if (value < low || value > high)
    shared::stop_with(t.out, "(3a,i5,a,i5,a,i5)", " error in closer: bulb junction index ", name, " =", value,
                      " is outside", low, " to", high);
}

void bulb_edges(State& t, shared::Grid g) {
  const auto& c = t.iconst;
  const int ni = g.imax, nj = g.jmax;
  const bool keel = t.logics.lkeel, wing = t.logics.lwing;
  if (keel) {
    check_index(t, "iiblkl", c.iiblkl, 1, ni);
    check_index(t, "iiblkt", c.iiblkt, 1, ni);
  }
  if (wing)
    for (int s = 1; s <= 2; ++s) {
      check_index(t, s == 1 ? "iiblwle(1)" : "iiblwle(2)", c.iiblwle(s), 1, ni);
      check_index(t, s == 1 ? "iiblwte(1)" : "iiblwte(2)", c.iiblwte(s), 1, ni);
      check_index(t, s == 1 ? "jiblu(1)" : "jiblu(2)", c.jiblu(s), 1, nj - 1);
    }
  // The top seam, open along the keel's slit.
  Edges top(t, g, kPortStar);
  top.edge(
      ni,
      [&](int i) -> std::optional<Pair> {
        if (keel && c.iiblkl < i && i < c.iiblkt) return std::nullopt;
        return Pair{i, nj, i, 1};
      },
      [&](const Pair& e) { t.out.write("(a,i5,a,i5,a,i5)", "closing bulb top points at i=", e.i1, ", j=", 1, "/", nj); });
  if (!wing) return;
  // The wing-root line pairs, open along the roots.
  Edges pairs(t, g, kLowUp);
  auto outside = [&](int s, int i) { return i <= c.iiblwle(s) || i >= c.iiblwte(s); };
  const int pp = nj + 1 - c.jiblu(1), q = c.jiblu(2);
  pairs.edge(
      ni, [&](int i) -> std::optional<Pair> { return outside(1, i) ? std::optional(Pair{i, pp - 1, i, pp}) : std::nullopt; },
      [&](const Pair& e) {
        t.out.write("(a,i5,a,i5,a,i5)", "closing bulb port wing points at i=", e.i1, ", j=", pp, "/", pp - 1);
      });
  pairs.edge(
      ni, [&](int i) -> std::optional<Pair> { return outside(2, i) ? std::optional(Pair{i, q + 1, i, q}) : std::nullopt; },
      [&](const Pair& e) {
        t.out.write("(a,i5,a,i5,a,i5)", "closing bulb star wing points at i=", e.i1, ", j=", q, "/", q + 1);
      });
}

}  // namespace

void closer(State& t) {
  const auto& s = t.isizes;
  const auto& l = t.logics;
  if (l.lhull) {
    shared::Grid h = grid_at(t, p::mxihdb, p::myihdb, p::mzihdb, s.iihl, s.jihl);
    const int nj = s.jihl, ni = s.iihl;
    Edges e(t, h, kPortStar);
    e.edge((nj + 1) / 2, [&](int j) { return Pair{1, nj + 1 - j, 1, j}; },
           [&](const Pair& q) { t.out.write("(a,i5,a,i5)", "closing hull bow points at i=1, j=", q.j2, "/", q.j1); });
    if (l.lhwak) e.edge((nj + 1) / 2, [&](int j) { return Pair{ni, nj + 1 - j, ni, j}; }, nullptr);
  }
  // The keel's tip is closed unless it carries the bulb.
  if (l.lkeel) foil_edges(t, kKeelFoil, !l.lbulb);
  if (l.lbulb) bulb_edges(t, grid_at(t, p::mxibdb, p::myibdb, p::mzibdb, s.iibl, s.jibl));
  if (l.lwing) {
    shared::Grid w = grid_at(t, p::mxiwdb, p::myiwdb, p::mziwdb, s.iiwg, s.jiwg);
    const int ni = s.iiwg, nj = s.jiwg, m = (ni + 1) / 2;
    Edges e(t, w, kLowUp);
    e.edge(nj, [&](int j) { return Pair{1, j, ni, j}; },
           [&](const Pair& q) { t.out.write("(a,i5,a,i5,a,i5)", "closing wing te points at i=", 1, "/", ni, ", j=", q.j1); });
    for (int tip : {1, nj})
      e.edge(m, [&](int k) { return Pair{m - k + 1, tip, m + k - 1, tip}; },
             [&](const Pair& q) {
               t.out.write("(a,i5,a,i5,a,i5)", tip == 1 ? "closing port wing tip points at i=" : "closing star wing tip points at i=",
                           q.i1, "/", q.i2, ", j=", tip);
             });
  }
  for (const Appendage* f : {&kRudrFoil, &kFrudFoil})
    if (l.*f->present) foil_edges(t, *f, true);
}

}  // namespace tornev
