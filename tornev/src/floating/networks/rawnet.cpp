// Reading the database networks of the deck, once per run after the layout:
// the hull first, extended above its freeboard, then keel, bulb, rudder,
// forward rudder and wing; then the bulb junctions, the closing of the
// degenerate edges and the hull search database.
#include "floating/networks/databases.hpp"
#include "floating/networks/network_file.hpp"
#include "floating/networks/networks.hpp"
#include "phases.hpp"
#include "shared/messages.hpp"
#include "work/scratch.hpp"

namespace tornev {

namespace {

namespace p = ptr;

// The hull: read, its freeboard line checked, extended by jfrext lines at
// each end of the girth. Leaves the hull's bounds.
void read_hull(State& t, int& idim, int& jdim) {
  auto& s = t.isizes;
  idim = s.iihl;
  jdim = 2 * s.jihl - 1;
  const std::string path = network_path(t, kHull);
  const NetworkCounts n = netinp(t, path, t.charvs.netnam(kHull), grid_at(t, p::mxihdb, p::myihdb, p::mzihdb, idim, jdim, 0, 0));
  s.iihl = n.imax;
  s.jihl = n.jmax;
  t.logics.tran = true;
  t.logics.dryt = true;

  // The freeboard j-line, columns 11 to 15 of record 1: blank, 0 or
  // anything that does not read as a number stands for 1.
  std::int32_t jfrbrd = 0;
  shared::RecordReader r = first_record(t, path);
  try {
    r.read("(10x,i5)", jfrbrd);
  } catch (const shared::InputError&) {
    jfrbrd = 0;
  }
  if (jfrbrd == 0) jfrbrd = 1;
  s.jfrbrd = jfrbrd;
  const std::int32_t limit = (s.jihl + 1) / 2 - 1;
  if (s.jfrbrd < 0 || s.jfrbrd > limit) {
    t.out.write("(a,i5,a,i5)", " error ... in j-line value denoting hull freeboard");
    shared::stop_with(t.out, "(a,i5,a,i5)", " jfrbrd = ", s.jfrbrd, " must be >=0 and <= (jihl+1)/2-1 = ", limit);
  }
  s.jfrbrd = s.jfrbrd + s.jfrext;
  s.jihl = s.jihl + 2 * s.jfrext;

  Scratch sc(t);
  auto heights = sc.reals(s.jfrext + 1);
  if (!sc.fits()) {
    t.out.write("(a,/,a)", " message from rawnet:", " not enough memory to extend hull freeboard");
    throw shared::Stop{shared::kStopMemory};
  }
  jdim = s.jihl;
  hextnd(t, grid_at(t, p::mxihdb, p::myihdb, p::mzihdb, idim, jdim, s.iihl, s.jihl), s.jfrext, heights);
  t.out.line();
  t.out.write("(a,i5)", "iihl=", s.iihl);
  t.out.write("(a,i5)", "jihl=", s.jihl);
  t.out.write("(a,i5)", "jfrbrd=", s.jfrbrd);
  t.out.write("(a)", "tran=.true.");
  t.out.write("(a)", "dryt=.true.");
}

// The least counts of an appendage's file and what they hold: a foil's
// sections wrap both faces about the leading edge at the middle point (an
// odd count of 3 or more), and its viscous strips cut it between two
// sections at least (the wing: on each of its two wings).
struct LeastCounts {
  int least_i, least_j;
  bool odd_i, odd_j, even_j;
  const char* rule;
};

constexpr LeastCounts kFoilCounts{
    3, 2, true, false, false,
    "an odd imax of 3 or more (both faces about the leading edge) and a jmax of 2 or more (its root and tip) are "
    "needed"};
constexpr LeastCounts kBulbCounts{
    2, 3, false, true, false,
    "an imax of 2 or more (nose to tail) and an odd jmax of 3 or more (both halves of its girth) are needed"};
constexpr LeastCounts kWingCounts{
    3, 4, true, false, true,
    "an odd imax of 3 or more (both faces about the leading edge) and an even jmax of 4 or more (two wings of a "
    "root and a tip each) are needed"};

// A file whose counts cannot hold the component's faces and strips, which
// the paneling, the junctions and the viscous strips would read past.
void require_counts(State& t, const Appendage& a, const LeastCounts& c, const std::string& path, NetworkCounts n) {
  const bool ok = n.imax >= c.least_i && n.jmax >= c.least_j && (!c.odd_i || n.imax % 2 == 1) &&
                  (!c.odd_j || n.jmax % 2 == 1) && (!c.even_j || n.jmax % 2 == 0);
  if (!ok)
    shared::stop_with(t.out, "(3a,2i5,4a)", " error ... database network file ", path, ": imax,jmax=", n.imax, n.jmax,
                      " are too few for a ", std::string(a.component), ": ", std::string(c.rule));
}

// An appendage whose count in the direction it wraps was halved by the
// layout: the full count as the bound of that direction, then the file's
// counts.
shared::Grid read_appendage(State& t, const Appendage& a, const LeastCounts& c) {
  auto& s = t.isizes;
  std::int32_t& wrap = a.wraps_in_i ? s.*a.ii : s.*a.ji;
  wrap = a.odd_wrap ? 2 * wrap - 1 : 2 * wrap;
  const int idim = s.*a.ii, jdim = s.*a.ji;
  const std::string path = network_path(t, a.file);
  // The counts the component needs before the counts its arrays hold: a
  // count the layout could not size (a foil's even imax) is told by the
  // component's rule and its file, not by the arrays' bounds.
  shared::RecordReader first = first_record(t, path);
  require_counts(t, a, c, path, read_counts(t, first, path));
  const Triple& d = a.db.read;
  const NetworkCounts n = netinp(t, path, t.charvs.netnam(a.file), grid_at(t, d.x, d.y, d.z, idim, jdim, 0, 0));
  s.*a.ii = n.imax;
  s.*a.ji = n.jmax;
  const std::string code(a.code);
  t.out.write("(a,i5)", "ii" + code + "=", s.*a.ii);
  t.out.write("(a,i5)", "ji" + code + "=", s.*a.ji);
  return grid_at(t, d.x, d.y, d.z, idim, jdim, n.imax, n.jmax);
}

}  // namespace

void rawnet(State& t) {
  int hull_idim = 0, hull_jdim = 0;
  if (t.logics.lhull) read_hull(t, hull_idim, hull_jdim);
  shared::Grid keel, bulb, wing;
  if (t.logics.lkeel) keel = read_appendage(t, kKeelFoil, kFoilCounts);
  if (t.logics.lbulb) bulb = read_appendage(t, kBulbBody, kBulbCounts);
  if (t.logics.lrudr) read_appendage(t, kRudrFoil, kFoilCounts);
  if (t.logics.lfrud) read_appendage(t, kFrudFoil, kFoilCounts);
  if (t.logics.lwing) wing = read_appendage(t, kWingBody, kWingCounts);
  t.out.line();
  if (t.logics.lbulb && (t.logics.lkeel || t.logics.lwing)) {
    require_junctions_on_bulb(t, bulb, keel, wing);
    bulbsp(t, bulb, keel, wing);
  }
  closer(t);
  if (t.logics.lhull) {
    const auto& s = t.isizes;
    loadh1(t, hull_search(t, hull_idim, hull_jdim, s.iihl, s.jihl));
  }
}

}  // namespace tornev
