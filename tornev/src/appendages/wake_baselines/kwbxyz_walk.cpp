// The walk of the centreplane seam, driven by one table of its segments:
// the free surface's forward edge, the hull's stem, bottom and aft edge,
// the free surface's aft edge. At every grid point of a segment the walk
// first clears the flag of a root whose trailing-edge entry names the
// point, then adds the point unless a root that the segment consults
// covers it, then inserts the root whose leading-edge entry names it.
#include "appendages/wake_baselines/kwbxyz.hpp"

namespace tornev::baselines::detail {

namespace {

enum class Net { surface, hull };
// Where the free surface meets the hull: the station there is the mean of
// four points, both sides of each network's point.
enum class Meet { none, bow, stern };

// One segment: its grid line (a column i = fixed, run along j, or a row
// j = fixed, run along i; the fixed index 1 or the network's last), the
// direction of the walk, its meeting point at running index 1, and its
// junction entries (0 ends a list).
struct Segment {
  Net net;
  bool column;      // running index j at fixed i; else i at fixed j
  bool fixed_last;  // fixed index iofs, iohl or johl; else 1
  bool down;        // running index from its count down to 1
  Meet meet;        // with a free surface, at running index 1
  Topol te[3];      // trailing-edge entries, checked first
  int consulted[3];  // foils whose inside-root flag suppresses the points
  Topol le[3];      // leading-edge entries, checked last
};

constexpr Topol kNone = static_cast<Topol>(0);

constexpr Segment kFsForward{Net::surface, true, true, true, Meet::bow, {jfsfwdfrte, kNone, kNone}, {kFr, 0, 0},
                             {jfsfwdfrle, kNone, kNone}};
constexpr Segment kStem{Net::hull, true, false, false, Meet::bow, {jhlfwdfrte, jhlfwdklte, kNone}, {kFr, kKl, 0},
                        {jhlfwdfrle, jhlfwdklle, kNone}};
constexpr Segment kBottom{Net::hull,
                          false,
                          true,
                          false,
                          Meet::none,
                          {ihlbotfrte, ihlbotklte, ihlbotrdte},
                          {kFr, kKl, kRd},
                          {ihlbotfrle, ihlbotklle, ihlbotrdle}};
constexpr Segment kAft{Net::hull, true, true, true, Meet::stern, {jhlaftklte, jhlaftrdte, kNone}, {kKl, kRd, 0},
                       {jhlaftklle, jhlaftrdle, kNone}};
constexpr Segment kFsAft{Net::surface, true, false, false, Meet::stern, {jfsaftrdte, kNone, kNone},
                         {kRd, 0, 0}, {jfsaftrdle, kNone, kNone}};

// The foil an entry of the junction table belongs to: 1-6 the forward
// rudder, 7-12 the keel, 13-18 the rudder.
int foil_of(Topol entry) { return (static_cast<int>(entry) - 1) / 6 + 1; }

Vec3 side_mean(const Small<ConstGrid, 2>& g, int i, int j) {
  const ConstGrid &a = g(1), &b = g(2);
  return {0.5f * (a.x(i, j) + b.x(i, j)), 0.5f * (a.y(i, j) + b.y(i, j)), 0.5f * (a.z(i, j) + b.z(i, j))};
}

// The four-point mean, each coordinate 0.25 times the sum of the points in
// the order given.
Vec3 four_mean(const Small<ConstGrid, 2>& g, int gi, int gj, const Small<ConstGrid, 2>& h, int hi, int hj) {
  auto sum = [&](auto c) { return c(g(1), gi, gj) + c(g(2), gi, gj) + c(h(1), hi, hj) + c(h(2), hi, hj); };
  return {0.25f * sum([](const ConstGrid& n, int i, int j) { return n.x(i, j); }),
          0.25f * sum([](const ConstGrid& n, int i, int j) { return n.y(i, j); }),
          0.25f * sum([](const ConstGrid& n, int i, int j) { return n.z(i, j); })};
}

struct Walker {
  SeamWalk& w;

  const Small<ConstGrid, 2>& grid(Net n) const { return n == Net::surface ? w.nets.fs : w.nets.hl; }

  // The seam point at running index q of the segment.
  Vec3 point(const Segment& s, int q) const {
    const Small<ConstGrid, 2>& g = grid(s.net);
    const ConstGrid& one = g(1);
    const int fixed = s.fixed_last ? (s.column ? one.imax : one.jmax) : 1;
    const int i = s.column ? fixed : q, j = s.column ? q : fixed;
    if (q == 1 && s.meet != Meet::none && w.lsurf) {
      const Small<ConstGrid, 2>& fs = w.nets.fs;
      const Small<ConstGrid, 2>& hl = w.nets.hl;
      if (s.meet == Meet::bow) return four_mean(fs, fs(1).imax, 1, hl, 1, 1);
      return four_mean(hl, hl(1).imax, 1, fs, 1, 1);
    }
    return side_mean(g, i, j);
  }

  int count(const Segment& s) const {
    const ConstGrid& one = grid(s.net)(1);
    return s.column ? one.jmax : one.imax;
  }

  bool suppressed(const Segment& s) const {
    for (int f : s.consulted)
      if (f != 0 && w.inside(f)) return true;
    return false;
  }

  void at(const Segment& s, int q) {
    for (Topol e : s.te)
      if (e != kNone && w.topol(e) != 0 && w.topol(e) == q) w.inside(foil_of(e)) = false;
    if (!suppressed(s)) w.kwb.append(point(s, q));
    for (Topol e : s.le)
      if (e != kNone && w.topol(e) != 0 && w.topol(e) == q) w.insert_root(foil_of(e));
  }

  void walk(const Segment& s) {
    const int n = count(s);
    if (s.down)
      for (int q = n; q >= 1; --q) at(s, q);
    else
      for (int q = 1; q <= n; ++q) at(s, q);
  }
};

}  // namespace

void SeamWalk::insert_root(int foil) {
  const FoilFaces& f = nets.foil(foil);
  ++inserted(foil);
  idx.le(foil) = kwb.n + 1;
  for (int i = 1; i <= f.io(); ++i) kwb.append(f.mean(i, 1));
  idx.te(foil) = kwb.n;
  inside(foil) = true;
}

void SeamWalk::with_surface() {
  Walker k{*this};
  for (const Segment* s : {&kFsForward, &kStem, &kBottom, &kAft, &kFsAft}) k.walk(*s);
}

void SeamWalk::without_surface(const EndPoints& ends) {
  Walker k{*this};
  kwb.append(ends.upstream);
  // A forward rudder whose leading edge meets neither stem nor bottom lies
  // ahead of the hull; its flag stays only for a trailing edge on them.
  if (nets.foil(kFr).present) {
    if (topol(jhlfwdfrle) == 0 && topol(ihlbotfrle) == 0) insert_root(kFr);
    if (topol(jhlfwdfrte) == 0 && topol(ihlbotfrte) == 0) inside(kFr) = false;
  }
  for (const Segment* s : {&kStem, &kBottom, &kAft}) k.walk(*s);
  // A rudder whose leading edge meets neither bottom nor aft edge lies
  // behind the hull.
  if (nets.foil(kRd).present && topol(ihlbotrdle) == 0 && topol(jhlaftrdle) == 0) insert_root(kRd);
  kwb.append(ends.downstream);
}

}  // namespace tornev::baselines::detail
