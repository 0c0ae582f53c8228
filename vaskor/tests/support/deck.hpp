// A solver input built from its parts, for tests: the case and option cards
// with plain defaults, the network table and geometry, and the user lists as
// records of fields. text() writes it with the card layout the solver reads.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace vaskor::test {

struct Point {
  double x = 0, y = 0, z = 0;
};

struct Network {
  int ntype = 2;
  int komp = 1, klas = 0;
  int jcrn = 0, jpnt = 0, jvls = 0, jgps = 0, jshd = 0, juvw = 0, span = 0, strp = 0;
  std::string name = "net";
  int ni = 2, nj = 2;               // grid points along i and j
  std::vector<Point> points;         // ni*nj points, i fastest
  Point& at(int i, int j) { return points[static_cast<size_t>((j - 1) * ni + (i - 1))]; }
};

// A network of ni by nj points p(i, j).
Network grid(int ntype, const std::string& name, int ni, int nj,
             const std::function<Point(int i, int j)>& p);

// One transverse edge group of card 29.
struct EdgeGroup {
  std::array<int, 4> edge{};  // network, i, j, side
  std::array<int, 4> nabor{};
  struct Weight {
    int n = 0, i = 0, j = 0;
    double w = 0;
    std::string flags;  // columns 46-55 as written ("" leaves them blank)
  };
  std::vector<Weight> weights;
  struct Wake {
    int n = 0, j = 0;
    double w = 0;
  };
  std::vector<Wake> wakes;
};

struct Deck {
  std::string title = "test case";
  // card 2
  double sref = 1, cref = 1, bref = 1, xcg = 0, ycg = 0, zcg = 0, ysym = 0;
  // card 3
  double uboat = 0, xlboat = 1, grav = 32.174, alp = 0, bet = 0, rnf = 0, rff = 0;
  // card 4
  double heel = 0, sink = 0, trim = 0, xdatum = 0, ydatum = 0, zdatum = 0, dkeel = 0, drudr = 0;
  // card 5
  double dens = 1.9905, visc = 1.2e-5;
  // card 6
  int iupvwl = 0, iradbc = 0, iupvbc = 0, ilagbc = 0;
  double xautowl = 0;
  // card 7
  int inrmzero = 0, inrmfrsq = 0;
  double cnorm = 0;
  int iedgzero = 0, iedgfrsq = 0;
  double cedge = 0;
  int inotopp = 0;
  // card 8
  int iwkshd = 0, iwkjmp = 0, iordst = 0, iordwl = 0, ivisc = 0;
  // card 9
  int iisym = 0, iigpr = 0, ileak = 0, limup1 = 0, limup2 = 0, ifmst = 0, itec = 0, iscan = 0;
  int icrn = 0, ipnt = 0, ivls = 0, igps = 0, ishd = 0, iuvw = 0;
  // card 10
  int idisk = 0, idm2 = 0, idm3 = 0, iread1 = 0, iread2 = 0;
  // cards 11 and 12 (one per solution)
  struct Solve {
    int imeth = 0, icond = 0, iperm = 0, iblsz = 0, nblok = 0, itermx = 0;
    double solres = 0;
    std::vector<int> blocks;  // cards 11a/12a when nblok < 0
  };
  Solve solve1, solve2;
  // card 13 (nwln, ntbc, ntrn are switched on by their lists)
  double ynvert = 0;
  // card 27
  int iedgpts = 0, iedgcps = 0, iedgcpv = 0;

  std::vector<Network> networks;

  // User lists, one vector of fields per record, written with the list's
  // format (integers and reals in field order).
  using Record = std::vector<double>;
  std::vector<Record> damping;     // card 15 (6i5)
  std::vector<Record> vnormal;     // card 16 (5i5,f10.5,i10)
  std::vector<Record> hinges;      // card 17 (6f10.5,i10); written when non-empty
  std::vector<Record> ptotal;      // card 18 (5i5,f10.5)
  std::vector<Record> vnabor;      // card 19 (12i5)
  std::vector<Record> gnabor;      // card 20 (12i5)
  std::vector<Record> shedding;    // card 21 (15i5)
  std::vector<Record> wakejump;    // card 22 (9i5,f10.5)
  std::vector<Record> coplanar;    // card 23 (8i5,f10.5)
  std::vector<Record> wlint;       // card 24 (6i5,f10.5,i10); list on when non-empty
  std::vector<Record> wlbc;        // card 25 (6i5,2f10.5)
  std::vector<Record> transom;     // card 26 (4i5,3f10.5)
  std::vector<EdgeGroup> edges;    // card 29

  std::string text() const;
};

}  // namespace vaskor::test
