// The forward rudder and the rudder cut at the free surface: every spanwise
// line of the current database that stands outside the hull's waterline
// (ahead of the bow, aft of the stern) is cut in side view where it meets
// the free surface's edge line on the centreplane and re-spaced from there
// to the tip. Where the port and starboard edge lines run along the two
// faces, the surface for a line is blended between them by the line's
// place on the contact arc around the section.
#include <algorithm>
#include <cmath>

#include "floating/cutting/cutting.hpp"
#include "floating/placement/foils.hpp"
#include "shared/arc.hpp"
#include "shared/intrp.hpp"
#include "shared/lnln.hpp"
#include "shared/vec3.hpp"

namespace tornev::cutting {

namespace {

// What the two cuts differ in.
struct Wetting {
  const Appendage& foil;
  Pointer contact;              // the edge contact table of the foil
  bool forward;                 // the forward rudder: edge line i = iofs, the lines around the leading edge
  SideRecords Breaks::*crossing;       // the hull waterline's crossings of the root faces
  Small<std::int32_t, 2> Breaks::*found;
};

const Wetting kForward{kFrudFoil, ptr::mtofsfr, true, &Breaks::segfr, &Breaks::lsegfr};
const Wetting kAft{kRudrFoil, ptr::mtofsrd, false, &Breaks::segrd, &Breaks::lsegrd};

using shared::distance;
using V3 = shared::Vec3;

int floor_of(float v) { return static_cast<int>(std::floor(v)); }
// The largest whole number strictly below v.
int below(float v) { return static_cast<int>(std::ceil(v)) - 1; }

std::span<float> span(const shared::View1<float>& v, int first, int n) {
  return {v.at(first), static_cast<std::size_t>(n)};
}

class Cut {
 public:
  Cut(State& t, const Wetting& b, const WetWork& w)
      : t_(t), b_(b), w_(w), a_(placement::foil_arrays(t, b.foil)), db_(a_.current), ni_(a_.ii), nj_(a_.ji),
        nh_((a_.ii + 1) / 2), ns_(t.isizes.jofs), iofs_(t.isizes.iofs),
        fx_(t.reals(ptr::mxfs.side(1), iofs_, ns_, 2)), fy_(t.reals(ptr::myfs.side(1), iofs_, ns_, 2)),
        fz_(t.reals(ptr::mzfs.side(1), iofs_, ns_, 2)), contact_(t.reals(b.contact.side(1), ns_, 2)),
        edge_(b.forward ? iofs_ : 1) {}

  void run();

 private:
  V3 at(int i) const { return {db_.x(i, 1), db_.y(i, 1), db_.z(i, 1)}; }
  V3 at_index(float c) const;
  bool on(int j) const;
  bool off(int j) const { return contact_(j, 1) < 1.0f && contact_(j, 2) < 1.0f; }
  int contact_end(int next) const;
  void leading_edge_arc(int j);
  void trailing_edge_arc(int j);
  bool cuts(int i, int lo, int hi) const { return b_.forward ? lo <= i && i <= hi : i <= lo || i >= hi; }
  void limits(int& lo, int& hi) const;
  void surface_line(int i);
  void cut_line(int i);

  State& t_;
  const Wetting& b_;
  const WetWork& w_;
  placement::FoilArrays a_;
  shared::Grid db_;
  int ni_, nj_, nh_, ns_, iofs_;
  shared::View<float, 3> fx_, fy_, fz_;
  shared::View2<float> contact_;
  int edge_;
};

// The point at a fractional index of section 1, between its neighbours.
V3 Cut::at_index(float c) const {
  const int n = std::clamp(floor_of(c), 1, ni_ - 1);
  const V3 a = at(n), b = at(n + 1);
  const float f = c - static_cast<float>(n);
  return {a.x + f * (b.x - a.x), a.y + f * (b.y - a.y), a.z + f * (b.z - a.z)};
}

bool Cut::on(int j) const {
  const float nh = static_cast<float>(nh_);
  for (int s = 1; s <= 2; ++s)
    if (!(contact_(j, s) >= 1.0f && contact_(j, s) <= nh)) return false;
  return true;
}

// The first edge point on the rudder whose neighbour j + next is off it; 0
// when there is none.
int Cut::contact_end(int next) const {
  for (int j = next > 0 ? 1 : 2; j <= (next > 0 ? ns_ - 1 : ns_); ++j)
    if (on(j) && off(j + next)) return j;
  return 0;
}

// From the port contact over the leading edge to the starboard contact.
void Cut::leading_edge_arc(int j) {
  const float c1 = static_cast<float>(nh_ + 1) - contact_(j, 1), c2 = static_cast<float>(nh_ - 1) + contact_(j, 2);
  const V3 p1 = at_index(c1), p2 = at_index(c2);
  const int ia = std::min(nh_, std::max(2, floor_of(c1) + 1)), ib = std::min(ni_ - 1, std::max(nh_, floor_of(c2)));
  const shared::View1<float>& w = w_.w;
  w(ia) = distance(at(ia), p1);
  for (int k = ia + 1; k <= ib; ++k) w(k) = w(k - 1) + distance(at(k), at(k - 1));
  const float l = w(ib) + distance(p2, at(ib));
  for (int k = ia; k <= ib; ++k)
    w(k) = l > t_.rconst.xlboat * 1e-6f ? w(k) / l : (k < nh_ ? 0.0f : (k == nh_ ? 0.5f : 1.0f));
}

// From the starboard contact over the trailing edge to the port contact.
void Cut::trailing_edge_arc(int j) {
  const float c1 = static_cast<float>(nh_ + 1) - contact_(j, 1), c2 = static_cast<float>(nh_ - 1) + contact_(j, 2);
  const V3 p1 = at_index(c1), p2 = at_index(c2);
  const int ic = std::min(nh_ - 1, std::max(1, floor_of(c1))), ie = std::min(ni_, std::max(nh_ + 1, floor_of(c2) + 1));
  const shared::View1<float>& w = w_.w;
  w(ie) = distance(at(ie), p2);
  for (int k = ie + 1; k <= ni_; ++k) w(k) = w(k - 1) + distance(at(k), at(k - 1));
  w(1) = w(ni_) + distance(at(1), at(ni_));
  for (int k = 2; k <= ic; ++k) w(k) = w(k - 1) + distance(at(k), at(k - 1));
  const float l = w(ic) + distance(p1, at(ic));
  const bool arc = l > t_.rconst.xlboat * 1e-6f;
  for (int k = ie; k <= ni_; ++k) w(k) = arc ? 1.0f - w(k) / l : 1.0f;
  for (int k = 1; k <= ic; ++k) w(k) = arc ? 1.0f - w(k) / l : 0.0f;
}

// The lines to cut: for the forward rudder lo..hi around the leading edge,
// for the rudder up to lo and from hi on, around the trailing edge.
void Cut::limits(int& lo, int& hi) const {
  const Breaks& br = t_.breaks;
  const SideRecords& seg = br.*b_.crossing;
  const Small<std::int32_t, 2>& found = br.*b_.found;
  const float nh = static_cast<float>(nh_);
  if (b_.forward) {
    const float xb = 0.5f * (fx_(iofs_, 1, 1) + fx_(iofs_, 1, 2)), xl = db_.x(nh_, 1);
    const bool ahead = xl < xb;
    lo = found(1) != 0 ? std::min(nh_, std::max(1, floor_of(nh + 1.0f - seg(1, 7)) + 1)) : (ahead ? 1 : ni_ + 1);
    hi = found(2) != 0 ? std::min(ni_, std::max(nh_, below(nh - 1.0f + seg(2, 7)))) : (ahead ? ni_ : 0);
  } else {
    const float xs = 0.5f * (fx_(1, 1, 1) + fx_(1, 1, 2)), xt = 0.5f * (db_.x(1, 1) + db_.x(ni_, 1));
    const bool behind = xt > xs;
    lo = found(1) != 0 ? std::min(nh_, std::max(1, below(nh + 1.0f - seg(1, 7)))) : (behind ? ni_ : 0);
    hi = found(2) != 0 ? std::min(ni_, std::max(nh_, floor_of(nh - 1.0f + seg(2, 7)) + 1)) : (behind ? 1 : ni_ + 1);
  }
}

// The free-surface edge line for line i: the mean of the port and
// starboard edge points, blended by the line's weight where both lie on
// the rudder.
void Cut::surface_line(int i) {
  const float wi = w_.w(i);
  for (int j = 1; j <= ns_; ++j) {
    const int e = edge_;
    if (on(j)) {
      w_.fx(j) = (1.0f - wi) * fx_(e, j, 1) + wi * fx_(e, j, 2);
      w_.fy(j) = (1.0f - wi) * fy_(e, j, 1) + wi * fy_(e, j, 2);
      w_.fz(j) = (1.0f - wi) * fz_(e, j, 1) + wi * fz_(e, j, 2);
    } else {
      w_.fx(j) = 0.5f * (fx_(e, j, 1) + fx_(e, j, 2));
      w_.fy(j) = 0.5f * (fy_(e, j, 1) + fy_(e, j, 2));
      w_.fz(j) = 0.5f * (fz_(e, j, 1) + fz_(e, j, 2));
    }
    w_.fj(j) = static_cast<float>(j);
  }
}

// Line i cut where it meets the surface line in side view and re-spaced
// from there to the tip. The line's points stand at places 2 .. nj + 1 of
// the workspace, place 1 taking a point ahead of the root.
void Cut::cut_line(int i) {
  const int n = nj_;
  for (int k = 1; k <= n; ++k) {
    w_.lx(k + 1) = db_.x(i, k);
    w_.ly(k + 1) = db_.y(i, k);
    w_.lz(k + 1) = db_.z(i, k);
    w_.lj(k + 1) = static_cast<float>(k);
  }
  const shared::Polyline line{span(w_.lx, 2, n), span(w_.ly, 2, n), span(w_.lj, 2, n)};
  const shared::Polyline surface{span(w_.fx, 1, ns_), span(w_.fy, 1, ns_), span(w_.fj, 1, ns_)};
  shared::Crossing c;
  if (shared::lnln(line, surface, c, 1, 0, 1, 0) != 0) return;
  const float kc = c.wac;
  if (std::fabs(kc - 1.0f) < 1e-6f) return;
  shared::arc3(span(w_.lx, 2, n), span(w_.ly, 2, n), span(w_.lz, 2, n), span(w_.lu, 2, n));
  shared::arcn(span(w_.lu, 2, n));
  const shared::View1<float>& u = w_.lu;
  int first = 2;
  float uc = 0;
  if (kc > 1.0f) {
    // A crossing at the tip reads the last interval.
    const int k0 = std::clamp(floor_of(kc), 1, n - 1);
    uc = u(k0 + 1) + (kc - static_cast<float>(k0)) * (u(k0 + 2) - u(k0 + 1));
  } else {
    const float f = kc - 1.0f;
    w_.lx(1) = w_.lx(2) + f * (w_.lx(3) - w_.lx(2));
    w_.ly(1) = w_.ly(2) + f * (w_.ly(3) - w_.ly(2));
    w_.lz(1) = w_.lz(2) + f * (w_.lz(3) - w_.lz(2));
    u(1) = f * u(3);
    uc = u(1);
    first = 1;
  }
  for (int k = 1; k <= n; ++k) w_.nv(k) = uc + (1.0f - uc) * u(k + 1);
  const int m = n + 2 - first;
  shared::intrp3(span(u, first, m), span(w_.lx, first, m), span(w_.ly, first, m), span(w_.lz, first, m),
                 span(w_.nv, 1, n), span(w_.nx, 1, n), span(w_.ny, 1, n), span(w_.nz, 1, n));
  for (int k = 1; k <= n; ++k) {
    db_.x(i, k) = w_.nx(k);
    db_.y(i, k) = w_.ny(k);
    db_.z(i, k) = w_.nz(k);
  }
}

void Cut::run() {
  for (int i = 1; i <= ni_; ++i) w_.w(i) = i < nh_ ? 0.0f : (i == nh_ ? 0.5f : 1.0f);
  if (ns_ >= 2) {
    const int next = b_.forward ? 1 : -1;
    if (const int j = contact_end(next); j > 0) leading_edge_arc(j);
    if (const int j = contact_end(-next); j > 0) trailing_edge_arc(j);
  }
  int lo = 0, hi = 0;
  limits(lo, hi);
  for (int i = 1; i <= ni_; ++i) {
    surface_line(i);
    if (cuts(i, lo, hi)) cut_line(i);
  }
}

}  // namespace

void fwet(State& t, const WetWork& w) {
  if (t.logics.lsurf && t.logics.lfrud) Cut(t, kForward, w).run();
}

void rwet(State& t, const WetWork& w) {
  if (t.logics.lsurf && t.logics.lrudr) Cut(t, kAft, w).run();
}

}  // namespace tornev::cutting
