// The ITERATION section: rows of tolerances, relaxation factors and force
// flag, each line repeated nrep times, ended by a line of zeros or by a
// keyword line.
#include <algorithm>
#include <string>

#include "floating/deck/deck.hpp"
#include "shared/lenchr.hpp"
#include "shared/messages.hpp"

namespace tornev::deck {

namespace {

struct Row {
  std::int32_t nrep = 0, iforce = 0;
  float tolyfs = 0, omegay = 0, tolsnk = 0, omegas = 0, toltrm = 0, omegat = 0;

  bool zero() const {
    return nrep == 0 && iforce == 0 && tolyfs == 0 && omegay == 0 && tolsnk == 0 && omegas == 0 && toltrm == 0 &&
           omegat == 0;
  }
};

Row read_row(State& t, std::string_view line, int n) {
  Row r;
  try {
    LineRead(t, line).list(r.nrep, r.iforce, r.tolyfs, r.omegay, r.tolsnk, r.omegas, r.toltrm, r.omegat);
  } catch (const shared::InputError&) {
    t.out.line(" error ... attempting to complete ITERATION section input data");
    t.out.line(" last record string read in was ...");
    shared::stop_with_line(t.out, line.substr(0, static_cast<std::size_t>(n)));
  }
  require_finite(t, std::initializer_list<float>{r.tolyfs, r.omegay, r.tolsnk, r.omegas, r.toltrm, r.omegat},
                 "ITERATION row real");
  return r;
}

// A repeat count beyond the table's rows cannot be meant (and would carry
// the row count past what an integer holds): it is refused, naming the
// row line. Counts within it that fill the table are cut at its end.
void store(State& t, const Row& r, int row) {
  Iterate& it = t.iterate;
  if (r.nrep > kIterRows)
    shared::stop_with_line(t.out, " error ... ITERATION row " + std::to_string(row) + ": repeat count nrep=" +
                                      std::to_string(r.nrep) + " is beyond the " + std::to_string(kIterRows) +
                                      " rows of the table (deck line " + std::to_string(t.in.line_number()) + ")");
  std::int32_t nrep = std::max(r.nrep, 0);
  if (nrep > kIterRows - it.nrows) {
    t.out.write("(a,i5,a)", "warning: truncating iterates input data at ", kIterRows, " iterations");
    nrep = kIterRows - it.nrows;
  }
  for (int k = it.nrows + 1; k <= it.nrows + nrep; ++k) {
    it.tolyfs(k) = r.tolyfs;
    it.omegay(k) = r.omegay;
    it.tolsnk(k) = r.tolsnk;
    it.omegas(k) = r.omegas;
    it.toltrm(k) = r.toltrm;
    it.omegat(k) = r.omegat;
    it.iforce(k) = r.iforce;
    it.nrep(k) = r.nrep;
  }
  it.nrows += nrep;
}

}  // namespace

Section iteration(State& t) {
  t.in.skip(1);
  for (int row = 1;; ++row) {
    const std::string_view line = columns(t.in.next_record(), 80);
    if (const Section s = keyword(line); s != Section::none) return s;
    if (meant_as_keyword(line)) no_keyword(t, line);
    const Row r = read_row(t, line, shared::lenchr(line));
    if (r.zero()) return Section::none;
    store(t, r, row);
  }
}

}  // namespace tornev::deck
