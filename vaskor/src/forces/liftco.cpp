// The span loads of a lifting network: for every panel column a section
// whose chord is measured in the p axes and whose lift comes from cutting
// the network with the plane y_p = const through the section's trailing
// edge and integrating the panel pressures along the cut; then the
// planform summary, printed and written to the span-load file, and with
// ground-plane images the same for the network's mirror image.
#include <cmath>
#include <span>

#include "forces/forces.hpp"
#include "phases.hpp"
#include "shared/intrp.hpp"
#include "shared/lenchr.hpp"
#include "shared/messages.hpp"

namespace vaskor::forces {

namespace {

std::span<float> first(R1& a, int n) { return {a.data(), static_cast<std::size_t>(n)}; }

// Targets of the interpolations that met an interval of zero length.
struct Flat {
  int count = 0;
  void operator+=(int n) { count += n; }
};

// The sections of the span load and their rows.
struct Sections {
  R1 xsec, ysec, zsec, ysecp, fzsec;  // (ncol)
};

// Panel corners, control-point y and force normals of closed sections
// turned into p axes.
struct PAxes {
  R2 xp, yp, zp;
  R1 ycp;
};

PAxes turn_to_p(State& s, int n, const Planform& f) {
  const float c = f.cosp, sn = f.sinp;
  PAxes p;
  work_arrays<R2>(s, "liftco", {&p.xp, &p.yp, &p.zp}, s.nets.nsing, 4);
  work_arrays<R1>(s, "liftco", {&p.ycp}, s.nets.nsing);
  auto& m = s.post;
  for (int k = s.nets.ipan(n); k <= s.nets.lpan(n); ++k) {
    for (int q = 1; q <= 4; ++q) {
      p.xp(k, q) = f.xw(k, q);
      p.yp(k, q) = c * f.yw(k, q) + sn * f.zw(k, q);
      p.zp(k, q) = c * f.zw(k, q) - sn * f.yw(k, q);
    }
    p.ycp(k) = c * f.ycw(k) + sn * f.zcw(k);
    m.enxp(k) = f.enxw(k);
    m.enyp(k) = c * f.enyw(k) + sn * f.enzw(k);
    m.enzp(k) = c * f.enzw(k) - sn * f.enyw(k);
  }
  return p;
}

void chords(State& s, int n, Planform& f, Sections& sec, Flat& flat) {
  auto& m = s.post;
  const int ncol = s.nets.ncol(n);
  if (f.nface == 1) f.clnet = 0.0f;
  for (int j = 1; j <= ncol; ++j) {
    sec.xsec(j) = 0.5f * (m.xte(j) + m.xte(j + 1));
    sec.ysec(j) = 0.5f * (m.yte(j) + m.yte(j + 1));
    sec.zsec(j) = f.nface == 2 ? 0.5f * (m.zte(j) + m.zte(j + 1)) : 0.0f;
    const float ys = 0.5f * (m.ytep(j + 1) + m.ytep(j));
    const float xt = 0.5f * (m.xtep(j + 1) + m.xtep(j));
    const float zt = 0.5f * (m.ztep(j + 1) + m.ztep(j));
    float xl = 0.0f, zl = 0.0f;
    flat += shared::intrp2(first(m.ylep, ncol + 1), first(m.xlep, ncol + 1), first(m.zlep, ncol + 1),
                           std::span<const float>(&ys, 1), std::span<float>(&xl, 1), std::span<float>(&zl, 1));
    if (f.nface == 2) {
      m.chord(j) = std::sqrt((xt - xl) * (xt - xl) + (zt - zl) * (zt - zl));
    } else {
      m.chord(j) = std::sqrt((xt - xl) * (xt - xl) + zl * zl);
      m.clsec(j) = 0.0f;
    }
  }
}

// The p-axes points of grid line i at the stations 1..ncol+1.
void grid_line(const State& s, int n, const PAxes& p, int i, R1& x, R1& y, R1& z) {
  for (int j = 1; j <= s.nets.ncol(n) + 1; ++j) {
    const CornerRef r = grid_point(s, n, i, j);
    x(j) = p.xp(r.k, r.c);
    y(j) = p.yp(r.k, r.c);
    z(j) = p.zp(r.k, r.c);
  }
}

// The section force along z_p of every section, from the pressures of the
// panel rows interpolated to the cutting planes.
void cut_pressures(State& s, int n, const PAxes& p, Sections& sec, Flat& flat) {
  auto& m = s.post;
  const int nrow = s.nets.nrow(n), ncol = s.nets.ncol(n);
  for (int j = 1; j <= ncol; ++j) {
    sec.ysecp(j) = 0.5f * (m.ytep(j) + m.ytep(j + 1));
    sec.fzsec(j) = 0.0f;
  }
  R1 lx, ly, lz, xa, za, xb, zb, ry, rnx, rnz, rcp, nx, nz, cp;
  work_arrays<R1>(s, "liftco", {&lx, &ly, &lz}, ncol + 1);
  work_arrays<R1>(s, "liftco", {&xa, &za, &xb, &zb, &ry, &rnx, &rnz, &rcp, &nx, &nz, &cp}, ncol);
  const auto cross_line = [&](int i, R1& x, R1& z) {
    grid_line(s, n, p, i, lx, ly, lz);
    flat += shared::intrp2(first(ly, ncol + 1), first(lx, ncol + 1), first(lz, ncol + 1), first(sec.ysecp, ncol),
                           first(x, ncol), first(z, ncol));
  };
  cross_line(1, xa, za);
  bool skipped = false;
  for (int i = 1; i <= nrow; ++i) {
    cross_line(i + 1, xb, zb);
    for (int j = 1; j <= ncol; ++j) {
      const int k = panel(s, n, i, j);
      ry(j) = p.ycp(k);
      rnx(j) = m.enxp(k);
      rnz(j) = m.enzp(k);
      rcp(j) = m.cpp(k);
    }
    flat += shared::intrp3(first(ry, ncol), first(rnx, ncol), first(rnz, ncol), first(rcp, ncol),
                           first(sec.ysecp, ncol), first(nx, ncol), first(nz, ncol), first(cp, ncol));
    for (int j = 1; j <= ncol; ++j) {
      const float l = std::sqrt((xb(j) - xa(j)) * (xb(j) - xa(j)) + (zb(j) - za(j)) * (zb(j) - za(j)));
      const float size = std::sqrt(nx(j) * nx(j) + nz(j) * nz(j));
      if (size == 0.0f) {
        skipped = true;
        continue;
      }
      sec.fzsec(j) = sec.fzsec(j) - l * cp(j) * nz(j) / size;
    }
    for (int j = 1; j <= ncol; ++j) {
      xa(j) = xb(j);
      za(j) = zb(j);
    }
  }
  if (skipped) warning(s, "liftco", "panel normal along y_p at a cut, its pressure term skipped");
}

void section_lift(State& s, int ncol, const Sections& sec) {
  auto& m = s.post;
  bool zero = false;
  for (int j = 1; j <= ncol; ++j) {
    if (m.chord(j) == 0.0f) {
      zero = true;
      m.clsec(j) = 0.0f;
      continue;
    }
    m.clsec(j) = sec.fzsec(j) / m.chord(j);
  }
  if (zero) warning(s, "liftco", "section of zero chord, its lift coefficient set to 0.0");
}

// The section reference point taken back to the design-waterline attitude.
struct Dwl {
  float y = 0, z = 0;
};

Dwl design_waterline(const State& s, const Sections& sec, int j) {
  const auto& c = s.case_;
  const float p0 = c.ycg - c.sink;
  const float y1 = p0 + (sec.ysec(j) - c.sink - p0) * std::cos(0.0f - c.trim) +
                   (sec.xsec(j) - c.xcg) * std::sin(0.0f - c.trim);
  const float dy = y1 - p0, dz = sec.zsec(j) - c.zcg;
  return {p0 + dy * std::cos(0.0f - c.heel) - dz * std::sin(0.0f - c.heel),
          dy * std::sin(0.0f - c.heel) + c.zcg + dz * std::cos(0.0f - c.heel)};
}

// One row of a block: the section, or its mirror image in z = 0.
struct Row {
  float ysec, zsec, ydwl, zdwl, chord, cl;
};

Row row(const State& s, const Sections& sec, int j, bool image) {
  const Dwl d = design_waterline(s, sec, j);
  if (image) return {sec.ysec(j), 0.0f - sec.zsec(j), d.y, 0.0f - d.z, s.post.chord(j), s.post.clsec(j)};
  return {sec.ysec(j), sec.zsec(j), d.y, d.z, s.post.chord(j), s.post.clsec(j)};
}

bool finite(const Row& r) {
  for (float v : {r.ysec, r.zsec, r.ydwl, r.zdwl, r.chord, r.cl})
    if (!std::isfinite(v)) return false;
  return true;
}

// The span-load file is read by other programs: a value that is not a
// finite number stops the run before its block is written.
void check_finite(State& s, int inet, float aplan, float cl, const Sections& sec) {
  bool ok = std::isfinite(aplan) && std::isfinite(cl);
  for (int j = 1; ok && j <= s.nets.ncol(inet); ++j) ok = finite(row(s, sec, j, false));
  if (ok) return;
  shared::stop_with(s.out, "(a,i5,a)", " error in liftco: a span load of network", inet,
              " is not a finite number; its block is not written");
}

// The planform summary, printed (with carriage-control blanks) or as a
// block of the span-load file.
void block(State& s, shared::Printer& to, bool printed, int inet, float aplan, float cl,
           const Sections& sec, bool image) {
  const int nsecs = s.nets.ncol(inet);
  const std::string_view lead = printed ? " " : "";
  const std::string_view full = s.netsch.name(inet).view();
  const std::string name(full.substr(0, static_cast<std::size_t>(shared::lenchr(full))));
  if (printed) s.out.line();
  to.write("(a,i5)", std::string(lead) + "planform summary for network", image ? -inet : inet);
  to.line(std::string(lead) + name);
  to.line(std::string(lead) + "planform area    lift coef");
  to.write(printed ? "(1x,1p2e13.5)" : "(1p2e13.5)", aplan, cl);
  to.line(std::string(lead) + "     nsecs");
  to.write(printed ? "(1x,i10)" : "(i10)", nsecs);
  to.write("(2a)", std::string(lead) + "         ysec         zsec         ydwl         zdwl",
           "        chord    lift coef");
  for (int t = 1; t <= nsecs; ++t) {
    const Row r = row(s, sec, image ? nsecs + 1 - t : t, image);
    to.write(printed ? "(1x,1p6e13.5)" : "(1p6e13.5)", r.ysec, r.zsec, r.ydwl, r.zdwl, r.chord, r.cl);
  }
}

}  // namespace

void liftco(State& s, shared::Printer& file, int inet) {
  const int ncol = s.nets.ncol(inet);
  Planform f = spanload_geometry(s, inet);
  Sections sec;
  work_arrays<R1>(s, "liftco", {&sec.xsec, &sec.ysec, &sec.zsec, &sec.ysecp, &sec.fzsec}, ncol);
  Flat flat;
  chords(s, inet, f, sec, flat);
  if (f.nface == 2) {
    const PAxes p = turn_to_p(s, inet, f);
    cut_pressures(s, inet, p, sec, flat);
    section_lift(s, ncol, sec);
  }
  if (flat.count > 0)
    warning(s, "liftco", "equal abscissae in an interpolation table, the mean of the interval taken");
  float cl = 0.0f;
  if (f.aplan == 0.0f)
    warning(s, "liftco", "network of zero planform area, its lift coefficient set to 0.0");
  else
    cl = f.clnet * s.case_.sref / f.aplan;
  for (bool image : {false, true}) {
    if (image && !(s.caselg.lgpr && f.nface == 2)) break;
    block(s, s.out, true, inet, f.aplan, cl, sec, image);
    if (!image) check_finite(s, inet, f.aplan, cl, sec);
    block(s, file, false, inet, f.aplan, cl, sec, image);
  }
}

}  // namespace vaskor::forces
