#include "floating/hull_integration/kernel.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tornev::hull {

namespace {

// How far a trimming point's grid parameters may lie outside the grid, in
// grid lines: rounding in the cuts that made them, not a point off the grid.
constexpr double kOutside = 1.0e-3;

// The longest quadrilateral edge, in 1/512 of the boat length: two boat
// lengths. Hull cells are a fraction of a boat length; a longer edge means
// a boat length that does not fit the grid.
constexpr double kMaxDivisions = 1024.0;

// The two-point Gauss-Legendre rule on [0, 1]: nodes 1/2 -+ 1/(2 sqrt 3),
// each point of the tensor rule weighing a quarter.
constexpr double kGauss[2] = {0.21132486540518711775, 0.78867513459481288225};
constexpr double kGaussWeight = 0.25;

double length(const Vec& a, const Vec& b) {
  const Vec d = b - a;
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

Vec cross(const Vec& a, const Vec& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// One end of a polygon piece: a trimming point or a point where a segment
// crosses a grid line.
struct End {
  Vec p;
  double xsi = 0, eta = 0;
};

// Where a segment crosses a grid line: at parameter t along it, in
// direction i (xsi = value) or j (eta = value).
struct Crossing {
  double t;
  bool along_i;
  double value;
};

template <class Friction>
class Integration {
 public:
  Integration(State& t, std::string_view name, shared::ConstGrid g, const TrimPolygon& polygon,
              const shared::Point& ref, Sweeps& sweeps, const Friction& friction)
      : t_(t), name_(name), g_(g), poly_(polygon), sweeps_(sweeps), friction_(friction),
        ref_{ref.x, ref.y, ref.z} {}

  HullIntegral run() {
    int* on[4] = {&sweeps_.isw1, &sweeps_.isw2, &sweeps_.isw3, &sweeps_.isw4};
    for (int k = 0; k < 4; ++k) {
      *on[k] = std::max(0, std::min(1, *on[k]));
      on_[k] = *on[k] == 1;
    }
    if (poly_.n - 1 <= 0) return {};
    if (admissible() == Step::failed || friction_.admissible(t_, name_) == Step::failed)
      return {.step = Step::failed, .sums = {}};
    rho_g_ = static_cast<double>(t_.rconst.grav * t_.rconst.density);
    ds_ = static_cast<double>(t_.rconst.xlboat / 512.0f);
    for (int k = 1; k <= poly_.n - 1 && !too_long_; ++k) segment(k);
    if (too_long_)
      return {.step = refuse("a grid cell edge is longer than two boat lengths, xlboat =", t_.rconst.xlboat),
              .sums = {}};
    return {.step = Step::done, .sums = results()};
  }

 private:
  // -------------------------------------------------------------- checks

  Step refuse(std::string_view text) {
    return case_failed(t_.out, "(1x,5a)", t_.case_name(), ": error in ", name_, " ... ", text);
  }
  Step refuse(std::string_view text, float value) {
    return case_failed(t_.out, "(1x,5a,1pe13.5)", t_.case_name(), ": error in ", name_, " ... ", text, value);
  }

  static bool finite(float v) { return std::isfinite(v); }

  // The boat length, the grid and the polygon before any of them becomes
  // an element count or a cell index: the cell range of the polygon.
  Step admissible() {
    const float xlboat = t_.rconst.xlboat;
    if (!finite(xlboat) || !(xlboat > 0.0f))
      return refuse("the boat length is not a positive number, xlboat =", xlboat);
    const int ni = g_.imax, nj = g_.jmax;
    if (ni < 2 || nj < 2) return refuse("the grid has fewer than 2 points in a direction");
    double xmax = 0.0, xmin = ni + 1, emax = 0.0, emin = nj + 1;
    for (int k = 1; k <= poly_.n; ++k) {
      if (!finite(poly_.x(k)) || !finite(poly_.y(k)) || !finite(poly_.z(k)) || !finite(poly_.xsi(k)) ||
          !finite(poly_.eta(k)))
        return refuse("a trimming point is not a finite number");
      const double xsi = poly_.xsi(k), eta = poly_.eta(k);
      if (xsi < 1.0 - kOutside || xsi > ni + kOutside || eta < 1.0 - kOutside || eta > nj + kOutside)
        return refuse("a trimming point lies outside the grid");
      xmax = std::max(xmax, xsi);
      xmin = std::min(xmin, xsi);
      emax = std::max(emax, eta);
      emin = std::min(emin, eta);
    }
    // A polygon drawn along one grid line (a stern closed to a line) has
    // a largest parameter that ends the range below its smallest: it still
    // takes the one cell beside the line, so the range is never empty.
    i1_ = std::clamp(static_cast<int>(xmin), 1, ni - 1);
    i2_ = std::clamp(last_cell(xmax), i1_, ni - 1);
    j1_ = std::clamp(static_cast<int>(emin), 1, nj - 1);
    j2_ = std::clamp(last_cell(emax), j1_, nj - 1);
    for (int j = j1_; j <= j2_ + 1; ++j)
      for (int i = i1_; i <= i2_ + 1; ++i)
        if (!finite(g_.x(i, j)) || !finite(g_.y(i, j)) || !finite(g_.z(i, j)))
          return refuse("a grid point is not a finite number");
    return Step::done;
  }

  // The cell whose upper grid line is the largest parameter when that is a
  // whole number, else the cell that holds it.
  static int last_cell(double largest) {
    const int k = static_cast<int>(largest);
    return static_cast<double>(k) == largest ? k - 1 : k;
  }

  // -------------------------------------------------------------- geometry

  Vec point(int i, int j) const { return {g_.x(i, j), g_.y(i, j), g_.z(i, j)}; }

  // Grid line i at eta, within cell row jm (linear along the line).
  Vec along_i(int i, int jm, double eta) const {
    const Vec p = point(i, jm);
    return p + (eta - jm) * (point(i, jm + 1) - p);
  }
  // Grid line j at xsi, within cell column im.
  Vec along_j(int j, int im, double xsi) const {
    const Vec p = point(im, j);
    return p + (xsi - im) * (point(im + 1, j) - p);
  }
  // The grid's surface at (xsi, eta).
  Vec surface(double xsi, double eta) const {
    const int im = std::clamp(static_cast<int>(xsi), 1, g_.imax - 1);
    const int jm = std::clamp(static_cast<int>(eta), 1, g_.jmax - 1);
    const Vec a = along_i(im, jm, eta);
    return a + (xsi - im) * (along_i(im + 1, jm, eta) - a);
  }

  End trimming_point(int k) const {
    return {{poly_.x(k), poly_.y(k), poly_.z(k)}, poly_.xsi(k), poly_.eta(k)};
  }

  // -------------------------------------------------------------- segments

  // Segment k is split where it crosses a grid line, so that every piece
  // lies in one cell and is integrated there; a piece's new end lies on the
  // grid's surface.
  void segment(int k) {
    const End a = trimming_point(k), b = trimming_point(k + 1);
    crossings_.clear();
    add_crossings(a.xsi, b.xsi, true);
    add_crossings(a.eta, b.eta, false);
    std::sort(crossings_.begin(), crossings_.end(), [](const Crossing& p, const Crossing& q) { return p.t < q.t; });
    End from = a;
    std::size_t c = 0;
    while (c < crossings_.size()) {
      const double tc = crossings_[c].t;
      double xsi = a.xsi + tc * (b.xsi - a.xsi), eta = a.eta + tc * (b.eta - a.eta);
      for (; c < crossings_.size() && crossings_[c].t == tc; ++c) (crossings_[c].along_i ? xsi : eta) = crossings_[c].value;
      const End to{surface(xsi, eta), xsi, eta};
      piece(from, to);
      from = to;
    }
    piece(from, b);
  }

  void add_crossings(double p, double q, bool along_i) {
    const double lo = std::min(p, q), hi = std::max(p, q);
    for (double line = std::floor(lo) + 1.0; line < hi; line += 1.0)
      crossings_.push_back({(line - p) / (q - p), along_i, line});
  }

  void piece(const End& a, const End& b) {
    const int im = std::clamp(static_cast<int>((a.xsi + b.xsi) * 0.5), i1_, i2_);
    const int jm = std::clamp(static_cast<int>((a.eta + b.eta) * 0.5), j1_, j2_);
    if (on_[0]) low_i(a, b, im, jm, sums_[0]);
    if (on_[1]) high_i(a, b, im, jm, sums_[1]);
    if (on_[2]) low_j(a, b, im, jm, sums_[2]);
    if (on_[3]) high_j(a, b, im, jm, sums_[3]);
  }

  // The strips of a piece. Each is signed so that, summed over a polygon
  // whose region lies on its left, the strips outside the region cancel;
  // each quadrilateral is ordered so that its vector area points as
  // (direction of eta) x (direction of xsi) on the strips that add, in all
  // four directions alike.

  // From grid line i1 to the piece: whole cells, then the cell of the piece.
  void low_i(const End& a, const End& b, int im, int jm, Sums& s) {
    const double sign = b.eta - a.eta >= 0.0 ? 1.0 : -1.0;
    for (int i = i1_; i <= im - 1; ++i)
      quad(along_i(i, jm, a.eta), along_i(i + 1, jm, a.eta), along_i(i + 1, jm, b.eta), along_i(i, jm, b.eta),
           sign, s);
    quad(along_i(im, jm, a.eta), a.p, b.p, along_i(im, jm, b.eta), sign, s);
  }

  // From the piece to grid line i2 + 1: the cell of the piece, then whole
  // cells.
  void high_i(const End& a, const End& b, int im, int jm, Sums& s) {
    const double sign = b.eta - a.eta > 0.0 ? -1.0 : 1.0;
    quad(along_i(im + 1, jm, a.eta), a.p, b.p, along_i(im + 1, jm, b.eta), sign, s);
    for (int i = im + 1; i <= i2_; ++i)
      quad(along_i(i + 1, jm, a.eta), along_i(i, jm, a.eta), along_i(i, jm, b.eta), along_i(i + 1, jm, b.eta),
           sign, s);
  }

  // From grid line j1 to the piece: whole cells, then the cell of the piece.
  void low_j(const End& a, const End& b, int im, int jm, Sums& s) {
    const double sign = b.xsi - a.xsi > 0.0 ? -1.0 : 1.0;
    for (int j = j1_; j <= jm - 1; ++j)
      quad(along_j(j + 1, im, a.xsi), along_j(j + 1, im, b.xsi), along_j(j, im, b.xsi), along_j(j, im, a.xsi),
           sign, s);
    quad(a.p, b.p, along_j(jm, im, b.xsi), along_j(jm, im, a.xsi), sign, s);
  }

  // From the piece to grid line j2 + 1: the cell of the piece, then whole
  // cells.
  void high_j(const End& a, const End& b, int im, int jm, Sums& s) {
    const double sign = b.xsi - a.xsi < 0.0 ? -1.0 : 1.0;
    quad(a.p, b.p, along_j(jm + 1, im, b.xsi), along_j(jm + 1, im, a.xsi), sign, s);
    for (int j = jm + 1; j <= j2_; ++j)
      quad(along_j(j, im, a.xsi), along_j(j, im, b.xsi), along_j(j + 1, im, b.xsi), along_j(j + 1, im, a.xsi),
           sign, s);
  }

  // -------------------------------------------------------------- elements

  // The bilinear quadrilateral A, B, C, D (u from A to B, v from A to D),
  // Q(u, v) = (1-u)(1-v) A + u(1-v) B + uv C + (1-u)v D, integrated by the
  // two-point Gauss-Legendre rule in u and in v. Its vector area element
  // Q_v x Q_u is linear in u and in v and the pressure and lever are
  // bilinear, so the rule is exact for the pressure force (degree 2 in each
  // parameter) and its moment (degree 3); the wetted area and the unit
  // friction's moment take the length of the vector area element, which is
  // exact on a flat cell and on a doubly curved hull cell errs by the
  // fourth power of its normal's turn across the cell.
  void quad(const Vec& a, const Vec& b, const Vec& c, const Vec& d, double sign, Sums& s) {
    const double longest = std::max({length(a, b), length(d, c), length(a, d), length(b, c)});
    if (longest / ds_ > kMaxDivisions) {
      too_long_ = true;
      return;
    }
    const Vec ab = b - a, dc = c - d, ad = d - a, bc = c - b;
    for (double v : kGauss) {
      const Vec qu = (1.0 - v) * ab + v * dc;
      const Vec left = a + v * ad, right = b + v * bc;
      for (double u : kGauss) {
        const Vec qv = (1.0 - u) * ad + u * bc;
        element(left + u * (right - left), kGaussWeight * cross(qv, qu), sign, s);
      }
    }
  }

  // One Gauss point: its place c and its share n of the vector area.
  void element(const Vec& c, const Vec& n, double sign, Sums& s) const {
    const double area = sign * std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    const Vec f = (rho_g_ * c.y) * n;
    const Vec r = c - ref_;
    s.force = s.force + f;
    add_moment(s.moment, r, f);
    s.area += area;
    friction_.element(s, Element{c, r, area});
  }

  // -------------------------------------------------------------- results

  HullSums results() const {
    int k = 0;
    for (bool on : on_) k += on ? 1 : 0;
    const double w = k > 0 ? 1.0f / static_cast<float>(k) : 1.0e-6f;
    auto mean = [&](auto field) {
      const double total = ((field(sums_[1]) + field(sums_[0])) + field(sums_[2])) + field(sums_[3]);
      return static_cast<float>(w * total);
    };
    HullSums r;
    r.fx = mean([](const Sums& s) { return s.force.x; });
    r.fy = mean([](const Sums& s) { return s.force.y; });
    r.fz = mean([](const Sums& s) { return s.force.z; });
    r.mx = mean([](const Sums& s) { return s.moment.x; });
    r.my = mean([](const Sums& s) { return s.moment.y; });
    r.mz = mean([](const Sums& s) { return s.moment.z; });
    r.area = mean([](const Sums& s) { return s.area; });
    r.fmx = mean([](const Sums& s) { return s.friction_moment.x; });
    r.fmy = mean([](const Sums& s) { return s.friction_moment.y; });
    r.fmz = mean([](const Sums& s) { return s.friction_moment.z; });
    if constexpr (Friction::kFrictionForce) {
      r.ffx = mean([](const Sums& s) { return s.friction.x; });
      r.ffy = mean([](const Sums& s) { return s.friction.y; });
      r.ffz = mean([](const Sums& s) { return s.friction.z; });
    } else {
      r.ffx = friction_.d.cosy * r.area;
      r.ffy = r.area * 0.0f;
      r.ffz = r.area * friction_.d.siny;
    }
    return r;
  }

  State& t_;
  std::string_view name_;
  shared::ConstGrid g_;
  const TrimPolygon& poly_;
  Sweeps& sweeps_;
  const Friction& friction_;
  Vec ref_;
  bool on_[4] = {};
  int i1_ = 1, i2_ = 1, j1_ = 1, j2_ = 1;
  double rho_g_ = 0, ds_ = 1;
  bool too_long_ = false;
  Sums sums_[4];
  std::vector<Crossing> crossings_;
};

}  // namespace

Inflow inflow(const State& t) {
  const float pi = std::acos(-1.0f);
  const float psi = pi * t.rconst.alp / 180.0f;
  return {std::cos(psi), std::sin(psi)};
}

Step LocalFriction::admissible(State& t, std::string_view name) const {
  const RConst& r = t.rconst;
  auto positive = [](float v) { return std::isfinite(v) && v > 0.0f; };
  if (positive(r.density) && positive(r.uboat) && positive(r.viscosity)) return Step::done;
  return case_failed(t.out, "(1x,4a,3(1pe13.5))", t.case_name(), ": error in ", name,
                     " ... a local friction law needs a positive density, speed and viscosity:", r.density, r.uboat,
                     r.viscosity);
}

void LocalFriction::element(Sums& s, const Element& e) const {
  const float dx = static_cast<float>(e.c.x - xlead);
  if (!(dx > threshold)) return;
  const float re = (dx * rho_u) / viscosity;
  const float cf = law->cf(re);
  const float w = static_cast<float>(static_cast<double>(cf) * e.a);
  const Vec f{static_cast<double>(d.cosy * w), static_cast<double>(0.0f * w), static_cast<double>(w * d.siny)};
  s.friction = s.friction + f;
  add_moment(s.friction_moment, e.r, f);
}

template <class Friction>
HullIntegral integrate(State& t, std::string_view name, shared::ConstGrid grid, const TrimPolygon& polygon,
                       const shared::Point& ref, Sweeps& sweeps, const Friction& friction) {
  return Integration<Friction>(t, name, grid, polygon, ref, sweeps, friction).run();
}

template HullIntegral integrate<UnitFriction>(State&, std::string_view, shared::ConstGrid, const TrimPolygon&,
                                              const shared::Point&, Sweeps&, const UnitFriction&);
template HullIntegral integrate<LocalFriction>(State&, std::string_view, shared::ConstGrid, const TrimPolygon&,
                                               const shared::Point&, Sweeps&, const LocalFriction&);

}  // namespace tornev::hull
