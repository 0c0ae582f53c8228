// Reading database network files back as the preprocessor reads them: the
// first record with "(2i5,10x,a)", the freeboard field with "(10x,i5)" on a
// second pass, the points in one free-format read.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "boats/network.hpp"
#include "shared/records.hpp"

namespace boats::test {

struct ReadNetwork {
  int imax = 0, jmax = 0, freeboard = 0;
  std::string first_record, description;
  std::vector<float> points;  // x, y, z of each point, i fastest
  Vec3 point(int i, int j) const {
    const std::size_t k = 3 * (static_cast<std::size_t>(i - 1) + static_cast<std::size_t>(imax) * (j - 1));
    return {points[k], points[k + 1], points[k + 2]};
  }
};

inline ReadNetwork read_network_text(std::string text, const std::string& source) {
  shared::RecordReader in(std::move(text), source);
  ReadNetwork r;
  r.first_record = std::string(in.next_record());
  in.rewind();
  shared::FixedString<60> description;
  in.read("(2i5,10x,a)", r.imax, r.jmax, description);
  r.description = std::string(description.trimmed());
  r.points.resize(3 * static_cast<std::size_t>(r.imax) * r.jmax);
  in.read_free(r.points);
  in.rewind();
  in.read("(10x,i5)", r.freeboard);
  return r;
}

inline std::string file_text(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

inline ReadNetwork read_network_file(const std::filesystem::path& p) {
  return read_network_text(file_text(p), p.string());
}

inline std::string network_text(const Network& n) {
  std::ostringstream os;
  write_network(os, n);
  return os.str();
}

}  // namespace boats::test
