// Network kinds and the index ranges that size the solver's arrays:
// free-surface networks first, then configuration networks, then wakes.
#include <string>

#include "input/input.hpp"
#include "shared/messages.hpp"

namespace vaskor::input {

void count_network_kind(State& s, std::string_view origin, int n, int t) {
  auto& nets = s.nets;
  const std::string head = " error in " + std::string(origin) + ":";
  if (t == 4 && origin == "input0") {
    shared::stop_with(s.out, "(/,a,/,a,i5,a,/)", head, " network ", n,
                " ntype=4 is invalid in this version of vaskor");
  }
  if (t < 1 || t > 12) {
    shared::stop_with(s.out, "(/,a,/,a,i5,a,i5,/)", head, " network ", n, " has ntype = ", t);
  }
  // The range check above leaves 1 for the free surface, 2 to 10 for configurations and 11 or 12
  // for wakes.
  if (t == 1) {
    // A nonzero count of a later kind means that kind has already begun. Keeping the kinds in
    // order makes each one a single run of networks, which set_ranges needs to describe it by a
    // first and a last index. Wakes come last and need no such test.
    if (nets.ncfg != 0 || nets.nwake != 0) {
      shared::stop_with(s.out, "(/,a,/,a,i5,a,/)", head, " free-surface network ", n, " is out of order");
    }
    ++nets.nfsf;
  } else if (t <= 10) {
    if (nets.nwake != 0) {
      shared::stop_with(s.out, "(/,a,/,a,i5,a,/)", head, " configuration network ", n, " is out of order");
    }
    ++nets.ncfg;
  } else {
    ++nets.nwake;
  }
}

namespace {

// First and last network and first, last and count of panels of the kind
// that holds networks n1..n2 (an empty kind: 0, -1 and 0, 0, -1).
void kind_range(int n1, int count, const I1& first_panel, const I1& last_panel, int& nk1,
                int& nk2, int& kp, int& kp1, int& kp2) {
  // Returns before the tables are indexed, because n1 can be nnet + 1 here, as for the wakes of a
  // run that has none. A loop from 0 to -1 then does nothing.
  if (count < 1) {
    nk1 = 0;
    nk2 = -1;
    kp = 0;
    kp1 = 0;
    kp2 = -1;
    return;
  }
  nk1 = n1;
  nk2 = n1 + count - 1;
  kp1 = first_panel(nk1);
  kp2 = last_panel(nk2);
  kp = kp2 - kp1 + 1;
}

}  // namespace

void set_ranges(State& s, const I1& panels_of_network) {
  auto& n = s.nets;
  I1 first, last;
  first.allocate(n.nnet);
  last.allocate(n.nnet);
  int p = 0;
  // Running sums give the panel range of each network: counts of 12, 8 and 20 give 1-12, 13-20 and
  // 21-40.
  for (int k = 1; k <= n.nnet; ++k) {
    first(k) = p + 1;
    p += panels_of_network(k);
    last(k) = p;
  }
  n.kpan = p;
  kind_range(1, n.nfsf, first, last, n.nfsf1, n.nfsf2, n.kpfs, n.kpfs1, n.kpfs2);
  kind_range(n.nfsf + 1, n.ncfg, first, last, n.ncfg1, n.ncfg2, n.kpcfg, n.kpcfg1, n.kpcfg2);
  kind_range(n.nfsf + n.ncfg + 1, n.nwake, first, last, n.nwake1, n.nwake2, n.kpwak, n.kpwak1,
             n.kpwak2);

  // The bodies are the free-surface and configuration networks together, without the wakes; they
  // start out as an empty range.
  n.nbod = 0;
  n.nbod1 = 0;
  n.nbod2 = -1;
  n.nsing = 0;
  n.nsing1 = 0;
  n.nsing2 = -1;
  if (n.nfsf > 0) {
    n.nbod = n.nfsf;
    n.nbod1 = n.nfsf1;
    n.nbod2 = n.nfsf2;
    n.nsing = n.kpfs;
    n.nsing1 = n.kpfs1;
    n.nsing2 = n.kpfs2;
  }
  if (n.ncfg > 0) {
    n.nbod += n.ncfg;
    n.nsing += n.kpcfg;
    // A first index of 0 means there is no free surface, so the range starts at the configuration;
    // otherwise the free-surface start stays. With one free-surface network of 12 panels and one
    // configuration network of 8, nsing is 20 and the range 1 to 20.
    if (n.nbod1 == 0) n.nbod1 = n.ncfg1;
    if (n.nsing1 == 0) n.nsing1 = n.kpcfg1;
    n.nbod2 = n.ncfg2;
    n.nsing2 = n.kpcfg2;
  }
}

}  // namespace vaskor::input
