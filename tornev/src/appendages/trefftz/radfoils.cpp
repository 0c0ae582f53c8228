// The edge points of a foil's new span stations on its database: where the
// database's leading- and trailing-edge lines reach the prescribed Trefftz
// coordinates, written into the edges of both faces' surface parameters.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "appendages/transverse_maps/regula_falsi.hpp"
#include "appendages/trefftz/trefftz.hpp"

namespace tornev::trefftz {

namespace {

using maps::Falsi;
using maps::FalsiPoint;

// One edge of the foil: its chordwise column in the parameter arrays, the
// u written there, the targets and the names of its messages.
struct Edge {
  int i;             // 1 at the leading edge, iote at the trailing edge
  float u;           // 1.0 or nte
  ConstStations r;   // the plain targets, 1..jo
  const char* name;  // "LE" or "TE"
  const char* line;  // "le" or "te"
};

struct Search {
  State& t;
  const WakeAxesFoil& db;
  const maps::MapContext& c;
  int jis, jo;

  std::string fail(const std::string& text) const { return std::string(t.case_name()) + text; }
  Step refuse(const std::string& text) const {
    t.out.line(fail(text));
    return Step::failed;
  }

  // The plain coordinate of the point (x, y, z).
  Step plain(float x, float y, float z, float& r) const {
    float up = 0.0f;
    return maps::yppofxy(c, shared::View1<const float>(&x, 1), shared::View1<const float>(&y, 1),
                         shared::View1<const float>(&z, 1), shared::View1<float>(&up, 1), shared::View1<float>(&r, 1), 1);
  }

  Step edge(const Edge& e) const {
    // The database's edge line: the face means of its sections, and their
    // plain coordinates R(1..jis).
    const int i = e.i == 1 ? 1 : db.n;
    std::vector<float> x(static_cast<std::size_t>(jis)), y(x.size()), z(x.size()), rr(x.size());
    for (int j = 1; j <= jis; ++j) {
      const auto k = static_cast<std::size_t>(j - 1);
      x[k] = (db.dbx(i, j, 1) + db.dbx(i, j, 2)) * 0.5f;
      y[k] = (db.dby(i, j, 1) + db.dby(i, j, 2)) * 0.5f;
      z[k] = (db.dbz(i, j, 1) + db.dbz(i, j, 2)) * 0.5f;
      if (plain(x[k], y[k], z[k], rr[k]) != Step::done) return Step::failed;
    }
    auto R = [&rr](int k) { return rr[static_cast<std::size_t>(k - 1)]; };
    for (int k = 2; k <= jis; ++k)
      if (!(R(k) > R(k - 1))) {
        t.out.write("(a,i5)",
                    fail(std::string(": error in radfoils: ") + e.line +
                         " line of the database does not rise from root to tip at section"),
                    k);
        return Step::failed;
      }
    const float tol = 1.0e-6f * t.rconst.xlboat;
    for (int j = 1; j <= jo; ++j) {
      // The target: the station's place in the prescribed coordinates,
      // stretched onto the database line's range.
      const float target = R(1) + (e.r(j) - e.r(1)) / (e.r(jo) - e.r(1)) * (R(jis) - R(1));
      int k = jis;
      for (int q = 2; q <= jis; ++q)
        if (R(q) >= target) {
          k = q;
          break;
        }
      // The fraction s between sections k - 1 and k.
      const auto a = static_cast<std::size_t>(k - 2), b = static_cast<std::size_t>(k - 1);
      FalsiPoint s1{.p = 0.0f, .h = R(k - 1) - target}, s2{.p = 1.0f, .h = R(k) - target}, trial;
      const Falsi f = maps::regula_falsi(
          s1, s2, trial,
          [&](float s, float& h, float&) {
            float r = 0.0f;
            if (plain(x[a] + s * (x[b] - x[a]), y[a] + s * (y[b] - y[a]), z[a] + s * (z[b] - z[a]), r) != Step::done)
              return false;
            h = r - target;
            return true;
          },
          [tol](const FalsiPoint& s, const FalsiPoint& lo, const FalsiPoint& hi) {
            return std::abs(s.h) < tol || std::abs(s.p - lo.p) < 1.0e-6f || std::abs(s.p - hi.p) < 1.0e-6f;
          });
      if (f == Falsi::failed) return Step::failed;
      if (f != Falsi::found) return refuse(std::string(": error, no ") + e.name + " solution found in radfoils");
      const float v = std::max(std::min(static_cast<float>(k - 1) + trial.p, static_cast<float>(jis)), 1.0f);
      db.u(e.i, j, 1) = db.u(e.i, j, 2) = e.u;
      db.v(e.i, j, 1) = db.v(e.i, j, 2) = v;
    }
    return Step::done;
  }
};

}  // namespace

Step radfoils(State& t, const WakeAxesFoil& db, int nte, int jis, int iote, int jdt, const EdgeTargets& targets,
                   int jo) {
  const maps::MapContext c = maps::map_context(t);
  const Search search{t, db, c, jis, jo};
  // The searches interpolate between two sections and rescale the targets
  // by their first and last: at least two of each, and a span to scale.
  if (jo < 2 || jis < 2) {
    t.out.write("(a,i5,a,i5)", search.fail(": error in radfoils: fewer than two stations or sections, jo="), jo,
                " jis=", jis);
    return Step::failed;
  }
  for (const auto& [r, line] : {std::pair{targets.le, "le"}, {targets.te, "te"}})
    if (r(jo) == r(1))
      return search.refuse(std::string(": error in radfoils: ") + line + " targets of the root and the tip are equal");

  // The root row and the tip row, from database to face parameters: face
  // 1's section parameter reflected, face 2's shifted, both from 1 at the
  // leading edge to nte at the trailing edge; the old tip row to row jo.
  const float n = static_cast<float>(nte);
  for (int i = 1; i <= iote; ++i) {
    db.u(i, 1, 1) = std::max(std::min(n + 1.0f - db.u(i, 1, 1), n), 1.0f);
    db.u(i, 1, 2) = std::max(std::min(db.u(i, 1, 2) + 1.0f - n, n), 1.0f);
    db.u(i, jo, 1) = std::max(std::min(n + 1.0f - db.u(i, jdt, 1), n), 1.0f);
    db.u(i, jo, 2) = std::max(std::min(db.u(i, jdt, 2) + 1.0f - n, n), 1.0f);
    db.v(i, jo, 1) = db.v(i, jdt, 1);
    db.v(i, jo, 2) = db.v(i, jdt, 2);
  }
  if (search.edge({1, 1.0f, targets.le, "LE", "le"}) != Step::done) return Step::failed;
  return search.edge({iote, n, targets.te, "TE", "te"});
}

}  // namespace tornev::trefftz
