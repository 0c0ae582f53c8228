// The walk along a foil's root from its leading edge to its trailing edge
// over the boundary zones, one edge group of card 29 per boundary edge and
// one row per edge on standard output. The port and starboard walks of a
// two-sided run and the image walk of a one-sided run differ only in the
// side's data (zones.hpp) and in the records they write.
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "solver_files/solver_input/zones.hpp"
#include "shared/messages.hpp"
#include "shared/records.hpp"
#include "solver_files/solver_input/writer.hpp"

namespace tornev::foil_roots {

namespace {

// No weight is written or printed as -0: the product of no share and a
// negative weight is a zero of either sign.
float unsigned_zero(float v) { return v == 0.0f ? 0.0f : v; }

using solver_input::F;
using solver_input::I;
using solver_input::Writer;

// Used for values in failure messages; a value that needs more than 31 characters is cut to fit
// the buffer, never written past it.
std::string number(float v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.6f", static_cast<double>(v));
  return b;
}

// The panels of the foil network that take part in one edge, and their
// accumulated weights: column I = 1 .. 2 (io - 1) of the wrapped network
// (in a one-sided run, the image's columns io - 1 .. 1 and then the
// starboard face's 1 .. io - 1), rows 1 and 2 (the stencil reaches no
// further).
struct EdgePanels {
  // Marks a panel as touched apart from its weight, so a panel whose shares cancel to zero still
  // gets its record.
  shared::Array<std::int32_t, 2> flag;
  shared::Array<float, 2> wgt;

  // With io = 5 this gives 8 columns by 2 rows. One allocation serves the whole walk, and edge()
  // clears it before each edge.
  bool allocate(int io) { return flag.allocate(2 * (io - 1), 2) && wgt.allocate(2 * (io - 1), 2); }
  void clear() {
    flag.fill(0);
    wgt.fill(0.0f);
  }
};

// One walk of one side. It keeps references to the caller's data and never resets te_found_, so an
// object serves a single run() while those arguments are alive.
class Walk {
 public:
  Walk(Writer& w, shared::Printer& out, const RootCall& c, const Side& side, bool two_sided)
      : w_(w), out_(out), c_(c), side_(side), two_(two_sided), f_(*c.foil), b_(*c.boundary), zv_(*c.zones) {}

  Step run();

 private:
  // Edge e joins boundary points e and e + 1 of zone z. offle is the fraction of the edge ahead of
  // the foil's leading edge and offte the fraction behind its trailing edge; both stay 0 on an
  // edge that holds neither end.
  struct Edge {
    int z, e;
    bool le, te;
    float offle, offte;
  };

  // Leaves the message with the writer and returns the failed step, so a caller can report and
  // leave in one statement.
  Step fail(const std::string& what) {
    w_.fail(what);
    return Step::failed;
  }
  bool entered(int z) const;
  bool present(int z) const { return kZones(z).grid == ZoneGrid::surface ? b_.lsurf : b_.lhull; }
  int points(int z) const { return size(kZones(z).points, b_); }
  Step zone(int z, bool first_zone);
  Step edge(const Edge& e);

  // The grid point of index m along zone z's line.
  void grid_point(int z, int m, int& i, int& j) const {
    const Zone& zn = kZones(z);
    const int line = size(zn.line, b_);
    i = zn.along_i ? m : line;
    j = zn.along_i ? line : m;
  }
  // Averages x over the two sides of the grid, so both walks measure their overlap with the chord
  // from the same positions.
  float xbar(int z, int m) const {
    int i, j;
    grid_point(z, m, i, j);
    const auto& x = kZones(z).grid == ZoneGrid::surface ? b_.xfs : b_.xhl;
    return 0.5f * (x(i, j, 1) + x(i, j, 2));
  }
  // The lower corner of the boundary panel of edge e.
  void panel(int z, int e, int& i, int& j) const {
    const Zone& zn = kZones(z);
    const int fixed = size(zn.line, b_) + zn.panel_add;
    i = zn.along_i ? e : fixed;
    j = zn.along_i ? fixed : e;
  }
  float panel_size(int z, int e, int side) const;
  // The root position (polyline point) of a station of this side's face.
  float point(float station) const { return static_cast<float>(f_.io + side_.offset) + static_cast<float>(side_.sign) * station; }
  // Inverse of point() for whole stations. It relies on the side's sign being +1 or -1, so that
  // multiplying by it twice cancels.
  int station_of(int p) const { return side_.sign * (p - (f_.io + side_.offset)); }
  float edge_position(int z, int e, int station) const;
  Step list_value(int z, int m, float& v);

  void record_edge(std::string_view routine, const char* names[4], int n, int i, int j, int side);
  void record_foil(int n, int i, int j, float weight);
  void record_wake(int nw, float weight);

  Writer& w_;
  shared::Printer& out_;
  const RootCall& c_;
  const Side& side_;
  const bool two_;
  const FoilGrid& f_;
  const Boundary& b_;
  const ZoneValues& zv_;
  float xleroot_ = 0, xteroot_ = 0, chord_ = 0, pi_ = 0;
  // Set by edge() on the trailing edge's edge and read by run() after each zone to end the walk.
  bool te_found_ = false;
  EdgePanels panels_;
};

// The leading edge needs an edge downstream of it in the zone. A descending zone runs towards
// point 1, so index 1 leaves none; an ascending one leaves none at its last point. Index 0 means
// that the leading edge is not in this zone.
bool Walk::entered(int z) const {
  const int le = zv_.ijle(z);
  return kZones(z).descending ? le > 1 : le > 0 && le != points(z);
}

float Walk::panel_size(int z, int e, int side) const {
  const bool fs = kZones(z).grid == ZoneGrid::surface;
  const auto& x = fs ? b_.xfs : b_.xhl;
  const auto& y = fs ? b_.yfs : b_.yhl;
  const auto& zz = fs ? b_.zfs : b_.zhl;
  int i0, j0;
  panel(z, e, i0, j0);
  // The corners in order round the panel, with the first repeated so that four differences close
  // the loop.
  const int ci[5] = {i0, i0 + 1, i0 + 1, i0, i0}, cj[5] = {j0, j0, j0 + 1, j0 + 1, j0};
  float sum = 0.0f;
  for (int k = 0; k < 4; ++k) {
    const float dx = x(ci[k + 1], cj[k + 1], side) - x(ci[k], cj[k], side);
    const float dy = y(ci[k + 1], cj[k + 1], side) - y(ci[k], cj[k], side);
    const float dz = zz(ci[k + 1], cj[k + 1], side) - zz(ci[k], cj[k], side);
    sum += std::sqrt(dx * dx + dy * dy + dz * dz);
  }
  // The size is the mean length of the four sides: a flat panel of 2 by 1 gives 0.25 * 6 = 1.5.
  return 0.25f * sum;
}

// Fraction of edge e, from its upstream end, at which a root station projects onto the zone's
// line. For e = 4 and a projection of 4.25 it is 0.25 in an ascending zone and 5 - 4.25 = 0.75 in
// a descending one.
float Walk::edge_position(int z, int e, int station) const {
  const Zone& zn = kZones(z);
  const SideLists& l = c_.lists;
  const float p = zn.projection == Projection::vprjfs   ? l.vprjfs(station)
                  : zn.projection == Projection::vprjhl ? l.vprjhl(station)
                                                        : l.uprjhl(station);
  return zn.descending ? static_cast<float>(e + 1) - p : p - static_cast<float>(e);
}

// The root station of boundary point m of zone z; a list that the foil
// does not have, or a value that is no station of its root, fails the case.
Step Walk::list_value(int z, int m, float& v) {
  const shared::View1<const float>& sg = c_.lists.sg(z);
  const std::string where = "the " + std::string(c_.word) + " boundary-point list of " + std::string(kZones(z).word) +
                            " at point " + std::to_string(m);
  if (m < 1 || m > sg.extent(1)) return fail(where + " does not exist");
  v = sg(m);
  // Written as a negated range test so that a NaN, which fails every comparison, is refused too.
  if (!(v >= 1.0f && v <= static_cast<float>(f_.io)))
    return fail(where + " holds " + number(v) + ", not a root station from 1 to " + std::to_string(f_.io));
  return Step::done;
}

// The first zone whose entry condition holds, then zone after zone until
// the trailing edge's edge has been written.
Step Walk::run() {
  int first = 0;
  for (int z = 1; z <= 5 && first == 0; ++z)
    if (entered(z)) first = z;
  // A foil whose leading edge enters no zone has nothing to tie: the walk succeeds without a
  // record or a printed row.
  if (first == 0) return Step::done;

  // The root point at station i, taken midway between the two faces; stations 1 and io give the
  // leading and trailing edges.
  const auto mean = [](const shared::ConstGrid& a, const shared::ConstGrid& b, int i) {
    return std::array<float, 3>{0.5f * (a.x(i, 1) + b.x(i, 1)), 0.5f * (a.y(i, 1) + b.y(i, 1)),
                                0.5f * (a.z(i, 1) + b.z(i, 1))};
  };
  const auto le = mean(f_.face1, f_.face2, 1), te = mean(f_.face1, f_.face2, f_.io);
  xleroot_ = le[0], xteroot_ = te[0];
  const float dx = le[0] - te[0], dy = le[1] - te[1], dz = le[2] - te[2];
  chord_ = std::sqrt(dx * dx + dy * dy + dz * dz);
  pi_ = std::acos(-1.0f);
  // The chordwise overlap is measured between these two x values, so they must differ.
  if (xteroot_ == xleroot_)
    return fail("the " + std::string(c_.word) + " root has its leading and trailing edges at one x, " +
                number(xleroot_));
  if (!panels_.allocate(f_.io))
    shared::stop_with_line(out_, " error in " + std::string(side_.routine) + ": cannot allocate the foil panels");

  // Only the first zone starts at the leading edge; later ones start at their upstream end. Zone 5
  // is tested first in the stop condition, so no zone 6 is ever asked for.
  for (int z = first;; ++z) {
    if (zone(z, z == first) == Step::failed) return Step::failed;
    if (te_found_) return Step::done;
    if (z == 5 || !c_.reaches(z + 1) || !present(z + 1)) {
      out_.write("(a)", "error in " + std::string(side_.routine) + ": could not locate foil te");
      return fail("the " + std::string(c_.word) + " trailing edge lies on none of its boundary zones");
    }
  }
}

Step Walk::zone(int z, bool first_zone) {
  const Zone& zn = kZones(z);
  const int n = points(z), le = zv_.ijle(z), te = zv_.ijte(z);
  out_.write("(a)", "   " + std::string(zn.word) + "    xlamle    xlamte     wtsum     total");
  int first, last;
  // The range of edges, in walking order. Ascending with 10 points, le = 3 and te = 0 walks edges
  // 3 to 9; descending with 10 points, le = 8 and te = 3 walks edges 7 down to 3. A te of 0 means
  // that the foil runs on past this zone.
  if (zn.descending) {
    first = first_zone ? le - 1 : n - 1;
    last = te > 1 ? te : 1;
  } else {
    first = first_zone ? le : 1;
    last = (te >= 1 ? te : n) - 1;
  }
  // An end's edge must lie on the zone's line; then so does every edge
  // walked.
  const int le_edge = zn.descending ? le - 1 : le, te_edge = zn.descending ? te : te - 1;
  const auto off_line = [&](const char* end, int index) {
    return fail("the " + std::string(c_.word) + " " + end + " edge's index " + std::to_string(index) + " on " +
                std::string(zn.word) + " leaves its line of " + std::to_string(n) + " points");
  };
  if (first_zone && (le_edge < 1 || le_edge > n - 1)) return off_line("leading", le);
  if (te >= 1 && (te_edge < 1 || te_edge > n - 1)) return off_line("trailing", te);
  const int step = zn.descending ? -1 : 1;
  // A zone of one point has no edge: ascending, first is 1 and last is 0. The walk then goes on to
  // the next zone.
  if ((last - first) * step < 0) return Step::done;  // no edge
  for (int e = first;; e += step) {
    Edge g{z, e, e == le_edge, e == te_edge, 0.0f, 0.0f};
    // The sign follows the direction of the zone, so both offsets count as fractions of the edge.
    // Ascending with le = 3 and rjle = 3.4, the first 0.4 of edge 3 lies ahead of the foil.
    if (g.le) g.offle = zn.descending ? static_cast<float>(le) - zv_.rjle(z) : zv_.rjle(z) - static_cast<float>(le);
    if (g.te) g.offte = zn.descending ? zv_.rjte(z) - static_cast<float>(te) : static_cast<float>(te) - zv_.rjte(z);
    if (edge(g) == Step::failed) return Step::failed;
    // The test comes after the edge has been handled and before the step, so the last edge is
    // included in either direction.
    if (e == last) break;
  }
  return Step::done;
}

void Walk::record_edge(std::string_view routine, const char* names[4], int n, int i, int j, int side) {
  // The network is looked up by its plain number, but the side may be negative: a one-sided run
  // names the image of a panel by its negated side, so the range test uses the absolute value.
  const solver_input::Network* net = w_.network(n);
  if (net == nullptr || net->wake() || i < 1 || i > net->rows() || j < 1 || j > net->cols() || std::abs(side) < 1 ||
      std::abs(side) > 4)
    w_.impossible(routine, "card 29: panel " + std::to_string(i) + ", " + std::to_string(j) + " side " +
                               std::to_string(side) + " does not lie in body network " + std::to_string(n));
  w_.record("29", {I(names[0], n), I(names[1], i), I(names[2], j), I(names[3], side)});
}

void Walk::record_foil(int n, int i, int j, float weight) {
  // A negative n names the image of the foil network in a one-sided run; the lookup and the range
  // test use its absolute value, while the record keeps the sign.
  const solver_input::Network* net = w_.network(std::abs(n));
  if (net == nullptr || net->wake() || i < 1 || i > net->rows() || j < 1 || j > net->cols())
    w_.impossible(side_.routine, "card 29: foil panel " + std::to_string(i) + ", " + std::to_string(j) +
                                     " does not lie in body network " + std::to_string(std::abs(n)));
  w_.record("29", {I("nabc", n), I("iabc", i), I("jabc", j), F("rabc", unsigned_zero(weight), 10, 6)});
}

void Walk::record_wake(int nw, float weight) {
  const solver_input::Network* net = w_.network(std::abs(nw));
  if (net == nullptr || !net->wake() || net->cols() < 1)
    w_.impossible(side_.routine, "card 29: column 1 does not lie in wake network " + std::to_string(std::abs(nw)));
  // The foil is tied to its wakes at the root, hence the fixed column 1. The sign of nw goes into
  // the record unchanged.
  w_.record("29", {I("nwbc", nw), I("jwbc", 1), F("rwbc", weight, 10, 5)});
}

Step Walk::edge(const Edge& g) {
  const Zone& zn = kZones(g.z);
  const int io = f_.io;
  if (g.te) te_found_ = true;

  // 1. The root positions of the edge's ends.
  const int near = zn.descending ? g.e + 1 : g.e, far = zn.descending ? g.e : g.e + 1;
  // On the leading edge's edge the near point lies off the foil, so the list is not read there and
  // station 1 stands in for it; likewise station io at the far end of the trailing edge's edge.
  float sn = 1.0f, sf = static_cast<float>(io);
  if (!g.le && list_value(g.z, near, sn) == Step::failed) return Step::failed;
  if (!g.te && list_value(g.z, far, sf) == Step::failed) return Step::failed;
  const float pn = point(sn), pf = point(sf);

  // 2 - 4. Jump weight, chordwise overlap and mean load.
  const float jw = wjump(c_.jump, c_.frac, chord_, c_.jump == 2 ? panel_size(g.z, g.e, 1) : 0.0f,
                         c_.jump == 2 ? panel_size(g.z, g.e, 2) : 0.0f);
  const Overlap o = overlap(xbar(g.z, near), xbar(g.z, far), xleroot_, xteroot_);
  const float fm = fmean(o.xfrle, o.xfrte, pi_);

  // 5. The foil panels: the root stencil integrated along the edge over
  // the root segments it spans.
  panels_.clear();
  const RootStencil& st = *c_.stencil;
  // Segment k joins polyline points k and k + 1, and a face has io - 1 of them: for io = 5,
  // segments 1 to 4 or 5 to 8. Clamping puts a position on the face's last point at the end of its
  // last segment instead of in a segment beyond it.
  const int lo = side_.lo_is_io ? io : 1, hi = lo + io - 2;
  const auto clamp = [&](float p) {
    const int k = static_cast<int>(p);
    return k < lo ? lo : (k > hi ? hi : k);
  };
  const int ka = clamp(pn), kb = clamp(pf), step = side_.sign;
  const float t_exit = 1.0f - side_.t_entry;
  const int entry_add = side_.t_entry == 1.0f ? 1 : 0, exit_add = 1 - entry_add;
  // Walks the segments from the edge's upstream to its downstream position. With sign +1 and
  // t_entry 0, positions 2.5 to 4.25 give segment 2 from 0.5 to 1, segment 3 whole and segment 4
  // from 0 to 0.25.
  for (int k = ka; (kb - k) * step >= 0; k += step) {
    const bool first = k == ka, last = k == kb;
    const float ta = first ? pn - static_cast<float>(k) : side_.t_entry;
    const float tb = last ? pf - static_cast<float>(k) : t_exit;
    // Inner segment ends are projected onto the edge; the outer two are the limits of the foil on
    // it, so the parts ahead of the leading edge and behind the trailing edge get no share.
    const float ea = first ? g.offle : edge_position(g.z, g.e, station_of(k + entry_add));
    const float eb = last ? 1.0f - g.offte : edge_position(g.z, g.e, station_of(k + exit_add));
    const SegmentPiece piece = segment_piece(ta, tb, ea, eb);
    // Each piece is shared between the segment's two end points, and each point passes its share
    // to the panels of its root stencil.
    for (int p = k; p <= k + 1; ++p) {
      const float a = p == k ? piece.a0 : piece.a1;
      for (int m = 1; m <= st.npanrt(p); ++m) {
        const int ip = st.ipanrt(m, p);
        // In a one-sided run the image's columns come first, reversed. For io = 5, image panel 1
        // goes to column 4 and real panel 1 to column 5; the record loop below undoes this
        // mapping.
        const int col = two_ ? ip : (st.netprt(m, p) < 0 ? io - ip : io - 1 + ip);
        const int row = st.jpanrt(m, p);
        panels_.flag(col, row) = 1;
        panels_.wgt(col, row) += a * st.wpanrt(m, p) * piece.s;
      }
    }
  }

  // 6. The records.
  const Boundary& b = b_;
  int i0, j0;
  panel(g.z, g.e, i0, j0);
  const bool fs = zn.grid == ZoneGrid::surface;
  const int imax = fs ? b.iofs : b.iohl;
  const int nstar = fs ? b.nfsstar : b.nhlstar, nport = fs ? b.nfsport : b.nhlport;
  // Mirroring swaps sides 2 and 4 (6 - 2 = 4) and leaves side 3 as it is. The row mirrors to imax
  // - i0, so with imax = 9 row 1 becomes row 8.
  const int port_side = zn.star_side == 3 ? 3 : 6 - zn.star_side;
  struct PanelSide {
    int n, i, j, side;
  };
  const PanelSide star{nstar, i0, j0, zn.star_side}, port{nport, imax - i0, j0, port_side};
  const PanelSide own = !two_ || !side_.port ? star : port;
  // The neighbour is the panel across the centreline: the other side's panel in a two-sided run,
  // or the panel's own image, marked by a negative side, in a one-sided run.
  const PanelSide other = !two_ ? PanelSide{star.n, star.i, star.j, -star.side} : (side_.port ? star : port);
  static const char* kEdge[4] = {"nnbc", "ipbc", "jpbc", "nsbc"};
  static const char* kNabor[4] = {"nnab", "inab", "jnab", "nsnb"};
  record_edge(side_.routine, kEdge, own.n, own.i, own.j, own.side);
  // An edge lying wholly along the root with no jump weight needs no neighbour and gets a record
  // of zeros, so that the record is there in both cases.
  const bool tied = g.le || g.te || jw > 0.0f;
  if (tied)
    record_edge(side_.routine, kNabor, other.n, other.i, other.j, other.side);
  else
    w_.record("29", {I("nnab", 0), I("inab", 0), I("jnab", 0), I("nsnb", 0)});

  float sum = 0.0f;
  for (int row = 1; row <= 2; ++row)
    for (int col = 1; col <= 2 * (io - 1); ++col) {
      if (panels_.flag(col, row) == 0) continue;
      const float v = (1.0f - jw) * panels_.wgt(col, row);
      if (two_)
        record_foil(f_.netfoil, col, row, v);
      else if (col <= io - 1)
        record_foil(-f_.netfoil, io - col, row, v);
      else
        record_foil(f_.netfoil, col - io + 1, row, v);
      // Adds the weight before the factor 1 - jw, which is applied once to the total for the
      // printed row.
      sum += panels_.wgt(col, row);
    }
  const Ties& t = c_.ties;
  if (two_) {
    const int up[2][2] = {{t.nfup1, t.iofup1}, {t.nfup2, t.iofup2}};
    for (const auto& u : up) {
      if (u[0] == 0) continue;
      const int first_col = side_.upstream_root_first ? 1 : u[1], second_col = side_.upstream_root_first ? u[1] : 1;
      // Each upstream foil enters as a pair of opposite weights on its two root columns: jw = 0.25
      // gives 0.75 and -0.75. The pair cancels, so it is left out of sum.
      record_foil(u[0], first_col, 1, 1.0f - jw);
      record_foil(u[0], second_col, 1, jw - 1.0f);
    }
  }
  // A record of zeros closes the foil list; the one after the wake records closes theirs, even
  // when that list is empty.
  w_.record("29", {I("nabc", 0), I("iabc", 0), I("jabc", 0), F("rabc", 0.0f, 10, 6)});

  // Both stay 0 in a one-sided run, which writes no wake ties.
  float le_weight = 0.0f, te_weight = 0.0f;
  if (two_) {
    if (g.le || jw > 0.0f) {
      // Worked out even when there is no such wake network to record, because the printed row uses
      // it.
      le_weight = wtle(jw, fm, o, g.offle, g.offte);
      if (t.nwkinl != 0) record_wake(side_.sign * t.nwkinl, le_weight);
    }
    if (g.te || jw > 0.0f) {
      te_weight = wtte(jw, fm, o, g.offle, g.offte);
      if (t.nwkfoil != 0) record_wake(side_.sign * t.nwkfoil, te_weight);
    }
    if (tied) {
      if (t.nwkup1 != 0) record_wake(side_.sign * t.nwkup1, 1.0f);
      if (t.nwkup2 != 0) record_wake(side_.sign * t.nwkup2, 1.0f);
    }
  }
  w_.record("29", {I("nwbc", 0), I("jwbc", 0), F("rwbc", 0.0f, 10, 5)});
  // A failure noted while the records were written ends the walk here, before the row is printed.
  if (w_.failed()) return Step::failed;

  // 7. The row.
  const float wtfoil = (1.0f - jw) * sum;
  const int printed = zn.along_i ? own.i : own.j;
  // The wake weights are scaled by what the foil leaves over. With jw = 0.25 and sum = 1 the foil
  // takes 0.75 and the wakes share 0.25, so the total is 1 when le_weight and te_weight add up to
  // 1.
  out_.write("(i10,4f10.5)", printed, unsigned_zero((1.0f - wtfoil) * le_weight),
             unsigned_zero((1.0f - wtfoil) * te_weight), wtfoil,
             wtfoil + (1.0f - wtfoil) * te_weight + (1.0f - wtfoil) * le_weight);
  return Step::done;
}

}  // namespace

Step tofoilport(Writer& w, shared::Printer& out, const RootCall& c) { return Walk(w, out, c, kPort, true).run(); }

// The starboard side also serves the one-sided run, where its walk takes in the image; the port
// walk exists only in a two-sided run.
Step tofoilstar(Writer& w, shared::Printer& out, const RootCall& c, bool two_sided) {
  return Walk(w, out, c, kStar, two_sided).run();
}

}  // namespace tornev::foil_roots
