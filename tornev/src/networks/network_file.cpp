/*
 * Finds, opens and checks the database network files, whose first record gives the size of the
 * network. A path is built from the State, the whole file is read into a RecordReader, and the
 * counts are taken from record 1. Failures end in stop_with, and the code after those calls relies
 * on it not returning.
 */
#include "networks/network_file.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "shared/messages.hpp"
#include "shared/paths.hpp"

namespace tornev {

std::string network_path(State& t, NetType k) {
  std::string path = shared::dirfil(t.charvs.netdir.view(), t.charvs.netfil(k).view());
  // The path is also left in the State, so each call replaces the one stored before.
  t.charvs.pathnm.assign(path);
  return path;
}

shared::RecordReader open_network(State& t, const std::string& path) {
  std::error_code ec;
  std::ifstream f;
  // Opening a directory as a stream can succeed on some systems, so it is ruled out first; ec
  // keeps the test from throwing.
  if (!std::filesystem::is_directory(path, ec)) f.open(path, std::ios::binary);
  if (!f.is_open()) shared::stop_with(t.out, "(2a)", " error ... cannot read database network file ", path);
  std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  if (f.bad()) shared::stop_with(t.out, "(2a)", " error ... cannot read database network file ", path);
  return shared::RecordReader(std::move(text), path);
}

namespace {

template <class... D>
NetworkCounts read_first(State& t, shared::RecordReader& r, const std::string& path, std::string_view format,
                         D&... description) {
  NetworkCounts n;
  // Record 1 is read wherever the reader stood before.
  r.rewind();
  if (r.at_end()) shared::stop_with(t.out, "(3a)", " error ... database network file ", path, " is empty");
  try {
    r.read(format, n.imax, n.jmax, description...);
  } catch (const shared::InputError&) {
    shared::stop_with(t.out, "(3a)", " error ... database network file ", path,
                      ": record 1 must hold imax and jmax in columns 1 to 10");
  }
  if (n.imax < 1 || n.jmax < 1)
    shared::stop_with(t.out, "(3a,2i5,a)", " error ... database network file ", path, ": imax,jmax=", n.imax,
                      n.jmax, " must both be 1 or more");
  return n;
}

}  // namespace

NetworkCounts read_counts(State& t, shared::RecordReader& r, const std::string& path) {
  // Five columns each: "   41   12" gives imax 41 and jmax 12.
  return read_first(t, r, path, "(2i5)");
}

NetworkCounts read_counts(State& t, shared::RecordReader& r, const std::string& path,
                          shared::FixedString<60>& description) {
  return read_first(t, r, path, "(2i5,10x,a)", description);
}

NetworkCounts read_size_card(State& t, NetType k) {
  const std::string path = network_path(t, k);
  shared::RecordReader r = open_network(t, path);
  return read_counts(t, r, path);
}

}  // namespace tornev
