// Creation and release of the module's arrays, in table order; a failed
// creation prints the array's name and extents and stops.
#include <algorithm>
#include <vector>

#include "mesh/zelmesh.hpp"
#include "shared/messages.hpp"
#include "shared/stop.hpp"

namespace zelmesh {

namespace {

// Creates and releases arrays by walking tables that pair each one with its printed name and
// extents. A table is built afresh from the module at every call, so imax and jmax must be set
// before creation. The walk stops at the first array that fails, through an exception, and later
// entries are not tried.
struct Entry {
  const char* name;
  R2* a2;  // two extents: e1, e2
  R1* a1;  // one extent: e1
  // One of a2 and a1 is null in every entry; e2 is 0 and unused when a1 is set.
  int e1, e2;
};

std::vector<Entry> network_table(mod_zelmesh& m) {
  return {{"xdb", &m.xdb, nullptr, m.imax, m.jmax},
          {"ydb", &m.ydb, nullptr, m.imax, m.jmax},
          {"zdb", &m.zdb, nullptr, m.imax, m.jmax}};
}

std::vector<Entry> work_table(mod_zelmesh& m) {
  // With imax = 21 and jmax = 41, sss is 21 by 2, ttt is 41 by 2 and xxi has 41 elements.
  const int im = m.imax, jm = m.jmax, nm = m.nmax;
  return {{"x", &m.x, nullptr, im, jm},           {"y", &m.y, nullptr, im, jm},
          {"z", &m.z, nullptr, im, jm},           {"u", &m.u, nullptr, im, jm},
          {"v", &m.v, nullptr, im, jm},           {"phib", &m.phib, nullptr, im, jm},
          {"psib", &m.psib, nullptr, im, jm},     {"phi", &m.phi, nullptr, im, jm},
          {"psi", &m.psi, nullptr, im, jm},       {"sss", &m.sss, nullptr, im, 2},
          {"phis", &m.phis, nullptr, im, 2},      {"psis", &m.psis, nullptr, im, 2},
          {"angles", &m.angles, nullptr, im, 2},  {"deltas", &m.deltas, nullptr, im, 2},
          {"dasks", &m.dasks, nullptr, im, 2},    {"ttt", &m.ttt, nullptr, jm, 2},
          {"phit", &m.phit, nullptr, jm, 2},      {"psit", &m.psit, nullptr, jm, 2},
          {"anglet", &m.anglet, nullptr, jm, 2},  {"deltat", &m.deltat, nullptr, jm, 2},
          {"daskt", &m.daskt, nullptr, jm, 2},    {"xxi", nullptr, &m.xxi, nm, 0},
          {"yxi", nullptr, &m.yxi, nm, 0},        {"zxi", nullptr, &m.zxi, nm, 0},
          {"xet", nullptr, &m.xet, nm, 0},        {"yet", nullptr, &m.yet, nm, 0},
          {"zet", nullptr, &m.zet, nm, 0}};
}

void create(State& s, const std::vector<Entry>& table) {
  for (const Entry& e : table) {
    // A matching test name short-circuits the condition, so that array is reported as failed
    // without being allocated.
    const bool ok = s.fail_allocation_of != e.name &&
                    (e.a2 != nullptr ? e.a2->allocate(e.e1, e.e2) : e.a1->allocate(e.e1));
    if (ok) continue;
    const std::string head = std::string("error allocating ") + e.name + "(";
    // Needs no else: stop_with throws, so a two-extent entry never reaches the one-extent message
    // below.
    if (e.a2 != nullptr) shared::stop_with(s.out, "(a,i5,a,i5,a)", head, e.e1, ",", e.e2, ")");
    shared::stop_with(s.out, "(a,i5,a)", head, e.e1, ")");
  }
}

}  // namespace

void create_network_arrays(State& s) { create(s, network_table(s.mesh)); }

void create_work_arrays(State& s) {
  mod_zelmesh& m = s.mesh;
  // Must come before work_table copies nmax, or the scratch vectors would get its initial 0 as
  // their extent.
  m.nmax = std::max(m.imax, m.jmax);
  create(s, work_table(m));
}

void release_arrays(State& s) {
  for (auto* table : {&network_table, &work_table})
    for (const Entry& e : (*table)(s.mesh)) {
      // Release uses the pointers alone and ignores the extents.
      if (e.a2 != nullptr) e.a2->deallocate();
      if (e.a1 != nullptr) e.a1->deallocate();
    }
}

}  // namespace zelmesh
