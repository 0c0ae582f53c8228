// Coplanar-wake couplings: every body panel presents its own doublet, plus
// the wake strength (upper minus lower shedding panel) of the wake columns
// that the user list of card 23 pairs with it.
#include <cstdlib>

#include "connectivity/connectivity.hpp"
#include "phases.hpp"
#include "shared/timers.hpp"
#include "shared/messages.hpp"

namespace vaskor {

namespace {

// One record of card 23.
struct CoplanarEntry {
  // The sign of body[0] picks the pairing: negative pairs body rows with wake columns, positive
  // pairs body columns with them. The network itself is the absolute value.
  int body[5];  // signed network, first and last row, first and last column
  int wake[3];  // signed wake network, first and last wake column
  float factor;
};

CoplanarEntry entry(const State& s, int e) {
  const auto& in = s.inputs;
  return {{in.nncw(e), in.nncwi1(e), in.nncwi2(e), in.nncwj1(e), in.nncwj2(e)},
          {in.nwcw(e), in.nwcwj1(e), in.nwcwj2(e)},
          in.rncw(e)};
}

// Rebuilds the coupling lists from nothing, so a repeated call leaves no old entries. Slot 1 of
// each panel from nsing1 to nsing2 is the panel itself with factor 1, and add() then appends from
// slot 2 on.
void self_couplings(State& s) {
  auto& pd = s.pdub;
  pd.kpd.fill(0);
  pd.rpd.fill(0.0f);
  pd.wpd.fill(0.0f);
  for (int k = s.nets.nsing1; k <= s.nets.nsing2; ++k) {
    pd.npd(k) = 1;
    pd.kpd(1, k) = k;
    pd.rpd(1, k) = 1.0f;
    pd.wpd(1, k) = s.const_.fourpi * 1.0f;
  }
}

// Checks both networks before their row and column counts are used as limits. First and last may
// come in either order, because only their distance counts.
bool valid_entry(const State& s, const CoplanarEntry& u) {
  const int n = std::abs(u.body[0]);
  if (n < s.nets.nbod1 || n > s.nets.nbod2) return false;
  const int nr = s.nets.nrow(n);
  const int nc = s.nets.ncol(n);
  const int i1 = u.body[1], i2 = u.body[2], j1 = u.body[3], j2 = u.body[4];
  if (i1 < 1 || i1 > nr || i2 < 1 || i2 > nr || j1 < 1 || j1 > nc || j2 < 1 || j2 > nc)
    return false;
  const int nw = std::abs(u.wake[0]);
  if (nw < s.nets.nwake1 || nw > s.nets.nwake2) return false;
  const int ncw = s.nets.ncol(nw);
  if (u.wake[1] < 1 || u.wake[1] > ncw || u.wake[2] < 1 || u.wake[2] > ncw) return false;
  const int columns = std::abs(u.wake[2] - u.wake[1]) + 1;
  // Only the paired direction must match the wake columns; the other may have any extent within
  // the network. With body[0] = -3, rows 2 to 5 and wake columns 7 to 4, both counts are 4 and the
  // entry passes.
  const int paired = u.body[0] < 0 ? std::abs(i2 - i1) + 1 : std::abs(j2 - j1) + 1;
  return columns == paired;
}

// Does not return, so setpdb() reaches apply() only with an entry whose indices are in range.
[[noreturn]] void inconsistent_entry(State& s, int record, const CoplanarEntry& u) {
  s.out.write("(/,a,/,a,/,a,/,1x,8i5)",
              " error in setpdb:", " inconsistent user specified coplanar wake info",
              "  nncw nni1 nni2 nnj1 nnj2 nwcw nwj1 nwj2", u.body[0], u.body[1], u.body[2],
              u.body[3], u.body[4], u.wake[0], u.wake[1], u.wake[2]);
  connectivity::name_record(s, 23, record);
  shared::stop_reported();
}

// Prints the couplings the panel already holds, then the entry that found no room, so that the
// user can see which records compete for it.
[[noreturn]] void too_many(State& s, int k, const CoplanarEntry& u) {
  const auto& pd = s.pdub;
  s.out.line();
  s.out.line(" error in setpdb:");
  s.out.line(" too many coplanar wake specs on one panel");
  s.out.line();
  s.out.line("        k     npd     kpd       rpd       wpd");
  for (int m = 1; m <= pd.npd(k); ++m)
    s.out.write("(1x,3i8,f10.5,f10.4)", k, pd.npd(k), pd.kpd(m, k), pd.rpd(m, k), pd.wpd(m, k));
  s.out.line();
  s.out.line("     nncw    nni1    nni2    nnj1    nnj2    nwcw    nwj1    nwj2");
  s.out.write("(1x,8i8)", u.body[0], u.body[1], u.body[2], u.body[3], u.body[4], u.wake[0],
              u.wake[1], u.wake[2]);
  s.out.line();
  shared::stop_with(s.out, "(a,i8)", " but npdmax=", pd.npdmax);
}

void add(State& s, int k, int p, float f, const CoplanarEntry& u) {
  auto& pd = s.pdub;
  // The test comes before the count is raised, so no slot beyond npdmax is written and too_many()
  // lists only filled slots.
  if (pd.npd(k) >= pd.npdmax) too_many(s, k, u);
  const int m = ++pd.npd(k);
  pd.kpd(m, k) = p;
  pd.rpd(m, k) = f;
  pd.wpd(m, k) = s.const_.fourpi * f;
}

void apply(State& s, const CoplanarEntry& u) {
  const int n = std::abs(u.body[0]);
  const int nw = std::abs(u.wake[0]);
  const float sigma = u.wake[0] > 0 ? 1.0f : -1.0f;
  const bool rows_pair = u.body[0] < 0;
  const int i1 = u.body[1], i2 = u.body[2], j1 = u.body[3], j2 = u.body[4];
  // Each direction is walked from its first to its last value, so a descending range pairs in the
  // order given. With equal ends the only multiplier is 0 and the step has no effect.
  const int di = connectivity::toward(i1, i2);
  const int dj = connectivity::toward(j1, j2);
  const int dw = connectivity::toward(u.wake[1], u.wake[2]);
  const int ni = std::abs(i2 - i1) + 1;
  const int nj = std::abs(j2 - j1) + 1;
  const int outer = rows_pair ? ni : nj;
  const int inner = rows_pair ? nj : ni;
  // The outer loop moves the wake column together with the paired body index, and the inner loop
  // gives that same wake column to every panel across. With body[0] = -2, rows 1 to 3, columns 1
  // to 4 and wake columns 5 to 7, t = 1 takes wake column 6 for row 2, columns 1 to 4.
  for (int t = 0; t < outer; ++t) {
    const int jw = u.wake[1] + t * dw;
    for (int q = 0; q < inner; ++q) {
      const int i = rows_pair ? i1 + t * di : i1 + q * di;
      const int j = rows_pair ? j1 + q * dj : j1 + t * dj;
      const int k = panel(s, n, i, j);
      // A shedding panel of 0 stands for none on that surface; it adds no coupling and uses up no
      // slot.
      if (s.bc.kwpu(jw, nw) != 0) add(s, k, s.bc.kwpu(jw, nw), -(sigma * u.factor), u);
      if (s.bc.kwpl(jw, nw) != 0) add(s, k, s.bc.kwpl(jw, nw), sigma * u.factor, u);
    }
  }
}

}  // namespace

// The self couplings must come first, since they reset the counts that add() raises. The shedding
// tables kwpu and kwpl must already be filled, because apply() reads them.
void setpdb(State& s) {
  const float t0 = shared::timers();
  self_couplings(s);
  for (int e = 1; e <= s.inputs.nscopl; ++e) {
    const CoplanarEntry u = entry(s, e);
    if (!valid_entry(s, u)) inconsistent_entry(s, e, u);
    apply(s, u);
  }
  shared::run_time(s.out, "setpdb", t0);
}

}  // namespace vaskor
