// Cards 14 to 29 of the solver input: the network table, the zero-ended user
// lists, the hinge lines and the transverse edge groups. The sizing scan
// reads the same records as the full read and keeps only their counts.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <span>
#include <string>

#include "input/input.hpp"
#include "shared/messages.hpp"

namespace vaskor::input {

namespace {

// The first line of an error of the lists: the subroutine of the pass.
const char* error_in(Pass pass) {
  return pass == Pass::Scan ? " error in subroutine input0:" : " error in subroutine inputs:";
}

// A zero-ended list: the heading, then records until one whose first field
// is 0 (read, not stored). `read_record` reads one record and returns its
// first field; `store(k)` keeps the record just read as entry k (full read
// only). A list with real fields names its card and the fields of its
// records, so that a record (not the end record) holding a value that is
// not a finite number stops the run. Returns the number of records before
// the end record.
template <class Read, class Store>
int zero_list(State& s, Pass pass, Read read_record, Store store, std::string_view card = {},
              std::initializer_list<std::string_view> fields = {}) {
  s.in.skip();
  int count = 0;
  while (read_record() != 0) {
    if (!card.empty()) require_finite(s, pass, card, fields);
    ++count;
    if (pass == Pass::Full) store(count);
  }
  return count;
}

template <std::size_t N>
void read_ints(State& s, const char* format, std::array<int, N>& f) {
  s.in.read(format, std::span<int>(f));
}

void read_damping(State& s, Pass pass) {
  auto& in = s.inputs;
  std::array<int, 6> f{};
  in.nsdmp = zero_list(
      s, pass, [&] { read_ints(s, "(6i5)", f); return f[0]; },
      [&](int k) {
        in.npkdmp(k) = f[0];
        in.i1dmp(k) = f[1];
        in.i2dmp(k) = f[2];
        in.j1dmp(k) = f[3];
        in.j2dmp(k) = f[4];
        in.kdmpd(k) = f[5];
      });
}

void read_normal_velocities(State& s, Pass pass) {
  auto& in = s.inputs;
  std::array<int, 5> f{};
  float v = 0;
  int h = 0;
  int nhinge = 0;
  in.nsvnrm = zero_list(
      s, pass,
      [&] {
        s.in.read("(5i5,f10.5,i10)", std::span<int>(f), v, h);
        if (f[0] != 0) nhinge = std::max(nhinge, h);
        return f[0];
      },
      [&](int k) {
        in.npvnrm(k) = f[0];
        in.i1nrm(k) = f[1];
        in.i2nrm(k) = f[2];
        in.j1nrm(k) = f[3];
        in.j2nrm(k) = f[4];
        in.vnrmd(k) = v;
        in.ivnrmd(k) = h;
      },
      "16", {"npvnrm", "i1nrm", "i2nrm", "j1nrm", "j2nrm", "vnrmd", "ivnrmd"});
  s.transp.nhinge = nhinge;
}

// Card 17, read only when a normal-velocity record names a hinge line: the
// records up to one whose type field is 0.
void read_hinge_lines(State& s, Pass pass) {
  auto& t = s.transp;
  if (t.nhinge <= 0) return;
  s.in.skip();
  int count = 0;
  for (;;) {
    std::array<float, 6> p{};
    int type = 0;
    s.in.read("(6f10.5,i10)", std::span<float>(p), type);
    if (type == 0) break;
    require_finite(s, pass, "17",
                   {"xhnge1", "yhnge1", "zhnge1", "xhnge2", "yhnge2", "zhnge2", "ihtype"});
    ++count;
    if (std::abs(type) != 1 && std::abs(type) != 2) {
      shared::stop_with(s.out, "(/,a,/,a,/,a,i5,a,/)", error_in(pass),
                  " invalid hinge type specification, ihtype", " ihtype= ", type,
                  ", must have 1 <= abs(ihtype) <= 2");
    }
    if (pass == Pass::Full) {
      t.xhnge1(count) = p[0];
      t.yhnge1(count) = p[1];
      t.zhnge1(count) = p[2];
      t.xhnge2(count) = p[3];
      t.yhnge2(count) = p[4];
      t.zhnge2(count) = p[5];
      t.ihtype(count) = type;
    }
  }
  if (count < t.nhinge) {
    shared::stop_with(s.out, "(/,a,/,a,/,a,i5,a,i5,/)", error_in(pass),
                " not all hinge arrays have been specified", " n= ", count, " < nhinge = ",
                t.nhinge);
  }
  t.nhinge = count;
}

void read_total_potentials(State& s, Pass pass) {
  auto& in = s.inputs;
  std::array<int, 5> f{};
  float v = 0;
  in.nsptot = zero_list(
      s, pass, [&] { s.in.read("(5i5,f10.5)", std::span<int>(f), v); return f[0]; },
      [&](int k) {
        in.npptot(k) = f[0];
        in.i1tot(k) = f[1];
        in.i2tot(k) = f[2];
        in.j1tot(k) = f[3];
        in.j2tot(k) = f[4];
        in.ptotd(k) = v;
      },
      "18", {"npptot", "i1tot", "i2tot", "j1tot", "j2tot", "ptotd"});
}

void read_velocity_neighbours(State& s, Pass pass) {
  auto& in = s.inputs;
  std::array<int, 12> f{};
  in.nsnvl = zero_list(
      s, pass, [&] { read_ints(s, "(12i5)", f); return f[0]; },
      [&](int k) {
        in.n1vln(k) = f[0];
        in.n1vli1(k) = f[1];
        in.n1vli2(k) = f[2];
        in.n1vlj1(k) = f[3];
        in.n1vlj2(k) = f[4];
        in.n1vls(k) = f[5];
        in.n2vln(k) = f[6];
        in.n2vli1(k) = f[7];
        in.n2vli2(k) = f[8];
        in.n2vlj1(k) = f[9];
        in.n2vlj2(k) = f[10];
        in.n2vls(k) = f[11];
        in.nvlwn(k) = 0;
        in.nvlwj1(k) = 0;
        in.nvlwj2(k) = 0;
      });
}

void read_gradient_neighbours(State& s, Pass pass) {
  auto& in = s.inputs;
  std::array<int, 12> f{};
  in.nsngp = zero_list(
      s, pass, [&] { read_ints(s, "(12i5)", f); return f[0]; },
      [&](int k) {
        in.n1gpn(k) = f[0];
        in.n1gpi1(k) = f[1];
        in.n1gpi2(k) = f[2];
        in.n1gpj1(k) = f[3];
        in.n1gpj2(k) = f[4];
        in.n1gps(k) = f[5];
        in.n2gpn(k) = f[6];
        in.n2gpi1(k) = f[7];
        in.n2gpi2(k) = f[8];
        in.n2gpj1(k) = f[9];
        in.n2gpj2(k) = f[10];
        in.n2gps(k) = f[11];
      });
}

void read_wake_shedding(State& s, Pass pass) {
  auto& in = s.inputs;
  std::array<int, 15> f{};
  in.nswksh = zero_list(
      s, pass, [&] { read_ints(s, "(15i5)", f); return f[0]; },
      [&](int k) {
        in.nnetw(k) = f[0];
        in.j1w(k) = f[1];
        in.j2w(k) = f[2];
        in.nwaku(k) = f[3];
        in.i1u(k) = f[4];
        in.i2u(k) = f[5];
        in.j1u(k) = f[6];
        in.j2u(k) = f[7];
        in.nsidu(k) = f[8];
        in.nwakl(k) = f[9];
        in.i1l(k) = f[10];
        in.i2l(k) = f[11];
        in.j1l(k) = f[12];
        in.j2l(k) = f[13];
        in.nsidl(k) = f[14];
      });
}

void read_wake_jumps(State& s, Pass pass) {
  auto& in = s.inputs;
  std::array<int, 9> f{};
  float r = 0;
  in.nswjmp = zero_list(
      s, pass, [&] { s.in.read("(9i5,f10.5)", std::span<int>(f), r); return f[0]; },
      [&](int k) {
        in.nnwj(k) = f[0];
        in.nnwji1(k) = f[1];
        in.nnwji2(k) = f[2];
        in.nnwjj1(k) = f[3];
        in.nnwjj2(k) = f[4];
        in.nnwjs(k) = f[5];
        in.nwwj(k) = f[6];
        in.nwwjj1(k) = f[7];
        in.nwwjj2(k) = f[8];
        in.rnwj(k) = r;
      },
      "22",
      {"nnwj", "nnwji1", "nnwji2", "nnwjj1", "nnwjj2", "nnwjs", "nwwj", "nwwjj1", "nwwjj2", "rnwj"});
}

void read_coplanar_wakes(State& s, Pass pass) {
  auto& in = s.inputs;
  std::array<int, 8> f{};
  float r = 0;
  in.nscopl = zero_list(
      s, pass, [&] { s.in.read("(8i5,f10.5)", std::span<int>(f), r); return f[0]; },
      [&](int k) {
        in.nncw(k) = f[0];
        in.nncwi1(k) = f[1];
        in.nncwi2(k) = f[2];
        in.nncwj1(k) = f[3];
        in.nncwj2(k) = f[4];
        in.nwcw(k) = f[5];
        in.nwcwj1(k) = f[6];
        in.nwcwj2(k) = f[7];
        in.rncw(k) = r;
      },
      "23", {"nncw", "nncwi1", "nncwi2", "nncwj1", "nncwj2", "nwcw", "nwcwj1", "nwcwj2", "rncw"});
}

void read_waterline_integrals(State& s, Pass pass) {
  auto& in = s.inputs;
  if (in.nwln == 0) return;
  std::array<int, 6> f{};
  float x = 0;
  int type = 0;
  in.nwln = zero_list(
      s, pass, [&] { s.in.read("(6i5,f10.5,i10)", std::span<int>(f), x, type); return f[0]; },
      [&](int k) {
        in.ntwls(k) = f[0];
        in.i1wls(k) = f[1];
        in.i2wls(k) = f[2];
        in.j1wls(k) = f[3];
        in.j2wls(k) = f[4];
        in.nswls(k) = f[5];
        in.xwlint(k) = x;
        in.mwltyp(k) = type;
      },
      "24", {"ntwls", "i1wls", "i2wls", "j1wls", "j2wls", "nswls", "xwlint", "mwltyp"});
}

void read_waterline_conditions(State& s, Pass pass) {
  auto& in = s.inputs;
  if (in.ntbc == 0) return;
  std::array<int, 6> f{};
  float wet = 0, dry = 0;
  in.ntbc = zero_list(
      s, pass, [&] { s.in.read("(6i5,2f10.5)", std::span<int>(f), wet, dry); return f[0]; },
      [&](int k) {
        in.nttbc(k) = f[0];
        in.i1tbc(k) = f[1];
        in.i2tbc(k) = f[2];
        in.j1tbc(k) = f[3];
        in.j2tbc(k) = f[4];
        in.nstbc(k) = f[5];
        in.xwetch(k) = wet;
        in.xdrytr(k) = dry;
      },
      "25", {"nttbc", "i1tbc", "i2tbc", "j1tbc", "j2tbc", "nstbc", "xwetch", "xdrytr"});
}

void read_transom_points(State& s, Pass pass) {
  auto& in = s.inputs;
  if (in.ntrn == 0) return;
  std::array<int, 4> f{};
  std::array<float, 3> p{};
  in.ntrn = zero_list(
      s, pass,
      [&] { s.in.read("(4i5,3f10.5)", std::span<int>(f), std::span<float>(p)); return f[0]; },
      [&](int k) {
        in.nttrn(k) = f[0];
        in.itrn(k) = f[1];
        in.jtrn(k) = f[2];
        in.nstrn(k) = f[3];
        in.xtrnsm(k) = p[0];
        in.ytrnsm(k) = p[1];
        in.ztrnsm(k) = p[2];
      },
      "26", {"nttrn", "itrn", "jtrn", "nstrn", "xtrnsm", "ytrnsm", "ztrnsm"});
}

// Image flags of a weight record with a negative network: without explicit
// flags the ground-plane image when those images are on, else the
// symmetry-plane image when those are on, else no image.
void image_flags(const State& s, int& m, int& fs, int& ft) {
  if (m >= 0) return;
  if (fs >= 0 && ft >= 0) {
    if (s.caselg.lgpr) {
      fs = 1;
      ft = -1;
    } else if (s.caselg.lsym) {
      fs = -1;
      ft = 1;
    } else {
      fs = 1;
      ft = 1;
    }
  }
  m = -m;
}

// The weight and wake records of edge group g (g = 0 in the scan, which
// keeps only the largest counts).
void read_group_lines(State& s, Pass pass, int g) {
  auto& in = s.inputs;
  int p = 0;
  for (;;) {
    int m = 0, ia = 0, ja = 0, fs = 0, ft = 0;
    float w = 0;
    s.in.read("(3i5,f10.6,2i5)", m, ia, ja, w, fs, ft);
    if (m != 0)
      require_finite(s, pass, "29",
                     {"nnpedgin", "ipedgin", "jpedgin", "rpedgin", "kpvsyme", "kpwgpre"});
    if (pass == Pass::Scan) {
      if (m == 0) break;
      ++p;
      continue;
    }
    image_flags(s, m, fs, ft);
    if (m <= 0) break;
    ++p;
    in.nnpedgin(p, g) = m;
    in.ipedgin(p, g) = ia;
    in.jpedgin(p, g) = ja;
    in.rpedgin(p, g) = w;
    in.kpvsyme(p, g) = fs >= 0 ? 1 : -1;
    in.kpwgpre(p, g) = ft >= 0 ? 1 : -1;
  }
  int q = 0;
  for (;;) {
    int n = 0, j = 0;
    float w = 0;
    s.in.read("(2i5,f10.5)", n, j, w);
    if (n == 0) break;
    require_finite(s, pass, "29", {"nnwedgin", "jwedgin", "rwedgin"});
    ++q;
    if (pass == Pass::Full) {
      in.nnwedgin(q, g) = n;
      in.jwedgin(q, g) = j;
      in.rwedgin(q, g) = w;
    }
  }
  if (pass == Pass::Scan) {
    in.npedginmx = std::max(in.npedginmx, p);
    in.nwedginmx = std::max(in.nwedginmx, q);
  } else {
    in.npedgin(g) = p;
    in.nwedgin(g) = q;
  }
}

}  // namespace

// Card 14. The scan counts the network kinds and checks their types and
// order; the full read stores the eleven fields of every record.
void read_network_table(State& s, Pass pass) {
  auto& nets = s.nets;
  s.in.skip();
  if (pass == Pass::Scan) {
    nets.nfsf = nets.ncfg = nets.nwake = nets.nbod = 0;
    for (int n = 1; n <= nets.nnet; ++n) {
      std::array<int, 11> f{};
      read_ints(s, "(11i5)", f);
      count_network_kind(s, "input0", n, f[0]);
    }
    return;
  }
  auto& pr = s.print;
  for (int n = 1; n <= nets.nnet; ++n) {
    std::array<int, 11> f{};
    read_ints(s, "(11i5)", f);
    s.bc.ntype(n) = f[0];
    nets.komp(n) = f[1];
    nets.klas(n) = f[2];
    pr.jcorn(n) = f[3];
    pr.jcpnt(n) = f[4];
    pr.jnvls(n) = f[5];
    pr.jngps(n) = f[6];
    pr.jshed(n) = f[7];
    pr.juvwp(n) = f[8];
    pr.nspan(n) = f[9];
    pr.nstrip(n) = f[10];
  }
}

void read_user_lists(State& s, Pass pass) {
  read_damping(s, pass);
  read_normal_velocities(s, pass);
  read_hinge_lines(s, pass);
  read_total_potentials(s, pass);
  read_velocity_neighbours(s, pass);
  read_gradient_neighbours(s, pass);
  read_wake_shedding(s, pass);
  read_wake_jumps(s, pass);
  read_coplanar_wakes(s, pass);
  read_waterline_integrals(s, pass);
  read_waterline_conditions(s, pass);
  read_transom_points(s, pass);
}

// Cards 27 to 29. The scan reads groups until an edge record whose first
// field is 0 and keeps the counts; the full read reads exactly that many
// groups and skips the closing record.
void read_edge_section(State& s, Pass pass) {
  auto& tv = s.tvbc;
  auto& in = s.inputs;
  int e1 = 0, e2 = 0, e3 = 0;
  s.in.skip();
  s.in.read("(3i10)", e1, e2, e3);
  tv.edgpts = e1 != 0;
  tv.edgcps = e2 != 0;
  tv.edgcpv = e3 != 0;
  s.in.skip(4);
  if (pass == Pass::Scan) {
    in.nedginmx = in.npedginmx = in.nwedginmx = 0;
    for (;;) {
      std::array<int, 4> edge{}, nabor{};
      read_ints(s, "(4i5)", edge);
      if (edge[0] == 0) break;
      ++in.nedginmx;
      read_ints(s, "(4i5)", nabor);
      read_group_lines(s, pass, 0);
    }
    return;
  }
  for (int g = 1; g <= in.nedginmx; ++g) {
    s.in.read("(4i5)", in.nnedgin(g), in.iedgin(g), in.jedgin(g), in.nsedgin(g));
    s.in.read("(4i5)", in.nnnabin(g), in.inabin(g), in.jnabin(g), in.nsnabin(g));
    read_group_lines(s, pass, g);
  }
  s.in.skip();
}

}  // namespace vaskor::input
