/*
 * Matches the networks a deck names to those of the sample yacht by type, then writes them in one
 * call; the yacht is built once and shared by later calls.
 */
#include "support/sample_networks.hpp"

#include <map>

#include "boats/yacht.hpp"

namespace tornev::test {

void write_sample_networks(const Deck& d, const shared::testing::TempDir& dir) {
  static const boats::Yacht yacht = boats::make_yacht();
  static const std::map<std::string, std::string> file_of = {
      {"hull", "yacht.hull"}, {"hwak", "yacht.hull"}, {"keel", "yacht.keel"}, {"bulb", "yacht.bulb"},
      {"wing", "yacht.wing"}, {"rudr", "yacht.rudr"}, {"frud", "yacht.frud"}};
  std::vector<boats::NetworkFile> files;
  for (const auto& [name, type] : d.network_files) {
    const auto from = file_of.find(type);
    // A type without an entry, such as surf, gets no file.
    if (from == file_of.end()) continue;
    for (const auto& f : yacht.files)
      if (f.name == from->second) files.push_back({name, f.network});
  }
  boats::write_network_files(dir.path() / d.netdir, files);
}

}  // namespace tornev::test
