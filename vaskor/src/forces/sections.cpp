// Section forces and moments: the pressures of a body network integrated
// column by column into force and moment coefficients about the moment
// centre, wetted and planform areas and the velocity sums behind the form
// values; the pressure distribution and the section summary of a printed
// network.
#include <algorithm>
#include <limits>

#include "forces/forces.hpp"
#include "phases.hpp"

namespace vaskor::forces {

namespace {

// Turns the panel pressures of one network into force and moment coefficients. integrate_network
// walks the panels column by column: each column's sums are zeroed, every panel adds its force,
// moment, area and velocity terms, and close_column scales the loads and adds the column to the
// network's sums. The pass number ipass selects which of the two solutions is read, or a height
// term in pass 0. The column arrays are indexed by j alone, so the next network overwrites them; a
// printed network's section summary therefore runs before integrate_network returns.
void zero_column(State& s, Poster& p, int j) {
  auto& m = s.post;
  for (R1* a : {&m.cfxc, &m.cfyc, &m.cfzc, &m.cmxc, &m.cmyc, &m.cmzc, &p.awetc, &p.aplnc, &p.gfsc,
                &p.gfxc})
    (*a)(j) = 0.0f;
}

void column_heading(State& s, int n, int j) {
  s.out.line();
  s.out.write("(a,i5,a,i5)", " pressure distribution on network", n, " column", j);
  s.out.line();
  string(s, s.netsch.name(n).view());
  s.out.line();
  s.out.write("(a,a)", "   k      xc        yc        zc        uu    ", "    vu        wu       cpu");
  s.out.line("         dub       sig");
  s.out.line();
}

// Two output lines go out per panel: position, velocity and pressure, then the doublet and source
// strengths. The pressure comes straight from the pass's own array, so the row can be printed
// before integrate_panel stores it in cpp.
void panel_rows(State& s, const Poster& p, int k) {
  const auto& q = s.pqnvel;
  const auto& g = s.sing;
  const auto& c = s.pans;
  const std::string f = digits_format(s, "(1x,i5,3f10.", ",4f10.5)");
  if (p.ipass == 1) {
    s.out.write(f, k, c.xc(k), c.yc(k), c.zc(k), q.u1u(k), q.v1u(k), q.w1u(k), s.post.cp1u(k));
    s.out.write("(1x,5x,2f10.5)", g.dub1(k), g.sig1(k));
  } else {
    s.out.write(f, k, c.xc(k), c.yc(k), c.zc(k), q.u2u(k), q.v2u(k), q.w2u(k), s.post.cp2u(k));
    s.out.write("(1x,5x,2f10.5)", g.dub2(k), g.sig2(k));
  }
}

// The upper-side velocity of the pass's solution at panel k.
Vec3 pass_velocity(const State& s, const Poster& p, int k) {
  const auto& q = s.pqnvel;
  if (p.ipass == 2) return {q.u2u(k), q.v2u(k), q.w2u(k)};
  return {q.u1u(k), q.v1u(k), q.w1u(k)};
}

// The normal n - (vn/h) * d/h of a panel whose normal velocity vn is
// carried by the flow d of magnitude h; the plain normal with a warning
// when d vanishes.
Vec3 tilted_normal(State& s, int k, Vec3 d) {
  const Vec3 a = normal(s, k);
  const float h = length(d);
  // Exact zero is tested because h divides twice below; the pressure force of a panel without flow
  // then acts along the plain normal.
  if (h == 0.0f) {
    warning(s, "poster", "panel " + std::to_string(k) + " without flow, its normal taken unturned");
    return a;
  }
  // f holds vn/h, and the next line divides d by h once more to make it a direction. With n =
  // (0,0,1), vn = 0.1 and d = (2,0,0), f is 0.05 and the result is (-0.05,0,1). It is not rescaled
  // to unit length. Its product with d is n.d - vn, so it stands square to the flow wherever n.d
  // equals vn.
  const float f = s.bc.vnrm(k) / h;
  return {a.x - f * d.x / h, a.y - f * d.y / h, a.z - f * d.z / h};
}

// The normal with which the pressure force of panel k of network n is formed.
Vec3 force_normal(State& s, const Poster& p, int n, int k) {
  const int type = s.bc.ntype(n);
  if (type == 1) {
    // Pass 2 tilts by the velocity of the first solution, not by its own, so u1u, v1u and w1u must
    // still hold that solution here.
    if (p.ipass == 2) return tilted_normal(s, k, {s.pqnvel.u1u(k), s.pqnvel.v1u(k), s.pqnvel.w1u(k)});
    return {s.pans.ennxsm(k), s.pans.ennysm(k), s.pans.ennzsm(k)};
  }
  if (type == 2) {
    const auto& t = s.transp;
    // A nonzero ivnrm means the correction is already held as a vector and is added as it is;
    // otherwise the normal is tilted by the panel's own onset flow.
    if (t.ivnrm(k) != 0) return normal(s, k) + Vec3{t.enn2x(k), t.enn2y(k), t.enn2z(k)};
    return tilted_normal(s, k, {t.uinfk(k), t.vinfk(k), t.winfk(k)});
  }
  return normal(s, k);
}

// Adds one panel to the sums of column j. With a = 2, cp = 0.5 and normal (0,0,1) the force is
// (0,0,-1); at an arm of (3,0,0) from the moment centre it adds 3 to cmyc.
void integrate_panel(State& s, Poster& p, int n, int j, int k) {
  auto& m = s.post;
  const float a = s.transm.atrnsm(k) + s.pans.area(k);
  float cp = 0.0f;
  // Pass 0 integrates height over boat length in place of a solved pressure, and leaves cpp as it
  // was.
  if (p.ipass == 0) {
    cp = s.pans.yc(k) / s.case_.xlboat;
  } else {
    cp = p.ipass == 1 ? m.cp1u(k) : m.cp2u(k);
    m.cpp(k) = cp;
  }
  // Positive pressure pushes against the normal. Subtracting from zero, not negating, keeps a zero
  // product from becoming -0.
  const float df = 0.0f - a * cp;
  p.awetc(j) += a;
  // The absolute value keeps panels facing opposite ways from cancelling, so both faces of a
  // closed body count.
  p.aplnc(j) += a * std::fabs(s.pans.ant(k, 3, 3));
  const Vec3 e = force_normal(s, p, n, k);
  // The normal actually used is kept per panel; spanload_geometry reads it back for closed
  // sections.
  m.enxp(k) = e.x;
  m.enyp(k) = e.y;
  m.enzp(k) = e.z;
  const Vec3 f{df * e.x, df * e.y, df * e.z};
  m.cfxc(j) += f.x;
  m.cfyc(j) += f.y;
  m.cfzc(j) += f.z;
  const Vec3 r{s.pans.xc(k) - s.case_.xcg, s.pans.yc(k) - s.case_.ycg, s.pans.zc(k) - s.case_.zcg};
  m.cmxc(j) += r.y * f.z - r.z * f.y;
  m.cmyc(j) += r.z * f.x - r.x * f.z;
  m.cmzc(j) += r.x * f.y - r.y * f.x;
  if (p.ipass != 0 && s.bc.ntype(n) != 1) {
    const Vec3 v = pass_velocity(s, p, k);
    p.gfsc(j) += a * std::pow(length(v), 3.8f);
    // A negative base with a fractional exponent gives NaN, which would spoil the whole column
    // sum, so panels with reversed flow add nothing here.
    if (v.x > 0.0f) p.gfxc(j) += a * std::pow(v.x, 3.8f);
  }
}

// Must run once per column, after its last panel: a second call would divide by sref again and add
// the column to the network twice.
void close_column(State& s, Poster& p, int n, int j) {
  auto& m = s.post;
  const float sref = s.case_.sref;
  // Areas and velocity sums stay undivided, since form_value takes them together with the wetted
  // area. Moments still carry a length after this; the configuration totals are divided by bref
  // and cref later.
  for (R1* a : {&m.cfxc, &m.cfyc, &m.cfzc, &m.cmxc, &m.cmyc, &m.cmzc}) (*a)(j) = (*a)(j) / sref;
  m.cfxn(n) += m.cfxc(j);
  m.cfyn(n) += m.cfyc(j);
  m.cfzn(n) += m.cfzc(j);
  m.cmxn(n) += m.cmxc(j);
  m.cmyn(n) += m.cmyc(j);
  m.cmzn(n) += m.cmzc(j);
  p.awetn(n) += p.awetc(j);
  p.aplnn(n) += p.aplnc(j);
  p.gfsn(n) += p.gfsc(j);
  p.gfxn(n) += p.gfxc(j);
}

// The coupled doublet of panel k: its coplanar-wake couplings summed.
float coupled_doublet(const State& s, const R1& mu, int k) {
  const auto& d = s.pdub;
  float sum = 0.0f;
  // A panel without couplings, npd(k) = 0, yields zero.
  for (int m = 1; m <= d.npd(k); ++m) sum += d.wpd(m, k) * mu(d.kpd(m, k));
  return sum;
}

void section_heading(State& s, int n) {
  s.out.line();
  s.out.write("(a,i5)", " section summary for network", n);
  s.out.line();
  string(s, s.netsch.name(n).view());
  s.out.line();
  s.out.write("(2a)", "       j           awet         apln    ", "     gffs         gffx");
  s.out.write("(2a)", "      2y/b         xave         yave    ", "     zave         chrd         circ");
  s.out.write("(2a)", "      cfx          cfy          cfz     ", "     cmx          cmy          cmz");
  s.out.write("(2a)", "      cfxw         cfyw         cfzw    ", "     cmxw         cmyw         cmzw");
  s.out.line();
}

// The points halfway between grid lines j and j+1: their coordinate sums
// and the largest coordinate range.
struct SectionPoints {
  Vec3 sum;
  float chord = 0.0f;
};

SectionPoints section_points(const State& s, int n, int j) {
  const int nrow = s.nets.nrow(n);
  const int k0 = panel(s, n, 1, j);
  Vec3 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
          std::numeric_limits<float>::max()};
  // Starting from reversed extremes makes the first point set both bounds.
  Vec3 hi{-lo.x, -lo.y, -lo.z};
  SectionPoints sp;
  const auto take = [&](Vec3 q) {
    sp.sum = sp.sum + q;
    lo = {std::min(lo.x, q.x), std::min(lo.y, q.y), std::min(lo.z, q.z)};
    hi = {std::max(hi.x, q.x), std::max(hi.y, q.y), std::max(hi.z, q.z)};
  };
  take(0.5f * (corner(s, k0, 1) + corner(s, k0, 4)));
  // The first point comes from corners 1 and 4 of the first panel, each further one from corners 2
  // and 3 of the next panel down the column. Two rows thus give three points, none taken twice.
  for (int i = 1; i <= nrow; ++i) take(0.5f * (corner(s, k0 + i - 1, 2) + corner(s, k0 + i - 1, 3)));
  // This is the largest extent along a single axis, not a distance: points (0,0,0) and (3,4,0)
  // give 4, not 5.
  sp.chord = std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z});
  return sp;
}

void section_row(State& s, Poster& p, int n, int j) {
  auto& m = s.post;
  const int nrow = s.nets.nrow(n);
  if (s.bc.ntype(n) != 1) {
    const float awet = p.awetc(j);
    s.out.write("(1x,i7,6x,4e13.5)", j, awet, p.aplnc(j), form_value(s, p.gfsc(j), awet),
                form_value(s, p.gfxc(j), awet));
  } else {
    s.out.write("(1x,i7,6x,2e13.5)", j, p.awetc(j), p.aplnc(j));
  }
  const SectionPoints sp = section_points(s, n, j);
  // A column of nrow panels has nrow + 1 points, matching what section_points summed.
  const float count = static_cast<float>(nrow + 1);
  const Vec3 ave{sp.sum.x / count, sp.sum.y / count, sp.sum.z / count};
  const R1& mu = p.ipass == 1 ? s.sing.dub1 : s.sing.dub2;
  const int kf = panel(s, n, 1, j), kl = kf + nrow - 1;
  // The circulation is the difference in coupled doublet between the column's last and first
  // panels.
  m.circ(j) = coupled_doublet(s, mu, kl) - coupled_doublet(s, mu, kf);
  s.out.write("(1x,6e13.5)", 2.0f * ave.y / s.case_.bref, ave.x, ave.y, ave.z, sp.chord, m.circ(j));
  force_rows(s, p, {m.cfxc(j), m.cfyc(j), m.cfzc(j), m.cmxc(j), m.cmyc(j), m.cmzc(j)});
}

void section_summary(State& s, Poster& p, int n) {
  section_heading(s, n);
  // Without rows there is no first panel from which section_row could take its points and
  // circulation.
  if (s.nets.nrow(n) < 1) return;
  for (int j = 1; j <= s.nets.ncol(n); ++j) section_row(s, p, n, j);
}

}  // namespace

// Starts the network's sums from zero, so a later pass can call it again without carrying over old
// loads.
void integrate_network(State& s, Poster& p, int n) {
  auto& m = s.post;
  for (R1* a : {&m.cfxn, &m.cfyn, &m.cfzn, &m.cmxn, &m.cmyn, &m.cmzn, &p.awetn, &p.aplnn, &p.gfsn,
                &p.gfxn})
    (*a)(n) = 0.0f;
  const bool print = printed(s, p, n);
  // Set here and not cleared, so that pass_summaries knows to put a separator before its tables.
  if (print) p.printed = true;
  for (int j = 1; j <= s.nets.ncol(n); ++j) {
    zero_column(s, p, j);
    if (print) column_heading(s, n, j);
    for (int i = 1; i <= s.nets.nrow(n); ++i) {
      const int k = panel(s, n, i, j);
      if (print) panel_rows(s, p, k);
      integrate_panel(s, p, n, j, k);
    }
    close_column(s, p, n, j);
  }
  if (print) section_summary(s, p, n);
}

}  // namespace vaskor::forces
