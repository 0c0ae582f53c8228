// Printed check of the transverse edge conditions once the central
// stencils exist: the weight sums of the marked sides and the panels whose
// central stencils along xsi or zeta take an edge point.
#include <string>

#include "connectivity/connectivity.hpp"
#include "phases.hpp"
#include "shared/timers.hpp"
#include "shared/messages.hpp"

namespace vaskor {

namespace {

// One summary: its title before its first row, and the network name and
// column heading before the first row of each network.
class Summary {
 public:
  Summary(State& s, std::string_view title, std::string_view columns)
      : s_(s), title_(title), columns_(columns) {}

  void row_of(int n) {
    if (!any_) {
      s_.out.line();
      s_.out.line(title_);
      s_.out.line();
      any_ = true;
    }
    if (n != net_) {
      s_.out.line("NETWORK " + std::string(s_.netsch.name(n).trimmed()));
      s_.out.line(columns_);
      net_ = n;
    }
  }
  bool any() const { return any_; }

 private:
  State& s_;
  std::string_view title_;
  std::string_view columns_;
  bool any_ = false;
  int net_ = 0;
};

void weight_sums(State& s) {
  const auto& tv = s.tvbc;
  Summary sum(s, "summary of wtsum data", "    n    i    j    k   ns     wtsum");
  for (int n = 1; n <= s.nets.nbod; ++n)
    for (int j = 1; j <= s.nets.ncol(n); ++j)
      for (int i = 1; i <= s.nets.nrow(n); ++i) {
        const int k = panel(s, n, i, j);
        for (int side = 1; side <= 4; ++side) {
          if (!tv.edgison(k, side)) continue;
          sum.row_of(n);
          s.out.write("(5i5,f10.5)", n, i, j, k, side, tv.wtsum(k, side));
        }
      }
}

// The panels whose stencil along one direction takes the edge point
// (kp, ns); true when any row was printed.
bool edge_points(State& s, std::string_view title, std::string_view columns, const I1& kp,
                 const I1& ns) {
  Summary sum(s, title, columns);
  for (int n = 1; n <= s.nets.nbod; ++n)
    for (int j = 1; j <= s.nets.ncol(n); ++j)
      for (int i = 1; i <= s.nets.nrow(n); ++i) {
        const int k = panel(s, n, i, j);
        if (kp(k) == 0) continue;
        sum.row_of(n);
        s.out.write("(4i5,2i10)", n, i, j, k, kp(k), ns(k));
      }
  return sum.any();
}

}  // namespace

void tvtest(State& s, int mode) {
  const float t0 = shared::timers();
  if (mode == 2) {
    const auto& tv = s.tvbc;
    weight_sums(s);
    edge_points(s, "summary of kpedgp/nsedgp data", "    n    i    j    k    kpedgp    nsedgp",
                tv.kpedgp, tv.nsedgp);
    if (edge_points(s, "summary of kpedgq/nsedgq data", "    n    i    j    k    kpedgq    nsedgq",
                    tv.kpedgq, tv.nsedgq))
      s.out.line();
  }
  shared::run_time(s.out, "tvtest", t0);
}

}  // namespace vaskor
