// The panel tables of the networks whose print flag is set: control points,
// normals and boundary values of the free-surface and configuration
// networks, the normal-velocity data of the configuration networks, and the
// control points and areas of the wakes.
#include <algorithm>

#include "geometry/geometry.hpp"
#include "phases.hpp"

namespace vaskor::geometry {

namespace {

constexpr const char* kCentres = "            xc           yc           zc";
constexpr const char* kNormals = "           xn           yn           zn";

// Writes the network blocks of the tables, the empty line before the
// first one included.
class Tables {
 public:
  explicit Tables(State& s) : s_(s) {}

  // The flagged networks of first..last, each with its block, its heading
  // lines, its rows and a closing empty line.
  template <class Heading, class Row>
  void pass(int first, int last, const char* title, Heading heading, Row row) {
    for (int n = std::max(first, 1); n <= last; ++n) {
      if (!print_network(s_, n)) continue;
      if (!started_) s_.out.line();
      started_ = true;
      s_.out.write("(a,i5,a)", " network", n, title);
      s_.out.line();
      vaskor::string(s_, s_.netsch.name(n).view());
      s_.out.line();
      heading();
      s_.out.line();
      for (int k = s_.nets.ipan(n); k <= s_.nets.lpan(n); ++k) row(k);
      s_.out.line();
    }
  }

 private:
  State& s_;
  bool started_ = false;
};

}  // namespace

void panel_tables(State& s) {
  const auto& nt = s.nets;
  const auto& p = s.pans;
  const auto& t = s.transp;
  Tables tables(s);
  const auto normal = [&](int k, int c) { return p.ant(k, c, 3); };

  tables.pass(
      nt.nfsf1, nt.nfsf2, " panel control points",
      [&] {
        s.out.line("     k");
        s.out.write("(2a)", kCentres, kNormals);
        s.out.write("(2a)", "          area         vnrm         ptot", "         kdmp");
      },
      [&](int k) {
        s.out.write("(1x,i5,/,1x,6e13.5,/,1x,3e13.5,i13)", k, p.xc(k), p.yc(k), p.zc(k),
                    normal(k, 1), normal(k, 2), normal(k, 3), p.area(k), s.bc.vnrmspec(k),
                    s.bc.ptotspec(k), s.bc.kdmp(k));
      });
  tables.pass(
      nt.ncfg1, nt.ncfg2, " panel control points",
      [&] {
        s.out.line("     k");
        s.out.write("(2a)", kCentres, kNormals);
        s.out.line("          area         vnrm         ptot");
      },
      [&](int k) {
        s.out.write("(1x,i5,/,1x,6e13.5,/,1x,3e13.5)", k, p.xc(k), p.yc(k), p.zc(k), normal(k, 1),
                    normal(k, 2), normal(k, 3), p.area(k), s.bc.vnrmspec(k), s.bc.ptotspec(k));
      });
  tables.pass(
      nt.ncfg1, nt.ncfg2, " panel nonzero normal velocities",
      [&] {
        s.out.write("(2a)", "     k     ivnrm      vnrm    ihinge    ihtype",
                    "    anghng    iblmod    angaft");
      },
      [&](int k) {
        const int htype = t.ihinge(k) >= 1 ? t.ihtype(t.ihinge(k)) : 0;
        s.out.write("(1x,i5,i10,f10.6,2i10,f10.4,i10,f10.4)", k, t.ivnrm(k), s.bc.vnrmspec(k),
                    t.ihinge(k), htype, t.anghng(k), t.iblmod(k), t.angaft(k));
      });
  tables.pass(
      nt.nwake1, nt.nwake2, " panel control points",
      [&] {
        s.out.line("     k");
        s.out.write("(2a)", kCentres, kNormals);
        s.out.line("          area");
      },
      [&](int k) {
        s.out.write("(1x,i5,/,1x,6e13.5,/,1x,e13.5)", k, p.xc(k), p.yc(k), p.zc(k), normal(k, 1),
                    normal(k, 2), normal(k, 3), p.area(k));
      });
}

}  // namespace vaskor::geometry
