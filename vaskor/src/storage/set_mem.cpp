// The matrix arrays: influence coefficients, the system matrix, the
// singularity relations, the block tables and the inverted diagonal blocks.
// Between the allocations set_mem numbers the unknowns of both solutions and
// divides each solution's unknowns into matrix blocks, which it prints.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "phases.hpp"
#include "shared/timers.hpp"
#include "storage/allocate.hpp"
#include "shared/messages.hpp"

namespace vaskor {

namespace {

using storage::add;
using storage::fixed;
using storage::Table;
using storage::var;

#define ARR(member) \
  storage::Named { #member, &m.member }

Table influence_arrays(State& s) {
  auto& m = s.pointers;
  const std::int64_t nsing = s.nets.nsing;
  Table t;
  add(t, {ARR(asig)}, {var(nsing), var(nsing)});
  add(t, {ARR(adub)}, {var(s.nets.kpan), var(nsing)});
  return t;
}

Table relation_arrays(State& s) {
  auto& m = s.pointers;
  const std::int64_t nsing = s.nets.nsing;
  const std::int64_t ksingd = s.fsbcwl.ksingd;
  const std::int64_t terms = m.kpckmx;
  Table t;
  add(t, {ARR(amat)}, {var(ksingd), var(ksingd)});
  add(t, {ARR(xrhs)}, {var(ksingd)});
  add(t, {ARR(blit)}, {var(terms), var(nsing)});
  add(t, {ARR(alit), ARR(alit0)}, {var(nsing)});
  add(t, {ARR(klit)}, {var(terms), var(nsing)});
  add(t, {ARR(nlit)}, {var(nsing)});
  // Edge-doublet terms exist only with edge points on.
  const std::int64_t edge_panels = s.tvbc.edgpts ? nsing : 0;
  add(t, {ARR(blite), ARR(klite), ARR(nslite)}, {var(terms), var(edge_panels)});
  add(t, {ARR(nlite)}, {var(nsing)});
  return t;
}

Table block_tables(State& s) {
  auto& m = s.matrix;
  Table t;
  add(t, {ARR(jblsz), ARR(kbl1), ARR(kbl2), ARR(kpbl1), ARR(kpbl2)},
      {var(m.nblkmx), fixed(2)});
  return t;
}

Table block_inverses(State& s, std::int64_t length) {
  auto& m = s.pointers;
  Table t;
  add(t, {ARR(dinv)}, {var(length)});
  return t;
}

#undef ARR

// ------------------------------------------------------------ numbering

// Clears the numbering of both solutions, then flags the near-vertical
// free-surface panels of solution 2 when the free surface moves.
void clear_numbering(State& s) {
  auto& f = s.fsbcwl;
  const int nsing = s.nets.nsing;
  for (int i = 1; i <= 2; ++i)
    for (int k = 1; k <= nsing; ++k) {
      f.ildub(k, i) = 0;
      f.ilsig(k, i) = 0;
      for (int side = 1; side <= 4; ++side) f.ildube(k, side, i) = 0;
    }
  for (int k = 1; k <= nsing; ++k) {
    f.isvert(k, 1) = 0;
    f.isvert(k, 2) = 0;
  }
  if (s.nets.nfsf > 0 && s.case_.uboat > s.const_.eps)
    for (int k = 1; k <= s.nets.kpfs; ++k)
      if (std::abs(s.pqnvel.ayn(k) / s.const_.fourpi) < f.ynvert ||
          std::abs(s.pans.ant(k, 2, 3)) < f.ynvert)
        f.isvert(k, 2) = 1;
  for (int k = 1; k <= nsing; ++k) {
    s.transm.istran(k, 1) = 0;
    s.transm.istran(k, 2) = 0;
  }
}

// Numbers the unknowns of solution i panel by panel: the doublet (or the
// source of a type-3 network), the edge doublets of sides 1 to 4, then the
// source of a near-vertical or transom panel. Returns the count.
int number_unknowns(State& s, int i) {
  auto& f = s.fsbcwl;
  const auto& n = s.nets;
  int count = 0;
  for (int net = 1; net <= n.nbod; ++net) {
    const int type = s.bc.ntype(net);
    for (int k = n.ipan(net); k <= n.lpan(net); ++k) {
      if (type == 1 || type == 2 || type == 4)
        f.ildub(k, i) = ++count;
      else if (type == 3)
        f.ilsig(k, i) = ++count;
      for (int side = 1; side <= 4; ++side)
        if (s.tvbc.edgpts && s.tvbc.edgison(k, side) != 0) f.ildube(k, side, i) = ++count;
      if (f.isvert(k, i) != 0 || s.transm.istran(k, i) != 0) f.ilsig(k, i) = ++count;
    }
  }
  return count;
}

void number_both(State& s) {
  clear_numbering(s);
  auto& f = s.fsbcwl;
  f.ksingd = 0;
  for (int i = 1; i <= 2; ++i) {
    f.ksingc(i) = number_unknowns(s, i);
    f.ksingd = std::max(f.ksingd, f.ksingc(i));
  }
}

// ------------------------------------------------------------ blocking

// Packing size of the automatic blocking of solution i: the card value, or
// 273 panels up to 3000 body panels growing with the 0.75th power above;
// at least every body network's panel rows, and six times every
// free-surface network's.
int packing_size(const State& s, int i) {
  const auto& n = s.nets;
  int size = s.matrix.iblsz(i);
  if (size == 0) {
    const float p = std::pow(std::max(static_cast<float>(n.nsing), 3000.0f) / 3000.0f, 0.75f);
    size = static_cast<int>(p * (54.772255f * 5.0f));
  }
  for (int net = 1; net <= n.nbod; ++net) size = std::max(size, n.nrow(net));
  if (n.nfsf > 0)
    for (int net = n.nfsf1; net <= n.nfsf2; ++net) size = std::max(size, 6 * n.nrow(net));
  return size;
}

// Packs whole panel columns of the body networks, network after network,
// into blocks of at most `size` panels; a column is never split. place(b, p)
// is called for every p panels placed in block b, open(b) for every block b
// opened after the first. Returns the number of blocks. `size` is at least
// every body network's row count, so every new block takes a column. A
// network without panel rows has nothing to place.
template <class Place, class Open>
int pack_columns(const State& s, int size, Place place, Open open) {
  const auto& n = s.nets;
  int nb = 1;
  int room = size;
  for (int net = 1; net <= n.nbod; ++net) {
    const int rows = n.nrow(net);
    if (rows < 1) continue;
    int left = n.ncol(net);
    int fit = std::min(room / rows, left);
    while (left > 0) {
      if (fit > 0) {
        left -= fit;
        room -= fit * rows;
        place(nb, fit * rows);
      } else {
        ++nb;
        room = size;
        open(nb);
      }
      fit = std::min(room / rows, left);
    }
  }
  return nb;
}

void count_blocks(State& s, int i) {
  auto& m = s.matrix;
  if (m.nblok(i) != 0) {
    m.nblock(i) = std::abs(m.nblok(i));
    return;
  }
  m.iblsz(i) = packing_size(s, i);
  m.nblock(i) = pack_columns(s, m.iblsz(i), [](int, int) {}, [](int) {});
}

// Panel ranges of the blocks of solution i: packed columns, the user's
// block sizes, or equal shares of the body panels.
void panel_ranges(State& s, int i) {
  auto& m = s.matrix;
  const int nblock = m.nblock(i);
  if (m.nblok(i) == 0) {
    m.kpbl1(1, i) = 1;
    m.kpbl2(1, i) = 0;
    pack_columns(
        s, m.iblsz(i), [&](int b, int panels) { m.kpbl2(b, i) += panels; },
        [&](int b) {
          m.kpbl2(b, i) = m.kpbl2(b - 1, i);
          m.kpbl1(b, i) = m.kpbl2(b, i) + 1;
        });
  } else if (m.nblok(i) < 0) {
    const I1& sizes = i == 1 ? m.jblsz1 : m.jblsz2;
    int sum = 0;
    for (int b = 1; b <= nblock; ++b) {
      m.kpbl1(b, i) = sum + 1;
      sum += sizes(b);
      m.kpbl2(b, i) = sum;
    }
  } else {
    const int nsing = s.nets.nsing;
    const float r = static_cast<float>(nsing) / static_cast<float>(m.nblok(i));
    for (int b = 1; b <= nblock; ++b) {
      m.kpbl1(b, i) = b == 1 ? 1 : m.kpbl2(b - 1, i) + 1;
      m.kpbl2(b, i) = b == nblock ? nsing : static_cast<int>(static_cast<float>(b) * r);
    }
  }
}

// The lowest and the highest unknown of panel k in solution i; 0 and 0
// when the panel has none.
struct PanelUnknowns {
  int low = 0;
  int high = 0;
};

PanelUnknowns panel_unknowns(const State& s, int k, int i) {
  const auto& f = s.fsbcwl;
  PanelUnknowns u;
  const auto take = [&](int v) {
    if (v == 0) return;
    u.low = u.low == 0 ? v : std::min(u.low, v);
    u.high = std::max(u.high, v);
  };
  take(f.ildub(k, i));
  for (int side = 1; side <= 4; ++side) take(f.ildube(k, side, i));
  take(f.ilsig(k, i));
  return u;
}

// The panels of block b of solution i that exist: its range cut to the
// body panels 1 to nsing (empty when nothing is left).
struct PanelSpan {
  int first = 1;
  int last = 0;
};

PanelSpan existing_panels(const State& s, int b, int i) {
  return {std::max(s.matrix.kpbl1(b, i), 1), std::min(s.matrix.kpbl2(b, i), s.nets.nsing)};
}

// Unknown ranges of the blocks of solution i. A block's first unknown is the
// lowest of its first panel that carries one, its last the highest of its
// last panel that carries one. A block without any unknown gets the empty
// range just after the unknowns of the blocks before it, so that the ranges
// stay consecutive. Returns the sum of the squared block sizes.
std::int64_t unknown_ranges(State& s, int i) {
  auto& m = s.matrix;
  std::int64_t squares = 0;
  int next = 1;
  for (int b = 1; b <= m.nblock(i); ++b) {
    const PanelSpan p = existing_panels(s, b, i);
    int low = 0;
    for (int k = p.first; k <= p.last && low == 0; ++k) low = panel_unknowns(s, k, i).low;
    int high = 0;
    for (int k = p.last; k >= p.first && high == 0; --k) high = panel_unknowns(s, k, i).high;
    if (low == 0) {
      m.kbl1(b, i) = next;
      m.kbl2(b, i) = next - 1;
    } else {
      m.kbl1(b, i) = low;
      m.kbl2(b, i) = high;
    }
    m.jblsz(b, i) = m.kbl2(b, i) - m.kbl1(b, i) + 1;
    next = m.kbl2(b, i) + 1;
    squares += std::int64_t{m.jblsz(b, i)} * m.jblsz(b, i);
  }
  return squares;
}

// Whether a solution may take the blocked iterative solve, the one reader
// of the inverted diagonal blocks: every method but the direct solve (1 to
// 3) takes it, and a failed iterative solve falls back to the direct one,
// never the other way.
bool blocked_solve(const State& s) {
  for (int i = 1; i <= 2; ++i) {
    const int m = std::abs(s.matrix.imeth(i));
    if (m < 1 || m > 3) return true;
  }
  return false;
}

// Block tables of solution i; returns the room its inverted diagonal
// blocks need, in doubles.
std::int64_t fill_blocks(State& s, int i) {
  auto& m = s.matrix;
  panel_ranges(s, i);
  const std::int64_t squares = unknown_ranges(s, i);
  int largest = 0;
  for (int b = 1; b <= m.nblock(i); ++b) largest = std::max(largest, m.jblsz(b, i));
  m.iblsz(i) = largest;
  return squares;
}

// ------------------------------------------------------------ printing

struct UnknownCounts {
  int dub = 0, dube = 0, sig = 0;
};

UnknownCounts count_unknowns(const State& s, int b, int i) {
  const auto& f = s.fsbcwl;
  const PanelSpan p = existing_panels(s, b, i);
  UnknownCounts c;
  for (int k = p.first; k <= p.last; ++k) {
    if (f.ildub(k, i) != 0) ++c.dub;
    for (int side = 1; side <= 4; ++side)
      if (f.ildube(k, side, i) != 0) ++c.dube;
    if (f.ilsig(k, i) != 0) ++c.sig;
  }
  return c;
}

void print_blocking(State& s, int i) {
  const auto& m = s.matrix;
  s.out.line();
  s.out.line(i == 1 ? " matrix blocking 1st solution (steady basis flow)"
                    : " matrix blocking 2nd solution (steady free-surface flow)");
  s.out.line();
  s.out.line("   nbl   kp1   kp2  kpsz   kb1   kb2  kbsz  ndub  ndbe  nsig");
  UnknownCounts total;
  const int nblock = m.nblock(i);
  for (int b = 1; b <= nblock; ++b) {
    const UnknownCounts c = count_unknowns(s, b, i);
    total.dub += c.dub;
    total.dube += c.dube;
    total.sig += c.sig;
    s.out.write("(10i6)", b, m.kpbl1(b, i), m.kpbl2(b, i), m.kpbl2(b, i) - m.kpbl1(b, i) + 1,
                m.kbl1(b, i), m.kbl2(b, i), m.jblsz(b, i), c.dub, c.dube, c.sig);
  }
  s.out.write("(a6,9i6)", " total", m.kpbl1(1, i), m.kpbl2(nblock, i), s.nets.nsing,
              m.kbl1(1, i), m.kbl2(nblock, i), s.fsbcwl.ksingc(i), total.dub, total.dube,
              total.sig);
}

}  // namespace

void set_mem(State& s) {
  const float start = shared::timers();
  s.out.line();
  s.out.line(" allocate very large matrix arrays");
  s.pointers.kpckmx = 144;
  if (!storage::allocate_all(s, influence_arrays(s))) return;
  number_both(s);
  if (!storage::allocate_all(s, relation_arrays(s))) return;

  auto& m = s.matrix;
  for (int i = 1; i <= 2; ++i) count_blocks(s, i);
  s.out.line();
  s.out.write("(a,i8)", " nblock(1)=", m.nblock(1));
  s.out.write("(a,i8)", " nblock(2)=", m.nblock(2));
  m.nblkmx = std::max(m.nblock(1), m.nblock(2));
  if (!storage::allocate_all(s, block_tables(s))) return;
  const std::int64_t room1 = fill_blocks(s, 1);
  const std::int64_t room2 = fill_blocks(s, 2);
  // Both solutions solved directly keep no inverted blocks; the blocking is
  // still found and printed.
  const std::int64_t room = blocked_solve(s) ? std::max(room1, room2) : 0;
  if (!storage::allocate_all(s, block_inverses(s, room))) return;

  s.out.line();
  storage::print_total(s);
  print_blocking(s, 1);
  if (s.case_.uboat > s.const_.eps && s.nets.nfsf != 0) print_blocking(s, 2);
  s.out.line();
  shared::run_time(s.out, "set_mem", start);
  s.out.line();
  s.out.line(storage::kRule);
}

void free_mem(State& s) {
  const float start = shared::timers();
  s.out.line();
  s.out.line(" deallocate very large matrix arrays");
  storage::release_all(relation_arrays(s));
  storage::release_all(block_inverses(s, 0));
  storage::release_all(influence_arrays(s));
  storage::release_all(block_tables(s));
  shared::run_time(s.out, "free_mem", start);
  s.out.line();
  s.out.line(storage::kRule);
}

}  // namespace vaskor
