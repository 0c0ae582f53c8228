// The waterline lists (cards 24 and 25): the hull panels along the
// waterline over which the solver takes its waterline integrals, and the
// free-surface panels next to the transom with their dry-transom factor,
// both from the weight of each hull waterline panel: the strength of the
// dry-transom condition on the part of the waterline that runs along the
// transom edge.
#include "phases.hpp"
#include "solver_files/solver_input/writer.hpp"

namespace tornev {

namespace {

using namespace solver_input;

constexpr float kWeighted = 1.0e-6f;

// One side's waterline panels in the numbering of its hull network, and the
// span of the weighted ones.
struct Side {
  int hull = 0, surface = 0;  // network numbers
  int n = 0;                  // hull grid points in i
  bool port = false;
  shared::View1<float> w;     // weights of the side arrays' panels 1 .. n - 1
  int pf = 0, pl = 0;         // the weighted span as listed; none when pf is 0

  // The weight of listed panel p.
  float weight(int p) const { return port ? w(n - p) : w(p); }

  void find_span() {
    int kf = 0, kl = 0;
    for (int k = 2; k <= n - 1; ++k)
      if (w(k) > kWeighted) {
        if (kf == 0) kf = k;
        kl = k;
      }
    if (kf == 0) return;
    pf = port ? n - kl : kf;
    pl = port ? n - kf : kl;
  }
};

void waterline_integrals(State& t, const Side* sides[2]) {
  List list(writer(t), "wlspec", 24, " nwln   i1   i1   j1   j2   ns    rwlint    nwltyp");
  const auto record = [&](const Side& s, int i1, int i2, float factor, int type) {
    list.panels(s.hull, i1, i2, 1, 1);
    list.record({I("nwln", s.hull), I("i1", i1), I("i1", i2), I("j1", 1), I("j2", 1), I("ns", 1),
                 F("rwlint", factor, 10, 5), I("nwltyp", type, 10)});
  };
  const int type1 = t.iwtrln.iwltyp1, type2 = t.iwtrln.iwltyp2;
  if (type1 != 0) {
    const int type = type1 < 0 ? -1 : 1;
    for (int k = 0; k < 2; ++k) {
      if (sides[k] == nullptr) continue;
      const Side& s = *sides[k];
      if (s.pf == 0) {
        record(s, 1, s.n - 1, 1.0f, type);
        continue;
      }
      if (s.pf > 1) record(s, 1, s.pf - 1, 1.0f, type);
      for (int p = s.pf; p <= s.pl; ++p) record(s, p, p, 1.0f - s.weight(p), type);
      if (s.pl < s.n - 1) record(s, s.pl + 1, s.n - 1, 1.0f, type);
    }
  }
  if (type2 != 0) {
    const int type = type2 < 0 ? -2 : 2;
    for (int k = 0; k < 2; ++k)
      if (sides[k] != nullptr && sides[k]->pf != 0)
        for (int p = sides[k]->pf; p <= sides[k]->pl; ++p) record(*sides[k], p, p, sides[k]->weight(p), type);
  }
  list.end();
}

// The free-surface panel next to hull panel p of a side is panel n - p of
// that side's free surface; starboard first.
void transom_conditions(State& t, const Side* sides[2]) {
  List list(writer(t), "wlspec", 25, " ntbc   i1   i1   j1   j2   ns    rwetch    rdrytr");
  for (int k = 1; k >= 0; --k) {
    if (sides[k] == nullptr || sides[k]->pf == 0) continue;
    const Side& s = *sides[k];
    for (int p = s.pl; p >= s.pf; --p) {
      list.panels(s.surface, s.n - p, s.n - p, 1, 1);
      list.record({I("ntbc", s.surface), I("i1", s.n - p), I("i1", s.n - p), I("j1", 1), I("j2", 1), I("ns", 1),
                   F("rwetch", 0.0f, 10, 5), F("rdrytr", s.weight(p), 10, 5)});
    }
  }
  list.end();
}

// What the dry transom rests on, once per case with a transom that the
// waterline reaches: the transom's immersion below the water at it
// (negative when clear), its Froude number, the strength of the condition
// (its ventilated share, which weighs its face and hollow in the static
// loads) and its beam-to-draft ratio.
void report_transom(State& t) {
  const RWtrln& r = t.rwtrln;
  if (r.trnimm == 0.0f) return;
  t.out.write("(2a,f10.5,a,f8.2,a,f8.5,a,f8.2)", t.case_name(), ": notice ... transom immersion", r.trnimm,
              ", transom froude number", r.trnfn, ", dry-transom strength", r.trnwgt, ", beam-to-draft ratio",
              r.trnbtr);
}

}  // namespace

void wlspec(State& t) {
  const auto& w = t.iwtrln;
  if (w.nwln == 0 && w.ntbc == 0) return;
  const int n = t.isizes.iohl;
  Side port{.hull = netnum(t, 113),
            .surface = netnum(t, 112),
            .n = n,
            .port = true,
            .w = t.reals(ptr::mwedge.side(1), n - 1)};
  Side star{.hull = netnum(t, 114),
            .surface = netnum(t, 111),
            .n = n,
            .port = false,
            .w = t.reals(ptr::mwedge.side(2), n - 1)};
  port.find_span();
  star.find_span();
  const Side* sides[2] = {t.iconst.nside == 2 ? &port : nullptr, &star};
  if (w.nwln != 0) waterline_integrals(t, sides);
  if (w.ntbc != 0) {
    report_transom(t);
    transom_conditions(t, sides);
  }
}

}  // namespace tornev
