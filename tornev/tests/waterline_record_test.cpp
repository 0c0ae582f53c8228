// The waterlines carried from pass to pass in the scratch folder's record:
// a pass that takes them from the record prints and writes what a pass
// that floats the boat at them does, on the Wigley (one side) and the
// sample yacht heeled and yawed with its appendages, both on coarse grids; a deck or a
// network that changed, and a record that was cut short or damaged, are
// never answered from it; outside the run-script mode no record is kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "boats/wigley.hpp"
#include "boats/yacht.hpp"
#include "driver/waterline_record.hpp"
#include "support/run.hpp"
#include "support/wigley_surface.hpp"
#include "support/yacht_deck.hpp"

namespace tornev::test {
namespace {

namespace fs = std::filesystem;
using Nets = std::vector<boats::NetworkFile>;

const std::string kCarried = "waterlines of this deck and its networks as the record ";

struct Boat {
  const char* name;
  std::function<Deck()> deck;
  std::function<Nets()> nets;
};

// The deck with one more pound on its first WEIGHTS row, the hull's.
Deck heavier(Deck d) {
  std::string& row = d.weights.front();
  const std::size_t name = row.find(' '), end = row.find(' ', name + 1);
  row.replace(name + 1, end - name - 1, std::to_string(std::stod(row.substr(name + 1, end - name - 1)) + 1.0));
  return d;
}

void PrintTo(const Boat& b, std::ostream* os) { *os << b.name; }

// A folder with the boat's networks, an empty case folder and a scratch
// folder, and pass 1 of the run-script mode run in it.
struct Folder {
  TempDir dir{"tornev"};
  std::string deck;

  Folder(std::string d, const Nets& nets) : deck(std::move(d)) {
    boats::write_network_files(dir.path() / "nets", nets);
    fs::create_directory(dir.path() / "cases");
    fs::create_directory(dir.path() / "scratch");
  }
  fs::path record() const { return dir.path() / "scratch" / std::string(kWaterlineRecord); }
  Result pass(const std::map<std::string, std::string>& env = {}) const {
    std::map<std::string, std::string> e = {
        {"TMPDIR", (dir.path() / "scratch").string()}, {"ITERAC", "1"}, {"IFORCE", "0"}};
    for (const auto& [k, v] : env) e[k] = v;
    return run_tornev(deck, dir, e);
  }
  // Every file of the case folder and its text.
  std::map<std::string, std::string> case_files() const {
    std::map<std::string, std::string> files;
    for (const auto& f : fs::directory_iterator(dir.path() / "cases")) files[f.path().filename()] = read_file(f.path());
    return files;
  }
  void clear_cases() const {
    fs::remove_all(dir.path() / "cases");
    fs::create_directory(dir.path() / "cases");
  }
};

// The output less the line that says where its waterlines came from.
std::string without_carried_line(const std::string& output) {
  std::string s;
  for (const std::string& l : lines_of(output))
    if (l.rfind(kCarried, 0) != 0) s += l + "\n";
  return s;
}

int carried_lines(const std::string& output) {
  int n = 0;
  for (const std::string& l : lines_of(output)) n += l.rfind(kCarried, 0) == 0 ? 1 : 0;
  return n;
}

class WaterlineRecord : public ::testing::TestWithParam<Boat> {};

// A pass that takes the waterlines from the record prints what a pass that
// floats the boat prints, but for the line that says so, and writes the
// same case files byte for byte.
TEST_P(WaterlineRecord, ACarriedPassIsThePassThatFloatsTheBoat) {
  const Boat& b = GetParam();
  const Folder fresh(b.deck().text(), b.nets());
  const Result floated = fresh.pass();
  ASSERT_EQ(floated.status, 0) << floated.output;
  ASSERT_EQ(carried_lines(floated.output), 0) << floated.output;
  ASSERT_TRUE(fs::is_regular_file(fresh.record()));

  const Folder again(b.deck().text(), b.nets());
  ASSERT_EQ(again.pass().status, 0);
  again.clear_cases();
  const Result carried = again.pass();
  ASSERT_EQ(carried.status, 0) << carried.output;
  EXPECT_EQ(carried_lines(carried.output), 1) << carried.output;
  EXPECT_EQ(mask_times(without_carried_line(carried.output)), mask_times(floated.output));
  EXPECT_EQ(again.case_files(), fresh.case_files());
  // The carried lines' run times are this pass's: none.
  const std::vector<std::string> lines = lines_of(carried.output);
  bool within = false;
  int timed = 0;
  for (const std::string& l : lines) {
    if (l.rfind(kCarried, 0) == 0) within = true;
    if (l.rfind(" canter run time", 0) == 0 || l.rfind("canted centers of gravity", 0) == 0) within = false;
    if (!within || l.find(" run time =") == std::string::npos) continue;
    ++timed;
    EXPECT_TRUE(l.ends_with(" run time =      0.000")) << l;
  }
  EXPECT_EQ(timed, 3);  // one floating of each waterline
}

// A record is answered only for the deck and networks it was made for,
// and only when it is whole: after each change the pass floats the boat,
// prints what a new folder's pass prints, and makes the record anew, which
// the next pass takes.
TEST_P(WaterlineRecord, AChangedDeckOrNetworkOrADamagedRecordIsNotAnswered) {
  const Boat& b = GetParam();
  struct Change {
    const char* name;
    std::function<void(Folder&)> apply;
  };
  const std::vector<Change> changes = {
      {"weight", [&](Folder& f) { f.deck = heavier(b.deck()).text(); }},
      {"network", [&](Folder& f) {
         Nets nets = b.nets();
         boats::Network& hull = nets.front().network;
         const boats::Vec3 p = hull.point(2, 2);
         hull.set(2, 2, {p.x, p.y, p.z * 1.01});
         boats::write_network_files(f.dir.path() / "nets", nets);
       }},
      {"record cut short", [](Folder& f) { fs::resize_file(f.record(), fs::file_size(f.record()) / 2); }},
      {"record damaged", [](Folder& f) {
         std::fstream s(f.record(), std::ios::in | std::ios::out | std::ios::binary);
         s.seekp(static_cast<std::streamoff>(fs::file_size(f.record()) / 2));
         s.put('\x7f');
       }},
      {"record of no regular file", [](Folder& f) {
         fs::remove(f.record());
         fs::create_directory(f.record());
       }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    Folder f(b.deck().text(), b.nets());
    ASSERT_EQ(f.pass().status, 0);
    c.apply(f);
    f.clear_cases();
    const Result changed = f.pass();
    ASSERT_EQ(changed.status, 0) << changed.output;
    EXPECT_EQ(carried_lines(changed.output), 0) << changed.output;
    // As a folder that never had a record.
    Folder fresh(f.deck, {});
    fs::remove_all(fresh.dir.path() / "nets");
    fs::copy(f.dir.path() / "nets", fresh.dir.path() / "nets");
    EXPECT_EQ(mask_times(changed.output), mask_times(fresh.pass().output));
    if (fs::is_directory(f.record())) continue;
    EXPECT_EQ(carried_lines(f.pass().output), 1);
  }
}

// Outside the run-script mode, and in it without TMPDIR, the pass keeps no
// record.
TEST_P(WaterlineRecord, NoRecordOutsideTheRunScriptModeOrWithoutTMPDIR) {
  const Boat& b = GetParam();
  const Folder f(b.deck().text(), b.nets());
  const Result unset = run_tornev(f.deck, f.dir, {{"ITERAC", "1"}, {"IFORCE", "0"}});
  ASSERT_EQ(unset.status, 0) << unset.output;
  EXPECT_EQ(carried_lines(unset.output), 0);
  EXPECT_FALSE(fs::exists(f.record()));
  Deck single = b.deck();
  single.set(2, 7, "0");
  const Folder once(single.text(), b.nets());
  ASSERT_EQ(once.pass().status, 0);
  EXPECT_FALSE(fs::exists(once.record()));
}

Boat wigley() {
  return {"Wigley",
          [] {
            WigleySurface w = bundled_wigley();
            w.iofs = 21, w.jofs = 11, w.johl = 7;
            return wigley_surface_deck(w);
          },
          [] { return Nets{{"wigley.hull", boats::wigley_network()}}; }};
}

Boat yacht() {
  static const boats::Yacht y = boats::make_yacht();
  return {"Yacht",
          [] {
            YachtRun run;
            run.hull_i = run.surf_i = 17;
            run.hull_j = run.surf_j = 7;
            run.coarse_foils();
            return yacht_iterated_deck(y, run);
          },
          [] { return y.files; }};
}

INSTANTIATE_TEST_SUITE_P(Boats, WaterlineRecord, ::testing::Values(wigley(), yacht()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tornev::test
