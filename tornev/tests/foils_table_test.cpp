// The table of the appendages against the work-array layout: every pointer
// slot of a row is a slot that the layout hands out for that component (in
// a run that has it, and in none without foils or bodies), no slot stands in
// two rows or twice in one, and the foils stand in the order they are
// processed.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "layout/table.hpp"
#include "state.hpp"

namespace tornev {
namespace {

// The pointers of a slot group, all of whose members are pointers.
template <class S>
std::vector<Pointer> pointers_of(const S& s) {
  static_assert(sizeof(S) % sizeof(Pointer) == 0);
  const auto a = std::bit_cast<std::array<Pointer, sizeof(S) / sizeof(Pointer)>>(s);
  return {a.begin(), a.end()};
}

// Every slot of a row with the name it is reached by; slot 0 (no array) left
// out.
std::map<int, std::string> slots_of(const Appendage& f) {
  std::map<int, std::string> slots;
  std::vector<std::string> repeated;
  auto add = [&](Pointer p, const std::string& what) {
    if (no_array(p)) return;
    for (int k = 0; k < p.slots(); ++k)
      if (!slots.emplace(p.first + k, what).second)
        repeated.push_back(what + " at slot " + std::to_string(p.first + k));
  };
  auto group = [&](const auto& s, const std::string& what) {
    int n = 0;
    for (Pointer p : pointers_of(s)) add(p, what + " " + std::to_string(++n));
  };
  group(f.db, "db");
  group(f.faces, "faces");
  group(f.grid, "grid");
  group(f.hull_meet, "hull_meet");
  group(f.cut, "cut");
  // The six station arrays of the Trefftz plane follow their first.
  if (!no_array(f.stations))
    for (int k = 0; k < 6; ++k) add(Pointer{f.stations.first + k}, "stations " + std::to_string(k + 1));
  group(f.wake, "wake");
  const JunctionSlots& j = f.junction;
  add(j.roots, "junction roots");
  group(std::array<Pointer, 4>{j.uprjhl, j.vprjhl, j.uprjfs, j.vprjfs}, "junction projections");
  group(j.lists, "junction lists");
  if (j.position != 0)
    for (int s = 1; s <= 2; ++s) add(Pointer{ptr::mijfh.slot(j.position, s)}, "junction position");
  for (const std::string& r : repeated) ADD_FAILURE() << f.word << ": " << r << " named twice";
  return slots;
}

// The slots the layout hands out in a run of these flags and options, by
// the conditions of its groups and rows (nothing is sized).
std::set<int> handed_out(const State& t) {
  std::set<int> slots;
  for (const layout::Group& g : layout::groups()) {
    if (!g.when(t)) continue;
    for (const layout::Row& r : g.rows) {
      if (r.kind != layout::Row::Arrays || r.zero || !r.when(t)) continue;
      for (const layout::Name& n : r.names)
        for (int s = 1; s <= n.p.sides; ++s) slots.insert(n.p.slot(n.q, s));
    }
  }
  return slots;
}

// A run with a free surface, with or without a hull: the keel's wetting
// arrays are laid out without one, on a fixed free surface, the junction
// lists along the hull with one.
struct Run {
  std::istringstream in;
  std::ostringstream out;
  State t{in, out};

  Run(bool hull, const std::vector<const Appendage*>& present) {
    t.logics.lsurf = true;
    t.logics.lhull = hull;
    t.iconst.iwetrd = 1;
    t.iconst.nonlin = 0;
    for (const Appendage* a : present) t.logics.*a->present = true;
  }
};

std::set<int> handed_out(const std::vector<const Appendage*>& present) {
  std::set<int> slots;
  for (bool hull : {true, false}) {
    const Run r(hull, present);
    const std::set<int> s = handed_out(r.t);
    slots.insert(s.begin(), s.end());
  }
  return slots;
}

std::vector<const Appendage*> rows() {
  std::vector<const Appendage*> r;
  for (const Appendage& f : kFoils) r.push_back(&f);
  r.push_back(&kBulbBody);
  r.push_back(&kWingBody);
  return r;
}

TEST(FoilTable, EverySlotOfARowIsLaidOutForItsComponent) {
  const std::set<int> without = handed_out({});
  for (const Appendage* f : rows()) {
    // The bulb and the wing are carried by the keel, the wing's wakes
    // follow the bulb's.
    std::vector<const Appendage*> present{f};
    if (f->index < 0) present.insert(present.end(), {&kKeelFoil, &kBulbBody});
    const std::set<int> with = handed_out(present);
    for (const auto& [slot, what] : slots_of(*f)) {
      EXPECT_TRUE(with.count(slot)) << f->word << " " << what << ": slot " << slot << " is not laid out with the "
                                    << f->component;
      EXPECT_FALSE(without.count(slot)) << f->word << " " << what << ": slot " << slot
                                        << " is laid out without foils or bodies";
    }
  }
}

TEST(FoilTable, NoSlotStandsInTwoRows) {
  std::map<int, std::string> owner;
  for (const Appendage* f : rows())
    for (const auto& [slot, what] : slots_of(*f)) {
      const auto [at, added] = owner.emplace(slot, std::string(f->word) + " " + what);
      EXPECT_TRUE(added) << "slot " << slot << ": " << f->word << " " << what << " and " << at->second;
    }
}

TEST(FoilTable, FoilsStandInTheirProcessingOrder) {
  const char* words[] = {"frud", "keel", "rudr"};
  ASSERT_EQ(std::size(kFoils), std::size(words));
  for (int k = 0; k < kFoilCount; ++k) {
    EXPECT_EQ(kFoils[k].index, k);
    EXPECT_EQ(kFoils[k].word, words[k]);
    EXPECT_EQ(kFoils[k].topol, 6 * k + 1) << "its six junction entries, after the foils before it";
  }
  EXPECT_EQ(&kFrudFoil, &kFoils[0]);
  EXPECT_EQ(&kKeelFoil, &kFoils[1]);
  EXPECT_EQ(&kRudrFoil, &kFoils[2]);
  EXPECT_LT(kBulbBody.index, 0);
  EXPECT_LT(kWingBody.index, 0);
}

}  // namespace
}  // namespace tornev
