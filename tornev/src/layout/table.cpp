/*
 * Turns the table of groups and rows into word positions in the work array and prints the report
 * from the same table. The table is built once, on the first call of groups(). place() takes one
 * group at a time, advances the shared counter next_ and notes where arrays start in where_,
 * indexed by slot. commit() and report() both read where_, so the groups must be placed first.
 * Conditions and size rules are evaluated against the State at call time, so groups see what the
 * prepare steps of earlier groups have set.
 */
#include "layout/table.hpp"

#include <algorithm>
#include <string>

namespace tornev::layout {

bool always(const State&) { return true; }

Row arrays(std::string label, std::string format, std::vector<Name> names, Rule words, Cond when,
           int rank) {
  Row r;
  r.kind = Row::Arrays;
  r.label = std::move(label);
  r.format = std::move(format);
  r.names = std::move(names);
  r.words = std::move(words);
  r.when = std::move(when);
  r.rank = rank;
  return r;
}

Row quiet(std::vector<Name> names, Rule words, Cond when, int rank) {
  Row r = arrays("", "", std::move(names), std::move(words), std::move(when), rank);
  r.quiet = true;
  return r;
}

Row blank(Cond when) {
  Row r;
  r.kind = Row::Blank;
  r.when = std::move(when);
  return r;
}

Row sizes(std::string label, std::string format, Numbers values, Cond when) {
  Row r;
  r.kind = Row::Sizes;
  r.label = std::move(label);
  r.width = 20;
  r.format = std::move(format);
  r.values = std::move(values);
  r.when = std::move(when);
  return r;
}

Row width(Row r, int w) {
  r.width = w;
  return r;
}

Row shown(Row r, Cond c) {
  r.shown = std::move(c);
  return r;
}

Row with_next(Row r) {
  r.with_next = true;
  return r;
}

Row side_in_label(Row r) {
  r.side_in_label = true;
  return r;
}

Cond both(Cond a, Cond b) {
  return [a = std::move(a), b = std::move(b)](const State& t) { return a(t) && b(t); };
}

const std::vector<Group>& groups() {
  static const std::vector<Group> table = [] {
    // The order of these calls is the order of the words. The wake group inside add_wakes marks
    // the end of the permanent layout, so a group added after it would lie above that mark.
    std::vector<Group> g;
    add_surface_hull(g);
    add_keel_bulb(g);
    add_rudders(g);
    add_cut_hull(g);
    add_wing(g);
    add_wakes(g);
    return g;
  }();
  return table;
}

// ------------------------------------------------------------ hand-out

Layout::Layout(State& t) : t_(t), where_(kPointerSlots + 1) {
  // Starting from the present pointers lets commit() write back unchanged the slots that no group
  // lays out.
  for (int k = 1; k <= kPointerSlots; ++k) where_[static_cast<std::size_t>(k)] = t.ipoint(k);
}

void Layout::place(const Group& g) {
  // Only the first wake group sets the mark, and it does so before its condition is tested, so a
  // group that is then skipped still sets it.
  if (g.wakes && !permanent_) {
    perm_ = next_;
    permanent_ = true;
  }
  if (g.prepare) g.prepare(t_);
  if (!g.when(t_)) return;
  const std::int64_t first = next_;
  std::vector<const Row*> order;
  for (const Row& r : g.rows)
    if (r.kind == Row::Arrays && r.when(t_)) order.push_back(&r);
  std::stable_sort(order.begin(), order.end(), [](const Row* a, const Row* b) { return a->rank < b->rank; });
  for (const Row* r : order) {
    // A negative size counts as none. An array of no words still gets next_ + 1, the same start as
    // the array after it.
    const std::int64_t words = r->zero ? 0 : std::max<std::int64_t>(r->words(t_), 0);
    for (const Name& n : r->names)
      for (int side = 1; side <= n.p.sides; ++side) {
        // With next_ at 100 and 50 words, a two-sided name gets 101 for side 1 and 151 for side 2,
        // and next_ ends at 200.
        where_[static_cast<std::size_t>(n.p.slot(n.q, side))] = r->zero ? 0 : next_ + 1;
        next_ += words;
      }
  }
  if (g.total != nullptr) t_.layout.*g.total = next_ - first;
}

void Layout::commit() const {
  for (int k = 1; k <= kPointerSlots; ++k)
    t_.ipoint(k) = static_cast<std::int32_t>(where_[static_cast<std::size_t>(k)]);
}

// ------------------------------------------------------------ report

namespace {

std::string padded(std::string_view label, int width) {
  std::string s(label.substr(0, static_cast<std::size_t>(width)));
  s.resize(static_cast<std::size_t>(width), ' ');
  return s;
}

}  // namespace

void Layout::report(const std::vector<Group>& groups) const {
  for (const Group& g : groups) {
    if (!g.when(t_)) continue;
    for (std::size_t k = 0; k < g.rows.size(); ++k) {
      const Row& r = g.rows[k];
      if (r.kind == Row::Arrays && r.quiet) continue;
      const bool on = (r.kind == Row::Arrays && r.shown) ? r.shown(t_) : r.when(t_);
      if (!on) continue;
      if (r.with_next && k + 1 < g.rows.size()) {
        // The next row is consumed here and printed under this row's condition; its own is not
        // tested.
        print(r, &g.rows[++k]);
        continue;
      }
      print(r, nullptr);
    }
  }
}

void Layout::print(const Row& r, const Row* next) const {
  auto& out = t_.out;
  switch (r.kind) {
    case Row::Blank:
      out.line();
      return;
    case Row::Sizes: {
      const std::string label = padded(r.label, r.width);
      shared::FList list(label);
      for (std::int64_t v : r.values(t_)) list.add(v);
      out.write_list(r.format, list);
      return;
    }
    case Row::Arrays:
      break;
  }
  const bool per_side = !r.names.empty() && r.names.front().p.sides == 2;
  if (!per_side) {
    print_side(r, 1);
    return;
  }
  for (int side = 1; side <= 2; ++side) {
    print_side(r, side);
    if (next != nullptr) print_side(*next, side);
  }
}

void Layout::print_side(const Row& r, int side) const {
  std::string label = r.label;
  const bool per_side = r.names.front().p.sides == 2;
  if (r.side_in_label) {
    // For side 2, "mxbw(1),mybw(1)" becomes "mxbw(2),mybw(2)"; the length, and so the padding,
    // stays the same.
    for (std::size_t at = label.find("(1)"); at != std::string::npos; at = label.find("(1)", at + 3))
      label[at + 1] = static_cast<char>('0' + side);
  }
  label = padded(label, r.width);
  shared::FList list(label);
  if (per_side && !r.side_in_label) {
    t_.iconst.iside = side;
    list.add(side);
  }
  for (const Name& n : r.names) list.add(where_[static_cast<std::size_t>(n.p.slot(n.q, per_side ? side : 1))]);
  t_.out.write_list(r.format, list);
}

}  // namespace tornev::layout
