// The check that a card of a range list names a network of the right kind
// and rows and columns inside it, and the line that names a field that
// does not fit.
#include <string>

#include "geometry/geometry.hpp"

namespace vaskor::geometry {

namespace {

// A card is checked in a fixed order: its network number against 1..nnet, then that network's
// range and type for the kind asked, then i1, i2, j1 and j2 against its rows and columns. The
// first misfit ends the check and becomes the returned text. Nothing here prints or stops the run,
// so the caller has to act on a non-empty result.
bool within(int v, int lo, int hi) { return lo <= v && v <= hi; }

bool fits_kind(const State& s, int n, NetKind kind) {
  const auto& nt = s.nets;
  // Has to come before ntype(n), which is indexed by the number on the card.
  if (!within(n, 1, nt.nnet)) return false;
  const int type = s.bc.ntype(n);
  switch (kind) {
    case NetKind::free_surface:
      return within(n, nt.nfsf1, nt.nfsf2);
    case NetKind::free_surface_type1:
      return within(n, nt.nfsf1, nt.nfsf2) && type == 1;
    case NetKind::configuration_not3:
      return within(n, nt.ncfg1, nt.ncfg2) && type != 3;
    case NetKind::configuration_type3:
      return within(n, nt.ncfg1, nt.ncfg2) && type == 3;
    case NetKind::configuration_type2to4:
      return within(n, nt.ncfg1, nt.ncfg2) && within(type, 2, 4);
  }
  return false;
}

const char* kind_text(NetKind kind) {
  switch (kind) {
    case NetKind::free_surface:
    case NetKind::free_surface_type1:
      return "not a free-surface network";
    case NetKind::configuration_not3:
      return "not a configuration network of a type other than 3";
    case NetKind::configuration_type3:
      return "not a configuration network of type 3";
    case NetKind::configuration_type2to4:
      return "not a configuration network of type 2 to 4";
  }
  return "";
}

std::string head(int card, int record, const char* name, int value) {
  return " card " + std::to_string(card) + ", record " + std::to_string(record) + ": " + name +
         " = " + std::to_string(value);
}

}  // namespace

std::string field_fault(int card, int record, const char* name, int value, int lo, int hi) {
  return head(card, record, name, value) + " outside " + std::to_string(lo) + ".." +
         std::to_string(hi);
}

std::string block_fault(const State& s, const BlockCard& b, NetKind kind) {
  // Guards the nrow and ncol lookups below, which need a valid network number.
  if (!fits_kind(s, b.n, kind))
    return head(b.card, b.record, b.names[0], b.n) + " " + kind_text(kind);
  const int nrow = s.nets.nrow(b.n), ncol = s.nets.ncol(b.n);
  const int values[4] = {b.i1, b.i2, b.j1, b.j2};
  for (int f = 0; f < 4; ++f) {
    // Entries 0 and 1 are row ends, 2 and 3 column ends. With nrow = 10 and i2 = 12, f = 1 reports
    // names[2] as 12 outside 1..10.
    const int hi = f < 2 ? nrow : ncol;
    // Each end is tested alone, so i2 below i1 passes; for_each_panel then steps downward.
    if (!within(values[f], 1, hi))
      return field_fault(b.card, b.record, b.names[f + 1], values[f], 1, hi);
  }
  return {};
}


}  // namespace vaskor::geometry
