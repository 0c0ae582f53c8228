/*
 * Holds a network as three single-precision coordinate grids with indices from 1, and writes it as
 * text. A Network gets its size on construction, is filled point by point through set(), and is
 * then written as a header and one line for each point.
 */
#include "boats/network.hpp"

#include <fstream>
#include <stdexcept>
#include <system_error>

#include "shared/records.hpp"

namespace boats {

Network::Network(std::string d, int imax, int jmax) : description(std::move(d)) {
  if (description.size() > 60)
    throw std::invalid_argument("network description longer than 60 characters: " + description);
  // The counts are tested first, so allocate never sees a zero or negative size.
  if (imax < 1 || jmax < 1 || !x.allocate(imax, jmax) || !y.allocate(imax, jmax) ||
      !z.allocate(imax, jmax))
    throw std::invalid_argument("network counts must be at least 1: " + description);
}

void Network::set(int i, int j, Vec3 p) {
  // Narrowing to float means that networks meet exactly only where their points round to the same
  // values.
  x(i, j) = static_cast<float>(p.x);
  y(i, j) = static_cast<float>(p.y);
  z(i, j) = static_cast<float>(p.z);
}

Vec3 Network::point(int i, int j) const { return {x(i, j), y(i, j), z(i, j)}; }

shared::ConstGrid Network::grid() const { return {x.view(), y.view(), z.view(), imax(), jmax()}; }

void write_network(std::ostream& os, const Network& n) {
  shared::Printer out(os);
  // Both headers put the description in column 21, so its 60-character limit ends the line at
  // column 80.
  if (n.freeboard > 0)
    out.write("(3i5,5x,a)", n.imax(), n.jmax(), n.freeboard, n.description);
  else
    out.write("(2i5,10x,a)", n.imax(), n.jmax(), n.description);
  // i runs fastest, so the points follow one j-line after another.
  for (int j = 1; j <= n.jmax(); ++j)
    for (int i = 1; i <= n.imax(); ++i) out.write("(1p3e16.8)", n.x(i, j), n.y(i, j), n.z(i, j));
  out.flush();
}

void write_network_files(const std::filesystem::path& folder, const std::vector<NetworkFile>& files) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) throw std::runtime_error("cannot make the folder " + folder.string() + ": " + ec.message());
  for (const NetworkFile& f : files) {
    const std::filesystem::path path = folder / f.name;
    std::ofstream os(path, std::ios::binary);
    if (os) write_network(os, f.network);
    // Closing before the test lets a failure in the final flush show in the stream's state. The
    // first failure throws and leaves earlier files in place.
    os.close();
    if (!os) throw std::runtime_error("cannot write the network file " + path.string());
  }
}

}  // namespace boats
