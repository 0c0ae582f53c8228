// The diagnostic listings of upwndv: edge points of the central, copy and
// upwind stencils with the velocity lists behind them, panel by panel.
#include <initializer_list>
#include <string>

#include "freesurface/upwind_stages.hpp"

namespace vaskor::freesurface {

namespace {

std::string right(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// The heading of the edge-point tables of a direction: the flow along it,
// the neighbours and edge flags of its back and ahead sides, then the edge
// points of the sets named by their suffixes.
std::string edge_heading(const UpwindDirection& d, std::initializer_list<const char*> suffixes) {
  const std::string back = std::to_string(d.back);
  const std::string ahead = std::to_string(d.ahead);
  std::string h = right("k", 8) + right(d.velocity_name, 10) + right("nvlpan" + back, 8) +
                  right("edgison" + back, 10) + right("nvlpan" + ahead, 8) +
                  right("edgison" + ahead, 10);
  for (const char* suffix : suffixes) h += right(std::string("kpedg") + d.letter + suffix, 8);
  return h;
}

// A row of an edge-point table: panel, flow, back and ahead neighbours and
// edge flags, then the edge points.
template <class... E>
void edge_row(State& s, const UpwindDirection& d, int k, const char* format, const E&... edge) {
  const auto& nb = s.nabors;
  const auto& tv = s.tvbc;
  s.out.write(format, k, d.velocity(k), nb.nvlpan(k, d.back), tv.edgison(k, d.back) != 0,
              nb.nvlpan(k, d.ahead), tv.edgison(k, d.ahead) != 0, edge...);
}

// The velocity list of panel k in one set: its entries, then the edge entry
// with the set's edge point when edge points are on. An edge entry past the
// capacity of the set does not exist and is not printed.
void term_rows(State& s, const StencilSet& st, int edge_point, int k) {
  for (int n = 1; n <= st.ndb(k); ++n) s.out.write("(i10,f10.5)", st.kdb(n, k), st.db(n, k));
  const int m = st.ndb(k) + 1;
  if (s.tvbc.edgpts && m <= st.db.extent(1)) s.out.write("(i10,f10.5)", edge_point, st.db(m, k));
}

std::string term_heading(const UpwindDirection& d, const std::string& suffix) {
  return right(std::string("kdb") + d.letter + suffix, 10) +
         right(std::string("db") + d.letter + suffix, 10);
}

// A block of the initial listing: edge point, count, heading and rows. A
// hull panel has no upwind list (st null): its count is 0 and the slot
// behind its entries holds nothing.
void initial_block(State& s, const UpwindDirection& d, const StencilSet* st, const I1& kpedg,
                   const std::string& suffix, int k) {
  s.out.write("(a,i5,)", std::string("initial kpedg") + d.letter + suffix + "(k)=", kpedg(k));
  s.out.write("(a,i5,)", std::string("initial ndb") + d.letter + suffix + "(k)=",
              st != nullptr ? st->ndb(k) : 0);
  s.out.line(term_heading(d, suffix));
  if (st != nullptr)
    term_rows(s, *st, kpedg(k), k);
  else if (s.tvbc.edgpts)
    s.out.write("(i10,f10.5)", kpedg(k), 0.0f);
}

// The central, copy and upwind blocks of panel k. The copy set holds no
// lists for a hull panel: its copy is its central list.
void initial_blocks(State& s, const UpwindDirection& d, int k) {
  const bool fs = k <= s.nets.kpfs;
  initial_block(s, d, &d.central, d.kpedg, "", k);
  initial_block(s, d, fs ? &d.copy : &d.central, d.kpedgc, "c", k);
  initial_block(s, d, fs ? &d.up : nullptr, d.kpedgu, "u", k);
}

}  // namespace

void upwind_initial_listing(State& s, const UpwindDirection& p, const UpwindDirection& q) {
  for (const UpwindDirection* d : {&p, &q}) {
    s.out.line();
    s.out.line(std::string("upwndv initial output: panels with nonzero kpedg") + d->letter);
    s.out.line(edge_heading(*d, {""}));
    for (int k = 1; k <= s.nets.nsing; ++k)
      if (d->kpedg(k) != 0) edge_row(s, *d, k, "(i8,f10.5,i8,l10,i8,l10,i8)", d->kpedg(k));
  }
  for (int k = 1; k <= s.nets.nsing; ++k) {
    if (p.kpedg(k) == 0 && q.kpedg(k) == 0) continue;
    initial_blocks(s, p, k);
    initial_blocks(s, q, k);
  }
}

void upwind_result_block(State& s, const UpwindDirection& d, int k) {
  s.out.write("(a,i5,)", std::string("final ndb") + d.letter + "u(k)=", d.up.ndb(k));
  s.out.line(term_heading(d, "u"));
  term_rows(s, d.up, d.kpedgu(k), k);
}

void upwind_edge_listing(State& s, const UpwindDirection& p, const UpwindDirection& q,
                         const std::string& stage) {
  for (const UpwindDirection* d : {&p, &q}) {
    const std::string n = std::string("kpedg") + d->letter;
    s.out.line();
    s.out.line("upwndv " + stage + " output: panels with nonzero " + n + "/" + n + "c/" + n + "u");
    s.out.line(edge_heading(*d, {"", "c", "u"}));
    for (int k = 1; k <= s.nets.nsing; ++k)
      if (d->kpedgu(k) != 0 || d->kpedg(k) != 0 || d->kpedgc(k) != 0)
        edge_row(s, *d, k, "(i8,f10.5,i8,l10,i8,l10,3i8)", d->kpedg(k), d->kpedgc(k), d->kpedgu(k));
  }
}

}  // namespace vaskor::freesurface
