// A case filled by hand for the solver-input writers: the component flags,
// sizes and indices of a configuration, and its grids in the work array,
// shaped so that the solver takes every panel (a Wigley-like hull, an
// annulus of free surface, thin planar foils, a cylindrical bulb and base,
// a wing, flat wake sheets). write() runs the writers in the order of the
// data-set loop into a string.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <memory>
#include <stdexcept>
#include <sstream>
#include <string>
#include <vector>

#include "hand_junctions.hpp"
#include "phases.hpp"
#include "solver_files/solver_input/writer.hpp"
#include "work_words.hpp"

namespace tornev::test {

// What a configuration holds; the sizes are those of the paneled grids.
struct Config {
  int nside = 2;
  bool surf = true, hull = true, frud = true, keel = true, rudr = true, bulb = true, base = true, wing = true;
  bool wakes = true;        // foil wakes (two-sided), bulb and wing wakes
  bool frkl = false, frrd = false, klrd = false;  // foils in line
  int iofs = 9, jofs = 5, iohl = 9, johl = 4;
  int iofr = 5, jofr = 4, iokl = 5, jokl = 4, iord = 5, jord = 4;
  int iobls[3] = {3, 3, 3}, jobls[2] = {3, 3};
  int iowg = 5, jowg = 3;
  int ibwgle = 3, ibwgte = 5;  // both sides
  float xlboat = 10.0f;
  // Deflections (degrees) and hinge types of the forward rudder, keel and
  // rudder, each hinged about a vertical line through its mid-chord.
  float deflection[3] = {0, 0, 0};
  int hinge_type[3] = {0, 0, 0};
  int iwltyp1 = 0, iwltyp2 = 0;  // waterline integrals
  bool transom = false;          // weights on the last hull waterline panels
};

class HandCase {
  Config c_;
  std::istringstream deck_;
  std::ostringstream out_;
  std::unique_ptr<State> state_ = std::make_unique<State>(deck_, out_);
  Words words_{*state_};
  bool failed_ = false;

 public:
  explicit HandCase(const Config& c = {}) : c_(c) { fill(); }

  State& t = *state_;
  // The foil-root junction data are filled from itopol when the file is
  // written (hand_junctions); a test that fills them itself clears this.
  bool derive_junctions = true;

  // The writers of a data set, as the data-set loop calls them, into a
  // string; the writer fails as in the loop.
  std::string write() {
    if (derive_junctions) hand_junctions(t);
    std::ostringstream os;
    {
      solver_input::Writer w(t, os);
      for (void (*section)(State&) : {header, setdmp, setnrm, settot, nabors, setnpg, wkshed, wkjump, coplnr})
        section(t);
      if (t.logics.lhull && t.logics.lsurf) wlspec(t);
      tbcset(t);
      networks(t);
      clospc(t);
      failed_ = w.failed();
    }
    return os.str();
  }
  bool failed() const { return failed_; }
  std::string printed() const { return out_.str(); }

  // Grid views of a per-side name.
  shared::View<float, 3> grid(Pointer p, int imax, int jmax) { return t.reals(p.side(1), imax, jmax, 2); }

 private:
  void fill() {
    State& s = t;
    s.charvs.casnam.assign("case1");
    s.charvs.ctitle.assign("hand-filled case");
    s.charvs.netnam(kHull).assign("hull of the test");
    s.charvs.netnam(kKeel).assign("keel of the test");
    s.charvs.netnam(kBulb).assign("bulb of the test");
    s.charvs.netnam(kRudr).assign("rudder of the test");
    s.charvs.netnam(kFrud).assign("forward rudder of the test");
    s.charvs.netnam(kWing).assign("wing of the test");
    auto& r = s.rconst;
    r.xlboat = c_.xlboat;
    r.sref = 20.0f;
    r.xcg = 5.0f, r.ycg = 0.1f;
    r.xrp = 5.0f, r.yrp = 0.1f;
    r.grav = 32.174f, r.density = 1.9905f, r.viscosity = 1.2e-5f;
    r.uboat = 2.0f;
    r.solres(1) = r.solres(2) = 1.0e-5f;
    s.lforms.ndlen = 4, s.lforms.ndare = 4;
    auto& i = s.iconst;
    i.nside = c_.nside;
    i.nsides = c_.nside;
    auto& l = s.logics;
    l.lsurf = c_.surf, l.lhull = c_.hull, l.lfrud = c_.frud, l.lkeel = c_.keel, l.lrudr = c_.rudr;
    l.lbulb = c_.bulb, l.lbase = c_.bulb && c_.base, l.lwing = c_.wing;
    const bool two = c_.nside == 2;
    l.lfrwk = c_.wakes && two && c_.frud;
    l.lklwk = c_.wakes && two && c_.keel;
    l.lrdwk = c_.wakes && two && c_.rudr;
    l.lblwk = c_.wakes && c_.bulb;
    l.lwgwk = c_.wakes && c_.wing;
    l.lfrkl = c_.frkl;
    l.lfrrd = c_.frrd && !c_.frkl;
    l.lklrd = c_.klrd;
    l.lfrklb = l.lfrkl && c_.bulb;
    l.lklrdb = l.lklrd && c_.bulb;
    auto& z = s.isizes;
    const auto size = [](bool on, int v) { return on ? v : 0; };
    z.iofs = size(c_.surf, c_.iofs), z.jofs = size(c_.surf, c_.jofs);
    z.iohl = size(c_.hull, c_.iohl), z.johl = size(c_.hull, c_.johl);
    z.iofr = size(c_.frud, c_.iofr), z.jofr = size(c_.frud, c_.jofr);
    z.iokl = size(c_.keel, c_.iokl), z.jokl = size(c_.keel, c_.jokl);
    z.iord = size(c_.rudr, c_.iord), z.jord = size(c_.rudr, c_.jord);
    if (c_.bulb) {
      for (int k = 1; k <= 3; ++k) z.iobls(k) = c_.iobls[k - 1];
      z.jobls(1) = c_.jobls[0], z.jobls(2) = c_.jobls[1];
      z.iobl = (z.iobls(1) < 2 ? 1 : z.iobls(1)) + (z.iobls(2) >= 2 ? z.iobls(2) - 1 : 0) +
               (z.iobls(3) >= 2 ? z.iobls(3) - 1 : 0);
      z.jobl = z.jobls(1) + z.jobls(2);
      if (c_.base) z.iobb = 3, z.jobb = z.jobl;
    }
    if (c_.wing) z.iowg = c_.iowg, z.jowg = c_.jowg;
    if (c_.wing) i.ibwgle(1) = i.ibwgle(2) = c_.ibwgle, i.ibwgte(1) = i.ibwgte(2) = c_.ibwgte;
    // The keel wake baseline: stations of the foils' edges, and the wakes
    // behind them to station 8.
    z.ikwbmx = z.ibwbmx = z.nkwb = z.nbwb = z.nwgwk = 8;
    i.ikwbfrle = 1, i.ikwbfrte = 2, i.ikwbklle = 3, i.ikwbklte = 4, i.ikwbrdle = 5, i.ikwbrdte = 6;
    i.ibwblst = 4;
    i.iwwlst(1) = i.iwwlst(2) = 5;
    z.jofrklrd = std::max({z.jofr, z.jokl, z.jord, 1});
    // The foil roots on the centreline seam of a hull: the forward rudder
    // on the stem, the keel and the rudder on the bottom.
    if (c_.hull) {
      s.itopol(jhlfwdfrle) = 1, s.itopol(jhlfwdfrte) = 2;
      s.itopol(ihlbotklle) = 3, s.itopol(ihlbotklte) = 5;
      s.itopol(ihlbotrdle) = 6, s.itopol(ihlbotrdte) = 8;
    } else if (c_.surf) {
      // Without a hull the rudder stands on the free surface astern.
      s.itopol(jfsaftrdle) = 2, s.itopol(jfsaftrdte) = 3;
    }
    const float x0[3] = {1.0f, 4.0f, 8.0f};
    HingeLine* lines[3] = {&r.hngfr, &r.hngkl, &r.hngrd};
    float* deflections[3] = {&r.dfrud, &r.dkeel, &r.drudr};
    std::int32_t* types[3] = {&i.ihtyfr, &i.ihtykl, &i.ihtyrd};
    for (int f = 0; f < 3; ++f) {
      *lines[f] = {x0[f] + 0.5f, 0.5f, 0.0f, x0[f] + 0.5f, 1.5f, 0.0f};
      *deflections[f] = c_.deflection[f];
      *types[f] = c_.hinge_type[f];
    }
    // The list switches as the data-set loop sets them.
    auto& w = s.iwtrln;
    w.iwltyp1 = c_.iwltyp1, w.iwltyp2 = c_.iwltyp2;
    l.tran = c_.transom;
    if (l.lhull && l.lsurf) {
      w.nwln = w.iwltyp1 != 0 || w.iwltyp2 != 0 ? 1 : 0;
      w.ntbc = l.tran ? 1 : 0;
    }
    lay_out();
    if (c_.transom && c_.hull) {
      auto wedge = t.reals(ptr::mwedge.side(1), z.iohl - 1, 2);
      for (int side = 1; side <= 2; ++side) wedge(z.iohl - 1, side) = 0.4f, wedge(z.iohl - 2, side) = 0.1f;
    }
  }

  void place(Pointer p, int words) { words_.place(p, std::max(words, 1)); }

  void lay_out() {
    const ISizes& z = t.isizes;
    for (Pointer p : {ptr::mxfs, ptr::myfs, ptr::mzfs}) place(p, z.iofs * z.jofs);
    for (Pointer p : {ptr::mxhl, ptr::myhl, ptr::mzhl}) place(p, z.iohl * z.johl);
    place(ptr::mwedge, z.iohl - 1);
    for (Pointer p : {ptr::mxfr, ptr::myfr, ptr::mzfr}) place(p, z.iofr * z.jofr);
    for (Pointer p : {ptr::mxkl, ptr::mykl, ptr::mzkl}) place(p, z.iokl * z.jokl);
    for (Pointer p : {ptr::mxrd, ptr::myrd, ptr::mzrd}) place(p, z.iord * z.jord);
    for (Pointer p : {ptr::mxbl, ptr::mybl, ptr::mzbl}) place(p, z.iobl * z.jobl);
    for (Pointer p : {ptr::mxbb, ptr::mybb, ptr::mzbb}) place(p, z.iobb * z.jobb);
    for (Pointer p : {ptr::mxwg, ptr::mywg, ptr::mzwg}) place(p, z.iowg * z.jowg);
    for (Pointer p : {ptr::mxfw, ptr::myfw, ptr::mzfw, ptr::mxkw, ptr::mykw, ptr::mzkw, ptr::mxrw, ptr::myrw,
                      ptr::mzrw})
      place(p, z.ikwbmx * z.jofrklrd);
    for (Pointer p : {ptr::mxbw, ptr::mybw, ptr::mzbw}) place(p, z.ibwbmx * z.jobl);
    for (Pointer p : {ptr::mxww, ptr::myww, ptr::mzww}) place(p, z.ibwbmx * z.jowg);
    place_junctions(t, [this](Pointer p, int n) { place(p, n); });
    words_.floor();
    shapes();
  }

  // Points of a per-side grid from a function of (i, j, side).
  template <class F>
  void shape(Pointer px, Pointer py, Pointer pz, int imax, int jmax, int sides, F f) {
    if (imax <= 0 || jmax <= 0) return;
    auto x = t.reals(px.side(1), imax, jmax, sides), y = t.reals(py.side(1), imax, jmax, sides),
         z = t.reals(pz.side(1), imax, jmax, sides);
    for (int k = 1; k <= sides; ++k)
      for (int j = 1; j <= jmax; ++j)
        for (int i = 1; i <= imax; ++i) {
          float p[3];
          f(i, j, k, p);
          x(i, j, k) = p[0], y(i, j, k) = p[1], z(i, j, k) = p[2];
        }
  }

  static float frac(int i, int n) { return n > 1 ? static_cast<float>(i - 1) / static_cast<float>(n - 1) : 0.0f; }
  static float sign(int side) { return side == 1 ? -1.0f : 1.0f; }

  void shapes() {
    const ISizes& z = t.isizes;
    const float L = c_.xlboat, pi = std::acos(-1.0f);
    // Free surface: column 1 astern, iofs ahead, row 1 inside.
    shape(ptr::mxfs, ptr::myfs, ptr::mzfs, z.iofs, z.jofs, 2, [&](int i, int j, int k, float* p) {
      const float th = pi * frac(i, z.iofs), a = 0.6f * L * (1.0f + frac(j, z.jofs)), b = 0.1f * L + a - 0.6f * L;
      p[0] = 0.5f * L + a * std::cos(th), p[1] = 0.0f, p[2] = sign(k) * b * std::sin(th);
    });
    shape(ptr::mxhl, ptr::myhl, ptr::mzhl, z.iohl, z.johl, 2, [&](int i, int j, int k, float* p) {
      const float x = L * frac(i, z.iohl), y = 0.6f * frac(j, z.johl), e = 2.0f * x / L - 1.0f, f = y / 0.6f;
      p[0] = x, p[1] = y, p[2] = sign(k) * 0.5f * (1.0f - e * e) * (1.0f - f * f) + sign(k) * 0.01f * (1.0f - f);
    });
    foil(ptr::mxfr, ptr::myfr, ptr::mzfr, z.iofr, z.jofr, 1.0f);
    foil(ptr::mxkl, ptr::mykl, ptr::mzkl, z.iokl, z.jokl, 4.0f);
    foil(ptr::mxrd, ptr::myrd, ptr::mzrd, z.iord, z.jord, 8.0f);
    // The bulb: a cylinder from the top centreline round each side to the
    // seam (top patch) and on to the bottom centreline (bottom patch).
    const auto round = [&](int j, float& yv, float& zv, int k) {
      const int top = z.jobls(1);
      const float phi = j <= top ? 0.5f * pi * frac(j, top) : 0.5f * pi * (1.0f + frac(j - top, z.jobls(2)));
      yv = 1.5f - 0.2f * std::cos(phi), zv = sign(k) * 0.2f * std::sin(phi);
    };
    shape(ptr::mxbl, ptr::mybl, ptr::mzbl, z.iobl, z.jobl, 2, [&](int i, int j, int k, float* p) {
      p[0] = 3.0f + 2.0f * frac(i, z.iobl);
      round(j, p[1], p[2], k);
    });
    shape(ptr::mxbb, ptr::mybb, ptr::mzbb, z.iobb, z.jobb, 2, [&](int i, int j, int k, float* p) {
      p[0] = 5.0f + 0.5f * frac(i, z.iobb);
      round(j, p[1], p[2], k);
      const float s = 1.0f - 0.5f * frac(i, z.iobb);
      p[1] = 1.5f + (p[1] - 1.5f) * s, p[2] *= s;
    });
    // The wing: a thin section wrapped from the trailing edge over the top,
    // round the leading edge and back, spanning out from the bulb's seam.
    shape(ptr::mxwg, ptr::mywg, ptr::mzwg, z.iowg, z.jowg, 2, [&](int i, int j, int k, float* p) {
      const float u = 2.0f * frac(i, z.iowg) - 1.0f;
      p[0] = 3.5f + 1.0f * std::fabs(u), p[1] = 1.5f - 0.03f * std::sin(pi * u), p[2] = sign(k) * (0.2f + 0.4f * frac(j, z.jowg));
    });
    // Flat wake sheets: the foil wakes in the centreplane behind their
    // foils, the bulb wakes behind the tail, the wing wakes behind the wing.
    const auto sheet = [&](Pointer px, Pointer py, Pointer pz, int jmax, float y0, float dy) {
      shape(px, py, pz, z.ikwbmx, jmax, 1, [&](int i, int j, int, float* p) {
        p[0] = 2.0f + 1.5f * static_cast<float>(i), p[1] = y0 + dy * frac(j, jmax), p[2] = 0.0f;
      });
    };
    sheet(ptr::mxfw, ptr::myfw, ptr::mzfw, z.jofrklrd, 0.6f, 0.8f);
    sheet(ptr::mxkw, ptr::mykw, ptr::mzkw, z.jofrklrd, 0.6f, 0.8f);
    sheet(ptr::mxrw, ptr::myrw, ptr::mzrw, z.jofrklrd, 0.6f, 0.8f);
    shape(ptr::mxbw, ptr::mybw, ptr::mzbw, z.ibwbmx, z.jobl, 2, [&](int i, int j, int k, float* p) {
      p[0] = 5.0f + 0.7f * static_cast<float>(i);
      round(j, p[1], p[2], k);
    });
    shape(ptr::mxww, ptr::myww, ptr::mzww, z.ibwbmx, z.jowg, 2, [&](int i, int j, int k, float* p) {
      p[0] = 4.5f + 0.7f * static_cast<float>(i), p[1] = 1.5f, p[2] = sign(k) * (0.2f + 0.4f * frac(j, z.jowg));
    });
  }

  // A foil from x0: both faces of a thin section, leading edge at i = 1,
  // hanging from the root (j = 1) at the hull's depth down to the tip.
  void foil(Pointer px, Pointer py, Pointer pz, int io, int jo, float x0) {
    const float pi = std::acos(-1.0f);
    shape(px, py, pz, io, jo, 2, [&](int i, int j, int k, float* p) {
      const float u = frac(i, io);
      p[0] = x0 + u, p[1] = 0.5f + 1.0f * frac(j, jo), p[2] = sign(k) * 0.04f * std::sin(pi * u);
    });
  }

};

// A solver input taken apart by its layout: the records of every card (the
// headings and terminators left out), card 29's lines and the networks of
// the geometry section, each its header and its point lines.
struct Parsed {
  std::vector<std::string> lines;                // the whole file
  std::map<int, std::vector<std::string>> cards;  // records by card
  std::map<int, std::string> headings;           // the heading line of each card
  struct Net {
    std::string header;
    std::vector<std::string> points;
  };
  std::vector<Net> nets;
  // The edge groups of card 29 (whose lines are also in cards[29], the
  // end record last).
  struct Group {
    std::string edge, nabor;
    std::vector<std::string> foil, wakes;  // without their end records
  };
  std::vector<Group> groups;

  // Field k (1-based) of a record of w-column fields.
  static int field(const std::string& record, int k, int w = 5) {
    const std::size_t at = static_cast<std::size_t>((k - 1) * w);
    return at >= record.size() ? 0 : std::stoi(record.substr(at, static_cast<std::size_t>(w)));
  }
};

inline Parsed parse(const std::string& text) {
  Parsed p;
  std::istringstream is(text);
  for (std::string l; std::getline(is, l);) p.lines.push_back(l);
  std::size_t at = 0;
  const auto next = [&]() -> const std::string& {
    if (at >= p.lines.size()) throw std::runtime_error("the file ends early");
    return p.lines[at++];
  };
  p.cards[1].push_back(next());
  for (int c = 2; c <= 13; ++c) {
    p.headings[c] = next();
    p.cards[c].push_back(next());
  }
  const std::string card13 = p.cards[13][0];
  const int nnet = Parsed::field(card13, 1), nwln = Parsed::field(card13, 2), ntbc = Parsed::field(card13, 3);
  p.headings[14] = next();
  for (int n = 0; n < nnet; ++n) p.cards[14].push_back(next());
  const auto list = [&](int c) {
    p.headings[c] = next();
    for (;;) {
      const std::string& r = next();
      if (Parsed::field(r, 1) == 0) break;
      p.cards[c].push_back(r);
    }
  };
  list(15);
  list(16);
  int hinges = 0;
  for (const std::string& r : p.cards[16])
    if (r.size() > 35) hinges = std::max(hinges, std::stoi(r.substr(35, 10)));
  if (hinges > 0) {
    p.headings[17] = next();
    for (;;) {
      const std::string& r = next();
      if (std::stoi(r.substr(60, 10)) == 0) break;
      p.cards[17].push_back(r);
    }
  }
  for (int c : {18, 19, 20, 21, 22, 23}) list(c);
  if (nwln != 0) list(24);
  if (ntbc != 0) list(25);
  p.headings[27] = next();
  p.cards[27].push_back(next());
  for (int k = 0; k < 4; ++k) p.headings[28] += next() + "\n";
  for (;;) {
    const std::string& r = next();
    p.cards[29].push_back(r);
    if (Parsed::field(r, 1) == 0) break;
    Parsed::Group g;
    g.edge = r;
    g.nabor = next();
    p.cards[29].push_back(g.nabor);
    for (std::vector<std::string>* records : {&g.foil, &g.wakes})
      for (;;) {
        const std::string& q = next();
        p.cards[29].push_back(q);
        if (Parsed::field(q, 1) == 0) break;
        records->push_back(q);
      }
    p.groups.push_back(std::move(g));
  }
  p.headings[30] = next();
  while (at < p.lines.size()) {
    Parsed::Net n;
    n.header = next();
    const int count = Parsed::field(n.header, 1) * Parsed::field(n.header, 2);
    for (int k = 0; k < count; ++k) n.points.push_back(next());
    p.nets.push_back(std::move(n));
  }
  return p;
}

// A configuration without any component; its flags are then set one by one.
inline Config bare() {
  Config c;
  c.surf = c.hull = c.frud = c.keel = c.rudr = c.bulb = c.wing = false;
  return c;
}

// Integers right-justified in fields of the width, as the lists write them.
inline std::string ints(std::initializer_list<int> values, int width = 5) {
  std::string s;
  char b[32];
  for (int v : values) {
    std::snprintf(b, sizeof b, "%*d", width, v);
    s += b;
  }
  return s;
}

// The records of a card, none when it has no list.
inline std::vector<std::string> records(const Parsed& p, int card) {
  return p.cards.count(card) ? p.cards.at(card) : std::vector<std::string>{};
}

}  // namespace tornev::test
