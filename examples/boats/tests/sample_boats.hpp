// The sample boats as the tests use them: each built once per test run.
#pragma once

#include <string>
#include <vector>

#include "boats/barge.hpp"
#include "boats/wigley.hpp"
#include "boats/yacht.hpp"

namespace boats::test {

inline const Yacht& sample_yacht() {
  static const Yacht y = make_yacht();
  return y;
}

inline const Network& yacht_network(const std::string& file) {
  for (const NetworkFile& f : sample_yacht().files)
    if (f.name == file) return f.network;
  throw std::invalid_argument("no yacht file " + file);
}

// Every network file of the three boats.
inline const std::vector<NetworkFile>& all_files() {
  static const std::vector<NetworkFile> files = [] {
    std::vector<NetworkFile> v;
    v.push_back({"wigley.hull", wigley_network()});
    v.push_back({"barge.hull", barge_network()});
    for (const NetworkFile& f : sample_yacht().files) v.push_back({f.name, Network(f.network)});
    return v;
  }();
  return files;
}

}  // namespace boats::test
