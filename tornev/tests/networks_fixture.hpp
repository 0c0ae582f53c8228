// A preprocessor state with a network folder of its own: database network
// files written by the test (a size card alone, or whole networks from a
// point function), the component flags and panel counts set as the deck
// reader would leave them, and the printed output.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "boats/network.hpp"
#include "phases.hpp"
#include "shared/records.hpp"
#include "shared/stop.hpp"
#include "support/temp_dir.hpp"

namespace tornev::test {

using shared::testing::TempDir;

struct Point {
  float x = 0, y = 0, z = 0;
};
using PointAt = std::function<Point(int i, int j)>;

// The text of a database network file: the first record with the counts,
// the freeboard field (columns 11-15, as given) and the description, then
// the points, `per_line` values to a line.
// The points of a generated network.
inline PointAt points_of(const boats::Network& n) {
  return [&n](int i, int j) { return Point{n.x(i, j), n.y(i, j), n.z(i, j)}; };
}

inline std::string network_text(int imax, int jmax, const PointAt& at, const std::string& freeboard = "",
                                const std::string& description = "test network", int per_line = 3) {
  std::string s = shared::fmt("(2i5)", imax, jmax);
  s.pop_back();
  std::string fb = freeboard;
  fb.resize(10, ' ');
  s += fb + description + "\n";
  int on_line = 0;
  for (int j = 1; j <= jmax; ++j)
    for (int i = 1; i <= imax; ++i) {
      const Point p = at(i, j);
      for (float v : {p.x, p.y, p.z}) {
        s += shared::fmt("(1pe16.8)", v);
        s.pop_back();
        if (++on_line == per_line) {
          s += "\n";
          on_line = 0;
        }
      }
    }
  if (on_line != 0) s += "\n";
  return s;
}

// The file name of each component in the folder.
inline std::string file_name(NetType k) {
  static const char* names[] = {"", "surf.dat", "hull.dat", "keel.dat", "bulb.dat",
                                "base.dat", "rudr.dat", "frud.dat", "wing.dat"};
  return names[k];
}

struct Fixture {
  std::istringstream deck;
  std::ostringstream out;
  std::unique_ptr<State> state = std::make_unique<State>(deck, out);
  State& t = *state;
  TempDir dir;

  Fixture() {
    initpntr(t);
    t.charvs.netdir.assign(dir.path().string());
    t.rconst.xlboat = 10.0f;
  }

  // A component's file and name in the deck, and its flag.
  void file(NetType k, const std::string& text) {
    dir.write(file_name(k), text);
    t.charvs.netfil(k).assign(file_name(k));
    flag(k) = true;
  }
  // A file holding only its size card.
  void card(NetType k, int imax, int jmax) { file(k, shared::fmt("(2i5)", imax, jmax)); }
  void network(NetType k, int imax, int jmax, const PointAt& at, const std::string& freeboard = "") {
    file(k, network_text(imax, jmax, at, freeboard));
  }
  // A generated boat's network as its generator writes it.
  void network(NetType k, const boats::Network& n) {
    std::ostringstream os;
    boats::write_network(os, n);
    file(k, os.str());
  }
  // The layout and the reading, as the main program runs them.
  void read() {
    lay_out();
    t.iconst.nwbase = t.iconst.nwperm;
    rawnet(t);
  }

  bool& flag(NetType k) {
    switch (k) {
      case kSurf:
        return t.logics.lsurf;
      case kHull:
        return t.logics.lhull;
      case kKeel:
        return t.logics.lkeel;
      case kBulb:
        return t.logics.lbulb;
      case kRudr:
        return t.logics.lrudr;
      case kFrud:
        return t.logics.lfrud;
      case kWing:
        return t.logics.lwing;
      default:
        return t.logics.lbase;
    }
  }

  // The layout as the main program runs it: jfrext first.
  void lay_out() {
    t.isizes.jfrext = t.logics.lhull ? 10 : 0;
    points(t);
  }
  // The status of a stop inside f, or -1 when it returns.
  template <class F>
  int status_of(F f) {
    try {
      f();
    } catch (const shared::Stop& s) {
      return s.status;
    }
    return -1;
  }

  std::int32_t at(Slot s) const { return t.ipoint(s); }
  std::string output() {
    t.out.flush();
    return out.str();
  }
};

}  // namespace tornev::test
